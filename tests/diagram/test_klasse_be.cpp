/*
 * Checks the class that klasse_bepalen_BE derives from the fields of a split observation line. The
 * function reports through its second argument, which it changes in place when a rule applies and
 * leaves alone otherwise. One test runs a table of codes from an empty variable; the other passes
 * a single variable through several calls, so their order matters there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagram/klasse_be.h"

namespace {

struct Geval {
  const char* code;
  const char* kar1;
  const char* kar2;
  const char* kwan1;
  std::optional<int> klasse;  // nullopt: no class, the variable keeps what it held
};

// vooraf is a by-value copy that the call may change, so each case starts without a class and
// nullopt in the result means that no rule applied. The fillers put the code at element 6, the
// characteristics at 7 and 8 and the quantity at 9.
std::optional<int> klasse(const Geval& g, std::optional<int> vooraf = std::nullopt) {
  // As a line split at "|": element 0 carries the tag (and a tree key before it).
  std::vector<std::string> velden = {"...key...*WAAR", "1.5", "1", " ", "  ", "R1", g.code, g.kar1, g.kar2, g.kwan1, ""};
  diagram::klasse_bepalen_BE(velden, vooraf);
  return vooraf;
}

// Limits differ per code: BAA still takes 100 as class 5 but gives none at 101, while BAJ with A
// starts class 5 at 101.
TEST(KlasseBE, RulesAndTheirEdges) {
  const Geval gevallen[] = {
      {"BAA", "", "", "", 1},  // an empty quantity reads as 0
      {"BAA", "", "", "-3", 2},
      {"BAA", "", "", "14.9", 4},
      {"BAA", "", "", "100", 5},
      {"BAA", "", "", "101", std::nullopt},
      {"BAE", "", "", "10", 4},
      {"BAE", "", "", "9.5", std::nullopt},  // between two ranges
      {"BAE", "", "", "40", 5},
      {"BAG", "", "", "24", 3},
      {"BBA", "", "", "0", 1},
      {"BBA", "", "", "0.5", 2},
      {"BBA", "", "", "9.5", std::nullopt},
      {"BBA", "", "", "10", 3},
      {"BBA", "", "", "12,5", 3},  // a comma ends the number: 12
      {"DBA", "", "", "30", std::nullopt},
      {"BDD", "", "", "75", 5},
      {"DDD", "", "", "75", std::nullopt},
      {"BAB", "A    ", "", "", 2},  // trimmed
      {"BAB", "a", "", "", std::nullopt},  // case-sensitive
      {"BAB", "", "", "", 1},
      {"BAH", "", "", "", std::nullopt},
      {"BAK", "", "", "", 1},
      {"DAF", "I", "", "", 5},
      {"BAF", "C", "", "", 2},
      {"DAD", "C", "", "", 5},
      {"BAI", "A", "D", "", 5},
      {"DAI", "A", "D", "", std::nullopt},
      {"DAI", "A", "C", "", 5},
      {"BAI", "A", "C", "", 4},
      {"BAI", "Z", "", "14", 3},
      {"BAJ", "A", "", "100", std::nullopt},
      {"BAJ", "A", "", "101", 5},
      {"BAJ", "C", "", "3", 5},
      {"BAJ", "C", "", "-1", std::nullopt},
      {"BAJ", "B", "", "25", 3},
      {"BBH", "Z", "", "", 3},
      {"baa", "", "", "", std::nullopt},
      {"BCA", "A", "", "", std::nullopt},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(klasse(g), g.klasse) << g.code << " " << g.kar1 << "/" << g.kar2 << " q=" << g.kwan1;
}

TEST(KlasseBE, NoRuleLeavesTheVariableAsItWas) {
  std::optional<int> k;
  std::vector<std::string> bba = {"", "", "", "", "", "", "BBA", "", "", "30"};
  diagram::klasse_bepalen_BE(bba, k);
  EXPECT_EQ(k, 4);
  std::vector<std::string> bca = {"", "", "", "", "", "", "BCA", "", "", ""};
  diagram::klasse_bepalen_BE(bca, k);
  EXPECT_EQ(k, 4);
  // A short list reads its missing elements as empty texts.
  std::vector<std::string> kort = {"", "", "", "", "", "", "BAK"};
  // The list ends at element 6. The change from 4 to 1 proves that the BAK rule ran on it.
  diagram::klasse_bepalen_BE(kort, k);
  EXPECT_EQ(k, 1);
}

}  // namespace
