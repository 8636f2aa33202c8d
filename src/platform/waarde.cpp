#include "platform/waarde.h"
#include "platform/afronden.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

double Waarde::getal() const {
  switch (soort()) {
    case Soort::leeg: return 0;
    case Soort::getal: return std::get<double>(v_);
    case Soort::tekst: return leidend_getal(std::get<std::string>(v_));
    case Soort::boolean: return std::get<bool>(v_) ? -1 : 0;
  }
  return 0;
}

std::string Waarde::tekst() const {
  switch (soort()) {
    case Soort::leeg: return {};
    case Soort::getal: return getal_tekst(std::get<double>(v_));
    case Soort::tekst: return std::get<std::string>(v_);
    case Soort::boolean: return std::get<bool>(v_) ? "True" : "False";
  }
  return {};
}

bool Waarde::waar() const {
  if (soort() == Soort::boolean) return std::get<bool>(v_);
  if (soort() == Soort::tekst) {
    const auto& t = std::get<std::string>(v_);
    if (t == "True") return true;
    if (t == "False") return false;
  }
  return getal() != 0;
}

std::string getal_tekst(double d) {
  if (d == 0 || !std::isfinite(d)) return "0";
  // to_chars ignores the C locale that the toolkit sets from the user's settings
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

std::optional<double> punt_of_komma_getal(const std::string& tekst) {
  const auto begin = tekst.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  std::string t = tekst.substr(begin, tekst.find_last_not_of(" \t") + 1 - begin);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.front() == '+') t.erase(0, 1);
  double d = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::fixed);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

double leidend_getal(const std::string& ruw) {
  // blanks, tabs and line ends are skipped wherever they stand, as the system's Val does
  std::string tekst;
  for (char c : ruw)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') tekst.push_back(c);
  std::size_t i = 0;
  if (i + 1 < tekst.size() && tekst[i] == '&' && (tekst[i + 1] == 'H' || tekst[i + 1] == 'h')) {
    std::size_t j = i + 2;
    std::uint64_t v = 0;
    int cijfers = 0;
    while (j < tekst.size() && std::isxdigit(static_cast<unsigned char>(tekst[j])) && cijfers < 8) {
      const char c = tekst[j++];
      v = v * 16 + static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                          : (c | 0x20) - 'a' + 10);
      ++cijfers;
    }
    // up to four digits make a 16-bit value, more a 32-bit one, both signed
    if (cijfers <= 4) return static_cast<double>(static_cast<std::int16_t>(v));
    return static_cast<double>(static_cast<std::int32_t>(v));
  }
  std::string getal;
  std::size_t j = i;
  if (j < tekst.size() && (tekst[j] == '-' || tekst[j] == '+')) getal.push_back(tekst[j++]);
  bool cijfer = false;
  while (j < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[j]))) {
    getal.push_back(tekst[j++]);
    cijfer = true;
  }
  if (j < tekst.size() && tekst[j] == '.') {
    getal.push_back(tekst[j++]);
    while (j < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[j]))) {
      getal.push_back(tekst[j++]);
      cijfer = true;
    }
  }
  if (!cijfer) return 0;
  if (j < tekst.size() && (tekst[j] == 'E' || tekst[j] == 'e' || tekst[j] == 'D' || tekst[j] == 'd')) {
    std::size_t k = j + 1;
    std::string exp = "e";
    if (k < tekst.size() && (tekst[k] == '-' || tekst[k] == '+')) exp.push_back(tekst[k++]);
    if (k < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[k]))) {
      while (k < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[k]))) exp.push_back(tekst[k++]);
      getal += exp;
    }
  }
  // from_chars reads "." whatever C locale the toolkit set from the user's settings
  double d = 0;
  const char* begin = getal.c_str();
  if (*begin == '+') ++begin;
  std::from_chars(begin, getal.c_str() + getal.size(), d);
  return d;
}

std::string blanco_teken(double d) {
  std::string t = getal_tekst(std::fabs(d));
  if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
  return (d < 0 ? "-" : " ") + t;
}

double afronden_even_getal(double d) {
  if (!std::isfinite(d)) return d;
  const double onder = std::floor(d);
  const double rest = d - onder;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(onder, 2.0) != 0)) return onder + 1;
  return onder;
}

std::int64_t afronden_even(double d) {
  const double r = afronden_even_getal(d);
  // 2^63 is the first double beyond the whole numbers of 64 bits; NaN fails both comparisons
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throw Bereikfout("Out of range: " + getal_tekst(d));
  return static_cast<std::int64_t>(r);
}

std::string hex_tekst(double d) {
  const std::int64_t v = afronden_even(d);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX",
                static_cast<unsigned long long>(v < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
                                                      : static_cast<std::uint64_t>(v)));
  return buf;
}

unsigned char als_byte(double d, const std::string& wat) {
  const double r = afronden_even_getal(d);
  const std::int64_t v = r >= 0 && r <= 255 ? static_cast<std::int64_t>(r) : -1;
  if (v < 0 || v > 255) throw Apparaatfout("Invalid procedure call or argument: " + wat + " " + getal_tekst(d));
  return static_cast<unsigned char>(v);
}

std::string overlay_tekst(std::string tekst) {
  for (char& c : tekst)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return tekst;
}

}  // namespace platform
