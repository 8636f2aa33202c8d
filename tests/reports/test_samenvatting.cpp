/*
 * Checks the lists that sum up the observations of each pipe or manhole in one row with a column
 * per code. The first tests work on the columns alone: Dutch coding keeps the highest class found,
 * Belgian coding looks a verdict up in an SB250 table and keeps the weightiest. The fixture tests
 * then build whole lists from a small tree of rows and observations and read the generated text
 * back. Lists 14 and 15, which show a verdict or the highest class in each cell, use another
 * table, tested on made-up text and on the shipped file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "rapport_instellingen.h"
#include "reports/lijst.h"
#include "reports/sb250.h"
#include "sb250_rij.h"

using namespace Rapport;

namespace {

std::string cellen(const Codekolommen& k, bool belgisch) {
  std::string s;
  for (const auto& c : k) s += (s.empty() ? "" : ",") + samenvattingscel(c, belgisch);
  return s;
}
// Gives the cell of one code. The answer "?" for a code without a column differs from "-", which
// stands for a column without a result.
std::string kolom(const Codekolommen& k, const std::string& code, bool belgisch = false) {
  for (const auto& c : k)
    if (c.code == code) return samenvattingscel(c, belgisch);
  return "?";
}

TEST(Samenvatting, DutchClassSearch) {
  struct Geval {
    std::vector<std::string> teksten;
    std::string code, cel;
  };
  // The highest class wins whatever the order, so 2, 4, 3 gives 4. Class 1 and a code without a
  // digit both show as "-". The class has to follow the column's code directly.
  const std::vector<Geval> gevallen = {
      {{"BAB2", "BAB4", "BAB3"}, "BAB", "4"},
      {{"BAB1"}, "BAB", "-"},
      {{"BAJB3"}, "BAJB", "3"},
      {{"BAJ3"}, "BAJB", "-"},  // no column BAJ among the four-letter ones
      {{"BABA2"}, "BAB", "-"},  // a characterisation letter where the class stands
      {{"BDD"}, "BDD", "-"},
      {{"BDD3"}, "BDD", "3"},
  };
  for (const auto& g : gevallen) {
    // Each case starts with new columns, because the search adds to what the columns already hold.
    Codekolommen k = samenvatting_kolommen(Samenvattingsoort::riool_nen);
    for (const auto& t : g.teksten) klasse_zoeken(k, t);
    EXPECT_EQ(kolom(k, g.code), g.cel) << g.teksten.front();
  }
  Codekolommen k = samenvatting_kolommen(Samenvattingsoort::riool_nen);
  ASSERT_EQ(k.size(), 28u);
  klasse_zoeken(k, "BAJB3");
  // BAJB is the twelfth of the 28 columns, so eleven dashes come before the 3.
  EXPECT_EQ(cellen(k, false), "-,-,-,-,-,-,-,-,-,-,-,3,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-");
  // The code is what stands between the first colon and the next, without the blanks around it; a
  // text without a colon has no code.
  EXPECT_EQ(codetekst("12.30: BAB3 : x"), "BAB3");
  EXPECT_EQ(codetekst("zonder dubbelepunt"), "");
  // the manhole columns: DAB 2 and 4 with DDG 1; DABA2 and DDB alone count for nothing
  Codekolommen p = samenvatting_kolommen(Samenvattingsoort::put);
  for (const char* t : {"DAB2", "DAB4", "DDG1", "DABA2", "DDB"}) klasse_zoeken(p, t);
  EXPECT_EQ(cellen(p, false), "4,-,-,-,-,-,-,-,-,-,-,-,-,-");
  Codekolommen q = samenvatting_kolommen(Samenvattingsoort::put);
  klasse_zoeken(q, "DAC3");
  EXPECT_EQ("12,12," + cellen(q, false), "12,12,-,3,-,-,-,-,-,-,-,-,-,-,-,-");
}

TEST(Samenvatting, Sb250LookupAndMerge) {
  // BAB: A in column 1, B empty with fall-back 13 "C", Z column 12 "D", 0 in column 3;
  // BAC: only fall-backs 14 "B" and 16 "X"; BAD two rows, the first without a verdict
  const auto rij = sb250_rij;
  const std::string tekst = rij({{0, "BAB"}, {1, "A"}, {3, "0"}, {12, "D"}, {13, "C"}}) +
                            rij({{0, "BAC"}, {14, "B"}, {15, "  "}, {16, "X"}}) + rij({{0, "BAD"}, {2, " "}}) +
                            rij({{0, "BAD"}, {2, "B"}}) + rij({{0, "BAE"}});
  // The table is made from text, each row built from pairs of column number and cell. Column 0 is
  // the code, and the letters A, B and C read columns 1, 2 and 3.
  const Sb250tabel t = sb250_uit_tekst(tekst);
  struct Geval {
    const char* code;
    char letter;
    std::optional<std::string> oordeel;
  };
  // The letter's own column is tried first and the fall-back columns after it: BAB with B finds an
  // empty cell and takes the "C" of column 13. BAD continues in its second row because the first
  // is blank. An empty string means that the code is in the table without a verdict, while no
  // value means that the code is not there.
  const std::vector<Geval> gevallen = {
      {"BAB", 'A', "A"},  {"BAB", 'B', "C"}, {"BAB", 'Z', "D"},  {"BAB", 'C', "C"},  // a 0 cell goes on
      {"BAB", 'L', "C"},  {"BAC", 'A', "X"}, {"BAD", 'B', "B"},  {"BAE", 'A', ""},
      {"BAF", 'A', std::nullopt},
  };
  for (const auto& g : gevallen) EXPECT_EQ(sb250_oordeel(t, g.code, g.letter), g.oordeel) << g.code << g.letter;
  // the weightiest verdict wins: D over B, X over D, A over none
  Codekolommen k = samenvatting_kolommen(Samenvattingsoort::riool_nbn);
  ASSERT_EQ(k.size(), 25u);
  // The order of the calls matters for what is tested: a later weightier verdict has to replace
  // the earlier one, and an empty verdict must not block the "A" that follows.
  oordeel_samenvoegen(k, "BAB", "B");
  oordeel_samenvoegen(k, "BAB", "D");
  oordeel_samenvoegen(k, "BAC", "D");
  oordeel_samenvoegen(k, "BAC", "X");
  oordeel_samenvoegen(k, "BAD", "");
  oordeel_samenvoegen(k, "BAD", "A");
  oordeel_samenvoegen(k, "BAE", "");
  EXPECT_EQ(kolom(k, "BAB", true), "D");
  EXPECT_EQ(kolom(k, "BAC", true), "X");
  EXPECT_EQ(kolom(k, "BAD", true), "A");
  EXPECT_EQ(kolom(k, "BAE", true), "-");
  // Purposes A and B share one table; C and an empty purpose use the other.
  EXPECT_EQ(sb250_bestandsnaam("A"), "BeNiRioSB250.txt");
  EXPECT_EQ(sb250_bestandsnaam("B"), "BeNiRioSB250.txt");
  EXPECT_EQ(sb250_bestandsnaam("C"), "BeBeRioSB250.txt");
  EXPECT_EQ(sb250_bestandsnaam(""), "BeBeRioSB250.txt");
}

// A table has room for a limited number of rows and cells, and what does not fit is dropped. Two
// separate flags report this, so too many rows must not set the flag for cells.
TEST(Samenvatting, Sb250FileLimits) {
  std::string lang;
  for (int i = 0; i < 33; ++i) lang += "BAB\tA\r\n";
  EXPECT_TRUE(sb250_uit_tekst(lang).rijen_weggelaten);
  EXPECT_FALSE(sb250_uit_tekst(lang).cellen_weggelaten);
  std::string breed = "BAB";
  for (int i = 0; i < 20; ++i) breed += "\tA";
  const Sb250tabel b = sb250_uit_tekst(breed);
  EXPECT_TRUE(b.cellen_weggelaten);
  // Column 17 still has to be kept, although the line of 21 cells is too long.
  EXPECT_EQ(b.cellen[0][17], "A");
  EXPECT_EQ(sb250_oordeel(sb250_uit_tekst(""), "BAB", 'A'), std::nullopt);
  // found regardless of letter case; missing
  testsupport::Omgeving o;
  // The tables are read from the program folder, which is pointed at the test's own folder so that
  // the first read finds nothing.
  platform::programmamap_instellen(o.map());
  EXPECT_FALSE(sb250_lezen("A"));
  testsupport::schrijf_bestand(o.pad("beniriosb250.TXT"), "BAB\tB\r\n");
  const auto t = sb250_lezen("B");
  ASSERT_TRUE(t);
  EXPECT_EQ(sb250_oordeel(*t, "BAB", 'A'), "B");
}

TEST(Samenvatting, ShippedSb250TablesHoldOnlyQualifyingCodesAndVerdicts) {
  // The blanks around each code, also at both ends, make the search match whole codes: a shortened
  // code such as "BA" is not found.
  const std::string codes = " BAA BAB BAC BAD BAE BAF BAG BAH BAI BAJ BAK BAL BAM BAN BAO BAP BBA BBB BBC BBD BBE BBF BBG BBH BDC BDD ";
  for (const char* naam : {"BeNiRioSB250.txt", "BeBeRioSB250.txt"}) {
    const std::string inhoud = testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/" + naam);
    const Sb250tabel t = sb250_uit_tekst(inhoud);
    // Without this check a row or cell that was dropped while reading would go unnoticed, since
    // the loops below see what was kept and nothing else.
    EXPECT_FALSE(t.rijen_weggelaten || t.cellen_weggelaten) << naam;
    for (const auto& rij : t.cellen) {
      if (rij[0].empty()) continue;
      EXPECT_NE(codes.find(" " + rij[0] + " "), std::string::npos) << naam << " " << rij[0];
      for (std::size_t k = 1; k < rij.size(); ++k) {
        const std::string c = rij[k];
        // A cell is either blank or exactly one of the five verdict letters; a letter with a blank
        // next to it fails.
        EXPECT_TRUE(c.find_first_not_of(' ') == std::string::npos || c == "A" || c == "B" || c == "C" || c == "D" || c == "X")
            << naam << " " << rij[0] << " " << k;
      }
    }
  }
}

}  // namespace

namespace {

// Makes a pipe record with fields separated by bars. Counted from 0, the ID is field 1, the start
// node field 4 and the end node field 6; the bars added by the loop fill the record up to field
// 48.
std::string riool_regel(const std::string& id, const std::string& van, const std::string& naar) {
  std::string r = "*RIOO|" + id + "||";
  r += "|" + van + "|";
  r += "|" + naar;
  for (int k = 6; k < 48; ++k) r += "|";
  return r;
}

// Holds a tree with one root, the rows below it and the observations below each row, as the list
// builder expects them. The source points to the tree in the same fixture, so both live equally
// long.
class Samenvattingslijst : public ::testing::Test {
 protected:
  void SetUp() override {
    rapport_instellen();
    const int id = boom.Add("PROEF.RIB");
    wortel = boom.ExtractNode(id);
    bron.boom = &boom;
    bron.geselecteerd = [](int) { return true; };
    // Reports the observations as read without touching the tree, so the ones that a test adds
    // itself are used.
    bron.lees_waarnemingen_in = [](platform::Knoop*) { return true; };
  }
  // The node shows the first ten characters, while the full record goes into cell 1000 behind 265
  // blanks. The builder reads the record from there, so the offset has to stay as it is.
  void rij(const std::string& regel, const std::vector<std::string>& waarnemingen) {
    platform::Knoop* k = boom.ExtractNode(wortel->Add(regel.substr(0, 10)));
    k->SetCell(1000, std::string(265, ' ') + regel);
    for (const auto& w : waarnemingen) k->Add("1.00: " + w);
  }
  // Builds the list and returns the lines after the column heading, which itself goes into
  // kolommen. Without a heading the result is empty and kolommen keeps its earlier value. The
  // cutting relies on each line ending in CR LF. The 13 skipped characters are the keyword and its
  // line end.
  std::vector<std::string> rijen(int lijst) {
    std::string uit;
    gemaakt = bouwer.bouwen(lijst, {}, kop(), bron, uit);
    std::vector<std::string> r;
    const std::size_t p = uit.find("kolomtekst2\r\n");
    if (p == std::string::npos) return r;
    std::size_t b = uit.find("\r\n", p + 13) + 2;
    kolommen = uit.substr(p - 0, b - p);
    while (b < uit.size()) {
      const std::size_t e = uit.find("\r\n", b);
      r.push_back(uit.substr(b, e - b));
      b = e + 2;
    }
    return r;
  }
  static std::string kop() {
    std::string s;
    for (const char* w : {"*samfout", "*samfout_put"}) {
      s += std::string(w) + "\r\n";
      for (int n = 1; n <= 135; ++n) s += (n == 61 ? "Streng" : n == 62 ? "Knopen" : "") + std::string("\r\n");
    }
    return s;
  }

  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* wortel = nullptr;
  Lijstbron bron;
  Lijstbouwer bouwer;
  bool gemaakt = false;
  std::string kolommen;
};

TEST_F(Samenvattingslijst, PipeSummaryDutchAndBelgian) {
  auto& s = Module1::state();
  // BAB3 and BAJB4 fill columns 2 and 12. BDB has no column and leaves no trace, and the manhole
  // row is skipped, so two rows remain.
  rij(riool_regel("P12", "K1", "K2"), {"BAB3", "BAJB4", "BDB"});
  rij(riool_regel("P13", "K2", "K3"), {});
  rij("*PUT|12|", {"DAC3"});
  auto r = rijen(5);
  ASSERT_TRUE(gemaakt);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "P12,K1-K2,-,3,-,-,-,-,-,-,-,-,-,4,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-");
  std::string leeg = "P13,K2-K3";
  for (int i = 0; i < 28; ++i) leeg += ",-";
  EXPECT_EQ(r[1], leeg);
  EXPECT_EQ(kolommen, "kolomtekst2\r\nStreng,Knopen,AA,AB,AC,AD,AE,AF,AG,AH,AIA,AIZ,AJA,AJB,AJC,AK,AL,AM,AN,AO,AP,BA,BB,BC,BD,BE,BF,BG,BH,DD\r\n");

  // Belgian: the purpose picks the table
  s.inspectiesysteem = 1;
  platform::programmamap_instellen(o.map());
  // Two tabs more than the first put the verdict in column 3, the one for the letter C. The files
  // differ in their verdict, D or X, so the result shows which of them was read.
  testsupport::schrijf_bestand(o.pad("BeNiRioSB250.txt"), "BAB\t\t\tD\r\n");
  testsupport::schrijf_bestand(o.pad("BeBeRioSB250.txt"), "BAB\t\t\tX\r\n");
  // Replaces the first observation of the first pipe, BAB3, by a code with a letter, which is what
  // the Belgian lookup uses.
  wortel->Item(0)->Item(0)->SetText("1.00: BABC");
  Module1::records().alg_waarden[8] = "A";
  r = rijen(5);
  EXPECT_EQ(r[0].substr(0, 14), "P12,K1-K2,-,D,");
  Module1::records().alg_waarden[8] = "C";
  r = rijen(5);
  EXPECT_EQ(r[0].substr(0, 14), "P12,K1-K2,-,X,");
  EXPECT_EQ(o.dialogs().piepjes, 0);
  // a row without a verdict beeps; a missing table ends the list with its message
  wortel->Item(0)->Item(0)->SetText("1.00: BABA");
  r = rijen(5);
  // The letter A reads column 1, which is empty, and the row has no fall-back either, so the cell
  // stays "-".
  EXPECT_EQ(r[0].substr(0, 14), "P12,K1-K2,-,-,");
  EXPECT_EQ(o.dialogs().piepjes, 1);
  std::filesystem::remove(o.pad("BeBeRioSB250.txt"));
  rijen(5);
  EXPECT_FALSE(gemaakt);
  EXPECT_EQ(o.dialogs().teksten().back(), o.pad("BeBeRioSB250.txt") + " Niet gevonden. Geen Samengesteld foutenverslag");
  // another coding standard: the opening lines alone
  s.inspectiesysteem = 2;
  // No rows come back because the column heading is missing from the text; the list itself still
  // counts as made.
  EXPECT_TRUE(rijen(5).empty());
  EXPECT_TRUE(gemaakt);
}

// The same fixture for list 11, which takes the manhole rows and leaves the pipes out. The cases
// at the end tell a silent refusal from one with a message.
TEST_F(Samenvattingslijst, ManholeSummary) {
  auto& s = Module1::state();
  rij(riool_regel("P1", "K1", "K2"), {"BAB3"});
  rijen(11);
  EXPECT_FALSE(gemaakt);  // pipes only: no list, no message
  EXPECT_TRUE(o.dialogs().teksten().empty());
  rij("*PUT|12|", {"DAB2", "DAB4", "DDG1"});
  rij("*PUT|A1|", {});
  auto r = rijen(11);
  ASSERT_TRUE(gemaakt);
  // The ID fills both of the first columns. DAB keeps the higher of 2 and 4, and DDG with class 1
  // shows as "-".
  EXPECT_EQ(r, (std::vector<std::string>{"12,12,4,-,-,-,-,-,-,-,-,-,-,-,-,-", "A1,A1,-,-,-,-,-,-,-,-,-,-,-,-,-,-"}));
  EXPECT_EQ(kolommen, "kolomtekst2\r\nStreng,Knopen,AB,AC,AD,AF,BA,BD,BF,DA,DB,DC,DD,DE,DF,DG\r\n");
  s.inspectiesysteem = 1;
  // There is no manhole summary for the Belgian coding.
  rijen(11);
  EXPECT_FALSE(gemaakt);
  wortel->DeleteChildren();
  s.inspectiesysteem = 0;
  // An empty tree does give a message, unlike the tree with pipes alone at the start.
  rijen(11);
  EXPECT_EQ(o.dialogs().teksten().back(), Module1::melding(58));
}

}  // namespace

namespace {

TEST(Matrix, VerdictTableAndCells) {
  // The first two lines are headings and are skipped, so BAA becomes row 0. An empty line keeps
  // its place as row 2, and a short line is filled up with empty cells.
  std::string tekst = "kop 1\r\nkop 2\r\n";
  tekst += "BAA\t\t\tW\tW\tI\t\t\tN\tN\tI\r\n";
  tekst += "BAB\t1\t2\t3\t 4 \t5\t6\t7\t8\t9\t10\r\n";
  tekst += "\r\nBAD\tx\r\n";  // an empty line and a short one
  Oordeeltabel t = oordeeltabel_uit_tekst(tekst);
  EXPECT_EQ(t.rijen[0][3], "W");
  EXPECT_EQ(t.rijen[2][1], "");
  EXPECT_EQ(t.rijen[3][1], "x");
  EXPECT_EQ(t.rijen[3][5], "");
  struct Geval {
    int lijst;
    const char* klasse;
    std::size_t code;
    bool stationair;
    std::string cel;
  };
  // List 15 shows the class and list 14 the verdict from the table. Class 4 reads column 4 when
  // not stationary and column 9, five further on, when stationary. The number before the tab
  // follows the class: 65280 for 3, 16711680 for 4, 255 for 5 and otherwise 0. Code 40 has no row
  // in this text, so its verdict is empty while the number stays.
  const std::vector<Geval> gevallen = {
      {15, "4", 1, false, " 16711680\t4"}, {14, "4", 1, false, " 16711680\t4"}, {14, "4", 1, true, " 16711680\t9"},
      {14, "5", 0, false, " 255\tI"},      {14, "3", 0, true, " 65280\tN"},      {14, "2", 0, false, " 0\t"},
      {15, "1", 1, false, "-"},            {14, "", 1, false, "-"},              {15, "7", 1, false, " 0\t7"},
      {14, "7", 1, false, " 0\t"},         {14, "3", 40, false, " 65280\t"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(matrixcel(g.lijst, g.klasse, t, g.code, g.stationair), g.cel) << g.lijst << g.klasse;
  std::string lang = "a\r\nb\r\n";
  for (int i = 0; i < 60; ++i) lang += "R" + std::to_string(i) + "\tW\r\n";
  t = oordeeltabel_uit_tekst(lang);
  // Rows beyond the codes used by the lists are kept too: with two heading lines skipped, R50 is
  // row 50.
  EXPECT_EQ(t.rijen[50][0], "R50");
}

// Builds lists 15 and 14 with the shipped table and checks the heading, the order of the rows, the
// cells and the legend in the generated text.
TEST_F(Samenvattingslijst, InterventionAndMaximumClassLists) {
  auto& s = Module1::state();
  platform::programmamap_instellen(KV_DATA_DIR);
  auto kop1415 = [] {
    std::string k;
    for (const char* w : {"*Waarschuwingingrijp", "*Maximaleklasse"}) {
      k += std::string(w) + "\r\n";
      for (int n = 1; n <= 135; ++n) k += (n == 61 ? "Streng" : n == 62 ? "Knopen" : "") + std::string("\r\n");
    }
    return k;
  };
  rij(riool_regel("12", "P1", "P2"), {});
  // The highest class counts per column: 2, 4 and 1 for BAB give 4, and BAIA3 goes into the ninth
  // column.
  rij(riool_regel("112", "P2", "P3"), {"BAB2", "BAB4", "BAIA3", "BAB1"});
  rij(riool_regel("ABCDEFGHIJ", "P3", "P4"), {});
  rij("*PUT|9|", {"DAB3"});
  Lijstopties opt;
  opt.sortering = 2;
  std::string uit;
  ASSERT_TRUE(bouwer.bouwen(15, opt, kop1415(), bron, uit));
  std::string leeg = "12,P1-P2";
  for (int i = 0; i < 28; ++i) leeg += ",-";
  // The row ends with an empty cell for the page number, the column headed "Blz.".
  leeg += ", ,";
  EXPECT_NE(uit.find("kolomtekst\r\n- ,- ,B,B,B,B,B,B,B,B,B,B,B,B,B,"), std::string::npos);
  EXPECT_NE(uit.find("kolomtekst2\r\nStreng,Knopen,,,,,,,,,A,Z,A,B,C,,,,,,,,,,,,,,,,,Blz.\r\n"), std::string::npos);
  EXPECT_NE(uit.find("kolommen\r\n15,26,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,7\r\n"), std::string::npos);
  // 12 before 112, an ID that begins with a letter still before the legend
  const std::size_t a = uit.find(leeg + "\r\n"), b = uit.find("\r\n112,"), c = uit.find("\r\nABCDEFGHIJ,"), d = uit.find("\r\n  \r\nBAA  = ");
  ASSERT_NE(a, std::string::npos);
  EXPECT_TRUE(a < b && b < c && c < d) << uit;
  EXPECT_NE(uit.find("112,P2-P3,-, 16711680\t4,-,-,-,-,-,-, 65280\t3,"), std::string::npos);
  EXPECT_NE(uit.find("\r\nBAE  = Ontbrekende voegmortel, , BAK  = Defectieve lining, , , , , ,  , , , , , , , , BBE = Andere obstakels\r\n"),
            std::string::npos);
  // list 14 by street: the legend after the last group, under a group line without a name
  opt.sortering = 1;
  Module1::records().alg_waarden[4] = "C";
  ASSERT_TRUE(bouwer.bouwen(14, opt, kop1415(), bron, uit));
  // The same class 4 that list 15 shows as a number is the verdict N here, with the same number
  // before the tab.
  EXPECT_NE(uit.find("112,P2-P3,-, 16711680\tN,"), std::string::npos);
  EXPECT_NE(uit.find(", ,\r\n\r\n\r\nvertruimte\r\n-----\r\n\r\nVerklaring van de gebgruikte symbolen\r\n"), std::string::npos) << uit;
  // the Belgian coding: the table is read, the opening lines alone
  s.inspectiesysteem = 1;
  ASSERT_TRUE(bouwer.bouwen(14, opt, kop1415(), bron, uit));
  EXPECT_EQ(uit.find("kolommen"), std::string::npos);
  // The test's own folder has no verdict table, so the build fails even for the coding that needs
  // no cells from it, and the message names the file.
  platform::programmamap_instellen(o.map());
  EXPECT_FALSE(bouwer.bouwen(14, opt, kop1415(), bron, uit));
  EXPECT_NE(o.dialogs().teksten().back().find("waarschuwingingrijp.txt"), std::string::npos);
}

TEST(Matrix, ShippedVerdictTableGivesOurVerdicts) {
  const Oordeeltabel t = oordeeltabel_uit_tekst(testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/waarschuwingingrijp.txt"));
  for (std::size_t code = 0; code < 28; ++code) {
    EXPECT_EQ(matrixcel(14, "2", t, code, false), " 0\t") << code;
    EXPECT_EQ(matrixcel(14, "3", t, code, false), " 65280\tW") << code;
    EXPECT_EQ(matrixcel(14, "4", t, code, true), " 16711680\tN") << code;
    EXPECT_EQ(matrixcel(14, "5", t, code, true), " 255\tI") << code;
  }
}

}  // namespace
