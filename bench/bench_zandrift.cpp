// The Zandrift driver against its simulated unit, made on the window's thread as the program makes
// it: a distance read from a unit that answers at once (the two paced waits), the same read from a
// silent unit (all five repeats, slept through, not spun), and a total clear with ten lines
// written. The unit runs as its own process, so that its work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Zandrift/Zandrift.h"

#include <functional>
#include <string>

namespace {

void tegen_simulator(benchmark::State& state, const QStringList& args,
                     const std::function<void(zandrift::clsZandrift&)>& aanroep) {
  bench::tegen_simulator<zandrift::clsZandrift>(state, KV_ZANDRIFT_SIMULATOR, args, aanroep);
}

void BM_zandrift_afstand(benchmark::State& state) {
  tegen_simulator(state, {"--afstand", "12.34"}, [](zandrift::clsZandrift& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_zandrift_afstand)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_zandrift_stil(benchmark::State& state) {
  tegen_simulator(state, {"--afstand", "12.34", "--stil"},
                  [](zandrift::clsZandrift& de) { benchmark::DoNotOptimize(de.afstand()); });
}
BENCHMARK(BM_zandrift_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_zandrift_opmaak(benchmark::State& state) {
  tegen_simulator(state, {}, [](zandrift::clsZandrift& de) {
    de.SchermWissen_totaal();
    for (int rij = 1; rij <= 10; ++rij) {
      platform::Waarde x(1), y(rij), tekst("Regel " + std::to_string(rij));
      de.zettekst_x_y(x, y, tekst);
    }
  });
}
BENCHMARK(BM_zandrift_opmaak)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
