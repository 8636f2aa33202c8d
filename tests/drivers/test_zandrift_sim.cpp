// The loaded Zandrift component against the simulated unit on a pseudo-terminal: distance and its
// preset, texts and live fields on the unit's pages, inclination, incomplete answers, silence and
// chatter, the program's start and a pipe's block with data unit 2, and the test window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/waarnemingentabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/proefpoort.h"
#include "drivers/simulatie.h"
#include "inspection/beeldtekst_indeling.h"
#include "inspection/gegevensblok.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/werkfunctie.h"
#include "platform/boom.h"
#include "platform/componenten.h"
#include "platform/locale.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/basis/simulator.h"
#include "sim/zandrift/zandrift_sim.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using platform::Waarde;
using proef::met;
using proef::ms_sinds;
using proef::wacht_tot;

namespace {
struct ZandriftSimulatie {
  testsupport::Omgeving o;
  sim::ZandriftProtocol protocol;
  std::mutex m;
  std::vector<std::string> ontvangen;  // every command line the unit took, as hex
  std::atomic<bool> stoppen{false};
  sim::Simulator simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;
  std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>();

  explicit ZandriftSimulatie(sim::Opties opties = {}, int onvolledig = 0, bool laden = true)
      : protocol(onvolledig),
        simulator(protocol, opties,
                  [this](const std::string& r) {
                    if (r.rfind("< ", 0) != 0) return;
                    std::lock_guard l(m);
                    ontvangen.push_back(r.substr(2));
                  }),
        draad([this] { simulator.draaien(stoppen); }) {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator.pad());
    proef::componenten_naast_de_tests();
    if (!laden) return;
    de = Module1::data_unit_maken(2);
    EXPECT_TRUE(de);
    de->ComObject(poort);
    de->Poort_nummer(1);
    bool open = true;
    de->OpenClose(open);
  }
  // The command lines the unit took since the last call, as text.
  std::vector<std::string> nemen() {
    std::lock_guard l(m);
    std::vector<std::string> uit;
    for (const auto& h : std::exchange(ontvangen, {})) {
      std::string t;
      for (std::size_t i = 0; i + 1 < h.size(); i += 3) t.push_back(static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16)));
      uit.push_back(t.substr(t.size() > 2 ? 1 : 0, t.size() > 2 ? t.size() - 2 : t.size()));
    }
    return uit;
  }
  ~ZandriftSimulatie() {
    de.reset();
    Module1::apparaten_reset();
    stoppen = true;
    draad.join();
  }
};

zandrift::clsZandrift& zandrift_van(ZandriftSimulatie& s) {
  auto* z = dynamic_cast<zandrift::clsZandrift*>(s.de.get());
  EXPECT_TRUE(z);
  return *z;
}
}  // namespace

TEST(ZandriftSimulator, DistancePresetTextsAndLiveFields) {
  ZandriftSimulatie s(met(12.34, 5.78));
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->Settings(), "9600,n,8,1");
  EXPECT_EQ(s.poort->Handshaking(), 0);
  EXPECT_EQ(s.de->afstand().tekst(), "0012.34");
  Waarde preset("7,5");
  s.de->afstand(preset);
  EXPECT_EQ(s.de->afstand().tekst(), "0007.50");
  EXPECT_EQ(s.de->helling_instant().tekst(), "05.78");
  EXPECT_EQ(s.de->helling_groep().tekst(), "0007.50|05.78");

  auto& z = zandrift_van(s);
  Waarde x(4), y(3), tekst("Rioolbedrijf");
  s.de->zettekst_x_y(x, y, tekst);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.paginaregel(7, 3) == "Rioolbedrijf"; })) << s.protocol.paginaregel(7, 3);
  Waarde dx(20), dy(3);
  z.datum_positie(dx, dy);
  Waarde ax(1), ay(4);
  z.afstand_positie(ax, ay);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.paginaregel(7, 4).substr(0, 3) == "\\C "; }));
  EXPECT_EQ(s.protocol.paginaregel(7, 3), "Rioolbedrijf       \\D" + std::string(19, ' '));
  // the unit's screen shows the live values in place of the codes
  const std::string datum = QDate::currentDate().toString("dd-MM-yyyy").toStdString();
  EXPECT_EQ(s.protocol.schermregel(3).substr(0, 29), "Rioolbedrijf       " + datum);
  EXPECT_EQ(s.protocol.schermregel(4).substr(0, 9), "0007.50M ");
  Waarde lees(3), gelezen;
  z.Lees_regel(lees, gelezen);
  EXPECT_EQ(gelezen.tekst(), s.protocol.paginaregel(7, 3));

  Waarde y1(1);
  z.regelwissen(y1);
  s.de->schermwissen();
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.paginaregel(7, 3).empty(); }));
}

TEST(ZandriftSimulator, IncompleteSilentAndChatteringUnits) {
  {
    // whole only at the second repeat: read all the same
    ZandriftSimulatie s(met(3.5, -2), 2);
    EXPECT_EQ(s.de->afstand().tekst(), "0003.50");
    EXPECT_EQ(s.de->helling_instant().tekst(), zandrift::hellinghoek(sim::ZandriftProtocol::ruwe_helling(-2)));
  }
  {
    ZandriftSimulatie s(met(1, 0, true));
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    const auto duur = ms_sinds(begin);
    EXPECT_GE(duur, 1200);
    EXPECT_LT(duur, proef::na_de_wacht(1200));
    // while the distance's replies are owed, the group read sends nothing and fails as well
    EXPECT_EQ(s.de->helling_groep().tekst(), "-999|-99");
    EXPECT_EQ(s.nemen().size(), 6u);
  }
  // a chattering unit: whatever the read makes of it, it ends within the repeats
  ZandriftSimulatie s(met(1, 0, false, true));
  const auto begin = std::chrono::steady_clock::now();
  s.de->afstand();
  EXPECT_LT(ms_sinds(begin), proef::na_de_wacht(1300));
}

// The program's start with data unit 2 reads the first distance; a selected pipe's block puts the
// company name with the unit's date field on line 1 of page 7.
TEST(ZandriftSimulator, TheProgramsStartAndAPipesBlock) {
  ZandriftSimulatie s(met(4.25), 0, false);
  proef::Programmastart start(s.o, 2);
  auto& st = Module1::state();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_EQ(Module1::evaluatie().huidige_afstand.getal(), 4.25);
  const auto regels = s.nemen();
  EXPECT_NE(std::find(regels.begin(), regels.end(), "5:"), regels.end());

  testsupport::schrijf_bestand(s.o.pad("prog/meldingen.txt"), "60\tGeen indeling\r\n227\tVideo\r\n");
  Module1::meldingen_laden();
  testsupport::beeldtekst_indeling({});
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, "bedrijf", "Rioolbedrijf");
  platform::Boom boom;
  auto* pijp = boom.ExtractNode(boom.Add("rij"));
  Module1::records().riool_waarden.fill("");
  Module1::records().riool_waarden[0] = "P1";
  pijp->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", 100) + Module1::rioolregel_bouwen());
  Inspectie::gegevensblok_naar_de(pijp, Module1::kLayoutAlgemeen);
  EXPECT_TRUE(wacht_tot([&] { return !s.protocol.paginaregel(7, 1).empty(); }));
  std::string r1 = "Rioolbedrijf";
  r1.resize(29, ' ');
  EXPECT_EQ(s.protocol.paginaregel(7, 1), r1 + "\\D");

  // "Bediening DE" opens the unit's window on the program's own object
  Inspectie::bediening_tonen(Inspectie::Bediening::de);
  QWidget* w = testsupport::zichtbaar_venster("frm_Zandrift");
  ASSERT_TRUE(w);
  w->findChild<QPushButton*>("Command1_9")->click();
  EXPECT_EQ(w->findChild<QLineEdit*>("Text2")->text(), "0004.25");
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
QWidget* zandrift_venster() { return testsupport::zichtbaar_venster("frm_Zandrift"); }
}  // namespace

// Every button of the window in turn, with the design texts: the command lines that reach the
// unit and what the answer box shows.
TEST(ZandriftTestvenster, EveryButtonReachesTheUnit) {
  struct Knop {
    const char* naam;
    std::vector<std::string> regels;
    const char* antwoord;  // how the answer box begins afterwards; null: not looked at
  };
  const std::string blanco(40, ' ');
  const std::vector<Knop> knoppen = {
      {"Command1_0", {"1:_7"}, nullptr},
      {"Command1_1", {"2:_P7L9_This is text 1234567890"}, nullptr},
      {"Command1_2", {"3:_P7L9", "2:_P7L9_This\\Ts text 1234567890" + std::string(17, ' ')}, nullptr},
      {"Command1_3", {"3:_P7L9", "2:_P7L9_This\\C 1234567890" + std::string(17, ' ')}, nullptr},
      {"Command1_4", {"3:_P7L9", "2:_P7L9_This\\P 1234567890" + std::string(23, ' ')}, nullptr},
      {"Command1_5", {"3:_P7L9", "2:_P7L9_This\\B 1234567890" + std::string(23, ' ')}, nullptr},
      {"Command1_6", {"3:_P7L9", "2:_P7L9_This\\I 1234567890" + std::string(23, ' ')}, nullptr},
      {"Command1_7", {}, nullptr},
      {"Command1_8", {"6:"}, "6:_128_128_256_\r\n"},
      {"Command1_9", {"5:"}, "0003.25"},
      {"Command1_10", {"7:"}, "00.00"},
      {"Command1_11", {"18:_F4"}, nullptr},
      {"Command1_12", {"19:_N"}, "19:_N_7_0_\r\n"},
      {"Command1_13", {"3:_P7L9"}, "This\\I 1234567890"},
      {"Command1_14", {"4:_P7"}, nullptr},
      {"Command1_15", {"3:_P7L9", "2:_P7L9_    \\D" + blanco.substr(0, 34)}, nullptr},
      {"Command1_16", {}, nullptr},  // "This is text" is no distance
      {"Command1_17", {"7:"}, "00.00"},
      {"Command1_18", {"2:_P7L9_"}, nullptr},
      {"Command1_19", {}, nullptr},
      {"Command5", {}, nullptr},
      {"Command4_1", {}, nullptr},
      {"Command4_0", {}, nullptr},
      {"Command3", {}, nullptr},
  };
  ZandriftSimulatie s(met(3.25));
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  s.de->settings(*s.de);
  QWidget* w = zandrift_venster();
  ASSERT_TRUE(w);
  // a button the table does not know is a button nobody checked
  for (auto* k : w->findChildren<QPushButton*>()) {
    const auto naam = k->objectName().toStdString();
    EXPECT_TRUE(std::any_of(knoppen.begin(), knoppen.end(), [&](const Knop& r) { return naam == r.naam; })) << naam;
  }
  EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "7");
  EXPECT_EQ(w->findChild<QLineEdit*>("Text8")->text(), "4");
  s.nemen();
  for (const auto& k : knoppen) {
    auto* knop = w->findChild<QPushButton*>(k.naam);
    ASSERT_TRUE(knop) << k.naam;
    knop->click();
    // the unit's log follows the driver by a moment
    EXPECT_TRUE(wacht_tot([&] {
      std::lock_guard l(s.m);
      return s.ontvangen.size() >= k.regels.size();
    })) << k.naam;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(s.nemen(), k.regels) << k.naam;
    if (k.antwoord) {
      EXPECT_TRUE(w->findChild<QLineEdit*>("Text2")->text().startsWith(k.antwoord)) << k.naam;
    }
  }
  // the refused distance showed its error; nothing else did
  EXPECT_EQ(s.o.dialogs().getoond.size(), 1u);
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_FALSE(zandrift_venster());
  EXPECT_EQ(s.protocol.filter(), "4");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The page chosen in the window is the page the texts go to; "Lees regel" shows the line.
TEST(ZandriftTestvenster, ThePageChosenIsThePageWrittenTo) {
  ZandriftSimulatie s(met(1));
  s.de->settings(*s.de);
  QWidget* w = zandrift_venster();
  ASSERT_TRUE(w);
  auto vak = [&](const char* n) { return w->findChild<QLineEdit*>(n); };
  auto druk = [&](const char* n) { w->findChild<QPushButton*>(n)->click(); };
  vak("Text1")->setText("5");
  druk("Command1_0");
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.getoonde_pagina() == 5; }));
  druk("Command1_1");
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.paginaregel(5, 10) == "This is text 1234567890"; }));
  EXPECT_TRUE(s.protocol.paginaregel(7, 10).empty());
  EXPECT_EQ(s.protocol.schermregel(10).substr(0, 23), "This is text 1234567890");
  druk("Command1_13");
  EXPECT_EQ(vak("Text2")->text(), "This is text 1234567890");
  EXPECT_TRUE(s.o.dialogs().getoond.empty()) << s.o.dialogs().teksten().at(0);
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
