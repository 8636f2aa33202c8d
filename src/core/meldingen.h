#pragma once
// The numbered messages of the program (meldingen.txt beside the program), in the report
// language `taal`.
#include <array>
#include <string>

namespace Module1 {

using Meldingentabel = std::array<std::string, 1001>;
Meldingentabel& meldingentabel();
// Fills the table from meldingen.txt; a failure stops at that line and is shown through the dialogs.
void meldingen_laden();
// Entry n of the table (empty outside 0..1000).
const std::string& melding(int nummer);

}  // namespace Module1
