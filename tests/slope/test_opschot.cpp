#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "slope/proef.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/tekenvlak.h"
#include "slope/helling.h"

namespace {

using slope::getal;
using slope::Helling;

// A 2.0 pipe record: manholes K1 and K2, length, shape, height (mm) and the two inverts.
std::string record(const std::string& lengte, const std::string& vorm, const std::string& hoogte, const std::string& a,
                   const std::string& b, char richting = 'O') {
  return proef::rioolrecord(richting, {{1, "P1"}, {4, " k1 "}, {6, "K2"}, {25, lengte}, {26, vorm}, {27, hoogte}, {33, a}, {34, b}});
}

// Samples in the usual order: from `lengte` down to 0 in steps of `stap` (row 1 at `lengte`).
void monsters(Helling& h, double lengte, const std::vector<std::pair<int, double>>& hellingen = {}, double g = 0, double stap = 0.1) {
  h.waarden_legen();
  const int n = static_cast<int>(std::lround(lengte / stap)) + 1;
  for (int i = 1; i <= n; ++i) {
    slope::Rij r{};
    r[1] = lengte - (i - 1) * stap;
    r[2] = g;
    for (auto [rij, w] : hellingen)
      if (rij == i) r[2] = w;
    h.waarden.push_back(r);
  }
  h.aantal_waarden = n;
  h.meetlengte = std::fabs(lengte - stap);
}

double bodem(const Helling& h, long i) { return getal(h.waarden[static_cast<std::size_t>(i)][5]); }
double water(const Helling& h, long i) { return getal(h.waarden[static_cast<std::size_t>(i)][6]); }

TEST(OpschotBepalen, AnEvenFallStandsNoWater) {
  testsupport::Omgeving omg;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Helling h;
  h.rioolregel = record("10", "A", "250", "1.00", "0.90");
  monsters(h, 10, {}, 1);  // 1 % along the ideal fall
  h.opschot_bepalen();
  const long n = h.aantal_waarden, s0 = h.eerste_gebruikt();
  EXPECT_DOUBLE_EQ(bodem(h, s0), 100 * (1.00 - 0.01 * 9.9));  // the ideal level at row 2
  EXPECT_NEAR(bodem(h, n), 100, 1e-9);                         // closing difference spread to the end
  for (long i = s0 + 1; i <= n; ++i) EXPECT_DOUBLE_EQ(water(h, i), bodem(h, i)) << i;
  ASSERT_TRUE(h.berging);
  EXPECT_EQ(h.berging->verlies, 0);
  EXPECT_EQ(h.berging->regels[2], "Bergingsverlies:  0 m3 (=  0 %)");
}

TEST(OpschotBepalen, LostStorageOfADipByFillingTable) {
  const double rond = 3.14159265358979 * 0.25 * 0.25 / 4, ei = 4.594 * (0.25 / 3) * (0.25 / 3);
  struct Geval {
    const char* vorm;
    double diepte;  // cm of water in the dip at row 6
    double verlies;
  };
  // steps of 1/8 m keep the level bottom exactly level
  for (const auto& g : {Geval{"A", 4.9, 0.125 * rond * 0.142266}, Geval{"A", 0.1, 0.125 * rond * 0.006652},
                        Geval{"C", 0.1, 0.125 * ei * 0.0011}, Geval{"A", 30, 0}, Geval{" B", 4.9, 0}}) {
    testsupport::Omgeving omg;
    Helling h;
    h.rioolregel = record("1", g.vorm, "250", "0", "0");
    // one sample 'diepte' cm below its neighbours on a level bottom
    monsters(h, 1.25, {{6, -g.diepte * 8}, {7, g.diepte * 8}}, 0, 0.125);
    h.opschot_bepalen();
    ASSERT_TRUE(h.berging) << g.vorm;
    EXPECT_NEAR(bodem(h, 6), -g.diepte, 1e-9);
    EXPECT_NEAR(water(h, 6), 0, 1e-9);
    EXPECT_NEAR(h.berging->verlies, g.verlies, 1e-12) << g.vorm << " " << g.diepte;
  }
  // a step of 0.1 m at 4.9 cm of water in 250 mm
  EXPECT_NEAR(0.1 * rond * 0.142266, 0.000698, 5e-7);
}

TEST(OpschotBepalen, OtherShapesPrintNoWordAndNoLossLine) {
  testsupport::Omgeving omg;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Helling h;
  h.rioolregel = record("1", "B", "250", "0", "0");
  monsters(h, 1.0);
  h.opschot_bepalen();
  ASSERT_TRUE(h.berging);
  EXPECT_EQ(h.berging->regels[1], "250 mm Inhoud leiding: 0 m3");
  EXPECT_EQ(h.berging->regels[2], "");
}

TEST(Bergingsregels, TheThreeLines) {
  testsupport::Omgeving omg;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  const double inhoud = 3.14159265358979 * 0.4 * 0.4 / 4 * 40;
  const auto r = slope::bergingsregels(123.456, "Rond ", 400, inhoud, 0.1123);
  EXPECT_EQ(r[0], "Berging (Hoogste top: 1.234)");
  EXPECT_EQ(r[1], "Rond 400 mm Inhoud leiding: 5.02 m3");
  EXPECT_EQ(r[2], "Bergingsverlies:  .11 m3 (=  2.23 %)");
  EXPECT_EQ(slope::bergingsregels(-50, "Ei ", 80, 0.5, 999)[0], "Berging (Hoogste top:-.5)");
  EXPECT_EQ(slope::bergingsregels(0, "Ei ", 80, 0.5, 999)[1], "Ei 080 mm Inhoud leiding: .5 m3");
  // a French crew reads the words in French, the numbers as they are
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  const auto fr = slope::bergingsregels(123.456, "Rond ", 400, inhoud, 0.1123);
  EXPECT_EQ(fr[0], "Stockage (sommet le plus haut : 1.234)");
  EXPECT_EQ(fr[1], "Rond 400 mm Volume de la conduite : 5.02 m3");
  EXPECT_EQ(fr[2], "Perte de stockage :  .11 m3 (=  2.23 %)");
}

TEST(OpschotBepalen, TheSystemsHighestWaterLevels) {
  struct Geval {
    const char* regel;  // the file's line; none: no file
    double eerste, laatste;
  };
  for (const auto& g : {Geval{"K1\tK2\t1.50\t1.20\n", 120, 150}, Geval{"x\ty\t9\t9\n k2 \tK1\t1.50\t1.20\tmeer\n", 150, 120},
                        Geval{"K1\tK3\t1.50\t1.20\n", 0, 0}, Geval{nullptr, 0, 0}}) {
    testsupport::Omgeving omg;
    auto& s = Module1::state();
    s.beheermap = omg.map();
    s.met_max_waterstand = true;
    if (g.regel) std::ofstream(omg.pad("Verloren_Berging_Max_Waterstand.txt"), std::ios::binary) << g.regel;
    Helling h;
    h.rioolregel = record("1", "A", "250", "0", "0");
    monsters(h, 1.0);
    h.opschot_bepalen();
    const long s0 = h.eerste_gebruikt(), n = h.aantal_waarden;
    EXPECT_DOUBLE_EQ(bodem(h, s0 + 1), g.eerste) << g.regel;
    EXPECT_DOUBLE_EQ(bodem(h, n), g.laatste);
    // the level bottom between stands under water up to the lower of the two
    EXPECT_DOUBLE_EQ(water(h, s0 + 3), std::min(g.eerste, g.laatste));
    // 120 cm of water in a pipe of 25 cm is above its crown: no lost storage
    EXPECT_EQ(h.berging->verlies, 0);
  }
}

TEST(OpschotBepalen, WithoutAnyLengthNothingHappens) {
  testsupport::Omgeving omg;
  Helling h;
  h.rioolregel = record("", "A", "250", "1", "1");
  h.List1.toevoegen("*HELL,,,0,P1");
  h.List1.huidig = 0;
  monsters(h, 1.0);
  h.opschot_bepalen();
  EXPECT_FALSE(h.berging);
  EXPECT_FALSE(h.waarden[3][5]);
  // the entry's length stands in for an empty pipe length
  h.List1.items[0].tekst = "*HELL,,,1,P1";
  h.opschot_bepalen();
  EXPECT_TRUE(h.berging);
}

TEST(OpschotBepalen, AMeasurementThatEndsWhereItBeganAndAProfileWithoutHeight) {
  testsupport::Omgeving omg;
  Helling h;
  h.rioolregel = record("1", "A", "", "1", "1");
  h.waarden_legen();
  for (double x : {0.2, 0.2, 0.2}) {
    slope::Rij r{};
    r[1] = x;
    r[2] = 5;
    h.waarden.push_back(r);
  }
  h.aantal_waarden = 3;
  h.meetlengte = 0;
  h.opschot_bepalen();
  ASSERT_TRUE(h.berging);
  EXPECT_EQ(h.berging->verlies, 999);
  EXPECT_TRUE(std::isfinite(bodem(h, 3)));
}

TEST(Picture1MouseUp, TheReadoutOfAClick) {
  testsupport::Omgeving omg;
  Module1::state().decimaalteken = ",";
  Helling h;
  EXPECT_FALSE(h.Picture1_MouseUp(100));  // before any measurement
  h.rioolregel = record("1", "A", "250", "0", "0");
  monsters(h, 1.0, {{6, -20}, {7, 20}});
  h.linker_marge = 100;
  h.schaal_x = 1000;
  // left of every sample: the last one
  EXPECT_EQ(h.Picture1_MouseUp(50), ",000\r\nTopje:,000");
  // at 0.5 m: row 6, 2 cm below the water
  EXPECT_EQ(h.Picture1_MouseUp(100 + 500), "-2,000\r\nTopje:,000");
  // right of every sample: row s0, which stands no water
  EXPECT_EQ(h.Picture1_MouseUp(100 + 5000), ",000\r\nTopje:");
}

TEST(OpschotBepalen, PrintsTheLinesOnTheSurface) {
  testsupport::Omgeving omg;
  platform::Beeldvlak vlak(400, 300);
  Helling h;
  h.uitvoer_object = &vlak;
  h.rioolregel = record("1", "A", "250", "0", "0");
  monsters(h, 1.0);
  h.opschot_bepalen();
  // four lines below the middle of the surface, the position back at the middle
  EXPECT_DOUBLE_EQ(vlak.CurrentX, vlak.ScaleWidth() / 2);
  EXPECT_GT(vlak.CurrentY, vlak.ScaleHeight() / 1.89 + 3 * vlak.TextHeight("T"));
}

}  // namespace
