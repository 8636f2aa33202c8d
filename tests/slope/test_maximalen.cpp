/*
 * Checks how maximalen() turns distance and inclination samples into a height profile, a measured
 * length and a closing error. Each test loads samples with monsters(), may set a pipe record and
 * flags on the Helling, calls maximalen() and then reads the result fields. The samples count down
 * in distance, so a positive inclination gives a rising height. The closing error is compared with
 * a formula built from the computed height, the length and the two inverts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "slope/proef.h"
#include "core/module1.h"
#include "slope/helling.h"

namespace {

using slope::Helling;

using proef::monsters;

// Samples counting down from `lengte` in steps of 0.1 m, all at inclination g.
std::vector<std::pair<double, double>> aflopend(double lengte, double g) {
  std::vector<std::pair<double, double>> r;
  // The tolerance of 1e-9 keeps the last sample at distance 0 despite rounding: a length of 12.5
  // gives 125 samples, from 12.4 down to 0.
  for (int i = 1; lengte - i * 0.1 > -1e-9; ++i) r.push_back({lengte - i * 0.1, g});
  return r;
}

// A 2.0 pipe record with length and inverts in fields 24, 32 and 33.
std::string record(const std::string& lengte, const std::string& a, const std::string& b, char richting = 'O') {
  return proef::rioolrecord(richting, {{25, lengte}, {33, a}, {34, b}});
}

TEST(Maximalen, FirstUsedSampleAndHeight) {
  testsupport::Omgeving omg;
  Helling h;
  monsters(h, aflopend(12.5, 2));
  h.maximalen();
  EXPECT_EQ(h.eerste_monster, 2);
  EXPECT_NEAR(h.meetlengte, 12.3 - 0.1, 1e-9);
  // Each 0.1 m step at 2 percent adds 0.002, so the final height is also the maximum, and the
  // minimum is the height after the first step, not 0.
  EXPECT_NEAR(h.hoogte, 0.1 * 2 / 100 * (h.aantal_waarden - 1), 1e-9);  // distance shrinking: up
  EXPECT_NEAR(h.max_hoogte, h.hoogte, 1e-9);
  EXPECT_NEAR(h.min_hoogte, 0.002, 1e-9);

  // With steps of 0.6 m no height is built up, so the extremes keep their starting values of
  // -99999 and 99999.
  monsters(h, {{1, 1}, {1.6, 1}, {2.2, 1}});  // no two samples less than 0.5 m apart
  h.maximalen();
  EXPECT_EQ(h.eerste_monster, 5);
  EXPECT_EQ(h.hoogte, 0);
  EXPECT_EQ(h.max_hoogte, -99999);
  EXPECT_EQ(h.min_hoogte, 99999);

  monsters(h, {});
  h.maximalen();
  EXPECT_EQ(h.aantal_waarden, 1);
  EXPECT_EQ(h.meetlengte, 0);
}

TEST(Maximalen, InvertsAndClosingDifference) {
  struct Geval {
    const char* naam;
    std::string record;
    bool horizontaal, ruw;
    double begin, eind;
    bool sluit_geschaald;  // hoogte·(L−0.3)/L − dI, else:
    double sluit_als_hoogte;  // factor of hoogte (1 or 0)
    std::string box0, box1;
    int meldingen;
  };
  // Direction 'O' takes the begin from field 34 and the end from field 33, and 'E' swaps them.
  // Text9[0] shows the end, Text9[1] the begin. A blank or zero invert clears both measured
  // values, though the other box still shows 12.
  const Geval gevallen[] = {
      {"inverts along the pipe", record("50", "12.30", "12.00"), false, false, 12.00, 12.30, true, 0, "12.3", "12", 0},
      {"from the end manhole", record("50", "12.30", "12.00", 'E'), false, false, 12.30, 12.00, true, 0, "12", "12.3", 0},
      {"sign behind the number", record("50", "12.30-", "12.00"), false, false, 12.00, 12.30, true, 0, "12.3", "12", 1},
      {"a blank invert", record("50", "  ", "12.00"), false, false, 0, 0, false, 1, "0", "12", 0},
      {"flat line", record("50", "12.30", "12.00"), true, false, 0, 0, false, 1, "000.00", "000.00", 0},
      {"raw data", record("50", "12.30", "12.00"), true, true, 0, 0, false, 0, "000.00", "000.00", 0},
      {"invert that reads 0", record("50", "0.0", "12.00"), false, false, 0, 0, false, 0, "0", "12", 0},
      {"a record that ends early", "*RIOO|1|2", false, false, 0, 0, false, 1, "", "", 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving omg;
    Helling h;
    monsters(h, aflopend(50, 1));
    h.rioolregel = g.record;
    h.Check4 = g.horizontaal;
    h.Check6 = g.ruw;
    h.maximalen();
    EXPECT_EQ(h.eerste_monster, 2);
    EXPECT_NEAR(h.bob_meting_begin, g.begin, 1e-9);
    EXPECT_NEAR(h.bob_meting_eind, g.eind, 1e-9);
    const double dI = h.bob_meting_eind - h.bob_meting_begin;
    const double verwacht = g.sluit_geschaald ? h.hoogte * (h.meetlengte - 0.3) / h.meetlengte - dI : g.sluit_als_hoogte * h.hoogte;
    EXPECT_NEAR(h.sluitfout, verwacht, 1e-9);
    EXPECT_EQ(h.Text9[0], g.box0);
    EXPECT_EQ(h.Text9[1], g.box1);
    EXPECT_EQ(static_cast<int>(omg.dialogs().getoond.size()), g.meldingen);
    // The raw data row sets both flags, so this shows that maximalen() itself clears Check4.
    if (g.ruw) {
      EXPECT_FALSE(h.Check4);
    }
  }
}

TEST(Maximalen, InvertsInAnotherSystem) {
  testsupport::Omgeving omg;
  Helling h;
  monsters(h, aflopend(50, 1));
  h.rioolregel = record("50", "100", "10");
  h.maximalen();
  // The difference subtracted here is 0.001, not the plain 90 between the two inverts.
  EXPECT_NEAR(h.sluitfout, h.hoogte * (h.meetlengte - 0.3) / h.meetlengte - 0.001, 1e-9);
}

}  // namespace
