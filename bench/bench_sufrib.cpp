// Reading a whole inspection file into the records and building every line again, as the
// readers and writers do line by line.
#include <benchmark/benchmark.h>

#include "sufrib_generator.h"

namespace {

// Walks the generated text line by line, splits each line into the shared records by its prefix
// and builds it again from those records. Lines that fail to split or come back different are
// counted, and one is enough to fail the run.
void BM_SufribLezenEnSchrijven(benchmark::State& toestand) {
  const std::string bestand = bench::sufrib21_bestand_genereren(3000, 1000, 60000);
  size_t verschillen = 0;
  for (auto _ : toestand) {
    size_t b = 0;
    std::string regel, gebouwd;
    while (b < bestand.size()) {
      size_t e = bestand.find("\r\n", b);
      // A last line without a line end runs to the end of the text; b then passes the size and the
      // loop stops.
      if (e == std::string::npos) e = bestand.size();
      const std::string_view lijn(bestand.data() + b, e - b);
      b = e + 2;
      if (lijn.rfind("*WAAR", 0) == 0) {
        if (!Module1::waarregel_ontleden(lijn)) ++verschillen;
        Module1::waarregel_samenstellen(gebouwd);
      } else {
        // The other splitters are given a string, so the view is copied into regel, whose storage
        // is reused from line to line.
        regel.assign(lijn);
        if (lijn.rfind("*RIOO", 0) == 0) {
          if (!Module1::rioolregel_splitsen(regel)) ++verschillen;
          gebouwd = Module1::rioolregel_bouwen();
        } else if (lijn.rfind("*PUT", 0) == 0) {
          if (!Module1::putregel_splitsen(regel)) ++verschillen;
          gebouwd = Module1::putregel_bouwen();
        } else {
          // Every line with none of the three prefixes ends up here.
          if (!Module1::alge_regel_splitsen(regel)) ++verschillen;
          gebouwd = Module1::alge_regel_bouwen();
        }
      }
      if (gebouwd != lijn) ++verschillen;
      benchmark::DoNotOptimize(gebouwd.data());
    }
  }
  if (verschillen) toestand.SkipWithError("a line did not come back byte for byte");
  toestand.SetBytesProcessed(static_cast<int64_t>(toestand.iterations()) * static_cast<int64_t>(bestand.size()));
  toestand.counters["MB"] = static_cast<double>(bestand.size()) / 1e6;
}
BENCHMARK(BM_SufribLezenEnSchrijven)->Unit(benchmark::kMillisecond);

}  // namespace
