#pragma once
// "Wijzig putnummer" of the Converteren menu: the client renumbered manholes, so the start and/or
// end manhole of the selected pipe gets a new name in the pipe's line of the inspection file, in
// its tree row and in its line of the search index (inhoud.txt in the per-user folder). Every new
// name is fitted to the width of the old text, so no line changes its length and every byte
// position stays valid.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Boom;
}

namespace Inspectie {

// Where a manhole name stands in a pipe line (0-based), by version: start manhole field 3,
// end manhole field 5.
struct Putnaamplaats {
  size_t begin = 0;
  size_t breedte = 0;
};
Putnaamplaats beginput_plaats(bool sufrib21);
Putnaamplaats eindput_plaats(bool sufrib21);

// A typed name as it may stand in a line: "|", TAB, CR and LF become blanks, so neither the pipe
// line nor the index line can shift; then trimmed.
std::string putnaam_opschonen(std::string_view invoer);

// The index line of pipe `id` of inspection file `bestand` that still holds the old names, with
// the new names in their places, each fitted to the length of the old item; nullopt for any
// other line.
std::optional<std::string> indexregel_hernoemen(std::string_view regel, std::string_view bestand, std::string_view id,
                                                std::string_view oud_begin, std::string_view oud_eind,
                                                std::string_view nieuw_begin, std::string_view nieuw_eind);

// The command on the selected row of `boom`. Not a pipe row: message 69. The viewer function
// (which is also how a file on a CD or DVD opens): message 49, nothing written. The row, the
// current pipe record and the index change only after the line is written.
void putnummers_wijzigen(platform::Boom& boom);

}  // namespace Inspectie
