// The explanatory drawing of the manhole sheet: two vertical sections of a manhole, each part
// pointed at by an arrow whose leader ends at its label. The same drawing for every manhole; only
// its place, scale, label size and the frame before it follow the output and the standard.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/tekenvlak.h"
#include "reports/putrapport.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

using platform::Tekenvlak;

// White on a white page, so a point set only to move the pen leaves no mark.
constexpr platform::Kleur kSchetsWit = platform::RGB(255, 255, 255);

// Draws one section in units `e` from its centre line X and top y0, labels in column L.
class Sectie {
 public:
  // The surface and the label list are held by reference and must outlive the section. X, L and y0
  // are surface coordinates; th is half a text height.
  Sectie(Tekenvlak& v, double X, double L, double y0, double e, double a, double th, std::vector<Putlabel>& labels)
      : v_(v), X_(X), L_(L), y0_(y0), e_(e), a_(a), th_(th), labels_(labels) {}

  // Offsets are in drawing units from the centre line: with X 500 and e 2, dx -90 lands on 320.
  double x(double dx) const { return X_ + dx * e_; }
  double y(double dy) const { return y0_ + dy * e_; }

  void lijn(double x1, double y1, double x2, double y2, int breedte = 2) {
    v_.DrawWidth = breedte;
    v_.Line(x(x1), y(y1), x(x2), y(y2));
  }
  void doos(double x1, double y1, double x2, double y2) {
    v_.DrawWidth = 2;
    v_.Line(x(x1), y(y1), x(x2), y(y2), std::nullopt, platform::Vorm::B);
  }
  // Needs at least one point, since the walk starts at the second. The chain is not closed by
  // itself: a closed shape repeats its first point at the end, as the wedges in `kop` do.
  void keten(std::initializer_list<std::pair<double, double>> punten) {
    v_.DrawWidth = 2;
    const auto* vorige = punten.begin();
    for (const auto* p = vorige + 1; p != punten.end(); vorige = p++)
      v_.Line(x(vorige->first), y(vorige->second), x(p->first), y(p->second));
  }
  // A row of rungs from S upwards, 30 units apart.
  void sporten(double sx, double sy, int n) {
    v_.DrawWidth = 1;
    v_.PSet(x(sx), y(sy));
    // The first rung lies 30 units above the start: from 409, twelve rungs run from 379 up to 49.
    // Each spans the 15 units left of sx.
    for (int i = 0; i < n; ++i) v_.Line(x(sx - 15), y(sy - 30 * (i + 1)), x(sx), y(sy - 30 * (i + 1)));
    v_.DrawWidth = 2;
  }
  // An arrow at the tip, an optional elbow, the leader to the label column and one or two labels.
  void bijschrift(double tx, double ty, int richting, double knik, int m1, int m2 = 0) {
    v_.DrawWidth = 1;
    // The pen position is kept here and put back at the end, so a caption leaves the pen where it
    // found it.
    const double px = v_.CurrentX, py = v_.CurrentY;
    v_.PSet(x(tx), y(ty), kSchetsWit);
    pijl(v_, richting, x(tx), y(ty), a_);
    // The elbow starts at the shaft's free end, where `pijl` leaves the pen. y grows downwards, so
    // a negative `knik` bends the leader up, as -15 does for the topmost label.
    if (knik != 0) v_.Line(v_.CurrentX, v_.CurrentY, v_.CurrentX, v_.CurrentY + knik * e_);
    const double hoogte = v_.CurrentY;
    v_.Line(v_.CurrentX, hoogte, L_, hoogte);
    // Starting half a text height above the leader centres the label on it.
    label(L_, hoogte - th_, m1);
    // Printing the first label ended its line, so CurrentY is already below it; the second follows
    // after a gap of half a text height.
    if (m2 != 0) label(L_, v_.CurrentY + th_ / 2, m2);
    v_.DrawWidth = 2;
    v_.CurrentX = px;
    v_.CurrentY = py;
  }

  // The top of both sections: line, wedges, the stacked boxes and their labels.
  void kop() {
    lijn(-30, 0, 30, 0);
    bijschrift(0, 0, 1, -15, 251);
    keten({{-30, 0}, {-30, 15}, {-45, 15}, {-30, 0}});
    keten({{30, 0}, {30, 15}, {45, 15}, {30, 0}});
    bijschrift(45, 7.5, 2, 0, 252);
    // Neighbouring values are the top and bottom of one box, so seven edges give six boxes,
    // alternately 6 and 2 units high. The last edge, 39, is where both sections go on.
    const double banden[7] = {15, 21, 23, 29, 31, 37, 39};
    for (double links : {-45.0, 30.0})
      for (int i = 0; i < 6; ++i) doos(links, banden[i], links + 15, banden[i + 1]);
    bijschrift(45, 27, 2, 7.5, 253);
  }

 private:
  void label(double lx, double ly, int melding) {
    v_.PSet(lx, ly, kSchetsWit);
    labels_.push_back({melding, lx, ly});
    v_.Print(Module1::melding(melding));
  }

  Tekenvlak& v_;
  double X_, L_, y0_, e_, a_, th_;
  std::vector<Putlabel>& labels_;
};

// Parts share their edges (39, 54, 254, 269, 419), so moving one means moving its neighbours, the
// arrow tips and the rungs too.
void eerste_sectie(Sectie& s) {
  s.kop();
  s.doos(-90, 39, -30, 54);
  s.lijn(-30, 54, 30, 54, 1);
  s.lijn(-30, 39, 30, 39, 1);
  s.doos(30, 39, 60, 54);
  s.bijschrift(60, 46.5, 2, 15, 254);
  s.doos(-75, 54, -60, 254);
  s.doos(30, 54, 45, 254);
  s.bijschrift(45, 154, 2, 0, 255);
  // Points at the middle of the wall between 30 and 45, a third of its 200 units up from the
  // bottom: 187.3.
  s.bijschrift(37.5, 254 - 200.0 / 3, 2, 0, 256);
  s.doos(-135, 254, -60, 269);
  s.lijn(-60, 269, 30, 269, 1);
  s.lijn(-60, 254, 30, 254, 1);
  s.doos(30, 254, 60, 269);
  s.bijschrift(60, 261.5, 2, 0, 257, 258);
  s.doos(-120, 269, -105, 419);
  s.doos(30, 269, 45, 419);
  s.bijschrift(45, 344, 2, 0, 259, 260);
  s.lijn(30, 414, -105, 414, 1);
  s.bijschrift(-37.5, 414, 1, 0, 261);
  s.lijn(-105, 419, -150, 419);
  s.lijn(-150, 424, -105, 424);
  s.lijn(-150, 454, 30, 454);
  s.lijn(30, 459, -150, 459);
  s.lijn(-105, 459, -105, 419, 1);
  s.lijn(30, 419, 75, 419);
  s.lijn(75, 424, 30, 424);
  s.lijn(30, 454, 75, 454);
  s.lijn(75, 459, 30, 459);
  s.lijn(30, 459, 30, 419, 1);
  s.bijschrift(-45, 454, 1, 0, 262);
  // The arrow takes 10 units and the elbow 45, so the leader runs at 494, just below the section's
  // lowest line at 489.
  s.bijschrift(-75, 439, 0, 45, 263);
  s.keten({{45, 459}, {45, 474}, {60, 474}, {60, 489}, {-135, 489}, {-135, 474}, {-120, 474}, {-120, 459}});
  s.sporten(30, 409, 12);
  s.bijschrift(30, 229, 2, 0, 264);
}

void tweede_sectie(Sectie& s, Tekenvlak& v, double e) {
  s.kop();
  s.doos(-45, 39, -30, 89);
  s.lijn(-30, 39, 30, 39, 1);
  s.doos(30, 39, 45, 89);
  s.bijschrift(45, 64, 2, 15, 255);
  s.lijn(-45, 89, -75, 164);
  s.lijn(-30, 89, -60, 164);
  s.doos(30, 89, 45, 164);
  s.bijschrift(45, 126.5, 2, 0, 265);
  // A quarter of the 75-unit part up from its bottom edge: 145.25.
  s.bijschrift(37.5, 164 - 75.0 / 4, 2, 0, 256);
  s.doos(-75, 164, -60, 264);
  s.lijn(-75, 214, -60, 214, 1);
  s.lijn(30, 214, 45, 214, 1);
  s.doos(30, 164, 45, 264);
  s.lijn(-75, 264, -105, 339);
  s.lijn(-60, 264, -90, 339);
  s.doos(30, 264, 45, 339);
  s.doos(-112.5, 339, -82.5, 354);
  s.lijn(-82.5, 354, -37.5, 354, 1);
  s.lijn(-82.5, 339, -37.5, 339, 1);
  s.doos(-37.5, 339, 60, 354);
  s.bijschrift(60, 346.5, 2, 0, 257, 258);
  s.doos(-105, 354, -90, 504);
  s.doos(30, 354, 45, 504);
  s.bijschrift(45, 429, 2, 0, 259, 260);
  s.keten({{-105, 504}, {-105, 579}, {45, 579}, {45, 504}});
  s.keten({{30, 504}, {-15, 514}, {-15, 529}});
  s.keten({{-45, 529}, {-45, 514}, {-90, 504}});
  s.bijschrift(0, 507, 1, 0, 261);
  s.bijschrift(-30, 534, 1, 0, 263);
  s.bijschrift(-30, 544, 0, 0, 262);
  v.DrawWidth = 2;
  // With radius 15 around (-30, 529) the circle meets the ends of the two chains above, at -45 and
  // -15.
  v.Circle(s.x(-30), s.y(529), 15 * e);
  v.CurrentX = s.x(-30);
  v.CurrentY = s.y(529);
  s.sporten(-75, 499, 4);
  s.sporten(30, 349, 10);
  s.bijschrift(30, 229, 2, 0, 264);
}

}  // namespace

std::vector<Pijlstreep> pijlstrepen(int richting, double x, double y, double s) {
  // The two corners of the open head and the axis away from the tip, per direction.
  struct Vorm {
    double k1x, k1y, k2x, k2y, ax, ay;
  };
  // For direction 0, tip (100, 100) and size 10, the head's corners are (110, 110) and (90, 110),
  // and the shaft runs from (100, 110) to (100, 120).
  static constexpr Vorm vormen[3] = {{1, 1, -1, 1, 0, 1}, {-1, -1, 1, -1, 0, -1}, {1, -1, 1, 1, 1, 0}};
  if (richting < 0 || richting > 2) return {};
  const Vorm& f = vormen[richting];
  const double k1x = x + f.k1x * s, k1y = y + f.k1y * s, k2x = x + f.k2x * s, k2y = y + f.k2y * s;
  // The shaft must stay last: `bijschrift` draws its leader on from where the pen ends.
  return {{x, y, k1x, k1y}, {k1x, k1y, k2x, k2y}, {k2x, k2y, x, y}, {x + f.ax * s, y + f.ay * s, x + 2 * f.ax * s, y + 2 * f.ay * s}};
}

void pijl(Tekenvlak& v, int richting, double x, double y, double s) {
  for (const auto& l : pijlstrepen(richting, x, y, s)) v.Line(l.x1, l.y1, l.x2, l.y2);
}

std::vector<Putlabel> teken_putten(Strengblad& sb) {
  const auto& s = Module1::state();
  auto& u = uitvoer();
  Tekenvlak& v = *u.uitvoer_object;
  std::vector<Putlabel> labels;
  const double u0 = v.Width() * 1.3 / 1800;
  double e = u0, a = 5 * u0;
  const double oud = v.FontSize();
  v.FontSize(u.uitvoer_soort == "P" ? 6 : 8);
  // Measured after the label font is set, because the captions are placed by it.
  const double th = v.TextHeight("H") / 2;
  const bool printer = u.uitvoer_naar == "printer";
  auto schermkader = [&] {
    // The margins are percentages of the height: 10 and 10 leave a frame of 0.8 of it.
    const double h = (1 - marge_waarde(sb.marge_onder_invoer) / 100 - marge_waarde(sb.marge_boven_invoer) / 100) * v.Height();
    v.Line(sb.rand_lr, sb.rand_boven, sb.blad_breedte - sb.rand_lr, sb.rand_boven + h, std::nullopt, platform::Vorm::B);
  };
  if (printer) {
    // the drawing's and data's box ends on the sheet in any font: no lower than the frame's bottom
    const double onder = s.inspectiesysteem == 0   ? std::min(sb.gegevens_boven + 46.5 * sb.regelhoogte, v.ScaleHeight() - sb.rand_onder)
                         : s.inspectiesysteem == 1 ? v.Height() - sb.rand_boven
                                                   : -1;
    // Any other standard gives -1 and so no frame on paper.
    if (onder >= 0)
      v.Line(sb.rand_lr, sb.gegevens_boven, sb.blad_breedte - sb.rand_lr, onder, std::nullopt, platform::Vorm::B);
  } else if (u.uitvoer_naar == "S2" || u.uitvoer_naar == "scherm") {
    v.Cls();
    schermkader();
  }
  if (u.uitvoer_soort == "S") {
    v.Cls();
    schermkader();
    // This output takes a smaller scale, and the arrow size follows it so that an arrow stays 10
    // units long.
    e = v.Width() * 0.85 / 1800;
    a = 5 * e;
  }
  // On paper the drawing hangs from `gegevens_boven`, which the page head must have set before
  // this call.
  const double y0 = 105 * e + (printer ? sb.gegevens_boven : 0);
  Sectie eerste(v, 250 * u0, 350 * u0, y0, e, a, th, labels);
  eerste_sectie(eerste);
  // Set only after the printed frame, whose height was worked out with the line height the caller
  // left.
  sb.regelhoogte = (vaste_indeling() ? 25 : 23) * s.fontgrootte_actief;
  Sectie tweede(v, (printer ? 800 : 1350) * e, (printer ? 900 : 1500) * e, y0, e, a, th, labels);
  tweede_sectie(tweede, v, e);
  v.FontSize(oud);
  return labels;
}

}  // namespace Rapport
