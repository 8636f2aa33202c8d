#pragma once
// A pipe taken from the template file KavorintTulpo.rib: its pipe line read as bytes and brought
// to the SUF-RIB version of the open file.
#include <optional>
#include <string>
#include <string_view>

namespace Inspectie {

inline constexpr const char* kSjabloonBestand = "KavorintTulpo.rib";

// A 2.0 pipe line (561 characters) in the 2.1 layout (635): the node references of fields 1, 3
// and 5 get their 30-character width, and the relative depths of fields 32 and 33 move to the
// absolute depths of fields 46 and 47.
std::string rioolregel_verbreden(std::string_view regel20);
// A 2.1 pipe line (635 characters) in the 2.0 layout (561): fields 1, 3 and 5 right-aligned in 10
// (a longer value keeps its last 10 characters), fields 46 and 47 back in fields 32 and 33.
std::string rioolregel_versmallen(std::string_view regel21);

// The pipe line of the template file at `pad` in the version `sufrib21`, or nullopt after the
// user has been told why there is none: the file missing, no pipe line as its first line nor
// after a "*ALGE" header, a pipe line of the wrong length or with a "|" out of place, or a
// header of an unknown version.
std::optional<std::string> sjabloon_lezen(const std::string& pad, bool sufrib21);

}  // namespace Inspectie
