#pragma once
// The decision rules of the measures planning applied to the damages of one pipe: the damage
// table the search window holds for a run (the rows of excel_en.txt, which rows a proposal has
// used, and how many proposals each row based), a rule of the decision model, and the rule
// evaluation that writes the proposals and the measures copy of the damage rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/getallen.h"

namespace Zoeken {

// A damage row's code and positions, read once when the row enters the table. The code text is
// read with four blanks after it: main code characters 1 to 3 as they stand; for BAI and BAJ the
// characterisation is character 4 and the class character 5, for every other code the other way
// round. A class character that is no digit reads 0; positions read "," as ".".
struct Schadecode {
  std::string hoofdcode;
  int klasse = 0;
  std::string kar;
  double positie = 0;
  double einde = 0;
  // The main code's three bytes and the characterisation's one, for the comparisons of a run.
  uint32_t hfd_sleutel = 0;
  char kar_teken = 0;
};
Schadecode schadecode_lezen(const std::array<std::string, 12>& rij);

struct Schadetabel {
  // One line of excel_en.txt a row, fields 0 to 11; `codes` the same rows read.
  std::vector<std::array<std::string, 12>> schaderijen;
  std::vector<Schadecode> codes;
  // Per row: 1 when a proposal of this run used it.
  std::vector<unsigned char> schade_gebruikt;
  // Per row: the proposals of this run with it as base damage.
  std::vector<int> maatregel_aantallen;

  void wissen();
  void rij_toevoegen(std::array<std::string, 12> rij);
  // Empties the table and fills it from the text of excel_en.txt: a row a line, split at TAB,
  // every field but the line's last (which its writer leaves empty); fields past 12 ignored.
  void laden(std::string_view inhoud);
  int rijen() const { return static_cast<int>(schaderijen.size()); }
};

// The pipes of the table: runs of rows with the same begin and end node (fields 1 and 2
// trimmed), as first and last row.
std::vector<std::pair<int, int>> strenggroepen(const Schadetabel& tabel);

// One damage condition; an empty main code: no condition. Class 0 is "any class" except where
// the same-position test asks for class 0 itself; an empty characterisation is any.
struct Schadevoorwaarde {
  std::string hfd;
  double kls = 0;
  std::string kar;
};

// A rule of maat_filter.txt (fields 0 to 20 trimmed, 21 and 22 as they stand, missing fields
// empty). Type 0: the further conditions at the base damage's position (within 0.25 m); type 1:
// within its stretch; any other type (also one that is no number): the further conditions never
// hold and the exclusions never exclude.
struct Maatregelregel {
  int tiepe = -1;
  std::array<Schadevoorwaarde, 3> wel;   // the base condition, the second and the third
  std::array<Schadevoorwaarde, 3> niet;  // the three exclusions (characterisation only shown)
  std::string tekst1, tekst2;
  std::string code1, code2;
  // The conditions as each proposal line shows them, made once with the rule.
  std::string voorwaarden;
};
Maatregelregel regel_lezen(std::string_view regel);
// The conditions' text of the proposal lines, classes in print form.
std::string voorwaardentekst(const Maatregelregel& regel);
// The type of a rule from its text: 0, 1, or -1 for any other (also no number).
int regeltype(std::string_view tiepe);

// Applies `regel` to rows t1 to t2 of the table, in row order, skipping used rows: every row
// that meets all conditions gets a proposal line in `voorstellen` and a measures line in
// `maatregelen` (code2 when `verharding` trimmed is "2", else code1), a count on its own entry,
// and is marked used with the rows that met its second and third condition.
void regel_toepassen(Schadetabel& tabel, const Maatregelregel& regel, int t1, int t2, const std::string& verharding,
                     std::string& voorstellen, std::string& maatregelen);

// The rule evaluation with the arguments the search window has always passed, in their order.
// The classes come back as numbers, `code1` as `code2` when the pavement selects it; `teller` and
// `Teller_m` are not read. Loads the unit prices first while they are not loaded.
void combi_schade_zoek2(Schadetabel& tabel, std::string& voorstellen, std::string& maatregelen, std::string& tiepe, int& t1,
                        int& t2, std::string& hfd1, Module1::TekstOfGetal& kls1, std::string& kar12, std::string& hfd2,
                        Module1::TekstOfGetal& kls2, std::string& kar22, std::string& hfd5, Module1::TekstOfGetal& kls5,
                        std::string& kar52, std::string& hfd3, Module1::TekstOfGetal& kls3, std::string& kar32,
                        std::string& hfd4, Module1::TekstOfGetal& kls4, std::string& kar42, std::string& hfd6,
                        Module1::TekstOfGetal& kls6, std::string& kar62, std::string& tekst1, std::string& tekst2, int& teller,
                        std::string& code1, std::string& code2, int& Teller_m, std::string& Verharding);

}  // namespace Zoeken
