#pragma once
// A capture card's live picture window as the crew handles it: a framed window of its own
// (movable, resizable, with its caption), at the place the crew left it, or, the first time,
// over the inspection window's video area at a usable size.
#include <QRect>

#include <optional>

class QWidget;

namespace platform {

// Gives `venster` its window frame and places it: at `bewaard` when there is a stored place (its
// left and top those of the frame, as `QWidget::pos` gives them; its size the inside's),
// else, when it first shows, where `beeldvenster_plaats` puts a new one on the screen (over the
// live tab's video area when that is shown then).
void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard);

// Puts `venster` in or out of the top-most band where it stands: its place, size and showing stay.
void beeldvenster_bovenop(QWidget* venster, bool bovenop);

}  // namespace platform
