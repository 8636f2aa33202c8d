/*
 * Checks how an observation record and the code table together give a full condition code. Most
 * tests write a small code-tree file, load it and pass a record to toestandsklasse_van, which
 * returns the code, the table row and whether the fallback decided. The outcome also depends on
 * shared state: the standard in force, the program function and, for open joints, the pipe values
 * in records(), so these have to be set before the call. The joint-width limits are tested
 * separately through voegklasse_bepalen. The last tests cover classification of the current record
 * and the shipped code trees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "observation/toestandsklasse.h"
#include "platform/folders.h"

using Module1::state;

namespace {

// One row of a code-tree file: the columns the classification reads, the rest empty.
struct Rij {
  // The defaults let a table row name just its leading fields. compleet "0" marks a code that
  // still lacks its class, such as the group row BAB, which can come out as BAB1.
  std::string code, kar1 = "", kar2 = "", kwan1 = "", kwan2 = "", compleet = "1";
};

std::string regel(const Rij& r) {
  // Position matters, not the name: counted from 0, the characterisations land in columns 7 and 8,
  // the quantifications in 9 and 10, the code in 11 and compleet in 13. An extra or lost separator
  // would shift them all.
  return "x||||tekst|||" + r.kar1 + "|" + r.kar2 + "|" + r.kwan1 + "|" + r.kwan2 + "|" + r.code + "|1|" + r.compleet +
         "|1|0|1|0|||";
}

// The table of the standard in force, from a code-tree file in the program folder.
void tabel(testsupport::Omgeving& o, int systeem, const std::vector<Rij>& rijen) {
  std::string inhoud;
  for (const auto& r : rijen) inhoud += regel(r) + "\r\n";
  // Set before the load and before the file name is chosen, because each standard has its own
  // file: 1 selects the Belgian one, other values the Dutch one.
  state().inspectiesysteem = systeem;
  testsupport::schrijf_bestand(o.pad(systeem == 1 ? "prog/Code_NBN_EN_tree_nw_2.csv" : "prog/code_EN_tree_NW_2.csv"),
                               inhoud);
  Module1::codetabel_laden();
}

// The last two fields describe a continuous defect: teken "A" or "B" for its start or end, and
// nummer for its number.
struct Waarneming {
  std::string hoofd, kar1 = "", kar2 = "", kwan1 = "", kwan2 = "", teken = "", nummer = "";
};

Module1::Waarrecord record(const Waarneming& w) {
  Module1::Waarrecord r;
  r.waar_hoofdcode = w.hoofd;
  r.waar_kar1 = w.kar1;
  r.waar_kar2 = w.kar2;
  r.waar_kwan1 = w.kwan1;
  r.waar_kwan2 = w.kwan2;
  r.waar_doorlopend_teken = w.teken;
  r.waar_doorlopend_nummer = w.nummer;
  return r;
}

// Shortcut for tests that look at the code alone; vorige is the code held before the call, which
// matters for end lines.
std::string code(const Waarneming& w, const std::string& vorige = "") {
  return Module1::toestandsklasse_van(record(w), vorige).code;
}

// Puts the pipe's material, height and joint type where the classification of open joints reads
// them. The values are shared and stay until they are overwritten, so call this before each
// classification that depends on them.
void buis(const std::string& materiaal, const std::string& hoogte, const std::string& verbinding) {
  auto& p = Module1::records().riool_waarden;
  p[28] = materiaal;
  p[26] = hoogte;
  p[39] = verbinding;
}

}  // namespace

TEST(Toestandsklasse, DutchSearchByCharacterisationAndQuantification) {
  testsupport::Omgeving o;
  // Row order counts, since the first fitting row wins. BAF9 with "B" is a decoy: the letter is
  // first translated to its group A, so BAF2 is found instead.
  tabel(o, 0,
        {{"BAB", "", "", "", "", "0"}, {"BAB2", "A", "", "3", "4"}, {"BAB4", "B"},
         {"BAF2", "A"}, {"BAF3", "D"}, {"BAF9", "B"},
         {"BAH3", "C"}, {"BAH4", "D"},
         {"BBA1", "", "", "0", "5"}, {"BBA2", "", "", "5", "10"},
         {"BAJA", "", "", "", "", "1"},
         {"BDB"}, {"BAE2", "", "", "0", "5"}, {"BAE3", "", "", "5", "10"}});
  struct Geval {
    Waarneming w;
    std::string verwacht;
  };
  // 5 fits both 0-5 and 5-10 of BBA, and the earlier row gets it. BAE has two quantifications,
  // which are compared exactly: 5 and 10 find BAE3, while 5 and 9 find nothing and leave the bare
  // code.
  const std::vector<Geval> gevallen = {
      {{"BAB"}, "BAB1"},                        // the first row of the main code, completed with class 1
      {{"BAB", "A", "", "99"}, "BAB2"},         // BAB has no quantification test
      {{"BAB", "B"}, "BAB4"},
      {{"BAF", "J"}, "BAF2"},                   // group A holds A, B, C, J
      {{"BAF", "F"}, "BAF3"},                   // group D holds D and F
      {{"BAF", "B"}, "BAF2"},
      {{"BAF", "K"}, "BAF"},                    // no group: the fallback
      {{"BAH", "C"}, "BAH4"},                   // "C" is read as "D"
      {{"BBA", "", "", "5"}, "BBA1"},           // on a shared limit the earlier row wins
      {{"BBA", "", "", "5.5"}, "BBA2"},
      {{"BBA", "", "", "geen"}, "BBA1"},        // no number reads 0
      {{"BAJ"}, "BAJA1"},                       // "BAJA" always takes its class
      {{"BDB"}, "BDB"},                         // a code without class
      {{"BAE", "", "", "5", "10"}, "BAE3"},     // two quantifications: exact values
      {{"BAE", "", "", "5", "9"}, "BAE"},
      {{"XYZ"}, "XYZ"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(code(g.w), g.verwacht) << g.w.hoofd << " " << g.w.kar1 << " " << g.w.kwan1;
  // Falling back to a bare code is a normal outcome and shows no dialog.
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(Toestandsklasse, AGroupRowGivesWayToTheRowOfItsSubtreeThatCarriesTheObservation) {
  testsupport::Omgeving o;
  // The group rows, with compleet "0", stand before the rows of their subtree and would win by
  // order alone. The search therefore has to look further down before it settles on one.
  tabel(o, 0,
        {{"BAI", "", "", "", "", "0"}, {"BAIA", "A", "", "", "", "0"}, {"BAIA1", "A"}, {"BAIA2", "A", "A"},
         {"BAJB", "B", "", "", "", "0"}, {"BAJB1", "B", "", "0", "0"}, {"BAJB2", "B", "", "0", "5"},
         {"BBD", "", "", "", "", "0"}, {"BBD1", "", "", "0", "5"}, {"BBD3", "", "", "5", "25"},
         {"BAC", "", "", "", "", "0"}, {"BAC2", "A"}});
  struct Geval {
    Waarneming w;
    std::string verwacht;
  };
  // For BAJB the value 0 fits both 0-0 and 0-5 and the earlier row wins, while 3 fits only the
  // second. BBD without a quantification reads as 0 and gives class 1. The sole BAC row below the
  // group asks for "A", so the group code itself is completed with 1.
  const std::vector<Geval> gevallen = {
      {{"BAI", "A"}, "BAIA1"},            // no second characterisation
      {{"BAI", "A", "A"}, "BAIA2"},
      {{"BAJ", "B", "", "0"}, "BAJB1"},  // only the first quantification, 0
      {{"BAJ", "B", "", "3"}, "BAJB2"},
      {{"BBD", "B", "", "7"}, "BBD3"},   // rows without characterisations: the class by quantification
      {{"BBD", "B"}, "BBD1"},
      {{"BAC"}, "BAC1"},                 // no row of the subtree carries "no characterisation"
  };
  for (const auto& g : gevallen) EXPECT_EQ(code(g.w), g.verwacht) << g.w.hoofd << " " << g.w.kar1 << " " << g.w.kwan1;
}

TEST(Toestandsklasse, OpenJointsTakeTheClassOfTheirWidthForThePipe) {
  testsupport::Omgeving o;
  std::vector<Rij> rijen = {{"BAJ", "", "", "", "", "0"}, {"BAJA", "A", "", "", "", "0"}};
  // The five rows differ in their code alone, so the class can only come from the joint width and
  // the pipe.
  for (char k = '1'; k <= '5'; ++k) rijen.push_back({std::string("BAJA") + k, "A"});
  tabel(o, 0, rijen);
  struct Geval {
    std::string materiaal, hoogte, verbinding, breedte, verwacht;
  };
  // For AX at height 250 the class rises at 10 and at 50, and 9.95 still belongs to class 1. AE at
  // height 250 has no middle classes here: 0 gives 1 and 0.1 already gives 5. With no pipe data
  // and no width the result is class 1.
  const std::vector<Geval> gevallen = {
      {"AX", "250", "", "9.9", "BAJA1"},  {"AX", "250", "", "9.95", "BAJA1"}, {"AX", "250", "", "10", "BAJA2"},
      {"AX", "250", "", "20", "BAJA3"},   {"AX", "250", "", "49.9", "BAJA4"}, {"AX", "250", "", "50", "BAJA5"},
      {"AG", "399.5", "B", "29.9", "BAJA2"}, {"AH", "", "A", "5", "BAJA2"},
      {"AE", "250", "", "0", "BAJA1"},    {"AE", "250", "", "0.1", "BAJA5"},  {"", "", "", "", "BAJA1"},
  };
  for (const auto& g : gevallen) {
    buis(g.materiaal, g.hoogte, g.verbinding);
    EXPECT_EQ(code({"BAJ", "A", "", g.breedte}), g.verwacht) << g.materiaal << " " << g.hoogte << " " << g.breedte;
  }
  // Without the row sought, the fallback.
  tabel(o, 0, {{"BAJ", "", "", "", "", "0"}, {"BAJA", "A"}});
  // A width of 12 asks for BAJA2, which this table lacks, so the code stays without a class.
  buis("AX", "250", "");
  EXPECT_EQ(code({"BAJ", "A", "", "12"}), "BAJA");
}

TEST(Toestandsklasse, JointWidthClassesAdjoinWithoutGaps) {
  struct Geval {
    std::string materiaal, hoogte, verbinding;
    double breedte;
    int klasse;
  };
  // A width on a limit belongs to the higher class: 9.95 is 1 and 10 is 2. Height limits differ by
  // joint type: with A, height 450 still falls in the lower band (15 gives 4) and 450.5 in the
  // next (3); with B, height 500 already falls in the higher band. A negative width gives class 1.
  const std::vector<Geval> gevallen = {
      {"AX", "250", "", 9.9, 1},     {"AX", "250", "", 9.95, 1},   {"AX", "250", "", 10, 2},
      {"AX", "250", "", 49.9, 4},    {"AX", "250", "", 50, 5},     {"AX", "250", "", -3, 1},
      {"AX", "315", "", 39.95, 3},   {"AX", "315", "", 40, 4},     {"AX", "600", "", 89.9, 4},
      {"AG", "450", "A", 14.9, 3},   {"AG", "450", "A", 15, 4},    {"AG", "450.5", "A", 15, 3},
      {"AH", "800", "A", 29.99, 4},  {"AH", "800.1", "A", 20, 3},  {"AG", "499", "B", 50, 4},
      {"AG", "500", "B", 50, 3},     {"AG", "899", "B", 62, 4},    {"AG", "900", "B", 62, 3},
      {"AG", "399.5", "B", 0, 1},    {"AG", "399.5", "B", 20, 2},  {"AG", "399.5", "B", 30, 3},
      {"AG", "399.5", "B", 50, 4},   {"AG", "399.5", "B", 70, 5},  {"AG", "1249.5", "", 89.9, 4},
      {"AG", "", "", 19.99, 1},      {"AE", "", "", 4.9, 1},       {"AE", "", "", 5, 5},
  };
  for (const auto& g : gevallen) {
    // The class comes back through a reference. Starting at 0, a call that sets nothing fails the
    // comparison, since the expected classes run from 1 to 5.
    int klasse = 0;
    Module1::voegklasse_bepalen(g.breedte, g.materiaal, g.hoogte, klasse, g.verbinding);
    EXPECT_EQ(klasse, g.klasse) << g.materiaal << " h=" << g.hoogte << " " << g.verbinding << " w=" << g.breedte;
  }
}

TEST(Toestandsklasse, BelgianSearchAdmitsQuantificationsByItsFlags) {
  testsupport::Omgeving o;
  // The rij values expected below are positions in this list, from 0: the two BAAA rows are 1 and
  // 2, and the BAB without characterisation is 6.
  tabel(o, 1,
        {{"BAA", "", "", "0", "0"}, {"BAAA", "A", "", "0"}, {"BAAA", "A", "", "1"}, {"BAG"}, {"BAE"},
         {"BAB", "A"}, {"BAB"}, {"BAJA", "A", "", "2", "1"}});
  struct Geval {
    Waarneming w;
    std::string verwacht;
    int rij;
  };
  // The quantification columns are flags here and not limits: BAJA with "2" and "1" accepts 3 and
  // 4. Where no row fits, the fallback builds the code: BAJ with C gives class 5 with a
  // quantification and class 1 without, and AEB just gets its characterisation appended.
  const std::vector<Geval> gevallen = {
      {{"BAA", "A", "", "7"}, "BAAA", 2},  // a 0 in column 9 refuses a first quantification
      {{"BAA", "A"}, "BAAA", 1},
      {{"BAA"}, "BAA1", 0},
      {{"BAG"}, "BAG", 3},
      {{"BAE"}, "BAE1", 4},
      {{"BAB"}, "BAB1", 6},                // without characterisation only a row without one
      {{"BAJ", "A", "", "3", "4"}, "BAJA", 7},
      {{"BAJ", "A", "", "3", "4", "B", "01"}, "BAJA", 7},  // no end-line rule here
      {{"BAJ", "C", "", "1"}, "BAJC5", -1},
      {{"BAJ", "C"}, "BAJC1", -1},
      {{"AEB", "A"}, "AEBA", -1},
  };
  // Set to the viewer, where the Dutch standard has its end-line rule, to show that the rule does
  // not apply to the Belgian one.
  state().programmafunctie = "kavorint";
  for (const auto& g : gevallen) {
    const auto k = Module1::toestandsklasse_van(record(g.w), "");
    EXPECT_EQ(k.code, g.verwacht) << g.w.hoofd << " " << g.w.kar1 << " " << g.w.kwan1;
    EXPECT_EQ(k.rij, g.rij) << g.w.hoofd << " " << g.w.kar1 << " " << g.w.kwan1;
    // The row number is -1 exactly when the fallback decided.
    EXPECT_EQ(k.terugval, g.rij < 0);
  }
}

TEST(Toestandsklasse, WithoutATableOrAStandardTheFallbackDecides) {
  testsupport::Omgeving o;  // no code-tree file: the load says so and the table stays empty
  // The fallback treats main codes differently: BAJ gets its characterisation and class 5, AEH
  // gets both characterisations, and BAB drops the one it has.
  EXPECT_EQ(code({"BAJ", "C", "", "3"}), "BAJC5");
  EXPECT_EQ(code({"AEH", "A", "B"}), "AEHAB");
  EXPECT_EQ(code({"BAB", "A"}), "BAB");
  // The missing file is reported to the user, yet the three codes above still came out.
  EXPECT_FALSE(o.dialogs().getoond.empty());
  tabel(o, 0, {{"BAB2", "A"}});
  // The table is loaded, but standard 2 has none, so the fallback answers. Back at 0 the same row
  // is found again.
  state().inspectiesysteem = 2;
  EXPECT_EQ(code({"BAB", "A"}), "BAB");
  state().inspectiesysteem = 0;
  EXPECT_EQ(code({"BAB", "A"}), "BAB2");
}

TEST(Toestandsklasse, TheViewerShowsTheEndLineOfAContinuousDefectInClassOne) {
  testsupport::Omgeving o;
  tabel(o, 0,
        {{"BAB", "", "", "", "", "0"}, {"BAB3", "C"}, {"BDD1", "", "", "0", "10"}, {"BDD3", "", "", "25", "50"},
         {"BBA0", "B", "", "0", "0"}, {"BBA2", "", "", "5", "10"}});
  struct Geval {
    Waarneming w;
    std::string kijken, inspecteren;
  };
  // BDD with 30 lies in 25-50 and gives class 3 while inspecting; in the viewer its numbered end
  // line drops to class 1. The last case is no end line: there two zeros lead the viewer to BBA0
  // although the letters differ, and inspecting gives the bare code.
  const std::vector<Geval> gevallen = {
      {{"BAB", "C", "", "", "", "B", "03"}, "BAB1", "BAB3"},
      {{"BAB", "C", "", "", "", "A", "03"}, "BAB3", "BAB3"},  // only an end line
      {{"BAB", "C", "", "", "", "B", "  "}, "BAB3", "BAB3"},  // only a numbered one
      {{"BDD", "", "", "30", "", "B", "01"}, "BDD1", "BDD3"},
      {{"BBA", "A", "", "0", "0"}, "BBA0", "BBA"},             // two zeros fit the zero row whatever its letters
  };
  for (const auto& g : gevallen) {
    // The same record is classified twice and only the program function changes, so a difference
    // in outcome can come from nothing else.
    state().programmafunctie = "kavorint";
    EXPECT_EQ(code(g.w), g.kijken) << g.w.hoofd << " " << g.w.teken;
    state().programmafunctie = "inspecteren";
    EXPECT_EQ(code(g.w), g.inspecteren) << g.w.hoofd << " " << g.w.teken;
  }
  // No row fits: the code held before the call is what the end line is held against.
  state().programmafunctie = "kavorint";
  // BAK3 would call for the class 1 row, but the table has no BAK at all, so the result is the
  // bare code.
  EXPECT_EQ(code({"BAK", "A", "", "", "", "B", "01"}, "BAK3"), "BAK");
}

TEST(Toestandsklasse, ARoundRemembersOutcomesOnlyForWhatTheClassificationReads) {
  testsupport::Omgeving o;
  std::vector<Rij> rijen = {{"BAJ", "", "", "", "", "0"}, {"BAJA", "A", "", "", "", "0"}, {"BAB", "", "", "", "", "0"},
                            {"BAB3", "C"}, {"BAB1", "C"}};
  for (char k = '1'; k <= '5'; ++k) rijen.push_back({std::string("BAJA") + k, "A"});
  tabel(o, 0, rijen);
  // Kept alive to the end of the test, so both loops below run within a single round.
  const Module1::Klasseringsronde ronde;
  // the same open joint in pipes of other materials and heights
  for (int keer = 0; keer < 2; ++keer) {
    buis("AX", "250", "");
    EXPECT_EQ(code({"BAJ", "A", "", "20"}), "BAJA3");
    buis("AG", "399.5", "B");
    EXPECT_EQ(code({"BAJ", "A", "", "20"}), "BAJA2");
    buis("AE", "250", "");
    EXPECT_EQ(code({"BAJ", "A", "", "20"}), "BAJA5");
  }
  // the same end line in the viewer and while inspecting, after another code
  for (int keer = 0; keer < 2; ++keer) {
    state().programmafunctie = "kavorint";
    EXPECT_EQ(code({"BAB", "C", "", "", "", "B", "03"}), "BAB1");
    // "Z" fits no row, so the previous code decides: from BAB1, already class 1, the bare code
    // results, while BAB3 leads to the search for class 1 and gives BAB1. The previous code
    // therefore has to count in what is remembered.
    EXPECT_EQ(code({"BAB", "Z", "", "", "", "B", "03"}, "BAB1"), "BAB");
    EXPECT_EQ(code({"BAB", "Z", "", "", "", "B", "03"}, "BAB3"), "BAB1");
    state().programmafunctie = "inspecteren";
    EXPECT_EQ(code({"BAB", "C", "", "", "", "B", "03"}), "BAB3");
  }
}

TEST(Toestandsklasse, AnEndLineWithoutAClassOneRowEndsInTheFallbackAfterOneMoreSearch) {
  testsupport::Omgeving o;
  // Neither code has a class 1 row or a group row that could be completed. The search for class 1
  // must end after one more attempt, or an end line would keep it going.
  tabel(o, 0, {{"BAB3", "C"}, {"BAM2"}});
  state().programmafunctie = "kavorint";
  const auto k = Module1::toestandsklasse_van(record({"BAB", "C", "", "", "", "B", "01"}), "");
  EXPECT_EQ(k.code, "BAB");
  EXPECT_TRUE(k.terugval);
  EXPECT_EQ(code({"BAM", "", "", "", "", "B", "01"}), "BAM");
}

TEST(Toestandsklasse, ClassifyingTheCurrentRecordLeavesItByteForByte) {
  testsupport::Omgeving o;
  tabel(o, 0, {{"BAH3", "C"}, {"BAH4", "D"}, {"BAB", "", "", "", "", "0"}, {"BAB3", "C"}});
  state().programmafunctie = "kavorint";
  auto& r = Module1::records();
  // Two records that invite a change: "C" of BAH is read as "D", and the end line of BAB is judged
  // as class 1. Both must happen without touching the stored fields.
  for (const Waarneming& w : {Waarneming{"BAH", "C"}, Waarneming{"BAB", "C", "", "7", "8", "B", "02"}}) {
    // Assigns the Waarrecord part alone; the other shared data in records() stays as it is.
    static_cast<Module1::Waarrecord&>(r) = record(w);
    const Module1::Waarrecord voor = r;
    // 99 is no row of this table, so a row number left unwritten would show up below.
    int rij = 99;
    Module1::toestandsklasse_bepalen(rij);
    for (size_t i = 0; i < Module1::Waarrecord::kVelden; ++i) EXPECT_EQ(r.veld(i).str(), voor.veld(i).str()) << i;
    EXPECT_EQ(state().waarnemingscode, w.hoofd == "BAH" ? "BAH4" : "BAB1");
    // The end line takes its class 1 from the group row at index 2, not from BAB3 at index 3.
    EXPECT_EQ(rij, w.hoofd == "BAH" ? 1 : 2);
  }
  // A fallback leaves the row number as it was.
  static_cast<Module1::Waarrecord&>(r) = record({"ZZZ"});
  int rij = 7;
  Module1::toestandsklasse_bepalen(rij);
  EXPECT_EQ(rij, 7);
  // Unlike the row number, the code in the state is also replaced after a fallback.
  EXPECT_EQ(state().waarnemingscode, "ZZZ");
}

TEST(Toestandsklasse, TheShippedCodeTreesGiveFullCodes) {
  testsupport::Omgeving o;
  // Points to the shipped data instead of a file written by the test.
  platform::programmamap_instellen(KV_DATA_DIR);
  struct Geval {
    int systeem;
    Waarneming w;
    std::string verwacht;
  };
  const std::vector<Geval> gevallen = {
      {0, {"BAB"}, "BAB1"},           {0, {"BAJ", "B", "", "0"}, "BAJB1"}, {0, {"BAI", "A"}, "BAIA1"},
      {0, {"BBA", "A", "", "7"}, "BBA2"}, {0, {"BBD", "B", "", "30"}, "BBD4"}, {0, {"BBE", "A", "", "60"}, "BBE5"},
      {0, {"BAH", "C"}, "BAH4"},      {0, {"BDB"}, "BDB"},                  {1, {"BAE"}, "BAE1"},
  };
  for (const auto& g : gevallen) {
    // The cases switch between standards without loading a table themselves, so the classification
    // has to work with the one that belongs to the standard set here.
    state().inspectiesysteem = g.systeem;
    const auto k = Module1::toestandsklasse_van(record(g.w), "");
    EXPECT_EQ(k.code, g.verwacht) << g.systeem << " " << g.w.hoofd << " " << g.w.kar1 << " " << g.w.kwan1;
    // Checked separately because the code can hide it: BDB reads the same whether it came from a
    // row or from the fallback.
    EXPECT_FALSE(k.terugval) << g.w.hoofd;
  }
}
