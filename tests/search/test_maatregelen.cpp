/*
 * Tests the planning of sewer repairs from damage rows, from one rule on a small table up to the
 * window's buttons. Damage rows go into a Schadetabel and rule lines are parsed and applied in
 * order. The table remembers which rows are used up, while proposal and measure lines pile up in
 * two strings. The Planning tests do the same through files: they write a damage list, a model and
 * scripted dialog answers into a temporary user folder, run a planning and compare the files it
 * writes. A last test covers the unit price list that a planning run also loads.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/folders.h"
#include "search/maatregelen.h"
#include "search/forms/frm_zoeken.h"
#include "search/maatregelplanning.h"

namespace fs = std::filesystem;
using namespace Zoeken;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// A null einde means a damage at one point: tabel_van then writes positie into the end field too.
struct Schade {
  const char* code;
  const char* positie;
  const char* einde;
};

// A pipe's damage rows as excel_en.txt carries them.
Schadetabel tabel_van(const std::vector<Schade>& schades, const std::string& van = "A", const std::string& naar = "B") {
  Schadetabel t;
  // Field 7 holds the damage code, 9 and 10 the start and end position, and field 6 repeats the
  // start node. Measure lines keep this layout with the measure code in field 7, which is why
  // later tests look there.
  for (const Schade& s : schades) t.rij_toevoegen({"Straat", van, naar, "", "R1", "", van, s.code, "", s.positie, s.einde ? s.einde : s.positie, ""});
  return t;
}

// A rule line from its fields; the rest empty.
std::string regel(std::vector<std::string> velden) {
  // Field 0 is the type, 1-3 the base condition, 4-6 and 7-9 the further conditions, 10-18 three
  // exclusions, 19-20 the texts and 21-22 the two codes. Padding to 23 lets a case stop at its
  // last meaningful field; a longer list would be cut.
  velden.resize(23);
  std::string r;
  for (size_t i = 0; i < velden.size(); ++i) r += (i ? "\t" : "") + velden[i];
  return r;
}

// Lists the rows a measure was planned on, the base damages. Rows that only helped to meet a
// condition show up in gebruikt instead.
std::vector<int> voorgesteld(const Schadetabel& t) {
  std::vector<int> uit;
  for (int r = 0; r < t.rijen(); ++r)
    if (t.maatregel_aantallen[static_cast<size_t>(r)] > 0) uit.push_back(r);
  return uit;
}
// Lists the rows a proposal has consumed, base and partners alike; later rules can no longer use
// them.
std::vector<int> gebruikt(const Schadetabel& t) {
  std::vector<int> uit;
  for (int r = 0; r < t.rijen(); ++r)
    if (t.schade_gebruikt[static_cast<size_t>(r)]) uit.push_back(r);
  return uit;
}

std::vector<std::string> regels_van(const std::string& tekst) { return Module1::tekstregels(tekst); }

}  // namespace

TEST(Maatregelregels, DamageCodesAreReadOnceAndBaiBajLetterFirst) {
  // Three characters of main code are normally followed by class and then letter: BAB2A gives 2
  // and A. BAI and BAJ have them swapped, so BAJA3 gives A and 3.
  const auto t = tabel_van({{"BAB2A", "12,3", "13.5"}, {"BAJA3", "1", nullptr}, {"BAIZ2", "x", nullptr}, {"BA", "", nullptr},
                            {"BDAX", "0", nullptr}});
  EXPECT_EQ(t.codes[0].hoofdcode, "BAB");
  EXPECT_EQ(t.codes[0].klasse, 2);
  EXPECT_EQ(t.codes[0].kar, "A");
  // Comma and point both work as the decimal sign, whatever mix one row holds.
  EXPECT_DOUBLE_EQ(t.codes[0].positie, 12.3);
  EXPECT_DOUBLE_EQ(t.codes[0].einde, 13.5);
  EXPECT_EQ(t.codes[1].klasse, 3);
  EXPECT_EQ(t.codes[1].kar, "A");
  EXPECT_EQ(t.codes[2].klasse, 2);
  EXPECT_EQ(t.codes[2].kar, "Z");
  // A position that is no number reads as 0 instead of failing.
  EXPECT_DOUBLE_EQ(t.codes[2].positie, 0);
  EXPECT_EQ(t.codes[3].hoofdcode, "BA ");  // padded, never empty
  EXPECT_EQ(t.codes[3].kar, "");
  EXPECT_EQ(t.codes[4].klasse, 0);  // a letter where the class stands
}

TEST(Maatregelregels, RuleTypesAndShortLines) {
  // The type is compared as a number after trimming, so "1.0" counts as 1. Text that is not wholly
  // a number, an empty field and numbers other than 0 and 1 all become -1.
  for (const auto& [tekst, type] : std::vector<std::pair<const char*, int>>{{"0", 0}, {" 1 ", 1}, {"2", -1}, {"x", -1}, {"", -1}, {"1x", -1}, {"1.0", 1}})
    EXPECT_EQ(regeltype(tekst), type) << tekst;
  // A line that stops after four fields is valid: the missing ones read as empty, and spaces
  // around the type and the condition fields are dropped.
  const Maatregelregel r = regel_lezen(" 0 \t BAB \t3\tB");
  EXPECT_EQ(r.tiepe, 0);
  EXPECT_EQ(r.wel[0].hfd, "BAB");
  EXPECT_EQ(r.wel[0].kls, 3);
  EXPECT_EQ(r.wel[1].hfd, "");
  EXPECT_EQ(r.code1, "");
  // The codes are taken as they stand.
  EXPECT_EQ(regel_lezen(regel({"0", "BAB", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", " C1", "C2 "})).code2, "C2 ");
}

TEST(Maatregelregels, WhichDamagesARuleProposes) {
  // One case: the damages of a single pipe, the rules run over it, and the row numbers expected as
  // base and as used. A partner row belongs only in gebruikt.
  struct Geval {
    const char* naam;
    std::vector<Schade> schades;
    std::vector<std::vector<std::string>> regels;  // applied in order
    std::vector<int> voorstellen;                   // base rows
    std::vector<int> gebruikt;
  };
  // Type 0 wants the partner at the same position: 0.10 and 0.34 match, 0.10 and 0.35 do not. In
  // doubles 0.35 - 0.10 lands just under 0.25, so the way the limit is computed matters here. Type
  // 1 wants it within the base's stretch, ends included: for 1.00 to 2.00, 2.00 counts and 2.01
  // does not. Class 0 in a further condition means exactly class 0 under type 0 but any class
  // under type 1, and in an exclusion it matches any class.
  const std::vector<Geval> gevallen = {
      {"base condition alone: every fitting damage, row 0 too",
       {{"BAB2A", "1", nullptr}, {"BAB3B", "2", nullptr}, {"BAC2", "3", nullptr}}, {{"0", "BAB"}}, {0, 1}, {0, 1}},
      {"class and characterisation of the base", {{"BAB2A", "1", nullptr}, {"BAB3B", "2", nullptr}}, {{"0", "BAB", "2"}}, {0}, {0}},
      {"characterisation of the base", {{"BAB2A", "1", nullptr}, {"BAB3B", "2", nullptr}}, {{"0", "BAB", "0", "B"}}, {1}, {1}},
      {"empty hfd1 gives nothing", {{"BAB2A", "1", nullptr}, {"   ", "1", nullptr}}, {{"0", "", "", ""}}, {}, {}},
      {"type 0: class 0 finds only class 0", {{"BAB2", "1", nullptr}, {"BAF1", "1.1", nullptr}, {"BAF", "1.2", nullptr}},
       {{"0", "BAB", "", "", "BAF", "0"}}, {0}, {0, 2}},
      {"type 0: class 0 and no damage of class 0", {{"BAB2", "1", nullptr}, {"BAF1", "1.1", nullptr}}, {{"0", "BAB", "", "", "BAF", "0"}}, {}, {}},
      {"type 0: 0.25 m apart is another position", {{"BAB2", "0.10", nullptr}, {"BAF2", "0.35", nullptr}}, {{"0", "BAB", "", "", "BAF", "2"}}, {}, {}},
      {"type 0: 0.24 m apart is the same position", {{"BAB2", "0.10", nullptr}, {"BAF2", "0.34", nullptr}}, {{"0", "BAB", "", "", "BAF", "2"}}, {0}, {0, 1}},
      {"type 0: characterisation of the second", {{"BAB2", "1", nullptr}, {"BAF2A", "1", nullptr}}, {{"0", "BAB", "", "", "BAF", "2", "B"}}, {}, {}},
      {"type 1: both ends of the stretch count",
       {{"BAB2", "1.00", "2.00"}, {"BAF2", "2.00", nullptr}, {"BAB2", "5.00", "6.00"}, {"BAF2", "5.00", nullptr}},
       {{"1", "BAB", "", "", "BAF", "0"}}, {0, 2}, {0, 1, 2, 3}},
      {"type 1: past the end", {{"BAB2", "1.00", "2.00"}, {"BAF2", "2.01", nullptr}}, {{"1", "BAB", "", "", "BAF"}}, {}, {}},
      {"type 1: the third condition gets the range test",
       {{"BAB2", "1.00", "3.00"}, {"BBF3", "2.00", nullptr}, {"BAF2", "2.50", nullptr}},
       {{"1", "BAB", "2", "", "BBF", "0", "", "BAF", "2"}}, {0}, {0, 1, 2}},
      {"type 0: the third condition", {{"BAB2", "1", nullptr}, {"BAF2", "1", nullptr}, {"BDA", "1.3", nullptr}},
       {{"0", "BAB", "", "", "BAF", "2", "", "BDA"}}, {}, {}},
      {"a row meets its own second condition", {{"BAB2", "1", nullptr}, {"BAB2", "4", nullptr}}, {{"0", "BAB", "2", "", "BAB", "2"}}, {0, 1}, {0, 1}},
      {"a negative condition row n fits excludes it", {{"BAB2", "1", nullptr}}, {{"0", "BAB", "", "", "", "", "", "", "", "", "BAB", "0"}}, {}, {}},
      {"a negative class other than the damage's",
       {{"BAB2", "1", nullptr}, {"BBF3", "1.1", nullptr}}, {{"0", "BAB", "", "", "", "", "", "", "", "", "BBF", "4", "", "BDA"}}, {0}, {0}},
      {"the third exclusion", {{"BAB2", "1", nullptr}, {"BBF3", "1.1", nullptr}},
       {{"0", "BAB", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "BBF", "3"}}, {}, {}},
      {"BAJA3 as base", {{"BAJA3", "1", nullptr}, {"BAJB3", "2", nullptr}, {"BABA3", "3", nullptr}}, {{"0", "BAJ", "3", "A"}}, {0}, {0}},
      {"BAJA3 as exclusion", {{"BAB2", "6", nullptr}, {"BAJA3", "6", nullptr}},
       {{"0", "BAB", "", "", "", "", "", "", "", "", "BAJ", "3"}}, {}, {}},
      {"BAJA3 as second damage", {{"BAB2", "3", nullptr}, {"BAJA3", "3.1", nullptr}}, {{"0", "BAB", "", "", "BAJ", "3", "A"}}, {0}, {0, 1}},
      {"two rules: the first takes the damage", {{"BAB2", "1", nullptr}}, {{"0", "BAB"}, {"0", "BAB", "2"}}, {0}, {0}},
      {"a second damage once used is gone",
       {{"BAB2", "1", nullptr}, {"BAF2", "1", nullptr}, {"BAB3", "1.1", nullptr}},
       {{"0", "BAB", "2", "", "BAF", "2"}, {"0", "BAF"}, {"0", "BAB", "3", "", "BAF", "2"}}, {0}, {0, 1}},
      {"any other type: base alone plans", {{"BAB2", "1", nullptr}}, {{"x", "BAB", "", "", "", "", "", "", "", "", "BAB"}}, {0}, {0}},
      {"any other type: a second condition never holds", {{"BAB2", "1", nullptr}}, {{"7", "BAB", "", "", "BAB"}}, {}, {}},
  };
  for (const Geval& g : gevallen) {
    // Each case gets a fresh table, because the used marks would otherwise leak into the next one.
    Schadetabel t = tabel_van(g.schades);
    std::string voorstellen, maatregelen;
    // The rules share one table, so a row taken by an earlier rule is gone for a later one; that
    // makes the order of the rules part of the result. The row bounds are inclusive, hence rijen()
    // - 1.
    for (const auto& r : g.regels) regel_toepassen(t, regel_lezen(regel(r)), 0, t.rijen() - 1, "", voorstellen, maatregelen);
    EXPECT_EQ(voorgesteld(t), g.voorstellen) << g.naam;
    EXPECT_EQ(gebruikt(t), g.gebruikt) << g.naam;
    // Both texts get exactly one line per base row. A case without proposals relies on an empty
    // text splitting into zero lines.
    EXPECT_EQ(regels_van(voorstellen).size(), g.voorstellen.size()) << g.naam;
    EXPECT_EQ(regels_van(maatregelen).size(), g.voorstellen.size()) << g.naam;
  }
}

TEST(Maatregelregels, OnlyTheRowsOfThePipeAreSearched) {
  // Rows 0 and 3 belong to other pipes: the second damage at the same position is not there.
  Schadetabel t = tabel_van({{"BAF2", "1", nullptr}, {"BAB2", "1", nullptr}, {"BAC1", "5", nullptr}, {"BAF2", "1", nullptr}});
  std::string v, m;
  // Rows 1 and 2 are the pipe. The BAB2 in row 1 would be planned if the search for its partner
  // ran on into row 0 or row 3.
  regel_toepassen(t, regel_lezen(regel({"0", "BAB", "", "", "BAF", "2"})), 1, 2, "", v, m);
  EXPECT_TRUE(v.empty());
  // The same bounds hold for the base: BAF2 stands only in rows 0 and 3, so this rule finds
  // nothing to start from.
  regel_toepassen(t, regel_lezen(regel({"0", "BAF"})), 1, 2, "", v, m);
  EXPECT_TRUE(v.empty());
}

TEST(Maatregelregels, ProposalAndMeasuresLinesByteForByte) {
  testsupport::Omgeving o;
  // The BAF2 at 12.40 lies 0.10 m from the base's 12.30, near enough for the type 0 rule below.
  Schadetabel t = tabel_van({{"BAB3B", "12.30", "12.80"}, {"BAF2", "12.40", nullptr}});
  // These are named variables because the call changes some of its arguments, and the checks
  // afterwards read them back. In the call, hfd5 belongs to the third positive condition, while
  // hfd3, hfd4 and hfd6 are the exclusions.
  std::string voorstellen, maatregelen, tiepe = "0", hfd1 = "BAB", kar12 = "B", hfd2 = "BAF", kar22, hfd5, kar52, hfd3 = "BBF", kar32 = "x",
                                       hfd4, kar42, hfd6, kar62, tekst1 = "Scheur", tekst2 = "Repareren", code1 = "C1", code2 = "C2",
                                       verharding = " 2";
  // A class may arrive as text or as a number. The mix covers plain digits, digits followed by a
  // letter, a letter alone, an empty text and a value that is already a number.
  Module1::TekstOfGetal kls1 = std::string("3"), kls2 = std::string("2"), kls5 = std::string(), kls3 = std::string("4x"),
                        kls4 = std::string("a"), kls6 = 0.0;
  int t1 = 0, t2 = 1, teller = 2, teller_m = 2;
  combi_schade_zoek2(t, voorstellen, maatregelen, tiepe, t1, t2, hfd1, kls1, kar12, hfd2, kls2, kar22, hfd5, kls5, kar52, hfd3, kls3,
                     kar32, hfd4, kls4, kar42, hfd6, kls6, kar62, tekst1, tekst2, teller, code1, code2, teller_m, verharding);
  // The proposal repeats the conditions after conversion, so "4x" is printed as 4 and an empty
  // class as 0. The spaces around the numbers belong to the format.
  EXPECT_EQ(voorstellen,
            "Straat\tA\tB\tA\tBAB3B\t12.30\t12.80\tScheur\tRepareren\t(+ voorwaarden:BAB\t 3 \tB\tBAF\t 2 \t\t\t 0 \t)\t"
            "(-/- voorwaarden: BBF\t= 4 \tx\t\t= 0 \t\t\t= 0 \t)\r\n");
  // This is the base's damage row with the measure code in place of the damage code; the partner
  // row gets no line of its own.
  EXPECT_EQ(maatregelen, "Straat\tA\tB\t\tR1\t\tA\tC2\t\t12.30\t12.80\t\r\n");
  // The classes are left behind as numbers: std::get<double> would throw if a variable still held
  // its text. "4x" keeps its leading 4 and "a" becomes 0.
  EXPECT_EQ(std::get<double>(kls1), 3);
  EXPECT_EQ(std::get<double>(kls3), 4);
  EXPECT_EQ(std::get<double>(kls4), 0);
  EXPECT_EQ(code1, "C2");  // the pavement chose the second code
  // Only the base row is counted, while both rows are marked as used.
  EXPECT_EQ(t.maatregel_aantallen, (std::vector<int>{1, 0}));
  EXPECT_EQ(t.schade_gebruikt, (std::vector<unsigned char>{1, 1}));

  // An empty pavement keeps the first code.
  Schadetabel u = tabel_van({{"BAB3B", "1", nullptr}});
  std::string v, m;
  regel_toepassen(u, regel_lezen(regel({"0", "BAB", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "C1", "C2"})), 0, 0,
                  "", v, m);
  EXPECT_EQ(m, "Straat\tA\tB\t\tR1\t\tA\tC1\t\t1\t1\t\r\n");
}

TEST(Maatregelregels, TheTableLoadsEveryFieldButTheLast) {
  Schadetabel t;
  // Four lines in one text: one closed by a tab, an empty one, one with more fields than a row
  // holds, and one ended by neither tab nor line break. The closing tab is what saves "c" in the
  // first line; "z" in the last has none and is lost.
  t.laden("a\tb\tc\t\r\n\r\n0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t\nx\ty\tz");
  ASSERT_EQ(t.rijen(), 4);
  EXPECT_EQ(t.schaderijen[0][2], "c");
  // The empty line still takes up a row, so row numbers stay equal to line numbers.
  EXPECT_EQ(t.schaderijen[1][1], "");
  EXPECT_EQ(t.schaderijen[2][11], "11");  // fields past 12 ignored
  EXPECT_EQ(t.schaderijen[3][1], "y");
  EXPECT_EQ(t.schaderijen[3][2], "");  // the line's last field is never stored
  // No two of these rows share their first three fields, and each becomes a group of its own, the
  // empty row included.
  const auto groepen = strenggroepen(t);
  EXPECT_EQ(groepen.size(), 4u);
  Schadetabel leeg;
  leeg.laden("");
  EXPECT_EQ(leeg.rijen(), 0);
  EXPECT_TRUE(strenggroepen(leeg).empty());
}

// Gives each planning test its own program and user folders, helpers to fill and read them, and
// the table that the planning functions load and that the tests inspect afterwards.
class Planning : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the messages are loaded while the program folder points at the real data.
    // After that it moves to the test's own folder, where a price list exists only if the test
    // wrote one.
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    platform::programmamap_instellen(o.map() + "/prog");
    // The closing slash is needed because file names are pasted straight onto this path.
    gebruiker = o.map() + "/gebruiker/";
    fs::create_directories(gebruiker);
    Module1::state().gebruikersbestanden = gebruiker;
  }
  void fixtures() {
    for (const char* naam : {"excel_en.txt", "maat_filter.txt", "maat_filter_lekkage.txt"})
      fs::copy_file(std::string(KV_FIXTURES_DIR) + "/maatregelen/" + naam, gebruiker + naam);
  }
  // Answers for a run that goes through: yes to both questions and OK to the closing message. Call
  // it before each run, since a run uses the answers up; assigning also drops any that were left
  // over.
  void ja() { o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbOK}; }
  std::string uit(const std::string& naam) { return lees_bestand(gebruiker + naam); }
  testsupport::Omgeving o;
  std::string gebruiker;
  Schadetabel tabel;
};

TEST_F(Planning, BothPlanningsOverTheFixtureWithoutNetwork) {
  // Set before the runs because it decides how computed positions are written: the leakage check
  // further down expects 0,5 and 1,5 with a comma.
  Module1::state().decimaalteken = ",";
  fixtures();
  schrijf_bestand(o.map() + "/prog/Maatregelen eenheidsprijzen.txt", "Liner/deelliner + putten\t 12,50 \t13\r\nKort\r\n");
  ja();
  const Planningsuitkomst p = maatregelen_plannen(tabel);
  ASSERT_TRUE(p.uitgevoerd);
  // The planning loads the price list itself; the test only put the file beside the program.
  EXPECT_TRUE(Beheer_Module1::beheernet().maatregelen_geladen);
  const auto voorstellen = regels_van(uit("maatregelen voorgesteld.txt"));
  const auto kaart = regels_van(uit("excel_en_maatregel.txt"));
  // Read this before the leakage run below, which writes the same file again.
  const auto aantallen = regels_van(uit("maatregel_aantal.txt"));
  ASSERT_FALSE(voorstellen.empty());
  EXPECT_EQ(kaart.size(), voorstellen.size());
  EXPECT_EQ(aantallen.size(), static_cast<size_t>(tabel.rijen()));  // more rows than 201: every row its line
  int geteld = 0;
  for (size_t r = 0; r < aantallen.size(); ++r) {
    // A count line is either empty or a 1 between spaces, so adding up the filled lines gives the
    // number of planned base damages.
    EXPECT_TRUE(aantallen[r].empty() || aantallen[r] == " 1 ") << r;
    geteld += aantallen[r].empty() ? 0 : 1;
  }
  EXPECT_EQ(geteld, static_cast<int>(voorstellen.size()));  // one proposal per base damage at most
  // Without a network every pipe gets the first code; each map line is its damage row with the code.
  for (const auto& l : kaart) {
    const auto v = Module1::splitsen(l, '\t');
    ASSERT_EQ(v.size(), 12u) << l;
    // Field 7 is the measure code. The check takes a V in it as the mark of a rule's second code,
    // which needs a pavement and so cannot turn up here.
    EXPECT_EQ(v[7].find('V'), std::string::npos) << l;
  }
  // The edge-case pipes: 0.25 m apart proposes nothing there, 0.24 m does; the type-1 third
  // condition holds; BAJA3 with a BAI beside it is excluded, the other is planned.
  const std::string alles = uit("maatregelen voorgesteld.txt");
  EXPECT_EQ(alles.find("BAB3B\t0.10\t0.10\tScheur met vervorming"), std::string::npos);
  EXPECT_NE(alles.find("Hoek\tQ1\tQ2\tQ1\tBAB3B\t5.00\t5.00\tScheur met vervorming"), std::string::npos);
  EXPECT_NE(alles.find("Hoek\tQ2\tQ3\tQ2\tBAB2A\t1.00\t2.00\tScheur met infiltratie"), std::string::npos);
  EXPECT_NE(alles.find("Hoek\tQ3\tQ4\tQ3\tBAJA3\t3.00\t3.00\tVerzakking"), std::string::npos);
  EXPECT_EQ(alles.find("Hoek\tQ3\tQ4\tQ3\tBAJA3\t4.00"), std::string::npos);
  // The short rule line plans on BBF2 with empty codes.
  EXPECT_NE(uit("excel_en_maatregel.txt").find("Hoek\tQ4\tQ5\t\tRX\t\tQ4\t\t\t1.00\t1.00\t\r\n"), std::string::npos);

  // The first run used up its answers, so the leakage run needs a new set.
  ja();
  const Planningsuitkomst l = lekkage_plannen(tabel);
  ASSERT_TRUE(l.uitgevoerd);
  EXPECT_GT(l.zonder_lengte, 0);
  // The last dialog must report the same count as the result, glued directly behind message 437.
  EXPECT_NE(o.dialogs().getoond.back().tekst.find(Module1::melding(437) + std::to_string(l.zonder_lengte)), std::string::npos);
  const std::string lekkage = uit("excel_en_maatregel_lekkage.txt");
  EXPECT_EQ(lekkage.find("BAE2"), std::string::npos);  // no length, no whole liner
  // A partial liner reaches 0.5 m to either side of the damage: a BBF2 at 1.00 gives 0,5 to 1,5.
  EXPECT_NE(lekkage.find("Hoek\tQ4\tQ5\t\tRX\t\tQ4\tBBB2A\t\t 0,5 \t 1,5 \t\r\n"), std::string::npos);
  EXPECT_EQ(lekkage.find("BBF4\t\t4,50"), std::string::npos);  // class 4 switched off
  EXPECT_EQ(regels_van(uit("maatregelen voorgesteld_lekkage.txt")).size(), regels_van(lekkage).size());
  // The leakage run rewrites the count file with empty lines only, so the marks of the first
  // planning are gone.
  const auto leeg = regels_van(uit("maatregel_aantal.txt"));
  EXPECT_TRUE(std::all_of(leeg.begin(), leeg.end(), [](const std::string& r) { return r.empty(); }));

  // Copies the results to a folder named in the environment, and does nothing if the variable is
  // unset or empty. Both runs are over by now, so the count file copied is the one from the
  // leakage run.
  if (const char* m = std::getenv("KAV_MAATREGELEN"); m && *m) {
    fs::create_directories(m);
    for (const char* naam : {"maatregelen voorgesteld.txt", "excel_en_maatregel.txt", "maatregel_aantal.txt",
                             "maatregelen voorgesteld_lekkage.txt", "excel_en_maatregel_lekkage.txt"})
      fs::copy_file(gebruiker + naam, std::string(m) + "/" + naam, fs::copy_options::overwrite_existing);
  }
}

// The stops are tried in the order the planning meets them: the question, the damage list, the
// model. Each script holds just the answers needed to reach its stop.
TEST_F(Planning, AStoppedRunLeavesThePreviousPlan) {
  schrijf_bestand(gebruiker + "maatregelen voorgesteld.txt", "vorige\r\n");
  // No to the first question.
  o.dialogs().antwoorden = {platform::vbNo};
  EXPECT_FALSE(maatregelen_plannen(tabel).uitgevoerd);
  // No damage list.
  o.dialogs().antwoorden = {platform::vbYes, platform::vbOK};
  EXPECT_FALSE(maatregelen_plannen(tabel).uitgevoerd);
  EXPECT_EQ(o.dialogs().getoond.back().tekst, "Draai eerst de functie: Zet klaar voor kaart!!");
  // No model.
  schrijf_bestand(gebruiker + "Excel_EN.txt", "Straat\tA\tB\t\tR\t\tA\tBAB2\t\t1\t1\t\t\r\n");
  o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbOK};
  EXPECT_FALSE(maatregelen_plannen(tabel).uitgevoerd);
  EXPECT_EQ(o.dialogs().getoond.back().tekst, "Maak eerst een bestand met de maatregel voorwaarden: maat_filter.txt");
  o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbOK};
  EXPECT_FALSE(lekkage_plannen(tabel).uitgevoerd);
  EXPECT_EQ(o.dialogs().getoond.back().tekst, "Maak eerst een bestand met de maatregel voorwaarden: maat_filter_lekkage.txt");
  // Output may only be opened once all checks have passed: the old proposals must survive and no
  // new measures file may appear.
  EXPECT_EQ(uit("maatregelen voorgesteld.txt"), "vorige\r\n");
  EXPECT_FALSE(fs::exists(gebruiker + "excel_en_maatregel.txt"));

  // An empty model and an empty damage list plan nothing and still write 201 count lines.
  schrijf_bestand(gebruiker + "Excel_EN.txt", "");
  // A model with headings only is valid and holds no rules; in the other tests the rules start at
  // the third line.
  schrijf_bestand(gebruiker + "maat_filter.txt", "kop\r\n");
  ja();
  EXPECT_TRUE(maatregelen_plannen(tabel).uitgevoerd);
  EXPECT_EQ(uit("maatregelen voorgesteld.txt"), "");
  // The count file has a minimum length of 201 lines, so even a table without rows gives 201 empty
  // ones.
  EXPECT_EQ(uit("maatregel_aantal.txt"), [] {
    std::string s;
    for (int i = 0; i < 201; ++i) s += "\r\n";
    return s;
  }());
}

TEST_F(Planning, PavementFromTheManagementRecordsAndTheLeakageDensity) {
  // Pipe 0 runs K1–K2 (pavement " 2"), pipe 1 K2–K3 (pavement "1 "); nodes 45 m apart.
  const std::string beheer = o.map() + "/beheer";
  fs::create_directories(beheer);
  Module1::state().beheermap = beheer;
  // Pipes name their nodes by index. K1 to K2 is the root of 27² + 36² = 2025, so 45 m. The third
  // pipe has no end node, which the lookup has to cope with.
  Beheer_Module1::beheernet_zetten({{0, 1}, {1, 2}, {0, Beheer_Module1::kGeenKnoop}},
                                   {{"K1", "0", "0"}, {"K2", "27", "36"}, {"K3", "27", "36"}});
  // A record is 348 characters plus the line break, with the pavement in the two characters from
  // offset 173. Records follow the order of the pipes, so the length must be exact or the next
  // pipe would read the wrong place.
  const auto record = [](const std::string& verharding) {
    std::string r(348, 'x');
    r.replace(173, 2, verharding);
    return r + "\r\n";
  };
  schrijf_bestand(beheer + "/RIOO.TXT", record(" 2") + record("1 "));
  // The drawing holds K2–K1 the other way round; lower case on the inspection side.
  schrijf_bestand(gebruiker + "excel_en.txt",
                  "S\tk2 \tK1\t\tR1\t\tK2\tBAB2\t\t1\t1\t\t\r\n"
                  "S\tK2\tK3\t\tR2\t\tK2\tBAB2\t\t1\t1\t\t\r\n"
                  "S\tX1\tX2\t\tR3\t\tX1\tBAB2\t\t1\t1\t\t\r\n");
  schrijf_bestand(gebruiker + "maat_filter.txt", "kop\r\nkop\r\n" + regel({"0", "BAB", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                                                           "", "", "t1", "t2", "C1", "C2"}) + "\r\n");
  ja();
  ASSERT_TRUE(maatregelen_plannen(tabel).uitgevoerd);
  const auto kaart = regels_van(uit("excel_en_maatregel.txt"));
  ASSERT_EQ(kaart.size(), 3u);
  // "k2 " to K1 still finds pipe 0, because case, outer spaces and direction do not count. Its
  // pavement " 2" selects the second code.
  EXPECT_EQ(Module1::splitsen(kaart[0], '\t')[7], "C2");
  EXPECT_EQ(Module1::splitsen(kaart[1], '\t')[7], "C1");
  EXPECT_EQ(Module1::splitsen(kaart[2], '\t')[7], "C1");  // not on the drawing: no pavement carried over

  // Leakage: 3 × BBF2 over 45 m passes the first threshold; 2 get partial liners.
  schrijf_bestand(gebruiker + "maat_filter_lekkage.txt", "a\r\n1\t0\t0\t0\r\nb\r\n1\t0\t0\t0\r\nT1\r\n0.05\r\nc\r\n0\r\nT2\r\n1000\r\nf\r\n1\r\n");
  schrijf_bestand(gebruiker + "excel_en.txt",
                  "S\tK1\tK2\t\tR1\t\tK1\tBBF2\t\t1.00\t1.00\t\t\r\n"
                  "S\tK1\tK2\t\tR1\t\tK1\tBBF2\t\t2.00\t2.00\t\t\r\n"
                  "S\tK1\tK2\t\tR1\t\tK1\tBBF2\t\t3.00\t3.00\t\t\r\n"
                  "S\tK2\tK1\t\tR2\t\tK2\tBBF2\t\t12.3\t12.3\t\t\r\n"
                  "S\tK2\tK1\t\tR2\t\tK2\tBBF2X\t\t20\t20\t\t\r\n"
                  "S\tK2\tK1\t\tR2\t\tK2\tBBF2\t\t30\t30\t\t\r\n");
  ja();
  const Planningsuitkomst l = lekkage_plannen(tabel);
  ASSERT_TRUE(l.uitgevoerd);
  EXPECT_EQ(l.zonder_lengte, 0);
  // The whole liner is a single line from 0.00 to the pipe's length and replaces its three
  // damages. The other pipe gets one partial liner per damage, BBF2X included: 12.3 gives 11.8 to
  // 12.8.
  EXPECT_EQ(uit("excel_en_maatregel_lekkage.txt"),
            "S\tK1\tK2\t\tR1\t\tK1\tBAE2\t\t0.00\t 45\t\r\n"
            "S\tK2\tK1\t\tR2\t\tK2\tBBB2A\t\t 11.8 \t 12.8 \t\r\n"
            "S\tK2\tK1\t\tR2\t\tK2\tBBB2A\t\t 19.5 \t 20.5 \t\r\n"
            "S\tK2\tK1\t\tR2\t\tK2\tBBB2A\t\t 29.5 \t 30.5 \t\r\n");
  EXPECT_EQ(regels_van(uit("maatregelen voorgesteld_lekkage.txt"))[0], "S\tK1\tK2\tK1\tBBF2\t0.00\t 45\tLiner hele lengte\tLiner hele lengte");
  EXPECT_EQ(regels_van(uit("maatregelen voorgesteld_lekkage.txt"))[1], "S\tK2\tK1\tK2\tBBF2\t 11.8 \t 12.8 \tDeeliner\tDeelliner");
}

TEST_F(Planning, TheWindowsButtonRunsThePlanningForThreePipesUnderThreeRules) {
  // The first pipe meets the first rule, with BAF2 0.10 m from the base, and the second pipe meets
  // the BAJ rule. On the third pipe BBF3 lies 0.10 m from the BAB2A, so the exclusion in the last
  // rule leaves it without a plan.
  schrijf_bestand(gebruiker + "excel_en.txt",
                  "Kerkstraat\tP1\tP2\t\tR1\t\tP1\tBAB3B\t\t1.00\t1.00\t\t\r\n"
                  "Kerkstraat\tP1\tP2\t\tR1\t\tP1\tBAF2\t\t1.10\t1.10\t\t\r\n"
                  "Kerkstraat\tP2\tP3\t\tR2\t\tP2\tBAJA3\t\t4,00\t4,00\t\t\r\n"
                  "Markt\tP7\tP8\t\tR3\t\tP7\tBBF3\t\t2.00\t2.00\t\t\r\n"
                  "Markt\tP7\tP8\t\tR3\t\tP7\tBAB2A\t\t2.10\t2.10\t\t\r\n");
  schrijf_bestand(gebruiker + "maat_filter.txt",
                  "kop\r\nkop\r\n" +
                      regel({"0", "BAB", "3", "B", "BAF", "2", "", "", "", "", "", "", "", "", "", "", "", "", "", "Scheur", "Herstel", "BBB1", "BBB1V"}) +
                      "\r\n" + regel({"0", "BAJ", "3", "A", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Zakking", "Herleggen", "BAJR", "BAJRV"}) +
                      "\r\n" + regel({"0", "BAB", "", "", "", "", "", "", "", "", "BBF", "0", "", "", "", "", "", "", "", "Scheur", "Liner", "BAL", "BALV"}) +
                      "\r\n");
  Frm_inspectie inspectie;
  // The search window gets a pointer to the inspection window, which is declared first and
  // therefore outlives it.
  frm_zoeken z(&inspectie);
  ja();
  ASSERT_TRUE(z.Command9->isEnabled());
  // click() runs the connected planning before it returns, so the answers must be ready beforehand
  // and the files can be read straight after.
  z.Command9->click();
  EXPECT_EQ(uit("maatregelen voorgesteld.txt"),
            "Kerkstraat\tP1\tP2\tP1\tBAB3B\t1.00\t1.00\tScheur\tHerstel\t(+ voorwaarden:BAB\t 3 \tB\tBAF\t 2 \t\t\t 0 \t)\t"
            "(-/- voorwaarden: \t= 0 \t\t\t= 0 \t\t\t= 0 \t)\r\n"
            "Kerkstraat\tP2\tP3\tP2\tBAJA3\t4,00\t4,00\tZakking\tHerleggen\t(+ voorwaarden:BAJ\t 3 \tA\t\t 0 \t\t\t 0 \t)\t"
            "(-/- voorwaarden: \t= 0 \t\t\t= 0 \t\t\t= 0 \t)\r\n");
  EXPECT_EQ(uit("excel_en_maatregel.txt"),
            "Kerkstraat\tP1\tP2\t\tR1\t\tP1\tBBB1\t\t1.00\t1.00\t\r\nKerkstraat\tP2\tP3\t\tR2\t\tP2\tBAJR\t\t4,00\t4,00\t\r\n");
  // Read from the window's own table: rows 0 and 2 are the two bases, and the BAF2 in row 1 was
  // only a partner.
  EXPECT_EQ(z.schaderijen.maatregel_aantallen, (std::vector<int>{1, 0, 1, 0, 0}));
  EXPECT_EQ(regels_van(uit("maatregel_aantal.txt"))[0], " 1 ");
  if (const char* m = std::getenv("KAV_BEHEER"); m && *m) {
    fs::create_directories(m);
    for (const char* naam : {"maatregelen voorgesteld.txt", "excel_en_maatregel.txt"})
      fs::copy_file(gebruiker + naam, std::string(m) + "/" + naam, fs::copy_options::overwrite_existing);
  }
  // "Buren lekkage" from the same window.
  schrijf_bestand(gebruiker + "maat_filter_lekkage.txt", "a\r\n0\t1\r\nb\r\n0\t1\r\nT1\r\n0\r\nc\r\n0\r\nT2\r\n9\r\nf\r\n0\t1\r\n");
  ja();
  z.Command8->click();
  EXPECT_EQ(uit("excel_en_maatregel_lekkage.txt"), "Markt\tP7\tP8\t\tR3\t\tP7\tBBB2A\t\t 1.5 \t 2.5 \t\r\n");
}

TEST(Eenheidsprijzen, LoadedFromBesideTheProgram) {
  testsupport::Omgeving o;
  // Held by reference, so every later load shows through b without fetching it again.
  auto& b = Beheer_Module1::beheernet();
  Beheer_Module1::eenheidsprijzen_laden();
  EXPECT_FALSE(b.maatregelen_geladen);
  // The name differs in case from the one used in the planning test and is still found. The first
  // line has a field too many and the second too few.
  schrijf_bestand(o.map() + "/prog/maatregelen EENHEIDSPRIJZEN.txt", " Liner/deelliner + put \t 100 \t200\t300\textra\r\nKort\t5\r\n");
  Beheer_Module1::eenheidsprijzen_laden();
  ASSERT_TRUE(b.maatregelen_geladen);
  // With two prices loaded this is 1: it holds the index of the last entry, not the number of
  // entries.
  EXPECT_EQ(b.maatregelen_aantal, 1);
  // The name is trimmed and rewritten, "/" becoming "of" and "+" becoming "en". A fifth field is
  // dropped and missing ones stay empty.
  EXPECT_EQ(b.eenheidsprijzen[0], (std::array<std::string, 4>{"Linerofdeelliner en put", "100", "200", "300"}));
  EXPECT_EQ(b.eenheidsprijzen[1], (std::array<std::string, 4>{"Kort", "5", "", ""}));
  // The file gone: the list keeps what it held and counts as not loaded.
  fs::remove(o.map() + "/prog/maatregelen EENHEIDSPRIJZEN.txt");
  Beheer_Module1::eenheidsprijzen_laden();
  EXPECT_FALSE(b.maatregelen_geladen);
  EXPECT_EQ(b.eenheidsprijzen.size(), 2u);
}
