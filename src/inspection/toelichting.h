#pragma once
// The explanation of a tree row in words, for the panel "Toelichting" that the pointer resting on
// a row shows: a pipe or manhole row by its location, date, material, shape and sizes; a deleted
// row by its district; an observation row by the texts of its code in the code table, its
// measured values, class texts of a stationary-camera inspection and its remark. Texts are
// Windows-1252 bytes, lines joined by CR LF.
#include <string>
#include <string_view>

namespace Inspectie {

// Background of the panel by row kind (Windows colour values &H00BBGGRR).
inline constexpr unsigned kKleurPut = 0xC0FFFF;
inline constexpr unsigned kKleurStreng = 0xC0C0FF;
inline constexpr unsigned kKleurWaarneming = 0xC0FFC0;

// The text of a "*RIOO", "$RIOO", "*PUT" or "$PUT" line, from the pick lists and labels loaded.
// Fields the line lacks read as empty.
std::string rijtoelichting(std::string_view regel);

struct Waarnemingtoelichting {
  bool getoond = false;   // false when the caption holds no ":" (the panel keeps its text)
  std::string tekst;
  std::string opmerking;  // the trimmed remark, which the label wraps
  std::string foto;       // the trimmed photo name; empty when none
};

// The text of an observation row from its caption ("distance: code") and its line, by the code
// table of the standard and language in force (loaded again first when they changed).
Waarnemingtoelichting waarnemingtoelichting(std::string_view kaptie, std::string_view regel);

}  // namespace Inspectie
