#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "platform/componenten.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_sim.h"

#include <QTimer>

#include <filesystem>
#include <mutex>
#include <thread>

namespace {
// The loaded Tolm_SV component on a port found through the port-number mapping, against a
// simulated unit running in this process.
struct Opstelling {
  testsupport::Omgeving o;
  sim::TolmSv protocol;
  std::mutex m;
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
      std::lock_guard l(m);
      log.push_back(r);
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
  bool gelogd(const std::string& regel) {
    std::lock_guard l(m);
    return std::find(log.begin(), log.end(), regel) != log.end();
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
  s.de->afstand(tekst = platform::Waarde("7.5"));
  EXPECT_EQ(s.de->afstand().tekst(), " 7.5");
  EXPECT_EQ(s.protocol.scherm[9].substr(0, 6), "  abc ");
  EXPECT_EQ(s.protocol.statusregels[1].substr(0, 7), "Put 12 ");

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
  EXPECT_GE(tikken, 20);  // 0.3 s of read at 5 ms a tick, well below what a held thread gives
  timer.stop();

  s.de->meldingen();
  s.de->datum_aan();
  EXPECT_EQ(s.o.dialogs().teksten(), std::vector<std::string>{"2400003"});
}
