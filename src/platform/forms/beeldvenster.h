#pragma once
// A capture card's live picture window as the crew handles it: a framed window of its own
// (movable, resizable, with its caption), at the place the crew left it, or, the first time,
// over the inspection window's video area at a usable size.
#include <QRect>

#include <optional>

class QWidget;

namespace platform {

// Gives `venster` its window frame and places it: at `bewaard` when there is a stored place,
// else where `beeldvenster_plaats` puts a new one on the screen it opens on.
void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard);

}  // namespace platform
