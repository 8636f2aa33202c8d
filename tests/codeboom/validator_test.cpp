// The validator rejects broken code-tree files and names the rule each one breaks.
#include <gtest/gtest.h>

#include <functional>

#include "codeboom.h"

namespace {

using codeboom::Rij;

// Builds one row of 21 columns. The text goes in the column whose number is the level, and from
// level 3 it carries its letter: rij(4, "B", "Knoop", "BCDB") puts "B=Knoop" in column 4, "B" in
// column 0 and "BCDB" in column 11. Columns 18 to 20 stay empty, so a written row ends in "|",
// which ByteRules relies on.
Rij rij(int niveau, const std::string& stuk, const std::string& tekst, const std::string& code,
        const std::string& kar1 = "", const std::string& kar2 = "", const std::string& q1 = "-1",
        const std::string& q2 = "-1", const std::string& klok = "0", const std::string& compleet = "0") {
  Rij r(21);
  r[0] = stuk;
  r[niveau] = niveau >= 3 ? stuk + "=" + tekst : tekst;
  r[7] = kar1;
  r[8] = kar2;
  r[9] = q1;
  r[10] = q2;
  r[11] = code;
  r[12] = klok;
  r[13] = compleet;
  // Rows of group D start with "0" here and the others with "1"; two of the broken trees flip this
  // column.
  r[14] = code[0] == 'D' ? "0" : "1";
  r[15] = "0";
  r[16] = compleet;
  r[17] = "0";
  return r;
}

// A small Belgian tree that keeps every rule.
std::vector<Rij> geldige_boom() {
  // Parents stand before their children and the groups run A, B, D. The broken trees look rows up
  // by code and move the first three rows as group A, so a change here must keep those codes and
  // that block.
  std::vector<Rij> b = {
      rij(1, "A", "Algemeen", "A"),
      rij(2, "E", "Wijziging", "AE"),
      rij(3, "A", "Nieuwe videoreferentie", "AEA", "", "", "1", "-1", "0", "1"),
      rij(1, "B", "Leiding", "B"),
      rij(2, "A", "Structurele toestand", "BA"),
      rij(3, "E", "Ontbrekende voegmortel", "BAE", "", "", "2", "-1", "2", "1"),
      rij(4, "1", "Ontbrekende voegmortel, algemeen", "BAE1", "", "", "2", "-1", "2", "1"),
      rij(2, "C", "Inventarisatie", "BC"),
      rij(3, "D", "Beginknoop", "BCD"),
  };
  // Seven children of BCD, each with its own letter in column 7 as well: 'B' gives code "BCDB" and
  // characterisation "B".
  for (char k : std::string("ABCDEFZ")) b.push_back(rij(4, std::string(1, k), "Knoop", std::string("BCD") + k, std::string(1, k), "", "-1", "-1", "0", "1"));
  b.push_back(rij(1, "D", "Put", "D"));
  b.push_back(rij(2, "A", "Structurele toestand", "DA"));
  b.push_back(rij(3, "E", "Ontbrekende voegmortel", "DAE", "", "", "2", "-1", "2", "1"));
  b.push_back(rij(4, "1", "Ontbrekende voegmortel, algemeen", "DAE1", "", "", "2", "-1", "2", "1"));
  return b;
}

// The line end stands between rows and not after the last one, because a trailing empty line is
// itself one of the rejected cases.
std::string bytes_van(const std::vector<Rij>& rijen) {
  std::string s;
  for (size_t i = 0; i < rijen.size(); ++i) {
    if (i) s += "\r\n";
    for (size_t k = 0; k < rijen[i].size(); ++k) s += (k ? "|" : "") + rijen[i][k];
  }
  return s;
}

// Finds the first row with this code in column 11, or -1. The tests use the result as an index
// straight away, so they ask only for codes that geldige_boom holds.
int index_van(const std::vector<Rij>& b, const std::string& code) {
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i][11] == code) return static_cast<int>(i);
  return -1;
}

// Keeps only the rule names of the findings, in the order found, so that a test can look for one
// rule and ignore the rest.
std::vector<std::string> regels(const std::string& bytes) {
  std::vector<std::string> uit;
  for (const auto& f : codeboom::controleer(bytes, {codeboom::Norm::NBN, codeboom::Soort::Rijdend, false}))
    uit.push_back(f.regel);
  return uit;
}

// The other tests lean on this one: a rejection proves something only if the unbroken tree gives
// no findings. Each finding is reported as its own failure, with its description.
TEST(CodeboomValidator, SmallTreeKeepsEveryRule) {
  for (const auto& f : codeboom::controleer(bytes_van(geldige_boom()), {}))
    ADD_FAILURE() << codeboom::beschrijf(f);
}

// One way to spoil the tree: breek changes the rows in place, and regel is the rule name that must
// then turn up.
struct Breuk {
  const char* naam;
  const char* regel;
  std::function<void(std::vector<Rij>&)> breek;
};

// Each case starts from a fresh tree, so the breaks do not add up.
TEST(CodeboomValidator, BrokenTreesAreRejectedByRule) {
  const std::vector<Breuk> breuken = {
      {"duplicate key", "I5",
       [](auto& b) { b.insert(b.begin() + index_van(b, "BCDB"), b[index_van(b, "BCDA")]); }},
      {"child before parent", "I1",
       [](auto& b) { std::swap(b[index_van(b, "BCD")], b[index_van(b, "BCDA")]); }},
      {"two text columns on a row", "I2", [](auto& b) { b[index_van(b, "BCDA")][5] = "A=Ook hier"; }},
      {"empty NBN column 9", "I12", [](auto& b) { b[index_van(b, "AEA")][9] = ""; }},
      {"missing BAE1", "I6", [](auto& b) { b.erase(b.begin() + index_van(b, "BAE1")); }},
      {"BCD child with a grandchild", "vast",
       [](auto& b) {
         // Placed directly after its parent BCDA, so the row order stays right and the extra depth
         // is what is wrong.
         b.insert(b.begin() + index_van(b, "BCDA") + 1,
                  rij(5, "A", "Dieper", "BCDAA", "A", "A", "-1", "-1", "0", "1"));
       }},
      {"typed path broken", "I4", [](auto& b) { b[index_van(b, "BCDB")][11] = "BCDQ"; }},
      {"intermediate row with clocks", "I10", [](auto& b) { b[index_van(b, "BCD")][12] = "1"; }},
      {"stationary row under a hidden parent", "I8", [](auto& b) { b[index_van(b, "BC")][14] = "0"; }},
      {"manhole row offered for stationary inspections", "D-4", [](auto& b) { b[index_van(b, "DA")][14] = "1"; }},
      {"text without its letter prefix", "tekst", [](auto& b) { b[index_van(b, "BCDC")][4] = "Kijkgat"; }},
      {"text that reads as a code", "tekst", [](auto& b) { b[index_van(b, "BCDC")][4] = "C=Zie BCE"; }},
      {"groups out of order", "I3",
       [](auto& b) {
         // The three rows are copied before they are erased. Group A then stands whole behind
         // group D, so only the order of the groups changes.
         std::vector<Rij> a(b.begin(), b.begin() + 3);
         b.erase(b.begin(), b.begin() + 3);
         b.insert(b.end(), a.begin(), a.end());
       }},
  };
  for (const auto& br : breuken) {
    auto b = geldige_boom();
    br.breek(b);
    auto gevonden = regels(bytes_van(b));
    // Looks for the rule anywhere among the findings, since one break may upset other rules too.
    EXPECT_NE(std::find(gevonden.begin(), gevonden.end(), br.regel), gevonden.end())
        << br.naam << " must break rule " << br.regel;
  }
}

// Most of these cases spoil the written bytes, because a list of rows cannot express a wrong line
// end or a byte-order mark.
TEST(CodeboomValidator, ByteRules) {
  const std::string goed = bytes_van(geldige_boom());
  struct Geval {
    const char* naam;
    std::string bytes;
  };
  std::string lf = goed;
  // Only the first line end loses its CR; one such line must be enough.
  lf.replace(lf.find("\r\n"), 2, "\n");
  std::string twintig = goed;
  // Takes one separator from the end of the first row that closes with an empty field, leaving 19
  // separators and so 20 fields.
  twintig.erase(twintig.find("|\r\n"), 1);
  const std::vector<Geval> gevallen = {
      {"byte-order mark", "\xEF\xBB\xBF" + goed},
      {"trailing empty line", goed + "\r\n"},
      {"LF without CR", lf},
      {"20 fields", twintig},
      {"blank around a field", bytes_van([] { auto b = geldige_boom(); b[0][1] = "Algemeen "; return b; }())},
  };
  for (const auto& g : gevallen) {
    auto gevonden = regels(g.bytes);
    EXPECT_NE(std::find(gevonden.begin(), gevonden.end(), "bytes"), gevonden.end()) << g.naam;
  }
}

TEST(CodeboomValidator, LanguageVariantsMustAlign) {
  const auto a = geldige_boom();
  auto b = a;
  EXPECT_TRUE(codeboom::controleer_uitlijning(bytes_van(a), bytes_van(b)).empty());
  b[index_van(b, "BCDA")][4] = "A=A";  // no more than its letter
  EXPECT_FALSE(codeboom::controleer_uitlijning(bytes_van(a), bytes_van(b)).empty());
  // Starts again from the equal tree, so that the changed clock value (column 12, "2" to "1") is
  // the only difference.
  b = a;
  b[index_van(b, "BAE")][12] = "1";
  EXPECT_FALSE(codeboom::controleer_uitlijning(bytes_van(a), bytes_van(b)).empty());
}

}  // namespace
