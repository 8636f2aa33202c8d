// The loaded Kavu component against the simulated unit on a pseudo-terminal, and its test window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/proefpoort.h"
#include "platform/settings.h"
#include "sim/kavu/kavu_sim.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <thread>

using platform::Waarde;

namespace {
struct Simulatie {
  testsupport::Omgeving o;
  sim::KavuProtocol protocol;
  std::atomic<bool> stoppen{false};
  sim::Simulator simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;
  std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>();

  explicit Simulatie(sim::Opties opties = {})
      : simulator(protocol, opties, [](const std::string&) {}), draad([this] { simulator.draaien(stoppen); }) {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator.pad());
    proef::componenten_naast_de_tests();
    de = Module1::data_unit_maken(3);
    EXPECT_TRUE(de);
    de->ComObject(poort);
    de->Poort_nummer(1);
    bool open = true;
    de->OpenClose(open);
  }
  ~Simulatie() {
    de.reset();
    stoppen = true;
    draad.join();
  }
};

sim::Opties met(double afstand, bool stil = false, bool kletsen = false) {
  sim::Opties o;
  o.afstand = afstand;
  o.stil = stil;
  o.kletsen = kletsen;
  return o;
}
}  // namespace

TEST(KavuSimulator, DistancePresetTextsAndPhotoNumber) {
  Simulatie s(met(12.34));
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->Settings(), "4800,O,8,1");
  EXPECT_EQ(s.de->afstand().tekst(), "12.34");
  Waarde preset(7.5);
  s.de->afstand(preset);
  EXPECT_EQ(s.de->afstand().tekst(), "7.5");

  Waarde x(3), y(2), tekst("AB");
  s.de->zettekst_x_y(x, y, tekst);
  EXPECT_EQ(s.protocol.schermregel(2).substr(0, 5), "  AB ");
  Waarde x1(1), y24(24), regel("tekstregel");
  s.de->zettekst_x_y(x1, y24, regel);
  EXPECT_EQ(s.protocol.tekstregel().substr(0, 10), "tekstregel");

  Waarde nummer("42");
  s.de->dataregel_PC_DE_update_foto(nummer);
  EXPECT_EQ(nummer.tekst(), "00042");
  EXPECT_EQ(s.protocol.fotonummer(), "042");
}

TEST(KavuSimulator, SilentAndChatteringUnits) {
  {
    Simulatie s(met(1, true));
    const auto begin = platform::systeemklok().ms();
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    EXPECT_LT(platform::systeemklok().ms() - begin, 2500);
  }
  // a chattering unit: whatever the read makes of it, it ends within its limit
  Simulatie s(met(1, false, true));
  const auto begin = platform::systeemklok().ms();
  s.de->afstand();
  EXPECT_LT(platform::systeemklok().ms() - begin, 2500);
}

TEST(KavuTestvenster, ButtonsReachTheUnit) {
  Simulatie s(met(3.25));
  s.de->settings(*s.de);
  QWidget* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == "frm_kavu" && t->isVisible()) w = t;
  ASSERT_TRUE(w);
  auto vak = [&](const char* n) { return w->findChild<QLineEdit*>(n); };
  auto druk = [&](const char* n) {
    auto* k = w->findChild<QPushButton*>(n);
    ASSERT_TRUE(k) << n;
    k->click();
  };
  druk("Command9_0");
  EXPECT_EQ(vak("Text1")->text(), "3.25");
  vak("Text3")->setText("2.5");
  vak("Text2")->setText("3.5");
  vak("Text1")->setText("XY");
  druk("Command2_2");
  EXPECT_EQ(s.protocol.schermregel(4).substr(0, 3), " XY");
  const int frames = s.protocol.commando_s();
  druk("Command9_2");  // "Zet foto" does nothing
  druk("Command1_4");
  EXPECT_EQ(s.protocol.commando_s(), frames + 1);
  druk("Command9_3");
  EXPECT_EQ(vak("Text4")->text(), "0");
  vak("Text6")->setText("9");
  druk("Command4_0");  // "Open" does not read Text6
  EXPECT_EQ(s.de->Poort_nummer(), 1);
  EXPECT_TRUE(s.o.dialogs().getoond.empty()) << s.o.dialogs().teksten().at(0);
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
