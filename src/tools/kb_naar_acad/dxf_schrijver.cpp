/*
 * Builds a DXF drawing as text in memory and writes it to doelbestand in one go. begin_tekening
 * lays down the header, the line types and a block and leaves the entities section open; the
 * drawing methods add entities to uit_, and sluit_tekening ends the section and writes the file,
 * while afbreken drops the text. open_ ties them together: the line, text and symbol methods do
 * nothing while no drawing is open. Values go through groep, which throws Tekenfout on one that
 * would spoil the drawing, so coordinates must carry a decimal point by then, whatever the locale.
 */
#include "tools/kb_naar_acad/dxf_schrijver.h"

#include <QLocale>

#include <charconv>
#include <cmath>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/waarde.h"

namespace kb_naar_acad {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::int32_t kDecimaalteken = 14;
constexpr std::int32_t kDuizendtal = 15;
// The line type of a manhole of unknown kind: dotted.
constexpr const char* kGestippeld = "ACAD_ISO07W100";
// "No valid value for group code "
constexpr int kOngeldigeWaarde = 381;

// The folder part of a path: "/a/b.dxf" gives "/a", "/b.dxf" gives "/" and a bare "b.dxf" gives
// ".", so the result can be tested as a folder in each case.
std::string map_van(const std::string& pad) {
  const auto streep = pad.find_last_of('/');
  if (streep == std::string::npos) return ".";
  return streep == 0 ? "/" : pad.substr(0, streep);
}

}  // namespace

// The first argument is ignored. A type other than the two constants gives an empty text, which
// the callers below take as "no sign to replace".
std::string GetUserLocaleInfo(std::int32_t, std::int32_t LCType) {
  if (LCType == kDecimaalteken) return platform::locale_decimaalteken();
  if (LCType == kDuizendtal) return platform::unicode_naar_cp1252(QLocale::system().groupSeparator());
  return "";
}

// Compares the whole sign and not one character, so a sign of more than one byte works too. With a
// comma as sign "12,5" becomes "12.5"; a text that already has the point comes back unchanged, so
// a second pass does no harm.
std::string vervang_decimaalteken(std::string tekst) {
  const std::string teken = GetUserLocaleInfo(0, kDecimaalteken);
  if (teken.empty() || teken == ".") return tekst;
  std::string uit;
  uit.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size();) {
    if (tekst.compare(i, teken.size(), teken) == 0) {
      uit += '.';
      i += teken.size();
    } else {
      uit += tekst[i++];
    }
  }
  return uit;
}

// Strict reading of a typed number. In a comma locale "12,5" gives 12.5 and "12.5" gives nothing.
// The test for a point must come before the replacement, which puts points in itself.
std::optional<double> locale_getal(std::string_view tekst) {
  std::string t(Module1::bijsnijden_view(tekst));
  const std::string teken = GetUserLocaleInfo(0, kDecimaalteken);
  if (!teken.empty() && teken != ".") {
    // the point is no decimal sign in such a locale
    if (t.find('.') != std::string::npos) return std::nullopt;
    t = vervang_decimaalteken(t);
  }
  return eindig_getal(std::move(t));
}

// One leading plus is dropped because from_chars does not accept it; "++5" gives nothing. The
// whole text must be a number, so "12m" fails, and "inf" and "nan", which from_chars does read,
// are stopped by the isfinite test.
std::optional<double> eindig_getal(std::string t) {
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  double d = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Text of a computed value with a point as decimal sign, the form groep accepts for coordinates.
std::string berekend(double waarde) { return vervang_decimaalteken(platform::getal_tekst(waarde)); }

// Whole numbers get a blank behind them and, when not negative, one in front: 8 becomes " 8 " and
// -3 becomes "-3 ". The fraction is lost by rounding.
std::string getal_regel(double waarde) {
  const std::int64_t n = platform::afronden_even(waarde);
  return n < 0 ? std::to_string(n) + " " : " " + std::to_string(n) + " ";
}

double lees(const std::string& tekst) { return platform::leidend_getal(tekst); }

// Lines end in CR LF on every platform; the file text is built from these lines alone.
void Dxf_schrijver::regel(std::string_view tekst) {
  uit_.append(tekst);
  uit_.append("\r\n");
}

void Dxf_schrijver::groep(int code, std::string_view waarde) {
  // A drawing is only written whole: a value is one line, and a coordinate, height or angle a
  // finite number, or no drawing is made at all.
  bool goed = waarde.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
  // Group codes 10 to 59 hold numbers here, so "12,5" under code 10 is refused because reading
  // stops at the comma. Other codes, such as a layer name under 8, need only be a single line and
  // may be empty.
  if (goed && code >= 10 && code <= 59) {
    std::string_view t = Module1::bijsnijden_view(waarde);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
    goed = !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(d);
  }
  // Thrown before the code line is added, so uit_ does not end on a code without its value. The
  // drawing stays open; afbreken resets it.
  if (!goed) throw Tekenfout(Module1::schermmelding(kOngeldigeWaarde) + std::to_string(code) + ": " + std::string(waarde));
  regel(getal_regel(code));
  regel(waarde);
}

// Meant for colours, flags and zeros: the value is rounded to a whole number. A coordinate with
// decimals has to go through groep as text.
void Dxf_schrijver::groep_getal(int code, double waarde) {
  regel(getal_regel(code));
  regel(getal_regel(waarde));
}

// doelbestand must be set beforehand and its folder must exist. The checks come before uit_ is
// cleared, so a second begin during a drawing throws without losing what was drawn.
void Dxf_schrijver::begin_tekening() {
  if (open_) throw Tekenfout(Module1::schermmelding(958) + doelbestand);
  if (doelbestand.empty() || !platform::map_bestaat(map_van(doelbestand)))
    throw Tekenfout(Module1::schermmelding(959) + doelbestand + Module1::schermmelding(960));
  uit_.clear();
  for (const char* r : {"0", "SECTION", "2", "HEADER", "9", "$LIMMIN", "10", "0", "20", "0", "9", "$LIMMAX", "10",
                        "0", "20", "0", "0", "ENDSEC"})
    regel(r);
  // Every line type an entity names stands in the line-type table, so that a strict reader keeps it.
  for (const char* r : {"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "70", "2",
                        "0", "LTYPE", "2", "CONTINUOUS", "70", "0", "3", "Solid line", "72", "65", "73", "0", "40", "0.0",
                        "0", "LTYPE", "2", kGestippeld, "70", "0", "3", "ISO dot . . . . . . . . . . . . . . . . . . . .",
                        "72", "65", "73", "2", "40", "3.0", "49", "0.0", "49", "-3.0", "0", "ENDTAB", "0", "ENDSEC"})
    regel(r);
  // Must be set before schrijf_blok, which returns at once when no drawing is open and would leave
  // the blocks section empty.
  open_ = true;
  for (const char* r : {"0", "SECTION", "2", "BLOCKS"}) regel(r);
  schrijf_blok();
  for (const char* r : {"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) regel(r);
}

// Writes one block without entities, at the origin on layer 0. Its empty value under code 1 passes
// groep because that code is not checked as a number.
void Dxf_schrijver::schrijf_blok() {
  if (!open_) return;
  groep(0, "BLOCK");
  groep_getal(8, 0);
  groep(2, "*D0");
  groep_getal(70, 1);
  groep_getal(10, 0);
  groep_getal(20, 0);
  groep_getal(30, 0);
  groep(3, "*D0");
  groep(1, "");
  groep(0, "ENDBLK");
  groep_getal(8, 0);
}

// The first ENDSEC closes the entities section that begin_tekening left open. A call without an
// open drawing writes nothing.
void Dxf_schrijver::sluit_tekening() {
  if (!open_) return;
  groep(0, "ENDSEC");
  groep(0, "EOF");
  // Cleared before the write, so that after a failed write a new drawing can be begun.
  open_ = false;
  Module1::SchrijfUitkomst w;
  {
    // The guard covers the write alone and is gone before the throw below; a failure reaches the
    // caller as a Tekenfout.
    const Module1::Schrijfmeldingen_stil stil;
    w = Module1::bestand_aanmaken_of_vervangen(doelbestand, uit_);
  }
  if (!w.gelukt()) throw Tekenfout(w.melding.empty() ? doelbestand + Module1::schermmelding(961) : w.melding);
}

// Needed after an exception from a drawing method: open_ is still true then, and begin_tekening
// would refuse to start.
void Dxf_schrijver::afbreken() {
  open_ = false;
  uit_.clear();
}

// The coordinate texts are changed in place, so the caller gets them back with a decimal point.
void Dxf_schrijver::schrijf_lijn(const std::string& laag, std::string& x1, std::string& y1, std::string& x2,
                                 std::string& y2, double kleur) {
  if (!open_) return;
  for (std::string* t : {&x1, &y1, &x2, &y2}) *t = vervang_decimaalteken(*t);
  groep(0, "LINE");
  groep(8, laag);
  groep(10, x1);
  groep(20, y1);
  groep(11, x2);
  groep(21, y2);
  groep_getal(62, kleur);
}

// The position is written twice, as insertion point (10, 20) and as alignment point (11, 21),
// because DXF places a text by the second point once codes 72 and 73 ask for an alignment. The
// four number texts are changed in place.
void Dxf_schrijver::schrijf_tekst(const std::string& laag, std::string& x, std::string& y, std::string& hoogte,
                                  double kleur, const std::string& tekst, std::string& draaiing, double horizontaal,
                                  double verticaal) {
  if (!open_) return;
  for (std::string* t : {&x, &y, &draaiing, &hoogte}) *t = vervang_decimaalteken(*t);
  groep(0, "TEXT");
  groep(1, tekst);
  groep(8, laag);
  groep(10, x);
  groep(20, y);
  groep(11, x);
  groep(21, y);
  groep(40, hoogte);
  groep(50, draaiing);
  groep_getal(62, kleur);
  groep_getal(72, horizontaal);
  groep_getal(73, verticaal);
}

// hoeken holds four corners as x, y pairs: corner i goes to codes 10+i, 20+i and 30+i, so the last
// one uses 13, 23 and 33. DXF wants the corners in zigzag order, not around the outline; a
// triangle repeats its last corner. The caller has to make sure a drawing is open.
void Dxf_schrijver::trace(const std::string& laag, double kleur, const std::string (&hoeken)[8]) {
  groep(0, "TRACE");
  groep(8, laag);
  groep_getal(62, kleur);
  for (int i = 0; i < 4; ++i) {
    groep(10 + i, hoeken[2 * i]);
    groep(20 + i, hoeken[2 * i + 1]);
    groep_getal(30 + i, 0);
  }
}

void Dxf_schrijver::cirkel(const std::string& laag, const std::string& x, const std::string& y, double straal,
                           double kleur, bool gestippeld) {
  groep(0, "CIRCLE");
  if (gestippeld) groep(6, kGestippeld);
  groep(8, laag);
  groep(10, x);
  groep(20, y);
  groep(40, berekend(straal));
  groep_getal(62, kleur);
}

// Draws a filled octagon with its own edge, both out of traces. grootte is the full width, so 10
// puts the corners 5 from the centre and the diagonal ones about 3.54 away along both axes. The
// value 999 for a colour leaves out that part. x and y come back with a decimal point.
void Dxf_schrijver::vul_putsymbool(const std::string& laag, std::string& x, std::string& y, double grootte,
                                   double vulkleur, double randkleur) {
  if (!open_) return;
  x = vervang_decimaalteken(x);
  y = vervang_decimaalteken(y);
  const double r = grootte / 2;
  // the diagonal offset carries the digits of its written form, as every other value does
  const double s = lees(berekend(std::sqrt(r * r / 2)));
  const double cx = lees(x);
  const double cy = lees(y);
  // P0 to P7 clockwise from west; a coordinate on the centre's line keeps the centre's own text
  const std::string px[8] = {berekend(cx - r), berekend(cx - s), x, berekend(cx + s),
                             berekend(cx + r), berekend(cx + s), x, berekend(cx - s)};
  const std::string py[8] = {y, berekend(cy + s), berekend(cy + r), berekend(cy + s),
                             y, berekend(cy - s), berekend(cy - r), berekend(cy - s)};
  if (vulkleur != 999) {
    // Eight triangles from the centre to two neighbouring corners; the modulo joins P7 to P0 and
    // closes the ring.
    for (int i = 0; i < 8; ++i) {
      const int a = i;
      const int b = (i + 1) % 8;
      const std::string h[8] = {x, y, px[a], py[a], px[b], py[b], px[b], py[b]};
      trace(laag, vulkleur, h);
    }
  }
  if (randkleur != 999) {
    // Each edge piece is the thin triangle over three successive corners, for i = 7 these are P7,
    // P0 and P1.
    for (int i = 0; i < 8; ++i) {
      int a = i, b = (i + 1) % 8, c = (i + 2) % 8;
      if (i == 1) std::swap(a, c);  // the second band lists its corners from the other side
      const std::string h[8] = {px[a], py[a], px[b], py[b], px[c], py[c], px[c], py[c]};
      trace(laag, randkleur, h);
    }
  }
}

// A triangle with its tip down: the tip lies straal below the centre, the base straal / 2 above
// it, and w is half the base. The corners are copied because schrijf_lijn takes its texts by
// reference and may change them.
void Dxf_schrijver::driehoek(const std::string& laag, double x, double y, double w, double straal) {
  std::string ax = berekend(x - w), ay = berekend(y + straal / 2), bx = berekend(x + w), by = ay;
  std::string cx = berekend(x), cy = berekend(y - straal);
  std::string ax2 = ax, ay2 = ay, cx2 = cx, cy2 = cy, bx2 = bx, by2 = by;
  schrijf_lijn(laag, ax, ay, bx, by, 7);
  schrijf_lijn(laag, ax2, ay2, cx, cy, 7);
  schrijf_lijn(laag, cx2, cy2, bx2, by2, 7);
}

// h is half the side. The fifth corner repeats the first, so that the fourth line closes the
// square.
void Dxf_schrijver::vierkant(const std::string& laag, double x, double y, double h, double kleur) {
  const double hoeken[5][2] = {{x - h, y + h}, {x + h, y + h}, {x + h, y - h}, {x - h, y - h}, {x - h, y + h}};
  for (int i = 0; i < 4; ++i) {
    std::string x1 = berekend(hoeken[i][0]), y1 = berekend(hoeken[i][1]);
    std::string x2 = berekend(hoeken[i + 1][0]), y2 = berekend(hoeken[i + 1][1]);
    schrijf_lijn(laag, x1, y1, x2, y2, kleur);
  }
}

// A filled bar 5 s wide and 0.2 s high around the centre: 10 by 0.4 for s = 2. The corners run
// upper left, upper right, lower left, lower right, the zigzag that trace needs.
void Dxf_schrijver::balk(const std::string& laag, double x, double y, double s) {
  const std::string links = berekend(x - 2.5 * s), rechts = berekend(x + 2.5 * s);
  const std::string boven = berekend(y + 0.1 * s), onder = berekend(y - 0.1 * s);
  const std::string h[8] = {links, boven, rechts, boven, links, onder, rechts, onder};
  trace(laag, 7, h);
}

// Chooses the symbol by soort; kleur counts only for a kind outside 1 to 12, the others have fixed
// colours. x and y must already have a decimal point, since the circles hand them to groep
// unchanged.
void Dxf_schrijver::teken_putsymbool(const std::string& laag, const std::string& x, const std::string& y,
                                     double s, double kleur, double soort) {
  if (!open_) return;
  const double cx = lees(x);
  const double cy = lees(y);
  const double t = std::tan(30.0 / 180 * kPi);
  // Half the base of an equilateral triangle whose corners lie on the circle drawn around it. For
  // s = 2 groot is 2.5 / 0.577, about 4.33, with a radius of 5; klein is the same for a radius of
  // s / 2.
  const double groot = std::fabs(s * 0.25 * 5 / t);
  const double klein = std::fabs(s * 0.25 / t);
  if (soort == 1) {
    driehoek(laag, cx, cy, groot, s / 2 * 5);
    cirkel(laag, x, y, s / 2 * 5, 5, false);
  } else if (soort == 2) {
    vierkant(laag, cx, cy, s / 2 * 5, 7);
    balk(laag, cx, cy, s);
  } else if (soort == 3) {
    // Kind 999 matches no branch, so this call ends in the dotted circle below and goes no deeper.
    // Its size is s * 5, which makes the circle as wide as the bar drawn over it.
    teken_putsymbool(laag, x, y, s * 5, 7, 999);
    balk(laag, cx, cy, s);
  } else if (soort == 4) {
    driehoek(laag, cx, cy, groot, s / 2 * 5);
  } else if (soort == 5) {
    vierkant(laag, cx, cy, s / 2 * 3, 7);
  } else if (soort == 6) {
    cirkel(laag, x, y, s / 2 * 3, 6, false);
  } else if (soort == 7) {
    cirkel(laag, x, y, s / 2, 3, false);
  } else if (soort == 8) {
    driehoek(laag, cx, cy, klein, s / 2);
    cirkel(laag, x, y, s / 2, 5, false);
  } else if (soort == 9) {
    cirkel(laag, x, y, s / 2, 2, false);
  } else if (soort == 10) {
    cirkel(laag, x, y, s / 2 * 5, 3, false);
  } else if (soort == 11) {
    vierkant(laag, cx, cy, s / 2 * 5, 1);
  } else if (soort == 12) {
    cirkel(laag, x, y, s / 2 * 1.1, 1, false);
  } else {
    cirkel(laag, x, y, s / 2, kleur, true);
  }
}

}  // namespace kb_naar_acad
