#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/tekst.h"

using namespace Module1;

namespace {

// The separators a plain byte loop finds, the first `max` of them.
std::vector<uint32_t> een_voor_een(std::string_view tekst, char scheiding, size_t max) {
  std::vector<uint32_t> p;
  for (size_t i = 0; i < tekst.size() && p.size() < max; ++i)
    if (tekst[i] == scheiding) p.push_back(static_cast<uint32_t>(i));
  return p;
}

// Found and counted: at every place of the blocks of sixteen and eight bytes and of the bytes
// after them; beside bytes that differ from the separator in one bit only (the high bit of a
// Windows-1252 letter, the lowest bit); with a limit that ends the search inside a block.
TEST(Tekst, SeparatorsAreFoundAtEveryPlaceAndOnlyThere) {
  std::vector<std::string> teksten = {"", "|", "a", "||||||||||||||||||", "\xfc\x7c\xfd\x7d|\xfc", std::string(23, '\xfc')};
  for (size_t lengte = 1; lengte <= 41; ++lengte)
    for (size_t plek = 0; plek < lengte; ++plek) {
      std::string t(lengte, plek % 2 ? '\xfc' : '}');
      t[plek] = '|';
      teksten.push_back(t);
    }
  std::string lang;
  for (int i = 0; i < 200; ++i) lang += std::string(static_cast<size_t>(i % 11), static_cast<char>('a' + i % 26)) + "|";
  teksten.push_back(lang);
  teksten.push_back(std::string(5000, '|'));  // more than a byte of the counting sum holds
  for (const std::string& t : teksten) {
    for (const size_t max : {size_t{0}, size_t{1}, size_t{3}, size_t{64}, size_t{1000}, size_t{10000}}) {
      SCOPED_TRACE(t.substr(0, 40) + " max " + std::to_string(max));
      std::vector<uint32_t> posities(max + 1, 0xffffffffu);
      const size_t n = scheidingen_zoeken(t, '|', posities.data(), max);
      const auto verwacht = een_voor_een(t, '|', max);
      ASSERT_EQ(n, verwacht.size());
      EXPECT_EQ(std::vector<uint32_t>(posities.begin(), posities.begin() + static_cast<long>(n)), verwacht);
      EXPECT_EQ(posities[max], 0xffffffffu);  // nothing written beyond the limit
      EXPECT_EQ(scheidingen_tellen(t, '|', max), verwacht.size());
    }
  }
  // Another separator than "|".
  uint32_t p[4];
  ASSERT_EQ(scheidingen_zoeken("a\tbb\t\tccccccccc\t", '\t', p, 4), 4u);
  EXPECT_EQ(p[3], 15u);
}

// Blanks only, before and after, of every count around the eight a step takes; a value of blanks
// alone; other white space stays.
TEST(Tekst, TrimmingTakesBlanksOnly) {
  for (const std::string& waarde : std::vector<std::string>{"", "a", "a b", "\xa0x\t", std::string(9, 'x') + " " + std::string(8, ' ') + "y"})
    for (size_t voor = 0; voor <= 17; ++voor)
      for (size_t na = 0; na <= 25; ++na) {
        const std::string tekst = std::string(voor, ' ') + waarde + std::string(na, ' ');
        SCOPED_TRACE("[" + tekst + "]");
        EXPECT_EQ(bijsnijden_view(tekst), waarde);
        EXPECT_EQ(bijsnijden(tekst), waarde);
      }
  const std::string omringd = "x      ";
  EXPECT_EQ(bijsnijden_view(std::string_view(omringd).substr(1)), "");
  EXPECT_EQ(bijsnijden_view(" \ta\r "), "\ta\r");
}

}  // namespace
