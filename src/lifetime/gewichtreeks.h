#pragma once
// The weight model of the remaining-lifetime window as text: one weight string per panel, in the
// flavour kept in the settings (the box texts as typed) and the flavour of a .GEW file (numbers
// with "."), and the reading of either back into a panel's boxes and sliders.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restlevensduur {

// A panel's weight boxes: cell index -> the box's text (Windows-1252 bytes).
using Vakteksten = std::map<int, std::string>;

// The cells a weight string covers: 1000 to 1500.
constexpr int kEersteReekscel = 1000;
constexpr int kLaatsteReekscel = 1500;

// A weight typed in a box: a number with "." or "," as decimal sign, blanks around it allowed;
// nullopt for any other text.
std::optional<double> gewicht_lezen(std::string_view tekst);

// The settings flavour: "| 1002;0.25| 1003;0.5..." with every "," of a box text turned into ".".
std::string gewichtreeks_instelling(const Vakteksten& vakken);
// The file flavour: "| 1002; .25| 1003; .5..."; a box whose text is no number is left out.
std::string gewichtreeks_bestand(const Vakteksten& vakken);

// One entry of a weight string as it applies to a panel: the cell, the text for its box, and the
// slider's value (weight x 100 rounded half to even) when that lies within 0 to 500.
struct Gewichtinvoer {
  int index = 0;
  std::string tekst;
  std::optional<int> schuif;
};

// How many entries a weight string holds: the items after its first "|".
int gewichtreeks_aantal(std::string_view reeks);

// The entries of a weight string, in order. Items without ";" give none. With `oude_indeling`
// the string comes from the layout without BA rows 102 and 107: an entry past cell 1020 moves one
// row down and one past 1060 two, by the highest cell seen so far.
std::vector<Gewichtinvoer> gewichtreeks_lezen(std::string_view reeks, bool oude_indeling = false);

// The BA cells an old-layout file cannot fill, set to 0 before it is read.
inline constexpr int kOudeIndelingNul[] = {1022, 1024, 1025, 1072, 1073, 1074, 1075};
// Whether a BA line is of the old layout: fewer than 57 entries while the BA panel has 64 cells.
bool oude_indeling(std::string_view ba_regel, size_t ba_cellen);

// The four lines of a .GEW file (BA, BB, BC, BD), each ended by CR LF.
std::string gew_bestand(const std::vector<std::string>& regels);
// The items of a text file read one after another: each the text up to the next comma or line
// end, leading blanks skipped (an empty line is one empty item).
std::vector<std::string> invoer_items(std::string_view inhoud);
// The four items of a .GEW file; missing lines give empty items.
std::vector<std::string> gew_regels(std::string_view inhoud);

}  // namespace Restlevensduur
