#include "platform/forms/schermpassing.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

std::optional<Inpassing> inpassing(const QRect& binnen, const QRect& buiten, const QRect& vrij) {
  if (vrij.contains(buiten)) return std::nullopt;
  const int links = binnen.left() - buiten.left(), boven = binnen.top() - buiten.top();
  const int rechts = buiten.right() - binnen.right(), onder = buiten.bottom() - binnen.bottom();
  // A frame is no thinner than nothing, and its borders take a small part of the screen. A report
  // otherwise pairs the frame of one moment with the inner area of another, while the window
  // manager frames or resizes the window: fitted to it the window would shrink to a sliver, so
  // it is left as it is until the next report.
  if (links < 0 || boven < 0 || rechts < 0 || onder < 0 || links + rechts > vrij.width() / 4 ||
      boven + onder > vrij.height() / 4)
    return std::nullopt;
  const int max_b = std::max(1, vrij.width() - links - rechts), max_h = std::max(1, vrij.height() - boven - onder);
  const int b = std::min(binnen.width(), max_b);
  const int h = std::min(binnen.height(), max_h);
  const int x = std::clamp(buiten.left(), vrij.left(), std::max(vrij.left(), vrij.right() + 1 - (b + links + rechts)));
  const int y = std::clamp(buiten.top(), vrij.top(), std::max(vrij.top(), vrij.bottom() + 1 - (h + boven + onder)));
  return Inpassing{QSize(b, h), QPoint(x, y)};
}

bool binnen_scherm_houden(QWidget* venster) {
  if (!venster || !venster->isWindow()) return true;
  QScreen* scherm = venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
  if (!scherm) return true;
  if (venster->isMaximized() || venster->isFullScreen()) return true;
  // The frame around the inner area, as the window system reports it once the window is shown.
  const QRect binnen = venster->geometry(), buiten = venster->frameGeometry();
  const QRect vrij = scherm->availableGeometry();
  const auto plek = inpassing(binnen, buiten, vrij);
  if (!plek) return vrij.contains(buiten);
  const int b = plek->maat.width(), h = plek->maat.height();
  if (b != binnen.width() || h != binnen.height()) {
    // a minimum size larger than the screen gives way to the screen
    if (venster->minimumWidth() > b || venster->minimumHeight() > h)
      venster->setMinimumSize(std::min(venster->minimumWidth(), b), std::min(venster->minimumHeight(), h));
    venster->resize(b, h);
  }
  if (plek->kader != buiten.topLeft()) venster->move(plek->kader);
  return false;
}

namespace {

// A window settling in after it was shown: until `kInrichten` (a monotonic deadline in ms) its
// frame is kept within the screen whenever the window system reports it outside.
constexpr const char* kInrichten = "kv_inrichten_tot";
constexpr int kInrichttijd = 10000;  // as long as a busy machine's window manager takes to frame a window

bool richt_in(const QWidget* w) {
  const QVariant tot = w->property(kInrichten);
  return tot.isValid() && w->isVisible() && QDeadlineTimer::current().deadline() < tot.toLongLong();
}

// The window manager frames a window after it is mapped, and may do so where the program placed
// it, without a move or a resize; its placing and the program's own fitting cross each other. So
// for a while after it is shown the window is looked at, and kept within the screen each time its
// known frame lies outside.
void inrichten(QWidget* w) {
  w->setProperty(kInrichten, QDeadlineTimer(kInrichttijd).deadline());
  if (w->findChild<QTimer*>(kInrichten, Qt::FindDirectChildrenOnly)) return;  // already looked at
  auto* klok = new QTimer(w);
  klok->setObjectName(kInrichten);
  klok->setInterval(20);
  QObject::connect(klok, &QTimer::timeout, w, [w, klok] {
    if (!richt_in(w)) {
      klok->stop();
      klok->setObjectName(QString());  // a later showing looks at the window afresh
      klok->deleteLater();
      return;
    }
    if (w->frameGeometry() != w->geometry()) binnen_scherm_houden(w);
  });
  klok->start();
}

class Schermwacht : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize) || !o->isWidgetType())
      return QObject::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    const Qt::WindowType soort = w->windowType();
    if (!w->isWindow() || soort == Qt::Popup || soort == Qt::ToolTip || soort == Qt::SplashScreen)
      return QObject::eventFilter(o, e);
    if (t == QEvent::Show) {
      binnen_scherm_houden(w);
      // the frame measured now may be the bare window: the title bar and borders come later
      if (!(w->windowFlags() & Qt::FramelessWindowHint)) inrichten(w);
    } else if (richt_in(w) && w->frameGeometry() != w->geometry()) {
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
