// The EDE7 driver against its simulated unit, made on the window's thread as the program makes
// it: a distance read from a unit that answers at once (the unit's fixed 0.1 s before the answer
// is read), and the same read from a silent unit (three attempts, slept through, not spun). The
// unit runs as its own process, so that its work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Kavu7/Kavu7.h"

namespace {

void BM_ede7_afstand(benchmark::State& state) {
  bench::tegen_simulator<kavu7::clsede7>(state, KV_EDE7_SIMULATOR, {"--afstand", "12.3"},
                                         [](kavu7::clsede7& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_ede7_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ede7_stil(benchmark::State& state) {
  bench::tegen_simulator<kavu7::clsede7>(state, KV_EDE7_SIMULATOR, {"--afstand", "12.3", "--stil"},
                                         [](kavu7::clsede7& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_ede7_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
