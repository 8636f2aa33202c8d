// A distance read of the Tolm_SV driver against the simulated unit, made on the window's thread
// through the runner: the read's waits (0.2 s for the acknowledgement, 0.1 s for the value) and
// nothing more, with the window live and the CPU idle while it waits. Both with a unit that
// acknowledges after 5 ms and with a silent one. The unit runs as its own process, so that its
// work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"

namespace {

void BM_tolm_sv_afstand(benchmark::State& state) {
  const bool stil = state.range(0) == 1;
  state.SetLabel(stil ? "stil" : "ack na 5 ms");
  bench::tegen_simulator<tolm_sv::clsTolm_SV>(
      state, KV_TOLM_SIMULATOR,
      stil ? QStringList{"--afstand", "12.345", "--stil"} : QStringList{"--afstand", "12.345"},
      [](tolm_sv::clsTolm_SV& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_tolm_sv_afstand)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
