#pragma once
// The report description: a text of lines that tells the renderer what to put on the pages of a
// list. Each line is a rule, a keyword or a plain line, decided by the line alone; a rule and
// some keywords take the next line as their parameter, whatever it holds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rapport {

enum class Sleutelwoord {
  layout, formkop, hoofd, hoofd2, kolommen, kolomtekst, kolomtekst1, kolomtekst3, kolomtekst2, tekst,
  vetaan, vetuit, italicaan, italicuit, underlineaan, underlineuit, font, vertruimte, newpage, hlijn, foto,
};

// The ten rule forms: the first eight characters (the whole line when shorter) are one of them.
bool is_lijnregel(std::string_view regel);
// The keyword the whole line is, compared exactly (letter case and blanks count).
std::optional<Sleutelwoord> sleutelwoord(std::string_view regel);
bool heeft_parameter(Sleutelwoord w);

// A number as the descriptions write it: "." as the decimal point whatever the locale, blanks
// and tabs ignored, reading stops where the number cannot go on; 0 when it does not begin with
// a number (and for a number too large to hold).
double getal(std::string_view veld);

// The fields of a line cut at every comma (no quoting), at most `hoogstens`; with
// `blanken_weg` the leading blanks of each are dropped.
std::vector<std::string> velden(std::string_view regel, bool blanken_weg, std::size_t hoogstens = 50);

// Reads the lines of a description: a line ends at a CR, with or without a following LF.
class Regellezer {
 public:
  Regellezer(std::string_view inhoud, std::size_t positie) : inhoud_(inhoud), positie_(positie) {}
  bool volgende(std::string& regel);
  // The byte position of the next line.
  std::size_t positie() const { return positie_; }
  bool aan_het_einde() const { return positie_ >= inhoud_.size(); }

 private:
  std::string_view inhoud_;
  std::size_t positie_;
};

}  // namespace Rapport
