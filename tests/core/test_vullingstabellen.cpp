/*
 * Checks the stored height and area fractions of the round and egg-shaped filling tables at chosen
 * rows and at their ends, and that heights strictly rise.
 */
#include <gtest/gtest.h>

#include "core/beheer.h"

TEST(Vullingstabellen, StoredValuesAndTheirEnds) {
  Beheer_Module1::vullingstabel_rond_laden();
  Beheer_Module1::vullingstabel_eivormig_laden();
  // Loading the round table again, after the other one, must leave both with the values expected
  // below.
  Beheer_Module1::vullingstabel_rond_laden();
  const auto& rond = Beheer_Module1::vullingstabel_rond();
  const auto& ei = Beheer_Module1::vullingstabel_eivormig();
  struct Geval {
    double hoogte, oppervlak, h, o;
  };
  // Round rows step by 0.025, so row 20 is 0.5. Egg rows from 2 on are (k - 1) / 60 rounded to
  // four decimals: row 23 is 22 / 60 = 0.3667.
  const Geval gevallen[] = {
      {rond[1].hoogte, rond[1].oppervlak, 0.025, 0.006652}, {rond[20].hoogte, rond[20].oppervlak, 0.5, 0.5},
      {rond[21].hoogte, rond[21].oppervlak, 0.525, 0.531668}, {rond[40].hoogte, rond[40].oppervlak, 1, 1},
      {ei[1].hoogte, ei[1].oppervlak, 0.0083, 0.0011},     {ei[2].hoogte, ei[2].oppervlak, 0.0167, 0.0032},
      {ei[23].hoogte, ei[23].oppervlak, 0.3667, 0.2841},   {ei[44].hoogte, ei[44].oppervlak, 0.7167, 0.7231},
      {ei[61].hoogte, ei[61].oppervlak, 1, 1},             {ei[0].hoogte, ei[0].oppervlak, 0, 0}};
  for (const auto& g : gevallen) {
    EXPECT_DOUBLE_EQ(g.hoogte, g.h);
    EXPECT_DOUBLE_EQ(g.oppervlak, g.o);
  }
  for (size_t k = 1; k < rond.size(); ++k) EXPECT_GT(rond[k].hoogte, rond[k - 1].hoogte) << k;
  for (size_t k = 1; k < ei.size(); ++k) EXPECT_GT(ei[k].hoogte, ei[k - 1].hoogte) << k;
}
