#pragma once
// Values from outside the program (an import, another program's exchange file) into the fixed
// fields of an inspection file. A number is never cut into another number: it is kept, rounded to
// the decimals its field holds, or, when its whole part does not fit, left blank; a text too wide
// is cut. Whatever the field does not hold as it stands is told as one finding, with the element
// and the whole value; a value that only loses the white space around it is no finding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/sufrib_layouts.h"

namespace Module1 {

// White space around a value as an XML writer indents it: blanks, tabs and line ends.
std::string_view zonder_witruimte(std::string_view w);

// Whether the text is a plain number: a sign, digits and at most one point.
bool is_getaltekst(std::string_view w);

// A plain number as its parts, the whole part without leading zeros ("" for zero).
struct Getaldelen {
  bool min = false;
  std::string heel, deel;
};
Getaldelen getaldelen_van(std::string_view w);
std::string tekst_van(const Getaldelen& g);
// The number with exactly `n` decimals, rounded on its decimal text, halves away from zero.
Getaldelen afgerond(Getaldelen g, size_t n);

// A number in at most `breedte` characters with its value: without leading zeros, then without
// trailing zeros of its decimals; where even that is too wide, rounded to the decimals that fit
// (`gerond` is set). Nothing when its whole part does not fit.
std::optional<std::string> passend_getal(std::string_view w, size_t breedte, bool& gerond);
// The two numbers of a coordinate "x/y"; nothing when it is not two numbers.
std::optional<std::pair<Getaldelen, Getaldelen>> coordinaat_van(std::string_view w);
// A coordinate in at most `breedte` characters with its value, x keeping as many decimals as y
// or more where it must be rounded (`gerond` is set). Nothing when no decimals fit.
std::optional<std::string> passende_coordinaat(const std::pair<Getaldelen, Getaldelen>& c, size_t breedte, bool& gerond);

// What a field holds: a text or code, a number (a measure, quantification, clock position,
// temperature, distance, continuous-defect number), or a coordinate "x/y".
enum class Veldinhoud { tekst, getal, coordinaat };
// The kind of field i of a record kind's layout (for *WAAR: i is the index in waar_layout(), the
// distance being 0).
Veldinhoud veldinhoud(Recordsoort soort, size_t i);

// What a field of `breedte` takes of a value from outside.
struct Buitenwaarde {
  std::string tekst;      // the value for the field, at most its width, without the blanks around it
  std::string bevinding;  // empty, or the element, the whole value and what the field holds of it
};
// A number (or coordinate) in a field of that kind keeps its value or is rounded or left blank;
// anything else is a text: cut at its end (at its beginning with `einde_houden`, where a format
// keeps a value's last characters), and a "|", CR, LF or code 0 in it made safe as every line
// writes it (veld_schrijven). `element` names the value in the finding.
Buitenwaarde buitenwaarde(std::string_view waarde, size_t breedte, Veldinhoud inhoud, std::string_view element,
                          bool einde_houden = false);

// The finding of a value the file holds otherwise: element "whole value" is in the file as "what".
std::string bevinding_veranderd(std::string_view element, std::string_view waarde, std::string_view in_bestand);

}  // namespace Module1
