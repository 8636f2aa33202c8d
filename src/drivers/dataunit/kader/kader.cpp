#include "drivers/dataunit/kader/kader.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <typeinfo>

namespace kader {

Kader::Kader(Rij rij, platform::Klok& klok) : rij_(std::move(rij)), klok_(klok) {}

Kader::~Kader() {
  levend_.reset();
  // the port object goes on the thread that used it
  uitvoerder().uitvoeren([this] { poort_.reset(); });
  uitvoerder().stoppen();
}

platform::Poort& Kader::poort(const std::string& lid) {
  if (!poort_) throw platform::Apparaatfout("Object variable or With block variable not set: " + lid);
  return *poort_;
}

void Kader::late_antwoord_laten_passeren(platform::Poort& p) {
  if (!onbeantwoord_) return;
  onbeantwoord_ = false;
  constexpr int kLaatLimietMs = 1000, kStilteMs = 30;
  const auto begin = klok_.ms();
  int gezien = p.InBufferCount();
  while (klok_.ms() - begin < kLaatLimietMs) {
    const int n = p.wacht_op_invoer(gezien + 1, kStilteMs);
    if (n > 0 && n == gezien) break;
    gezien = n;
  }
  const int lengte = p.InputLen();
  p.InputLen(0);
  static_cast<void>(p.Input());
  p.InputLen(lengte);
}

void Kader::melding(const std::string& tekst) {
  if (meldingen_aan_) platform::MsgBox(tekst);
}

std::shared_ptr<platform::Poort> Kader::mvarComObject() {
  return uitwisseling([&] { return poort_; });
}

void Kader::mvarComObject(std::shared_ptr<platform::Poort> poort) {
  uitwisseling([&] { poort_ = std::move(poort); });
}

std::shared_ptr<platform::Poort> Kader::ComObject() {
  if (!rij_.comobject_get) ontbreekt("ComObject");
  return mvarComObject();
}

void Kader::ComObject(std::shared_ptr<platform::Poort> vNewValue) {
  uitwisseling([&] {
    poort_ = std::move(vNewValue);
    // reading PortOpen once makes a value that is no port object fail here
    if (rij_.comobject_leest_portopen) static_cast<void>(poort("ComObject").PortOpen());
  });
}

int Kader::Poort_nummer() {
  return uitwisseling([&] { return poort("Poort_nummer").CommPort(); });
}

void Kader::Poort_nummer(int iNewValue) {
  uitwisseling([&] {
    auto& p = poort("Poort_nummer");
    // while the port is open the number stays, without a word
    if (!p.PortOpen()) p.CommPort(iNewValue);
  });
}

void Kader::OpenClose(bool& blnValue) {
  uitwisseling([&] {
    if (rij_.voor_openclose) rij_.voor_openclose(*this);
    auto& p = poort("OpenClose");
    if (p.PortOpen() == blnValue) {
      melding(blnValue ? "Already open" : "Already closed");
      return;
    }
    if (blnValue) {
      p.Settings(rij_.settings);
      p.Handshaking(rij_.handshaking);
    }
    const std::string tekst = blnValue ? rij_.fouttekst : std::string();
    try {
      p.PortOpen(blnValue);
    } catch (const std::exception& e) {
      // the failure stays here: the caller learns the outcome from PortOpen
      const bool beschrijving = blnValue ? rij_.met_beschrijving : rij_.met_beschrijving || rij_.sluitfout_met_beschrijving;
      melding(beschrijving ? tekst + e.what() : tekst);
      return;
    }
    if (blnValue && rij_.na_openen) rij_.na_openen(*this);
  });
}

void Kader::settings(platform::Component& test) {
  if (typeid(test) != typeid(*this)) throw platform::Apparaatfout("Type mismatch: settings");
  if (!rij_.venster_tonen) return;
  // window work belongs to the window's thread
  auto* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread())
    QMetaObject::invokeMethod(app, [&] { rij_.venster_tonen(test); }, Qt::BlockingQueuedConnection);
  else
    rij_.venster_tonen(test);
}

void Kader::meldingen() {
  uitwisseling([&] { meldingen_aan_ = !meldingen_aan_; });
}

double getal_argument(const platform::Waarde& w, const std::string& lid) {
  if (w.soort() != platform::Waarde::Soort::tekst) return w.getal();
  const auto g = platform::punt_of_komma_getal(w.tekst());
  if (!g) throw platform::Apparaatfout("Type mismatch: " + lid);
  return *g;
}

}  // namespace kader
