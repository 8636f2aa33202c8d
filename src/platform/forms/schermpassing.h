#pragma once
// Windows keep within the screen they open on: a window never opens larger than the screen's
// available area (the screen without its panels), nor beyond its edges. Stored places and sizes
// come from other screens, and a designed size may be larger than a small screen.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QWidget;

namespace platform {

// Where a window goes so that its frame lies inside the free area `vrij`: its new inner size and
// the new top-left corner of its frame, from its inner area `binnen` and its frame `buiten` as the
// window system reports them. Nothing when the frame is inside already, or when the report pairs a
// frame with an inner area it cannot surround (one taken while the window manager frames or
// resizes the window): the window waits for the next report.
struct Inpassing {
  QSize maat;
  QPoint kader;
};
std::optional<Inpassing> inpassing(const QRect& binnen, const QRect& buiten, const QRect& vrij);

// Moves and shrinks the top-level window `venster`, its frame included, into the available area
// of its screen. True when the window's whole frame was already inside.
bool binnen_scherm_houden(QWidget* venster);

// From now on every top-level window of the program is kept within its screen as it is shown.
void vensters_binnen_scherm_houden();

// Controls whose places were designed in twips, made wide enough for the captions of the
// language they show. `breed_genoeg`: at least as wide as the control's caption needs, its left
// edge kept, no further than `rechts` (its parent's width when negative). `naast_elkaar`: the
// controls of `rij` side by side from `links`, each at its present width or wider where its
// caption needs it (a hidden one keeps its place for when it shows); the right edge of the row.
void breed_genoeg(QWidget* w, int rechts = -1);
// The width a control needs for its caption in its font: a button its text with the button's
// margins (no wider minimum), any other control its size hint.
int kaptiebreedte(const QWidget* w);
int naast_elkaar(const std::vector<QWidget*>& rij, int links, int tussen = 0);

}  // namespace platform
