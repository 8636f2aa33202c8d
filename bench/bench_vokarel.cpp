// The two Vokarel drivers against their simulated units, made on the window's thread as the
// program makes it: a distance read from a unit that answers at once, and the same read from a
// silent unit (the reply wait, slept through, not spun). The unit runs as its own process, so
// that its work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Vokarel/Vokarel.h"
#include "drivers/dataunit/Vokarel_ZOR10/Vokarel_ZOR10.h"

#include <type_traits>

namespace {

// A distance read of the unit's driver against the simulator started with `args`.
template <class D>
void afstand_lezen_vokarel(benchmark::State& state, QStringList args) {
  args << "--soort" << (std::is_same_v<D, vokarel::clsVokarel> ? "vokarel" : "zor10") << "--afstand" << "12.34";
  bench::tegen_simulator<D>(state, KV_VOKAREL_SIMULATOR, args, [](D& de) { benchmark::DoNotOptimize(de.afstand()); });
}

void BM_vokarel_afstand(benchmark::State& state) { afstand_lezen_vokarel<vokarel::clsVokarel>(state, {}); }
BENCHMARK(BM_vokarel_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarelzor10_afstand(benchmark::State& state) { afstand_lezen_vokarel<vokarel::clsVokarelZOR10>(state, {}); }
BENCHMARK(BM_vokarelzor10_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarel_stil(benchmark::State& state) { afstand_lezen_vokarel<vokarel::clsVokarel>(state, {"--stil"}); }
BENCHMARK(BM_vokarel_stil)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarelzor10_stil(benchmark::State& state) { afstand_lezen_vokarel<vokarel::clsVokarelZOR10>(state, {"--stil"}); }
BENCHMARK(BM_vokarelzor10_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
