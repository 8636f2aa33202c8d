// Each condition symbol drawn onto an image at a known place: its colour inside its documented
// extent, nothing outside it, and the drawing state it leaves.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "diagram/strooksymbolen.h"

using platform::Kleur;
using platform::RGB;

namespace {

constexpr Kleur kSymboolGrijs = RGB(128, 128, 128);
constexpr Kleur kCode = RGB(0, 255, 0);       // the code colour handed in
constexpr Kleur kVooraf = RGB(1, 2, 3);       // the fill colour in force before the symbol
constexpr double B = 1600;                     // tekening_breedte: B/16 = 100 twips
constexpr double XP = 1800;                    // 120 pixels
constexpr double YB = 1800;

struct SymboolGeval {
  int tiepe;
  platform::Waarde klasse;
  Kleur kleur;                  // a colour the symbol shows
  double x0, y0, x1, y1;        // extent around (xp, yb) in units of B
  int breedte_na;               // DrawWidth left
  int vulstijl_na;              // FillStyle left
  std::optional<Kleur> vulkleur_na;  // FillColor left (nullopt: the background colour)
};

constexpr Kleur kRood = RGB(255, 0, 0);
constexpr Kleur kZwart = RGB(0, 0, 0);

const double z = 1.0 / 16, a = 1.0 / 32, c = 1.0 / 8;

std::vector<SymboolGeval> gevallen() {
  return {
      {10, 3, kCode, 0, 0, c, 0, 1, 1, kVooraf},
      {20, 3, RGB(224, 224, 224), -z, -z, z, z, 1, 0, std::nullopt},
      {20, 4, RGB(160, 160, 160), -z, -z, z, z, 1, 0, std::nullopt},
      {20, 5, RGB(64, 64, 64), -z, -z, z, z, 1, 0, std::nullopt},
      {30, 4, kZwart, -z, -z, z, z, 1, 0, kVooraf},
      {40, 5, RGB(192, 192, 255), -z, -z, z, z, 1, 0, kVooraf},
      {50, 5, kZwart, -z, -z, -z + c, z, 1, 1, kVooraf},
      {60, 5, kZwart, -z, -z, z, z, 1, 1, kVooraf},
      {370, 4, kRood, -z - 1.0 / 12, -1.0 / 12, -z + 1.0 / 12, 1.0 / 12, 1, 1, std::nullopt},
      {80, 4, RGB(255, 255, 0), -z, -z, z, z, 3, 1, std::nullopt},
      {100, 3, kCode, -z, -z, z, z, 1, 1, std::nullopt},
      {151, 3, kCode, -z, -z, z, z, 1, 1, std::nullopt},
      {110, 1, kZwart, -z - 1.0 / 72, -z, -z - 1.0 / 72 + 0.1, z, 1, 1, kVooraf},
      {120, 1, kZwart, 0, -z, 0, -z + 10.0 / 80, 1, 1, kVooraf},
      {130, 1, kZwart, -a, -z, -a + c, z, 1, 1, kVooraf},
      {140, 1, kZwart, -a, -z, -a + z, z, 1, 1, kVooraf},
      {150, 1, kZwart, -a, -z, 3 * a, z, 1, 1, kVooraf},
      {160, 1, kZwart, -a, -z, -a + 1.0 / 12, z, 1, 1, kVooraf},
      {170, 2, kCode, -a, -z, 3 * a, z, 1, 1, std::nullopt},
      {180, 1, kZwart, -a, -z, 3 * a, 0, 1, 1, kVooraf},
      {190, 1, kZwart, -a, -z, 3 * a, z, 2, 1, std::nullopt},
      {200, 1, kCode, -z, 0, -z + 3, 0, 1, 1, std::nullopt},
      {210, 1, RGB(0, 0, 255), -z, -z, z, z, 1, 1, std::nullopt},
      {220, 1, kCode, -z, -c, 3 * z, c, 1, 1, std::nullopt},
      {230, 1, kCode, 0, -z, c, z, 1, 1, std::nullopt},
      {65, 1, kCode, -z, 0, z, c, 1, 1, std::nullopt},
      {66, 1, kRood, -z, -z, z, a + z, 2, 1, std::nullopt},
      {67, 1, kRood, -z, -z, z, a + z, 5, 1, std::nullopt},
      {68, 1, kRood, -z, -z, z, -1.0 / 48 + z, 2, 1, std::nullopt},
      {69, 1, kRood, -z, 0, z, 1.0 / 24 + z, 5, 1, std::nullopt},
      {70, 1, kRood, -z, -z, z, z, 1, 1, std::nullopt},
      {71, 1, kRood, -z, -z, z, z, 3, 1, std::nullopt},
      {90, 1, kZwart, -z, -z, z, z, 3, 1, std::nullopt},
  };
}

int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

}  // namespace

TEST(Strooksymbolen, ElkLidBinnenZijnMaatEnMetZijnToestand) {
  for (const SymboolGeval& g : gevallen()) {
    SCOPED_TRACE("tiepe " + std::to_string(g.tiepe) + " klasse " + g.klasse.tekst());
    platform::Beeldvlak v(480, 240, kSymboolGrijs);
    v.DrawWidth = 1;
    v.FillStyle = 1;
    v.FillColor = kVooraf;
    platform::Waarde klasse = g.klasse;
    diagram::Symbool s{v, B, klasse, XP, YB, kCode};
    ASSERT_TRUE(diagram::symbool_tekenen(g.tiepe, s));
    const QImage& beeld = v.beeld();
    // The extent in pixels, widened by the stroke.
    const int rand = 4;
    const int x0 = px(XP + g.x0 * B) - rand, x1 = px(XP + g.x1 * B) + rand;
    const int y0 = px(YB + g.y0 * B) - rand, y1 = px(YB + g.y1 * B) + rand;
    bool kleur_gezien = false;
    int buiten = 0;
    const QRgb gezocht = platform::naar_qcolor(g.kleur).rgb();
    const QRgb grijs = platform::naar_qcolor(kSymboolGrijs).rgb();
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x) {
        const bool binnen = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        const QRgb p = beeld.pixel(x, y);
        if (binnen && p == gezocht) kleur_gezien = true;
        if (!binnen && p != grijs) ++buiten;
      }
    EXPECT_TRUE(kleur_gezien);
    EXPECT_EQ(buiten, 0);
    EXPECT_EQ(v.DrawWidth, g.breedte_na);
    EXPECT_EQ(v.FillStyle, g.vulstijl_na);
    EXPECT_EQ(v.FillColor, g.vulkleur_na.value_or(kSymboolGrijs));
  }
}

TEST(Strooksymbolen, KlasseZonderInstellingenHoudtDeToestand) {
  platform::Beeldvlak v(240, 240, kSymboolGrijs);
  // A class-dependent member with class 1 or none draws with the width the previous one left.
  for (int tiepe : {50, 60, 80}) {
    for (platform::Waarde klasse : {platform::Waarde(1), platform::Waarde()}) {
      v.DrawWidth = 5;
      diagram::Symbool s{v, B, klasse, XP, YB, kCode};
      diagram::symbool_tekenen(tiepe, s);
      EXPECT_EQ(v.DrawWidth, tiepe == 80 ? 5 : 1) << tiepe;
    }
  }
  // Axial displacement with class 1: both strokes on top of each other, five pixels wide.
  v.Cls();
  v.DrawWidth = 5;
  platform::Waarde een(1);
  diagram::Symbool s{v, B, een, XP, YB, kCode};
  diagram::symbool_tekenen(50, s);
  int zwart = 0;
  for (int x = 100; x < 130; ++x) zwart += v.beeld().pixel(x, 120) == qRgb(0, 0, 0);
  EXPECT_EQ(zwart, 5);
}

TEST(Strooksymbolen, InstekendeAansluitingSchrijftKlasseTerug) {
  platform::Beeldvlak v(240, 240, kSymboolGrijs);
  platform::Waarde leeg;
  diagram::Symbool s{v, B, leeg, XP, YB, kCode};
  diagram::symbool_tekenen(10, s);
  EXPECT_EQ(leeg.getal(), 1);
  int groen = 0;
  for (int y = 110; y < 130; ++y) groen += v.beeld().pixel(125, y) == qRgb(0, 255, 0);
  EXPECT_EQ(groen, 1);
  // A class that is no width at all draws with width 1.
  for (platform::Waarde vreemd : {platform::Waarde("X"), platform::Waarde(7), platform::Waarde(2.5)}) {
    v.Cls();
    diagram::Symbool t{v, B, vreemd, XP, YB, kCode};
    diagram::symbool_tekenen(10, t);
    groen = 0;
    for (int y = 110; y < 130; ++y) groen += v.beeld().pixel(125, y) == qRgb(0, 255, 0);
    EXPECT_EQ(groen, 1) << vreemd.tekst();
  }
}

TEST(Strooksymbolen, TypenZonderLidTekenenNiets) {
  platform::Beeldvlak v(240, 240, kSymboolGrijs);
  platform::Waarde k(3);
  diagram::Symbool s{v, B, k, XP, YB, kCode};
  for (int tiepe : {1, 72, 89, 99, 0}) EXPECT_FALSE(diagram::symbool_tekenen(tiepe, s)) << tiepe;
  const QImage& b = v.beeld();
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) ASSERT_EQ(b.pixel(x, y), qRgb(128, 128, 128));
  // 30 members, 100 and 151 on the same one
  std::set<std::string> leden;
  for (const auto& rij : diagram::symbooltabel()) leden.insert(rij.naam);
  EXPECT_EQ(leden.size(), 30u);
}

TEST(Strooksymbolen, HoekverplaatsingKlasseEenIsOpenBoog) {
  platform::Beeldvlak v(240, 240, kSymboolGrijs);
  platform::Waarde een(1);
  diagram::Symbool s{v, B, een, XP, YB, kCode};
  diagram::symbool_tekenen(370, s);
  // no fill: the inside of the quarter stays grey; the radius to 12 o'clock is drawn
  const int cx = px(XP - B / 16), cy = px(YB);
  EXPECT_EQ(v.beeld().pixel(cx + 3, cy - 3), qRgb(128, 128, 128));
  EXPECT_EQ(v.beeld().pixel(cx, cy - 4), qRgb(255, 0, 0));
  EXPECT_NE(v.beeld().pixel(cx + 4, cy), qRgb(255, 0, 0));  // no radius to 3 o'clock
}
