/*
 * Draws a sketch in two sections and its data block on an in-memory canvas, then checks what the
 * drawing leaves behind: returned labels, dark pixels, pen position, font and line height. The
 * fixture puts the settings in place and points the shared output at its canvas before each of its
 * tests; `blad` must then choose the target and kind before a draw call. The settings in
 * `Module1::state()` are shared too, so the loops set again whatever an earlier pass changed. The
 * arrow and the header lines are checked without that canvas.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/tekenvlak.h"
#include "rapport_instellingen.h"
#include "reports/putrapport.h"
#include "reports/uitvoer.h"

using namespace Rapport;

namespace {

class Putschetstest : public ::testing::Test {
 protected:
  void SetUp() override {
    rapport_instellen();
    // The shared output holds the address of the fixture's own canvas, so drawing through it is
    // valid only while the fixture lives.
    uitvoer().uitvoer_object = &vlak;
  }
  // 12,000 by 9,000 twips.
  Strengblad& blad(const std::string& naar, const std::string& soort) {
    auto& u = uitvoer();
    u.uitvoer_naar = naar;
    u.uitvoer_soort = soort;
    auto& sb = putblad();
    vasten(sb);
    sb.gegevens_boven = 300;
    // The frame is measured with these two values, so its expected pixels can be worked out by
    // hand; drawing then replaces `regelhoogte` by a value derived from the font.
    sb.regelhoogte = 100;
    return sb;
  }
  // Takes twips and divides by 15 for the pixel, dropping the fraction: y = 4300 reads row 286.
  // The point must lie on the canvas.
  bool donker(double x, double y) {
    const QColor c = vlak.beeld().pixelColor(static_cast<int>(x / 15), static_cast<int>(y / 15));
    return c.lightness() < 128;
  }
  testsupport::Omgeving o;
  platform::Beeldvlak vlak{800, 600};
};

TEST(Putpijl, VierRichtingenEnDeRest) {
  struct Geval {
    int richting;
    std::vector<Pijlstreep> strepen;
  };
  // With the tip at (10, 20) and size 3, direction 0 points up: the base lies one size below the
  // tip, at y = 23, and the shaft ends two sizes away, at y = 26. Direction 1 mirrors this
  // downwards, 2 points left, and other numbers give no strokes.
  const std::vector<Geval> gevallen = {
      {0, {{10, 20, 13, 23}, {13, 23, 7, 23}, {7, 23, 10, 20}, {10, 23, 10, 26}}},
      {1, {{10, 20, 7, 17}, {7, 17, 13, 17}, {13, 17, 10, 20}, {10, 17, 10, 14}}},
      {2, {{10, 20, 13, 17}, {13, 17, 13, 23}, {13, 23, 10, 20}, {13, 20, 16, 20}}},
      {3, {}},
      {-1, {}},
  };
  for (const auto& g : gevallen) {
    const auto strepen = pijlstrepen(g.richting, 10, 20, 3);
    // Stops the test on a different count, since the loop below indexes both lists by the same
    // `i`.
    ASSERT_EQ(strepen.size(), g.strepen.size()) << g.richting;
    for (std::size_t i = 0; i < strepen.size(); ++i) {
      EXPECT_DOUBLE_EQ(strepen[i].x1, g.strepen[i].x1) << g.richting << " " << i;
      EXPECT_DOUBLE_EQ(strepen[i].y1, g.strepen[i].y1) << g.richting << " " << i;
      EXPECT_DOUBLE_EQ(strepen[i].x2, g.strepen[i].x2) << g.richting << " " << i;
      EXPECT_DOUBLE_EQ(strepen[i].y2, g.strepen[i].y2) << g.richting << " " << i;
    }
  }
  // the pen ends at the shaft's free end; without an arrow it stays
  platform::Beeldvlak v{100, 100};
  v.CurrentX = 1;
  v.CurrentY = 2;
  pijl(v, 7, 50, 50, 5);
  EXPECT_DOUBLE_EQ(v.CurrentX, 1);
  EXPECT_DOUBLE_EQ(v.CurrentY, 2);
  // The shaft's free end is two sizes above the tip: 500 - 2 * 50 = 400.
  pijl(v, 1, 500, 500, 50);
  EXPECT_DOUBLE_EQ(v.CurrentX, 500);
  EXPECT_DOUBLE_EQ(v.CurrentY, 400);
}

TEST_F(Putschetstest, BijschriftenVanBeideSectiesPerUitvoer) {
  const std::vector<int> eerste = {251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264};
  // The second section has 265 where the first has 254, in another place, and 263 comes before
  // 262, so the order is checked as well as the contents.
  const std::vector<int> tweede = {251, 252, 253, 255, 265, 256, 257, 258, 259, 260, 261, 263, 262, 264};
  struct Geval {
    std::string naar, soort;
    double punten;  // the labels' font size
  };
  for (const Geval& g : std::vector<Geval>{{"printer", "P", 6}, {"scherm", "S", 8}, {"S2", "S2", 8}}) {
    Strengblad& sb = blad(g.naar, g.soort);
    vlak.FontSize(10);
    // Read back before drawing, so the later comparison uses the size the canvas really holds.
    const double punten = vlak.FontSize();
    const auto labels = teken_putten(sb);
    ASSERT_EQ(labels.size(), 28u) << g.naar;
    // the font restored, the line height for the data block, the pen at (30, 49) of section 2
    EXPECT_DOUBLE_EQ(vlak.FontSize(), punten);
    const double px = vlak.CurrentX, py = vlak.CurrentY;
    const bool printer = g.naar == "printer";
    const double u0 = 12000 * 1.3 / 1800;
    // Only kind "S" draws at the smaller scale, 5.67 twips per unit against 8.67. The first
    // section's label column keeps `u0` even then, while heights and the second section use `e`.
    const double e = g.soort == "S" ? 12000 * 0.85 / 1800 : u0;
    // Drawing has put the old font back, so the label size must be set again before measuring.
    // `th` is half a text height: a label's top lies that far above its leader, which centres it.
    vlak.FontSize(g.punten);
    const double th = vlak.TextHeight("H") / 2;
    const double y0 = 105 * e + (printer ? 300 : 0);
    for (std::size_t i = 0; i < 14; ++i) {
      EXPECT_EQ(labels[i].melding, eerste[i]) << g.naar << " " << i;
      EXPECT_EQ(labels[14 + i].melding, tweede[i]) << g.naar << " " << i;
      EXPECT_DOUBLE_EQ(labels[i].x, 350 * u0) << g.naar;
      EXPECT_DOUBLE_EQ(labels[14 + i].x, (printer ? 900 : 1500) * e) << g.naar;
    }
    // leader heights: 251 at -25 (elbow up from the shaft), 252 at 7.5, 253 after its elbow at
    // 34.5, 263 of the first section at 494, 262 of the second at 554
    EXPECT_NEAR(labels[0].y, y0 - 25 * e - th, 1e-6) << g.naar;
    EXPECT_NEAR(labels[1].y, y0 + 7.5 * e - th, 1e-6) << g.naar;
    EXPECT_NEAR(labels[2].y, y0 + 34.5 * e - th, 1e-6) << g.naar;
    EXPECT_NEAR(labels[12].y, y0 + 494 * e - th, 1e-6) << g.naar;
    EXPECT_NEAR(labels[14 + 12].y, y0 + 554 * e - th, 1e-6) << g.naar;
    // the second line of a two-line label a quarter of a text height below the first
    EXPECT_NEAR(labels[7].y, labels[6].y + 2 * th + th / 2, 1) << g.naar;
    EXPECT_DOUBLE_EQ(sb.regelhoogte, 23 * Module1::state().fontgrootte_actief);
    EXPECT_EQ(vlak.DrawWidth, 2);
    EXPECT_NEAR(px, (printer ? 800 : 1350) * e + 30 * e, 1e-6) << g.naar;
    EXPECT_NEAR(py, y0 + 49 * e, 1e-6) << g.naar;
  }
}

TEST_F(Putschetstest, KaderNaarDoelEnStandaard) {
  auto& s = Module1::state();
  struct Geval {
    int systeem;
    bool tot_46_5, tot_onder;
  };
  for (const Geval& g : std::vector<Geval>{{0, true, false}, {1, true, true}, {2, false, false}}) {
    s.inspectiesysteem = g.systeem;
    // The canvas is reused in each pass; without clearing, the frame of an earlier pass would
    // still read as dark.
    vlak.Cls();
    Strengblad& sb = blad("printer", "P");
    teken_putten(sb);
    // the frame's left side: NEN 46.5 line heights down from the data's top, NBN to the page's foot
    EXPECT_EQ(donker(sb.rand_lr, 300 + 40 * 100), g.tot_46_5) << g.systeem;
    // This samples y = 8575, just above the foot at 8775. The shorter frame ends at 300 + 46.5 *
    // 100 = 4950, so only the sample at 4300 meets it.
    EXPECT_EQ(donker(sb.rand_lr, 9000 - 0.025 * 9000 - 200), g.tot_onder) << g.systeem;
  }
  // profile C: the wider line height
  s.klantprofiel = "profiel_c";
  // `inspectiesysteem` is still 2 here, from the last pass of the loop.
  Strengblad& sb = blad("scherm", "S");
  teken_putten(sb);
  EXPECT_DOUBLE_EQ(sb.regelhoogte, 25 * s.fontgrootte_actief);
}

TEST_F(Putschetstest, DatablokLaatZijnRegelhoogteAchter) {
  auto& s = Module1::state();
  const double e = 12000.0 / 1800;
  for (int systeem : {0, 1}) {
    // Set again in each pass, because the pass for system 0 leaves 8 behind and the Belgian
    // expectation starts from 12.
    s.fontgrootte_actief = 12;
    s.inspectiesysteem = systeem;
    Strengblad& sb = blad("scherm", "S");
    vlak.FontSize(8);
    tekstrapport_put(sb);
    // the Dutch block takes the screen font as the active one; the Belgian keeps it
    const double rh = 23 * (systeem == 0 ? 8 : 12);
    EXPECT_EQ(s.fontgrootte_actief, systeem == 0 ? 8 : 12);
    // The Belgian block prints its lines at 23 * 12 = 276 but leaves 276 / 1.25 = 220.8 behind;
    // the Dutch one leaves its own 184. The pen position below therefore counts with `rh`, not
    // with what is left in `sb`.
    EXPECT_DOUBLE_EQ(sb.regelhoogte, systeem == 1 ? rh / 1.25 : rh) << systeem;
    // below its last line: 14 or 40 lines after the gap under the title
    vlak.FontSize(8);
    const double titel = 20 * e + vlak.TextHeight("H");
    EXPECT_NEAR(vlak.CurrentY, titel + (systeem == 1 ? 900 : 480) * e + (systeem == 1 ? 40 : 14) * rh, 20) << systeem;
  }
}

TEST(Putkop, RegelsMetEnZonderCodevoorvoegsels) {
  testsupport::Omgeving o;
  lijsten_instellen();
  auto& rec = Module1::records();
  rec.put_waarden[0] = "22D0210";
  rec.put_waarden[2] = "Dorpsstraat";
  // The blanks around the name must be gone from the title, and the "@" in the next value must
  // come out as a blank.
  rec.alg_waarden[2] = " Ons Dorp ";
  rec.alg_waarden[9] = "a@b";
  for (const char* profiel : {"", "profiel_c", "profiel_a", "profiel_b"}) {
    Module1::state().klantprofiel = profiel;
    const bool ab = std::string(profiel) == "profiel_a" || std::string(profiel) == "profiel_b";
    const auto regels = putkopregels();
    ASSERT_EQ(regels.size(), 8u);
    EXPECT_EQ(puttitel(), std::string(ab ? "CAN: " : "") + "Ons Dorp") << profiel;
    EXPECT_EQ(regels[0].rechts, std::string(ab ? "CAA: " : "") + Module1::melding(274) + ": 22D0210");
    EXPECT_EQ(regels[1].links, std::string(ab ? "CBJ: " : "") + veldlabel("@labels_rapport", 7) + ": ");
    EXPECT_EQ(regels[1].rechts, std::string(ab ? "CAJ: " : "") + "Dorpsstraat");
    const std::vector<std::pair<std::size_t, std::string>> voorvoegsels = {
        {2, "CBH/CBI: "}, {3, "CAM: "}, {4, "CBE: "}, {5, "CBP: "}, {6, "CDF: "}};
    // `rfind(code, 0) == 0` holds only when the text starts with the code, so for the empty
    // profile and "profiel_c" this also checks that the prefix is absent.
    for (const auto& [r, code] : voorvoegsels)
      EXPECT_EQ(regels[r].links.rfind(code, 0) == 0, ab) << profiel << " " << code;
    EXPECT_EQ(regels[6].waarde, "a b");
    // This last line carries no code for any of the four profiles.
    EXPECT_EQ(regels[7].links, Module1::melding(276) + ": ");
  }
}

}  // namespace
