/*
 * Fits values from outside into record fields of a fixed width and words a finding when the value
 * had to change. The caller learns the kind of a field from veldinhoud and passes it to
 * buitenwaarde. A number or coordinate that is too wide loses decimals there, never whole digits,
 * and leaves the field empty when even that is not enough; other values go through veld_schrijven.
 * Numbers stay strings of digits in Getaldelen throughout, so no floating-point conversion can
 * alter them.
 */
#include "core/buitenwaarden.h"

#include <algorithm>

#include "core/meldingen.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"

namespace Module1 {

namespace {
constexpr int kElementPastNiet = 531;  // element and value: left empty
constexpr int kAfgerond = 532;  // element, value kWerd new value
constexpr int kWerd = 533;

}  // namespace

// The result is a view into the caller's text and lives no longer than that text.
std::string_view zonder_witruimte(std::string_view w) {
  const size_t b = w.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  return w.substr(b, w.find_last_not_of(" \t\r\n") - b + 1);
}

// One digit is enough, on either side of the point: "5.", ".5" and "-.5" pass, while ".", "1,5"
// and "1e3" do not.
bool is_getaltekst(std::string_view w) {
  w = zonder_witruimte(w);
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  bool cijfer = false, punt = false;
  for (const char c : w) {
    if (c >= '0' && c <= '9') cijfer = true;
    else if (c == '.' && !punt) punt = true;
    else return false;
  }
  return cijfer;
}

// Checks nothing itself, so the text must have passed is_getaltekst.
Getaldelen getaldelen_van(std::string_view w) {
  w = zonder_witruimte(w);
  Getaldelen g;
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) {
    g.min = w.front() == '-';
    w.remove_prefix(1);
  }
  const size_t punt = w.find('.');
  g.heel = std::string(w.substr(0, punt));
  if (punt != std::string_view::npos) g.deel = std::string(w.substr(punt + 1));
  // Leading zeros go, and a whole part of zeros becomes empty: "-007.50" gives "7" and "50" with
  // the minus kept apart. The min covers the case where no other digit is found.
  g.heel.erase(0, std::min(g.heel.find_first_not_of('0'), g.heel.size()));
  return g;
}

std::string tekst_van(const Getaldelen& g) {
  // Zero loses its minus sign, also when rounding made it zero: "-0.04" at one decimal becomes
  // "0.0".
  const bool nul = g.heel.find_first_not_of('0') == std::string::npos && g.deel.find_first_not_of('0') == std::string::npos;
  return std::string(g.min && !nul ? "-" : "") + (g.heel.empty() ? "0" : g.heel) + (g.deel.empty() ? "" : "." + g.deel);
}

// Gives exactly n decimals, adding zeros when there are fewer. A half rounds away from zero, as
// the sign takes no part.
Getaldelen afgerond(Getaldelen g, size_t n) {
  if (g.deel.size() <= n) {
    g.deel.resize(n, '0');
    return g;
  }
  const bool op = g.deel[n] >= '5';
  std::string cijfers = g.heel + g.deel.substr(0, n);
  if (op) {
    // The carry runs through decimals and whole part as one row of digits. 9.96 at one decimal
    // starts as "99", turns to "00" and gets a 1 in front: "100", read back as 10.0.
    size_t i = cijfers.size();
    while (i > 0 && cijfers[i - 1] == '9') cijfers[--i] = '0';
    if (i == 0) cijfers.insert(cijfers.begin(), '1');
    else ++cijfers[i - 1];
  }
  // The last n digits are still the decimals, because a carry adds a digit only at the front.
  g.heel = cijfers.substr(0, cijfers.size() - n);
  g.deel = cijfers.substr(cijfers.size() - n);
  return g;
}

// Tries the number as written, then without closing zeros, then rounded. Only the rounding sets
// gerond, which the caller must have set to false.
std::optional<std::string> passend_getal(std::string_view w, size_t breedte, bool& gerond) {
  Getaldelen g = getaldelen_van(w);
  std::string t = tekst_van(g);
  if (t.size() <= breedte) return t;
  while (!g.deel.empty() && g.deel.back() == '0') g.deel.pop_back();
  t = tekst_van(g);
  if (t.size() <= breedte) return t;
  const size_t heel = tekst_van(Getaldelen{g.min, g.heel, {}}).size();
  if (heel > breedte) return std::nullopt;
  // the most decimals that fit; a number rounded up into one digit more takes one fewer
  for (size_t n = heel + 1 < breedte ? breedte - heel - 1 : 0;; --n) {
    // In width 5, 12.3456 starts at two decimals and gives 12.35. 99.996 would become 100.00, six
    // characters, so it goes on to one decimal: 100.0.
    t = tekst_van(afgerond(g, n));
    if (t.size() <= breedte) {
      gerond = true;
      return t;
    }
    // Stops before the unsigned n wraps. Rounding can fail even here: 99.6 in width 2 becomes 100.
    if (n == 0) return std::nullopt;
  }
}

// Exactly one slash is accepted, with a number on both sides; white space around either number is
// allowed.
std::optional<std::pair<Getaldelen, Getaldelen>> coordinaat_van(std::string_view w) {
  w = zonder_witruimte(w);
  const size_t streep = w.find('/');
  if (streep == std::string_view::npos || w.find('/', streep + 1) != std::string_view::npos) return std::nullopt;
  const std::string_view x = w.substr(0, streep), y = w.substr(streep + 1);
  if (!is_getaltekst(x) || !is_getaltekst(y)) return std::nullopt;
  return std::make_pair(getaldelen_van(x), getaldelen_van(y));
}

std::optional<std::string> passende_coordinaat(const std::pair<Getaldelen, Getaldelen>& c, size_t breedte, bool& gerond) {
  Getaldelen x = c.first, y = c.second;
  const auto tekst = [](const Getaldelen& a, const Getaldelen& b) { return tekst_van(a) + "/" + tekst_van(b); };
  for (Getaldelen* g : {&x, &y})
    while (!g->deel.empty() && g->deel.back() == '0') g->deel.pop_back();
  const std::string t = tekst(x, y);
  if (t.size() <= breedte) return t;
  const size_t dx = x.deel.size(), dy = y.deel.size();
  // som is the number of decimals both parts keep together, from one fewer than they have down to
  // none. The first fit therefore loses the least, and without any decimals to drop the loop is
  // skipped and the coordinate refused.
  for (size_t som = dx + dy; som-- > 0;)
    for (size_t nx = std::min(dx, som); nx + dy >= som; --nx) {
      // For an equal total, x keeps its decimals longest: 1.25/2.75 in width 8 becomes 1.25/2.8.
      // The loop's bound keeps the share of y within the decimals it has.
      const std::string r = tekst(afgerond(x, nx), afgerond(y, som - nx));
      if (r.size() <= breedte) {
        gerond = true;
        return r;
      }
      // Without this the unsigned nx would wrap below 0.
      if (nx == 0) break;
    }
  return std::nullopt;
}

// The field number i counts from 0 within its kind of record. A field not listed here is text, so
// a number too wide for it is not rounded.
Veldinhoud veldinhoud(Recordsoort soort, size_t i) {
  switch (soort) {
    case Recordsoort::rioo:
      if (i == 2 || i == 4 || i == 6) return Veldinhoud::coordinaat;
      if (i == 7 || i == 24 || i == 26 || i == 27 || i == 31 || i == 32 || i == 33 || i == 38 || i == 40 || i == 43 ||
          i == 46 || i == 47)
        return Veldinhoud::getal;
      return Veldinhoud::tekst;
    case Recordsoort::put:
      if (i == 1) return Veldinhoud::coordinaat;
      if (i == 19 || i == 20 || i == 22 || i == 26 || i == 29 || i == 30 || i == 34 || i == 38) return Veldinhoud::getal;
      return Veldinhoud::tekst;
    case Recordsoort::waar:
      // the distance, the continuous-defect number, the quantifications and clock positions; the coordinate
      if (i == 0 || i == 3 || (i >= 8 && i <= 11)) return Veldinhoud::getal;
      if (i == 18) return Veldinhoud::coordinaat;
      return Veldinhoud::tekst;
    default: return Veldinhoud::tekst;
  }
}

std::string bevinding_veranderd(std::string_view element, std::string_view waarde, std::string_view in_bestand) {
  return std::string(element) + " \"" + std::string(bijsnijden_view(waarde)) + "\"" + schermmelding(kStaatInHetBestandAls) +
         "\"" + std::string(in_bestand) + "\"";
}

Buitenwaarde buitenwaarde(std::string_view waarde, size_t breedte, Veldinhoud inhoud, std::string_view element,
                          bool einde_houden) {
  Buitenwaarde uit;
  const std::string_view kern = zonder_witruimte(waarde);
  // A value that fits skips the number handling, so its sign, leading zeros and closing zeros are
  // not rewritten.
  if (kern.size() > breedte) {
    bool gerond = false;
    std::optional<std::string> p;
    bool getal = false;
    if (inhoud == Veldinhoud::getal && is_getaltekst(kern)) {
      getal = true;
      p = passend_getal(kern, breedte, gerond);
    } else if (inhoud == Veldinhoud::coordinaat) {
      if (const auto c = coordinaat_van(kern)) {
        getal = true;
        p = passende_coordinaat(*c, breedte, gerond);
      }
    }
    if (getal) {
      const std::string naam(element), oud(kern);
      // Dropping closing zeros alone gives no finding: "12.5000" in width 5 becomes "12.5" in
      // silence.
      if (!p) uit.bevinding = schermmelding(kElementPastNiet) + naam + " " + oud;
      else if (gerond) uit.bevinding = schermmelding(kAfgerond) + naam + " " + oud + schermmelding(kWerd) + *p;
      uit.tekst = p.value_or(std::string());
      return uit;
    }
  }
  // Indentation of a document around a value is no part of it: a value with a tab or line end
  // around it loses all of its white space.
  std::string_view w = waarde;
  const size_t b = waarde.find_first_not_of(" \t\r\n");
  const std::string_view voor = waarde.substr(0, b == std::string_view::npos ? waarde.size() : b);
  const std::string_view na = b == std::string_view::npos ? std::string_view() : waarde.substr(waarde.find_last_not_of(" \t\r\n") + 1);
  // Plain blanks alone are kept: "  12" goes on with its blanks, while a line end before or after
  // the value takes all of them away.
  if (voor.find_first_of("\t\r\n") != std::string_view::npos || na.find_first_of("\t\r\n") != std::string_view::npos) w = kern;
  std::string veld;
  veld_schrijven(veld, w, breedte, Uitlijning::links, einde_houden);
  // what veld_schrijven wrote of the value, without the padding after it
  const size_t lengte = std::min(breedte, w.size() > breedte ? bijsnijden_view(w).size() : w.size());
  uit.tekst = veld.substr(0, lengte);
  const std::string_view gehouden = zonder_witruimte(uit.tekst);
  // Both sides are compared without outer white space, so losing only that is not reported, while
  // a shortened or altered value is.
  if (gehouden != kern) uit.bevinding = bevinding_veranderd(element, kern, gehouden);
  return uit;
}

}  // namespace Module1
