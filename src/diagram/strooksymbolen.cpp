/*
 * Draws the condition symbols: symbool_tekenen finds the type in a table and calls that row's
 * function, which sets pen and fill on the shared canvas and draws around (xp, yb). Pen width,
 * fill style and fill colour carry over to the next symbol, so the closing lines of a function
 * matter as much as its strokes. A Punt with a third argument true is an offset from the current
 * point, which makes many strokes depend on the one before. The camera marker is drawn by a
 * separate function, outside the table.
 */
#include "diagram/strooksymbolen.h"

#include "diagram/strookkleuren.h"

namespace diagram {

using platform::Kleur;
using platform::Punt;
using platform::RGB;
using platform::Vorm;

namespace {

constexpr Kleur kBlauw = RGB(0, 0, 255);
constexpr Kleur kLichtblauw = RGB(192, 192, 255);
constexpr Kleur kLichtgrijs = RGB(224, 224, 224);
// Class 4 of a defective joint: a grey of its own, set apart from the strip's background.
constexpr Kleur kGrijsKlasse4 = RGB(160, 160, 160);
constexpr Kleur kDonkergrijs = RGB(64, 64, 64);

// The class may arrive as text or as a number; comparing its numeric value sends both through the
// same branches.
double klassegetal(const Symbool& s) { return s.klasse.getal(); }

// Stroke width 1, 2, 3 or 4 for classes 2 to 5; any other class keeps the width in force.
void breedte_naar_klasse(Symbool& s) {
  const double k = klassegetal(s);
  if (k == 2) s.vlak.DrawWidth = 1;
  else if (k == 3) s.vlak.DrawWidth = 2;
  else if (k == 4) s.vlak.DrawWidth = 3;
  else if (k == 5) s.vlak.DrawWidth = 4;
}

// Style 1 is the hollow fill. The background colour is put back too, because ring switches to
// solid fill without choosing a colour and takes the one in force.
void vulling_uit(Symbool& s) {
  s.vlak.FillColor = s.vlak.BackColor;
  s.vlak.FillStyle = 1;
}

void vullen_met(Symbool& s, Kleur k) {
  s.vlak.FillStyle = 0;
  s.vlak.FillColor = k;
}

// A square of side `zijde` with top-left corner (x, y), filled with `vulling`, outline in `rand`
// (the foreground colour when none).
void vierkant(Symbool& s, double x, double y, double breedte, double hoogte, Kleur vulling,
              std::optional<Kleur> rand = std::nullopt) {
  // The fill stays in force afterwards, so a caller ends with vulling_uit. The second point below
  // is an offset: breedte and hoogte are lengths, not a corner.
  vullen_met(s, vulling);
  s.vlak.Line(Punt{x, y}, Punt{breedte, hoogte, true}, rand, Vorm::B);
}

void instekende_aansluiting(Symbool& s) {
  // An empty class is written back as 1 through the reference, so the caller's value changes as
  // well.
  if (s.klasse.is_leeg() || (s.klasse.soort() == platform::Waarde::Soort::tekst && s.klasse.tekst().empty()))
    s.klasse = platform::Waarde(1);
  // The stroke width is the class; a class that is no whole number 1 to 5 draws with width 1.
  const double k = klassegetal(s);
  s.vlak.DrawWidth = (k == 1 || k == 2 || k == 3 || k == 4 || k == 5) ? static_cast<int>(k) : 1;
  // Runs from the column's centre to the right over B/8, one column width, and so ends half a
  // column beyond its own column.
  s.vlak.Line(Punt{s.xp, s.yb}, Punt{s.B / 8, 0, true}, s.kleur);
  s.vlak.DrawWidth = 1;
}

void defecte_verbinding(Symbool& s) {
  s.vlak.DrawWidth = 1;
  s.vlak.FillStyle = 0;
  const double k = klassegetal(s);
  // The fill darkens with the class. Class 1 or an empty class has no branch and takes the fill
  // colour in force.
  if (k == 2) s.vlak.FillColor = s.vlak.BackColor;
  else if (k == 3) s.vlak.FillColor = kLichtgrijs;
  else if (k == 4) s.vlak.FillColor = kGrijsKlasse4;
  else if (k == 5) s.vlak.FillColor = kDonkergrijs;
  s.vlak.Circle(s.xp, s.yb, s.B / 16);
  // The fill style stays solid.
  s.vlak.FillColor = s.vlak.BackColor;
  s.vlak.DrawWidth = 1;
}

// Shared by two symbols that differ only in line colour; without a colour the foreground colour is
// used. The fill style is left solid.
void ring(Symbool& s, std::optional<Kleur> kleur) {
  s.vlak.DrawWidth = 2;
  s.vlak.FillStyle = 0;
  s.vlak.Circle(s.xp, s.yb, s.B / 16, kleur);
  const double k = klassegetal(s);
  if (k == 3 || k == 4 || k == 5) {
    // Classes 3, 4 and 5 get a bar across the full diameter, 1, 2 and 4 wide; other classes show
    // the ring alone.
    s.vlak.DrawWidth = k == 3 ? 1 : k == 4 ? 2 : 4;
    s.vlak.Line(s.xp - s.B / 16, s.yb, s.xp + s.B / 16, s.yb, kleur);
  }
  s.vlak.DrawWidth = 1;
}

void inhangende_rubberring(Symbool& s) { ring(s, std::nullopt); }
void inhangend_voegmateriaal(Symbool& s) { ring(s, kLichtblauw); }

// Width and gap of a displaced joint by class; any other class keeps the width, gap 0.
double verplaatsing_opening(Symbool& s) {
  const double k = klassegetal(s);
  const int breedte = k == 4 || k == 5 ? 2 : 1;
  double opening = 0;
  // With B = 960 the gaps for classes 2 to 5 are 30, 40, 60 and 120; the caller draws its two
  // strokes that far apart.
  if (k == 2) opening = s.B / 32;
  else if (k == 3) opening = s.B / 24;
  else if (k == 4) opening = s.B / 16;
  else if (k == 5) opening = s.B / 8;
  if (opening > 0) s.vlak.DrawWidth = breedte;
  return opening;
}

void axiale_verplaatsing(Symbool& s) {
  const double gap = verplaatsing_opening(s);
  s.vlak.Line(Punt{s.xp - s.B / 16, s.yb - s.B / 16}, Punt{0, s.B / 8, true});
  // Begins where the first stroke ended, at its foot, moves the gap to the right and goes back up,
  // so the two lines must keep this order. With gap 0 they coincide.
  s.vlak.Line(Punt{gap, 0, true}, Punt{0, -s.B / 8, true});
  s.vlak.DrawWidth = 1;
}

void radiale_verplaatsing(Symbool& s) {
  const double gap = verplaatsing_opening(s);
  // The gap is split evenly around yb: at a gap of 60 the lines lie 30 above and 30 below it. Both
  // start from absolute points.
  s.vlak.Line(Punt{s.xp - s.B / 16, s.yb - gap / 2}, Punt{s.B / 8, 0, true});
  s.vlak.Line(Punt{s.xp + s.B / 16, s.yb + gap / 2}, Punt{-s.B / 8, 0, true});
  s.vlak.DrawWidth = 1;
}

void hoek_verplaatsing(Symbool& s) {
  const double k = klassegetal(s);
  double begin = 0;
  // Angles are in radians and run counterclockwise to the fixed end 1.57 (90 degrees), so classes
  // 2 to 5 give slices of about 45, 90, 135 and 180 degrees. Class 3 starts at 6.28, a full turn,
  // because a 0 could not be made negative to draw its radius.
  if (k == 2) begin = 0.785;
  else if (k == 3) begin = 6.28;
  else if (k == 4) begin = 5.495;
  else if (k == 5) begin = 4.71;
  if (begin != 0) s.vlak.DrawWidth = 1;
  vullen_met(s, kRood);
  // A start angle of 0 cannot carry the sign of a radius: the slice stays open at its start.
  s.vlak.Circle(s.xp - s.B / 16, s.yb, s.B / 12, kRood, -begin, -1.57);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void wortelgroei(Symbool& s) {
  breedte_naar_klasse(s);
  vullen_met(s, kGeel);
  s.vlak.Circle(s.xp, s.yb, s.B / 16);
  vulling_uit(s);
  // The class width stays.
}

void binnendringen_grond(Symbool& s) {
  breedte_naar_klasse(s);
  // The square is centred on (xp, yb) and filled with the code's colour; the class shows only in
  // the thickness of its outline.
  vierkant(s, s.xp - s.B / 16, s.yb - s.B / 16, s.B / 8, s.B / 8, s.kleur);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void foto(Symbool& s) {
  s.vlak.DrawWidth = 2;
  const double x0 = s.xp - s.B / 16;
  const double y0 = s.yb - s.B / 16;
  // Three strokes form an F: the top arm, a shorter arm B/14 lower and the stem. Both arms start
  // B/72 to the left of the stem.
  s.vlak.Line(Punt{x0 - s.B / 72, y0}, Punt{s.B / 10, 0, true});
  s.vlak.Line(Punt{x0 - s.B / 72, y0 + s.B / 14}, Punt{s.B / 16, 0, true});
  s.vlak.Line(Punt{x0, y0}, Punt{0, s.B / 8, true});
  s.vlak.DrawWidth = 1;
}

void opmerking(Symbool& s) {
  s.vlak.DrawWidth = 2;
  // A tenth of the symbol's height B/8: a stroke of 6u, a gap of 2u and a dash of 2u make up an
  // exclamation mark.
  const double u = s.B / 80;
  s.vlak.Line(Punt{s.xp, s.yb - s.B / 16}, Punt{0, 6 * u, true});
  // The start is an offset from the foot of the first stroke; this leaves the gap above the dash.
  s.vlak.Line(Punt{0, 2 * u, true}, Punt{0, 2 * u, true});
  s.vlak.DrawWidth = 1;
}

void defecte_reapatie(Symbool& s) {
  s.vlak.DrawWidth = 2;
  const double x = s.xp - s.B / 32;
  const double y = s.yb - s.B / 16;
  // The two diagonals of a square of side B/8 form an X; it spans xp - B/32 to xp + 3B/32, a
  // little right of the column's centre.
  s.vlak.Line(x, y, x + s.B / 8, y + s.B / 8);
  s.vlak.Line(x + s.B / 8, y, x, y + s.B / 8);
  s.vlak.DrawWidth = 1;
}

void lasfout(Symbool& s) {
  s.vlak.DrawWidth = 2;
  s.vlak.Line(Punt{s.xp - s.B / 32, s.yb - s.B / 16}, Punt{0, s.B / 8, true});
  // Continues from the foot of the stem and completes an L.
  s.vlak.Line(Punt{s.B / 16, 0, true});
  s.vlak.DrawWidth = 1;
}

void grondzichtbaar(Symbool& s) {
  s.vlak.DrawWidth = 2;
  // One continuous pen path forms a G: top edge leftward, down, bottom edge rightward, half the
  // height up and a short bar inward. Each stroke starts where the last one ended, so none can be
  // moved or dropped alone.
  s.vlak.Line(Punt{s.xp + 3 * s.B / 32, s.yb - s.B / 16}, Punt{-s.B / 8, 0, true});
  s.vlak.Line(Punt{0, s.B / 8, true});
  s.vlak.Line(Punt{s.B / 8, 0, true});
  s.vlak.Line(Punt{0, -s.B / 16, true});
  s.vlak.Line(Punt{-s.B / 24, 0, true});
  s.vlak.DrawWidth = 1;
}

void holleruimte(Symbool& s) {
  s.vlak.DrawWidth = 2;
  const double x0 = s.xp - s.B / 32;
  s.vlak.Line(Punt{x0, s.yb - s.B / 16}, Punt{0, s.B / 8, true});
  // Crossbar of an H. The two strokes after it form the right stem: from the bar down to the foot,
  // then back up over the full height B/8.
  s.vlak.Line(Punt{x0, s.yb}, Punt{s.B / 12, 0, true});
  s.vlak.Line(Punt{0, s.B / 16, true});
  s.vlak.Line(Punt{0, -s.B / 8, true});
  s.vlak.DrawWidth = 1;
}

void exfiltratie(Symbool& s) {
  breedte_naar_klasse(s);
  // The same square as in binnendringen_grond, but shifted B/32 to the right.
  vierkant(s, s.xp - s.B / 32, s.yb - s.B / 16, s.B / 8, s.B / 8, s.kleur);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void ongedierte(Symbool& s) {
  s.vlak.DrawWidth = 2;
  const double y = s.yb - s.B / 16;
  s.vlak.Line(Punt{s.xp - s.B / 32, y}, Punt{s.B / 8, 0, true});
  s.vlak.DrawWidth = 1;
  // Three legs hang from the bar at its left end, middle and right end: the bar starts at xp -
  // B/32 and is B/8 long, so it ends at xp + 3B/32.
  for (double x : {s.xp - s.B / 32, s.xp + s.B / 32, s.xp + 3 * s.B / 32})
    s.vlak.Line(Punt{x, y}, Punt{0, s.B / 16, true});
  s.vlak.DrawWidth = 1;
}

void kromming(Symbool& s) {
  s.vlak.DrawWidth = 2;
  // Positive angles draw an arc without radii; 6.28 to 3.14 counterclockwise is the upper half.
  // With its centre at xp + B/32 and radius B/16 it ends at xp - B/32 and xp + 3B/32, exactly
  // where the two legs begin.
  s.vlak.Circle(s.xp + s.B / 32, s.yb, s.B / 16, std::nullopt, 6.28, 3.14);
  s.vlak.Line(Punt{s.xp - s.B / 32, s.yb}, Punt{0, s.B / 16, true});
  s.vlak.Line(Punt{s.xp + 3 * s.B / 32, s.yb}, Punt{0, s.B / 16, true});
  vulling_uit(s);
  // Width 2 stays.
}

void inspectie_afgebroken(Symbool& s) {
  s.vlak.DrawWidth = 2;
  // 3 × B is the whole width of the strip, so the line reaches the right edge from whichever
  // column it starts in.
  s.vlak.Line(Punt{s.xp - s.B / 16, s.yb}, Punt{3 * s.B, 0, true}, s.kleur);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

// Common body of three symbols that differ in centre, radius and fill; the outline keeps the
// foreground colour.
void schijf(Symbool& s, double x, double straal, Kleur vulling) {
  s.vlak.DrawWidth = 1;
  vullen_met(s, vulling);
  s.vlak.Circle(x, s.yb, straal);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void vloeistof_uit_leiding(Symbool& s) { schijf(s, s.xp, s.B / 16, kBlauw); }
void knoop(Symbool& s) { schijf(s, s.xp + s.B / 16, s.B / 8, s.kleur); }
void atmosfeer(Symbool& s) { schijf(s, s.xp + s.B / 16, s.B / 16, s.kleur); }

void aansluiting_Tstuk(Symbool& s) {
  s.vlak.DrawWidth = 2;
  s.vlak.Line(Punt{s.xp - s.B / 16, s.yb}, Punt{s.B / 8, 0, true}, s.kleur);
  s.vlak.Line(Punt{s.xp, s.yb}, Punt{0, s.B / 8, true}, s.kleur);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void zadel(Symbool& s, int steelbreedte) {
  s.vlak.DrawWidth = 1;
  vullen_met(s, kRood);
  // Both angles are negative, so the half circle is closed by its radii and filled as an upper
  // half disc.
  s.vlak.Circle(s.xp, s.yb, s.B / 16, kRood, -6.28, -3.14);
  // Only the stem's thickness tells the two saddle symbols apart, and this width stays in force
  // for the next symbol.
  s.vlak.DrawWidth = steelbreedte;
  s.vlak.Line(Punt{s.xp, s.yb + s.B / 32}, Punt{0, s.B / 16, true}, kZwart);
  vulling_uit(s);
}

void aansluiting_ZADELGEBOORD(Symbool& s) { zadel(s, 2); }
void aansluiting_ZADELGEbeiteld(Symbool& s) { zadel(s, 5); }

void aansluiting_vlakGEBOORD(Symbool& s) {
  s.vlak.DrawWidth = 1;
  vierkant(s, s.xp - s.B / 16, s.yb - s.B / 16, s.B / 8, s.B / 24, kRood, kZwart);
  s.vlak.DrawWidth = 2;
  // The stem starts on the lower edge of the box: -B/16 + B/24 = -B/48. Change the box height and
  // this start must change too.
  s.vlak.Line(Punt{s.xp, s.yb - s.B / 48}, Punt{0, s.B / 16, true}, kZwart);
  vulling_uit(s);
}

void aansluiting_vlakGEBeiteld(Symbool& s) {
  s.vlak.DrawWidth = 1;
  // Here the box hangs below yb instead of above it, so its lower edge, where the thicker stem
  // starts, is at yb + B/24.
  vierkant(s, s.xp - s.B / 16, s.yb, s.B / 8, s.B / 24, kRood, kZwart);
  s.vlak.DrawWidth = 5;
  s.vlak.Line(Punt{s.xp, s.yb + s.B / 24}, Punt{0, s.B / 16, true}, kZwart);
  vulling_uit(s);
}

void aansluiting_geensamenkomst(Symbool& s) {
  s.vlak.DrawWidth = 1;
  // Two small squares that touch only at the corner (xp, yb), one up to the left and one down to
  // the right.
  vierkant(s, s.xp - s.B / 16, s.yb - s.B / 16, s.B / 16, s.B / 16, kRood, kZwart);
  vierkant(s, s.xp, s.yb, s.B / 16, s.B / 16, kRood, kZwart);
  vulling_uit(s);
  s.vlak.DrawWidth = 1;
}

void aansluiting_onduidelijk(Symbool& s) {
  s.vlak.DrawWidth = 3;
  vierkant(s, s.xp - s.B / 16, s.yb - s.B / 16, s.B / 8, s.B / 8, kRood, kZwart);
  vulling_uit(s);
}

void aansluiting_onbekend(Symbool& s) {
  s.vlak.DrawWidth = 3;
  // The same figure as aansluiting_onduidelijk with fill and outline colours exchanged.
  vierkant(s, s.xp - s.B / 16, s.yb - s.B / 16, s.B / 8, s.B / 8, kZwart, kRood);
  vulling_uit(s);
}

}  // namespace

const std::vector<Symboolrij>& symbooltabel() {
  // Built once, on first use. Each type occurs in one row, so the order does not affect the result
  // now; a second row with the same type would never be reached. Types 100 and 151 share one
  // function.
  static const std::vector<Symboolrij> tabel = {
      {10, "toestand_instekende_aansluiting", instekende_aansluiting},
      {20, "toestand_defecte_verbinding", defecte_verbinding},
      {30, "toestand_inhangende_rubberring", inhangende_rubberring},
      {40, "toestand_inhangend_voegmateriaal", inhangend_voegmateriaal},
      {50, "toestand_axiale_verplaatsing", axiale_verplaatsing},
      {60, "toestand_radiale_verplaatsing", radiale_verplaatsing},
      {370, "toestand_hoek_verplaatsing", hoek_verplaatsing},
      {80, "toestand_wortelgroei", wortelgroei},
      {100, "toestand_binnendringen_grond", binnendringen_grond},
      {110, "toestand_foto", foto},
      {120, "toestand_opmerking", opmerking},
      {130, "toestand_defecte_reapatie", defecte_reapatie},
      {140, "toestand_lasfout", lasfout},
      {150, "toestand_grondzichtbaar", grondzichtbaar},
      {151, "toestand_binnendringen_grond", binnendringen_grond},
      {160, "toestand_holleruimte", holleruimte},
      {170, "toestand_exfiltratie", exfiltratie},
      {180, "toestand_ONGEDIERTE", ongedierte},
      {190, "toestand_kromming", kromming},
      {200, "toestand_inspectie_afgebroken", inspectie_afgebroken},
      {210, "toestand_vloeistof_uit_leiding", vloeistof_uit_leiding},
      {220, "toestand_knoop", knoop},
      {230, "toestand_atmosfeer", atmosfeer},
      {65, "toestand_aansluiting_Tstuk", aansluiting_Tstuk},
      {66, "toestand_aansluiting_ZADELGEBOORD", aansluiting_ZADELGEBOORD},
      {67, "toestand_aansluiting_ZADELGEbeiteld", aansluiting_ZADELGEbeiteld},
      {68, "toestand_aansluiting_vlakGEBOORD", aansluiting_vlakGEBOORD},
      {69, "toestand_aansluiting_vlakGEBeiteld", aansluiting_vlakGEBeiteld},
      {70, "toestand_aansluiting_geensamenkomst", aansluiting_geensamenkomst},
      {71, "toestand_aansluiting_onduidelijk", aansluiting_onduidelijk},
      {90, "toestand_aansluiting_onbekend", aansluiting_onbekend},
  };
  return tabel;
}

bool symbool_tekenen(int tiepe, Symbool& s) {
  for (const Symboolrij& rij : symbooltabel()) {
    if (rij.tiepe != tiepe) continue;
    rij.teken(s);
    return true;
  }
  return false;
}

void toestand_inspectie_camera_positie(platform::Tekenvlak& vlak, double P, const std::string& inspectierichting,
                                       double ybvorig, double yb) {
  // The sign mirrors the figure vertically. For "1" the body runs from y - P/4 to y and the
  // triangle from y to y + P/16; for "2" both are turned over.
  const double s = inspectierichting == "2" ? -1 : 1;
  // P is a third of the strip, so 1.5 × P is its centre line.
  const double c = 1.5 * P;
  vlak.DrawWidth = 2;
  vlak.FillStyle = 1;
  auto figuur = [&](double y, Kleur k) {
    vlak.Line(Punt{c - P / 16, y - s * P / 4}, Punt{c + P / 16, y}, k, Vorm::B);
    vlak.Line(Punt{c, y}, Punt{c - P / 16, y + s * P / 16}, k);
    vlak.Line(Punt{c + P / 16, y + s * P / 16}, k);
    vlak.Line(Punt{c, y}, k);
  };
  // Erasing must come first: the two places can overlap, and the other order would wipe out part
  // of the new marker. It works only if the old figure was drawn with the same direction and width
  // unit.
  figuur(ybvorig, vlak.BackColor);
  figuur(yb, kZwart);
  vlak.DrawWidth = 1;
  vlak.FillColor = vlak.BackColor;
  vlak.FillStyle = 1;
}

}  // namespace diagram
