#include "platform/forms/beeldvenster.h"

#include "platform/vensterplaats.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

QWidget* hoofd() { return qobject_cast<QWidget*>(hoofdvenster_object()); }

// The mark of a picture window, which every component of the program can read.
constexpr const char* kBeeldvenster = "kv_beeldvenster";

QRect nieuwe_plaats() {
  const QScreen* scherm = QGuiApplication::primaryScreen();
  return beeldvenster_plaats(live_beeldvlak(), scherm ? scherm->availableGeometry() : QRect());
}

// A question that stands goes back in front of a picture window that came up or was clicked:
// the crew must be able to reach its buttons.
void vraag_voorop() {
  QWidget* vraag = QApplication::activeModalWidget();
  if (!vraag || !vraag->isVisible()) return;
  vraag->raise();
  vraag->activateWindow();
}

// What a picture window needs from its own events: it hangs under the main window as it shows, a
// standing question stays in front of it, and its place is taken while it is on screen.
class Stapeling : public QObject {
 public:
  explicit Stapeling(QWidget* venster) : QObject(venster), venster_(venster) {
    venster->setProperty(kBeeldvenster, true);
    venster->installEventFilter(this);
  }

  QRect plek() {
    if (venster_->isVisible()) onthouden();
    if (!bekend_) return QRect(venster_->pos(), venster_->size());
    // The frame's margins as the window system gives them now; the widget's own frame place may
    // still hold the margins of before the window manager framed it, and would put the inside's
    // place where the frame's belongs. Without margins of its own the main window's serve.
    QMargins m = marge_;
    if (m.isNull())
      if (QWidget* h = hoofd(); h && h->windowHandle()) m = h->windowHandle()->frameMargins();
    return QRect(binnen_.topLeft() - QPoint(m.left(), m.top()), binnen_.size());
  }

  bool eventFilter(QObject* object, QEvent* e) override {
    if (object != venster_) return false;
    switch (e->type()) {
      case QEvent::Show:
        // before the window reaches the screen: the window manager stacks it with the main window
        aan_hoofdvenster_hangen();
        QTimer::singleShot(0, this, [] { vraag_voorop(); });
        later_onthouden();
        break;
      case QEvent::WindowActivate:
        if (QApplication::activeModalWidget()) QTimer::singleShot(0, this, [] { vraag_voorop(); });
        break;
      case QEvent::Move:
      case QEvent::Resize:
        onthouden();
        later_onthouden();
        break;
      case QEvent::Close:
        onthouden();
        break;
      case QEvent::Hide:
        // hidden now, still where it stood
        onthouden(true);
        break;
      default: break;
    }
    return false;
  }

 private:
  void aan_hoofdvenster_hangen() {
    QWidget* h = hoofd();
    QWindow* eigen = venster_->windowHandle();
    if (!eigen || h == venster_) return;
    QWindow* boven = h && h->windowHandle() ? h->windowHandle() : nullptr;
    // a tool window of the main window; without a main window a window of its own
    Qt::WindowFlags vlaggen = venster_->windowFlags() & ~Qt::WindowType_Mask & ~Qt::WindowStaysOnTopHint;
    vlaggen |= boven ? Qt::Tool : Qt::Window;
    if (vlaggen != venster_->windowFlags()) {
      venster_->overrideWindowFlags(vlaggen);
      eigen->setFlags(vlaggen);
    }
    eigen->setTransientParent(boven);
  }

  // The inside's place, which the window system reports exactly, and the frame's margins once the
  // window manager has framed the window.
  void onthouden(bool net_verborgen = false) {
    if (!venster_->isVisible() && !net_verborgen) return;
    QWindow* w = venster_->windowHandle();
    if (!w) return;
    binnen_ = venster_->geometry();
    bekend_ = true;
    const QMargins m = w->frameMargins();
    if (!m.isNull()) marge_ = m;
  }
  // The window manager frames a window some moments after it shows or moves: its margins are
  // taken again once they are known.
  void later_onthouden() {
    for (int ms : {250, 1000}) QTimer::singleShot(ms, this, [this] { onthouden(); });
  }

  QWidget* venster_;
  QRect binnen_;
  QMargins marge_;
  bool bekend_ = false;
};

Stapeling* stapeling(const QWidget* venster) {
  for (QObject* kind : venster->children())
    if (auto* s = dynamic_cast<Stapeling*>(kind)) return s;
  return nullptr;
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

QWidget* hoofdvenster() { return hoofd(); }

QWidget* vraag_ouder() {
  QWidget* actief = QApplication::activeWindow();
  if (!actief || actief->property(kBeeldvenster).toBool()) return hoofd();
  return actief;
}

void beeldvenster_stapelen(QWidget* venster) {
  if (!stapeling(venster)) new Stapeling(venster);
}

void beeldvenster_plaatsen(QWidget* venster, const std::optional<QRect>& bewaard) {
  venster->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  beeldvenster_stapelen(venster);
  // a stored size a crew could not see a picture in is grown to a quarter of one
  venster->setMinimumSize(kBeeldvensterMinimum / 2);
  if (bewaard && bewaard->isValid()) {
    // the stored left and top are the framed window's, as `beeldvenster_plek` gives them: placed
    // as the frame's, so that the window does not creep down by its title bar
    venster->resize(bewaard->size());
    venster->move(bewaard->topLeft());
    return;
  }
  // a usable size from the start, its place decided once it shows
  venster->setGeometry(nieuwe_plaats());
  venster->installEventFilter(new EersteTonen(venster));
}

void beeldvenster_bovenop(QWidget* venster, bool bovenop) {
  // the always-on-top band of the window manager is never used: it would cover the questions
  if (venster->windowFlags() & Qt::WindowStaysOnTopHint) {
    const Qt::WindowFlags vlaggen = venster->windowFlags() & ~Qt::WindowStaysOnTopHint;
    venster->overrideWindowFlags(vlaggen);
    if (QWindow* w = venster->windowHandle()) w->setFlags(vlaggen);
  }
  if (bovenop && venster->isVisible()) venster->raise();
}

QRect beeldvenster_plek(const QWidget* venster) {
  if (Stapeling* s = stapeling(venster)) return s->plek();
  return QRect(venster->pos(), venster->size());
}

}  // namespace platform
