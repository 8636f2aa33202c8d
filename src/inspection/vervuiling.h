#pragma once
// "Bereken vervuiling" of the Converteren menu: every pipe of the open management drawing gets a
// pollution score in rio3.txt, the sum over its condition aspects in Excel_EN.txt (made by
// "Zet klaar voor kaart" or "Zet klaar voor vervuilingsberekening") of the class times the weight
// the user gives the main code: BBB, BBC, and BDD above class 2.
#include <string>
#include <string_view>

namespace Inspectie {

struct Weegfactoren {
  double bbb = 0, bbc = 0, bdd = 0;
};

struct Vervuilingsrekening {
  bool gelukt = false;
  std::string rio3;  // the new rio3.txt
  int teller = 0;    // Excel_EN.txt lines that added to a score
  std::string fout;  // why nothing can be written
};

// Characters 195-204 of every rio3.txt record: "1" when Excel_EN.txt held a line of the pipe
// (else a blank), then the score right-aligned in nine characters in the plain number form with
// "."; the rest of each record as it stands. Pipes are found in the drawing by their manhole
// names, in either order, letter case ignored.
Vervuilingsrekening vervuiling_rekenen(std::string_view rio3, std::string_view excel, const Weegfactoren& w);

// The weight a user typed, read with the locale's decimal separator; none when the text is not a
// number.
bool weegfactor_lezen(const std::string& tekst, double& waarde);

// The whole command: the question, the weights, then rio3.txt of the management folder rewritten
// from Excel_EN.txt in `map` (the per-user folder, ending in a separator).
void vervuiling_berekenen(const std::string& map);

}  // namespace Inspectie
