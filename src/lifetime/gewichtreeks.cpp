/*
 * Converts panel weights between box texts and weight strings, and splits .GEW content into lines.
 * Both writers share reeks and differ only in how they turn a box text into a value: the settings
 * flavour keeps any text, the file flavour only what gewicht_lezen accepts. On the way back,
 * gew_regels yields one string per panel and gewichtreeks_lezen cuts it into entries. Commas
 * separate items in a file, so a decimal comma there would split a line and shift the panels after
 * it.
 */
#include "lifetime/gewichtreeks.h"

#include <charconv>
#include <cmath>

#include "core/getallen.h"
#include "core/tekst.h"

namespace Restlevensduur {

namespace {

// A weight as a .GEW file writes it: "." as decimal sign, a blank before a number that is not
// negative, no zero before the point (" .25", " 1", "-.5").
std::string bestandsgetal(double w) {
  std::string s = Module1::getal_naar_tekst(w);
  // Only a zero before a point goes: "0.25" becomes ".25", while a plain "0" stays.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return w >= 0 ? " " + s : s;
}

template <class Waarde>
std::string reeks(const Vakteksten& vakken, Waarde waarde) {
  std::string s;
  // The map is ordered by cell index, so entries come out ascending, and both range ends are
  // included.
  for (auto it = vakken.lower_bound(kEersteReekscel); it != vakken.end() && it->first <= kLaatsteReekscel; ++it) {
    const std::optional<std::string> w = waarde(it->second);
    if (!w) continue;
    s += "| ";
    s += std::to_string(it->first);
    s += ';';
    s += *w;
  }
  return s;
}

// Whole number nearest to `x`, ties to even, as the slider and the cell index take it.
long naar_even(double x) { return std::lrint(x); }

}  // namespace

std::optional<double> gewicht_lezen(std::string_view tekst) {
  std::string t = Module1::bijsnijden(tekst);
  if (t.empty()) return std::nullopt;
  for (char& c : t)
    if (c == ',') c = '.';
  const char* begin = t.data();
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (*begin == '+') ++begin;
  double w = 0;
  const auto r = std::from_chars(begin, t.data() + t.size(), w, std::chars_format::fixed);
  // The whole text must be consumed: "1e2" fails because fixed format stops at the "e", and
  // "1.000,5" fails at its second point.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(w)) return std::nullopt;
  return w;
}

std::string gewichtreeks_instelling(const Vakteksten& vakken) {
  return reeks(vakken, [](const std::string& tekst) -> std::optional<std::string> {
    std::string s = tekst;
    for (char& c : s)
      if (c == ',') c = '.';
    return s;
  });
}

std::string gewichtreeks_bestand(const Vakteksten& vakken) {
  return reeks(vakken, [](const std::string& tekst) -> std::optional<std::string> {
    const auto w = gewicht_lezen(tekst);
    if (!w) return std::nullopt;
    return bestandsgetal(*w);
  });
}

int gewichtreeks_aantal(std::string_view r) {
  const size_t eerste = r.find('|');
  if (eerste == std::string_view::npos) return 0;
  int n = 0;
  for (size_t p = eerste; p != std::string_view::npos; p = r.find('|', p + 1)) ++n;
  return n;
}

std::vector<Gewichtinvoer> gewichtreeks_lezen(std::string_view r, bool oude_indeling) {
  std::vector<Gewichtinvoer> uit;
  size_t p = r.find('|');
  int verschuiving = 0;
  while (p != std::string_view::npos) {
    const size_t volgende = r.find('|', p + 1);
    const std::string_view stuk = r.substr(p + 1, volgende == std::string_view::npos ? std::string_view::npos : volgende - p - 1);
    p = volgende;
    const size_t punt = stuk.find(';');
    if (punt == std::string_view::npos) continue;
    const std::string_view rest = stuk.substr(punt + 1);
    const std::string_view tekst = rest.substr(0, rest.find(';'));
    int index = static_cast<int>(naar_even(Module1::getal_lezen(stuk.substr(0, punt))));
    if (oude_indeling) {
      // The offset grows with the first entry past each of the two rows that were added, and
      // never shrinks within the line.
      if (index > 1060) verschuiving = 20;
      else if (index > 1020 && verschuiving < 10) verschuiving = 10;
      // An index step of 10 is one row. Old 1022 becomes 1032 and old 1062 becomes 1082, which
      // leaves rows 102 and 107 unfilled. The thresholds compare the index before it is shifted.
      index += verschuiving;
    }
    Gewichtinvoer g;
    g.index = index;
    g.tekst = std::string(tekst);
    const long schuif = naar_even(Module1::getal_lezen(tekst) * 100);
    // Outside 0 to 500 the slider value stays unset, but the entry still carries its text. A
    // weight of 0.125 gives 12.5, rounded to 12.
    if (schuif >= 0 && schuif <= 500) g.schuif = static_cast<int>(schuif);
    uit.push_back(std::move(g));
  }
  return uit;
}

bool oude_indeling(std::string_view ba_regel, size_t ba_cellen) {
  return ba_cellen == 64 && gewichtreeks_aantal(ba_regel) < 57;
}

std::string gew_bestand(const std::vector<std::string>& regels) {
  std::string s;
  for (const auto& r : regels) s += r + "\r\n";
  return s;
}

std::vector<std::string> invoer_items(std::string_view inhoud) {
  std::vector<std::string> items;
  size_t p = 0;
  // A line end at the very end of the content adds no empty item, whereas an empty line in between
  // does, so later lines keep their position.
  while (p < inhoud.size()) {
    while (p < inhoud.size() && inhoud[p] == ' ') ++p;
    const size_t eind = inhoud.find_first_of(",\r\n", p);
    items.emplace_back(inhoud.substr(p, eind == std::string_view::npos ? std::string_view::npos : eind - p));
    if (eind == std::string_view::npos) break;
    // A line end is CR LF, CR or LF.
    p = eind + 1;
    if (inhoud[eind] == '\r' && p < inhoud.size() && inhoud[p] == '\n') ++p;
  }
  return items;
}

std::vector<std::string> gew_regels(std::string_view inhoud) {
  std::vector<std::string> items = invoer_items(inhoud);
  // Pads with empty items and drops anything past the fourth, so callers can index all four
  // panels.
  items.resize(4);
  return items;
}

}  // namespace Restlevensduur
