#pragma once
// Numbers typed by the user: one reader for every box and question that takes a number.
#include <optional>
#include <string>
#include <string_view>

namespace Module1 {

// A number as the user types it into a box or a question, and as the program stores such a number:
// blanks around it, a sign, digits with at most one decimal sign ("," or ".", so that "12,5" and
// "12.5" are both twelve and a half whatever the locale writes), and nothing else; no more than
// the 15 significant digits a number keeps exactly. None otherwise: "12abc" and "1.2.3" are no
// number, and neither is "12345678901234567890". Every box that takes a number reads it here.
std::optional<double> getal_ingetypt(std::string_view tekst);
// The same number written as a SUF-RIB field holds it: "." as decimal sign, no "+", no sign on
// a zero ("-0" is "0"); the digits as typed. None when the text is no number.
std::optional<std::string> getal_veldtekst(std::string_view tekst);

}  // namespace Module1
