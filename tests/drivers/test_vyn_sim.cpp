// The loaded Vyn component against the simulated unit on a pseudo-terminal: line settings,
// distance and its preset, text and display items on the unit's screen, the identification, the
// inclination measurement, spoilt checksums, silence and chatter, the program's start with data
// unit 5, and the test window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "core/waarnemingentabel.h"
#include "core/module1.h"
#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/proefpoort.h"
#include "drivers/simulatie.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/werkfunctie.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/basis/simulator.h"
#include "sim/vyn/vyn_sim.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using platform::Waarde;
using proef::met;
using proef::ms_sinds;
using proef::wacht_tot;

namespace {
struct VynSimulatie {
  testsupport::Omgeving o;
  sim::VynProtocol protocol;
  std::mutex m;
  std::vector<std::string> ontvangen;  // every frame the unit took, as hex pairs
  std::atomic<bool> stoppen{false};
  sim::Simulator simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;
  vyn::clsVyn* vyn = nullptr;
  std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>();

  // `vertraging`: the unit's pacing for this run (empty: the default).
  explicit VynSimulatie(sim::Opties opties = {}, bool slechte_som = false, const char* vertraging = "0.05",
                     bool laden = true)
      : protocol(slechte_som),
        simulator(protocol, opties,
                  [this](const std::string& r) {
                    if (r.rfind("< ", 0) != 0) return;
                    std::lock_guard l(m);
                    ontvangen.push_back(r.substr(2));
                  }),
        draad([this] { simulator.draaien(stoppen); }) {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator.pad());
    if (*vertraging) platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE", vertraging);
    proef::componenten_naast_de_tests();
    if (!laden) return;
    de = Module1::data_unit_maken(5);
    vyn = dynamic_cast<vyn::clsVyn*>(de.get());
    EXPECT_TRUE(vyn);
    de->ComObject(poort);
    de->Poort_nummer(1);
    bool open = true;
    de->OpenClose(open);
  }
  // The frames the unit took since the last call; the unit's log follows the driver by a moment.
  std::vector<std::string> nemen(std::size_t verwacht = 0) {
    const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(verwacht ? 3 : 0);
    for (;;) {
      {
        std::lock_guard l(m);
        if (ontvangen.size() >= verwacht || std::chrono::steady_clock::now() >= eind) return std::exchange(ontvangen, {});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~VynSimulatie() {
    de.reset();
    Module1::apparaten_reset();
    stoppen = true;
    draad.join();
  }
};

std::string vyn_frame(int commando, int rij, int kolom, const std::string& tekst = {}) {
  return sim::hex(vyn::vyn_frame(commando, rij, kolom, tekst));
}
}  // namespace

TEST(VynSimulator, DistancePresetAndIdentification) {
  VynSimulatie s(met(12.34));
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->Settings(), "9600,n,8,2");
  EXPECT_EQ(s.poort->Handshaking(), 1);
  EXPECT_EQ(s.de->afstand().tekst(), "12.34");
  Waarde preset(7.5);
  s.de->afstand(preset);
  EXPECT_EQ(s.de->afstand().tekst(), "7.50");
  EXPECT_EQ(s.vyn->DE_ID().tekst(), "VYN 1214 SIM 1.0");
  // every data answer was acknowledged twice
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.bevestigingen() == 6; })) << s.protocol.bevestigingen();
}

TEST(VynSimulator, TextAndDisplayItemsOnTheScreen) {
  VynSimulatie s(met(3.25, -2.3));
  Waarde x(5), y(10), tekst("Hallo");
  s.de->zettekst_x_y(x, y, tekst);
  EXPECT_EQ(s.protocol.schermregel(10).substr(4, 6), "Hallo ");
  Waarde x3(3), y1(1), y25(25), y26(26), x20(20);
  s.vyn->tijd_aan(x3, y1);
  s.vyn->datum_aan(x20, y1);
  s.vyn->afstand_positie(x3, y25);
  s.vyn->helling_aan(x3, y26);
  const std::string boven = s.protocol.schermregel(1);
  EXPECT_TRUE(QRegularExpression("^  \\d\\d:\\d\\d:\\d\\d").match(QString::fromStdString(boven)).hasMatch()) << boven;
  EXPECT_EQ(boven.substr(19, 8), QDate::currentDate().toString("dd-MM-yy").toStdString()) << boven;
  EXPECT_EQ(s.protocol.schermregel(25).substr(2, 6), "3,25 m");
  EXPECT_EQ(s.protocol.schermregel(26).substr(2, 4), "-2.3");
  s.vyn->tekst_met_achtergrond();
  EXPECT_TRUE(s.protocol.achtergrond());
  s.vyn->cursor_uit();
  EXPECT_FALSE(s.protocol.cursor_aan());
  s.vyn->overlay_uit();
  EXPECT_FALSE(s.protocol.overlay());

  s.vyn->tijd_uit();
  s.vyn->afstand_uit();
  EXPECT_EQ(s.protocol.schermregel(1).substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(s.protocol.schermregel(25), std::string(40, ' '));
  s.de->schermwissen();
  EXPECT_EQ(s.protocol.schermregel(10), std::string(40, ' '));
  EXPECT_EQ(s.protocol.schermregel(26).substr(2, 4), "-2.3");
  s.vyn->SchermWissen_totaal();
  EXPECT_EQ(s.protocol.schermregel(26), std::string(40, ' '));
}

TEST(VynSimulator, TheInclinationMeasurement) {
  VynSimulatie s(met(0, 1.5));
  EXPECT_EQ(s.de->helling_instant().tekst(), "1.5");
  EXPECT_EQ(s.de->helling_instant_60().tekst(), "1.5");
  Waarde interval("20");
  s.vyn->hellingmeting_start(interval);
  EXPECT_EQ(interval.tekst(), "0020:2");
  EXPECT_TRUE(s.protocol.meting_loopt());
  EXPECT_TRUE(wacht_tot([&] { return s.vyn->waarden_in_hellingsbuffer().getal() >= 3; }));
  const std::string groep = s.de->helling_groep().tekst();
  EXPECT_EQ(groep.substr(0, 8), "1.5|1.5|") << groep;
  s.vyn->hellingmeting_stop();
  EXPECT_FALSE(s.protocol.meting_loopt());
}

TEST(VynSimulator, SpoiltChecksumsAreAskedThreeTimes) {
  VynSimulatie s(met(12.34), true);
  s.nemen();
  EXPECT_EQ(s.de->afstand().tekst(), "-999");
  EXPECT_EQ(s.nemen(3), std::vector<std::string>(3, vyn_frame(84, 227, 227)));
  EXPECT_EQ(s.vyn->DE_ID().tekst(), "error");
  EXPECT_EQ(s.de->helling_instant().tekst(), "-999");
  // the buffer's values are taken without their sum
  int n = 0;
  std::string t;
  s.vyn->waarden_uit_hellingsbuffer(n, t);
  EXPECT_EQ(t, "");
}

// With the default pacing: a silent unit costs the five reading passes and is not asked a second
// time nor waited for twice. A unit that chatters every 20 ms between its answers is read: its
// answers come in time, and the chatter around them is no part of them.
TEST(VynSimulator, SilentUnitsEndWithinTheirBoundAndChatteringUnitsAreRead) {
  {
    VynSimulatie s(met(1, 0, true), false, "");
    s.nemen();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    const auto duur = ms_sinds(begin);
    // the wait was honoured; a busy machine may add to it, but less than a second wait would
    EXPECT_GE(duur, 2200);
    EXPECT_LT(duur, 4400);
    EXPECT_EQ(s.nemen(1).size(), 1u);
  }
  VynSimulatie s(met(12.34, -2.5, false, true), false, "");
  for (int i = 0; i < 4; ++i) {
    s.simulator.zetten(12.34 + i, -2.5 + i);
    EXPECT_NEAR(s.de->afstand().getal(), 12.34 + i, 0.006) << i;
    EXPECT_NEAR(s.de->helling_instant().getal(), -2.5 + i, 0.06) << i;
  }
}

// The program's start with data unit 5 reads the first distance, and "Bediening DE" opens the
// unit's window on the same object.
TEST(VynSimulator, TheStartReadsTheFirstDistance) {
  VynSimulatie s(met(12.34), false, "0.05", false);
  proef::Programmastart start(s.o, 5);
  auto& st = Module1::state();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_EQ(Module1::evaluatie().huidige_afstand.tekst(), "12.34");

  Inspectie::bediening_tonen(Inspectie::Bediening::de);
  QWidget* w = testsupport::zichtbaar_venster("frm_Vyn");
  ASSERT_TRUE(w);
  s.nemen();
  w->findChild<QPushButton*>("Command1_11")->click();
  EXPECT_EQ(w->findChild<QLineEdit*>("Text2")->text(), "12.34");
  EXPECT_EQ(s.nemen(1), std::vector<std::string>{vyn_frame(84, 227, 227)});
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
QWidget* vyn_venster(const char* naam) { return testsupport::zichtbaar_venster(naam); }
}  // namespace

// Every button of the window, in one table: what the command box holds first, the start of each
// frame that reaches the unit, and what the answer box then shows.
TEST(VynTestvenster, EveryButtonReachesTheUnit) {
  VynSimulatie s(met(12.34, 1.5));
  s.de->settings(*s.de);
  QWidget* w = vyn_venster("frm_Vyn");
  ASSERT_TRUE(w);
  const std::string datum = QDate::currentDate().toString("dd-MM-yy").toStdString();
  struct Knop {
    const char* naam;
    const char* opdracht;  // the command box first; null: as it stands
    std::vector<std::string> frames;
    const char* antwoord;  // the answer box after; null: not looked at
  };
  const std::string tekst = "This is text 1234567890";
  const std::vector<Knop> knoppen = {
      {"Command1_0", nullptr, {vyn_frame(55, 154, 168)}, nullptr},
      {"Command1_1", nullptr, {vyn_frame(55, 128, 128)}, nullptr},
      {"Command1_2", nullptr, {vyn_frame(52, 138, 133, tekst)}, nullptr},
      {"Command1_3", nullptr, {vyn_frame(66, 138, 133, datum)}, nullptr},
      {"Command1_4", nullptr, {vyn_frame(53, 128, 128)}, nullptr},
      {"Command1_5", nullptr, {vyn_frame(54, 227, 227)}, nullptr},
      {"Command1_6", nullptr, {vyn_frame(33, 227, 227)}, "VYN 1214 SIM 1.0"},
      {"Command1_7", nullptr, {vyn_frame(56, 154, 168)}, nullptr},
      {"Command1_8", nullptr, {vyn_frame(66, 128, 128)}, nullptr},
      {"Command1_9", nullptr, {"02 40 8A 85"}, nullptr},
      {"Command1_10", "12.5", {vyn_frame(82, 227, 227, "12,50")}, nullptr},
      {"Command1_11", nullptr, {vyn_frame(84, 227, 227)}, "12.50"},
      {"Command1_12", nullptr, {vyn_frame(82, 138, 133)}, nullptr},
      {"Command1_13", nullptr, {vyn_frame(56, 128, 128)}, nullptr},
      {"Command1_14", nullptr, {vyn_frame(54, 128, 128)}, nullptr},
      {"Command1_15", nullptr, {vyn_frame(49, 227, 227)}, nullptr},
      {"Command1_16", nullptr, {vyn_frame(64, 128, 128)}, nullptr},
      {"Command1_17", nullptr, {vyn_frame(82, 128, 128)}, nullptr},
      {"Command1_18", nullptr, {vyn_frame(53, 138, 133)}, nullptr},
      {"Command1_19", nullptr, {vyn_frame(96, 227, 227)}, "1.5"},
      {"Command1_20", nullptr, {}, nullptr},
      {"Command1_21", nullptr, {vyn_frame(100, 138, 133)}, nullptr},
      {"Command1_22", nullptr, {vyn_frame(100, 128, 128)}, nullptr},
      {"Command1_23", nullptr, {vyn_frame(101, 138, 133)}, nullptr},
      {"Command1_24", nullptr, {vyn_frame(101, 128, 128)}, nullptr},
      {"Command1_26", "", {vyn_frame(121, 227, 227, "0100:2")}, nullptr},
      {"Command1_27", nullptr, {vyn_frame(123, 227, 227)}, nullptr},
      {"Command1_28", nullptr, {vyn_frame(123, 227, 227), "02 7A E3 E3"}, nullptr},
      {"Command1_25", nullptr, {vyn_frame(121, 227, 227, "0000:1"), vyn_frame(121, 227, 227, "0000:2")}, nullptr},
      {"Command1_29", nullptr, {vyn_frame(97, 227, 227)}, "1.5"},
      {"Command5", nullptr, {}, nullptr},
      {"Command4_1", nullptr, {}, nullptr},
      {"Command4_0", nullptr, {}, nullptr},
      {"Command3", nullptr, {}, nullptr},
  };
  for (auto* k : w->findChildren<QPushButton*>()) {
    const auto naam = k->objectName().toStdString();
    EXPECT_TRUE(std::any_of(knoppen.begin(), knoppen.end(), [&](const Knop& r) { return naam == r.naam; })) << naam;
  }
  auto* text3 = w->findChild<QLineEdit*>("Text3");
  auto* text2 = w->findChild<QLineEdit*>("Text2");
  s.nemen();
  for (const auto& r : knoppen) {
    auto* k = w->findChild<QPushButton*>(r.naam);
    ASSERT_TRUE(k) << r.naam;
    if (r.opdracht) text3->setText(r.opdracht);
    k->click();
    const auto frames = s.nemen(r.frames.size());
    ASSERT_EQ(frames.size(), r.frames.size()) << r.naam;
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].rfind(r.frames[i], 0), 0u) << r.naam << " " << frames[i];
    if (r.antwoord) {
      EXPECT_EQ(text2->text().toStdString(), r.antwoord) << r.naam;
    }
  }
  EXPECT_EQ(text3->text(), "0100:2");
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_FALSE(vyn_venster("frm_Vyn"));
  EXPECT_TRUE(s.o.dialogs().teksten().empty()) << s.o.dialogs().teksten().front();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With the design texts "Zet tekst" writes its text at column 5, row 10; "Default setup" sends
// nothing; "Open" with "2" opens port 2.
TEST(VynTestvenster, DesignTextsAndThePortNumber) {
  VynSimulatie s(met(1));
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM2", s.simulator.pad());
  s.de->settings(*s.de);
  QWidget* w = vyn_venster("frm_Vyn");
  ASSERT_TRUE(w);
  s.nemen();
  w->findChild<QPushButton*>("Command1_2")->click();
  EXPECT_EQ(s.protocol.schermregel(10).substr(4, 24), "This is text 1234567890 ");
  w->findChild<QPushButton*>("Command1_20")->click();
  w->findChild<QPushButton*>("Command1_4")->click();
  const auto frames = s.nemen(2);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], vyn_frame(53, 128, 128));

  w->findChild<QPushButton*>("Command4_1")->click();
  EXPECT_FALSE(s.poort->PortOpen());
  w->findChild<QLineEdit*>("Text6")->setText("2");
  w->findChild<QPushButton*>("Command4_0")->click();
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->CommPort(), 2);
  EXPECT_EQ(s.de->afstand().tekst(), "1.00");
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
