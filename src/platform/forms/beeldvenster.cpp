#include "platform/forms/beeldvenster.h"

#include "platform/vensterplaats.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {
QRect nieuwe_plaats() {
  const QScreen* scherm = QGuiApplication::primaryScreen();
  return beeldvenster_plaats(live_beeldvlak(), scherm ? scherm->availableGeometry() : QRect());
}

// A window without a stored place takes its place when it first shows: the card makes its window
// at the program's start, long before the live tab shows the video area it belongs over.
class EersteTonen : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      static_cast<QWidget*>(object)->setGeometry(nieuwe_plaats());
      object->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};
}  // namespace

void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard) {
  venster->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // a stored size a crew could not see a picture in is grown to a quarter of one
  venster->setMinimumSize(kBeeldvensterMinimum / 2);
  if (bewaard && bewaard->isValid()) {
    // the stored left and top are the framed window's, as the window gives them when it goes:
    // placed as the frame's, so that the window does not creep down by its title bar each time
    venster->resize(bewaard->size());
    venster->move(bewaard->topLeft());
    return;
  }
  // a usable size from the start, its place decided once it shows
  venster->setGeometry(nieuwe_plaats());
  venster->installEventFilter(new EersteTonen(venster));
}

void beeldvenster_bovenop(QWidget* venster, bool bovenop) {
  Qt::WindowFlags vlaggen = venster->windowFlags();
  vlaggen.setFlag(Qt::WindowStaysOnTopHint, bovenop);
  if (vlaggen == venster->windowFlags()) return;
  // The band changes on the window as it stands: a window made anew for it shows twice, and a
  // window manager may put it back elsewhere or not at all.
  venster->overrideWindowFlags(vlaggen);
  if (QWindow* w = venster->windowHandle()) w->setFlags(vlaggen);
}

}  // namespace platform
