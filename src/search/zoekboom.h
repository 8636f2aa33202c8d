#pragma once
// The hits of a search in the inspection tree: one root "Kavorint" and a pipe row per hit, shaped
// like the pipe rows of an opened file, so that selecting one loads its observations, strip and
// film as usual. Optionally the hits are checked on the share of the cross-section of their BAH
// observations, and given the measures the management table records for them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "search/zoekkriteria.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Zoeken {

inline constexpr const char* kZoekwortel = "Kavorint";

// The characterisation-3 check of the BAH observations: the BAH criterion and the ticked boxes
// A to D of the frame.
struct Bahcontrole {
  Kwaliteitsregel criterium;
  std::array<bool, 4> toegelaten{};
  // Reads the observations of a hit row as its children (the tree's own reading).
  std::function<void(platform::Knoop*)> waarnemingen_lezen;
};

// Empties the tree, adds the root and holds the drawing.
void zoekboom_voorbereiden(platform::Boom& boom);
// Adds the hit; false when the check removed it. An error of the check is told to `fout`.
bool treffer_toevoegen(platform::Boom& boom, const std::string& sleutel, std::string_view regel,
                       const std::optional<Bahcontrole>& controle,
                       const std::function<void(const std::string&)>& fout = {});
// Resumes the drawing and opens the root, its hits closed.
void zoekboom_afronden(platform::Boom& boom);
// Whether a hit's observation rows keep it: any BAH observation that passes.
bool bah_doorgelaten(const platform::Knoop& treffer, const Bahcontrole& controle);

// The film of a hit: the folder of its file's name without extension, and field 23 there,
// whatever its letter case. Empty when there is none.
std::string video_van_treffer(const std::string& sleutel, std::string_view veld23);

}  // namespace Zoeken
