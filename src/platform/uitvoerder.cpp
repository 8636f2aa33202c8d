#include "platform/uitvoerder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <vector>

namespace platform {

struct Uitvoerder::Taak {
  const std::function<void()>* f = nullptr;
  std::exception_ptr fout;
  std::atomic<bool> klaar{false};
  std::mutex m;
  std::condition_variable cv;
  QAbstractEventDispatcher* wekken = nullptr;  // the waiting window thread's loop, or none
};

namespace {
// Holds back mouse and key input on the window's thread while a device call waits there, and
// delivers it, in order, once the outermost call has returned.
class InvoerUitstel : public QObject {
 public:
  bool eventFilter(QObject* ontvanger, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::ContextMenu:
        uitgesteld_.push_back({ontvanger, e->clone()});
        return true;
      default:
        return false;
    }
  }
  void afleveren() {
    auto lijst = std::move(uitgesteld_);
    uitgesteld_.clear();
    for (auto& [ontvanger, e] : lijst) {
      if (ontvanger)
        QCoreApplication::postEvent(ontvanger, e);
      else
        delete e;
    }
  }

 private:
  std::vector<std::pair<QPointer<QObject>, QEvent*>> uitgesteld_;
};

int& wachtdiepte() {
  static int d = 0;  // only the window's thread touches it
  return d;
}

InvoerUitstel& invoer_uitstel() {
  static InvoerUitstel* u = new InvoerUitstel;  // lives as long as the program
  return *u;
}
}  // namespace

Uitvoerder::Uitvoerder() = default;

Uitvoerder::~Uitvoerder() { stoppen(); }

bool Uitvoerder::bezig() const {
  std::lock_guard l(m_);
  return lopend_ > 0;
}

bool Uitvoerder::op_eigen_draad() const {
  std::lock_guard l(m_);
  return draad_ && QThread::currentThread() == draad_.get();
}

void Uitvoerder::stoppen() {
  {
    std::lock_guard l(m_);
    if (!draad_) return;
    stop_ = true;
  }
  cv_.notify_all();
  draad_->wait();
  std::lock_guard l(m_);
  draad_.reset();
  stop_ = false;
}

void Uitvoerder::lus() {
  for (;;) {
    std::shared_ptr<Taak> t;
    {
      std::unique_lock l(m_);
      cv_.wait(l, [&] { return stop_ || !wachtrij_.empty(); });
      if (wachtrij_.empty()) return;
      t = wachtrij_.front();
      wachtrij_.pop_front();
    }
    try {
      (*t->f)();
    } catch (...) {
      t->fout = std::current_exception();
    }
    {
      std::lock_guard l(t->m);
      t->klaar = true;
    }
    t->cv.notify_all();
    if (t->wekken) t->wekken->wakeUp();
  }
}

void Uitvoerder::taak_uitvoeren(const std::function<void()>& f) {
  if (op_eigen_draad()) {
    f();
    return;
  }
  auto t = std::make_shared<Taak>();
  t->f = &f;
  auto* app = QCoreApplication::instance();
  const bool vensterdraad = app && QThread::currentThread() == app->thread();
  if (vensterdraad) t->wekken = QAbstractEventDispatcher::instance();
  {
    std::lock_guard l(m_);
    if (!draad_) {
      draad_.reset(QThread::create([this] { lus(); }));
      draad_->setObjectName("uitwisseling");
      draad_->start();
    }
    wachtrij_.push_back(t);
    ++lopend_;
  }
  cv_.notify_all();

  if (t->wekken) {
    // repaint and run timers while the call is under way; user input waits until it returns
    if (wachtdiepte()++ == 0) app->installEventFilter(&invoer_uitstel());
    while (!t->klaar)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (--wachtdiepte() == 0) {
      app->removeEventFilter(&invoer_uitstel());
      invoer_uitstel().afleveren();
    }
  } else {
    std::unique_lock l(t->m);
    t->cv.wait(l, [&] { return t->klaar.load(); });
  }
  // The call counts as under way until its caller has it back: a timer that runs in the wait's
  // last round of events still sees the object busy and skips its tick.
  {
    std::lock_guard l(m_);
    --lopend_;
  }
  if (t->fout) std::rethrow_exception(t->fout);
}

}  // namespace platform
