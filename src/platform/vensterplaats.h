#pragma once
// Where a capture card's live picture window opens when the crew has not yet left it somewhere:
// over the inspection window's video area (which that window makes known here), at least half the
// picture's size, so that the crew sees the live picture where they expect it.
#include <QRect>

class QObject;
#include <QSize>

#include <functional>
#include <optional>

namespace platform {

// Half a PAL picture: the smallest size at which a new picture window opens.
inline constexpr QSize kBeeldvensterMinimum{360, 288};

// The video area of the live tab in screen pixels, while it is shown; the inspection window
// installs the function (nullptr: none).
void live_beeldvlak_instellen(std::function<std::optional<QRect>()> vlak);
std::optional<QRect> live_beeldvlak();

// The program's main window (a widget), which the picture windows keep above; the program's
// components share it from here (nullptr: none).
void hoofdvenster_instellen(QObject* venster);
QObject* hoofdvenster_object();

// The place of a new picture window: over `vlak` (grown about its middle to the minimum size)
// when there is one, else in the middle of `scherm`; always inside `scherm` as far as it fits.
QRect beeldvenster_plaats(const std::optional<QRect>& vlak, const QRect& scherm);

}  // namespace platform
