#pragma once
// The current observation on the video overlay, so that the recording shows what was coded at
// that spot: the texts of its code levels, its class, clock positions, counter, photo, remark,
// distance and third characterisation, each where the general layout places it (items 55 to 66).
// After the display time the clearing timer takes the text away and writes the pipe's or
// manhole's data block again.
#include <array>
#include <string>

namespace platform {
class Boom;
}

namespace Inspectie {

inline constexpr int kOverlayregels = 41;
inline constexpr std::size_t kOverlaybreedte = 40;
// The overlay lines of the last composition (each 40 characters); the clearing of data-unit
// type 5 blanks the ones that held text.
const std::array<std::string, kOverlayregels>& overlayregels();

struct Waarnemingtekst {
  bool bedrijf_tonen = false;    // the toolbar's company box is to show `bedrijf`
  bool poetsen_starten = false;  // the clearing timer is to start
};

// Composes the observation text and writes it through the data unit. Nothing happens while the
// unit's port is closed or a tree key runs a long action (`boom_toetsactie_bezig`). A layout
// other than 68 entries gives message 60, writes nothing and starts no clearing.
Waarnemingtekst waarneming_op_scherm_zetten(bool boom_toetsactie_bezig);

// One tick of the clearing timer; true when the timer is to stop. A tick while a call on the data
// unit is under way, or while the selected row is neither a pipe, a manhole nor an observation,
// does nothing and keeps the timer running. `laatste_de_gegevens` comes out as it went in.
bool waarneming_poetsen_tik(platform::Boom& boom);

}  // namespace Inspectie
