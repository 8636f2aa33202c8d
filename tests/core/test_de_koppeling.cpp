#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/schrijffout.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <regex>

namespace {
using platform::Waarde;

const char* const kVraag = "Geef handmatig de afstand:";
const char* const kUitzetten = "De datamenging lijkt niet te functioneren; uitzetten?";

struct Opstelling {
  testsupport::Omgeving o;
  std::shared_ptr<nep::Apparaat> de = std::make_shared<nep::Apparaat>();
  std::string label;
  Opstelling() {
    testsupport::programmameldingen_laden();
    auto& s = Module1::state();
    s.de_type = 10;
    s.de_poort_open = true;
    Module1::apparaten().objde = de;
    Module1::haken().Label7_zetten = [this](const std::string& t) { label = t; };
  }
  int vragen() {
    int n = 0;
    for (const auto& g : o.dialogs().getoond) n += g.tekst == kVraag;
    return n;
  }
  bool getoond(const std::string& tekst) {
    for (const auto& g : o.dialogs().getoond)
      if (g.tekst == tekst) return true;
    return false;
  }
};
}  // namespace

TEST(Afstand, TextsNormaliseToTwoDecimalsCut) {
  struct Geval {
    std::string in, tekst;
    double getal;
  };
  const Geval gevallen[] = {
      {"12,3", "12.30", 12.3}, {"12.345", "12.34", 12.34}, {"12.3.4", "12.30", 12.3}, {"", ".00", 0},
      {"-999", "-999.00", -999}, {"abc", "abc.00", 0},   {"7", "7.00", 7},          {" 5.5", " 5.50", 5.5},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(Module1::afstandtekst_normaal(g.in), g.tekst) << g.in;
    Waarde w(g.in);
    Module1::afstandtekst_omzetten(w);
    EXPECT_EQ(w.soort(), Waarde::Soort::getal);
    EXPECT_DOUBLE_EQ(w.getal(), g.getal) << g.in;
  }
}

TEST(Afstand, ReadSequencesOfTheDataUnit) {
  struct Geval {
    std::vector<std::string> antwoorden;
    std::vector<std::string> getypt;  // the operator's answers to the manual entry
    int lezingen;
    bool aangeboden;  // the switch-off was offered
    int vragen;
    double afstand;
  };
  const Geval gevallen[] = {
      {{"12.5"}, {}, 1, false, 0, 12.5},
      {{"", "12.5"}, {}, 2, false, 0, 12.5},
      // two empty answers: no distance 0 without a word, the operator is asked
      {{"", "", "12.5"}, {"7.25"}, 2, false, 1, 7.25},
      {{"-999", ""}, {"3"}, 3, false, 1, 3},
      {{"-999", "-999", "-999"}, {"4,5"}, 2, true, 1, 4.5},
      {{"-999.0", "12"}, {}, 2, false, 0, 12},
      // a unit answering garbage is not retried, but gives no distance either
      {{"abc"}, {"8"}, 1, true, 1, 8},
      {{"!Timeout"}, {"9"}, 1, true, 1, 9},
      // Cancel gives 0; text that is no number is asked again
      {{"-999", "-999"}, {"twaalf", ""}, 2, true, 2, 0},
  };
  for (const auto& g : gevallen) {
    Opstelling o;
    o.de->afstanden.assign(g.antwoorden.begin(), g.antwoorden.end());
    o.o.dialogs().invoer.assign(g.getypt.begin(), g.getypt.end());
    // an error's message is answered OK, the offer No
    if (g.antwoorden[0] == "abc" || g.antwoorden[0][0] == '!') o.o.dialogs().antwoorden = {platform::vbOK};
    o.o.dialogs().antwoorden.push_back(platform::vbNo);
    Waarde afstand(1.5);
    Module1::lees_afstand_uit_de(afstand);
    const std::string wat = g.antwoorden.empty() ? "" : g.antwoorden[0] + "...";
    EXPECT_EQ(o.de->lezingen, g.lezingen) << wat;
    EXPECT_EQ(o.getoond(kUitzetten), g.aangeboden) << wat;
    EXPECT_EQ(o.vragen(), g.vragen) << wat;
    EXPECT_DOUBLE_EQ(afstand.getal(), g.afstand) << wat;
    EXPECT_TRUE(Module1::state().de_poort_open);  // answered No
  }
}

TEST(Afstand, ErrorsAreShownAndTheEmptyEntryProposesTheCurrentValue) {
  Opstelling o;
  o.de->afstanden = {"!Timeout"};
  Waarde afstand(2.5);
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_TRUE(o.getoond("afstand: Timeout"));
  // offered first, and after No the entry proposes the failure value
  const auto& g = o.o.dialogs().getoond;
  ASSERT_GE(g.size(), 3u);
  EXPECT_EQ(g.back().tekst, kVraag);
  EXPECT_EQ(g.back().standaard, "-999");
  EXPECT_EQ(g.back().titel, "Afstand ingeven");

  Opstelling leeg;
  Waarde vorige(6.75);
  Module1::lees_afstand_uit_de(vorige);
  ASSERT_FALSE(leeg.o.dialogs().getoond.empty());
  EXPECT_EQ(leeg.o.dialogs().getoond.back().standaard, "6.75");
}

// The unit that counts no distance answers 0: that 0 is no distance, the operator gives it.
TEST(Afstand, TheUnitWithoutACounterHasTheDistanceAskedByHand) {
  Opstelling o;
  Module1::state().de_type = 8;
  o.de->afstanden = {"0"};
  o.o.dialogs().invoer = {"4.5"};
  Waarde afstand(3.25);
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_EQ(o.vragen(), 1);
  EXPECT_EQ(o.o.dialogs().getoond.back().standaard, "3.25");
  EXPECT_EQ(afstand.getal(), 4.5);
  EXPECT_FALSE(o.getoond(kUitzetten));
}

TEST(Afstand, YesToTheOfferClosesThePort) {
  Opstelling o;
  o.de->afstanden = {"-999", "-999"};
  o.o.dialogs().antwoorden = {platform::vbYes};
  o.o.dialogs().invoer = {"11"};
  Waarde afstand;
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_FALSE(Module1::state().de_poort_open);
  EXPECT_TRUE(o.getoond("Weer aanzetten met Ctrl+L"));
  EXPECT_EQ(o.de->log.back(), "OpenClose false");
  EXPECT_DOUBLE_EQ(afstand.getal(), 11);
  EXPECT_EQ(o.label, "Ltot:11.00 /L:11.00");
}

// Every command of the program that changes the distance a counter counts (a preset of the unit's
// counters or of the pulse counter, a reset of the unit) says so first, so that a read waiting
// while the crew gives it drops the reading from before it: a source scan over the program.
TEST(Afstand, EveryCommandThatChangesTheDistanceSaysSo) {
  namespace fs = std::filesystem;
  const std::regex zetten(R"((->|\.)(afstand2?)\(\s*[A-Za-z_]|\b(teller_zetten|herstart_DE|Teller[12]_0|reset_DE)\()");
  int gevonden = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(KV_SOURCE_DIR) / "src")) {
    const std::string pad = e.path().generic_string();
    if (e.path().extension() != ".cpp" || pad.find("/src/drivers/") != std::string::npos ||
        pad.find("/src/tools/") != std::string::npos || pad.find("/src/platform/") != std::string::npos)
      continue;
    const std::string tekst = testsupport::lees_bestand(pad);
    if (!std::regex_search(tekst, zetten)) continue;
    ++gevonden;
    EXPECT_NE(tekst.find("afstand_gezet()"), std::string::npos) << pad;
  }
  EXPECT_GT(gevonden, 0);
}

// The question whether to switch the unit off has No as its default button: a Return meant for
// the entry (the scripted box answers its default) keeps the unit on, after a failed read and
// after a write the unit did not take alike.
TEST(Afstand, AReturnOnTheSwitchOffQuestionKeepsTheUnit) {
  Opstelling o;
  const auto antwoord_op_vraag = [&] {
    for (const auto& g : o.o.dialogs().getoond)
      if (g.tekst == kUitzetten) return platform::standaard_antwoord(g.stijl);
    return 0;
  };
  o.de->afstanden = {"-999", "-999"};
  o.o.dialogs().invoer = {"11"};
  Waarde afstand;
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_EQ(antwoord_op_vraag(), platform::vbNo);
  EXPECT_TRUE(Module1::state().de_poort_open);
  EXPECT_TRUE(std::none_of(o.de->log.begin(), o.de->log.end(), [](const std::string& r) { return r == "OpenClose false"; }));

  o.o.dialogs().getoond.clear();
  Module1::schrijffout_tonen("zettekst: ", "DE not responding", true);
  EXPECT_EQ(antwoord_op_vraag(), platform::vbNo);
  EXPECT_TRUE(Module1::state().de_poort_open);
}

// A write the unit did not take (a preset, overlay text, any command) fails as a failed read
// does: its error is shown and the crew asked whether to switch the unit off. A timer's write asks
// once per failure: not after No, nor over another box, until a read succeeds; one by hand asks
// again. Another error is shown alone; a write that went is done.
TEST(Afstand, AWriteTheUnitDidNotTakeFailsAsAFailedReadDoes) {
  Opstelling o;
  auto& s = Module1::state();
  const std::string box = "zettekst: DE not responding";
  struct Stap {
    const char* naam;
    int fout;  // 0 none, 1 the unit did not take it, 2 another error
    bool met_de_hand;
    std::deque<int> antwoorden;
    std::vector<std::string> getoond;
  };
  const Stap stappen[] = {
      {"gelukt", 0, true, {}, {}},
      {"met de hand, Nee", 1, true, {platform::vbOK, platform::vbNo}, {box, kUitzetten}},
      {"een tik na Nee", 1, false, {}, {}},
      {"met de hand na Nee", 1, true, {platform::vbOK, platform::vbNo}, {box, kUitzetten}},
      {"een andere fout", 2, false, {platform::vbOK}, {"zettekst: Timeout"}},
  };
  for (const Stap& stap : stappen) {
    SCOPED_TRACE(stap.naam);
    o.o.dialogs().getoond.clear();
    o.o.dialogs().antwoorden = stap.antwoorden;
    const bool gedaan = Module1::naar_de_schrijven("zettekst: ", [&] {
      if (stap.fout == 1) throw platform::Schrijffout("DE not responding");
      if (stap.fout == 2) throw platform::Apparaatfout("Timeout");
    }, stap.met_de_hand);
    EXPECT_EQ(gedaan, stap.fout == 0);
    std::vector<std::string> getoond;
    for (const auto& g : o.o.dialogs().getoond) getoond.push_back(g.tekst);
    EXPECT_EQ(getoond, stap.getoond);
    EXPECT_TRUE(s.de_poort_open);
  }
  // a read that succeeds does not end the write's failure: the unit may count and still take no
  // text; a write it takes does, and the timer's next write that it did not take asks again, Yes
  // closes the port
  o.de->afstanden = {"4.5"};
  Waarde afstand;
  Module1::lees_afstand_uit_de(afstand, false);
  o.o.dialogs().getoond.clear();
  EXPECT_FALSE(Module1::naar_de_schrijven("zettekst: ", [] { throw platform::Schrijffout("DE not responding"); }, false));
  EXPECT_TRUE(o.o.dialogs().getoond.empty());
  EXPECT_TRUE(Module1::naar_de_schrijven("zettekst: ", [] {}, false));
  o.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbOK};
  EXPECT_FALSE(Module1::naar_de_schrijven("zettekst: ", [] { throw platform::Schrijffout("DE not responding"); }, false));
  EXPECT_TRUE(o.getoond(box));
  EXPECT_TRUE(o.getoond(kUitzetten));
  EXPECT_FALSE(s.de_poort_open);

  // a write made through the common call of a device fails alike: shown, the crew asked
  s.de_poort_open = true;
  o.o.dialogs().getoond.clear();
  o.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  EXPECT_FALSE(Module1::apparaat_aanroepen("objde.schermwissen: ", [] { throw platform::Schrijffout("Command not accepted"); }));
  std::vector<std::string> getoond;
  for (const auto& g : o.o.dialogs().getoond) getoond.push_back(g.tekst);
  EXPECT_EQ(getoond, (std::vector<std::string>{"objde.schermwissen: Command not accepted", kUitzetten}));
  EXPECT_TRUE(s.de_poort_open);
}

TEST(Afstand, ThePortClosedAsksUnlessReverseDrivingRuns) {
  Opstelling o;
  auto& s = Module1::state();
  s.de_poort_open = false;
  s.afstand_correctie = 0.5;
  o.o.dialogs().invoer = {"3.2"};
  Waarde afstand(1);
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_EQ(o.de->lezingen, 0);
  EXPECT_DOUBLE_EQ(afstand.getal(), 3.2);
  EXPECT_EQ(o.label, "Ltot:3.70 /L:3.20");

  Module1::haken().terugrijden_loopt = [] { return true; };
  o.o.dialogs().getoond.clear();
  o.label.clear();
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_TRUE(o.o.dialogs().getoond.empty());
  EXPECT_DOUBLE_EQ(afstand.getal(), 3.2);
  EXPECT_EQ(o.label, "Ltot:3.70 /L:3.20");

  Module1::haken().terugrijden_loopt = [] { return false; };
  s.examenmodus = true;
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_TRUE(o.o.dialogs().getoond.empty());
}

TEST(Afstand, OnlyAnAnsweredQuestionGivesADistance) {
  struct Geval {
    bool poort_open;
    std::deque<std::string> antwoorden_unit;
    std::deque<std::string> invoer;  // empty: the box cancelled
    bool gegeven;
  };
  const Geval gevallen[] = {
      {false, {}, {"3.2"}, true},
      {false, {}, {}, false},
      {false, {}, {"  "}, false},
      {true, {"-999", "-999", "-999"}, {}, false},  // offered to switch off (No), then cancelled
      {true, {"-999", "-999", "-999"}, {"4"}, true},
      {true, {"12.5"}, {}, true},           // the unit answered: nothing asked
  };
  for (const auto& g : gevallen) {
    Opstelling o;
    Module1::state().de_poort_open = g.poort_open;
    o.de->afstanden = g.antwoorden_unit;
    o.o.dialogs().invoer = g.invoer;
    Waarde afstand(7);
    EXPECT_EQ(Module1::lees_afstand_uit_de(afstand), g.gegeven) << g.invoer.size() << " " << g.poort_open;
  }
}

TEST(Afstand, TheLabelShowsTwoDecimalsInTheUsersNumberFormat) {
  struct Geval {
    double afstand, correctie;
    std::string teken, label;
  };
  const Geval gevallen[] = {
      {2.5, static_cast<float>(12.34), ".", "Ltot:14.84 /L:2.50"},
      {20.11, 0, ".", "Ltot:20.11 /L:20.11"},
      {static_cast<float>(20.11), 0, ",", "Ltot:20,11 /L:20,11"},
      {0, -1.5, ",", "Ltot:-1,50 /L:0,00"},
  };
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  for (const auto& g : gevallen) {
    Module1::state().decimaalteken = g.teken;
    EXPECT_EQ(Module1::afstandlabel(g.afstand, g.correctie), g.label);
  }
}

TEST(Afstand, ThePulseCounterAndTheSecondCounter) {
  EXPECT_DOUBLE_EQ(Module1::pulsen_naar_afstand(12345, 100), 123.45);
  EXPECT_DOUBLE_EQ(Module1::pulsen_naar_afstand(12346, 7), 1763.71);
  EXPECT_THROW(Module1::pulsen_naar_afstand(5, 0), platform::Apparaatfout);

  Opstelling o;
  auto& s = Module1::state();
  auto teller = std::make_shared<nep::Teller>();
  Module1::apparaten().alt_teller = teller;
  s.alt_teller_type = 1;
  teller->telling = 12346;
  s.pulsen_meter = 7;
  Waarde afstand;
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_DOUBLE_EQ(afstand.getal(), 1763.71);
  EXPECT_TRUE(o.o.dialogs().getoond.empty());

  // zero pulses per metre and a counter error are shown and handled as the failure value
  for (bool fout : {false, true}) {
    o.o.dialogs().getoond.clear();
    s.pulsen_meter = fout ? 100 : 0;
    teller->faalt = fout;
    o.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
    o.o.dialogs().invoer = {"2"};
    Module1::lees_afstand_uit_de(afstand);
    EXPECT_TRUE(o.getoond(fout ? "afstand: Counter error" : "afstand: Division by zero"));
    EXPECT_TRUE(o.getoond(kUitzetten));
    EXPECT_DOUBLE_EQ(afstand.getal(), 2);
  }

  // the second counter: type 9 reads it first, the repeats go to the main counter
  teller->faalt = false;
  s.alt_teller_type = 2;
  s.de_type = 9;
  o.de->afstanden2 = {""};
  o.de->afstanden = {"5.5"};
  o.de->log.clear();
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_EQ(o.de->log, (std::vector<std::string>{"afstand2", "afstand"}));
  EXPECT_DOUBLE_EQ(afstand.getal(), 5.5);
  s.de_type = 10;
  o.o.dialogs().getoond.clear();
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_TRUE(o.getoond("Niet mogelijk bij dit type DE:10"));
  EXPECT_DOUBLE_EQ(afstand.getal(), 5.5);
}

TEST(Afstand, MeasurementTextsKeepTheirColumns) {
  EXPECT_EQ(Module1::hellingtekst("I:", "1.5"), "I:    1.5 \xB0    ");
  EXPECT_EQ(Module1::hellingtekst("I:", "-12.25"), "I:  -12.25 \xB0    ");
  EXPECT_EQ(Module1::hellingtekst("I:", "3"), "I:    3 \xB0    ");
  EXPECT_EQ(Module1::hellingtekst("R:", "1,5"), "R:    1.5 \xB0    ");
  EXPECT_EQ(Module1::hellingtekst("I:", "123456.7"), "I:123456.7 \xB0    ");
  EXPECT_EQ(Module1::kanteltekst("T:", "3"), "T:    3   ");
  EXPECT_EQ(Module1::kanteltekst("P:", "1234567"), "P:34567   ");
  EXPECT_EQ(Module1::kanteltekst("T:", "12  "), "T: 12   ");
}

TEST(Afstand, TheCustomersOwnUnitWritesItsMeasurementsAtTheirPlaces) {
  Opstelling o;
  Module1::state().de_type = 12;
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, Module1::kLayoutMetingen,
                        "0\t2\t3\t 1|1\t4\t5\t 1|2\t6\t7\t 0");
  o.de->afstanden = {"12.3456"};
  Waarde afstand;
  Module1::lees_afstand_uit_de(afstand);
  std::vector<std::string> geschreven;
  for (const auto& r : o.de->log)
    if (r.rfind("zettekst", 0) == 0) geschreven.push_back(r);
  ASSERT_EQ(geschreven.size(), 5u);  // items 0, 1 and the added 3, 4, 5
  EXPECT_EQ(geschreven[0], "zettekst 2,3 [12.3456 m  ]");
  EXPECT_EQ(geschreven[1], "zettekst 4,5 [I:    1.5 \xB0    ]");
  EXPECT_EQ(geschreven[2], "zettekst 30,20 [P:  -12   ]");
  EXPECT_EQ(geschreven[3], "zettekst 30,20 [R:    0.25 \xB0    ]");
  EXPECT_EQ(geschreven[4].size(), std::string("zettekst 30,20 [  hh:mm:ss]").size());
  EXPECT_DOUBLE_EQ(afstand.getal(), 12.34);

  // a failing write is reported once; the distance stands
  o.de->zettekst_faalt = true;
  o.de->afstanden = {"4"};
  Module1::lees_afstand_uit_de(afstand);
  int meldingen = 0;
  for (const auto& g : o.o.dialogs().getoond) meldingen += g.tekst == "afstand: Timeout";
  EXPECT_EQ(meldingen, 1);
  EXPECT_DOUBLE_EQ(afstand.getal(), 4);
  EXPECT_FALSE(o.getoond(kUitzetten));

  // a write the unit did not take is shown as a failed read is: the crew is asked whether to
  // switch the unit off (No keeps it); the distance stands
  o.de->zettekst_faalt = false;
  o.de->zettekst_niet_genomen = true;
  o.de->afstanden = {"5"};
  o.o.dialogs().getoond.clear();
  o.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  Module1::lees_afstand_uit_de(afstand);
  EXPECT_TRUE(o.getoond("afstand: DE not responding"));
  EXPECT_TRUE(o.getoond(kUitzetten));
  EXPECT_TRUE(Module1::state().de_poort_open);
  EXPECT_DOUBLE_EQ(afstand.getal(), 5);

  // after that No a timer's reads, good as they are, do not ask again while the unit still takes
  // no text
  o.o.dialogs().getoond.clear();
  for (const char* a : {"6", "7"}) {
    o.de->afstanden = {a};
    Module1::lees_afstand_uit_de(afstand, false);
  }
  EXPECT_TRUE(o.o.dialogs().getoond.empty());
  EXPECT_DOUBLE_EQ(afstand.getal(), 7);
}

TEST(Poorten, SwitchingTheDataUnitOffAndOn) {
  Opstelling o;
  auto& s = Module1::state();
  auto poort = std::make_shared<nep::Poort>();
  o.de->poort = poort;
  Module1::apparaten().de_poortobject = poort;
  poort->open = true;

  // No changes nothing and shows nothing more
  o.o.dialogs().antwoorden = {platform::vbNo};
  Module1::datamenging_uitzetten();
  EXPECT_TRUE(s.de_poort_open);
  EXPECT_EQ(o.o.dialogs().getoond.size(), 1u);
  EXPECT_TRUE(o.de->log.empty());

  // an open port is closed twice and opened again
  EXPECT_TRUE(Module1::de_poort_openen());
  EXPECT_EQ(o.de->log, (std::vector<std::string>{"OpenClose false", "OpenClose false", "OpenClose true"}));
  EXPECT_TRUE(s.de_poort_open);
  EXPECT_TRUE(poort->open);

  // type 13 only opens
  o.de->log.clear();
  s.de_type = 13;
  Module1::de_poort_openen();
  EXPECT_EQ(o.de->log, (std::vector<std::string>{"OpenClose true"}));
  s.de_type = 10;

  // a port that does not open leaves the flag clear and says which port and device
  poort->weigert = true;
  o.o.dialogs().getoond.clear();
  s.de_poort = 3;
  EXPECT_FALSE(Module1::de_poort_openen());
  EXPECT_FALSE(s.de_poort_open);
  ASSERT_EQ(o.o.dialogs().getoond.size(), 1u);
  const std::string t = o.o.dialogs().getoond[0].tekst;
  EXPECT_EQ(t.rfind("openclose: COM3 (", 0), 0u) << t;
  EXPECT_NE(t.find("DE-type 10 (Tolm_SV)"), std::string::npos) << t;

  // a driver error likewise
  poort->weigert = false;
  o.de->openen_faalt = true;
  o.o.dialogs().getoond.clear();
  EXPECT_FALSE(Module1::de_poort_openen());
  EXPECT_FALSE(s.de_poort_open);
  EXPECT_EQ(o.o.dialogs().getoond[0].tekst.rfind("openclose: Illegal port number (COM3", 0), 0u);
}

TEST(Poorten, TheRecordersPort) {
  Opstelling o;
  auto& s = Module1::state();
  auto& a = Module1::apparaten();
  a.objvid = o.de;
  auto poort = std::make_shared<nep::Poort>();
  o.de->poort = poort;
  a.video_poortobject = poort;
  s.video_poort = 2;
  s.video_type = 3;

  Module1::videopoort_openen();
  EXPECT_EQ(o.de->log, (std::vector<std::string>{"OpenClose false", "meldingen", "OpenClose true", "meldingen"}));
  EXPECT_TRUE(s.video_poort_open);
  EXPECT_TRUE(o.o.dialogs().getoond.empty());

  // a port that did not open: the message, then the offer; No keeps the flag
  poort->weigert = true;
  o.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  Module1::videopoort_openen();
  ASSERT_EQ(o.o.dialogs().getoond.size(), 2u);
  EXPECT_EQ(o.o.dialogs().getoond[0].tekst.rfind("Video: kan de gekozen poort niet aanspreken COM2", 0), 0u);
  EXPECT_TRUE(s.video_poort_open);

  // an error: the message with its description, Yes stops using the port
  o.de->openen_faalt = true;
  o.o.dialogs().getoond.clear();
  o.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes};
  Module1::videopoort_openen();
  EXPECT_EQ(o.o.dialogs().getoond[0].tekst, "Video: kan de gekozen poort niet aanspreken" "Illegal port number");
  EXPECT_FALSE(s.video_poort_open);
}
