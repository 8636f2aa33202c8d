#pragma once
// The values of the Belgian XML as the documents write them: number texts, the fixed masks,
// coordinates, and the explanations that the crew writes into a general remark. Numbers always
// carry "." whatever the machine's regional settings, so the documents read the same everywhere.
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The fields of a line split at "|", field 0 the record tag; a field the line lacks is empty.
class Velden {
 public:
  explicit Velden(std::string_view regel);
  // Field `i`, trimmed of blanks.
  std::string operator[](size_t i) const;
  // Field `i` as it stands.
  std::string ruw(size_t i) const;
  size_t aantal() const { return velden_.size(); }

 private:
  std::vector<std::string> velden_;
};

// A number as its text: "." as decimal point, no zero before it below 1, no trailing zeros
// (".1", "2.5", "3", "-.25"); at most 15 significant digits.
std::string getal_tekst(double waarde);
// Whether a field holds text but no number where one is read ("******" of a field that overflowed):
// its number would be 0, which the field does not say. Empty and blank fields are no such case.
bool geen_getal(std::string_view tekst);
// A number with exactly `decimalen` decimals, rounded, and at least `cijfers` integer digits
// (the masks "0.0", "0.00", "000.00").
std::string masker(double waarde, int cijfers, int decimalen);
// A coordinate part as the manhole documents write it: at most three decimals, no zeros before
// or after the figures, the point always there ("12.", ".5", "."); a text that is no number stays.
std::string getal_patroon(std::string_view tekst);
// A time as "HH:MM:SS" from "H:MM" or "H:MM:SS"; a text that is no time of day gives "00:00:00",
// the time of an empty field, so that the document keeps its time type.
std::string tijd_masker(std::string_view tekst);

// x and y of a coordinate field "x/y" with the mask "0.0"; both "999999.999" when the field holds
// no "/".
struct Coordinaat {
  std::string x;
  std::string y;
};
Coordinaat coordinaat(std::string_view veld);

// The explanation that a remark holds for a code: an entry starts at the remark's start or after
// a double quote or a blank, is the code, ":", the text and a closing double quote. Without such
// an entry, or without its closing quote, the result is `standaard`.
std::string opmerking_opzoeken(std::string_view code, std::string_view opmerking, const std::string& standaard);
// The remark without its entries, trimmed; " " when nothing is left.
std::string vrije_opmerking(std::string_view opmerking);

}  // namespace exchange
