/*
 * Tests the conversion of text to the unit's character set, and how layout settings are built,
 * stored and read. A layout is one string: entries separated by |, each holding item, column, row
 * and a shown flag (1 or 0) separated by tabs. The tests that touch settings create an Omgeving
 * first, then read back the defaults or what zet stored.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/beeldtekst.h"
#include "core/opstart.h"
#include "platform/settings.h"

namespace {
// Stores raw text in the section the getters read, so a test can also try entries that the
// builders would not make.
void zet(const std::string& sleutel, const std::string& waarde) {
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, sleutel, waarde);
}
}  // namespace

TEST(Beeldtekst, ConversionReplacesTheUnitsLettersAndKeepsTheLength) {
  struct Geval {
    std::string in, uit;
  };
  // Each byte is replaced by one byte or kept: E9 becomes 82, DC stays. DF becomes E1 while E1
  // itself stays, so the result cannot be converted back.
  const Geval gevallen[] = {
      {"", ""},
      {"Caf\xE9 20\xB0", std::string("Caf\x82 20\xF8", 8)},
      {"\xFC", "\x9A"},
      {"\xDC", "\xDC"},
      {"\xDB\xF8\xDF\xC4\xC9", "\x96\x94\xE1\x8E\x90"},
      {"\xE1\xF6\xFB\xD6\xC7\xC8", "\xE1\xF6\xFB\xD6\xC7\xC8"},  // not in the table
      {"Put 12-A/b: (x), ok!", "Put 12-A/b: (x), ok!"},
  };
  for (const auto& g : gevallen) {
    std::string t = g.in;
    Module1::tekst_naar_de_tekenset(t);
    EXPECT_EQ(t, g.uit) << g.in;
    EXPECT_EQ(t.size(), g.in.size());
  }
}

TEST(Beeldtekst, LayoutFieldsReadAsTheNumbersTheyBeginWith) {
  // Blanks before a number are skipped and reading stops at the first character that is no digit:
  // 12a gives 12, a12 gives 0.
  const auto posten = Module1::layout_lezen(" 5\t\t\t 1| 6\t12a\ta12\t 0| 7\t 3\t4");
  ASSERT_EQ(posten.size(), 3u);
  EXPECT_EQ(posten[0].item, 5);
  EXPECT_EQ(posten[0].kolom, 0);
  EXPECT_EQ(posten[0].rij, 0);
  EXPECT_TRUE(posten[0].getoond());
  EXPECT_EQ(posten[1].kolom, 12);
  EXPECT_EQ(posten[1].rij, 0);
  EXPECT_FALSE(posten[1].getoond());
  EXPECT_EQ(posten[2].kolom, 3);
  EXPECT_EQ(posten[2].vinkje, 0);  // a missing field reads as 0
  EXPECT_TRUE(Module1::layout_lezen("").empty());
}

TEST(Beeldtekst, AbsentKeysGiveTheirDefaults) {
  testsupport::Omgeving o;
  EXPECT_EQ(Module1::layout_instelling(Module1::kLayoutAlgemeen), "");
  EXPECT_EQ(Module1::layout_instelling(Module1::kLayoutBeginblok), "");
  EXPECT_EQ(Module1::bedrijf(), "");
  EXPECT_TRUE(Module1::altijd_f7());
  EXPECT_EQ(Module1::metingen_layout(), Module1::kMetingenStandaard);
  const auto m = Module1::layout_lezen(Module1::metingen_layout());
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].kolom, 1);
  EXPECT_EQ(m[5].kolom, 30);
  EXPECT_EQ(m[5].rij, 20);

  zet("Altijd F7", "0");
  zet("bedrijf", "Riool & Co");
  EXPECT_FALSE(Module1::altijd_f7());
  EXPECT_EQ(Module1::bedrijf(), "Riool & Co");
}

TEST(Beeldtekst, TheDistancePollingFillsTheMeasurementLayoutUpToSix) {
  testsupport::Omgeving o;
  // its own default has three entries; items 3 to 5 are added at column 30, row 20, shown
  auto m = Module1::metingen_voor_afstand();
  ASSERT_EQ(m.size(), 6u);
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(m[i].item, i);
    EXPECT_EQ(m[i].kolom, 30);
    EXPECT_EQ(m[i].rij, 20);
    EXPECT_TRUE(m[i].getoond());
  }
  // The one stored entry keeps its column 5 and stays hidden; the items it lacks are added after
  // it.
  zet(Module1::kLayoutMetingen, "0\t5\t7\t 0");
  m = Module1::metingen_voor_afstand();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_FALSE(m[0].getoond());
  EXPECT_EQ(m[0].kolom, 5);
  EXPECT_EQ(m[1].item, 1);
  EXPECT_TRUE(m[1].getoond());
  // No field of the first entry begins with a digit, so its column and flag read as 0, which hides
  // it.
  zet(Module1::kLayoutMetingen, "x\ty\tz\tw|1");
  m = Module1::metingen_voor_afstand();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].kolom, 0);
  EXPECT_FALSE(m[0].getoond());
}

TEST(Beeldtekst, EntriesAreBuiltAsTheWindowStoresThem) {
  // A layout entry has a blank before its item, a measurement entry has none. Column and row text
  // goes in unchecked, even x.
  EXPECT_EQ(Module1::layoutpost_tekst(5, "", "", true), " 5\t\t\t 1");
  EXPECT_EQ(Module1::layoutpost_tekst(67, "3", "x", false), " 67\t3\tx\t 0");
  EXPECT_EQ(Module1::metingpost_tekst(0, "1", "20", true), "0\t1\t20\t 1");
  EXPECT_EQ(Module1::layout_samenvoegen({"a", "b", "c"}), "a|b|c");
  EXPECT_EQ(Module1::layout_samenvoegen({}), "");
  const auto p = Module1::layout_lezen(Module1::layoutpost_tekst(5, "", "", true));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].item, 5);
  EXPECT_TRUE(p[0].getoond());
}
