// The loaded EDE7 component against the simulated unit on a pseudo-terminal: the counters and
// inclinations, presets, the text fields at their windows and the system text, silence and
// chatter, the program's start and a pipe's data block with data unit 9, and the test window.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"
#include "drivers/simulatie.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/geopend_venster.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/ede7/ede7_sim.h"
#include "platform/apparaatfouten.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <thread>
#include <vector>

using platform::Waarde;

namespace {
using proef::met;
using proef::ms_sinds;

// The component of data unit 9 opened on the unit (or, without `laden`, the unit alone).
struct Ede7Simulatie : proef::Simulatie<sim::Ede7Protocol> {
  explicit Ede7Simulatie(const sim::Opties& opties = {}, bool laden = true)
      : proef::Simulatie<sim::Ede7Protocol>(9, opties, laden, {}) {}
};

QWidget* venster() { return testsupport::zichtbaar_venster("frm_ede7"); }

std::string ede7_frame(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return sim::hex(s);
}
}  // namespace

TEST(Ede7Simulator, CountersPresetsInclinationsAndTextFields) {
  Ede7Simulatie s(met(12.3, -2.5));
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->Settings(), "19200,o,8,1");
  EXPECT_EQ(s.de->afstand(), Waarde(12.3));
  EXPECT_EQ(s.de->afstand2(), Waarde(12.3));
  Waarde een(7.5), twee(3.5);
  s.de->afstand(een);
  s.de->afstand2(twee);
  EXPECT_EQ(s.protocol.teller(1), 75);
  EXPECT_EQ(s.de->afstand(), Waarde(7.5));
  EXPECT_EQ(s.de->afstand2(), Waarde(3.5));
  EXPECT_EQ(s.de->helling_instant(), Waarde(-2.5));
  EXPECT_EQ(s.de->helling_instant_ana(), Waarde(-2.5));

  for (int x = 1; x <= 16; ++x) {
    Waarde wx(x), wy(1), t("Veld " + std::to_string(x));
    s.de->zettekst_x_y(wx, wy, t);
  }
  auto& de = dynamic_cast<kavu7::clsede7&>(*s.de);
  de.venster_zetten("5|3| 110");
  for (int x = 1; x <= 16; ++x) {
    EXPECT_EQ(s.protocol.tekstveld(x), "Veld " + std::to_string(x));
    // field 4 moved to column 5 of its row
    EXPECT_EQ(s.protocol.schermregel(x - 1), (x == 4 ? "     " : "") + std::string("Veld ") + std::to_string(x));
  }
  Waarde systeem("Rioolbedrijf");
  s.de->schrijf_systeemtekstveld(systeem);
  EXPECT_EQ(s.protocol.systeemtekst(), "Rioolbedrijf");
  EXPECT_EQ(s.protocol.systeemveld(), 1);
  EXPECT_EQ(s.protocol.schermregel(16), "Rioolbedrijf");
  s.de->schermwissen();
  EXPECT_EQ(s.protocol.tekstveld(1), "");
  EXPECT_EQ(s.protocol.systeemtekst(), "Rioolbedrijf");

  // the profiler's switches and the clock read back
  s.de->dig_tilt_uit();
  EXPECT_FALSE(s.protocol.schakelaar(36));
  s.de->dig_tilt_aan();
  EXPECT_TRUE(s.protocol.schakelaar(36));
  Waarde klok("14:30|05-06-09"), lees(41);
  de.tijd(klok);
  de.lees_waarde(lees);
  EXPECT_EQ(lees, Waarde(" 14: 30  5/ 6/ 9"));
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
}

TEST(Ede7Simulator, SilentAndChatteringUnits) {
  {
    Ede7Simulatie s(met(1, 0, true));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(s.de->afstand(), Waarde(kavu7::kGeenAfstand));
    const auto duur = ms_sinds(begin);
    EXPECT_GE(duur, 850);
    EXPECT_LT(duur, proef::na_de_wacht(850));
  }
  Ede7Simulatie s(met(1, 0, false, true));
  const auto begin = std::chrono::steady_clock::now();
  s.de->afstand();
  s.de->helling_instant();
  s.de->datum_uit();
  EXPECT_LT(ms_sinds(begin), proef::na_de_wacht(1000));
}

// The program with data unit 9: the first distance at the start, and a selected pipe's data block
// in the unit's text fields (one field per line of the block, as one customer has it).
TEST(Ede7Simulator, TheProgramReadsTheDistanceAndWritesAPipesBlock) {
  Ede7Simulatie eenheid(met(12.3), false);
  GeopendVenster v;
  // the window's own environment: the unit's port and the components once more
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.simulator.pad());
  proef::componenten_naast_de_tests();
  auto& st = Module1::state();
  st.klantprofiel = "profiel_3";
  proef::Programmastart start(v.o, 9, {platform::vbOK, platform::vbOK, platform::vbOK}, st.inspectiesysteem);
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.3);
  {
    st.de_layout = "Algemeen";
    Frm_DE_algemeen f;
    f.Form_Load();
    for (const auto& [item, rij] : {std::pair{0, "5"}, std::pair{3, "6"}}) {
      f.Check1[item]->setChecked(true);
      f.Text1[item]->setText("1");
      f.Text2[item]->setText(rij);
    }
    f.Command1_Click(0);
  }
  platform::Knoop* pijp = v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  v.boom().SetSelected(pijp->ItemId());
  const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (eenheid.protocol.tekstveld(6).empty() && std::chrono::steady_clock::now() < einde) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(eenheid.protocol.tekstveld(5).substr(0, 11), "ID: 2200231");
  EXPECT_EQ(eenheid.protocol.tekstveld(6).substr(0, 10), "22D0212 ->");
  EXPECT_EQ(eenheid.protocol.tekstveld(5).size(), 50u);
  // "Bediening DE" opens the unit's window on the program's own object
  Inspectie::bediening_tonen(Inspectie::Bediening::de);
  QWidget* w = venster();
  ASSERT_TRUE(w);
  w->findChild<QPushButton*>("Command3_10")->click();
  EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "12.3");
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Module1::apparaten_reset();
  platform::componentenmap_instellen({});
}

namespace {

struct Ede7Venster {
  Ede7Simulatie s{met(12.3, 10)};
  QWidget* w = nullptr;
  Ede7Venster() {
    s.de->settings(*s.de);
    w = venster();
    s.nemen();
  }
  ~Ede7Venster() {
    if (w) w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QLineEdit* vak(const char* naam) { return w->findChild<QLineEdit*>(naam); }
  // Presses a button; the frames that reached the unit, as hex pairs.
  std::string druk(const QString& naam) {
    auto* k = w->findChild<QPushButton*>(naam);
    EXPECT_TRUE(k) << naam.toStdString();
    if (k) k->click();
    return s.nemen();
  }
};

}  // namespace

// Every command button: the one frame that reaches the unit (the two company-logo buttons are
// disabled and send nothing).
TEST(Ede7Testvenster, EveryCommandButtonSendsItsFrame) {
  const int codes[72] = {32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  50,  51,  52,  53,  54,  55,
                         56,  57,  58,  59,  60,  61,  80,  81,  84,  85,  86,  87,  88,  89,  90,  91,  112, 113,
                         114, 115, 116, 80,  119, 120, 121, 122, 123, 124, 125, 126, 130, 131, 132, 133, 134, 135,
                         136, 137, 138, 140, 141, 142, 143, 144, 145, 146, 147, 148, 0,   149, 150, 151, 0,   127};
  Ede7Venster v;
  ASSERT_TRUE(v.w);
  v.s.o.dialogs().antwoorden = {platform::vbYes};
  for (int i = 0; i < 72; ++i) {
    v.vak("Text1")->setText("x");
    const auto kregen = v.druk(QString("Command1_%1").arg(i));
    EXPECT_EQ(kregen, codes[i] ? ede7_frame({2, 1, 0, 0, codes[i], 0, 13}) : std::string()) << i;
    EXPECT_EQ(v.vak("Text1")->text(), codes[i] ? "" : "x") << i;
  }
  EXPECT_EQ(v.w->findChild<QPushButton*>("Command1_15")->text(), "Videoteller venster uit");
  // the factory settings are asked for first; No sends nothing
  EXPECT_EQ(v.s.o.dialogs().teksten(), std::vector<std::string>{kavu7::frm_ede7::kFabrieksvraag});
  v.s.o.dialogs().antwoorden = {platform::vbNo};
  EXPECT_EQ(v.druk("Command1_42"), std::string());
  EXPECT_EQ(v.s.o.dialogs().getoond.size(), 2u);
}

TEST(Ede7Testvenster, WriteButtonsBuildTheirTextAndSendIt) {
  Ede7Venster v;
  ASSERT_TRUE(v.w);
  // value and code, pressed twice: the same write again
  v.vak("Text1")->setText("5");
  EXPECT_EQ(v.druk("Command2_1"), ede7_frame({2, 2, 0, 2, 33, 5, 0, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "5|33");
  EXPECT_EQ(v.druk("Command2_1"), ede7_frame({2, 2, 0, 2, 33, 5, 0, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "5|33|33");
  // the company logo's number from Text1 like its sisters
  v.vak("Text1")->setText("3");
  EXPECT_EQ(v.druk("Command2_44"), ede7_frame({2, 2, 0, 2, 201, 3, 0, 13}));
  // one-byte values
  const std::vector<std::pair<int, int>> een = {{3, 37},  {4, 38},  {6, 41},  {7, 42},  {8, 40},  {9, 63},
                                                {10, 64}, {46, 65}, {11, 66}, {12, 67}, {13, 69}, {14, 70},
                                                {15, 71}, {16, 72}, {17, 73}, {18, 74}, {19, 75}};
  for (const auto& [index, code] : een) {
    v.vak("Text1")->setText("5");
    EXPECT_EQ(v.druk(QString("Command2_%1").arg(index)), ede7_frame({2, 1, 0, 2, code, 5, 13})) << index;
  }
  v.vak("Text1")->setText("7");
  v.vak("Text22")->setText("4");
  EXPECT_EQ(v.druk("Command2_40"), ede7_frame({2, 1, 0, 2, 160, 4, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "4|160");
  v.vak("Text1")->setText("300");
  EXPECT_EQ(v.druk("Command2_38"), ede7_frame({2, 2, 0, 2, 141, 0x2C, 1, 13}));
  // window positions from X and Y
  const std::vector<std::pair<int, int>> vensters = {{20, 96},  {21, 97},  {47, 98},  {22, 102}, {23, 103}, {24, 104},
                                                     {25, 105}, {26, 106}, {28, 130}, {29, 131}, {30, 132}, {31, 133},
                                                     {48, 134}, {32, 135}, {33, 136}, {34, 137}, {35, 138}, {36, 139},
                                                     {37, 140}, {39, 142}};
  for (const auto& [index, code] : vensters)
    EXPECT_EQ(v.druk(QString("Command2_%1").arg(index)), ede7_frame({2, 4, 0, 2, code, 0x96, 0, 0x96, 0, 13})) << index;
  EXPECT_EQ(v.vak("Text1")->text(), "10|10|142");
  // a text field's window: the number in Text20, none counting as 0
  v.vak("Text3")->setText("2");
  EXPECT_EQ(v.druk("Command2_27"), ede7_frame({2, 4, 0, 2, 107, 30, 0, 150, 0, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "2|10| 107");
  v.vak("Text20")->clear();
  EXPECT_EQ(v.druk("Command2_27"), ede7_frame({2, 4, 0, 2, 106, 30, 0, 150, 0, 13}));

  // the counters, the video counter, texts and the clock
  v.vak("Text1")->setText("7.5");
  EXPECT_EQ(v.druk("Command2_2"), ede7_frame({2, 4, 0, 2, 35, 75, 0, 0, 0, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "75");
  v.vak("Text1")->setText("2.5");
  EXPECT_EQ(v.druk("Command2_5"), ede7_frame({2, 4, 0, 2, 39, 25, 0, 0, 0, 13}));
  v.vak("Text1")->setText("01:02:03");
  EXPECT_EQ(v.druk("Command2_45"), ede7_frame({2, 3, 0, 2, 36, 3, 2, 1, 13}));
  v.vak("Text1")->setText("Hi");
  EXPECT_EQ(v.druk("Command2_41"), ede7_frame({2, 4, 0, 2, 161, 'H', 0, 'i', 0, 13}));
  EXPECT_EQ(v.druk("Command2_43"), ede7_frame({2, 4, 0, 2, 161, 'H', 0, 'i', 0, 13}));
  EXPECT_EQ(v.druk("Command2_42"), ede7_frame({2, 1, 0, 2, 162, 1, 13}));
  EXPECT_EQ(v.druk("Command2_0").substr(0, 14), "02 05 00 02 20");
  // Text1 at its design text: the class refuses it, the window stays
  v.vak("Text1")->setText("Text1");
  EXPECT_EQ(v.druk("Command2_3"), std::string());
  EXPECT_EQ(v.s.o.dialogs().teksten(), std::vector<std::string>{platform::fouttekst(platform::Fout::type_onjuist, "schrijf_commando")});
}

TEST(Ede7Testvenster, ReadButtonsFillText1) {
  Ede7Venster v;
  ASSERT_TRUE(v.w);
  struct Rij {
    int index;
    int code;
    const char* text1;
  };
  const std::vector<Rij> rijen = {
      {0, 32, " 720x 576"}, {1, 33, "16"},         {2, 34, "1"},          {3, 35, "1"},           {4, 36, "Uit"},
      {5, 37, "Uit"},       {6, 38, "PAL"},        {7, 39, "Uit"},        {9, 41, " 12: 0  1/ 1/ 9"},
      {12, 45, "10"},       {13, 46, "10"},        {14, 50, " 2: 1: 0: 7"}, {39, 51, "O:K:!"},    {15, 52, "Geen Logo"},
      {16, 54, "Uit"},      {17, 55, " 0"},        {18, 56, " 0"},        {19, 57, " 0"},         {20, 58, "meter"},
      {21, 59, " 1: 2: 3"}, {22, 60, "0"},         {23, 61, " 0"},        {24, 62, " 0"},         {25, 63, "0"},
      {26, 64, "0"},
  };
  for (const auto& r : rijen) {
    EXPECT_EQ(v.druk(QString("Command3_%1").arg(r.index)), ede7_frame({2, 0, 0, 1, r.code, 13})) << r.index;
    EXPECT_EQ(v.vak("Text1")->text().toStdString(), r.text1) << r.index;
  }
  // the counters as the member gives them
  EXPECT_EQ(v.druk("Command3_10"), ede7_frame({2, 0, 0, 1, 43, 13}));
  EXPECT_EQ(v.vak("Text1")->text(), "12.3");
  v.druk("Command3_11");
  EXPECT_EQ(v.vak("Text1")->text(), "12.3");
  // the blank ones send nothing and leave Text1
  for (int i = 27; i <= 37; ++i) {
    EXPECT_EQ(v.druk(QString("Command3_%1").arg(i)), std::string()) << i;
    EXPECT_EQ(v.vak("Text1")->text(), "12.3");
  }
  v.vak("Text1")->setText("Systeem");
  EXPECT_EQ(v.druk("Command3_38").substr(0, 44), "02 01 00 02 A2 01 0D 02 0E 00 02 A1 53 00 79");
  EXPECT_EQ(v.s.protocol.systeemtekst(), "Systeem");
  EXPECT_TRUE(v.s.o.dialogs().getoond.empty()) << v.s.o.dialogs().teksten().at(0);
}

TEST(Ede7Testvenster, TheTextLineTestAndThePort) {
  Ede7Venster v;
  ASSERT_TRUE(v.w);
  const std::string frames = v.druk("Command5");
  int keuzes = 0;
  for (auto i = frames.find("02 01 00 02 A0"); i != std::string::npos; i = frames.find("02 01 00 02 A0", i + 1)) ++keuzes;
  EXPECT_EQ(keuzes, 16);
  for (int x = 1; x <= 16; ++x) {
    const std::string t = v.s.protocol.tekstveld(x);
    EXPECT_EQ(t.size(), 50u);
    EXPECT_EQ(t.substr(0, 13), "Dit is regel ");
    EXPECT_EQ(t.back(), '\xEF');
  }
  // the port: Close, then Open with the number in Text6
  v.druk("Command4_1");
  EXPECT_FALSE(v.s.poort->PortOpen());
  v.vak("Text6")->setText("1");
  v.druk("Command4_0");
  EXPECT_TRUE(v.s.poort->PortOpen());
  v.druk("Command7");
  v.druk("Command7");
  EXPECT_TRUE(v.s.o.dialogs().getoond.empty());
}
