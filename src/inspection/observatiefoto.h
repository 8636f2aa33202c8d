#pragma once
// The photo of an observation: photos of different generations and numbering schemes lie in the
// photo folder under different names, so a fixed list of candidate names is tried and the last
// one that exists wins. Names come from the file and never leave their folder.
#include <string>
#include <vector>

namespace Inspectie {

// The Belgian name of a photo: "P_" + the client's order code + "_" + the inspector's code (up to
// its first "/") + "_" + the name, for a 15-character name that starts with a year after 2005 and
// whose characters 10 and 11 form a number below 25; empty otherwise.
std::string belgische_fotonaam(const std::string& naam, const std::string& opdrachtgever, const std::string& inspecteur);

// The candidate names in the folder, in the order they are tried (the later wins).
std::vector<std::string> fotokandidaten(const std::string& naam, const std::string& belgisch);

// The photo of `fotonaam` in `map`: the path of the last existing candidate, found regardless of
// letter case; empty when none exists or the name would leave its folder. In the viewer function
// with a photo folder setting `map` becomes that folder's subfolder of the same name.
std::string foto_zoeken(const std::string& fotonaam, std::string& map);

}  // namespace Inspectie
