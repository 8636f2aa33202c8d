// The Kavu driver against its simulated unit, made on the window's thread as the program makes
// it: a distance read from a unit that answers at once, the same read from a silent unit (the
// 2 s limit, slept through, not spun), and a clear of the screen with ten lines written. The
// unit runs as its own process, so that its work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Kavu/Kavu.h"

#include <QProcess>

#include <functional>
#include <string>

namespace {

void tegen_simulator(benchmark::State& state, const QStringList& args,
                     const std::function<void(kavu::clsKavu&)>& aanroep) {
  bench::tegen_simulator<kavu::clsKavu>(state, KV_KAVU_SIMULATOR, args, aanroep);
}

void BM_kavu_afstand(benchmark::State& state) {
  tegen_simulator(state, {"--afstand", "12.34"}, [](kavu::clsKavu& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_kavu_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_kavu_stil(benchmark::State& state) {
  tegen_simulator(state, {"--afstand", "12.34", "--stil"},
                  [](kavu::clsKavu& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_kavu_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_kavu_opmaak(benchmark::State& state) {
  tegen_simulator(state, {}, [](kavu::clsKavu& de) {
    de.schermwissen();
    for (int rij = 1; rij <= 10; ++rij) de.zettekst_x_y(1, rij, "Regel " + std::to_string(rij));
  });
}
BENCHMARK(BM_kavu_opmaak)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
