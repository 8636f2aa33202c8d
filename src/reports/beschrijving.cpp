/*
 * Breaks a description text into lines, tells what sort of line each is and cuts parameter lines
 * into fields and numbers. A caller takes a line from the reader, classifies it, and fetches one
 * more line when the sort calls for a parameter. Apart from the reader's position no state is
 * kept, so the order of lines is entirely the caller's to follow.
 */
#include "reports/beschrijving.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Rapport {

namespace {
constexpr std::array<std::string_view, 10> kLijnvormen = {
    "lijn,,,", "lijn,,,,", ",lijn,,,", ",,lijn,,", ",,,lijn,", ",,,,lijn", "lijn,,", ",lijn,,", ",,lijn", ",lijn,",
};

constexpr std::array<std::pair<std::string_view, Sleutelwoord>, 21> kSleutelwoorden = {{
    {"layout", Sleutelwoord::layout},
    {"formkop", Sleutelwoord::formkop},
    {"hoofd", Sleutelwoord::hoofd},
    {"hoofd2", Sleutelwoord::hoofd2},
    {"kolommen", Sleutelwoord::kolommen},
    {"kolomtekst", Sleutelwoord::kolomtekst},
    {"kolomtekst1", Sleutelwoord::kolomtekst1},
    {"kolomtekst3", Sleutelwoord::kolomtekst3},
    {"kolomtekst2", Sleutelwoord::kolomtekst2},
    {"tekst", Sleutelwoord::tekst},
    {"vetaan", Sleutelwoord::vetaan},
    {"vetuit", Sleutelwoord::vetuit},
    {"italicaan", Sleutelwoord::italicaan},
    {"italicuit", Sleutelwoord::italicuit},
    {"underlineaan", Sleutelwoord::underlineaan},
    {"underlineuit", Sleutelwoord::underlineuit},
    {"font", Sleutelwoord::font},
    {"vertruimte", Sleutelwoord::vertruimte},
    {"newpage", Sleutelwoord::newpage},
    {"hlijn", Sleutelwoord::hlijn},
    {"foto", Sleutelwoord::foto},
}};
}  // namespace

bool is_lijnregel(std::string_view regel) {
  // Forms shorter than eight characters match only as a whole line, while the eight-character ones
  // allow anything behind them: "lijn,,,,5" is a rule, "lijn,,,5" is not.
  const std::string_view begin = regel.substr(0, 8);
  for (auto vorm : kLijnvormen)
    if (begin == vorm) return true;
  return false;
}

std::optional<Sleutelwoord> sleutelwoord(std::string_view regel) {
  // Whole lines are compared, so "hoofd" cannot catch "hoofd2" and the order of the table is free.
  for (const auto& [tekst, woord] : kSleutelwoorden)
    if (regel == tekst) return woord;
  return std::nullopt;
}

bool heeft_parameter(Sleutelwoord w) {
  switch (w) {
    case Sleutelwoord::layout:
    case Sleutelwoord::formkop:
    case Sleutelwoord::hoofd:
    case Sleutelwoord::hoofd2:
    case Sleutelwoord::kolommen:
    case Sleutelwoord::kolomtekst:
    case Sleutelwoord::kolomtekst1:
    case Sleutelwoord::kolomtekst3:
    case Sleutelwoord::kolomtekst2:
    case Sleutelwoord::font:
    case Sleutelwoord::foto:
      return true;
    // A new keyword that takes a parameter must be added above as well as to the table; otherwise
    // it lands here and its parameter line is handled as a line of its own.
    default:
      return false;
  }
}

double getal(std::string_view veld) {
  // The characters that count, blanks and tabs left out.
  std::string t;
  // Blanks inside the number go too: "1 250" reads as 1250.
  for (char c : veld)
    if (c != ' ' && c != '\t') t.push_back(c);
  std::size_t i = 0;
  std::string n;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.push_back(t[i++]);
  bool cijfers = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') n.push_back(t[i++]), cijfers = true;
  if (i < t.size() && t[i] == '.') {
    n.push_back(t[i++]);
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') n.push_back(t[i++]), cijfers = true;
  }
  // A sign or point without a digit, such as "-.", counts as no number.
  if (!cijfers) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t j = i + 1;
    std::string e = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) e.push_back(t[j++]);
    bool exp_cijfers = false;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') e.push_back(t[j++]), exp_cijfers = true;
    // The exponent joins only when it has digits: "12e" stays 12, while "1.5D2" is rewritten to
    // "1.5e2" and gives 150.
    if (exp_cijfers) n += e;
  }
  const double w = std::strtod(n.c_str(), nullptr);
  return std::isfinite(w) ? w : 0;
}

std::vector<std::string> velden(std::string_view regel, bool blanken_weg, std::size_t hoogstens) {
  std::vector<std::string> uit;
  std::size_t begin = 0;
  // Fields past the limit are dropped, not joined to the last one: "a,b,c" with a limit of 2 gives
  // "a" and "b". An empty line gives one empty field, and a closing comma adds an empty one.
  while (uit.size() < hoogstens) {
    const std::size_t komma = regel.find(',', begin);
    std::string_view veld = regel.substr(begin, komma == std::string_view::npos ? std::string_view::npos : komma - begin);
    if (blanken_weg) {
      const std::size_t eerste = veld.find_first_not_of(' ');
      veld = eerste == std::string_view::npos ? std::string_view{} : veld.substr(eerste);
    }
    uit.emplace_back(veld);
    if (komma == std::string_view::npos) break;
    begin = komma + 1;
  }
  return uit;
}

// The reader holds a view, so the text must outlive it. In "a\r\nb" the first call gives "a" and
// moves to position 3, the second gives "b", the third returns false and leaves `regel` untouched.
// A lone LF does not end a line but stays in its text.
bool Regellezer::volgende(std::string& regel) {
  if (positie_ >= inhoud_.size()) return false;
  const std::size_t cr = inhoud_.find('\r', positie_);
  if (cr == std::string_view::npos) {
    regel.assign(inhoud_.substr(positie_));
    positie_ = inhoud_.size();
    return true;
  }
  regel.assign(inhoud_.substr(positie_, cr - positie_));
  positie_ = cr + 1;
  if (positie_ < inhoud_.size() && inhoud_[positie_] == '\n') ++positie_;
  return true;
}

}  // namespace Rapport
