/*
 * Draws the strip for a sewer or a manhole and places observations on it. RIOOL_tekening or
 * put_tekening comes first: it clears the surface, draws the outline and returns a Strookmaat with
 * the centre, width, scale and starting point. lijn_tekenen, symbool_plaatsen and
 * Waarneming_kleurtjes turn distances into surface positions with those measures, so they need the
 * ones from the latest outline. The two direction arrows stand at 5% and 95% of the width and must
 * follow the outline too, as clearing would wipe them. Pen settings live on the shared surface, so
 * they are put back after use.
 */
#include "diagram/strook.h"

#include <cmath>

#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "diagram/strookkleuren.h"
#include "diagram/strooksymbolen.h"
#include "platform/boom.h"

namespace diagram {

using platform::Kleur;
using platform::Punt;
using platform::RGB;
using platform::Vorm;

namespace {

// The heads of an arrow at x between y1 and y2 with barbs of b.
void koppen(platform::Tekenvlak& v, double x, double y1, double y2, double b, bool omlaag, Kleur k) {
  // Down puts the head at y2, up at y1. The barbs run back along the shaft, which requires y1 to
  // be the smaller.
  if (omlaag) {
    v.Line(x, y2, x - b, y2 - b, k);
    v.Line(x, y2, x + b, y2 - b, k);
  } else {
    v.Line(x, y1, x - b, y1 + b, k);
    v.Line(x, y1, x + b, y1 + b, k);
  }
}

bool bevat(const std::string& tekst, const char* stuk) { return tekst.find(stuk) != std::string::npos; }

}  // namespace

double rioollengte(const Rioolinvoer& in) {
  double L = platform::leidend_getal(in.veld24);
  // The sum of the two maxima is the least length that holds the observations from both ends. With
  // a recorded 40 and maxima 30 and 15 the length becomes 45.
  const double waargenomen = static_cast<double>(in.max_b) + static_cast<double>(in.max_e);
  if (L < waargenomen) L = waargenomen;
  // RIOOL_tekening divides by the result, so an unknown length may not stay 0.
  if (L == 0) L = 50;
  // Leaves 10 of room beyond the current distance: at 48 on a length of 45 the strip becomes 58
  // long.
  if (in.huidige_afstand > L) L = in.huidige_afstand + 10;
  return L;
}

Strookmaat RIOOL_tekening(platform::Tekenvlak& v, const Rioolinvoer& in) {
  const double W = v.Width();
  const double H = v.Height();
  v.Cls();
  v.DrawWidth = 1;
  Strookmaat m;
  m.midden = W * 0.5;
  m.breedte = W / 3;
  const double r = H * 0.01;
  v.Circle(W / 2, H * 0.02, r);
  v.Circle(W / 2, H * 0.98, r);
  v.Line(W / 2 - W / 6, H * 0.03, W / 2 + W / 6, H * 0.97, std::nullopt, Vorm::B);
  const double L = rioollengte(in);
  const std::string veld16 = Module1::bijsnijden(in.veld16);
  // For A or B the distances run along the box, otherwise from circle centre to circle centre.
  // With H = 1000 and L = 47, A gives a scale of 20 and a start of 30, so distance 10 lies at 230.
  if (veld16 == "A" || veld16 == "B") {
    m.schaal = (H * 0.97 - H * 0.03) / L;
    m.begin = H * 0.03;
  } else {
    m.schaal = (H * 0.98 - H * 0.02) / L;
    m.begin = H * 0.02;
  }
  return m;
}

Strookmaat put_tekening(platform::Tekenvlak& v) {
  const double W = v.Width();
  const double H = v.Height();
  v.Cls();
  v.DrawWidth = 1;
  // Horizontal measures count in thirds of the width from the centre, vertical ones in units of H
  // / 4.5 from the top. The outline runs from 1.0 to 3.5, which leaves one unit free at both ends.
  auto x = [&](double d) { return W / 2 + d * W / 3; };
  auto y = [&](double u) { return u * H / 4.5; };
  auto doos = [&](double a, double van, double tot) { v.Line(x(-a), y(van), x(a), y(tot), std::nullopt, Vorm::B); };
  auto trapezium = [&](double a1, double a2, double van, double tot) {
    v.Line(x(-a1), y(van), x(a1), y(van));
    v.Line(x(-a2), y(tot), x(a2), y(tot));
    v.Line(x(-a1), y(van), x(-a2), y(tot));
    v.Line(x(a1), y(van), x(a2), y(tot));
  };
  // The heights here are the band limits in putband as well, so a change to one needs the same
  // change in the other.
  doos(0.55, 1.0, 1.1);
  trapezium(0.55, 0.8, 1.1, 1.4);
  doos(0.8, 1.4, 1.45);
  doos(0.8, 1.4, 1.5);
  doos(0.8, 1.4, 1.55);
  doos(0.8, 1.55, 2.05);
  trapezium(0.8, 1.0, 2.05, 2.55);
  doos(1.1, 2.55, 2.7);
  doos(1.0, 2.7, 3.2);
  doos(1.0, 3.2, 3.5);
  Strookmaat m;
  m.breedte = W / 3;
  m.midden = W * 0.5;
  m.schaal = H / 4.5;
  m.begin = 0;
  return m;
}

void Rijrichting_zetten(platform::Tekenvlak& v, const std::string& waar_putonderdeel, bool putrij,
                        const std::string& put_veld9) {
  const double W = v.Width();
  const double H = v.Height();
  const double x = 0.05 * W;
  const double y1 = H / 2 - H / 20;
  const double y2 = H / 2 + H / 20;
  const double b = x / 2;
  v.DrawWidth = 1;
  v.Line(x, y1, x, y2);
  // This function does not clear the surface, so both heads are first painted over in the
  // background colour; otherwise a change of direction would leave the old one standing.
  koppen(v, x, y1, y2, b, true, v.BackColor);
  koppen(v, x, y1, y2, b, false, v.BackColor);
  // A blank counts as down but an empty text as up. For a manhole row B or A overrules this, and
  // another value keeps the choice made here.
  bool omlaag = waar_putonderdeel == " " || waar_putonderdeel == "1";
  if (putrij) {
    if (put_veld9 == "B") omlaag = true;
    else if (put_veld9 == "A") omlaag = false;
  }
  koppen(v, x, y1, y2, b, omlaag, v.ForeColor);
  v.DrawWidth = 1;
}

void Inspectierichting_zetten(platform::Tekenvlak& v, const std::string& programmafunctie,
                              std::string& inspectierichting, bool putrij, const std::string& put_veld9) {
  const double W = v.Width();
  const double H = v.Height();
  const double x = 0.95 * W;
  const double y1 = 0.45 * H;
  const double y2 = 0.55 * H;
  const double b = 0.025 * W;
  Kleur kleur = kZwart;
  // The arrow is then painted in the background colour, which hides it, while inspectierichting is
  // still settled below.
  if (programmafunctie == "kavorint") kleur = v.BackColor;
  else if (programmafunctie == "inspecteren") kleur = kRood;
  v.DrawWidth = 3;
  v.Line(x, y1, x, y2, kleur);
  koppen(v, x, y1, y2, b, true, v.BackColor);
  koppen(v, x, y1, y2, b, false, v.BackColor);
  bool omlaag = true;
  // The caller's text is normalised as well: whatever is not "2" becomes "1".
  if (inspectierichting == "2") omlaag = false;
  else inspectierichting = "1";
  if (putrij) {
    // A manhole row overwrites the caller's direction too: A gives up and "2", another value down
    // and "1".
    omlaag = put_veld9 != "A";
    inspectierichting = omlaag ? "1" : "2";
  }
  koppen(v, x, y1, y2, b, omlaag, kleur);
  v.DrawWidth = 1;
}

bool putband(const std::string& onderdeel, double& van, double& tot) {
  // Takes one capital letter; van and tot are written only when the result is true. Letters may
  // share a band, as F and G do.
  if (onderdeel.size() != 1) return false;
  switch (onderdeel[0]) {
    case 'A': van = 1.0, tot = 1.4; return true;
    case 'B': van = 1.4, tot = 1.55; return true;
    case 'C': van = 1.55, tot = 2.05; return true;
    case 'D': van = 2.05, tot = 2.55; return true;
    case 'E': van = 2.55, tot = 2.7; return true;
    case 'F': case 'G': van = 2.7, tot = 3.2; return true;
    case 'H': case 'I': case 'J': van = 3.2, tot = 3.5; return true;
    default: return false;
  }
}

void lijn_tekenen(platform::Tekenvlak& v, const Strookmaat& m, double xpos, Kleur kleur,
                  const platform::Waarde& klasse, double van, double tot, const std::string& putonderdeel) {
  const double k = klasse.getal();
  // Classes 1 to 3 get a thin line in style 2. The others are solid: 4 at width 2, 5 at width 4,
  // and a value outside 1 to 5 at width 1.
  if (k == 1 || k == 2 || k == 3) {
    v.DrawStyle = 2;
    v.DrawWidth = 1;
  } else {
    v.DrawStyle = 0;
    v.DrawWidth = k == 4 ? 2 : k == 5 ? 4 : 1;
  }
  const double x = m.midden + xpos;
  double y1 = m.begin + m.schaal * van;
  double y2 = m.begin + m.schaal * tot;
  bool tekenen = true;
  // A manhole part replaces the distances by its whole band, measured from the top of the surface
  // and so without m.begin. With a scale of 200, part C runs from 310 to 410.
  if (!putonderdeel.empty()) {
    double b_van = 0;
    double b_tot = 0;
    tekenen = putband(putonderdeel, b_van, b_tot);
    y1 = m.schaal * b_van;
    y2 = m.schaal * b_tot;
  }
  // An unknown part skips only the drawing, so the pen is still reset below.
  if (tekenen) {
    v.Line(x, y1, x, y2, kleur);
    // Class 3 stands out from 1 and 2 by four parallel lines to its left.
    if (k == 3)
      for (double d : {10.0, 20.0, 30.0, 40.0}) v.Line(x - d, y1, x - d, y2, kleur);
  }
  v.DrawStyle = 0;
  v.DrawWidth = 1;
}

void symbool_plaatsen(platform::Tekenvlak& v, const Strookmaat& m, int tiepe, platform::Waarde& klasse, double xpos,
                      double positie, Kleur kleur, const std::string& putonderdeel) {
  double y = m.begin + m.schaal * positie;
  if (!putonderdeel.empty()) {
    double b_van = 0;
    double b_tot = 0;
    // A part letter outside A-J has no band: nothing is drawn.
    if (!putband(putonderdeel, b_van, b_tot)) return;
    // The symbol goes to the middle of the band: part C at scale 200 gives 200 * 3.6 / 2 = 360.
    y = m.schaal * (b_van + b_tot) / 2;
  }
  Symbool s{v, m.breedte, klasse, m.midden + xpos, y, kleur};
  symbool_tekenen(tiepe, s);
}

void Waarneming_kleurtjes(platform::Tekenvlak& v, const Strookmaat& m, platform::Knoop*& node, int gekleurde_index,
                          const std::function<void(platform::Knoop*, float&, float&)>& laatste_waarneming_bepalen) {
  if (!node) return;
  enum class Soort { geen, waarneming, riool, put };
  // Later tests overrule earlier ones, so a cell with several marks counts as the last kind found.
  auto soort_van = [](const platform::Knoop& k) {
    const std::string& cel = k.Cells(1000);
    Soort s = Soort::geen;
    if (bevat(cel, "*WAAR")) s = Soort::waarneming;
    if (bevat(cel, "*RIOO")) s = Soort::riool;
    if (bevat(cel, "*PUT")) s = Soort::put;
    return s;
  };
  Soort soort = soort_van(*node);
  if (soort == Soort::geen) return;
  if (soort == Soort::waarneming) {
    // node is the caller's own pointer: after a call on an observation it points to the parent
    // row, or is null when there is none.
    node = node->Parent();
    if (!node) return;
    const std::string& cel = node->Cells(1000);
    if (bevat(cel, "*RIOO")) soort = Soort::riool;
    else if (bevat(cel, "*PUT")) soort = Soort::put;
    else return;
  }
  if (node->Count() == 0) return;
  // A reference to the shared record, so the parent row has to be split before its fields are read
  // below.
  auto& r = Module1::records();
  std::string regel(Module1::regel_uit_tekst(node->Cells(1000)));
  if (soort == Soort::riool)
    (void)Module1::rioolregel_splitsen(regel);
  else
    (void)Module1::putregel_splitsen(regel);
  const double X1 = v.Width() * 0.05;
  const double X2 = v.Width() * 0.95;
  v.DrawStyle = 2;
  double L = 10;
  const bool put_a = Module1::bijsnijden(r.put_waarden[9]) == "A";
  if (soort == Soort::riool) {
    L = platform::leidend_getal(r.riool_waarden[24]);
    if (L == 0 && Module1::bijsnijden(r.alg_waarden[4]) == "C") L = 20;
    // Without a callback both ends stay 0 and the length falls through to 50.
    if (L == 0) {
      float b = 0;
      float e = 0;
      if (laatste_waarneming_bepalen) laatste_waarneming_bepalen(node, b, e);
      L = static_cast<double>(b) + static_cast<double>(e);
    }
    if (L == 0) L = 50;
  }
  for (int c = 0; c < node->Count(); ++c) {
    (void)Module1::waarregel_ontleden(Module1::regel_uit_tekst(node->Item(c)->Cells(1000)));
    const double D = platform::leidend_getal(r.waar_afstand.str());
    // A side other than "2" counts as "1", a manhole other than "A" as "B", as the evaluation
    // places them.
    const bool vanaf_einde = soort == Soort::riool ? r.waar_putonderdeel.str() == "2" : put_a;
    const double tot_einde = soort == Soort::riool ? L : 10;
    // With L = 40, D = 10, scale 5 and begin 20, a distance from the start lies at 70 and one from
    // the far end at 170.
    const double Y = std::floor(m.schaal * (vanaf_einde ? tot_einde - D : D)) + m.begin;
    v.DrawWidth = 1;
    // gekleurde_index counts the children from 0; an index outside them leaves the lines black.
    v.Line(X1, Y, X2, Y, c == gekleurde_index ? kRood : kZwart);
    // An observation with a photo gets a yellow disc at the left end of its line. Style 2 is set
    // once before the loop, so it must be restored here or the following lines would come out
    // solid.
    if (!r.waar_foto.getrimd().empty()) {
      v.DrawStyle = 0;
      v.FillStyle = 0;
      v.FillColor = kGeel;
      v.Circle(X1, Y, 50);
      v.DrawStyle = 2;
      v.FillStyle = 1;
    }
  }
  v.DrawStyle = 0;
}

}  // namespace diagram
