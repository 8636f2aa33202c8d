// The two Vokarel drivers against their simulated units, made on the window's thread as the
// program makes it: a distance read from a unit that answers at once, and the same read from a
// silent unit (the reply wait, slept through, not spun). The unit runs as its own process, so
// that its work is not counted as the program's.
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Vokarel/Vokarel.h"
#include "drivers/dataunit/Vokarel_ZOR10/Vokarel_ZOR10.h"

#include <QProcess>

#include <memory>
#include <string>

namespace {

// Starts vokarel-simulator with `args`, opens the unit's driver on it and reads the distance per
// iteration.
void afstand_lezen(benchmark::State& state, bool zor10, QStringList args) {
  args << "--soort" << (zor10 ? "zor10" : "vokarel") << "--afstand" << "12.34";
  QProcess simulator;
  simulator.start(KV_VOKAREL_SIMULATOR, args);
  std::string pad;
  while (pad.find('\n') == std::string::npos && simulator.waitForReadyRead(5000))
    pad += simulator.readLine().toStdString();
  if (pad.empty()) {
    state.SkipWithError("vokarel-simulator did not start");
    return;
  }
  pad.pop_back();
  {
    auto poort = std::make_shared<platform::CommPoort>();
    poort->pad_instellen(pad);
    std::unique_ptr<vokarel::Vokarel> de;
    if (zor10)
      de = std::make_unique<vokarel::clsVokarelZOR10>();
    else
      de = std::make_unique<vokarel::clsVokarel>();
    de->ComObject(poort);
    bool open = true;
    de->OpenClose(open);
    bench::driver_meten(state, [&] { benchmark::DoNotOptimize(de->afstand()); });
  }
  simulator.terminate();
  simulator.waitForFinished(5000);
}

void BM_vokarel_afstand(benchmark::State& state) { afstand_lezen(state, false, {}); }
BENCHMARK(BM_vokarel_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarelzor10_afstand(benchmark::State& state) { afstand_lezen(state, true, {}); }
BENCHMARK(BM_vokarelzor10_afstand)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarel_stil(benchmark::State& state) { afstand_lezen(state, false, {"--stil"}); }
BENCHMARK(BM_vokarel_stil)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_vokarelzor10_stil(benchmark::State& state) { afstand_lezen(state, true, {"--stil"}); }
BENCHMARK(BM_vokarelzor10_stil)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
