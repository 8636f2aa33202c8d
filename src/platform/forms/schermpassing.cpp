#include "platform/forms/schermpassing.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

bool binnen_scherm_houden(QWidget* venster) {
  if (!venster || !venster->isWindow()) return true;
  QScreen* scherm = venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
  if (!scherm) return true;
  const QRect vrij = scherm->availableGeometry();
  if (venster->isMaximized() || venster->isFullScreen()) return true;
  // The frame around the inner area, as the window system reports it once the window is shown.
  const QRect binnen = venster->geometry(), buiten = venster->frameGeometry();
  const int links = binnen.left() - buiten.left(), boven = binnen.top() - buiten.top();
  const int rechts = buiten.right() - binnen.right(), onder = buiten.bottom() - binnen.bottom();
  if (vrij.contains(buiten)) return true;
  const int max_b = std::max(1, vrij.width() - links - rechts), max_h = std::max(1, vrij.height() - boven - onder);
  const int b = std::min(binnen.width(), max_b);
  const int h = std::min(binnen.height(), max_h);
  if (b != binnen.width() || h != binnen.height()) {
    // a minimum size larger than the screen gives way to the screen
    if (venster->minimumWidth() > b || venster->minimumHeight() > h)
      venster->setMinimumSize(std::min(venster->minimumWidth(), b), std::min(venster->minimumHeight(), h));
    venster->resize(b, h);
  }
  const int x = std::clamp(buiten.left(), vrij.left(), std::max(vrij.left(), vrij.right() + 1 - (b + links + rechts)));
  const int y = std::clamp(buiten.top(), vrij.top(), std::max(vrij.top(), vrij.bottom() + 1 - (h + boven + onder)));
  if (x != buiten.left() || y != buiten.top()) venster->move(x, y);
  return false;
}

namespace {

// A window whose frame the window system had not yet reported when it was shown: it is kept within
// the screen again as soon as the frame is known.
constexpr const char* kRandOnbekend = "kv_rand_onbekend";

// Some window managers frame a window where the program placed it, without moving or resizing it:
// no event tells that the frame is known. The window is looked at until its frame shows, for as
// long as a window manager takes to frame a window, and then kept within the screen.
void rand_afwachten(QWidget* w) {
  auto* klok = new QTimer(w);
  klok->setInterval(20);
  const QDeadlineTimer grens(5000);
  QObject::connect(klok, &QTimer::timeout, w, [w, klok, grens] {
    // hidden again, or kept within the screen at a move or resize that brought the frame
    const bool wacht = w->isVisible() && w->property(kRandOnbekend).toBool();
    if (wacht && w->frameGeometry() != w->geometry()) {
      w->setProperty(kRandOnbekend, false);
      binnen_scherm_houden(w);
    } else if (wacht && !grens.hasExpired()) {
      return;
    }
    klok->stop();
    klok->deleteLater();
  });
  klok->start();
}

class Schermwacht : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::Hide) || !o->isWidgetType())
      return QObject::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    const Qt::WindowType soort = w->windowType();
    if (!w->isWindow() || soort == Qt::Popup || soort == Qt::ToolTip || soort == Qt::SplashScreen)
      return QObject::eventFilter(o, e);
    // A window manager frames a window after it is mapped: the frame measured at the Show is the
    // bare window, and the title bar and borders it adds then push the frame off the screen.
    const bool rand_bekend = w->frameGeometry() != w->geometry();
    if (t == QEvent::Show) {
      binnen_scherm_houden(w);
      const bool onbekend = !rand_bekend && !(w->windowFlags() & Qt::FramelessWindowHint);
      w->setProperty(kRandOnbekend, onbekend);
      if (onbekend) rand_afwachten(w);
    } else if (t == QEvent::Hide) {
      w->setProperty(kRandOnbekend, false);
    } else if (rand_bekend && w->property(kRandOnbekend).toBool()) {
      w->setProperty(kRandOnbekend, false);
      binnen_scherm_houden(w);
    }
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

void vensters_binnen_scherm_houden() {
  static Schermwacht* wacht = nullptr;
  if (wacht || !qApp) return;
  wacht = new Schermwacht(qApp);
  qApp->installEventFilter(wacht);
}

int kaptiebreedte(const QWidget* w) {
  if (const auto* k = qobject_cast<const QPushButton*>(w)) {
    QString t = k->text();
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    int tekst = 0;
    for (const QString& regel : t.split('\n')) tekst = std::max(tekst, k->fontMetrics().horizontalAdvance(regel));
    const QStyle* st = k->style();
    int b = tekst + st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, k) + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, k);
    if (!k->icon().isNull()) b += k->iconSize().width() + 4;
    return b;
  }
  return w->sizeHint().width();
}

void breed_genoeg(QWidget* w, int rechts) {
  if (!w) return;
  if (rechts < 0) rechts = w->parentWidget() ? w->parentWidget()->width() : w->x() + w->sizeHint().width();
  const int b = std::max(w->width(), std::min(kaptiebreedte(w), rechts - w->x()));
  if (b != w->width()) w->resize(b, w->height());
}

int naast_elkaar(const std::vector<QWidget*>& rij, int links, int tussen) {
  int rand = links;
  for (QWidget* w : rij) {
    if (!w) continue;
    w->setGeometry(links, w->y(), std::max(w->width(), kaptiebreedte(w)), w->height());
    rand = w->x() + w->width();
    links = rand + tussen;
  }
  return rand;
}

}  // namespace platform
