#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "platform/componenten.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_sim.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {
// The loaded Tolm_SV component on a port found through the port-number mapping, against a
// simulated unit running in this process. What the unit did is read from its log only, so the test
// never touches the unit's state while its thread runs.
struct Opstelling {
  testsupport::Omgeving o;
  sim::TolmSv protocol;
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> log;
  std::atomic<bool> stoppen{false};
  std::unique_ptr<sim::Simulator> simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;

  explicit Opstelling(bool stil = false) {
    sim::Opties opties;
    opties.afstand = 12.345;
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
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM3", simulator->pad());
    std::string waarom;
    de = Module1::data_unit_maken(10, &waarom);
    EXPECT_TRUE(de) << waarom;
    auto poort = std::make_shared<platform::CommPoort>();
    de->ComObject(poort);
    de->Poort_nummer(3);
  }
  ~Opstelling() {
    de.reset();
    stoppen = true;
    draad.join();
    platform::componentenmap_instellen({});
  }
  void openclose(bool open) { de->OpenClose(open); }
  // Waits for a log line that begins with `begin`; a busy machine may be slow, a missing line
  // fails after the limit.
  bool gelogd(const std::string& begin) {
    std::unique_lock l(m);
    return cv.wait_for(l, std::chrono::seconds(10), [&] {
      return std::any_of(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(begin, 0) == 0; });
    });
  }
};
}  // namespace

TEST(TolmSvSimulator, TheLoadedComponentOpensReadsAndWritesAtItsPlaces) {
  Opstelling s;
  s.openclose(true);
  EXPECT_TRUE(s.gelogd("< 02 62 02 02 00 04 04 03"));
  EXPECT_TRUE(s.gelogd("< 02 92 02 01 00 00 03"));
  EXPECT_EQ(s.de->afstand().tekst(), " 12.34");

  platform::Waarde x(3), y(10), tekst("abc"), x1(1), y2(2), status("Put 12");
  s.de->zettekst_x_y(x, y, tekst);
  s.de->zettekst_x_y(x1, y2, status);
  EXPECT_TRUE(s.gelogd("| 10   abc "));
  EXPECT_TRUE(s.gelogd("|  2 Put 12 "));
  s.de->afstand(tekst = platform::Waarde("7.5"));
  EXPECT_EQ(s.de->afstand().tekst(), " 7.5");

  s.openclose(false);
  EXPECT_EQ(s.de->afstand().tekst(), "");
}

TEST(TolmSvSimulator, ASilentUnitReadsAsTheFailureValue) {
  Opstelling s(true);
  s.openclose(true);
  EXPECT_EQ(s.de->afstand().tekst(), "-999");
}

TEST(TolmSvSimulator, TheWindowStaysLiveAndMessageBoxesReachItsDialogs) {
  Opstelling s;
  s.openclose(true);
  int tikken = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++tikken; });
  timer.start(5);
  EXPECT_EQ(s.de->afstand().tekst(), " 12.34");
  // a held thread runs no timer until the call returns; a live one ticks all through the 0.3 s
  EXPECT_GE(tikken, 5);
  timer.stop();

  // the box comes before the frame, and the call goes on after its OK
  s.de->meldingen();
  s.de->datum_aan();
  EXPECT_TRUE(s.gelogd("< 02 40 00 00 00 03"));
  ASSERT_FALSE(s.o.dialogs().teksten().empty());
  EXPECT_EQ(s.o.dialogs().teksten().front(), "2400003");
}
