#pragma once
// Windows keep within the screen they open on: a window never opens larger than the screen's
// available area (the screen without its panels), nor beyond its edges. Stored places and sizes
// come from other screens, and a designed size may be larger than a small screen.
class QWidget;

namespace platform {

// Moves and shrinks the top-level window `venster`, its frame included, into the available area
// of its screen. True when the window's whole frame was already inside.
bool binnen_scherm_houden(QWidget* venster);

// From now on every top-level window of the program is kept within its screen as it is shown.
void vensters_binnen_scherm_houden();

}  // namespace platform
