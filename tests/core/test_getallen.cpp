/*
 * Pins down how numbers become text and text becomes numbers, along with the sort key for lists
 * and the counting of forms by name. Most tests run a table of inputs through one function. The
 * decimal sign is shared state in state().decimaalteken, so the tests that depend on it set it
 * before the call. Several functions rewrite their argument in place, which is why the loops start
 * each call from a fresh copy.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/getallen.h"
#include "core/sufrib_regels.h"
#include "core/lijst_sorteren.h"
#include "core/module1.h"

using namespace Module1;

TEST(NumberTexts, TwoDecimalsInBothLocales) {
  testsupport::Omgeving o;
  // Extra decimals are cut, not rounded: "3.456" gives 3.45. A negative number or an empty text
  // becomes zero, and a missing leading zero is added.
  struct Geval {
    const char* in;
    const char* komma;
    const char* punt;
  } gevallen[] = {
      {"3", "3,00", "3.00"},      {"3.5", "3,50", "3.50"}, {"3.456", "3,45", "3.45"}, {".5", "0,50", "0.50"},
      {"-2.5", "0,00", "0.00"},   {"0.004", "0,00", "0.00"}, {"", "0,00", "0.00"},   {"12.1", "12,10", "12.10"},
  };
  for (const auto& g : gevallen) {
    std::string t = g.in;
    state().decimaalteken = ".";
    getal_op_twee_decimalen(t);
    EXPECT_EQ(t, g.punt) << g.in;
    // in a comma locale the same number arrives written with a comma
    t = g.in;
    for (char& c : t)
      if (c == '.') c = ',';
    state().decimaalteken = ",";
    getal_op_twee_decimalen(t);
    EXPECT_EQ(t, g.komma) << g.in;
  }
  // a locale that gave no separator: the point stays
  state().decimaalteken = "";
  std::string t = "3.456";
  // With no sign to substitute, the cut to two decimals still happens: "3.456" becomes "3.45".
  getal_op_twee_decimalen(t);
  EXPECT_EQ(t, "3.45");
}

TEST(NumberTexts, FormattedWithGroupsAndPlain) {
  testsupport::Omgeving o;
  // Here a negative value keeps its sign, and thousands are set apart by blanks. The input may use
  // either decimal sign whatever the locale. In "1,234.56" the comma counts as the decimal sign,
  // so the result is 1.23 and not 1234.56.
  struct Geval {
    const char* in;
    const char* tekst_komma;
    const char* tekst_punt;
    const char* plain;
  } gevallen[] = {
      {"1234.5", "1 234,50", "1 234.50", "1234.50"},
      {"-0,5", "-0,50", "-0.50", "-0.50"},
      {"123", "123,00", "123.00", "123.00"},
      {"1234567.891", "1 234 567,89", "1 234 567.89", "1234567.89"},
      {"1,234.56", "1,23", "1.23", "1.23"},
  };
  for (const auto& g : gevallen) {
    for (const char* sep : {",", "."}) {
      state().decimaalteken = sep;
      std::string t = g.in;
      // Filled by the call: the same number without group blanks and with a point in both locales,
      // so one expected value serves both.
      std::string plain;
      Beheer_Module1::getal_opmaken(t, plain);
      EXPECT_EQ(t, std::string(sep) == "," ? g.tekst_komma : g.tekst_punt) << g.in << " " << sep;
      EXPECT_EQ(plain, g.plain) << g.in;
    }
  }
}

TEST(NumberTexts, TextToNumberOnlyInCommaLocale) {
  testsupport::Omgeving o;
  state().decimaalteken = ",";
  TekstOfGetal w = std::string("12,5");
  tekst_naar_getal(w);
  // ASSERT rather than EXPECT, because std::get on the wrong alternative throws.
  ASSERT_TRUE(std::holds_alternative<double>(w));
  EXPECT_DOUBLE_EQ(std::get<double>(w), 12.5);
  state().decimaalteken = ".";
  w = std::string("12,5");
  tekst_naar_getal(w);
  ASSERT_TRUE(std::holds_alternative<std::string>(w));
  EXPECT_EQ(std::get<std::string>(w), "12,5");
}

TEST(NumberTexts, ValReadsTheLongestNumberPrefix) {
  // Blanks before and inside the number are skipped, so "1 234.5" reads as 1234.5. An exponent
  // counts: "-3.5e2x" stops at the x and gives -350. A comma ends the number, and a text without a
  // number gives 0.
  EXPECT_DOUBLE_EQ(getal_lezen("  12.50 m"), 12.5);
  EXPECT_DOUBLE_EQ(getal_lezen("1 234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(getal_lezen("abc"), 0);
  EXPECT_DOUBLE_EQ(getal_lezen("-3.5e2x"), -350);
  EXPECT_DOUBLE_EQ(getal_lezen("12,5"), 12);
  EXPECT_EQ(getal_naar_tekst(2.5), "2.5");
  EXPECT_EQ(getal_naar_tekst(15360), "15360");
  // whole numbers, negative ones and minus zero among them, up to the largest written plainly
  EXPECT_EQ(getal_naar_tekst(-42), "-42");
  // The sign of minus zero must not show up as "-0".
  EXPECT_EQ(getal_naar_tekst(-0.0), "0");
  // Fifteen nines lie below 2^53, so the double holds this whole number exactly.
  EXPECT_EQ(getal_naar_tekst(999999999999999.0), "999999999999999");
}

TEST(NumberTexts, NumbersWhosePlainFormIsLongerThanAnyFieldKeepTheirShortForm) {
  const struct {
    const char* veld;
    const char* tekst;
  } gevallen[] = {{"9e99", "9e+99"}, {"2e-90", "2e-90"}, {"-1.25E-70", "-1.25e-70"}, {"1234567.125", "1234567.125"}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.veld);
    EXPECT_EQ(getal_uit_veld(g.veld), g.tekst);
    // Exact equality on purpose: rewriting a field's text must not change the value read from it.
    EXPECT_EQ(getal_lezen(getal_uit_veld(g.veld)), getal_lezen(g.veld));
  }
}

TEST(SortKey, FirstFiveCharactersWeighAsBase26) {
  using Module_ZQ::sorteersleutel;
  std::vector<std::string> lijst = {"BRUG", "AMSTEL", "abc"};
  // Both bounds are inclusive indexes, so 0 and 2 cover all three entries.
  Module_ZQ::lijst_sorteren(lijst, 0, 2);
  EXPECT_EQ(lijst, (std::vector<std::string>{"abc", "AMSTEL", "BRUG"}));
  // The two texts differ only from the sixth character on, which the key ignores; entries like
  // these tie.
  EXPECT_EQ(sorteersleutel("ABCDEXY"), sorteersleutel("ABCDEYX"));
  // A digit in first place weighs less than any letter there, even when followed by four Z's.
  EXPECT_LT(sorteersleutel("9ZZZZ"), sorteersleutel("A"));
  EXPECT_EQ(sorteersleutel("abc"), sorteersleutel("ABC"));
  EXPECT_LT(sorteersleutel("AB"), sorteersleutel("ABC"));
  std::vector<std::string> een = {"Z", "A"};
  // A range of one element leaves the list as it was, although "Z" stands before "A".
  Module_ZQ::lijst_sorteren(een, 1, 1);
  EXPECT_EQ(een, (std::vector<std::string>{"Z", "A"}));
  std::vector<std::string> straten = {"Kerkstraat", "Dorpsstraat", "Beekweg", "Akkerlaan", "Molenweg", "Dijk"};
  Module_ZQ::lijst_sorteren(straten, 0, 5);
  EXPECT_EQ(straten, (std::vector<std::string>{"Akkerlaan", "Beekweg", "Dijk", "Dorpsstraat", "Kerkstraat", "Molenweg"}));
}

TEST(FormCount, NameComparedWithoutCase) {
  // Differences in case do not matter, but the whole name counts: "frm_waar_data" adds nothing.
  EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam({"Frm_inspectie", "frm_waar_data"}, "FRM_INSPECTIE"), 1);
  EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam({"Frm_inspectie"}, "frm_helling"), 0);
}

// The shapes the slope files and their pages are written in: rounded on the decimal text, halves
// away from zero, the point always written, "#" without leading or trailing zeros.
TEST(PatternFormat, DigitPlaceholders) {
  // The double nearest 1.005 lies just below it, so rounding the binary value would give 1.00;
  // rounding the decimal text gives 1.01. Likewise 9.995 becomes "10.". A value that rounds to
  // zero loses its minus sign. Digits beyond the placeholders are kept, as in 1234.5 with "000
  // mm", which gives "1235 mm".
  const struct {
    const char* patroon;
    double waarde;
    const char* tekst;
  } gevallen[] = {
      {"####.##", 12, "12."},       {"####.##", 12.345, "12.35"}, {"####.##", 0.5, ".5"},
      {"####.##", -0.5, "-.5"},     {"####.##", 0, "."},          {"####.##", 23.6, "23.6"},
      {"0.#", 2, "2."},             {"0.#", 1.75, "1.8"},         {"0.#", -1.75, "-1.8"},
      {"0.###", 1.2345, "1.235"},   {"0.###", 2, "2."},           {"0.###", 0.0392156862745, "0.039"},
      {"0.###", -10, "-10."},       {"0.##", 1.48, "1.48"},       {"0.##", 1.5, "1.5"},
      {"0.##", 0.004, "0."},        {"0.##", -0.004, "0."},       {"0.##", 9.995, "10."},
      {"###.00", 0.5, ".50"},       {"###.00", 123.456, "123.46"}, {"##.0", 3, "3.0"},
      {"##.000", 1.0005, "1.001"},  {"#.000", 0.25, ".250"},      {"000 mm", 5, "005 mm"},
      {"000 mm", 1234.5, "1235 mm"}, {"###0.00", 0, "0.00"},      {"###0.00", 1.005, "1.01"},
      {"0.###", 1e-20, "0."},       {"####.##", 1e20, "100000000000000000000."},
  };
  for (const auto& g : gevallen) {
    // to_string prints six decimals, so 1e-20 is traced as 0.000000.
    SCOPED_TRACE(std::string(g.patroon) + " " + std::to_string(g.waarde));
    EXPECT_EQ(Module1::patroon_opmaken(g.waarde, g.patroon), g.tekst);
  }
}
