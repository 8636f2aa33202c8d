// The Belgian code-tree files, read as data.
#include <gtest/gtest.h>

#include <set>

#include "codeboom.h"
#include "codetabel_data.h"

namespace {

using codeboom_test::lees_tabel;
using codeboom_test::Tabel;

// Read once, on the first call; every later call shares the same table, so tests must not depend
// on changing it.
const Tabel& rijdend() {
  static const Tabel t = lees_tabel("Code_NBN_EN_tree_nw_2.csv");
  return t;
}

// Characterisation-1 letters that the export, the class rules and the entry panel name per code.
const std::vector<std::pair<std::string, std::string>> kLetters = {
    {"AEC", "ABCDEFXZ"}, {"AEE", "ABCDEFGHZ"}, {"AEG", "ABCDEZ"},  {"BAA", "A"},        {"BAB", "ABC"},
    {"BAC", "ABC"},      {"BAD", "ABCD"},      {"BAF", "ABCDEFGHIZ"}, {"BAH", "ABCDEZ"}, {"BAI", "AZ"},
    {"BAJ", "ABC"},      {"BAK", "ABCDEZ"},    {"BAL", "ABZ"},     {"BAM", "ABC"},      {"BAN", "A"},
    {"BAO", "A"},        {"BAP", "A"},         {"BBA", "ABC"},     {"BBB", "ABCZ"},     {"BBC", "ABCZ"},
    {"BBD", "ABCDZ"},    {"BBE", "ABCDEFGHZ"}, {"BBF", "ABCD"},    {"BBG", "A"},        {"BBH", "ABZ"},
    {"BCA", "ABCDEFGZ"}, {"BCB", "ABCDEZ"},    {"BCC", "ABC"},     {"BCD", "ABCDEFXZ"}, {"BCE", "ABCDEFXZ"},
    {"BDC", "ABCZ"},     {"BDD", "ABC"},       {"BDE", "AB"},      {"BDF", "ABCZ"},     {"BDG", "ABCZ"},
    {"DAA", "A"},        {"DAB", "ABC"},       {"DAC", "ABC"},     {"DAD", "ABC"},      {"DAF", "ABCDEFGHIZ"},
    {"DAH", "ABCDEZ"},   {"DAI", "AZ"},        {"DAJ", "ABC"},     {"DAK", "ABCDEZ"},   {"DAL", "ABZ"},
    {"DAM", "ABC"},      {"DAN", "A"},         {"DAO", "A"},       {"DAP", "A"},        {"DAQ", "Z"},
    {"DAR", "ABCDEFGHZ"}, {"DBB", "ABCZ"},     {"DBC", "ABCZ"},    {"DBE", "ABCDEFGHZ"}, {"DBF", "ABCD"},
    {"DBG", "A"},        {"DBH", "ABZ"},       {"DCA", "ABCDEFZ"}, {"DCB", "ABCZ"},     {"DCG", "ABCDEFXZ"},
    {"DCK", "Z"},        {"DCO", "XZ"},        {"DDC", "ABCDZ"},   {"DDF", "ABCZ"},     {"DDG", "ABCZ"},
};

// With characterisation 2 left out, any complete node with the right first letter will do: for
// "BAI" and "A", a row with "A" in column 7 passes whatever column 8 holds. Letters of
// characterisation 2 therefore need the separate checks further down.
TEST(CodeboomNbn, EveryNamedLetterIsACompleteNode) {
  const Tabel& t = rijdend();
  for (const auto& [hoofd, letters] : kLetters)
    for (char k : letters) EXPECT_TRUE(t.complete_letter(hoofd, std::string(1, k))) << hoofd << " " << k;
  // Characterisation 2 where the export or the class rules name its letters.
  for (const char* hoofd : {"BAI", "DAI"})
    for (char k : std::string("ABCD")) EXPECT_TRUE(t.complete_letter(hoofd, "A", std::string(1, k))) << hoofd;
  // Three first letters times four second letters: twelve pairs that must each be complete, under
  // BBH and DBH alike.
  for (const char* hoofd : {"BBH", "DBH"})
    for (char k1 : std::string("ABZ"))
      for (char k2 : std::string("ABCZ")) EXPECT_TRUE(t.complete_letter(hoofd, std::string(1, k1), std::string(1, k2)));
  for (char k2 : std::string("ABC")) {
    EXPECT_TRUE(t.complete_letter("BCC", "A", std::string(1, k2)));
    EXPECT_TRUE(t.complete_letter("BCC", "B", std::string(1, k2)));
  }
  EXPECT_FALSE(t.complete_letter("BCC", "C", "C"));  // no curvature at all is no observation
  // DCK has only "Z" in the letter list above; its "A" is asked for here, together with a second
  // letter.
  for (char k2 : std::string("AB")) EXPECT_TRUE(t.complete_letter("DCK", "A", std::string(1, k2)));
}

// Codes are looked up whole here, where the letter test goes by columns 7 and 8, so a row with the
// right letters but a wrong code in column 11 fails.
TEST(CodeboomNbn, PanelCodesAreCompleteNodes) {
  const Tabel& t = rijdend();
  std::vector<std::string> codes = {"BAJA", "DAJA", "DCAA", "DCAB", "DCAC", "DCAD", "DCAE", "DCAF", "DCAZ",
                                    "BAJC", "DAJC", "BAE1", "DAE1"};
  // Eight first letters by two second letters give sixteen codes, BCAAA to BCAZB.
  for (char k1 : std::string("ABCDEFGZ"))
    for (char k2 : std::string("AB")) codes.push_back(std::string("BCA") + k1 + k2);
  for (char k1 : std::string("ABCDEFXZ"))
    for (char k2 : std::string("ABC")) codes.push_back(std::string("DCG") + k1 + k2);
  for (char k1 : std::string("ABC"))
    for (char k2 : std::string("ABCD")) codes.push_back(std::string("BAB") + k1 + k2);
  for (const char* z : {"BAF", "BAH", "BAI", "BAK", "BAL", "BBB", "BBC", "BBD", "BBE", "BBH", "BCB", "BCD",
                        "BCE", "BDC", "BDF", "BDG", "BCA"})
    EXPECT_TRUE(t.complete_letter(z, "Z")) << z << "Z";
  for (const auto& c : codes) EXPECT_TRUE(t.compleet(c)) << c;
  // The Belgian closing code of missing mortar carries the parent's flags.
  for (const char* hoofd : {"BAE", "DAE"}) {
    const auto& ouder = t.rijen[t.rij_van(hoofd)];
    const auto& kind = t.rijen[t.rij_van(std::string(hoofd) + "1")];
    // Column 11 is left out because it holds the code itself, which differs by the added "1".
    for (int k : {9, 10, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(ouder[k], kind[k]) << hoofd << " column " << k;
  }
}

// Typing adds one character at a time, so each prefix of a complete code must be a row too: BCAAB
// needs B, BC, BCA, BCAA and BCAAB.
TEST(CodeboomNbn, EveryCompleteCodeCanBeTypedLetterByLetter) {
  const Tabel& t = rijdend();
  std::set<std::string> codes;
  for (const auto& r : t.rijen) codes.insert(r[11]);
  int complete = 0;
  for (const auto& r : t.rijen) {
    if (r[13] != "1") continue;
    ++complete;
    for (size_t n = 1; n <= r[11].size(); ++n)
      EXPECT_TRUE(codes.count(r[11].substr(0, n))) << r[11] << " cannot be typed past " << r[11].substr(0, n - 1);
    // The parent is the code less its last character. The assertion on it must come before the row
    // is indexed, as an absent parent gives -1.
    const int ouder = t.rij_van(r[11].substr(0, r[11].size() - 1));
    ASSERT_GE(ouder, 0) << r[11];
    // Column 0 must be exactly the character that leads from the parent to this row: "BCAA" plus
    // "B" makes "BCAAB".
    EXPECT_EQ(r[11], t.rijen[ouder][11] + r[0]);
  }
  // A table that came out empty or cut short would pass the loop above without checking much; this
  // floor makes it fail.
  EXPECT_GT(complete, 400);
}

// Part of the classification: the Belgian search over the rows (first fitting row) and the
// class-1 suffix. The full code of an observation coded on a complete node of a continuous
// defect must be a node itself, because the closing of open defects looks it up.
TEST(CodeboomNbn, ClassifiedCodeOfEveryCompleteNodeIsANode) {
  const Tabel& t = rijdend();
  // Main codes that stay as they are when the search ends on the bare three letters; the others
  // get "1" appended.
  const std::set<std::string> vrij = {"BAG", "BAN", "BAO", "BAP", "BBG", "BDA", "BDB", "DAG", "DAN", "DAO", "DAP",
                                      "DBG", "DDA", "DDB", "DBD", "DDD", "AEA", "AEB", "AEC", "AED", "AEE", "AEF", "AEG"};
  for (const auto& knoop : t.rijen) {
    if (knoop[13] != "1" || knoop[15] != "1") continue;
    // A "1" in column 9 or 10 means the node asks for that quantification, so rows with a value
    // below 1 in the same column are passed over.
    const bool q1 = knoop[9] == "1", q2 = knoop[10] == "1";
    std::string gevonden;
    for (const auto& r : t.rijen) {
      if (r[11].size() < 3 || r[11].compare(0, 3, knoop[11], 0, 3) != 0) continue;
      // Both characterisations must be equal, empty ones included: a node without letters does not
      // fit a row that has them.
      if (r[7] != knoop[7] || r[8] != knoop[8]) continue;
      if ((q1 && std::stod(r[9]) < 1) || (q2 && std::stod(r[10]) < 1)) continue;
      // Row order decides: an earlier row with the same letters wins over the node itself, so the
      // code found may differ from the node's own.
      gevonden = r[11];
      break;
    }
    // A node fits its own row, so the search comes up empty only for a complete code shorter than
    // three letters.
    ASSERT_FALSE(gevonden.empty()) << knoop[11];
    // BAE becomes BAE1, BAG stays BAG, and a longer code such as BAJA is left alone.
    if (gevonden.size() == 3 && !vrij.count(gevonden)) gevonden += "1";
    EXPECT_GE(t.rij_van(gevonden), 0) << knoop[11] << " classifies as " << gevonden << ", which is no node";
  }
}

TEST(CodeboomNbn, FrenchFileHasTheSameRowsKeysAndFlags) {
  const Tabel fr = lees_tabel("Code_NBN_EN_tree_nw_2_fr.csv");
  for (const auto& f : codeboom::controleer_uitlijning(rijdend().bytes, fr.bytes)) ADD_FAILURE() << codeboom::beschrijf(f);
  // Fatal on purpose: the loop below uses one index for both tables.
  ASSERT_EQ(fr.rijen.size(), rijdend().rijen.size());
  int verschillend = 0;
  for (size_t i = 0; i < fr.rijen.size(); ++i) {
    const int n = codeboom::niveau_van(fr.rijen[i]);
    // The row's level serves as the column index, so one text per row is compared, at the level of
    // the French row.
    verschillend += fr.rijen[i][n] != rijdend().rijen[i][n] ? 1 : 0;
  }
  // With 500 rows the bound is 450, so at least 451 texts must differ. A Flemish file copied under
  // the French name would align perfectly and fail only here.
  EXPECT_GT(verschillend, static_cast<int>(fr.rijen.size()) * 9 / 10) << "French texts are mostly not the Flemish ones";
}

TEST(CodeboomNbn, StationaryFileHoldsExactlyTheStationaryRows) {
  const Tabel st = lees_tabel("Code_NBN_EN_tree_nw_2_stationair.csv");
  for (const auto& f : codeboom::controleer_stationair(rijdend().bytes, st.bytes)) ADD_FAILURE() << codeboom::beschrijf(f);
  // Column 14 marks the rows that belong in the stationary file; their count must equal that
  // file's row count.
  size_t gemarkeerd = 0;
  for (const auto& r : rijdend().rijen) gemarkeerd += r[14] == "1" ? 1 : 0;
  EXPECT_EQ(st.rijen.size(), gemarkeerd);
  for (const auto& r : st.rijen) {
    EXPECT_NE(r[11][0], 'D') << r[11];
    // The stationary export writes no value for these codes, so none is asked.
    for (const char* hoofd : {"BAB", "BAE", "BAJ", "BCA", "BCC"})
      if (r[11].compare(0, 3, hoofd) == 0) {
        EXPECT_TRUE(r[9] == "-1" && r[10] == "-1") << r[11];
      }
  }
  // The loop above passes if BAJA is missing altogether, so its presence is asked separately; row
  // 0 would count as found.
  EXPECT_GE(st.rij_van("BAJA"), 0);
}

}  // namespace
