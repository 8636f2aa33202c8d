#include "platform/databankwerk.h"

#include "platform/lange_actie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

const Actiesoort kDatabankwerk("Databankwerk");

struct Werkstaat {
  std::function<void()> werk;
  std::atomic<bool> afgebroken{false};
  std::exception_ptr fout;
  std::mutex m;
  std::condition_variable cv;
  bool klaar = false;
  bool wekken = false;  // the caller waits in the window's loop and is woken through it
};

// The work's own state, on its thread.
thread_local const Werkstaat* eigen = nullptr;

struct Achtergelaten {
  std::shared_ptr<Werkstaat> staat;
  std::thread draad;
};

std::mutex lijst_m;
std::vector<Achtergelaten>& achtergelaten() {
  static std::vector<Achtergelaten> v;
  return v;
}

bool is_klaar(Werkstaat& s) {
  std::lock_guard l(s.m);
  return s.klaar;
}

// Lets go of the threads of left work that has ended.
void opruimen() {
  std::vector<Achtergelaten> klaar;
  {
    std::lock_guard l(lijst_m);
    auto& v = achtergelaten();
    for (auto it = v.begin(); it != v.end();) {
      if (is_klaar(*it->staat)) {
        klaar.push_back(std::move(*it));
        it = v.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& a : klaar) a.draad.join();
}

void einde_aanmelden() {
  static bool aangemeld = false;
  if (aangemeld || !QCoreApplication::instance()) return;
  aangemeld = true;
  // The toolkit's end: work left running gets the time its driver's own limits give it, so that
  // it has closed its connection before the registry of connections goes.
  qAddPostRoutine([] {
    aangemeld = false;
    (void)achtergelaten_werk_afwachten(10000);
  });
}

void draaien(const std::shared_ptr<Werkstaat>& s) {
  eigen = s.get();
  try {
    s->werk();
  } catch (...) {
    s->fout = std::current_exception();
  }
  // what the work held goes on its own thread
  s->werk = nullptr;
  std::lock_guard l(s->m);
  s->klaar = true;
  s->cv.notify_all();
  if (s->wekken)
    if (auto* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

}  // namespace

bool werk_afgebroken() { return eigen && eigen->afgebroken.load(); }

Werkuitkomst begrensd_uitvoeren(std::function<void()> werk, int limiet_ms, QObject* venster) {
  opruimen();
  auto s = std::make_shared<Werkstaat>();
  s->werk = std::move(werk);
  auto* app = QCoreApplication::instance();
  const bool vensterdraad = app && QThread::currentThread() == app->thread();
  s->wekken = vensterdraad;
  if (vensterdraad) einde_aanmelden();
  std::thread draad([s] { draaien(s); });

  Werkuitkomst uit = Werkuitkomst::klaar;
  if (vensterdraad) {
    LangeActie actie(kDatabankwerk, venster);
    QElapsedTimer klok;
    klok.start();
    // wakes the loop at the bound
    QTimer grens;
    grens.setSingleShot(true);
    grens.start(std::max(0, limiet_ms));
    while (!is_klaar(*s)) {
      if (actie.stoppen()) {
        uit = Werkuitkomst::gestopt;
        break;
      }
      if (klok.elapsed() >= limiet_ms) {
        uit = Werkuitkomst::limiet;
        break;
      }
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  } else {
    std::unique_lock l(s->m);
    if (!s->cv.wait_for(l, std::chrono::milliseconds(std::max(0, limiet_ms)), [&] { return s->klaar; }))
      uit = Werkuitkomst::limiet;
  }

  {
    std::lock_guard l(s->m);
    s->wekken = false;
    if (s->klaar) uit = Werkuitkomst::klaar;
  }
  if (uit != Werkuitkomst::klaar) {
    s->afgebroken = true;
    std::lock_guard l(lijst_m);
    achtergelaten().push_back({s, std::move(draad)});
    return uit;
  }
  draad.join();
  if (s->fout) std::rethrow_exception(s->fout);
  return uit;
}

bool achtergelaten_werk_afwachten(int ms) {
  QElapsedTimer klok;
  klok.start();
  for (;;) {
    opruimen();
    std::shared_ptr<Werkstaat> wacht;
    {
      std::lock_guard l(lijst_m);
      if (achtergelaten().empty()) return true;
      wacht = achtergelaten().front().staat;
    }
    const qint64 rest = ms - klok.elapsed();
    if (rest <= 0) break;
    std::unique_lock l(wacht->m);
    wacht->cv.wait_for(l, std::chrono::milliseconds(rest), [&] { return wacht->klaar; });
  }
  // Work whose driver takes no limit at all holds up no end: its thread goes with the process.
  std::lock_guard l(lijst_m);
  for (auto& a : achtergelaten()) a.draad.detach();
  achtergelaten().clear();
  return false;
}

}  // namespace platform
