// The loaded Kavu component against the simulated unit on a pseudo-terminal, and its test window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/proefpoort.h"
#include "drivers/simulatie.h"
#include "inspection/werkfunctie.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/kavu/kavu_sim.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using platform::Waarde;
using proef::met;
using proef::wacht_tot;

namespace {
struct KavuSimulatie {
  testsupport::Omgeving o;
  sim::KavuProtocol protocol;
  std::mutex m;
  std::vector<std::string> ontvangen;  // every frame the unit took, as hex
  std::atomic<bool> stoppen{false};
  sim::Simulator simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;
  std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>();

  explicit KavuSimulatie(sim::Opties opties = {}, bool laden = true)
      : simulator(protocol, opties,
                  [this](const std::string& r) {
                    if (r.rfind("< ", 0) != 0) return;
                    std::lock_guard l(m);
                    ontvangen.push_back(r.substr(2));
                  }), draad([this] { simulator.draaien(stoppen); }) {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator.pad());
    proef::componenten_naast_de_tests();
    if (!laden) return;
    de = proef::geopend_op_com1(3, poort);
  }
  std::vector<std::string> nemen() {
    std::lock_guard l(m);
    return std::exchange(ontvangen, {});
  }
  ~KavuSimulatie() {
    de.reset();
    stoppen = true;
    draad.join();
  }
};

}  // namespace

TEST(KavuSimulator, DistancePresetTextsAndPhotoNumber) {
  KavuSimulatie s(met(12.34));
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
    KavuSimulatie s(met(1, 0, true));
    const auto begin = platform::systeemklok().ms();
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    EXPECT_LT(platform::systeemklok().ms() - begin, 2500);
  }
  // a chattering unit: whatever the read makes of it, it ends within its limit
  KavuSimulatie s(met(1, 0, false, true));
  const auto begin = platform::systeemklok().ms();
  s.de->afstand();
  EXPECT_LT(platform::systeemklok().ms() - begin, 2500);
}

// The unit's answer is known by its frame: a start character, whichever the unit sends, and the
// line after it. A unit whose start character is not STX is read, on a quiet line and amid chatter.
TEST(KavuSimulator, AnswersWithAnotherStartCharacterAreRead) {
  for (const char begin : {'\x01', ' ', '\r'}) {
    for (const bool kletsen : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(begin)) + (kletsen ? " kletsend" : ""));
      const double afstand = 10 + static_cast<int>(begin) + (kletsen ? 0.5 : 0.25);
      KavuSimulatie s(met(afstand, -1.25, false, kletsen), false);
      s.protocol.begin = begin;
      s.de = proef::geopend_op_com1(3, s.poort);
      ASSERT_TRUE(s.de);
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), afstand);
      EXPECT_DOUBLE_EQ(s.de->helling_instant().getal(), -1.25);
    }
  }
}

// Under the message switch a failed read shows its boxes through the program's dialogs; without it
// the same failure is quiet.
TEST(KavuSimulator, BoxesOnlyInMessageMode) {
  KavuSimulatie s(met(1, 0, true));
  s.de->afstand();
  EXPECT_TRUE(s.o.dialogs().teksten().empty());
  s.de->meldingen();
  EXPECT_EQ(s.de->afstand().tekst(), "-999");
  // the frame sent, the time-out with what was expected and received, and the failed read
  EXPECT_EQ(s.o.dialogs().teksten(),
            (std::vector<std::string>{"\x02" "AS\r", "Kavu_voeruit_mislukt.\nLengte verwacht:  41\nIn buffer:  0",
                                      "Kavu_leesdataregel_mislukt"}));
}

// The program's start with data unit 3 switches the unit's background text on and reads the first
// distance.
TEST(KavuSimulator, TheProgramsStartSwitchesTheBackgroundTextOnAndReadsTheDistance) {
  KavuSimulatie s(met(12.34), false);
  proef::Programmastart start(s.o, 3);
  auto& st = Module1::state();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
  std::vector<std::string> frames;
  EXPECT_TRUE(wacht_tot([&] {
    for (auto& f : s.nemen()) frames.push_back(f);
    return std::find(frames.begin(), frames.end(), "02 41 A2 30 30 30 38 38 30 0D") != frames.end();
  })) << testing::PrintToString(frames);
}

TEST(KavuTestvenster, ButtonsReachTheUnit) {
  KavuSimulatie s(met(3.25));
  s.de->settings(*s.de);
  QWidget* w = testsupport::zichtbaar_venster("frm_kavu");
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

// Every button of the window, pressed in turn: the frames that reach the unit. A row ending in "*"
// is a prefix (the data line carries the clock's date and time).
TEST(KavuTestvenster, EveryButtonSendsItsFrames) {
  struct Rij {
    const char* knop;
    const char* text1;
    std::vector<std::string> frames;
  };
  const std::vector<Rij> rijen = {
      {"Command1_0", "AB", {"02 41 52 0D"}},
      {"Command1_1", "AB", {"02 41 4C 0D"}},
      {"Command1_2", "AB", {"02 41 55 0D"}},
      {"Command1_3", "AB", {"02 41 44 0D"}},
      {"Command1_4", "AB", {"02 41 48 0D"}},
      {"Command1_5", "AB", {"02 41 AC 0D"}},
      {"Command1_6", "AB", {"02 41 52 0D"}},
      {"Command1_7", "AB", {"02 41 41 0D"}},
      {"Command1_8", "AB", {"02 41 4A 0D"}},
      {"Command1_9", "AB", {"02 41 5A 0D"}},
      {"Command1_10", "AB", {"02 41 AE 0D"}},
      {"Command1_11", "AB", {"02 41 8C 0D"}},
      {"Command1_12", "AB", {"02 41 98 0D"}},
      {"Command1_13", "AB", {"02 41 3C 0D"}},
      {"Command1_14", "AB", {"02 41 43 81 82 0D"}},
      {"Command1_15", "AB", {"02 41 4B 0D", "02 41 56 0D", "02 41 51 00 00 20 20 20*"}},
      {"Command2_0", "AB", {"02 41 46 41 42 0D"}},
      {"Command2_2", "AB", {"02 41 49 81 82 41 42 0D"}},
      {"Command3_0", "AB", {"02 41 A2 30 30 30 38 38 30 0D"}},
      {"Command3_1", "AB", {"02 41 A2 30 30 30 30 30 30 0D"}},
      {"Command5_0", "AB", {"02 41 A1 1E 0D"}},
      {"Command5_1", "AB", {"02 41 A1 1F 0D"}},
      {"Command5_2", "AB", {"02 41 A1 20 0D"}},
      {"Command5_3", "AB", {"02 41 A1 21 0D"}},
      {"Command6_0", "AB", {"02 41 A1 30 35 0D"}},
      {"Command6_1", "AB", {"02 41 A1 30 30 0D"}},
      {"Command6_2", "AB", {"02 41 A1 31 35 0D"}},
      {"Command6_3", "AB", {"02 41 A1 31 30 0D"}},
      {"Command7", "AB", {"02 41 54 00 00*"}},
      {"Command8", "AB", {"02 41 53 0D"}},
      {"Command9_0", "AB", {"02 41 53 0D"}},
      {"Command9_1", "7.5", {"02 41 53 0D", "02 41 54 00 00*"}},
      {"Command9_2", "AB", {}},
      {"Command9_3", "AB", {"02 41 53 0D"}},
      {"Command10_0", "AB", {"02 41 51 00 00 41 42*"}},
      {"Command10_1", "AB", {"02 41 56 0D"}},
      {"Command11", "AB", {}},
      {"Command4_1", "AB", {}},
      {"Command4_0", "AB", {}},  // opened again: opening sends nothing
      {"Command12", "AB", {}},
  };
  KavuSimulatie s(met(3.25));
  s.de->settings(*s.de);
  QWidget* w = testsupport::zichtbaar_venster("frm_kavu");
  ASSERT_TRUE(w);
  // a button the table does not know is a button nobody checked
  for (auto* k : w->findChildren<QPushButton*>()) {
    const auto naam = k->objectName().toStdString();
    EXPECT_TRUE(std::any_of(rijen.begin(), rijen.end(), [&](const Rij& r) { return naam == r.knop; })) << naam;
  }
  w->findChild<QLineEdit*>("Text3")->setText("2");
  w->findChild<QLineEdit*>("Text2")->setText("3");
  s.nemen();
  for (const auto& r : rijen) {
    auto* k = w->findChild<QPushButton*>(r.knop);
    ASSERT_TRUE(k) << r.knop;
    w->findChild<QLineEdit*>("Text1")->setText(r.text1);
    k->click();
    const auto kregen = s.nemen();
    ASSERT_EQ(kregen.size(), r.frames.size()) << r.knop << ": " << (kregen.empty() ? "" : kregen.back());
    for (std::size_t i = 0; i < kregen.size(); ++i) {
      const std::string& v = r.frames[i];
      if (v.back() == '*')
        EXPECT_EQ(kregen[i].substr(0, v.size() - 1), v.substr(0, v.size() - 1)) << r.knop;
      else
        EXPECT_EQ(kregen[i], v) << r.knop;
    }
  }
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_TRUE(s.o.dialogs().getoond.empty()) << s.o.dialogs().teksten().at(0);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
