// An inclination export of 10,000 pipes with 100 points each (1,000,000 points) turned into its
// slope file: the time must grow with the export.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/slope_import/slope_import.h"

namespace {

// Makes the export text: for each pipe one HALTUNG line, followed by its NEIGEDAT lines, which
// repeat the pipe's key.
std::string export_maken(int pijpen, int punten) {
  const std::string e(1, slope_import::kScheiding);
  std::string uit;
  // The casts come before the multiplications, so the size is not computed in int: 10,000 pipes of
  // 100 points reserve 10,000 * 4,200 = 42,000,000 bytes.
  uit.reserve(static_cast<size_t>(pijpen) * (200 + static_cast<size_t>(punten) * 40));
  for (int p = 0; p < pijpen; ++p) {
    const std::string sleutel = "H" + std::to_string(100000 + p);
    uit += "HALTUNG" + e + sleutel;
    // Counting HALTUNG as field 0 and the key as field 1, these fillers take fields 2 to 29, which
    // puts the number at field 30.
    for (int i = 2; i < 30; ++i) uit += e + "x";
    uit += e + std::to_string(30 + p % 20) + ".25" + e + "\r\n";
    for (int i = 0; i < punten; ++i)
      uit += "NEIGEDAT" + e + sleutel + e + std::to_string(i * 25) + e + std::to_string((i * 37) % 400 - 200) + "\r\n";
  }
  return uit;
}

void BM_i32_groot(benchmark::State& state) {
  const std::string i32 = export_maken(static_cast<int>(state.range(0)), 100);
  size_t grootte = 0;
  for (auto _ : state) {
    const auto o = slope_import::omzetten(i32);
    grootte = o.hel.size();
    benchmark::DoNotOptimize(grootte);
  }
  state.counters["bytes_hel"] = static_cast<double>(grootte);
}

BENCHMARK(BM_i32_groot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
