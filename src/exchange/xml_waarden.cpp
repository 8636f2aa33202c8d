/*
 * Turns field texts and numbers into the texts the documents carry, and picks a general remark
 * apart. Numbers are first printed to a limited count of significant digits and read back, so that
 * binary rounding noise does not reach the text; masker does the fixed-decimal rounding for
 * coordinates and for getal_patroon. Unusable input yields a fixed text, the caller's default or
 * the text itself, not an error. The two remark functions share one rule for where an entry may
 * start.
 */
#include "exchange/xml_waarden.h"

#include <algorithm>

#include "core/getallen.h"
#include "core/tekst.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace exchange {

Velden::Velden(std::string_view regel) : velden_(Module1::splitsen(regel, '|')) {}

// a NUL is a blank, as every writer of the file writes it
std::string Velden::operator[](size_t i) const {
  if (i >= velden_.size()) return {};
  std::string v = velden_[i];
  std::replace(v.begin(), v.end(), '\0', ' ');
  return Module1::bijsnijden(v);
}

// Blanks and NULs stay in, unlike operator[]; an index past the end is empty in both.
std::string Velden::ruw(size_t i) const { return i < velden_.size() ? velden_[i] : std::string(); }

std::string getal_tekst(double waarde) {
  char buf[64];
  // 0.1 + 0.2 prints as 0.3 here, where 17 digits would show 0.30000000000000004.
  std::snprintf(buf, sizeof buf, "%.15g", waarde);
  std::string s = Module1::getal_naar_tekst(std::strtod(buf, nullptr));
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

// "- .5" gives false, since it becomes "-.5" and a digit follows the point; "******" gives true.
bool geen_getal(std::string_view tekst) {
  // the number is read with its blanks skipped wherever they stand, a sign and a point before it
  std::string t;
  for (const char c : tekst)
    if (c != ' ' && c != '\t') t += c;
  if (t.empty()) return false;
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  if (i < t.size() && t[i] == '.') ++i;
  return !(i < t.size() && t[i] >= '0' && t[i] <= '9');
}

std::string masker(double waarde, int cijfers, int decimalen) {
  const double schaal = std::pow(10.0, decimalen);
  // half away from zero, on the decimal text of the number rather than its binary neighbour
  char buf[64];
  // 1.005 with two decimals scales to just under 100.5; twelve digits make it 100.5 again, which
  // rounds to 101 and gives "1.01".
  std::snprintf(buf, sizeof buf, "%.12g", waarde * schaal);
  double afgerond = std::round(std::strtod(buf, nullptr)) / schaal;
  if (afgerond == 0) afgerond = 0;  // no "-0.0"
  std::snprintf(buf, sizeof buf, "%.*f", decimalen, std::fabs(afgerond));
  std::string s = buf;
  const size_t punt = s.find('.');
  const size_t heel = punt == std::string::npos ? s.size() : punt;
  // The sign is not counted as a digit and comes after the padding: -7.5 with 3 and 2 gives
  // "-007.50".
  if (static_cast<int>(heel) < cijfers) s.insert(0, static_cast<size_t>(cijfers) - heel, '0');
  return afgerond < 0 ? "-" + s : s;
}

std::string getal_patroon(std::string_view tekst) {
  const std::string t = Module1::bijsnijden(tekst);
  char* einde = nullptr;
  const double waarde = t.empty() ? 0 : std::strtod(t.c_str(), &einde);
  // strtod also takes hexadecimal, exponents, "inf" and "nan"; a text with such letters is
  // returned trimmed but otherwise unchanged.
  if (t.empty() || einde != t.c_str() + t.size() || t.find_first_of("xXeEnN") != std::string::npos) return t;
  // Three decimals guarantee a point, where the stripping of zeros stops: 12 goes from "12.000" to
  // "12.", and 0 from ".000" to ".".
  std::string s = masker(waarde, 0, 3);
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (s.rfind("-.", 0) == 0 && s.size() == 2) s = ".";  // no "-." for a value that rounds to 0
  return s;
}

std::string tijd_masker(std::string_view tekst) {
  const std::string t = Module1::bijsnijden(tekst);
  const std::string geen = "00:00:00";
  const auto delen = Module1::splitsen(t, ':');
  if (delen.size() < 2 || delen.size() > 3) return geen;
  int waarden[3] = {0, 0, 0};
  for (size_t i = 0; i < delen.size(); ++i) {
    const std::string d = Module1::bijsnijden(delen[i]);
    // Two digits at most also keep atoi within range; "9:05" passes and becomes "09:05:00".
    if (d.empty() || d.size() > 2) return geen;
    for (char c : d)
      if (c < '0' || c > '9') return geen;
    waarden[i] = std::atoi(d.c_str());
  }
  if (waarden[0] > 23 || waarden[1] > 59 || waarden[2] > 59) return geen;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", waarden[0], waarden[1], waarden[2]);
  return buf;
}

Coordinaat coordinaat(std::string_view veld) {
  const auto delen = Module1::splitsen(veld, '/');
  if (delen.size() < 2) return {"999999.999", "999999.999"};
  return {masker(Module1::getal_lezen(delen[0]), 1, 1), masker(Module1::getal_lezen(delen[1]), 1, 1)};
}

namespace {

bool is_hoofdletter(char c) { return c >= 'A' && c <= 'Z'; }

// Where an entry may start: the remark's start, after a double quote or a blank.
bool begin_van_ingang(std::string_view t, size_t p) { return p == 0 || t[p - 1] == '"' || t[p - 1] == ' '; }

}  // namespace

std::string opmerking_opzoeken(std::string_view code, std::string_view opmerking, const std::string& standaard) {
  if (code.empty()) return standaard;
  for (size_t p = opmerking.find(code); p != std::string_view::npos; p = opmerking.find(code, p + 1)) {
    const size_t dubbelepunt = p + code.size();
    if (!begin_van_ingang(opmerking, p) || dubbelepunt >= opmerking.size() || opmerking[dubbelepunt] != ':') continue;
    const size_t aanhalingsteken = opmerking.find('"', dubbelepunt + 1);
    // No quote after this entry means none after a later one either, so searching on is pointless.
    if (aanhalingsteken == std::string_view::npos) return standaard;
    return Module1::bijsnijden(opmerking.substr(dubbelepunt + 1, aanhalingsteken - dubbelepunt - 1));
  }
  return standaard;
}

std::string vrije_opmerking(std::string_view opmerking) {
  std::string uit;
  size_t i = 0;
  while (i < opmerking.size()) {
    // an entry: three capitals and ":" at an entry start, up to its closing quote, with the
    // quote that opens it
    if (begin_van_ingang(opmerking, i) && i + 3 < opmerking.size() && is_hoofdletter(opmerking[i]) &&
        is_hoofdletter(opmerking[i + 1]) && is_hoofdletter(opmerking[i + 2]) && opmerking[i + 3] == ':') {
      const size_t einde = opmerking.find('"', i + 4);
      if (einde != std::string_view::npos) {
        // The opening quote was already copied as ordinary text, so it is taken back: in 'Nat
        // "BAB:scheur" weg' it goes together with the entry.
        if (!uit.empty() && uit.back() == '"') uit.pop_back();
        i = einde + 1;
        continue;
      }
    }
    uit += opmerking[i++];
  }
  uit = Module1::bijsnijden(uit);
  return uit.empty() ? " " : uit;
}

}  // namespace exchange
