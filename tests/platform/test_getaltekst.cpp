#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "platform/waarde.h"

using namespace platform;

namespace {

// What the number text must be: the C library's 15 significant digits, "E" exponents.
std::string volgens_c(double d) {
  if (d == 0 || !std::isfinite(d)) return "0";
  char buf[64];
  std::string s(buf, std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

TEST(GetalTekst, FifteenDigitsRoundedHalfToEven) {
  const std::pair<double, const char*> gevallen[] = {
      {0.1, "0.1"},
      {600 - 599.9, "0.100000000000023"},
      {123456789012344.5, "123456789012344"},  // a tie below 10^15 goes to the even digit
      {123456789012345.5, "123456789012346"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.6, "1E+15"},               // rounds up into the next power
      {9.9999999999999995, "10"},
      {0.0001, "0.0001"},                          // the smallest plain form
      {0.000099999999999999995, "0.0001"},         // rounds up into it
      {0.00009999999999999, "9.999999999999E-05"},
      {1e-300, "1E-300"},
      {-2.5e20, "-2.5E+20"},
      {-0.25, "-0.25"},
      {1234.5, "1234.5"},
      {std::nextafter(1.0, 2.0), "1"},
      {std::nextafter(1.0, 0.0), "1"},
      {-0.0, "0"},
      {std::nan(""), "0"},
  };
  for (const auto& [getal, tekst] : gevallen) {
    EXPECT_EQ(getal_tekst(getal), tekst) << getal;
    EXPECT_EQ(getal_tekst(getal), volgens_c(getal)) << getal;
  }
  EXPECT_EQ(blanco_teken(0.5), " .5");
  EXPECT_EQ(blanco_teken(-0.25), "-.25");
  EXPECT_EQ(blanco_teken(12.75), " 12.75");
  EXPECT_EQ(blanco_teken(-3e-7), "-3E-07");
  EXPECT_EQ(blanco_teken(0), " 0");
}

// Sample values of every size as a measurement makes them: whole and cut decimals, sums of
// tenths, hundredths and positions worked out from them, and raw doubles over the whole range.
TEST(GetalTekst, EveryValueAsTheCLibraryWritesIt) {
  std::mt19937_64 toeval(20261214);
  std::uniform_int_distribution<int> macht(-30, 30);
  std::uniform_real_distribution<double> mantisse(1, 10);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<std::int64_t> honderdsten(-100000000, 100000000);
  double som = 0;
  std::string blanco;
  for (int i = 0; i < 200000; ++i) {
    const double waarden[] = {
        mantisse(toeval) * std::pow(10.0, macht(toeval)),
        std::round(mantisse(toeval) * 1e6) / std::pow(10.0, macht(toeval) & 15),
        som += 0.1 * ((i % 7) - 3),
        static_cast<double>(honderdsten(toeval)) / 100,
        600 - static_cast<double>(honderdsten(toeval) / 1000) / 100,  // a position from the pipe's end
        [&] {
          const std::uint64_t b = bits(toeval);
          double d;
          std::memcpy(&d, &b, sizeof d);
          return d;
        }(),
    };
    for (double d : waarden) {
      ASSERT_EQ(getal_tekst(d), volgens_c(d)) << d;
      std::string t = volgens_c(std::fabs(d));
      if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
      blanco.clear();
      blanco_teken_erbij(blanco, d);
      ASSERT_EQ(blanco, (d < 0 ? "-" : " ") + t) << d;
    }
  }
}

// The number a text begins with, as the system's Val reads it.
TEST(LeidendGetal, NumbersWhereTheyStandAndBetweenBlanks) {
  const std::pair<const char*, double> gevallen[] = {
      {"12.5", 12.5},    {"-.25", -0.25},  {"+3", 3},        {"5.", 5},       {".", 0},        {"-", 0},
      {"1e3", 1000},     {"1E-2", 0.01},   {"1e", 1},        {"1e+", 1},      {"2D2", 200},    {"2d-1", 0.2},
      {"12,5", 12},      {"1 2.5", 12.5},  {" -7 ", -7},     {"3\t4", 34},    {"&H10", 16},    {"&HFFFF", -1},
      {"abc", 0},        {"", 0},          {"1e999", 0},     {"0.1x", 0.1},   {"--1", 0},      {"7.5.3", 7.5},
  };
  for (const auto& [tekst, getal] : gevallen) {
    EXPECT_DOUBLE_EQ(leidend_getal(tekst), getal) << tekst;
    // a blank at the end is skipped like any other: the same number
    EXPECT_DOUBLE_EQ(leidend_getal(std::string(tekst) + " "), getal) << tekst;
  }
}

// Plain decimals as the slope files hold them, of up to 17 digits with the point anywhere: the
// very double the full reader gives, not one nearby.
TEST(LeidendGetal, PlainDecimalsReadToTheNearestDouble) {
  std::mt19937_64 toeval(20261215);
  std::uniform_int_distribution<int> lengte(1, 17), cijfer(0, 9), keuze(0, 3);
  for (int i = 0; i < 200000; ++i) {
    std::string tekst = keuze(toeval) == 0 ? "-" : keuze(toeval) == 0 ? "+" : "";
    const int n = lengte(toeval);
    std::uniform_int_distribution<int> punt(-1, n);
    const int p = punt(toeval);  // -1: no point
    for (int k = 0; k < n; ++k) {
      if (k == p) tekst += '.';
      tekst += static_cast<char>('0' + cijfer(toeval));
    }
    if (p == n) tekst += '.';
    double verwacht = 0;
    std::from_chars(tekst.data() + (tekst[0] == '+'), tekst.data() + tekst.size(), verwacht);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(leidend_getal(tekst)), std::bit_cast<std::uint64_t>(verwacht)) << tekst;
  }
}

}  // namespace
