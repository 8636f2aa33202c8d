#pragma once
// A capture card's live picture window as the crew handles it: a framed window of its own
// (movable, resizable, with its caption), at the place the crew left it, or, the first time,
// over the inspection window's video area at a usable size.
//
// It keeps above the program's main window, so that the live picture is not lost behind it, and
// under the program's own questions and dialogs, so that the crew can always answer them: it is a
// tool window that belongs to the main window, never one of the window manager's always-on-top
// band.
#include <QRect>

#include "platform/vensterplaats.h"

#include <optional>

class QWidget;

namespace platform {

// The program's main window as `hoofdvenster_instellen` (vensterplaats.h) gave it, which the
// picture windows keep above (nullptr: none, as in a tool that shows a card's windows on their own).
QWidget* hoofdvenster();

// The window a question or dialog belongs to: the active window, unless that is a picture window
// (which may close while the question stands) or none is active, then the main window.
QWidget* vraag_ouder();

// Gives `venster` its window frame and places it: at `bewaard` when there is a stored place (its
// left and top those of the frame, as `QWidget::pos` gives them; its size the inside's),
// else, when it first shows, where `beeldvenster_plaats` puts a new one on the screen (over the
// live tab's video area when that is shown then). It keeps above the main window as it shows.
void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard);

// Keeps `venster` above the main window and under the questions, without placing it.
void beeldvenster_stapelen(QWidget* venster);

// True brings `venster` to the front of the program's windows (still under its questions); False
// leaves it where it stands. Its place, size and showing stay.
void beeldvenster_bovenop(QWidget* venster, bool bovenop);

// The place to store for `venster`, in the kind `beeldvenster_plaatsen` takes back: the framed
// window's left and top and the inside's size, as the window stood when it was last on screen.
QRect beeldvenster_plek(const QWidget* venster);

}  // namespace platform
