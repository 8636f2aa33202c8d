#pragma once
// The numbered messages of the program (meldingen.txt beside the program), in the report
// language `taal`, and the same messages in the user's language `taal_inspectie` for the texts
// only the screen shows.
#include <array>
#include <string>

namespace Module1 {

using Meldingentabel = std::array<std::string, 1001>;
Meldingentabel& meldingentabel();
// Fills the table from meldingen.txt; a failure stops at that line and is shown through the dialogs.
void meldingen_laden();
// Entry n of the table (empty outside 0..1000).
const std::string& melding(int nummer);
// Entry n in the user's language: for a text that only the screen shows (a box, a window's own
// line), never one that goes into a report or a file. The crew reads it in the language they
// chose for the program, whatever language their reports are written in.
const std::string& schermmelding(int nummer);

}  // namespace Module1
