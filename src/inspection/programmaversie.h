#pragma once
#include <string>

namespace Inspectie {
// The program's version as major "." minor "." revision: decimal numbers without leading zeros,
// a missing number read as 0 ("1.03.0298" shows as "1.3.298", "1.0" as "1.0.0").
std::string programmaversie();
// The same form for given parts (as the project file writes them).
std::string versie_opmaken(const std::string& major, const std::string& minor, const std::string& patch);
}  // namespace Inspectie
