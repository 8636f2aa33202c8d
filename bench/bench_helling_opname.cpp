// The read-out of a Tolm unit's own slope recording, as the recording window's status timer makes
// it: one status read, then the group of 154 stored values decoded and appended to the slope file
// in one write. Made on the window's thread through the driver's runner, so the window stays live
// while the unit answers. The unit runs as its own process.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include "core/apparaten.h"
#include "core/module1.h"
#include "driver_meting.h"
#include "gui_toepassing.h"
#include "drivers/dataunit/Tolm/Tolm.h"
#include "slope/opname.h"

namespace {

void BM_helling_tolm_uitlezing(benchmark::State& state) {
  bench::gui_toepassing();
  QProcess simulator;
  simulator.start(KV_TOLM_SIMULATOR, {"--soort", "tolm", "--afstand", "10000", "--helling", "1.618"});
  std::string pad;
  while (pad.find('\n') == std::string::npos && simulator.waitForReadyRead(5000))
    pad += simulator.readLine().toStdString();
  if (pad.empty()) {
    state.SkipWithError("tolm-simulator did not start");
    return;
  }
  pad.pop_back();
  QTemporaryDir map;
  {
    auto poort = std::make_shared<platform::CommPoort>();
    poort->pad_instellen(pad);
    auto de = std::make_shared<tolm_variant::clsTolm>();
    de->ComObject(poort);
    bool open = true;
    de->OpenClose(open);
    Module1::apparaten().objde = de;
    auto& s = Module1::state();
    s.de_type = 4;
    s.de_poort_open = true;

    slope::Liveopname r;
    r.v.Text6 = "25";
    r.v.Text7 = "1.4";
    r.v.Text14 = "0";
    r.v.Text93 = "0";
    r.bestand.openen(map.filePath("B.HEL").toStdString(), "1");
    de->helling_achterwaarts();
    de->hellingmeting_starten();
    double afstand = 10000;
    int waarden = 0;
    bench::driver_meten(state, [&] {
      // 154 values stored: the unit initialised here, then moved back 15.4 m
      state.PauseTiming();
      platform::Waarde a(afstand);
      de->afstand(a);
      de->hellingmeting_initialiseren();
      afstand -= 15.4;
      platform::Waarde b(afstand);
      de->afstand(b);
      state.ResumeTiming();
      const auto u = r.apparaat_tik(50);
      waarden = u ? u->waarden : 0;
    });
    state.counters["waarden"] = waarden;
    Module1::apparaten_reset();
  }
  simulator.terminate();
  simulator.waitForFinished(5000);
}
BENCHMARK(BM_helling_tolm_uitlezing)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
