// The Vyn driver against its simulated unit with the default pacing (0.2 s), made on the
// window's thread as the program makes it: a distance read from a unit that answers at once, from
// a silent one and from one that never stops sending, and a whole overlay layout (clearing and
// ten lines). The pacing is slept through on the exchange thread, so the window stays live.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Vyn1214/Vyn1214.h"

namespace {

void afstand_lezen_vyn(benchmark::State& state, const QStringList& args) {
  bench::tegen_simulator<vyn::clsVyn>(state, KV_VYN_SIMULATOR, QStringList{"--afstand", "12.34"} + args,
                                      [](vyn::clsVyn& de) { benchmark::DoNotOptimize(de.afstand()); });
}

void BM_vyn_afstand(benchmark::State& state) { afstand_lezen_vyn(state, {}); }
BENCHMARK(BM_vyn_afstand)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vyn_stil(benchmark::State& state) { afstand_lezen_vyn(state, {"--stil"}); }
BENCHMARK(BM_vyn_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vyn_kletsen(benchmark::State& state) { afstand_lezen_vyn(state, {"--kletsen"}); }
BENCHMARK(BM_vyn_kletsen)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vyn_opmaak(benchmark::State& state) {
  bench::tegen_simulator<vyn::clsVyn>(state, KV_VYN_SIMULATOR, {}, [](vyn::clsVyn& de) {
    de.schermwissen();
    for (int regel = 1; regel <= 10; ++regel) {
      platform::Waarde x(1), y(regel), tekst("Regel " + std::to_string(regel) + std::string(30, ' '));
      de.zettekst_x_y(x, y, tekst);
    }
  });
}
BENCHMARK(BM_vyn_opmaak)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
