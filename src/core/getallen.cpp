/*
 * Turns typed and stored texts into numbers and numbers back into texts. Reading ends in one
 * reader that knows only "." as decimal point, so the routines that take locale texts swap the
 * separator first; typed input has its own strict parser, which refuses whatever is not wholly a
 * number. Writing starts from a text with "." and swaps in the separator last. That separator is
 * shared state in `decimaalteken`, filled by scheidingstekens_lezen; while it is empty, texts keep
 * their point.
 */
#include "core/getallen.h"
#include "core/getal_invoer.h"

#include "core/module1.h"
#include "core/tekst.h"
#include "platform/locale.h"
#include "platform/waarde.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Module1 {
namespace {

// Completes the decimals after the first separator to exactly two, as both formatters do.
void twee_decimalen(std::string& t, const std::string& sep) {
  // With "," as separator, ",5" becomes "0,50", "12" becomes "12,00" and "3,456" is cut to "3,45".
  size_t p = t.find(sep);
  if (p == 0) {
    t = "0" + t;
    p = 1;
  } else if (p == std::string::npos) {
    t += sep + "00";
    return;
  }
  const size_t na = t.size() - (p + sep.size());
  if (na == 0) t += "00";
  else if (na == 1) t += "0";
  else if (na > 2) t.resize(p + sep.size() + 2);
}

}  // namespace

double getal_lezen(std::string_view tekst) { return platform::leidend_getal(tekst); }

// For `stoppen` the first word is cut out before the common reader sees it, because that reader
// would run over the blank and join "12 3" into 123.
double getal_lezen(std::string_view tekst, Binnenspaties modus) {
  if (modus == Binnenspaties::overslaan) return getal_lezen(tekst);
  std::size_t b = 0;
  while (b < tekst.size() && (tekst[b] == ' ' || tekst[b] == '\t')) ++b;
  std::size_t e = b;
  while (e < tekst.size() && tekst[e] != ' ' && tekst[e] != '\t' && tekst[e] != '\r' && tekst[e] != '\n') ++e;
  return getal_lezen(tekst.substr(b, e - b));
}

namespace {

// One parse result for both public readers, so that the value and the field text cannot disagree
// about what counts as a number.
struct Ingetypt {
  std::string tekst;  // sign, digits and "." as the field writes them
  double waarde = 0;
};

// Strips the blanks, takes one optional sign, then copies digit by digit into the field form; the
// first character that does not fit ends it with none. " +12,50 " gives the text "12.50" and the
// value 12.5.
std::optional<Ingetypt> ingetypt_lezen(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  std::string uit;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') uit += '-';
    ++i;
  }
  // `nul` holds until the first digit other than 0, so leading zeros do not count as significant:
  // "0,00125" counts three. Zeros after that digit do count, so a 1 with fifteen zeros has sixteen
  // and is refused.
  bool scheiding = false, nul = true;
  int cijfers = 0, beduidend = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      ++cijfers;
      if (c != '0') nul = false;
      if (!nul) ++beduidend;
      uit += c;
    } else if ((c == ',' || c == '.') && !scheiding) {
      // A second separator no longer matches this branch and falls through to the refusal, so
      // "1.234,5" is no number.
      scheiding = true;
      uit += '.';
    } else {
      return std::nullopt;
    }
  }
  // Without this count of digits an empty text, a lone "-" or a lone "," would pass as a number.
  if (cijfers == 0 || beduidend > 15) return std::nullopt;
  if (nul && !uit.empty() && uit[0] == '-') uit.erase(0, 1);
  Ingetypt g;
  g.tekst = uit;
  g.waarde = nul ? 0.0 : std::strtod(uit.c_str(), nullptr);
  return g;
}

}  // namespace

std::optional<double> getal_ingetypt(std::string_view tekst) {
  const auto g = ingetypt_lezen(tekst);
  if (!g) return std::nullopt;
  return g->waarde;
}

std::optional<std::string> getal_veldtekst(std::string_view tekst) {
  const auto g = ingetypt_lezen(tekst);
  if (!g) return std::nullopt;
  return g->tekst;
}

void scheidingstekens_lezen() { state().decimaalteken = platform::locale_decimaalteken(); }

// A value that already is a number is left alone. Unless the separator is ",", a text stays a
// text, so the caller must be ready for either alternative afterwards.
void tekst_naar_getal(TekstOfGetal& waarde) {
  if (state().decimaalteken != ",") return;
  if (auto* t = std::get_if<std::string>(&waarde)) {
    std::string s = *t;
    alles_vervangen(s, ",", ".");
    waarde = getal_lezen(s);
  }
}

void getal_op_twee_decimalen(std::string& tekst) {
  // Without a separator from the locale the number keeps its point (as getal_opmaken does).
  const std::string sep = state().decimaalteken.empty() ? "." : state().decimaalteken;
  std::string t = tekst;
  // The reader below needs the point; the locale separator is put back before the decimals are
  // completed.
  alles_vervangen(t, sep, ".");
  // A text without a number reads as 0 and so ends as zero with two decimals, as 0.005 does.
  if (getal_lezen(bijsnijden(t)) < 0.01) t = "0";
  alles_vervangen(t, ".", sep);
  t = bijsnijden(t);
  twee_decimalen(t, sep);
  tekst = t;
}

std::string getal_naar_tekst(double waarde) {
  // The bound also keeps the cast to an integer within range; infinities and NaN fail this test
  // and go on to the general path.
  if (waarde == std::floor(waarde) && std::fabs(waarde) < 1e15) {
    // Every whole number below 1e15 is exact as an integer; minus zero is "0".
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(waarde)).ptr);
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, waarde, std::chars_format::fixed);
  // A number whose plain form is longer than any field (9e99, 2e-90) keeps its shortest form,
  // which reads back as the same number.
  if (r.ec != std::errc()) return std::string(buf, std::to_chars(buf, buf + sizeof buf, waarde).ptr);
  std::string s(buf, r.ptr);
  // Only a text with a point may lose its closing zeros: 1e15 arrives here as "1000000000000000",
  // where they carry the value.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string getal_kale_vorm(double waarde) {
  // 15 significant digits first, so that 0.1 + 0.2 prints 0.3 as the lists always showed it
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", waarde);
  // The rounded text is read back and written anew because "%.15g" may use an exponent: 1e20 gives
  // "1e+20" there and "100000000000000000000" here.
  const std::string s = getal_naar_tekst(std::strtod(buf, nullptr));
  return s[0] == '-' ? s : " " + s;
}

std::string getal_printvorm(double waarde) {
  std::string s = getal_kale_vorm(waarde);
  // An empty separator must not be filled in, or the point would vanish and 2.5 would print as 25.
  if (!state().decimaalteken.empty()) alles_vervangen(s, ".", state().decimaalteken);
  return s + " ";
}

std::string getal_naar_locale_tekst(double waarde) {
  std::string s = getal_naar_tekst(waarde);
  if (!state().decimaalteken.empty()) alles_vervangen(s, ".", state().decimaalteken);
  return s;
}

std::string afstand_op_scherm(double meters) {
  std::string s = patroon_opmaken(meters, "0.00");
  if (!state().decimaalteken.empty()) alles_vervangen(s, ".", state().decimaalteken);
  return s;
}

double locale_tekst_naar_getal(std::string_view tekst) {
  std::string s(tekst);
  const std::string& sep = state().decimaalteken;
  if (!sep.empty() && sep != ".") alles_vervangen(s, sep, ".");
  return getal_lezen(s);
}

// Works on the decimal digits of the value as text: fifteen digits are taken, the place of the
// point is kept apart in `voor_punt`, the digits are rounded and padded to the pattern, and only
// then split into whole part and decimals.
std::string patroon_opmaken(double waarde, std::string_view patroon) {
  // The pattern: text before, the placeholders with their point, text after.
  const size_t begin = patroon.find_first_of("0#.");
  if (begin == std::string_view::npos) return std::string(patroon);
  // Only the first unbroken run of placeholders is filled in; a "0" or "#" after other text is
  // copied as text.
  size_t eind = begin;
  while (eind < patroon.size() && (patroon[eind] == '0' || patroon[eind] == '#' || patroon[eind] == '.')) ++eind;
  const std::string_view voor = patroon.substr(0, begin), na = patroon.substr(eind);
  const std::string_view plaats = patroon.substr(begin, eind - begin);
  const size_t punt = plaats.find('.');
  const std::string_view geheel_p = plaats.substr(0, punt);
  const std::string_view dec_p = punt == std::string_view::npos ? std::string_view{} : plaats.substr(punt + 1);
  const int decimalen = static_cast<int>(dec_p.size());
  // Decimals up to the last "0" are compulsory, later "#" places are not: "0.0#" writes 2 as "2.0"
  // and 2.25 as "2.25".
  const int min_decimalen = static_cast<int>(dec_p.find_last_of('0') == std::string_view::npos ? 0 : dec_p.find_last_of('0') + 1);
  const int min_geheel = static_cast<int>(std::count(geheel_p.begin(), geheel_p.end(), '0'));

  // Infinities and NaN are written as zero; their text would have no exponent for the steps below
  // to find.
  if (!std::isfinite(waarde)) waarde = 0;
  const bool negatief = waarde < 0;
  // The decimal text of the value: 15 significant digits, as the value is shown everywhere.
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(waarde), std::chars_format::scientific, 14);
  const std::string wet(buf, r.ptr);
  const size_t e = wet.find('e');
  std::string cijfers;
  for (size_t i = 0; i < e; ++i)
    if (wet[i] != '.') cijfers.push_back(wet[i]);
  const int exponent = std::atoi(wet.c_str() + e + 1);
  // Digits before the point: exponent + 1 (none, with leading zeros after the point, below 1).
  int voor_punt = exponent + 1;
  // For 0.005 the exponent is -3 and `voor_punt` is -2, so two zeros go in front of the digits and
  // the point stands before them.
  if (voor_punt < 0) {
    cijfers.insert(0, static_cast<size_t>(-voor_punt), '0');
    voor_punt = 0;
  }
  if (static_cast<int>(cijfers.size()) < voor_punt) cijfers.append(static_cast<size_t>(voor_punt) - cijfers.size(), '0');
  // Rounded to `decimalen` places on the text, halves away from zero.
  const int houden = voor_punt + decimalen;
  // 12.345 with two decimals keeps 2 + 2 digits; the fifth is a 5, so 1234 becomes 1235.
  if (static_cast<int>(cijfers.size()) > houden) {
    const bool omhoog = cijfers[static_cast<size_t>(houden)] >= '5';
    cijfers.resize(static_cast<size_t>(houden));
    if (omhoog) {
      int i = houden - 1;
      for (; i >= 0 && cijfers[static_cast<size_t>(i)] == '9'; --i) cijfers[static_cast<size_t>(i)] = '0';
      if (i >= 0) ++cijfers[static_cast<size_t>(i)];
      else {
        // A carry past the first digit adds a whole digit: 9.999 with two decimals is cut to 999,
        // turns to 000 and becomes 1000 with two digits before the point, so "10.00".
        cijfers.insert(0, "1");
        ++voor_punt;
      }
    }
  }
  // The digits are never longer than this sum here, after a carry too, so the unsigned subtraction
  // cannot wrap.
  cijfers.append(static_cast<size_t>(voor_punt + decimalen) - cijfers.size(), '0');
  std::string geheel = cijfers.substr(0, static_cast<size_t>(voor_punt));
  std::string dec = cijfers.substr(static_cast<size_t>(voor_punt));
  const size_t eerste = geheel.find_first_not_of('0');
  geheel = eerste == std::string::npos ? std::string() : geheel.substr(eerste);
  if (static_cast<int>(geheel.size()) < min_geheel) geheel.insert(0, static_cast<size_t>(min_geheel) - geheel.size(), '0');
  while (static_cast<int>(dec.size()) > min_decimalen && dec.back() == '0') dec.pop_back();
  // Judged after rounding, so that -0.001 in the pattern "0.00" gives "0.00" without a sign.
  const bool nul = geheel.find_first_not_of('0') == std::string::npos && dec.find_first_not_of('0') == std::string::npos;
  std::string uit(voor);
  if (negatief && !nul) uit += '-';
  uit += geheel;
  if (punt != std::string_view::npos) uit += '.' + dec;
  uit += na;
  return uit;
}

}  // namespace Module1

namespace Beheer_Module1 {

// With a "," locale "-1234,5" gives "-1 234,50" in `tekst` and "-1234.50" in `plain`. The incoming
// text may use either decimal sign.
void getal_opmaken(std::string& tekst, std::string& plain) {
  const std::string sep = Module1::state().decimaalteken.empty() ? "." : Module1::state().decimaalteken;
  std::string t = tekst;
  Module1::alles_vervangen(t, ".", sep);
  Module1::alles_vervangen(t, ",", sep);
  t = Module1::bijsnijden(t);
  std::string teken;
  // The sign is set apart so that the grouping below counts digits only.
  if (!t.empty() && t[0] == '-') {
    teken = "-";
    Module1::alles_vervangen(t, "-", "");
  }
  Module1::twee_decimalen(t, sep);
  const size_t p = t.find(sep);
  const std::string geheel = t.substr(0, p);
  const std::string decimalen = t.substr(p + sep.size(), 2);
  std::string gegroepeerd;
  for (size_t i = 0; i < geheel.size(); ++i) {
    // A blank comes before a digit when a multiple of three digits remains: "1234567" gets one
    // before the 2 and one before the 5.
    if (i > 0 && (geheel.size() - i) % 3 == 0) gegroepeerd.push_back(' ');
    gegroepeerd.push_back(geheel[i]);
  }
  tekst = teken + gegroepeerd + sep + decimalen;
  plain = teken + geheel + "." + decimalen;
}

}  // namespace Beheer_Module1
