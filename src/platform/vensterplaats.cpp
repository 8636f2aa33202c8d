/*
 * Holds two process-wide settings, a function that reports the video area and a pointer to the
 * main window, and computes a picture window's rectangle purely from its arguments.
 */
#include "platform/vensterplaats.h"

#include "platform/herstel.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace platform {
namespace {
std::function<std::optional<QRect>()>& vlak_functie() {
  static std::function<std::optional<QRect>()> f;
  return f;
}
}  // namespace

void live_beeldvlak_instellen(std::function<std::optional<QRect>()> vlak) { vlak_functie() = std::move(vlak); }

// QPointer turns null when the window is destroyed, so no dangling pointer is handed out.
QPointer<QObject>& hoofd() {
  static QPointer<QObject> v;
  static const bool herstel = herstel_aanmelden([] { v = nullptr; });
  (void)herstel;
  return v;
}

void hoofdvenster_instellen(QObject* venster) { hoofd() = venster; }
QObject* hoofdvenster_object() { return hoofd(); }

std::optional<QRect> live_beeldvlak() {
  const auto& f = vlak_functie();
  return f ? f() : std::nullopt;
}

QRect beeldvenster_plaats(const std::optional<QRect>& vlak, const QRect& scherm) {
  const QRect basis = vlak && vlak->isValid() ? *vlak : QRect(scherm.center(), QSize(1, 1));
  const QSize maat = basis.size().expandedTo(kBeeldvensterMinimum);
  QRect r(QPoint(0, 0), maat);
  r.moveCenter(basis.center());
  if (!scherm.isValid()) return r;
  // inside the screen as far as it fits: the left and top edges win
  r.moveLeft(std::max(scherm.left(), std::min(r.left(), scherm.right() + 1 - r.width())));
  // bottom() is top + height - 1, hence the + 1: on a 1080-high screen from 0, a 288-high window
  // starts at 792 at most.
  r.moveTop(std::max(scherm.top(), std::min(r.top(), scherm.bottom() + 1 - r.height())));
  return r;
}

}  // namespace platform
