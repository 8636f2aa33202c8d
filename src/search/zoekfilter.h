#pragma once
// Saved search filters (.ZUK): the state of the eight arrays of condition controls, one line an
// array, each value followed by "|". Every save also refreshes the fixed copy in the per-user
// folder, which the repair-file export reads.
#include <string>
#include <string_view>

#include "search/zoekkriteria.h"

namespace Zoeken {

inline constexpr const char* kVasteFilter = "overdracht_zoek.zuk";

// The eight lines, each ended by CR LF.
std::string filtertekst(const Criteriastand& stand);
// Gives the values of a filter file to the elements; what an element cannot take, and elements
// without a value, keep their state.
void filter_toepassen(Criteriastand& stand, std::string_view inhoud);
// "Reset selectie" under "Kwaliteit": no class chosen, no box ticked; the comparisons stay.
void kwaliteit_wissen(Criteriastand& stand);

// The menu "Opslaan": asks for a file in the per-user folder and writes it and the fixed copy.
// False when cancelled or when a file could not be written (the user has been told, and the
// fixed copy is then as it was).
bool filter_opslaan(const Criteriastand& stand, const std::string& gebruikersmap);
// The menu "Openen": false when cancelled or the file could not be read (told, with its name);
// the state is then as it was.
bool filter_openen(Criteriastand& stand, const std::string& gebruikersmap);

}  // namespace Zoeken
