/*
 * Pins how text becomes a number and a number becomes text, how halves round, which values are
 * refused, and how Waarde carries a kind along with its value. Refusals are tested as exceptions:
 * the ADD_FAILURE after the call reports a value that got through.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/afronden.h"
#include "platform/waarde.h"
#include "platform/apparaatfouten.h"

using namespace platform;

TEST(Waarde, LeadingNumberOfAText) {
  // Blanks inside a number are skipped, so "1 2.5" reads as 12.5; a comma ends it, and "7e" keeps
  // its 7. &HFFFF counts as 16 signed bits, hence -1.
  struct Geval {
    const char* tekst;
    double getal;
  } gevallen[] = {
      {" 12abc", 12}, {"1,5", 1}, {"&H1F", 31}, {"abc", 0}, {"", 0},       {"  -.25", -0.25},
      {"3.5e2x", 350}, {"7e", 7},  {"&HFFFF", -1}, {"&h10", 16}, {"-", 0}, {"+4", 4},
      {"1 2.5", 12.5}, {"\t-3\r\n", -3},
  };
  for (const auto& g : gevallen) EXPECT_DOUBLE_EQ(leidend_getal(g.tekst), g.getal) << g.tekst;
}

TEST(Waarde, TextFormsOfNumbers) {
  EXPECT_EQ(getal_tekst(44.999999999997), "44.999999999997");
  // The binary sum is 0.30000000000000004; its noise digits must go, while the 14 digits of the
  // line above stay.
  EXPECT_EQ(getal_tekst(0.1 + 0.2), "0.3");
  EXPECT_EQ(getal_tekst(-12), "-12");
  EXPECT_EQ(getal_tekst(1e16), "1E+16");
  EXPECT_EQ(blanco_teken(3), " 3");
  EXPECT_EQ(blanco_teken(0.5), " .5");
  EXPECT_EQ(blanco_teken(-0.25), "-.25");
  EXPECT_EQ(blanco_teken(0), " 0");
  EXPECT_EQ(hex_tekst(255), "FF");
  EXPECT_EQ(hex_tekst(0), "0");
  EXPECT_EQ(hex_tekst(4096), "1000");
  EXPECT_EQ(hex_tekst(-1), "FFFFFFFF");
}

TEST(Waarde, RoundingHalfToEvenAndBytes) {
  EXPECT_EQ(afronden_even(2.5), 2);
  EXPECT_EQ(afronden_even(3.5), 4);
  EXPECT_EQ(afronden_even(-2.5), -2);
  EXPECT_EQ(afronden_even(2.6), 3);
  EXPECT_EQ(afronden_even(-9.2e18), -9200000000000000000);
  // This variant has no whole-number limit: 1e300 passes here, where afronden_even throws.
  EXPECT_EQ(afronden_even_getal(1e300), 1e300);
  EXPECT_EQ(afronden_even_getal(-0.5), 0);
  // beyond the whole numbers: refused with the value, never an undefined result
  for (double buiten : {1e300, -1e300, 9.3e18, -9.3e18, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
    try {
      afronden_even(buiten);
      ADD_FAILURE() << buiten;
    } catch (const Bereikfout& e) {
      EXPECT_EQ(std::string(e.what()).rfind(platform::fouttekst(platform::Fout::buiten_bereik) + ": ", 0), 0u) << e.what();
    }
  }
  EXPECT_EQ(als_byte(255, "Chr"), 255);
  EXPECT_EQ(als_byte(0.5, "Chr"), 0);
  // 255.5 is refused because half to even makes it 256; 0.5 above becomes 0 and passes.
  for (double fout : {256.0, -1.0, 255.5, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      als_byte(fout, "Chr");
      ADD_FAILURE() << fout;
    } catch (const Apparaatfout& e) {
      EXPECT_NE(std::string(e.what()).find("Chr"), std::string::npos);
    }
  }
  EXPECT_EQ(overlay_tekst("AB\rC\x01\xE9"), "AB C \xE9");
}

TEST(Waarde, KindsAndConversions) {
  EXPECT_TRUE(Waarde().is_leeg());
  EXPECT_EQ(Waarde().tekst(), "");
  EXPECT_EQ(Waarde(12.5).tekst(), "12.5");
  EXPECT_DOUBLE_EQ(Waarde(" 7 m").getal(), 7);
  EXPECT_EQ(Waarde(true).tekst(), "True");
  EXPECT_DOUBLE_EQ(Waarde(true).getal(), -1);
  EXPECT_TRUE(Waarde("True").waar());
  EXPECT_FALSE(Waarde("0").waar());
  EXPECT_EQ(Waarde(3).soort(), Waarde::Soort::getal);
  // The kind takes part in the comparison, so equal text is not enough.
  EXPECT_NE(Waarde("3"), Waarde(3));
}
