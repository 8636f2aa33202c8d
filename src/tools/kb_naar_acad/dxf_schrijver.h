#pragma once
// The DXF output of the drawing converter: a fixed frame (a header with the drawing limits, one
// block record, the entities section) and one procedure per record kind the drawing uses. Every
// line ends with CR LF; numbers always carry "." whatever the user's locale.
//
// The drawing is kept until it is closed and then written beside the target and renamed over it,
// so that a drawing that fails half-way never stands under the target's name.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kb_naar_acad {

// The converter's title: its settings' application and the caption of its boxes.
inline constexpr const char* kTitel = "KbnA";

// A drawing that could not be made; the text says why.
class Tekenfout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The locale text of type `LCType` (14 the decimal sign, 15 the thousands separator) of the
// user's locale; "" for any other type. There are no locale identifiers here: `Locale` is ignored.
std::string GetUserLocaleInfo(std::int32_t Locale, std::int32_t LCType);
// The text with every occurrence of the locale's decimal sign replaced by ".".
std::string vervang_decimaalteken(std::string tekst);
// A number in the user's locale (its decimal sign; blanks around it allowed); none when the text
// is not such a number.
std::optional<double> locale_getal(std::string_view tekst);
// The whole text a finite number with "." as point (one leading "+" allowed); none for "abc",
// "12abc", an empty text, "nan" or "inf".
std::optional<double> eindig_getal(std::string t);
// A computed number as the drawing writes it: up to 15 significant digits, "." as point,
// exponents below 0.0001 and from 1E15.
std::string berekend(double waarde);
// Group codes, colours and alignment codes: the whole number (half to even) between a blank or
// "-" and a blank (" 62 ", "-1 ").
std::string getal_regel(double waarde);
// A number text of the drawing read back: "." the only point, blanks skipped, 0 without a number.
double lees(const std::string& tekst);

class Dxf_schrijver {
 public:
  std::string doelbestand;

  bool bestand_open() const { return open_; }
  // Starts a drawing for `doelbestand`: the header, the block record and the opening of the
  // entities. Throws while a drawing is open or when the target's folder does not exist.
  void begin_tekening();
  // Ends the entities and the file and writes it over the target; nothing while no drawing is
  // open. Throws when the file cannot be written (the old target then stays as it was).
  void sluit_tekening();
  // Drops an open drawing unwritten (a drawing that failed half-way).
  void afbreken();

  // Entity records; nothing while no drawing is open. Coordinates, heights and angles are
  // converted in place (the caller's text carries "." afterwards).
  void schrijf_lijn(const std::string& laag, std::string& x1, std::string& y1, std::string& x2, std::string& y2,
                    double kleur);
  void schrijf_tekst(const std::string& laag, std::string& x, std::string& y, std::string& hoogte, double kleur,
                     const std::string& tekst, std::string& draaiing, double horizontaal, double verticaal);

  // The solid fill of a round manhole symbol: a disc in `vulkleur` and a band along its rim in
  // `randkleur` (999: none of that part). The centre is converted in place.
  void vul_putsymbool(const std::string& laag, std::string& x, std::string& y, double grootte, double vulkleur,
                      double randkleur);
  // One manhole symbol of kind 1 to 12, or a dotted circle in `kleur` for any other kind. The
  // centre texts carry "." already.
  void teken_putsymbool(const std::string& laag, const std::string& x, const std::string& y, double grootte,
                        double kleur, double soort);

  // The drawing's bytes so far (the file on disk changes only when it is closed).
  const std::string& inhoud() const { return uit_; }

 private:
  void regel(std::string_view tekst);
  void groep(int code, std::string_view waarde);
  void groep_getal(int code, double waarde);
  void schrijf_blok();
  void trace(const std::string& laag, double kleur, const std::string (&hoeken)[8]);
  void cirkel(const std::string& laag, const std::string& x, const std::string& y, double straal, double kleur,
              bool gestippeld);
  void driehoek(const std::string& laag, double x, double y, double halve_breedte, double straal);
  void vierkant(const std::string& laag, double x, double y, double half, double kleur);
  void balk(const std::string& laag, double x, double y, double s);

  bool open_ = false;
  std::string uit_;
};

}  // namespace kb_naar_acad
