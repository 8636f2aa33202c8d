#pragma once
// Where on the strip's width an observation is drawn, in which colour, and whether as a line
// along the strip or as a symbol at one point: by its drawing code (main code and further
// letters), its first characterisation and the coding standard.
#include <string_view>

namespace diagram {

// Colours as the system's RGB values: red + 256 * green + 65536 * blue.
constexpr long rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }

struct Lijnstijl {
  bool OK = false;      // the observation is drawn (and tabulated)
  int kolom = 0;        // column of the strip's grid, -8 to 15
  double xpos = 0;      // x of the column's centre from the strip's centre line
  long kleur = 0;
  int tiepe = 0;        // 1 a line; 99 a code without a style; otherwise the symbol
  // A continuous-defect number "99" (an open defect as entered) counts as none: every code but
  // BAK/DAK "4B" clears it.
  bool nummer_99_wissen = true;
};

// `tester_nieuw`: the drawing code; `kar1`: the observation's characterisation 1 (untrimmed);
// `inspectiesysteem` 0 NEN 3399, 1 NBN EN 13508-2; `tekening_breedte` a third of the strip's width.
Lijnstijl kavorint_lijntiepe(std::string_view tester_nieuw, std::string_view kar1, int inspectiesysteem,
                             double tekening_breedte);

// x offset of column `kolom` from the centre line.
double kolom_xpos(int kolom, double tekening_breedte);

}  // namespace diagram
