// The observation text on the overlay and its clearing, written to a recording stand-in unit.
#include <gtest/gtest.h>

#include "beeldtekst_indeling.h"
#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "inspection/apparaten.h"
#include "inspection/waarneming_op_scherm.h"
#include "platform/boom.h"
#include "platform/settings.h"

namespace {

// As wide as one overlay row. A write of it stands for blanking that row in the expected logs
// below.
const std::string kLeeg(40, ' ');

// Built as a local object instead of a gtest fixture class, so the table-driven tests can make a
// new one for each case and carry no state from one case to the next.
struct Tekst : testsupport::Omgeving {
  std::shared_ptr<nep::Apparaat> de = std::make_shared<nep::Apparaat>();
  std::string code = "BAB";
  Inspectie::Waarnemingtekst uit;
  Tekst() {
    // Each row is a number, a tab and a text, and the file has to exist before meldingen_laden
    // reads it. The expected texts lean on these rows: 226 gives the "Klok" of "Klok: 03", 60
    // gives "Geen indeling".
    testsupport::schrijf_bestand(pad("prog/meldingen.txt"),
                                 "60\tGeen indeling\r\n225\tKlasse\r\n226\tKlok\r\n227\tTeller\r\n228\tFoto\r\n229\tOpm.\r\n");
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.de_type = 1;
    s.de_poort_open = true;
    Inspectie::apparaten().objde = de;
    // The lambda holds this and reads code when the hook runs, so a test may still change t.code
    // after construction.
    Module1::haken().toestandsklasse_bepalen = [this] { Module1::state().waarnemingscode = code; };
    auto& t = Module1::codetabel();
    // Per row the column that gets the text, the code that goes in column 11, and the text itself.
    // The first two characters do not reach the screen: "BAScheur" shows as "Scheur".
    const std::vector<std::pair<int, std::pair<std::string, std::string>>> rijen = {
        {3, {"BAB", "BAScheur"}}, {4, {"BABA", "xxOppervlakkig"}}, {5, {"BABA3", "xxzie bijlage B"}}, {6, {"BABA3 ", "x"}}};
    for (const auto& [kolom, r] : rijen) {
      t.rijen[static_cast<std::size_t>(t.aantal)][11] = r.first;
      t.rijen[static_cast<std::size_t>(t.aantal)][static_cast<std::size_t>(kolom)] = r.second;
      ++t.aantal;
    }
    auto& w = Module1::records();
    w.waar_klok1 = "03";
    w.waar_klok2 = "09";
    w.waar_afstand = "  4.50";
  }
  ~Tekst() { Inspectie::apparaten_reset(); }
  // Empties the log first, so the returned lines belong to this call alone. The flags of the call
  // stay behind in uit.
  std::vector<std::string> schrijven(bool toetsactie = false) {
    de->log.clear();
    uit = Inspectie::waarneming_op_scherm_zetten(toetsactie);
    return de->log;
  }
};

}  // namespace

// In the layout each item number has a column and a row. Row 1: "Scheur" starts at 0 and the next
// item at 5, so the r is overwritten and "ScheuOppervlakkig" remains. Row 12: "Klok: 03" fills
// columns 0 to 7 and " - 09" follows at 8. At column 39 one character still fits; column 40 and
// row 41 fall outside and give neither text nor clearing.
TEST(WaarnemingOpScherm, ItemsShareLinesAreCutAtTheEdgeAndTheUsedRowsAreClearedFirst) {
  Tekst t;
  t.code = "BABA3";
  testsupport::beeldtekst_indeling({{55, {"0", "1"}}, {57, {"5", "1"}}, {63, {"39", "2"}}, {60, {"0", "12"}}, {61, {"8", "12"}},
                                    {62, {"40", "3"}}, {64, {"0", "41"}}, {59, {"0", "5"}}});
  auto& w = Module1::records();
  w.waar_foto = "F1";
  w.waar_videotijd = "00:01";
  w.waar_opmerking = "buiten beeld";
  // The order counts as well: the rows are blanked as 1, 12, 2 and then written as 1, 2, 12.
  EXPECT_EQ(t.schrijven(), (std::vector<std::string>{"zettekst 1,1 [" + kLeeg + "]", "zettekst 1,12 [" + kLeeg + "]",
                                                    "zettekst 1,2 [" + kLeeg + "]", "zettekst 1,1 [ScheuOppervlakkig]",
                                                    "zettekst 1,2 [" + std::string(39, ' ') + "F]",
                                                    "zettekst 1,12 [Klok: 03 - 09]"}));
  EXPECT_TRUE(t.uit.poetsen_starten);
  // The kept copy of a row is padded to 40 characters (13 of text and 27 spaces), while the unit
  // receives the text without trailing spaces.
  EXPECT_EQ(Inspectie::overlayregels()[12], "Klok: 03 - 09" + std::string(27, ' '));
  EXPECT_TRUE(t.dialogs().teksten().empty());
}

TEST(WaarnemingOpScherm, ClassTextsByCodeAndStandard) {
  struct Geval {
    const char* code;
    int systeem;
    const char* kwan1;
    const char* kwan2;
    std::string tekst;  // empty: nothing written
  };
  // The last character of the code is the class, so BAIZ without a digit gives nothing. Class 1 is
  // dropped under system 1 but shown under system 0. For BAJA a second measure of 0 is left out,
  // and a first measure of 0 drops the whole bracket, even with 15 as the second.
  const Geval gevallen[] = {
      {"BAB3", 0, "", "", "Klasse: 3"},
      {"BAB1", 1, "", "", ""},
      {"BAB1", 0, "", "", "Klasse: 1"},
      {"BAJA2", 0, "12", "15", "Klasse: 2 (12/15 mm)"},
      {"BAJA2", 0, "12", "0", "Klasse: 2 (12 mm)"},
      {"BAJA2", 0, "0", "15", "Klasse: 2"},
      {"BAJC3", 0, "30", "", "Klasse: 3(30 gr)"},
      {"BAIZ4", 1, "", "", "Klasse: 4"},
      {"BAIZ", 0, "", "", ""},
  };
  for (const auto& g : gevallen) {
    Tekst t;
    t.code = g.code;
    Module1::state().inspectiesysteem = g.systeem;
    Module1::records().waar_kwan1 = g.kwan1;
    Module1::records().waar_kwan2 = g.kwan2;
    testsupport::beeldtekst_indeling({{56, {"0", "0"}}});
    const auto log = t.schrijven();
    std::vector<std::string> verwacht;
    // A row that ends up without text is not blanked either, so an empty text means an empty log.
    if (!g.tekst.empty()) verwacht = {"zettekst 1,0 [" + kLeeg + "]", "zettekst 1,0 [" + g.tekst + "]"};
    EXPECT_EQ(log, verwacht) << g.code;
  }
}

TEST(WaarnemingOpScherm, MaterialAndCounterDecideTheirItems) {
  struct Geval {
    const char* materiaal;
    int teller;
    std::vector<std::string> uit;
  };
  // Item 58 appears for material AG and not for AD; item 65 needs a counter type other than 0.
  // With AD and 0 both stay away.
  const Geval gevallen[] = {
      {"AG", 0, {"zettekst 1,3 [zie bijlage B]"}},
      {"AD", 0, {}},
      {"AD", 1, {"zettekst 1,4 [  4.50 m]"}},
  };
  for (const auto& g : gevallen) {
    Tekst t;
    t.code = "BABA3";
    Module1::state().de_type = 10;  // no clearing of rows first
    Module1::state().alt_teller_type = g.teller;
    Module1::records().riool_waarden[28] = g.materiaal;
    testsupport::beeldtekst_indeling({{58, {"0", "3"}}, {65, {"0", "4"}}, {59, {"0", "5"}}});
    EXPECT_EQ(t.schrijven(), g.uit) << g.materiaal << g.teller;
  }
}

TEST(WaarnemingOpScherm, PlacementByUnitTypeAndProfileAndFailures) {
  struct Geval {
    int type;
    const char* profiel;
    std::vector<std::string> uit;
  };
  // The same item at column 3, row 2. Types 12 and 13 turn the column into leading spaces, type 9
  // does not. Type 13 blanks with 1,row but writes with row,1; for type 9 the profile picks the
  // order of the two numbers, and without a profile nothing is written.
  const Geval gevallen[] = {
      {13, "", {"zettekst 1,2 [" + kLeeg + "]", "zettekst 2,1 [   Klok: 03]"}},
      {9, "profiel_8", {"zettekst 1,2 [Klok: 03]"}},
      {9, "profiel_3", {"zettekst 2,1 [Klok: 03]"}},
      {9, "", {}},
      {12, "", {"zettekst 1,2 [   Klok: 03]"}},
  };
  for (const auto& g : gevallen) {
    Tekst t;
    Module1::state().de_type = g.type;
    Module1::state().klantprofiel = g.profiel;
    testsupport::beeldtekst_indeling({{60, {"3", "2"}}});
    EXPECT_EQ(t.schrijven(), g.uit) << g.type << g.profiel;
  }
  // a failing unit: every write tried, one message at the end, the clearing still starts
  Tekst t;
  // Two rows, so that more than one write fails and the single message really shows that failures
  // are not reported one by one.
  testsupport::beeldtekst_indeling({{60, {"0", "2"}}, {63, {"0", "3"}}});
  Module1::records().waar_foto = "F1";
  t.de->zettekst_faalt = true;
  t.schrijven();
  EXPECT_EQ(t.dialogs().teksten(), std::vector<std::string>{"objde.zettekst_x_y: Timeout"});
  EXPECT_TRUE(t.uit.poetsen_starten);
}

TEST(WaarnemingOpScherm, NothingWithoutPortDuringAKeyActionOrWithoutALayout) {
  Tekst t;
  testsupport::beeldtekst_indeling({{60, {"0", "2"}}});
  EXPECT_TRUE(t.schrijven(true).empty());
  EXPECT_FALSE(t.uit.bedrijf_tonen);
  // The port is opened again below, otherwise the closed port would hide the outcome of the layout
  // case.
  Module1::state().de_poort_open = false;
  EXPECT_TRUE(t.schrijven().empty());
  EXPECT_FALSE(t.uit.poetsen_starten);
  Module1::state().de_poort_open = true;
  testsupport::beeldtekst_indeling({{60, {"0", "2"}}}, 67);
  EXPECT_TRUE(t.schrijven().empty());
  // Message 60 of the messages file, which has nothing to do with item 60 of the layout.
  EXPECT_EQ(t.dialogs().teksten(), std::vector<std::string>{"Geen indeling"});
  EXPECT_TRUE(t.uit.bedrijf_tonen);
  EXPECT_FALSE(t.uit.poetsen_starten);
}

namespace {

// A tree of header row, pipe and observation, with a hook that records which block is asked for.
struct Poetsen : Tekst {
  platform::Boom boom;
  platform::Knoop* bestand = nullptr;
  platform::Knoop* pijp = nullptr;
  platform::Knoop* waarneming = nullptr;
  std::vector<std::string> blokken;
  Poetsen() {
    bestand = boom.ExtractNode(boom.Add("a.RIB"));
    pijp = boom.ExtractNode(bestand->Add("P1"));
    // Cell 1000 carries the row key, then the record kind and the name. The header row gets no
    // such cell.
    pijp->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", 100) + "*RIOO|P1");
    waarneming = boom.ExtractNode(pijp->Add("1.00: BAB"));
    waarneming->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", 200) + "*WAAR|  1.00");
    // Notes laatste_de_gegevens as it is during the call. The "[]" expected later shows it is
    // emptied for the block, and "vorige" is back once the tick is over.
    Module1::haken().gegevensblok_naar_de = [this](platform::Knoop* k, const std::string& layout) {
      blokken.push_back(k->Text + " " + layout + " [" + Module1::state().laatste_de_gegevens + "]");
    };
    Module1::state().laatste_de_gegevens = "vorige";
    testsupport::beeldtekst_indeling({{60, {"0", "2"}}, {61, {"0", "7"}}});
  }
  // The selection decides which row the tick works on, so it is set first. The result is true when
  // the tick has finished its work and false when it must come again.
  bool tik(platform::Knoop* k) {
    boom.SetSelected(k->ItemId());
    de->log.clear();
    return Inspectie::waarneming_poetsen_tik(boom);
  }
};

}  // namespace

TEST(WaarnemingPoetsen, TheBlockOfTheSelectedRowComesBackAndTheLastKeyStays) {
  Poetsen p;
  // the header row: nothing, the timer keeps running
  EXPECT_FALSE(p.tik(p.bestand));
  EXPECT_TRUE(p.blokken.empty());
  EXPECT_TRUE(p.de->log.empty());
  // an observation: its pipe's block, written whatever was written last
  EXPECT_TRUE(p.tik(p.waarneming));
  EXPECT_EQ(p.blokken, std::vector<std::string>{"P1 layout_DE []"});
  EXPECT_TRUE(p.de->log.empty());
  EXPECT_EQ(Module1::state().laatste_de_gegevens, "vorige");

  struct Geval {
    int type;
    const char* profiel;
    const char* altijd_f7;
    bool blok;
  };
  // Each case wipes the screen; only the block differs. It stays away for type 4 with PROFIEL_6
  // while "Altijd F7" is 0, and comes back once that setting is 1.
  const Geval gevallen[] = {{4, "PROFIEL_6", "0", false}, {4, "profiel_6", "1", true}, {10, "", "0", true}, {12, "", "1", true}};
  for (const auto& g : gevallen) {
    Module1::state().de_type = g.type;
    Module1::state().klantprofiel = g.profiel;
    platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, "Altijd F7", g.altijd_f7);
    // One Poetsen serves all the cases, so blocks of the previous case must go; tik empties only
    // the device log.
    p.blokken.clear();
    EXPECT_TRUE(p.tik(p.pijp));
    EXPECT_EQ(p.de->log, std::vector<std::string>{"schermwissen"}) << g.type;
    EXPECT_EQ(p.blokken.size(), g.blok ? 1u : 0u) << g.type << g.profiel << g.altijd_f7;
  }
}

TEST(WaarnemingPoetsen, TypeFiveBlanksOnlyTheLinesThatHeldText) {
  Poetsen p;
  Module1::state().de_type = 5;
  // Has to run before the tick, which blanks the rows this call filled: 2 and 7 from the layout.
  p.schrijven();
  // The header row is enough here, unlike in the test above, because type 5 needs no pipe block.
  EXPECT_TRUE(p.tik(p.bestand));
  EXPECT_EQ(p.de->log, (std::vector<std::string>{"zettekst 1,2 [" + kLeeg + "]", "zettekst 1,7 [" + kLeeg + "]"}));
  EXPECT_TRUE(p.blokken.empty());
}
