/*
 * Checks how an observation code is turned into a mark on the strip: whether there is one, and its
 * column, colour and type. A second test covers the conversion of a column number to a horizontal
 * offset, and the flag about number 99.
 */
#include <gtest/gtest.h>

#include "diagram/lijntiepe.h"

namespace {

using diagram::rgb;

// With ok false the column, colour and type are not compared, so their zeros are fillers.
struct LijntiepeGeval {
  const char* code;
  const char* kar1;
  int systeem;
  bool ok;
  int kolom;
  long kleur;
  int tiepe;
};

// The type can follow the last letter: BCAA gives 65 and BCAH 72, the character codes of A and H,
// while a bare BCA gives 100. The system matters too, as the three BAN rows show.
TEST(Lijntiepe, ColumnColourAndTypePerCode) {
  const long licht_oranje = rgb(255, 192, 128), rood = rgb(255, 0, 0), roze = rgb(255, 128, 255);
  const LijntiepeGeval gevallen[] = {
      {"BABA", "", 0, true, -2, licht_oranje, 1},
      {"BABC", "", 0, true, -2, licht_oranje, 1},
      {"BABB", "", 0, true, -2, licht_oranje, 100},
      {"BAB", "", 0, true, -2, licht_oranje, 100},  // ends in the B of its own code
      {"BABE", "", 0, false, 0, 0, 0},
      {"DABE", "", 0, true, -2, rood, 1},
      {"BAFA", "", 0, true, -6, rood, 100},
      {"BAFB", "", 0, true, -6, rood, 1},
      {"BAN", "", 0, true, -8, rgb(128, 255, 255), 1},
      {"BAN", "", 1, true, 8, rgb(0, 0, 255), 151},
      {"BAN", "", 2, false, 0, 0, 0},
      {"BCAA", "", 0, true, 9, rood, 65},
      {"BCA", "", 0, true, 9, rood, 100},
      {"BCAH", "", 0, true, 9, rood, 72},
      {"BAK4B", "", 0, true, -7, roze, 130},
      {"BAKB", "", 0, true, -7, roze, 1},
      {"BAM3", "", 0, true, 8, rood, 130},
      {"BAMA", "", 0, true, 8, rood, 140},
      {"BCC", "", 0, true, 8, rood, 190},
      {"BCE", "", 0, true, 3, rgb(0, 0, 0), 220},
      {"DCE", "", 0, true, 0, 0, 99},
      {"BCG", "", 0, false, 0, 0, 0},
      {"BAIA", "A  ", 0, true, 2, rgb(0, 0, 0), 30},
      {"BAI", "", 0, false, 0, 0, 0},
      {"BAJC", "C", 0, true, 6, rgb(0, 0, 0), 370},
      {"BBF", "", 0, true, 13, rgb(128, 255, 255), 100},
      {"BDD", "", 0, true, 10, rgb(128, 255, 255), 1},
  };
  for (const LijntiepeGeval& g : gevallen) {
    const auto s = diagram::kavorint_lijntiepe(g.code, g.kar1, g.systeem, 1600);
    EXPECT_EQ(s.OK, g.ok) << g.code;
    // For type 99 the column and colour are left unchecked; just OK and the type count.
    if (!g.ok || g.tiepe == 99) {
      if (g.ok) {
        EXPECT_EQ(s.tiepe, 99) << g.code;
      }
      continue;
    }
    EXPECT_EQ(s.kolom, g.kolom) << g.code;
    EXPECT_EQ(s.kleur, g.kleur) << g.code;
    EXPECT_EQ(s.tiepe, g.tiepe) << g.code;
  }
}

// Offsets are measured from the middle in sixteenths of the width: column 0 gives -700 and column
// 8 gives 900 at a width of 1600. Column 13 gives 4300 - 2400 = 1900.
TEST(Lijntiepe, ColumnOffsetsAndTheOpenNumber) {
  EXPECT_DOUBLE_EQ(diagram::kolom_xpos(0, 1600), -7.0 / 16 * 1600);
  EXPECT_DOUBLE_EQ(diagram::kolom_xpos(8, 1600), 9.0 / 16 * 1600);
  EXPECT_DOUBLE_EQ(diagram::kolom_xpos(-8, 1600), -23.0 / 16 * 1600);
  // Column 13 lies inside the strip: 43/16 of the third from the left edge of 48/16.
  EXPECT_DOUBLE_EQ(diagram::kolom_xpos(13, 1600) + 1.5 * 1600, 43.0 / 16 * 1600);
  EXPECT_FALSE(diagram::kavorint_lijntiepe("BAK4B", "", 0, 1600).nummer_99_wissen);
  EXPECT_TRUE(diagram::kavorint_lijntiepe("BAKA", "", 0, 1600).nummer_99_wissen);
  // The flag is set even for BCG, which has no mark at all.
  EXPECT_TRUE(diagram::kavorint_lijntiepe("BCG", "", 0, 1600).nummer_99_wissen);
}

}  // namespace
