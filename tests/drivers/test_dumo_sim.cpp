// The loaded Dumo components against the simulated units on a pseudo-terminal: distance,
// inclination and presets, texts and status lines on the unit's screen, the slope profile,
// silence and chatter, the program's start with the older unit, and the two test windows.
#include <gtest/gtest.h>

#include "common/vensters.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "drivers/dataunit/dumo_protocol/dumo.h"
#include "drivers/simulatie.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "sim/basis/simulator.h"
#include "sim/dumo/dumo_sim.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <vector>

using platform::Waarde;

using proef::met;
using proef::ms_sinds;
using proef::wacht_tot;

namespace {
// The unit of either kind with its component; the unit's ACK and NAK bytes do not count.
struct Simulatie : proef::Simulatie<sim::DumoProtocol> {
  explicit Simulatie(bool nieuwer, const sim::Opties& opties = {}, bool laden = true)
      : proef::Simulatie<sim::DumoProtocol>(nieuwer ? 6 : 7, opties, laden,
                                            [](const std::string& hex) { return hex != "06" && hex != "15"; }, nieuwer) {}
  dumo::Dumo& dumo() { return dynamic_cast<dumo::Dumo&>(*de); }
};
}  // namespace

TEST(DumoSimulator, DistanceInclinationPresetAndTexts) {
  for (bool nieuwer : {false, true}) {
    SCOPED_TRACE(nieuwer);
    Simulatie s(nieuwer, met(12.34, -2.3));
    EXPECT_TRUE(s.poort->PortOpen());
    EXPECT_EQ(s.poort->Settings(), nieuwer ? "38400,n,8,1" : "19200,n,8,1");
    EXPECT_EQ(s.poort->Handshaking(), 0);
    EXPECT_DOUBLE_EQ(s.de->afstand().getal(), 12.34);
    EXPECT_DOUBLE_EQ(s.de->helling_instant().getal(), -2.3);
    for (const Waarde& preset : {Waarde("7.5"), Waarde(500.0), Waarde(0.0)}) {
      Waarde w = preset;
      s.de->afstand(w);
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), preset.getal());
    }
    EXPECT_NE(s.dumo().DE_ID().tekst().find(nieuwer ? "DUMO 6" : "DUMO 7"), std::string::npos);

    Waarde x(3), y(2), tekst("AB");
    s.de->zettekst_x_y(x, y, tekst);
    Waarde x2(38), y2(22), tekst2("Caf\xE9\r");
    s.de->zettekst_x_y(x2, y2, tekst2);
    Waarde status("DUMO");
    s.dumo().statusregel1(status);
    s.dumo().statusregel1_wissel();
    // the unit takes the bytes a moment after the driver wrote them
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(2).substr(0, 5) == "  AB "; }));
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(22).substr(37) == "Caf"; }));
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.statusregel() == "DUMO"; }));
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schakelaar("statusregel 1"); }));
    s.de->schermwissen();
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(2).substr(0, 5) == "     "; }));
  }
  // counts of 2^31 and more are negative distances, and large ones stay positive
  for (double afstand : {-0.01, 500.0, -1234.56}) {
    for (bool nieuwer : {false, true}) {
      Simulatie s(nieuwer, met(afstand, afstand));
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), afstand) << nieuwer;
      EXPECT_DOUBLE_EQ(s.de->helling_instant().getal(), afstand) << nieuwer;
    }
  }
}

TEST(DumoSimulator, TheSlopeProfile) {
  Simulatie s(false, met(0, 1.5));
  Waarde start(2.5);
  s.de->helling_start_profiel(start);
  EXPECT_TRUE(s.protocol.profiel_loopt());
  EXPECT_DOUBLE_EQ(s.de->afstand().getal(), 2.5);
  // a value every 0.1 s: the status rises
  int status = 0;
  EXPECT_TRUE(wacht_tot([&] {
    status = static_cast<int>(s.de->helling_status().getal());
    return status >= 8;
  }));
  EXPECT_EQ(status % 2, 0);
  Waarde aantal(7), groep;
  s.de->helling_lees_groep(aantal, groep);
  // ACK, the frame around three byte pairs of 1.5 % (raw 147), the end byte
  const std::string waarde = std::string("\x93\x00", 2);
  EXPECT_EQ(sim::hex(groep.tekst()), sim::hex(std::string("\x06\x02\x07\x02\x06\x00", 6) + waarde + waarde + waarde + "\x03"));
  s.de->helling_stop_profiel();
  EXPECT_FALSE(s.protocol.profiel_loopt());
  const int rest = s.protocol.profielstatus();
  EXPECT_EQ(s.de->helling_status().tekst(), std::to_string(rest));
}

TEST(DumoSimulator, SilentAndChatteringUnitsEndInTime) {
  for (bool nieuwer : {false, true}) {
    {
      Simulatie s(nieuwer, met(1, 0, true));
      const auto begin = std::chrono::steady_clock::now();
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), -999) << nieuwer;
      const auto duur = ms_sinds(begin);
      const int wacht = nieuwer ? 100 : 50;
      EXPECT_GE(duur, wacht);
      EXPECT_LT(duur, proef::na_de_wacht(wacht));
    }
    // a chattering unit: whatever the read makes of it, it ends within the reply's limit
    Simulatie s(nieuwer, met(1, 0, false, true));
    auto begin = std::chrono::steady_clock::now();
    s.de->afstand();
    EXPECT_LT(ms_sinds(begin), proef::na_de_wacht(2500)) << nieuwer;
    if (nieuwer) continue;
    begin = std::chrono::steady_clock::now();
    Waarde aantal(5), groep;
    s.de->helling_lees_groep(aantal, groep);
    EXPECT_EQ(groep.tekst(), "-999");
    EXPECT_LT(ms_sinds(begin), proef::na_de_wacht(2500));
  }
}

// The program's start with data unit 7: the component opens its port and reads the first distance.
TEST(DumoSimulator, TheStartReadsTheFirstDistance) {
  Simulatie s(false, met(12.34), false);
  proef::Programmastart start(s.o, 7);
  auto& st = Module1::state();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
  EXPECT_NE(s.nemen("02 01 02 00 00 03").find("02 01 02 00 00 03"), std::string::npos);
}

namespace {
QWidget* venster(const char* naam) { return testsupport::zichtbaar_venster(naam); }

struct Knop {
  const char* naam;
  const char* nieuw;    // what reaches the unit, as hex; none: the window lacks the button
  const char* nieuwer;
};
}  // namespace

// Every button of both windows with the design texts (column 5, row 7): the frames that reach the
// unit; a button the table does not know is a button nobody checked.
TEST(DumoTestvenster, EveryButtonOfBothWindows) {
  const std::vector<Knop> knoppen = {
      {"Command1_0", "02 18 00 00 00 03", "01 00 C0 01 00 10 04"},
      {"Command1_1", "02 01 02 00 00 03", "01 01 C0 01 00 01 04"},
      {"Command1_2", "02 40 02 04 00 DD 04 00 00 03", "01 00 C0 05 00 00 DD 04 00 00 04"},
      {"Command1_3", "02 1D 00 01 00 03 03", "01 00 C0 02 00 14 03 04"},
      {"Command1_4", "02 1D 00 01 00 04 03", "01 00 C0 02 00 14 04 04"},
      {"Command1_5", "02 1D 00 01 00 01 03", "01 00 C0 02 00 14 01 04"},
      {"Command1_6", "02 1D 00 01 00 02 03", "01 00 C0 02 00 14 02 04"},
      {"Command1_7", "02 1B 00 00 00 03", "01 00 C0 02 00 14 05 04"},
      {"Command1_8", "02 00 C0 06 00 06 31 32 2E 34 35 03", "01 00 C0 06 00 06 31 32 2E 34 35 04"},
      {"Command1_9", "02 01 01 00 00 03", "01 00 C0 01 00 15 04"},
      {"Command1_10", "02 02 01 01 00 00 03", "01 00 C0 02 00 16 00 04"},
      {"Command1_11", "02 02 01 01 00 01 03", "01 00 C0 02 00 16 01 04"},
      {"Command1_12", "02 02 01 01 00 02 03", "01 00 C0 02 00 16 02 04"},
      {"Command1_13", "02 1E 00 01 00 01 03", "01 00 C0 01 00 17 04"},
      {"Command1_14", "02 00 C0 01 00 18 03", "01 00 C0 01 00 18 04"},
      {"Command1_15", "02 05 01 00 00 03", "01 00 C0 01 00 19 04"},
      {"Command1_16", "02 06 01 00 00 03", "01 00 C0 01 00 1A 04"},
      {"Command1_17", "02 07 01 01 00 01 03", "01 00 C0 01 00 1B 04"},
      {"Command1_18", "02 08 01 00 00 03", "01 00 C0 01 00 1C 04"},
      {"Command1_19", "02 09 01 00 00 03", "01 00 C0 01 00 1D 04"},
      {"Command1_20", "02 00 02 00 00 03", "01 01 C0 01 00 00 04"},
      {"Command1_21", "02 03 02 00 00 03", "01 01 C0 01 00 03 04"},
      {"Command1_22", "02 1C 00 02 00 04 06 03", "01 00 C0 03 00 13 04 06 04"},
      {"Command1_23", "31 32 2E 34 35", "31 32 2E 34 35"},
      {"Command1_24", "02 1C 00 02 00 04 06 03 31 32 2E 34 35", "01 00 C0 03 00 13 04 06 04 31 32 2E 34 35"},
      {"Command1_25", "02 1E 00 01 00 00 03", "01 00 C0 02 00 1F 00 04"},
      {"Command1_26", "02 07 01 01 00 00 03", nullptr},
      {"Command1_27", "", nullptr},  // "12.45" is no video time
      {"Command1_28", "02 06 02 00 00 03", nullptr},
      {"Command1_29", "02 8B 02 06 00 03 01 DD 04 00 00 03", nullptr},
      {"Command1_30", "02 8C 02 00 00 03", nullptr},
      {"Command1_31", "02 07 02 02 00 0C 00 03", nullptr},
      {"Command1_51", "", ""},
      {"Command4_1", "", ""},
      {"Command4_0", "", ""},
      {"Command3", "", ""},
  };
  for (bool nieuwer : {false, true}) {
    SCOPED_TRACE(nieuwer);
    const char* naam = nieuwer ? "frm_dumo_nieuwer" : "frm_dumo_nieuw";
    Simulatie s(nieuwer, met(3.25));
    s.de->settings(*s.de);
    QWidget* w = venster(naam);
    ASSERT_TRUE(w);
    for (auto* k : w->findChildren<QPushButton*>()) {
      const auto n = k->objectName().toStdString();
      EXPECT_TRUE(std::any_of(knoppen.begin(), knoppen.end(), [&](const Knop& r) {
        return n == r.naam && (nieuwer ? r.nieuwer : r.nieuw);
      })) << n;
    }
    w->findChild<QLineEdit*>("Text7")->setText("5");
    w->findChild<QLineEdit*>("Text4")->setText("7");
    s.nemen();
    for (const auto& r : knoppen) {
      const char* bytes = nieuwer ? r.nieuwer : r.nieuw;
      if (!bytes) continue;
      auto* k = w->findChild<QPushButton*>(r.naam);
      ASSERT_TRUE(k) << r.naam;
      // the command box's design text, which "Zet tekst" empties
      w->findChild<QLineEdit*>("Text3")->setText("12.45");
      k->click();
      EXPECT_EQ(s.nemen(bytes), bytes) << r.naam;
      if (std::string(r.naam) == "Command1_2") {
        EXPECT_DOUBLE_EQ(s.de->afstand().getal(), 12.45);
      }
      s.nemen();
    }
    EXPECT_TRUE(s.o.dialogs().getoond.empty()) << s.o.dialogs().teksten().front();
    EXPECT_TRUE(s.poort->PortOpen());
    EXPECT_FALSE(venster(naam));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// What the older unit's window reads: the answer box takes every value; a group count that is no
// number asks for nothing; "Open" opens the port the object has, whatever Text6 holds.
TEST(DumoTestvenster, AnswersGroupCountAndOpen) {
  Simulatie s(false, met(3.25, 0.5));
  s.de->settings(*s.de);
  QWidget* w = venster("frm_dumo_nieuw");
  ASSERT_TRUE(w);
  auto* text2 = w->findChild<QLineEdit*>("Text2");
  auto* text3 = w->findChild<QLineEdit*>("Text3");
  EXPECT_EQ(text3->text(), "12.45");
  w->findChild<QPushButton*>("Command1_1")->click();
  EXPECT_EQ(text2->text(), "3.25");
  w->findChild<QPushButton*>("Command1_21")->click();
  EXPECT_EQ(text2->text(), "0.5");
  w->findChild<QPushButton*>("Command1_28")->click();
  EXPECT_EQ(text2->text(), "0");
  const std::string afstand = "02 01 02 00 00 03", helling = "02 03 02 00 00 03", status = "02 06 02 00 00 03";
  EXPECT_EQ(s.nemen(afstand + " " + helling + " " + status), afstand + " " + helling + " " + status);
  text2->setText("blijft");
  text3->setText("veel");
  w->findChild<QPushButton*>("Command1_31")->click();
  EXPECT_EQ(text2->text(), "");
  // nothing went out before the distance read that follows: the unit takes frames in order
  w->findChild<QPushButton*>("Command1_1")->click();
  EXPECT_EQ(s.nemen(afstand), afstand);
  EXPECT_EQ(text2->text(), "3.25");

  w->findChild<QPushButton*>("Command4_1")->click();
  EXPECT_FALSE(s.poort->PortOpen());
  w->findChild<QLineEdit*>("Text6")->setText("geen nummer");
  w->findChild<QPushButton*>("Command4_0")->click();
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.de->Poort_nummer(), 1);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
