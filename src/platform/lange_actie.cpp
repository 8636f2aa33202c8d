#include "platform/lange_actie.h"

#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <string>
#include <utility>

namespace platform {

namespace {

std::vector<std::function<void()>>& eindewaarnemers() {
  static std::vector<std::function<void()>> lijst;
  return lijst;
}

struct Toestand {
  std::vector<const Actiesoort*> soorten;
  std::vector<LangeActie*> lopend;
  std::function<void()> einde;
  bool einde_gevraagd = false;
  std::function<void(LangeActie&, bool)> waarnemer;
};

Toestand& toestand() {
  static Toestand t;
  // The kinds stay (they are defined once, with the code); what runs and what was asked goes.
  static const bool herstel = herstel_aanmelden([] {
    t.lopend.clear();
    t.einde = nullptr;
    t.einde_gevraagd = false;
    t.waarnemer = nullptr;
  });
  (void)herstel;
  return t;
}

// Runs `werk` on the loop once the code in hand has returned to it.
void daarna(std::function<void()> werk) {
  if (auto* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(werk), Qt::QueuedConnection);
  else
    werk();
}

}  // namespace

Actiesoort::Actiesoort(const char* naam) : naam_(naam) { toestand().soorten.push_back(this); }

std::vector<const Actiesoort*> actiesoorten() { return toestand().soorten; }

// Takes the close of the action's window: refused while the action runs, carried out after it.
class LangeActie::Filter : public QObject {
 public:
  explicit Filter(LangeActie& a) : actie_(a) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == actie_.venster_.data() && e->type() == QEvent::Close) {
      e->ignore();
      (void)actie_.venster_sluiten();
      return true;
    }
    return false;
  }

 private:
  LangeActie& actie_;
};

LangeActie::LangeActie(const Actiesoort& soort, QObject* venster, std::function<bool()> vraag)
    : soort_(soort), venster_(venster), vraag_(std::move(vraag)) {
  auto& t = toestand();
  // An action that starts while the program is ending stops at its first safe point.
  stoppen_ = t.einde_gevraagd;
  if (venster_) {
    filter_ = new Filter(*this);
    venster_->installEventFilter(filter_);
  }
  t.lopend.push_back(this);
  if (t.waarnemer) t.waarnemer(*this, true);
}

LangeActie::~LangeActie() {
  auto& t = toestand();
  if (t.waarnemer) t.waarnemer(*this, false);
  t.lopend.erase(std::remove(t.lopend.begin(), t.lopend.end(), this), t.lopend.end());
  if (filter_) {
    // The window may have gone with its owner meanwhile; the filter is deleted with it then.
    delete filter_;
    filter_ = nullptr;
  }
  if (sluiten_ && venster_) {
    QPointer<QObject> v = venster_;
    // the close the action held back, now that it has ended
    daarna([v] {
      if (v) QMetaObject::invokeMethod(v.data(), "close");
    });
  }
  if (t.lopend.empty() && t.einde_gevraagd) {
    t.einde_gevraagd = false;
    if (auto einde = std::exchange(t.einde, nullptr)) daarna(std::move(einde));
  }
}

bool LangeActie::venster_sluiten() {
  if (sluiten_ || vraag_open_) return true;
  if (vraag_) {
    vraag_open_ = true;
    const bool ja = vraag_();
    vraag_open_ = false;
    if (!ja) return false;
  }
  stoppen_ = true;
  sluiten_ = true;
  return true;
}

bool lange_actie_bezig() { return !toestand().lopend.empty(); }

bool lange_actie_stoppen() {
  bool stoppen = false;
  for (const LangeActie* a : toestand().lopend) stoppen = a->stoppen() || stoppen;
  return stoppen;
}

LangeActie* huidige_lange_actie() {
  const auto& l = toestand().lopend;
  return l.empty() ? nullptr : l.back();
}

void bij_lange_actie(std::function<void(LangeActie&, bool)> waarnemer) { toestand().waarnemer = std::move(waarnemer); }

bool einde_na_lange_acties(std::function<void()> einde) {
  auto& t = toestand();
  if (t.lopend.empty()) return false;
  for (LangeActie* a : t.lopend) a->stop_vragen();
  t.einde_gevraagd = true;
  t.einde = std::move(einde);
  for (const auto& w : eindewaarnemers()) w();
  return true;
}

void bij_einde(std::function<void()> waarnemer) { eindewaarnemers().push_back(std::move(waarnemer)); }

bool einde_gevraagd() { return toestand().einde_gevraagd; }

void afgebroken_melden(int gedaan, int totaal) {
  if (toestand().einde_gevraagd) return;
  MsgBox(schermmelding(1062, "Afdrukken afgebroken: %1 van %2 gedaan; de gedrukte pagina's zijn volledig",
                       {std::to_string(gedaan), std::to_string(totaal)}),
         vbOKOnly | vbExclamation);
}

}  // namespace platform
