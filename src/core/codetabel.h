#pragma once
// The observation codes of the coding standard in force: the code-tree file of the standard,
// the language and (Belgian standard) the inspection method, read into `codetabel`, one row a
// line, its columns split at "|".
#include <array>
#include <string>
#include <vector>

namespace Module1 {

inline constexpr size_t kCodetabelRijen = 1201;
inline constexpr size_t kCodetabelKolommen = 21;
using Codetabelrij = std::array<std::string, kCodetabelKolommen>;

struct Codetabel {
  std::vector<Codetabelrij> rijen = std::vector<Codetabelrij>(kCodetabelRijen);  // cells not in the file are empty
  int aantal = 0;                                                               // codetabel_aantal: rows read
  std::string geladen_keuze;  // standard, language and method of the last load; empty before it
};
Codetabel& codetabel();
void codetabel_wissen();

// The file for the standard, language and method in force, and the notice shown before it is read
// (empty when none). Under NBN a Dutch `taal` is first set to Flemish, for good.
struct Codetabelkeuze {
  std::string bestand;
  std::string melding;
};
Codetabelkeuze codetabel_kiezen();

// Reads the chosen file. A missing file, or one with more rows than the table holds, is shown
// naming the file; a missing file leaves the table empty.
void codetabel_laden();
// Loads the table again when the standard, the language or the inspection method has changed
// since the last load (or it was never loaded); true when it loaded.
bool codetabel_bijwerken();

}  // namespace Module1
