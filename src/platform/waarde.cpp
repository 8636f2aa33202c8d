#include "platform/waarde.h"
#include "platform/afronden.h"
#include "platform/apparaatfouten.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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

namespace {

using Breed = unsigned __int128;

constexpr std::uint64_t kTien[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                   100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                                   1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
                                   1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
                                   1000000000000000000ULL, 10000000000000000000ULL};
// The powers of ten 10^-4 to 10^15 as doubles; those below 1 are the nearest doubles, which
// round to the same 15 digits as the power itself.
constexpr double kTienDouble[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6,
                                  1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |d| rounded half to even to the 15 digits that begin at its leading digit, when that digit is
// 10^-4 to 10^14 and d is a normal number: the digits of %.15g in plain form, worked out in whole
// numbers (exact, for the dumps of millions of samples). Otherwise none.
inline std::optional<std::pair<std::uint64_t, int>> vijftien_cijfers(double d) {
  const double a = std::fabs(d);
  if (!(a >= 1e-5 && a < 1e15)) return std::nullopt;
  // a = m / 2^schuif with m of 53 bits: from 3 (below 2^50) to 69 (above 2^-17)
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int e2 = static_cast<int>(bits >> 52) - 1022;  // a in [2^(e2-1), 2^e2)
  const int schuif = 53 - e2;
  // The exponent of the leading digit: floor(log10(2^(e2-1))) is it or one less, which the next
  // power of ten tells; a rounding up into the next power corrects it below.
  int x = ((e2 - 1) * 1233) >> 12;
  if (x >= -5 && a >= kTienDouble[x + 5]) ++x;
  for (int poging = 0; poging < 3; ++poging) {
    const int k = 14 - x;
    if (k < 0 || k > 19) return std::nullopt;
    const Breed p = static_cast<Breed>(m) * kTien[k];
    // p / 2^schuif rounded half to even, without a branch on the digits
    const Breed half = static_cast<Breed>(1) << (schuif - 1);
    const Breed q = (p + half - 1 + ((p >> schuif) & 1)) >> schuif;
    if (q >= kTien[15])
      ++x;
    else if (q < kTien[14])
      --x;
    else if (x < -4 || x > 14)
      return std::nullopt;
    else
      return std::pair{static_cast<std::uint64_t>(q), x};
  }
  return std::nullopt;
}

// The 8 digits of v (below 10^8) as they stand in memory, worked out in a register: the two
// halves of four digits side by side, split into pairs and the pairs into digits.
inline std::uint64_t acht_cijfers(std::uint64_t v) {
  const std::uint64_t vier = v / 10000 | (v % 10000) << 32;
  const std::uint64_t honderdtallen = ((vier * 10486) >> 20) & 0x0000007F0000007FULL;  // each half / 100
  const std::uint64_t paren = honderdtallen | (vier - honderdtallen * 100) << 16;
  const std::uint64_t tientallen = ((paren * 103) >> 10) & 0x000F000F000F000FULL;     // each pair / 10
  return (tientallen | (paren - tientallen * 10) << 8) | 0x3030303030303030ULL;
}

constexpr std::uint64_t kNullen = 0x3030303030303030ULL;

// The text of h hundredths (1 to 10^8 - 1) at p: the whole part without leading zeros, the
// point and the hundredths without trailing zeros; below 1 "0." or, without `nul`, ".".
char* honderdsten(char* p, std::uint64_t h, bool nul) {
  const std::uint64_t w = acht_cijfers(h);
  if (h >= 100) {
    const int voor = std::countr_zero(w ^ kNullen) / 8;  // the leading zeros
    const std::uint64_t geheel = w >> (8 * voor);
    std::memcpy(p, &geheel, 8);
    p += 6 - voor;
  } else if (nul) {
    *p++ = '0';
  }
  if (const std::uint64_t rest = h % 100) {
    *p++ = '.';
    *p++ = static_cast<char>(w >> 48);
    if (rest % 10) *p++ = static_cast<char>(w >> 56);
  }
  return p;
}

// The number text of d at buf; without `nul` no zero before the point below 1 (".5").
char* schrijven(char* buf, double d, bool nul) {
  static_assert(std::endian::native == std::endian::little);
  if (d == 0 || !std::isfinite(d)) {
    *buf = '0';
    return buf + 1;
  }
  char* p = buf;
  // A value that is the double nearest to a number of whole hundredths (a position, an
  // inclination) is within half a unit of its last bit of that number, far less than half a unit
  // of the fifteenth digit: its fifteen digits are those hundredths.
  if (const double a = std::fabs(d); a < 1e6) {
    const double h = static_cast<double>(static_cast<std::int64_t>(a * 100 + 0.5));
    if (h / 100 == a) {
      if (d < 0) *p++ = '-';
      return honderdsten(p, static_cast<std::uint64_t>(h), nul);
    }
  }
  if (const auto cijfers = vijftien_cijfers(d)) {
    const auto [n, x] = *cijfers;
    if (d < 0) *p++ = '-';
    // The 16 characters of n in two words, the first the zero of the upper half (below 10^7);
    // they are written whole and the end set after the last digit that is not 0.
    const std::uint64_t w0 = acht_cijfers(n / 100000000), w1 = acht_cijfers(n % 100000000);
    const std::uint64_t z1 = w1 ^ kNullen;
    const int aantal = z1 ? 8 + (63 - std::countl_zero(z1)) / 8 : (63 - std::countl_zero(w0 ^ kNullen)) / 8;
    const Breed cijfer = (static_cast<Breed>(w1) << 64 | w0) >> 8;  // the 15 digits
    if (x < 0) {
      std::memcpy(p, "0.000000", 8);
      if (!nul) std::memcpy(p, ".00000", 6);
      p += (nul ? 1 : 0) - x;
      std::memcpy(p, &cijfer, 16);
      return p + aantal;
    }
    std::memcpy(p, &cijfer, 16);
    p += x + 1;
    if (aantal > x + 1) {
      *p = '.';
      const Breed rest = cijfer >> (8 * (x + 1));
      std::memcpy(p + 1, &rest, 16);
      p += 1 + aantal - (x + 1);
    }
    return p;
  }
  // to_chars ignores the C locale that the toolkit sets from the user's settings
  char* eind = std::to_chars(buf, buf + kGetalTekstRuimte, d, std::chars_format::general, 15).ptr;
  for (char* q = buf; q < eind; ++q)
    if (*q == 'e') *q = 'E';
  // a value just below 10^-4 that rounds up into it
  char* begin = buf + (buf[0] == '-' ? 1 : 0);
  if (!nul && eind - begin > 1 && begin[0] == '0' && begin[1] == '.') {
    std::memmove(begin, begin + 1, static_cast<std::size_t>(eind - begin - 1));
    --eind;
  }
  return eind;
}

}  // namespace

char* getal_tekst(char* buf, double d) { return schrijven(buf, d, true); }

std::string getal_tekst(double d) {
  char buf[kGetalTekstRuimte];
  return std::string(buf, getal_tekst(buf, d));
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

double leidend_getal(std::string_view ruw) {
  if (const auto d = kaal_getal(ruw)) return *d;
  const bool hex = ruw.size() > 1 && ruw[0] == '&' && (ruw[1] == 'H' || ruw[1] == 'h');
  if (!hex && std::none_of(ruw.begin(), ruw.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
    // Nothing to skip: the number is read where it stands.
    const std::size_t n = ruw.size();
    auto cijfers = [&](std::size_t& j) {
      const std::size_t b = j;
      while (j < n && ruw[j] >= '0' && ruw[j] <= '9') ++j;
      return j > b;
    };
    std::size_t j = 0;
    if (j < n && (ruw[j] == '-' || ruw[j] == '+')) ++j;
    bool cijfer = cijfers(j);
    if (j < n && ruw[j] == '.') {
      ++j;
      cijfer = cijfers(j) || cijfer;
    }
    if (!cijfer) return 0;
    if (j >= n || (ruw[j] != 'D' && ruw[j] != 'd')) {
      if (j < n && (ruw[j] == 'E' || ruw[j] == 'e')) {
        std::size_t k = j + 1;
        if (k < n && (ruw[k] == '-' || ruw[k] == '+')) ++k;
        if (cijfers(k)) j = k;
      }
      double d = 0;
      const char* begin = ruw.data();
      if (*begin == '+') ++begin;
      std::from_chars(begin, ruw.data() + j, d);
      return d;
    }
  }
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

char* blanco_teken(char* buf, double d) {
  // no zero before the point: the sign takes its place
  *buf = d < 0 ? '-' : ' ';
  return schrijven(buf + 1, std::fabs(d), false);
}

void blanco_teken_erbij(std::string& uit, double d) {
  char buf[kGetalTekstRuimte + 1];
  uit.append(buf, blanco_teken(buf, d));
}

std::string blanco_teken(double d) {
  std::string t;
  blanco_teken_erbij(t, d);
  return t;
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
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throw Bereikfout(fouttekst(Fout::buiten_bereik, getal_tekst(d)));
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
  if (v < 0 || v > 255) throw Apparaatfout(fouttekst(Fout::ongeldige_aanroep, wat + " " + getal_tekst(d)));
  return static_cast<unsigned char>(v);
}

std::string overlay_tekst(std::string tekst) {
  for (char& c : tekst)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return tekst;
}

}  // namespace platform
