/*
 * Draws the wear bars and the lifetime graph on a canvas from one set of measurements.
 * grafiek_maten_bepalen comes first: it fixes the geometry for the current canvas size and sets
 * the font whose size later scales the year boxes. restconditie_hoogte turns the scores into the
 * height R that rldlijn_tekenen marks on both models. Fill style, line width and current position
 * are canvas state shared by the helpers, so the order of drawing calls matters.
 */
#include "lifetime/grafiek.h"

#include <cmath>
#include <string>

namespace Restlevensduur {

namespace {
using platform::RGB;
constexpr platform::Kleur kGrijs = RGB(224, 224, 224);
constexpr platform::Kleur kTeal = RGB(0, 192, 192);
constexpr platform::Kleur kLichtgroen = RGB(128, 255, 128);
constexpr platform::Kleur kMagenta = RGB(255, 0, 255);
constexpr platform::Kleur kLichtgeel = RGB(255, 255, 128);
constexpr platform::Kleur kRoze = RGB(255, 192, 255);
constexpr double kMacht = 0.3333;

// A box filled with `vulling`, outlined in the fore colour.
void vak(platform::Tekenvlak& v, double x, double y, double b, double h, platform::Kleur vulling) {
  v.FillStyle = 0;
  v.FillColor = vulling;
  v.Line(x, y, x + b, y + h, std::nullopt, platform::Vorm::B);
  // Set back so that the fill does not carry over to later shapes.
  v.FillStyle = 1;
}

void titel(platform::Tekenvlak& v, double x, double y, const char* tekst) {
  v.CurrentX = x;
  v.CurrentY = y - 150;
  v.FontBold(true);
  v.Print(tekst);
  v.FontBold(false);
}

// Ten steps of ten, 100 at the top, each number right of its line.
void raster(platform::Tekenvlak& v, double L, double T, double W, double H) {
  v.DrawWidth = 1;
  for (int k = 0; k <= 10; ++k) {
    const double y = T + H * k / 10;
    v.Line(L, y, L + W, y);
    // Counts from the position the line just drawn left behind, its right end, so nothing may be
    // drawn in between.
    v.CurrentX += 10;
    v.CurrentY -= 50;
    v.Print(std::to_string((10 - k) * 10));
  }
}

void jaarvak(platform::Tekenvlak& v, double x, double y, double tekst_dy, double F, platform::Kleur kleur, int jaar) {
  const double w = 60 * F, h = 25 * F;
  vak(v, x - w / 2, y, w, h, kleur);
  v.CurrentX = x - w / 2 + 8 * F;
  v.CurrentY = y + tekst_dy;
  v.Print(std::to_string(jaar));
}
}  // namespace

Grafiekmaten grafiek_maten_bepalen(platform::Tekenvlak& vlak) {
  vlak.FontName("small fonts");
  vlak.FontSize(5);
  const double W = vlak.ScaleWidth(), H = vlak.ScaleHeight();
  Grafiekmaten m;
  // Bars span 5% to 35% of the width and the graph 40% to 95%. Both end at 88% of the height,
  // leaving room below the base line for year boxes.
  m.staaf_links = 0.05 * W;
  m.staaf_breedte = 0.3 * W;
  m.staaf_boven = 0.08 * H;
  m.staaf_hoogte = 0.8 * H;
  m.lijn_links = 0.4 * W;
  m.lijn_breedte = 0.55 * W;
  m.lijn_boven = 0.08 * H;
  m.lijn_hoogte = 0.8 * H;
  return m;
}

void staven(platform::Tekenvlak& v, const Grafiekmaten& m) {
  vak(v, m.staaf_links, m.staaf_boven, m.staaf_breedte, m.staaf_hoogte, kGrijs);
  titel(v, m.staaf_links, m.staaf_boven, "SLIJTAGE");
  raster(v, m.staaf_links, m.staaf_boven, m.staaf_breedte, m.staaf_hoogte);
}

double restconditie_hoogte(const Grafiekmaten& m, const Schadescores& s) {
  const double H = m.staaf_hoogte;
  const double r = H - s.score_1 * H - s.score_2 * H - s.score_3 * H;
  // Scores adding up to more than 1 would put the mark below the base line, so the height stops at
  // 0. Scores 0.2, 0.1 and 0.1 leave 60% of the height.
  return r < 0 ? 0 : r;
}

void slijtagestaven(platform::Tekenvlak& v, const Grafiekmaten& m, const Schadescores& s) {
  const double L = m.staaf_links, T = m.staaf_boven, W = m.staaf_breedte, H = m.staaf_hoogte;
  // Three bars of W/4 and four gaps of W/16 fill the width exactly.
  double x = L + W / 16;
  const std::pair<double, platform::Kleur> staven[] = {
      {s.score_1, RGB(0, 255, 0)}, {s.score_2, RGB(255, 0, 0)}, {s.score_3, RGB(0, 0, 255)}};
  for (const auto& [score, kleur] : staven) {
    v.FillStyle = 0;
    v.FillColor = kleur;
    v.Line(x, T + H, x + W / 4, T + H - score * H, std::nullopt, platform::Vorm::B);
    v.FillStyle = 1;
    x += W / 4 + W / 16;
  }
}

int curvepunten() {
  int n = 0;
  // Must stay the same loop as in rldlijn_tekenen. The step is added with rounding, so whether the
  // last point still falls within 1 is counted, not assumed.
  for (double p = 0.001; p <= 1; p += 0.001) ++n;
  return n;
}

void rldlijn_tekenen(platform::Tekenvlak& v, const Grafiekmaten& m, double R, const Levensduurjaren* jaren) {
  const double L = m.lijn_links, T = m.lijn_boven, W = m.lijn_breedte, H = m.lijn_hoogte, B = T + H;
  vak(v, L, T, W, H, kGrijs);
  titel(v, L, T, "RESTLEVENSDUUR");
  v.DrawWidth = 2;
  v.Line(L, T, L + W, B, kTeal);
  bool eerste = true;
  double vx = 0, vy = 0;
  for (double p = 0.001; p <= 1; p += 0.001) {
    // Runs from the bottom right to the top left. The loop bound keeps 1 - p from going negative,
    // which pow could not raise to a fraction.
    const double q = std::pow(1 - p, kMacht);
    const double x = L + W * q, y = B - H * p;
    if (!eerste) v.Line(x, y, vx, vy, kLichtgroen);
    eerste = false;
    vx = x;
    vy = y;
  }
  raster(v, L, T, W, H);
  // raster set the width to 1, so the marks need it set again.
  v.DrawWidth = 2;
  const double y = B - R;
  // Where height R meets each model. With R at 60% of H, x_lin lies at 40% of the width and x_cub
  // at about 74%. R must lie within 0 to H, and H must not be 0.
  const double x_lin = L + W - W * R / H;
  const double x_cub = L + W * std::pow(1 - R / H, kMacht);
  v.Line(L, y, x_lin, y, kMagenta);
  v.Line(x_lin, y, x_lin, B, kMagenta);
  v.Line(L, y, x_cub, y, kMagenta);
  v.Line(x_cub, y, x_cub, B, kMagenta);
  v.DrawWidth = 1;
  if (!jaren) return;
  const double F = v.FontSize();
  const double h = 25 * F;
  // The right edge stands for a different end year in each model, so two years are stacked there,
  // and the inspection year appears once per model, above the base line.
  jaarvak(v, L, B, 4 * F, F, kLichtgeel, jaren->aanlegjaar);
  jaarvak(v, L + W, B, 4 * F, F, kTeal, jaren->lineair);
  jaarvak(v, L + W, B + h, 2 * F, F, kLichtgroen, jaren->derde_macht);
  jaarvak(v, x_cub, B - h, 2 * F, F, kRoze, jaren->inspectiejaar);
  jaarvak(v, x_lin, B - h, 2 * F, F, kRoze, jaren->inspectiejaar);
}

}  // namespace Restlevensduur
