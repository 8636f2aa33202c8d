#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lifetime/gewichtreeks.h"

namespace {

using namespace Restlevensduur;

TEST(Gewichtreeks, BothFlavoursFromTheBoxes) {
  const Vakteksten vakken = {{999, "9"},      {1002, "0,25"}, {1003, "0.5"}, {1004, "0,75"}, {1005, "1"},
                             {1006, "veel"},  {1007, " -0,5 "}, {1500, "2"},  {1501, "3"}};
  EXPECT_EQ(gewichtreeks_instelling(vakken), "| 1002;0.25| 1003;0.5| 1004;0.75| 1005;1| 1006;veel| 1007; -0.5 | 1500;2");
  // The file holds numbers only: a box that is no number is left out.
  EXPECT_EQ(gewichtreeks_bestand(vakken), "| 1002; .25| 1003; .5| 1004; .75| 1005; 1| 1007;-.5| 1500; 2");
  EXPECT_EQ(gewichtreeks_bestand({}), "");
}

TEST(Gewichtreeks, WeightsTypedWithPointOrComma) {
  const std::pair<const char*, std::optional<double>> gevallen[] = {
      {"0,25", 0.25}, {" .5 ", 0.5}, {"1", 1.0}, {"-1,5", -1.5}, {"+2", 2.0},
      {"", std::nullopt}, {"1a", std::nullopt}, {"1,2,3", std::nullopt}, {"a", std::nullopt}, {",", std::nullopt}};
  for (const auto& [tekst, w] : gevallen) EXPECT_EQ(gewicht_lezen(tekst), w) << tekst;
}

TEST(Gewichtreeks, ReadingAppliesEachEntryByItsOwnRules) {
  struct Verwacht {
    int index;
    std::string tekst;
    std::optional<int> schuif;
  };
  const auto controleer = [](const std::string& reeks, bool oud, const std::vector<Verwacht>& v) {
    const auto g = gewichtreeks_lezen(reeks, oud);
    ASSERT_EQ(g.size(), v.size()) << reeks;
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(g[i].index, v[i].index) << reeks << " #" << i;
      EXPECT_EQ(g[i].tekst, v[i].tekst) << reeks << " #" << i;
      EXPECT_EQ(g[i].schuif, v[i].schuif) << reeks << " #" << i;
    }
  };
  // The text before the first "|" is lost; an item without ";" gives nothing; a third value is
  // ignored; a value of 6 or below 0 sets the box but not the slider; the text stays untrimmed.
  controleer("1002;.9| 1003;.5| 1004| 1001;x;y| 1005; 6| 1006;-.1| 1007;1.25 ", false,
             {{1003, ".5", 50}, {1001, "x", 0}, {1005, " 6", std::nullopt}, {1006, "-.1", std::nullopt}, {1007, "1.25 ", 125}});
  // Index and slider are taken half to even.
  controleer("| 1002.5;0.125| 1003.5;0.375", false, {{1002, "0.125", 12}, {1004, "0.375", 38}});
  // The old layout moves entries past 1020 one row and past 1060 two, by the highest seen.
  controleer("| 1002;1| 1021;1| 1015;1| 1061;1| 1030;1", true,
             {{1002, "1", 100}, {1031, "1", 100}, {1025, "1", 100}, {1081, "1", 100}, {1050, "1", 100}});
  controleer("", false, {});
}

TEST(Gewichtreeks, OldLayoutByTheNumberOfBaEntries) {
  std::string reeks;
  for (int i = 0; i < 56; ++i) reeks += "| 1002;1";
  EXPECT_TRUE(oude_indeling(reeks, 64));
  EXPECT_FALSE(oude_indeling(reeks, 63));
  EXPECT_FALSE(oude_indeling(reeks + "| 1002;1", 64));
  EXPECT_TRUE(oude_indeling("", 64));
  EXPECT_TRUE(oude_indeling("geen weegbestand", 64));
}

TEST(Gewichtreeks, GewFileLinesAndItems) {
  EXPECT_EQ(gew_bestand({"| 1002; .25", "", "| 1202; 1", ""}), "| 1002; .25\r\n\r\n| 1202; 1\r\n\r\n");
  EXPECT_EQ(gew_regels("| 1002; .25\r\n\r\n| 1202; 1\r\n\r\n"), (std::vector<std::string>{"| 1002; .25", "", "| 1202; 1", ""}));
  // Items end at a comma too; missing lines are empty; leading blanks go.
  EXPECT_EQ(gew_regels("  a,b\nc"), (std::vector<std::string>{"a", "b", "c", ""}));
  EXPECT_EQ(gew_regels(""), (std::vector<std::string>(4)));
}

}  // namespace
