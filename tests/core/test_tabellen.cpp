/*
 * Checks the built-in language tables and what is loaded from them: field widths, labels, pick
 * lists and the lookups that turn a code into text. The loaders write into the shared tabellen()
 * and records(), steered by the inspection standard, the file version and two language settings in
 * state(). A test therefore sets the state first, calls the loader next and reads the result last.
 * Tests that change state hold a testsupport::Omgeving for their duration. Expected texts with
 * accents are written as single Windows-1252 bytes.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"

using Module1::state;
using Module1::tabellen;

namespace {

// Takes the code by value because the translation changes its argument: it trims the code in
// place, as the end of the lookup test shows. The two helpers below work likewise for manholes and
// the report header.
std::string riool(int veld, std::string code) {
  std::string tekst;
  Module1::rioolcode_vertalen(veld, code, tekst);
  return tekst;
}
std::string put(int veld, std::string code) {
  std::string tekst;
  Module1::putcode_vertalen(veld, code, tekst);
  return tekst;
}
std::string rapport(int veld, std::string code) {
  std::string tekst;
  Module1::rapportcode_vertalen(veld, code, tekst);
  return tekst;
}

}  // namespace

TEST(Tabellen, TheBuiltInListsHaveTheirRowsAndEveryTextRowFiveLanguages) {
  const std::vector<std::pair<std::string, size_t>> aantallen = {
      {"Teksten_taal", 173}, {"Teksten_taal2", 380}, {"Teksten_taal_lengte", 120}, {"BAH5", 5}, {"BAIZ", 4},
      {"BAJA", 3}, {"BAJB", 2}, {"BBA", 8}, {"BBD", 7}, {"BBF", 11}, {"BCA", 13}, {"BDB", 19}, {"BDD", 7},
      {"Onderdelen_put", 10}, {"Voegverk", 9}, {"wielstellen_kavu", 14}};
  for (const auto& [naam, aantal] : aantallen) {
    const auto& rijen = frm_bestanden::lijst(naam);
    EXPECT_EQ(rijen.size(), aantal) << naam;
    // These rows are separated by commas and not by tabs, so the cell count below does not apply
    // to them.
    if (naam == "wielstellen_kavu") continue;
    // The Teksten tables have one cell more than the five languages; the other lists hold the five
    // languages alone.
    const size_t cellen = naam.rfind("Teksten", 0) == 0 ? 6 : 5;
    for (const auto& rij : rijen) {
      if (naam == "Teksten_taal2" && rij.find('\t') == std::string::npos) continue;  // Dutch-only width copies
      EXPECT_EQ(Module1::splitsen(rij, '\t').size(), cellen) << naam << ": " << rij;
    }
  }
  // Rows count from 0 but languages from 1: language 2 of this row is French and language 1 in the
  // next check is Dutch.
  EXPECT_EQ(frm_bestanden::taalcel(frm_bestanden::lijst("BAJA")[2], 2), "B=Ouverture de la jonction (mm):");
  EXPECT_EQ(frm_bestanden::taalcel(frm_bestanden::lijst("Onderdelen_put")[0], 1), "A= Deksel en putrand");
  EXPECT_EQ(frm_bestanden::lijst("wielstellen_kavu")[1], "200,16.48,20,40,nvt");
  // An unknown name gives an empty list and no error.
  EXPECT_TRUE(frm_bestanden::lijst("bestaat niet").empty());
}

// The widths are worked out in two ways, from the record layouts and from the text tables, and
// must agree in all 2 x 2 x 3 = 12 combinations of standard, version and language.
TEST(Tabellen, WidthsAgreeWithTheRecordLayoutsOfEveryVersionAndStandard) {
  testsupport::Omgeving o;
  for (int systeem : {0, 1}) {
    for (bool v21 : {false, true}) {
      for (int taal : {1, 2, 5}) {
        state().inspectiesysteem = systeem;
        state().sufrib21 = v21;
        state().taal = taal;
        Module1::lengtes_uit_layouts();
        // This has to be a copy, since the loaders below overwrite the same shared records.
        const auto verwacht = Module1::records();
        // A width of -1 occurs in no layout, so an element that a loader skips shows up as a
        // difference instead of passing on the old value.
        Module1::records().riool_lengtes.fill(-1);
        Module1::records().put_lengtes.fill(-1);
        Module1::records().alg_lengtes.fill(-1);
        const auto riool = Module1::rioollengtes_laden();
        const auto put = Module1::putlengtes_laden();
        const auto alg = Module1::rapportlengtes_laden();
        const auto& r = Module1::records();
        EXPECT_EQ(r.riool_lengtes, verwacht.riool_lengtes) << systeem << v21;
        EXPECT_EQ(r.put_lengtes, verwacht.put_lengtes) << systeem << v21;
        EXPECT_EQ(r.alg_lengtes, verwacht.alg_lengtes) << systeem << v21;
        EXPECT_EQ(riool.size(), Module1::riool_veldaantal());
        EXPECT_EQ(put.size(), Module1::put_veldaantal());
        EXPECT_EQ(alg.size(), Module1::alg_layout().velden.size());
      }
    }
  }
  // The loops end with standard 1 and language 5, and these last checks run with those. Field 46,
  // which holds a depth in a 2.1 pipe line, has width 0 in the older version.
  state().sufrib21 = false;
  Module1::rioollengtes_laden();
  EXPECT_EQ(Module1::records().riool_lengtes[1], 10);
  EXPECT_EQ(Module1::records().riool_lengtes[46], 0);
}

// All label loaders fill the same veldlabels array, so each load is compared before the next one
// overwrites it.
TEST(Tabellen, DutchLabelsAreThoseOfTheRecordLayouts) {
  testsupport::Omgeving o;
  struct Geval {
    void (*laden)();
    Module1::Recordsoort soort;
  };
  for (const Geval& g : {Geval{Module1::labels_riool_laden, Module1::Recordsoort::rioo},
                         Geval{Module1::labels_put_laden, Module1::Recordsoort::put},
                         Geval{Module1::labels_rapport_laden, Module1::Recordsoort::alge}}) {
    g.laden();
    const auto& velden = Module1::layout(g.soort, true).velden;
    for (size_t i = 0; i < velden.size(); ++i) EXPECT_EQ(tabellen().veldlabels[i], velden[i].label) << i;
  }
  // The loop ended with the report labels. Loading those of the pipe again gives label_streng its
  // value and puts "Wand dikte" at 40, where the shorter observation list does not reach.
  Module1::labels_riool_laden();
  EXPECT_EQ(tabellen().label_streng, "Verwachte inspectielengte");
  Module1::labels_waar_laden();
  const char* waar[] = {"Hoofdcode", "Klasse", "Omschrijving klasse", "Omschrijving volgcode 2", "Omschrijving volgcode 3",
                        "Klok 1", "klok 2", "Videoteller", "Fotonummer", "Opmerking", "Afstand", "Karakteristiek 3"};
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(tabellen().veldlabels[i], waar[i]);
  EXPECT_EQ(tabellen().veldlabels[40], "Wand dikte");  // higher numbers of an earlier load remain

  // Labels follow the inspection language, taal_inspectie, and change only after loading again.
  state().taal_inspectie = 2;
  Module1::labels_riool_laden();
  EXPECT_EQ(tabellen().veldlabels[28], "Mat\xE9riau");
}

TEST(Tabellen, DutchPickListsHoldTheRowsOfTheTable) {
  testsupport::Omgeving o;
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::rapportkeuzelijsten_laden();
  const auto& t = tabellen();
  // Joins the codes with a blank after each and skips entries without a code. A code that kept its
  // own blank would show as a double one: "D " would give "D  ".
  auto codes = [](const Module1::Keuzelijst& l) {
    std::string s;
    for (const auto& k : l)
      if (!k.code.empty()) s += k.code + " ";
    return s;
  };
  EXPECT_EQ(codes(t.codelijsten_alg[4]), "A B C ");
  EXPECT_EQ(codes(t.codelijsten_alg[8]), "A B C D E F G H I J Z ");  // the key "D " trimmed
  EXPECT_EQ(codes(t.codelijsten_riool[11]), "A B C D E F G H I J K X Z ");
  EXPECT_EQ(codes(t.codelijsten_riool[28]),
            "AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ Z ");
  EXPECT_EQ(codes(t.codelijsten_riool[30]), codes(t.codelijsten_riool[28]));
  EXPECT_EQ(codes(t.codelijsten_put[7]), "A B C D E X Z ");
  EXPECT_EQ(codes(t.codelijsten_put[21]), codes(t.codelijsten_riool[28]));
  EXPECT_EQ(codes(t.codelijsten_riool[0]), "");
  EXPECT_EQ(t.codelijsten_riool[29][7].tekst, "Spiraalvormige opgewonden binnenbekleding");
  EXPECT_EQ(t.codelijsten_put[31][0].tekst, "breedte voor \xE9\xE9n voet");
  EXPECT_EQ(t.codelijsten_put[36][4].tekst, "Geen gevaarlijke atmosfeer");
  EXPECT_EQ(t.codelijsten_alg[8][10].tekst, "Anders gevolgd door code ADE");
  EXPECT_EQ(t.codelijsten_put[3][0].tekst, "Weg");
  EXPECT_EQ(t.codelijsten_riool[43][1].tekst, "Beneden vriespunt");

  // mandatory flags of NEN 3399, then of NBN: nothing of the other standard stays behind
  EXPECT_EQ(t.codelijsten_riool[1][0].verplicht, 2);
  // The mandatory flag of a field is read from entry 0 of its list, whatever code that entry has.
  EXPECT_EQ(t.codelijsten_riool[39][0].verplicht, 1);
  EXPECT_EQ(t.codelijsten_riool[10][0].verplicht, 0);
  EXPECT_EQ(t.codelijsten_alg[5][0].verplicht, 1);
  // Since t refers to the shared tables, it shows the new lists after loading. Field 39 of the
  // pipe drops from 1 to 0, so the load has to clear old flags as well as set new ones.
  state().inspectiesysteem = 1;
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  EXPECT_EQ(t.codelijsten_riool[10][0].verplicht, 1);
  EXPECT_EQ(t.codelijsten_riool[15][0].verplicht, 2);
  EXPECT_EQ(t.codelijsten_riool[39][0].verplicht, 0);
  EXPECT_EQ(t.codelijsten_put[2][0].verplicht, 0);
  EXPECT_EQ(t.codelijsten_put[37][0].verplicht, 1);
  // Going back works too: field 37 of the manhole was 1 under the other standard and must be 0
  // again.
  state().inspectiesysteem = 0;
  Module1::putkeuzelijsten_laden();
  EXPECT_EQ(t.codelijsten_put[37][0].verplicht, 0);
}

// A code is found with or without blanks around it. An unknown or empty code, a field without
// codes such as 0 and a field number beyond the lists such as 99 all give "-".
TEST(Tabellen, LookupsFindEveryEntryAndAnswerDashOtherwise) {
  testsupport::Omgeving o;
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::rapportkeuzelijsten_laden();
  struct Geval {
    std::string (*opzoeken)(int, std::string);
    int veld;
    std::string code, tekst;
  };
  const std::vector<Geval> gevallen = {
      {riool, 28, "AX", "PVC-U"},
      {riool, 28, " AX ", "PVC-U"},
      {riool, 28, "AZ", "Ongeïdentificeerd materiaal"},
      {riool, 28, "Z", "Anders"},  // the 27th entry, first word only
      {riool, 30, "Z", "Anders"},
      {riool, 28, "QQ", "-"},
      {riool, 28, "", "-"},
      {riool, 35, "Z", "Anders"},
      {riool, 10, "B", "Stroomopwaarts"},
      {riool, 0, "A", "-"},
      {riool, 99, "A", "-"},
      {put, 21, "Z", "Anders"},
      {put, 28, "AG", "Beton"},
      {put, 7, "X", "Type door beherende instantie gedefinieerd gevolgd door volgcode b.v. Xa Xb etc"},
      {rapport, 8, "D", "Vermoeden structureel probleem"},
      {rapport, 8, "Z", "Anders gevolgd door code ADE"},  // the header keeps the whole text
      {rapport, 4, "C", "Stationaire camera"},
  };
  for (const auto& g : gevallen) {
    // Windows-1252 in the table, UTF-8 in this source
    std::string verwacht = g.tekst;
    // The ï is the one accented letter among these cases, so replacing a single occurrence of its
    // two UTF-8 bytes by the one table byte is enough.
    if (auto p = verwacht.find("\xC3\xAF"); p != std::string::npos) verwacht.replace(p, 2, "\xEF");
    EXPECT_EQ(g.opzoeken(g.veld, g.code), verwacht) << g.veld << " " << g.code;
  }
  // The caller's own variable is trimmed by the lookup, not just a copy inside it.
  std::string code = " AX ", tekst;
  Module1::rioolcode_vertalen(28, code, tekst);
  EXPECT_EQ(code, "AX");
}

// Two settings are at work. The pick lists take taal_inspectie when they are loaded, so they are
// loaded again after each change; the report lookups take taal at the moment of the call.
TEST(Tabellen, LanguagesOfPickListsAndOfTheReportLookups) {
  testsupport::Omgeving o;
  state().taal_inspectie = 2;
  Module1::rioolkeuzelijsten_laden();
  EXPECT_EQ(riool(10, "A"), "Vers l'aval");
  EXPECT_EQ(riool(28, "Z"), "Autre");
  state().taal_inspectie = 5;
  Module1::rioolkeuzelijsten_laden();
  EXPECT_EQ(riool(41, "H"), "Kasseien");

  std::string tekst;
  std::string sleutel = "@labels_riool";
  Module1::vertaling_opzoeken(2, sleutel, 24, tekst);
  EXPECT_EQ(tekst, "Verwachte inspectielengte");
  state().taal = 2;
  Module1::vertaling_opzoeken(2, sleutel, 24, tekst);
  EXPECT_EQ(tekst, "Longueur d'inspection pr\xE9vue");
  sleutel = "@labels_rapport";
  Module1::vertaling_opzoeken(2, sleutel, 4, tekst);
  EXPECT_EQ(tekst, "M\xE9thode d'inspection");
  // An unknown section answers "?_?", while an unknown code in a known section, further down,
  // answers "?-?".
  sleutel = "@bestaat_niet";
  Module1::vertaling_opzoeken(2, sleutel, 4, tekst);
  EXPECT_EQ(tekst, "?_?");

  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 4, "B", tekst);
  EXPECT_EQ(tekst, "Cam\xE9ra mobile");
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, "D", tekst);
  EXPECT_EQ(tekst, "Probl\xE8me structurel pr\xE9sum\xE9");
  // No loading is needed here: the same lookup answers in Dutch as soon as taal is 1.
  state().taal = 1;
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, "Z", tekst);
  EXPECT_EQ(tekst, "Anders gevolgd door code ADE");
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, "Q", tekst);
  EXPECT_EQ(tekst, "?-?");
  Module1::tekst_bij_code_opzoeken(2, "@combo1_put", 36, "C", tekst);
  EXPECT_EQ(tekst, "Methaan");
}

// The two section loaders differ when the section does not exist: taalsectie_laden empties the
// scratch list, taalsectie2_laden leaves the labels as they were. Both are filled first, so that
// either outcome can be seen.
TEST(Tabellen, AMissingSectionLeavesTheScratchListEmpty) {
  testsupport::Omgeving o;
  Module1::taalsectie_laden("combo1");
  EXPECT_FALSE(tabellen().lijst_regels[0].empty());
  Module1::taalsectie_laden("bestaat_niet");
  EXPECT_TRUE(tabellen().lijst_regels[0].empty());
  Module1::labels_riool_laden();
  const std::string voor = tabellen().veldlabels[3];
  Module1::taalsectie2_laden("bestaat_niet");
  EXPECT_EQ(tabellen().veldlabels[3], voor);
}
