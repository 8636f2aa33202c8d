#pragma once
// The four weight panels of the remaining-lifetime model as a pure function of the code table:
// per code group ("BA", "BB", "BC", "BD") its rows (caption naming the code, row number from 100)
// and its weight cells (index 10 x row + class + the panel's offset, class 2 to 5, tooltip), and
// the weight of a scoring code and class looked up through them.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/codetabel.h"

namespace Restlevensduur {

struct Paneelrij {
  int nummer = 0;
  std::string kaptie;
};

struct Paneelcel {
  int index = 0;
  int rij = 0;
  int klasse = 0;
  std::string tooltip;
};

struct Paneel {
  std::string groep;   // "BA", "BB", "BC", "BD"
  std::string knop;    // the panel button's caption: the group row's text
  int offset = 0;      // 0, 100, 200, 300
  std::vector<Paneelrij> rijen;
  std::vector<Paneelcel> cellen;
};

// The panels built from the code table's rows 0 to 1200; a group the table lacks stays empty.
std::array<Paneel, 4> panelen_bouwen(const std::vector<Module1::Codetabelrij>& tabel);

// The default weight of a class: (class - 1) x 0.25.
double standaardgewicht(int klasse);

// The texts a weight box may show over the weight range, 0 to 5 by hundredths: each weight as a
// slider writes it (the locale's number format), and with two decimals after "." or "," as a
// stored weight string may hold it.
std::vector<std::string> gewichtteksten();

// The weight of scoring code `code` and class `klasse`: the panel by the code's second letter,
// the first row whose caption holds the code, its cell for the class; 0 when there is no such
// row or cell. `gewichten` holds the weights per panel and cell index; a cell without one has
// its default weight.
double gewicht_van(const std::array<Paneel, 4>& panelen, const std::array<std::map<int, double>, 4>& gewichten,
                   const std::string& code, int klasse);

}  // namespace Restlevensduur
