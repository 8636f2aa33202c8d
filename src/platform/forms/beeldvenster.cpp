#include "platform/forms/beeldvenster.h"

#include "platform/vensterplaats.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard) {
  venster->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // a stored size a crew could not see a picture in is grown to a quarter of one
  venster->setMinimumSize(kBeeldvensterMinimum / 2);
  if (bewaard && bewaard->isValid()) {
    venster->setGeometry(*bewaard);
    return;
  }
  const QScreen* scherm = QGuiApplication::primaryScreen();
  venster->setGeometry(beeldvenster_plaats(live_beeldvlak(), scherm ? scherm->availableGeometry() : QRect()));
}

}  // namespace platform
