#pragma once
// A text broken into the lines a width holds on a drawing surface.
#include <string>
#include <vector>

namespace platform {

class Tekenvlak;

// `tekst` broken at blanks into lines that each fit `ruimte` in the surface's current font; a word
// wider than the room is broken inside. Never empty.
std::vector<std::string> regels_in_ruimte(const Tekenvlak& v, const std::string& tekst, double ruimte);

}  // namespace platform
