// A driver call that paces 0.2 s, made on the window's thread: the time per call, how long the
// window went without an event, and the CPU the wait costs.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/proefpoort.h"
#include "drivers/proefstuk/proefstuk.h"

namespace {

void BM_uitvoerder_tempo(benchmark::State& state) {
  auto poort = std::make_shared<proef::ScriptedPoort>();
  proefstuk::clsProefstuk de;
  de.ComObject(poort);
  bool open = true;
  de.OpenClose(open);
  de.tempo_ms = 200;
  bench::driver_meten(state, [&] { benchmark::DoNotOptimize(de.helling_instant()); });
}
BENCHMARK(BM_uitvoerder_tempo)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
