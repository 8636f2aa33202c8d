#pragma once
// The value that crosses the boundary between the program and a component: empty, a number, a
// text or a Boolean, as the late-bound calls of the drivers pass them. Texts are Windows-1252
// bytes. Every conversion here is locale-free: numbers reach a driver with "." as the point,
// whatever the user's regional settings.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A device call that fails: a missing member, an argument that does not fit, a port that does not
// open. The caller shows its label followed by the description.
class Apparaatfout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The film a capture card writes cannot go on (its disk full, its source gone): the recording
// holds what was written until then. A card's `OpnameBytes` throws it from the moment it knows.
class Filmfout : public Apparaatfout {
 public:
  using Apparaatfout::Apparaatfout;
};

class Waarde {
 public:
  enum class Soort { leeg, getal, tekst, boolean };

  Waarde() = default;
  Waarde(double d) : v_(d) {}
  Waarde(int i) : v_(static_cast<double>(i)) {}
  Waarde(bool b) : v_(b) {}
  Waarde(std::string s) : v_(std::move(s)) {}
  Waarde(const char* s) : v_(std::string(s)) {}

  Soort soort() const { return static_cast<Soort>(v_.index()); }
  bool is_leeg() const { return soort() == Soort::leeg; }
  // A number as itself, a text by its leading number, True as -1, empty as 0.
  double getal() const;
  // The text form: a number with "." and up to 15 significant digits, "True"/"False", empty "".
  std::string tekst() const;
  // A Boolean as itself, a number not 0, a text "True"/"False" or by its number.
  bool waar() const;

  bool operator==(const Waarde&) const = default;

 private:
  std::variant<std::monostate, double, std::string, bool> v_;
};

// A number as text: "." as point, up to 15 significant digits, no leading blank, "E" exponents.
std::string getal_tekst(double d);
// The same written at `buf`, which holds kGetalTekstRuimte characters; gives the end.
inline constexpr int kGetalTekstRuimte = 40;
char* getal_tekst(char* buf, double d);
// The number a text begins with, as the system's Val reads it: blanks, tabs and line ends skipped,
// "." the only point, "&H" hexadecimal, an optional exponent; a text that begins with no number
// gives 0. Locale-free.
double leidend_getal(std::string_view tekst);
// A plain decimal and nothing else: a sign, at most 15 digits and a point among or around them
// ("-12.5", ".25", "7."). Its value as leidend_getal gives it; none for any other text. Inline:
// the slope files hold millions of such numbers, and a call hands its answer back through memory.
inline std::optional<double> kaal_getal(std::string_view t) {
  static constexpr double tien[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const std::size_t n = t.size();
  std::size_t j = n > 0 && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  std::uint64_t geheel = 0;
  int aantal = 0, na_punt = -1;
  for (; j < n; ++j) {
    const char c = t[j];
    if (c >= '0' && c <= '9') {
      geheel = geheel * 10 + static_cast<std::uint64_t>(c - '0');
      ++aantal;
    } else if (c == '.' && na_punt < 0) {
      na_punt = aantal;
    } else {
      return std::nullopt;
    }
  }
  if (aantal == 0 || aantal > 15) return std::nullopt;
  // The whole number and the power of ten are both exact, so their quotient is the correctly
  // rounded value.
  const double d = static_cast<double>(geheel) / tien[na_punt < 0 ? 0 : aantal - na_punt];
  return t[0] == '-' ? -d : d;
}
// A stored setting that is a decimal number written with "." or "," (whichever the locale was
// when it was stored): the whole text, blanks around it aside, must be the number; otherwise none.
std::optional<double> punt_of_komma_getal(const std::string& tekst);
// The blank-signed form: one blank before zero or more, "-" before a negative, no zero before the
// point below 1: " 3", " .5", "-.25".
std::string blanco_teken(double d);
// The same appended to `uit`, for texts of many numbers.
void blanco_teken_erbij(std::string& uit, double d);
// The same written at `buf`, which holds kGetalTekstRuimte + 1 characters; gives the end.
char* blanco_teken(char* buf, double d);
// Hexadecimal in capitals without leading zeros; a negative value as 32-bit two's complement.
std::string hex_tekst(double d);
// Rounding to a whole number, half to even (2.5 -> 2, 3.5 -> 4).
std::int64_t afronden_even(double d);
// A byte for the wire: rounded half to even; outside 0-255 an invalid-argument error naming `wat`.
unsigned char als_byte(double d, const std::string& wat);
// Overlay text as the data unit may show it: bytes below 32 become blanks.
std::string overlay_tekst(std::string tekst);

}  // namespace platform
