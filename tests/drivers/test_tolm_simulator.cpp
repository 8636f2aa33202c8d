#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "platform/componenten.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

#include <QTimer>

#include <filesystem>

namespace {
// The loaded Tolm_SV component on a port found through the port-number mapping, against a
// simulated unit running in this process. What the unit did is read from its log only, so the test
// never touches the unit's state while its thread runs.
struct TolmSimOpstelling {
  testsupport::Omgeving o;
  sim::TolmInProces eenheid;
  std::shared_ptr<platform::de_stuurprogramma> de;

  explicit TolmSimOpstelling(bool stil = false) : eenheid(12.345, stil) {
    platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM3", eenheid.pad());
    std::string waarom;
    de = Module1::data_unit_maken(10, &waarom);
    EXPECT_TRUE(de) << waarom;
    auto poort = std::make_shared<platform::CommPoort>();
    de->ComObject(poort);
    de->Poort_nummer(3);
  }
  ~TolmSimOpstelling() {
    de.reset();
    platform::componentenmap_instellen({});
  }
  void openclose(bool open) { de->OpenClose(open); }
  bool gelogd(const std::string& begin) { return eenheid.wacht(begin); }
};
}  // namespace

TEST(TolmSvSimulator, TheLoadedComponentOpensReadsAndWritesAtItsPlaces) {
  TolmSimOpstelling s;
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
  TolmSimOpstelling s(true);
  s.openclose(true);
  EXPECT_EQ(s.de->afstand().tekst(), "-999");
}

TEST(TolmSvSimulator, TheWindowStaysLiveAndMessageBoxesReachItsDialogs) {
  TolmSimOpstelling s;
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
