#pragma once
// What the overlay layout window edits and does, without its controls: the 68 item lines, the six
// measurement lines, the company name and "Altijd F7" as the settings hold them; the buttons'
// work ("Leeg", "Rijtje", "Wissel", saving) and the preview of the item labels on the overlay.
#include <array>
#include <string>
#include <vector>

namespace Inspectie {

struct Layoutregel {
  bool vinkje = false;
  std::string kolom;  // as typed
  std::string rij;
  std::string label;  // the item's or measurement's name
};

struct Layoutinvoer {
  std::array<Layoutregel, 68> items;
  std::array<Layoutregel, 6> metingen;
  bool altijd_f7 = true;
  std::string bedrijf;
};

// The window's contents for the layout being edited (`de_layout`: "Algemeen" or "Z1"; any other
// value: no layout), item labels in the inspection language.
Layoutinvoer layoutinvoer_laden(const std::string& de_layout);

// The texts the window stores.
std::string layouttekst(const Layoutinvoer& invoer);
std::string metingentekst(const Layoutinvoer& invoer);

// "Leeg": every column and row box empty. "Rijtje": items 0-66 in three blocks. "Wissel": every
// tick inverted.
void layout_leeg(Layoutinvoer& invoer);
void layout_rijtje(Layoutinvoer& invoer);
void layout_wissel(Layoutinvoer& invoer);

// "OK": stores the layout being edited (with the measurements while "Algemeen" is edited), the
// company name and "Altijd F7", then shows the preview when the data unit's port is open.
void layout_ok(const Layoutinvoer& invoer, const std::string& de_layout);
// "Toepassen": stores "Altijd F7" and shows the preview when the port is open.
void layout_toepassen(const Layoutinvoer& invoer);
// The preview: every ticked item's label at its place, by type and profile; `ok` chooses the
// variant of "OK" (line buffers for type 13, waits after each measurement).
void layout_voorbeeld(const Layoutinvoer& invoer, bool ok);

// The box shown before the window: its text by layout, empty for any other value.
std::string layout_uitleg(const std::string& de_layout);

}  // namespace Inspectie
