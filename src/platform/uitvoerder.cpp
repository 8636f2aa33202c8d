#include "platform/uitvoerder.h"

#include "platform/herstel.h"
#include "platform/lange_actie.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {
// Counted on the window's thread only.
int& gebruik() {
  static int n = 0;
  return n;
}
std::vector<std::function<void()>>& uitgesteld() {
  static std::vector<std::function<void()>> v;
  return v;
}
bool op_vensterdraad() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}
void uitgestelde_uitvoeren() {
  // a command kept meets the device calls of a later wait as it met the first
  auto opdrachten = std::exchange(uitgesteld(), {});
  for (auto& o : opdrachten)
    if (!uitstellen_tijdens_apparaatgebruik(o)) o();
}
}  // namespace

Apparaatgebruik::Apparaatgebruik() {
  if (op_vensterdraad()) ++gebruik();
}

Apparaatgebruik::~Apparaatgebruik() {
  if (!op_vensterdraad()) return;
  if (--gebruik() == 0 && !uitgesteld().empty())
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
      if (gebruik() == 0) uitgestelde_uitvoeren();
    });
}

bool apparaat_in_gebruik() { return op_vensterdraad() && gebruik() > 0; }

bool uitstellen_tijdens_apparaatgebruik(std::function<void()> opdracht) {
  if (!apparaat_in_gebruik()) return false;
  uitgesteld().push_back(std::move(opdracht));
  return true;
}

namespace {
// Set on each exchange thread, for the whole of its life.
thread_local bool uitwisselingsdraad = false;
std::mutex einde_m;
std::condition_variable einde_cv;
std::atomic<bool>& einde() {
  static std::atomic<bool> e{false};
  static const bool herstel = herstel_aanmelden([] { e = false; });
  (void)herstel;
  return e;
}
}  // namespace

namespace {
const Actiesoort kApparaataanroep("Apparaataanroep");
}  // namespace

Wachten_beeindigd::Wachten_beeindigd() : Apparaatfout("einde") {}

void apparaatwachten_beeindigen() {
  {
    std::lock_guard l(einde_m);
    einde() = true;
  }
  einde_cv.notify_all();
}

bool apparaatwachten_beeindigd() { return einde(); }

void apparaatwachten_nagaan() {
  if (uitwisselingsdraad && einde()) throw Wachten_beeindigd();
}

void apparaatwachten_slapen(int ms) {
  if (ms <= 0) return apparaatwachten_nagaan();
  if (!uitwisselingsdraad) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  std::unique_lock l(einde_m);
  if (einde_cv.wait_for(l, std::chrono::milliseconds(ms), [] { return einde().load(); })) throw Wachten_beeindigd();
}

struct Uitvoerder::Taak {
  const std::function<void()>* f = nullptr;
  std::exception_ptr fout;
  std::atomic<bool> klaar{false};
  std::mutex m;
  std::condition_variable cv;
  QAbstractEventDispatcher* wekken = nullptr;  // the waiting window thread's loop, or none
};

Uitvoerder::Uitvoerder() = default;

Uitvoerder::~Uitvoerder() { stoppen(); }

bool Uitvoerder::bezig() const { return *lopend_ > 0; }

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
  uitwisselingsdraad = true;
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
    ++*lopend_;
  }
  // the count outlives the object: the crew's input handled during the wait may end it
  const auto lopend = lopend_;
  cv_.notify_all();

  if (t->wekken) {
    const Apparaatgebruik gebruik;
    // The window goes on while the call is under way: it repaints, runs its timers and takes the
    // crew's keys and clicks as they come, so none waits for the unit, and none is held back to
    // land in a box that opens after the call.
    // The call has no window of its own. The program's end asked meanwhile (its main window
    // closed, the system's request) cuts the unit's waits short: the call returns soon with
    // `Wachten_beeindigd`, and the end follows once its caller is done.
    LangeActie actie(kApparaataanroep, nullptr);
    bool ingekort = false;
    while (!t->klaar) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      if (!ingekort && actie.stoppen()) {
        apparaatwachten_beeindigen();
        ingekort = true;
      }
    }
  } else {
    std::unique_lock l(t->m);
    t->cv.wait(l, [&] { return t->klaar.load(); });
  }
  // The call counts as under way until its caller has it back: a timer that runs in the wait's
  // last round of events still sees the object busy and skips its tick.
  --*lopend;
  if (t->fout) std::rethrow_exception(t->fout);
}

}  // namespace platform
