/*
 * Checks how the code tree is built from rows of the code table and how a node's key is taken
 * apart again. codeboom_bouwen returns the nodes for display together with the rows it skipped,
 * and fills a Codeboom with one line per kept row; most tests compare these two results. The
 * window variant and knoopsleutel_ontleden work on the shared state, records and code table, so
 * those are set before the call. The last tests run over the shipped files instead of the small
 * tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/codetabel_van.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "observation/codeboom.h"
#include "platform/folders.h"
#include "platform/settings.h"

using Module1::Codeboomkeuze;

namespace {

using testsupport::codetabel_van;

// A small tree: a pipe group with one code and its characterisations, and a manhole group.
// Columns: 0 letter, 1-6 texts, 7-10 kar1 kar2 q1 q2, 11 code, 12 clock, 13 complete, 14 filter,
// 15 continuous, 16 stationary complete, 17 joint.
const std::vector<std::string> kKlein = {
    "B|Leiding||||||||||B|0|0|1|0|0|0",
    "A||Toestand|||||||||BA|0|0|1|0|0|0",
    "B|||B=Scheur||||||||BAB|1|0|1|0|1|0",
    "A||||A=Oppervlak|||A||||BABA|1|1|0|1|1|1",
    "B||||B=Open|||B||5|10|BABB|2|1|1|0|1|0",
    "D|Put||||||||||D|0|0|0|0|0|0",
    "A||Deksel|||||||||DA|0|0|0|0|0|0",
    "B|||B=Verzakt||||||||DAB|0|1|1|0|0|0",
    "C|||C=Gebroken||||||||DAC|0|1|0|0|1|0",
};

// The root comes first, then the nodes in the order in which they were built; the tests rely on
// that order.
std::vector<std::string> sleutels(const Module1::Codeboomopbouw& b) {
  std::vector<std::string> uit;
  for (const auto& k : b.knopen) uit.push_back(k.sleutel);
  return uit;
}

TEST(Codeboom, KeysParentsAndNodeRowsOfASmallTree) {
  testsupport::Omgeving o;
  auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
  // An empty choice filters nothing, so all nine rows give a node below the root XXX. A
  // characterisation has no code of its own for a key: it joins its main code, letter, kar1, kar2
  // and both quantities, so row BABB becomes BAB, kls, B, kar1B, an empty kar2, kwan15 and
  // kwan210.
  const auto b = Module1::codeboom_bouwen(codetabel_van(kKlein), {}, kn);
  EXPECT_EQ(sleutels(b), (std::vector<std::string>{"XXX", "B", "BA", "BAB", "BABklsAkar1Akar2kwan1kwan2",
                                                   "BABklsBkar1Bkar2kwan15kwan210", "D", "DA", "DAB", "DAC"}));
  EXPECT_EQ(b.knopen[0].tekst, "______EN13508-2______");
  EXPECT_EQ(b.knopen[3].ouder, "BA");
  EXPECT_EQ(b.knopen[3].tekst, " B=Scheur");
  EXPECT_EQ(b.knopen[4].ouder, "BAB");
  EXPECT_TRUE(b.overgeslagen.empty());
  EXPECT_EQ(kn.codeboom_laatste, 8);  // nine kept rows
  const auto& rij = kn.codeboom_knopen[4];
  EXPECT_EQ(rij[0], "BABB");
  EXPECT_EQ(rij[1], "BABklsBkar1Bkar2kwan15kwan210");
  EXPECT_EQ(rij[2], "2");
  EXPECT_EQ(rij[3], "1");
  EXPECT_EQ(rij[9], "5");
  EXPECT_EQ(rij[10], "10");
  // BABA is the one row of the small tree with columns 15 and 17 set, so cells 5 and 6 are checked
  // on its line.
  EXPECT_EQ(kn.codeboom_knopen[3][6], "1");
  EXPECT_EQ(kn.codeboom_knopen[3][5], "1");
}

TEST(Codeboom, FiltersOfTheManholeStandardAndTheStationaryCamera) {
  testsupport::Omgeving o;
  const auto t = codetabel_van(kKlein);
  struct Geval {
    Codeboomkeuze keuze;
    std::vector<std::string> weg;  // keys left out
  };
  // Each choice is method, standard and the manhole setting. With C the rows with 0 in column 14
  // go; DAB has a 1 there but falls with its group DA. In the last case both filters work
  // together.
  const std::vector<Geval> gevallen = {
      {{"", 0, "1"}, {}},
      {{"", 0, "0"}, {"DAB"}},  // manhole codes with column 14 = 1
      // column 14 = 0 goes, and a code whose group went is not shown either
      {{"C", 0, "1"}, {"BABklsAkar1Akar2kwan1kwan2", "D", "DA", "DAB", "DAC"}},
      {{"C", 1, "0"}, {"BABklsAkar1Akar2kwan1kwan2", "D", "DA", "DAB", "DAC"}},
  };
  for (const auto& g : gevallen) {
    auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
    const auto b = Module1::codeboom_bouwen(t, g.keuze, kn);
    const auto s = sleutels(b);
    // The unfiltered build serves as the full list of keys. It overwrites kn, which does no harm
    // because the filtered keys were already copied into s.
    for (const auto& k : sleutels(Module1::codeboom_bouwen(t, {}, kn))) {
      const bool weg = std::find(g.weg.begin(), g.weg.end(), k) != g.weg.end();
      // Compared both ways: a key that should have gone but stayed fails, and so does one that was
      // lost without being listed.
      EXPECT_EQ(std::find(s.begin(), s.end(), k) == s.end(), weg) << g.keuze.methode << g.keuze.putten_en << " " << k;
    }
  }
  // Stationary: complete from column 16, no clocks under the Dutch standard, the table untouched.
  auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
  Module1::codeboom_bouwen(t, {"C", 0, "1"}, kn);
  const auto tabel_na = t.rijen;
  EXPECT_EQ(kn.codeboom_knopen[2][0], "BAB");
  // The table has clock 1 and complete 0 for BAB. The node shows clock 0, and complete 1 taken
  // from column 16.
  EXPECT_EQ(kn.codeboom_knopen[2][2], "0");
  EXPECT_EQ(kn.codeboom_knopen[2][3], "1");
  Module1::codeboom_bouwen(t, {"C", 1, "1"}, kn);
  EXPECT_EQ(kn.codeboom_knopen[2][2], "1");  // the Belgian standard keeps its clock flag
  EXPECT_EQ(t.rijen, tabel_na);
  // The clock flag in the table is still 1, so the 0 seen above existed in the node table only.
  EXPECT_EQ(t.rijen[2][12], "1");
}

TEST(Codeboom, StationaryClassTextsGoIntoTheNodesNotTheTable) {
  testsupport::Omgeving o;
  Module1::state().taal = 1;
  // The last row fills two text columns and therefore gives two nodes, one below the other. With
  // the root and the two groups that makes five.
  const auto t = codetabel_van({"B|Leiding||||||||||B|0|0|1|0|0|0", "A||Toestand|||||||||BA|0|0|1|0|0|0",
                            "A|||A=Wortels|Eerste|||||||BAA5|0|0|1|0|1|0"});
  const auto voor = t.rijen;
  auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
  const auto b = Module1::codeboom_bouwen(t, {"C", 0, "1"}, kn);
  EXPECT_EQ(t.rijen, voor);
  std::string a = "Eerste", c;
  // The expected text comes from the same function the build should use. The check that it differs
  // from Eerste keeps the test from passing when nothing is replaced.
  Module1::klassetekst_bepalen("BAA5", a, c);
  ASSERT_EQ(b.knopen.size(), 5u) << (b.overgeslagen.empty() ? -1 : b.overgeslagen[0]);
  EXPECT_NE(a, "Eerste");
  EXPECT_EQ(b.knopen[4].tekst, " " + a);
}

TEST(Codeboom, LastRowCountsKeptRowsAndARebuildEmptiesTheRest) {
  testsupport::Omgeving o;
  auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
  Module1::codeboom_bouwen(codetabel_van(kKlein), {}, kn);
  EXPECT_EQ(kn.codeboom_laatste, 8);
  Module1::codeboom_bouwen(codetabel_van({kKlein[0], kKlein[1]}), {}, kn);
  EXPECT_EQ(kn.codeboom_laatste, 1);
  for (int r = 2; r < Module1::kCodeboomRijen; ++r) EXPECT_EQ(kn.codeboom_knopen[static_cast<size_t>(r)][1], "") << r;
  Module1::codeboom_bouwen(Module1::Codetabel{}, {}, kn);
  // -1 means no lines at all; 0 would mean one line.
  EXPECT_EQ(kn.codeboom_laatste, -1);
  EXPECT_EQ(kn.codeboom_knopen[0][0], "");
  // Every row left out by the filter: no rows kept.
  Module1::codeboom_bouwen(codetabel_van({"B|Leiding||||||||||B|0|0|0|0|0|0"}), {"C", 0, "1"}, kn);
  EXPECT_EQ(kn.codeboom_laatste, -1);
}

TEST(Codeboom, RowsBreakingTheTreeAreSkippedAndNamedOnce) {
  testsupport::Omgeving o;
  std::vector<std::string> regels = kKlein;
  // The small tree occupies rows 0 to 8, so the added rows are 9 to 13. Of these, 11 and 13 are
  // sound and must survive between the faulty ones.
  regels.push_back("B|||B=Nog eens||||||||DAB|0|1|1|0|0|0");    // duplicate key DAB
  regels.push_back("X|||X=Wees||||||||DX|0|1|x|0|0|0");         // column 14 not a number
  regels.push_back("E|Nieuw||||||||||E|0|0|1|0|0|0");
  regels.push_back("A|||A=Zonder groep||||||||EAA|0|1|1|0|0|0");  // level 3 before its level 2
  regels.push_back("A||Groep|||||||||EA|0|0|1|0|0|0");
  // The window variant takes no arguments, so table, standard and language have to be in the
  // shared state first.
  Module1::codetabel() = codetabel_van(regels);
  Module1::state().inspectiesysteem = 0;
  Module1::state().taal = 1;
  const auto b = Module1::codeboom_bouwen_voor_venster();
  // Row 12 stays skipped although its group EA follows in row 13: a parent has to come before its
  // children.
  EXPECT_EQ(b.overgeslagen, (std::vector<int>{9, 10, 12}));
  const auto s = sleutels(b);
  EXPECT_EQ(std::set<std::string>(s.begin(), s.end()).size(), s.size());
  EXPECT_EQ(s.back(), "EA");
  // Three skipped rows, one message. It counts lines from 1, so rows 9, 10 and 12 appear as 10, 11
  // and 13.
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find("code_EN_tree_NW_2.csv: 10, 11, 13"), std::string::npos)
      << o.dialogs().getoond[0].tekst;
}

TEST(Codeboom, MoreThanTheNodeTableHoldsIsCutAtItsLastRow) {
  testsupport::Omgeving o;
  Module1::Codetabel t;
  t.rijen.resize(2100);
  t.rijen[0] = codetabel_van({"B|Leiding||||||||||B|0|0|1|0|0|0"}).rijen[0];
  t.rijen[1] = codetabel_van({"A||Toestand|||||||||BA|0|0|1|0|0|0"}).rijen[0];
  for (size_t r = 2; r < t.rijen.size(); ++r) {
    const std::string k = std::to_string(r);
    // The row number is part of the code, so every key is unique. Otherwise rows would be skipped
    // as duplicates and the limit would never be reached.
    t.rijen[r] = codetabel_van({k + "|||tekst||||||||BA" + k + "|0|1|1|0|0|0"}).rijen[0];
  }
  auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
  const auto b = Module1::codeboom_bouwen(t, {}, kn);
  EXPECT_EQ(kn.codeboom_laatste, Module1::kCodeboomRijen - 1);
  // Rows 0 to 2000 fill the 2001 lines; the other 99 are reported as skipped, starting with row
  // 2001.
  EXPECT_EQ(b.overgeslagen.size(), 2100u - 2001u);
  EXPECT_EQ(b.overgeslagen.front(), 2001);
}

TEST(Codeboom, NodeKeysTakenApartUnderBothStandards) {
  testsupport::Omgeving o;
  struct Geval {
    std::string sleutel;
    int systeem;
    std::string hoofd, kar1, kar2, kwan1, kwan2;
  };
  // The same keys are read under both standards: system 0 takes the quantities from the key,
  // system 1 leaves those in the record alone. A key without kls empties both characterisations,
  // and kar1 may be two letters long, as in AED.
  const std::vector<Geval> gevallen = {
      {"BABklsAkar1Akar2kwan1kwan2", 0, "BAB", "A", "", "", ""},
      {"BABklsAkar1Akar2kwan1kwan2", 1, "BAB", "A", "", "oud1", "oud2"},
      {"BAB", 0, "BAB", "", "", "", ""},
      {"BAB", 1, "BAB", "", "", "oud1", "oud2"},
      {"BAFklsIkar1Ikar2Ckwan15kwan210", 0, "BAF", "I", "C", "5", "10"},
      {"BAFklsIkar1Ikar2Ckwan15kwan210", 1, "BAF", "I", "C", "oud1", "oud2"},
      {"AEDklsAkar1AAkar2kwan1kwan2", 0, "AED", "AA", "", "", ""},
  };
  for (const auto& g : gevallen) {
    auto& r = Module1::records();
    // Old values go in first, so that a field left alone can be told from one that was emptied.
    r.waar_kwan1 = "oud1";
    r.waar_kwan2 = "oud2";
    // Longer than any new value, so leftover characters behind a shorter one would show.
    r.waar_kar1 = "zzzzz";
    Module1::state().inspectiesysteem = g.systeem;
    Module1::knoopsleutel_ontleden(g.sleutel);
    EXPECT_EQ(r.waar_hoofdcode.str(), g.hoofd);
    EXPECT_EQ(r.waar_kar1.getrimd(), g.kar1) << g.sleutel;
    EXPECT_EQ(r.waar_kar2.getrimd(), g.kar2) << g.sleutel;
    EXPECT_EQ(r.waar_kwan1.getrimd(), g.kwan1) << g.sleutel << g.systeem;
    EXPECT_EQ(r.waar_kwan2.getrimd(), g.kwan2) << g.sleutel << g.systeem;
    // The record field keeps its fixed width of 15 after the assignment, which is why the
    // comparisons above trim first.
    EXPECT_EQ(r.waar_kwan1.str().size(), 15u);
  }
}

// Every row of each shipped code-tree file, for each standard, language and method, gives nodes
// with unique keys and breaks no rule.
TEST(Codeboom, ShippedFilesGiveEveryRowANodeWithAUniqueKey) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  for (int systeem : {0, 1})
    for (int taal : {1, 2, 3, 4, 5})
      for (const char* methode : {"A", "C"}) {
        auto& s = Module1::state();
        s.inspectiesysteem = systeem;
        s.taal = taal;
        // Set before codetabel_bijwerken, which takes no arguments and works from the shared
        // state.
        Module1::records().alg_waarden[4] = methode;
        Module1::codetabel_bijwerken();
        const auto& t = Module1::codetabel();
        // An empty or cut-off table would satisfy the checks below without testing anything, so
        // the run stops here.
        ASSERT_GT(t.aantal, 300);
        auto kn_ = std::make_unique<Module1::Codeboom>();
  auto& kn = *kn_;
        const auto b = Module1::codeboom_bouwen(t, {methode, systeem, "1"}, kn);
        const std::string wat = std::to_string(systeem) + "/" + std::to_string(taal) + "/" + methode;
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(b.overgeslagen.empty()) << wat << " row " << b.overgeslagen.front();
        size_t teksten = 0;
        int rijen = 0;
        for (int r = 0; r < t.aantal; ++r) {
          const auto& rij = t.rijen[static_cast<size_t>(r)];
          // Repeats the stationary filter, so that the expected counts cover just the rows the
          // build keeps.
          if (std::string(methode) == "C" && Module1::bijsnijden(rij[14]) == "0") continue;
          ++rijen;
          // Each filled text column from 1 to 6 gives one node, so a row with two texts counts
          // twice. The root is added in the comparison.
          for (size_t c = 1; c <= 6; ++c) teksten += Module1::bijsnijden(rij[c]).empty() ? 0 : 1;
        }
        EXPECT_EQ(b.knopen.size(), teksten + 1) << wat;
        // The last line follows the number of rows, not of nodes: 400 kept rows would give 399,
        // however many texts they hold.
        EXPECT_EQ(kn.codeboom_laatste, rijen - 1) << wat;
        std::set<std::string> uniek;
        for (const auto& k : b.knopen) uniek.insert(k.sleutel);
        EXPECT_EQ(uniek.size(), b.knopen.size()) << wat;
      }
}

// A stationary build leaves the code table byte for byte as it was read.
TEST(Codeboom, StationaryBuildOfAShippedFileLeavesTheTable) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  for (int systeem : {0, 1}) {
    Module1::state().inspectiesysteem = systeem;
    Module1::records().alg_waarden[4] = "C";
    Module1::codetabel_bijwerken();
    // A full copy, since the build works on the shared table itself and a reference would compare
    // the table with itself.
    const auto voor = Module1::codetabel().rijen;
    Module1::codeboom_bouwen_voor_venster();
    EXPECT_EQ(Module1::codetabel().rijen, voor);
    // At least one row was kept, so the unchanged table is not the outcome of a build that did
    // nothing.
    EXPECT_GE(Module1::codeboom().codeboom_laatste, 0);
  }
}

}  // namespace
