// The photo of an observation under the pointer on the strip, in a photo folder of 30,000 files,
// for an observation not shown before.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>

#include "core/module1.h"
#include "inspection/observatiefoto.h"

namespace {

void BM_foto_zetten(benchmark::State& state) {
  Module1::reset();
  QTemporaryDir map;
  const std::string pad = map.path().toStdString();
  for (int i = 0; i < 30000; ++i) std::ofstream(pad + "/foto" + std::to_string(i) + ".jpg") << "x";
  int n = 0;
  for (auto _ : state) {
    std::string m = pad;
    auto gevonden = Inspectie::foto_zoeken(std::to_string(n++ % 30000), m);
    benchmark::DoNotOptimize(gevonden);
  }
}
BENCHMARK(BM_foto_zetten)->Unit(benchmark::kMillisecond);

}  // namespace
