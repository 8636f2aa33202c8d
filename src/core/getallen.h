#pragma once
// Number texts: SUF-RIB fields and the program's own files write "." as decimal point, the
// screen and reports write the locale's separator (`decimaalteken`).
#include <string>
#include <string_view>
#include <variant>

namespace Module1 {

// Reads a number as the system's Val does: leading blanks skipped, blanks inside the digits
// ignored, the longest prefix that forms a number with "." as decimal point ("&H" hexadecimal);
// 0 when none. The same reader as the drivers', free of the user's locale.
double getal_lezen(std::string_view tekst);
// The slope files' rule: leading blanks skipped, the number ends at the first blank after them
// ("12 3" reads 12, so "12E3" and "12" are told apart by what follows, not merged).
enum class Binnenspaties { overslaan, stoppen };
double getal_lezen(std::string_view tekst, Binnenspaties modus);

// A value that is still a text or has become a number.
using TekstOfGetal = std::variant<std::string, double>;

// Reads the locale's decimal separator into `decimaalteken`.
void scheidingstekens_lezen();
// With a "," locale the text becomes the number it spells; otherwise it stays as it is.
void tekst_naar_getal(TekstOfGetal& waarde);
// Rewrites a number text with the locale separator and exactly two decimals (cut, not rounded).
void getal_op_twee_decimalen(std::string& tekst);

// A number as text with "." whatever the locale, without needless zeros ("2.5", "3", "-0.25").
std::string getal_naar_tekst(double waarde);
// A number as the program prints it into its lists: a blank (a minus sign when negative), up to
// 15 significant digits with the locale separator, a blank: 3 is " 3 ".
std::string getal_printvorm(double waarde);
// The same without the closing blank and with "." whatever the locale: 45 is " 45".
std::string getal_kale_vorm(double waarde);
// A number as text with the locale separator (for values stored in the locale's form).
std::string getal_naar_locale_tekst(double waarde);
// Reads a number written with the locale separator.
double locale_tekst_naar_getal(std::string_view tekst);
// A distance as the screen shows it: the value rounded to two decimals, with the locale separator
// ("14.84" for a single-precision 14.84, "2.50" for 2.5).
std::string afstand_op_scherm(double meters);

// A number written by a digit-placeholder pattern, "." as the point whatever the locale: "0"
// writes a digit always, "#" only where it is significant, so "####.##" writes 0.5 as ".5"; the
// point of the pattern is always written ("12."), the decimals are as many as the placeholders
// after it (trailing "#" zeros dropped), and text around the placeholders stands as it is
// ("000 mm"). The value is rounded on its decimal text, halves away from zero (12.345 gives
// 12.35, though the double lies just below it); a value that rounds to zero has no sign.
std::string patroon_opmaken(double waarde, std::string_view patroon);

}  // namespace Module1

namespace Beheer_Module1 {
// Rewrites a number text as a locale text with two decimals and blank-grouped thousands, and
// gives the same number with "." and no grouping in `plain`.
void getal_opmaken(std::string& tekst, std::string& plain);
}  // namespace Beheer_Module1
