#include "opstartmeting.h"

#include "platform/forms/bestandslijst.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const QEvent::Type kKlaar = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kEinde = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kAntwoord = static_cast<QEvent::Type>(QEvent::registerEventType());

// The answer to a box of the start, once it takes input.
struct Antwoord : QEvent {
  explicit Antwoord(QDialog* d) : QEvent(kAntwoord), vraag(d) {}
  QPointer<QDialog> vraag;
};

double cpu_seconden() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wand_seconden() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QWidget* widget_van(const QWindow* w) {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowHandle() == w) return t;
  return nullptr;
}

std::string tekst_van(const QDialog* vraag) {
  const auto* doos = qobject_cast<const QMessageBox*>(vraag);
  QString t = doos ? doos->text() : vraag->windowTitle();
  t.replace('\n', ' ').replace('\r', ' ');
  return t.toStdString();
}

// Posted at low priority: it is handled once every event posted before it is, the paints of the
// windows included, which Qt posts at that priority too.
void na_alles_posten(QObject* o, QEvent* e) { QCoreApplication::postEvent(o, e, Qt::LowEventPriority); }

[[noreturn]] void einde(const std::string& uit, int code) {
  std::printf("%s\n", uit.c_str());
  std::fflush(stdout);
  std::_Exit(code);
}

}  // namespace

Opstartmeting::Opstartmeting() {
  if (qEnvironmentVariableIsSet("KV_EERSTE_OPENEN")) soort_ = Soort::openen;
  else if (qgetenv("KV_OPSTART_STOP") == "venster") soort_ = Soort::venster;
  else if (qEnvironmentVariableIsSet("KV_OPSTART_STOP")) soort_ = Soort::eerste_vraag;
  if (soort_ != Soort::geen) qApp->installEventFilter(this);
}

Opstartmeting::~Opstartmeting() {
  if (soort_ != Soort::geen) qApp->removeEventFilter(this);
}

void Opstartmeting::hoofdvenster_klaar(QWidget* venster) {
  if (soort_ == Soort::geen) return;
  hoofdvenster_ = venster;
  if (venster->windowHandle() && venster->windowHandle()->isExposed()) klaar_melden();
}

void Opstartmeting::klaar_melden() {
  if (gemeld_) return;
  gemeld_ = true;
  na_alles_posten(this, new QEvent(kKlaar));
}

bool Opstartmeting::eventFilter(QObject* o, QEvent* e) {
  // a box hidden and shown again with another text is the next box, and so is a box standing on
  // the screen that shows again with its next message (a series of messages in one box)
  if (e->type() == QEvent::Hide && qobject_cast<QDialog*>(o)) o->setProperty("kv_opstartmeting", false);
  QWidget* w = nullptr;
  auto* d = e->type() == QEvent::Show ? qobject_cast<QDialog*>(o) : nullptr;
  if (d && d->windowHandle() && d->windowHandle()->isExposed()) {
    d->setProperty("kv_opstartmeting", false);
    w = d;
  } else if (e->type() == QEvent::Expose && o->isWindowType() && static_cast<QWindow*>(o)->isExposed()) {
    w = widget_van(static_cast<QWindow*>(o));
  } else {
    return false;
  }
  if (hoofdvenster_ && w == hoofdvenster_) {
    klaar_melden();
  } else if (auto* vraag = qobject_cast<QDialog*>(w)) {
    // a window manager may expose a box more than once: each box counts and is answered once
    if (vraag->property("kv_opstartmeting").toBool()) return false;
    vraag->setProperty("kv_opstartmeting", true);
    if (openen_begonnen_) {
      // the time to the first box: what the crew waits before the opening asks anything
      if (dozen_.empty()) {
        char t[64];
        std::snprintf(t, sizeof t, " %.9f %.9f", cpu_seconden() - cpu_begin_, wand_seconden() - wand_begin_);
        eerste_doos_ = t;
      }
      dozen_ += "\nbox: " + tekst_van(vraag);
    }
    if (soort_ == Soort::eerste_vraag) {
      if (!vraag_) vraag_ = vraag;
      klaar_melden();
    } else {
      na_alles_posten(this, new Antwoord(vraag));
    }
  }
  return false;
}

bool Opstartmeting::event(QEvent* e) {
  if (e->type() == kKlaar) {
    if (soort_ == Soort::openen) {
      openen();
      return true;
    }
    if (vraag_) einde("box: " + tekst_van(static_cast<QDialog*>(vraag_)), 0);
    const auto* lijst = hoofdvenster_ ? hoofdvenster_->findChild<platform::Bestandslijst*>("File1") : nullptr;
    einde(std::to_string(lijst ? lijst->count() : 0), 0);
  }
  if (e->type() == kEinde) {
    char t[64];
    std::snprintf(t, sizeof t, "%.9f %.9f", cpu_seconden() - cpu_begin_, wand_seconden() - wand_begin_);
    einde(std::string(t) + eerste_doos_ + dozen_, 0);
  }
  if (e->type() == kAntwoord) {
    // Yes where the box asks, else OK, as the crew answers the start's boxes
    QDialog* vraag = static_cast<Antwoord*>(e)->vraag;
    if (!vraag || !vraag->isVisible()) return true;
    auto* doos = qobject_cast<QMessageBox*>(vraag);
    QAbstractButton* knop = nullptr;
    if (doos) knop = doos->button(QMessageBox::Yes) ? doos->button(QMessageBox::Yes) : doos->button(QMessageBox::Ok);
    if (knop) knop->click();
    else vraag->accept();
    return true;
  }
  return QObject::event(e);
}

void Opstartmeting::openen() {
  auto* lijst = hoofdvenster_ ? hoofdvenster_->findChild<platform::Bestandslijst*>("File1") : nullptr;
  const QByteArray naam = qgetenv("KV_EERSTE_OPENEN");
  if (!lijst || !lijst->kies(naam.toStdString())) einde("not listed: " + naam.toStdString(), 3);
  openen_begonnen_ = true;
  cpu_begin_ = cpu_seconden();
  wand_begin_ = wand_seconden();
  QKeyEvent indrukken(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QKeyEvent loslaten(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(lijst, &indrukken);
  QApplication::sendEvent(lijst, &loslaten);
  na_alles_posten(this, new QEvent(kEinde));
}
