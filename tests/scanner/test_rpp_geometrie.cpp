#include <gtest/gtest.h>

#include "scanner/rpp_geometrie.h"

#include <cmath>

using namespace Scanner;

namespace {

// A band of `n` strips of ratio 2 (the last of ratio `laatste`), 100 pixels high.
Band band(int n, double laatste = 2) {
  Band b;
  b.laatste_strook = n - 1;
  b.verhouding_eerste = 2;
  b.verhouding_laatste = laatste;
  b.hoogte = 100;
  return b;
}

std::vector<int> indexen(const Band& b) {
  std::vector<int> v;
  for (const auto& s : b.geladen) v.push_back(s.index);
  return v;
}

}  // namespace

TEST(RppGeometrie, TheStripOfADistance) {
  const double c = omtrek(300);
  EXPECT_NEAR(c, 0.9424776, 1e-7);
  struct Geval {
    double meters;
    int k;
  };
  for (const Geval g : {Geval{5.0, 1}, {2.5, 0}, {1.0, 0}, {2.0 + 1.8849552 * 7.5, 7}})
    EXPECT_EQ(strook_voor_afstand(g.meters, 2.0, 2, c), g.k) << g.meters;
  EXPECT_FALSE(strook_voor_afstand(5.0, 2.0, 0, c));
  EXPECT_FALSE(strook_voor_afstand(5.0, 2.0, 2, 0));

  Band b = band(20);
  float breedte = 0;
  b.laden(0, breedte);
  EXPECT_EQ(b.positie_bepalen(5.0, 2.0, c), Band::Keuze::herladen);
  EXPECT_EQ(b.rpp_positie, 1);
  EXPECT_EQ(b.positie_bepalen(5.0, 2.0, c), Band::Keuze::gelijk);
  EXPECT_EQ(b.positie_bepalen(5.0, 2.0, 0), Band::Keuze::fout);
  EXPECT_EQ(b.rpp_positie, 1);
}

TEST(RppGeometrie, HeightsSeparatorsAndTheEndOfTheLog) {
  EXPECT_EQ(hoogte_mm(" 300 "), 300);
  for (const char* geen : {"", "   ", "0", "abc", "-5"}) EXPECT_FALSE(hoogte_mm(geen)) << geen;

  EXPECT_EQ(scheiding_normaliseren("12.5", ","), "12,5");
  EXPECT_EQ(scheiding_normaliseren("12,5", "."), "12.5");
  for (const char* sep : {",", "."})
    for (const char* t : {"12.5", "12,5"}) EXPECT_DOUBLE_EQ(afstand_waarde(t, sep), 12.5) << sep << t;

  struct Geval {
    const char* inhoud;
    std::optional<double> afstand;
    bool fout;
  };
  const Geval gevallen[] = {
      {"0.300\r\n0.50000 0.50000\r\n1.00000 2.00000\r\n", 2.0, false},
      {"0.300\r\n0.50000 0.50000\r\n", 0.5, true},
      {"0.300\r\n", std::nullopt, true},
      {"0.300\r\n0.50000\r\n1.00000 7.25\r\n", 7.25, true},
      {"0.300\r\n0.5 0.5\r\n1.0\r\n", std::nullopt, true},
  };
  for (const Geval& g : gevallen) {
    const Einde e = eind_afstand_lezen(g.inhoud);
    EXPECT_EQ(e.afstand, g.afstand) << g.inhoud;
    EXPECT_EQ(e.fout, g.fout) << g.inhoud;
  }
}

TEST(RppGeometrie, MarkerRulerAndRulerClick) {
  EXPECT_DOUBLE_EQ(marker_links(10, 1000), 9975);
  // the ruler's 0 m where the band would show distance 0
  EXPECT_DOUBLE_EQ(maatlijn_links(0, 15, 510, 0, 200, 2.0, 1000), 510 - 2000);
  EXPECT_DOUBLE_EQ(maatlijn_links(-10, 15, 510, 2, 200, 2.0, 1000), -150 + 510 - 6000 - 2000);
  EXPECT_EQ(maatlijn_klik(12345, 1000, ","), "12,35");
  EXPECT_EQ(maatlijn_klik(500, 1000, "."), ".50");

  // only the visible part of the ruler: every 0.1 m, numbers every metre
  const auto strepen = maatstrepen(1000, 850, 2050);
  ASSERT_EQ(strepen.size(), 14u);  // 0.8 m to 2.1 m
  EXPECT_DOUBLE_EQ(strepen.front().x, 800);
  EXPECT_TRUE(strepen[2].meter);
  EXPECT_EQ(strepen[2].nummer, 1);
  EXPECT_EQ(maatstrepen(1000, 999'000, 2'000'000).back().nummer, 1000);
}

TEST(RppGeometrie, TheLoadedWindowOfStrips) {
  float breedte = 123;
  Band vijf = band(5);
  vijf.laden(0, breedte);
  EXPECT_EQ(indexen(vijf), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(vijf.extra_stroken, 4);
  EXPECT_FLOAT_EQ(breedte, 123);

  Band twintig = band(20, 1);
  twintig.laden(0, breedte);
  EXPECT_EQ(indexen(twintig), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (std::size_t i = 0; i < twintig.geladen.size(); ++i) EXPECT_EQ(twintig.geladen[i].links, 200 * int(i));
  EXPECT_FLOAT_EQ(breedte, 200);
  // the narrower last strip has its own ratio
  twintig.laden(15, breedte);
  EXPECT_EQ(indexen(twintig), (std::vector<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(twintig.geladen.back().breedte, 100);
  EXPECT_EQ(twintig.geladen[3].breedte, 200);
  // beyond the last strip: the band stays empty
  twintig.laden(25, breedte);
  EXPECT_TRUE(twintig.geladen.empty());
  int positie = 0;
  EXPECT_FALSE(twintig.positioneren(positie).geladen);
}

TEST(RppGeometrie, ScrollingMovesTheSetOfStripsAtTheEnds) {
  const double c = omtrek(300);
  float breedte = 0;
  Band b = band(12);
  b.laden(0, breedte);
  const int stap = schuifstap(200, c);
  EXPECT_EQ(stap, 42);
  // ">" past strip 0: a gap opens, no strip comes before it
  int positie = 0;
  for (int i = 0; i < 5; ++i) {
    positie += stap;
    EXPECT_FALSE(b.positioneren(positie).geladen);
  }
  EXPECT_EQ(b.geladen.front().links, positie);
  EXPECT_EQ(b.rpp_positie, 0);

  // "<" until the first strip leaves the band: strip 9 comes in at the right, the next call is skipped
  positie = 0;
  Band::Wissel w;
  while (!w.geladen) {
    positie -= stap;
    w = b.positioneren(positie);
  }
  EXPECT_EQ(w.geladen, 9);
  EXPECT_EQ(w.vrijgegeven, 0);
  EXPECT_EQ(b.rpp_positie, 1);
  EXPECT_TRUE(b.overslaan);
  int vast = positie;
  b.positioneren(vast);
  EXPECT_EQ(vast, positie);
  EXPECT_FALSE(b.overslaan);
  // on: once the last strip is loaded the set stays and the band slides on
  for (int i = 0; i < 200; ++i) {
    positie -= stap;
    b.positioneren(positie);
  }
  EXPECT_EQ(b.rpp_positie, 3);
  EXPECT_EQ(indexen(b).back(), 11);
  EXPECT_LT(b.geladen.front().links, -200);
  // ">" back: a gap at the left brings the strip before in again
  positie = 10;
  w = b.positioneren(positie);
  EXPECT_EQ(w.geladen, 2);
  EXPECT_EQ(w.vrijgegeven, 11);
}

TEST(RppGeometrie, AHeldScrollButtonRepeats) {
  Herhaling h;
  h.neer();
  std::vector<int> tikken;
  int t = 0;
  for (int i = 0; i < 8; ++i) {
    t += h.interval();
    tikken.push_back(t);
    h.tik();
  }
  EXPECT_EQ(tikken, (std::vector<int>{5, 105, 205, 305, 405, 410, 415, 420}));
  h.op();
  EXPECT_EQ(h.interval(), 5);
}

TEST(RppGeometrie, TheMeasuringPair) {
  Meting m;
  m.klik({2.00, 0.10});
  EXPECT_EQ(m.afstand, "");
  m.klik({3.00, 0.40});
  EXPECT_EQ(m.afstand, "1.04");
  EXPECT_EQ(m.oppervlak, ".3");
  EXPECT_EQ(m.cirkel, ".86");
  m.klik({5, 1});
  EXPECT_EQ(m.afstand, "");
  EXPECT_EQ(m.cirkel, "");
  m.decimaalteken = ",";
  m.klik({8, 5});
  EXPECT_EQ(m.afstand, "5,");  // the format keeps its separator, as "###.##" does
  EXPECT_EQ(m.oppervlak, "12,");
  EXPECT_EQ(m.cirkel, "19,63");
  EXPECT_EQ(meetformaat(0.004, "."), ".");

  const double s = 1000;
  const Punt p = klikpunt(3000, 400, 510 - 2000, s, 510);
  EXPECT_DOUBLE_EQ(p.x, 5.0);
  EXPECT_DOUBLE_EQ(p.y, 0.4);
}

TEST(RppGeometrie, TheEnlargedImage) {
  const double c = omtrek(300);
  const auto v = vergroting({2.0 + 3 * c, 0.5 * c}, 2.0, c, 0, 19, 6000, 3000, 50000, 25000);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->strook, 1);
  EXPECT_NEAR(v->f, 0.5, 1e-9);
  EXPECT_NEAR(v->links, 3000 - 25000, 1e-6);
  // near the top the image is not lowered
  EXPECT_DOUBLE_EQ(vergroting({2.5, 0.01}, 2.0, c, 0, 19, 6000, 3000, 50000, 25000)->top, 0);
  EXPECT_FALSE(vergroting({2.0 + 50 * c, 0}, 2.0, c, 0, 19, 6000, 3000, 50000, 25000));
}

TEST(RppGeometrie, LayoutAndPlacement) {
  EXPECT_FALSE(indeling(6000, 400));
  EXPECT_FALSE(indeling(400, 3000));
  const auto i = indeling(6000, 3000);
  ASSERT_TRUE(i);
  EXPECT_DOUBLE_EQ(i->hb, 2700);
  EXPECT_DOUBLE_EQ(i->band_links, 510);
  EXPECT_DOUBLE_EQ(i->band_breedte, 16 * 2700);
  EXPECT_DOUBLE_EQ(i->maatlijn_hoogte, 300);
  EXPECT_DOUBLE_EQ(i->marker_hoogte, 150);

  const Rechthoek r = standaardplaats(3000, 4000, 100, 12000, 15000);
  EXPECT_DOUBLE_EQ(r.top, 8100);
  EXPECT_DOUBLE_EQ(r.breedte, 12000);
  // wholly beside the strip: the strip takes the full height; over it: it ends above the viewer
  EXPECT_EQ(diagram_hoogte(0, 2000, {5000, 8000, 3000, 2000}, 0, 0, 600, 9000, 300), 8900);
  EXPECT_EQ(diagram_hoogte(0, 6000, {3000, 8000, 3000, 2000}, 0, 0, 600, 9000, 300), 7200);
  EXPECT_FALSE(diagram_hoogte(0, 6000, {3000, 900, 3000, 2000}, 0, 0, 600, 9000, 300));
}
