#pragma once
// "Verwijder / repareer waarneming": the observation under the selected row of the inspection
// tree is opened again in the observation window, or marked deleted in its file, after which the
// tree is read anew from that file.
#include <functional>
#include <string>

namespace platform {
class Boom;
}

namespace Inspectie {

// What the repair window asks of the inspection window.
struct Reparatievenster {
  std::function<void()> waarneming_bewerken;                  // "Waarneming bewerken" on the selected row
  std::function<void(const std::string& pad)> inhoud_lezen;  // the file read into the tree (ZoekInhoudBestand)
  std::function<void()> sluiten;                              // the window goes before the row is acted on
};

// The window's button `knop` (0 Repareer, 1 Verwijder, 2 Cancel); false when the window stays open
// (the selected row is no observation: message 198).
bool waarneming_repareren_knop(platform::Boom& boom, int knop, const Reparatievenster& venster);

}  // namespace Inspectie
