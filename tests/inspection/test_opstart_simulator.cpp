// The start of the working function against the simulated Tolm_SV unit, with the real component.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_sim.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

struct Simulatie {
  testsupport::Omgeving o;
  sim::TolmSv protocol;
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> log;
  std::atomic<bool> stoppen{false};
  std::unique_ptr<sim::Simulator> simulator;
  std::thread draad;
  std::string label;

  explicit Simulatie(bool stil = false) {
    sim::Opties opties;
    opties.afstand = 12.34;
    opties.stil = stil;
    simulator = std::make_unique<sim::Simulator>(protocol, opties, [this](const std::string& r) {
      {
        std::lock_guard l(m);
        log.push_back(r);
      }
      cv.notify_all();
    });
    draad = std::thread([this] { simulator->draaien(stoppen); });
    platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator->pad());
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    Module1::data_unit_componenten_installeren();
    auto& s = Module1::state();
    s.inspectiesysteem = 1;
    s.de_type = 10;
    s.de_poort = 1;
    Module1::haken().Label7_zetten = [this](const std::string& t) { label = t; };
  }
  ~Simulatie() {
    Module1::apparaten_reset();
    stoppen = true;
    draad.join();
    platform::componentenmap_instellen({});
    platform::printers_instellen(nullptr);
  }
  int gelogd(const std::string& begin) {
    std::lock_guard l(m);
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(begin, 0) == 0; }));
  }
  // Waits until `n` log lines begin with `begin`; a slow machine gets time, a missing line fails.
  bool wacht(const std::string& begin, int n = 1) {
    std::unique_lock l(m);
    return cv.wait_for(l, std::chrono::seconds(10), [&] {
      return std::count_if(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(begin, 0) == 0; }) >= n;
    });
  }
  bool getoond(const std::string& begin) {
    const auto t = o.dialogs().teksten();
    return std::any_of(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(begin, 0) == 0; });
  }
};

const char* const kOpenen = "< 02 62 02 02 00 04 04 03";

}  // namespace

TEST(OpstartSimulator, TheStartOpensThePortAndReadsTheDistanceAgainAtASecondRun) {
  Simulatie s;
  auto& st = Module1::state();
  s.o.dialogs().antwoorden = {platform::vbOK};
  Inspectie::vanallesladen();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_TRUE(s.wacht(kOpenen));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
  EXPECT_EQ(s.label, "Ltot:12.34 /L:12.34");
  EXPECT_FALSE(s.getoond("openclose: "));

  // the working-function switch: the earlier driver lets the port go, the new one opens it again
  s.o.dialogs().antwoorden = {platform::vbOK};
  Inspectie::vanallesladen();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_TRUE(s.wacht(kOpenen, 2));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
}

TEST(OpstartSimulator, ADevicePathThatDoesNotExistIsReported) {
  Simulatie s;
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", s.o.pad("geen/tty"));
  s.o.dialogs().antwoorden = {platform::vbOK};
  s.o.dialogs().invoer = {"1"};
  Inspectie::vanallesladen();
  EXPECT_TRUE(s.getoond("openclose: "));
  EXPECT_FALSE(Module1::state().de_poort_open);
  EXPECT_EQ(s.gelogd("<"), 0);
}
