// The two Dumo drivers against their simulated units, made on the window's thread as the program
// makes it: a distance read from a unit that answers at once (the older unit takes its reply at
// once, the newer one waits 50 ms more after it), the read from a silent unit, and a chattering
// unit whose reply the driver ends after 2 s, the waits slept through, not spun.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/dumo_nieuw/dumo_nieuw.h"
#include "drivers/dataunit/dumo_nieuwer/dumo_nieuwer.h"

#include <type_traits>

namespace {

// A distance read of the unit's driver against the simulator started with `args`.
template <class D>
void afstand_lezen(benchmark::State& state, QStringList args) {
  args << "--soort" << (std::is_same_v<D, dumo::clsDumo_nieuw> ? "nieuw" : "nieuwer") << "--afstand" << "12.34";
  bench::tegen_simulator<D>(state, KV_DUMO_SIMULATOR, args, [](D& de) { benchmark::DoNotOptimize(de.afstand()); });
}

void BM_dumo_nieuw_afstand(benchmark::State& state) { afstand_lezen<dumo::clsDumo_nieuw>(state, {}); }
BENCHMARK(BM_dumo_nieuw_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_dumo_nieuwer_afstand(benchmark::State& state) { afstand_lezen<dumo::clsDumo_nieuwer>(state, {}); }
BENCHMARK(BM_dumo_nieuwer_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_dumo_nieuw_stil(benchmark::State& state) { afstand_lezen<dumo::clsDumo_nieuw>(state, {"--stil"}); }
BENCHMARK(BM_dumo_nieuw_stil)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_dumo_kletsen(benchmark::State& state) { afstand_lezen<dumo::clsDumo_nieuwer>(state, {"--kletsen"}); }
BENCHMARK(BM_dumo_kletsen)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
