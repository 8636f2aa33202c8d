#include "drivers/dataunit/kader/kader.h"

#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "platform/schrijffout.h"
#include "platform/apparaatfouten.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cmath>
#include <typeinfo>

namespace kader {

std::string Rij::opentekst() const {
  return fouttekst.empty() ? platform::fouttekst(platform::Fout::ongeldig_poortnummer) : fouttekst;
}

Kader::Kader(Rij rij, platform::Klok& klok) : rij_(std::move(rij)), klok_(klok) {}

Kader::~Kader() {
  levend_.reset();
  // the port object goes on the thread that used it
  uitvoerder().uitvoeren([this] { poort_.reset(); });
  uitvoerder().stoppen();
}

platform::Poort& Kader::poort(const std::string& lid) {
  if (!poort_) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::object_niet_gezet, lid));
  return *poort_;
}

void Kader::onbeantwoord(Herkenner heel, int wacht_ms, std::string ontvangen, std::size_t aantal, bool waarde,
                         int herstel, int stilte_ms) {
  if (aantal == 0) return beantwoord();
  const int wacht = std::max(wacht_ms, 1);
  uitstaand_ = Uitstaand{std::move(heel), wacht, aantal, std::move(ontvangen), waarde,
                         klok_.ms() + (herstel >= 0 ? herstel : herstel_ms(wacht)), std::max(stilte_ms, 0), klok_.ms()};
}

std::optional<std::string> Kader::bevestiging_afwachten(platform::Poort& p, const Herkenner& heel, int wacht_ms,
                                                        std::string gekomen, std::int64_t verzonden) {
  const int wacht = std::max(wacht_ms, 1);
  // as long as a reply to that request is owed
  const auto eind = (verzonden >= 0 ? verzonden : klok_.ms()) + wacht + herstel_ms(wacht);
  const int lengte = p.InputLen();
  p.InputLen(0);
  for (;;) {
    if (p.InBufferCount() > 0) gekomen += p.Input();
    if (heel(gekomen) > 0) {
      p.InputLen(lengte);
      return gekomen;
    }
    const auto over = eind - klok_.ms();
    if (over <= 0) break;
    p.wacht_op_invoer(p.InBufferCount() + 1, static_cast<int>(std::min<std::int64_t>(over, 30)));
  }
  p.InputLen(lengte);
  // given up: what comes now goes before the next request, once the line is quiet
  onbeantwoord(heel, wacht, std::move(gekomen), 1, true, 0);
  return std::nullopt;
}

void Kader::beantwoord() { uitstaand_.reset(); }

bool Kader::vrij_voor_verzoek(platform::Poort& p, int wacht_ms) {
  if (!uitstaand_) return true;
  // a reply given up while this read waited for it: the read took its wait, the next one asks
  const bool wachtte = uitstaand_->herstel > klok_.ms();
  bool opgegeven = false;
  auto eind = klok_.ms() + std::max(uitstaand_->wacht_ms, wacht_ms);
  // a line quiet since a repeat's reply was taken: this read waits till the requests still owed are
  // known lost, and asks the unit
  if (uitstaand_->stilte_ms > 0 && uitstaand_->ontvangen.empty())
    eind = std::max(eind, uitstaand_->laatst + uitstaand_->stilte_ms);
  const bool vrij = lijn_vrijmaken(p, eind, &opgegeven);
  return vrij && !(opgegeven && wachtte);
}

void Kader::lijn_voor_schrijven(platform::Poort& p) {
  if (!uitstaand_) return;
  // the write waits as long as the reply owed may come, and goes once it is given up
  if (!lijn_vrijmaken(p, std::max(uitstaand_->herstel, klok_.ms() + uitstaand_->wacht_ms))) schrijven_mislukt();
}

void Kader::schrijven_mislukt() { throw Onbevestigd(kader::tekst::geen_reactie()); }

void Kader::voorzetten_nagaan(const std::function<void()>& schrijven,
                              const std::function<std::optional<double>()>& teruglezen, double waarde, double marge) {
  try {
    schrijven();
  } catch (const Onbevestigd&) {
    std::optional<double> terug;
    try {
      terug = teruglezen();
    } catch (const std::exception&) {
      // the unit's counter could not be read: the write stays unacknowledged
    }
    if (terug && std::fabs(*terug - waarde) <= marge) return;
    throw;
  }
}

void Kader::schrijven_geweigerd(const std::string& tekst) { throw platform::Schrijffout(tekst); }

bool Kader::lijn_vrijmaken(platform::Poort& p, std::int64_t eind, bool* opgegeven) {
  auto& u = *uitstaand_;
  // a chattering unit fills this without end: the newest bytes are the ones that can hold the reply
  constexpr std::size_t kBewaren = 4096;
  constexpr int kStilteMs = 30;
  const auto nemen = [&] {
    const int lengte = p.InputLen();
    p.InputLen(0);
    const std::string nieuw = p.InBufferCount() > 0 ? p.Input() : std::string();
    p.InputLen(lengte);
    u.ontvangen += nieuw;
    if (u.ontvangen.size() > kBewaren) u.ontvangen.erase(0, u.ontvangen.size() - kBewaren);
    if (!nieuw.empty()) u.laatst = klok_.ms();
    return !nieuw.empty();
  };
  // part of a reply owed came before, none of them whole, and no more of it yet (where the
  // replies to repeats are owed, the later ones may still be on their way)
  const bool deel_gekomen = u.aantal <= 1 && !u.ontvangen.empty() &&
                            (!u.heel || u.heel(u.ontvangen) == 0);
  bool stil = false, kwam = false;
  for (;;) {
    const bool nieuw = nemen();
    kwam = kwam || nieuw;
    const bool gekomen = u.heel ? u.heel(u.ontvangen) >= u.aantal : !u.ontvangen.empty() && !nieuw && stil;
    if (gekomen) {
      // what came of it goes with the flush before the request
      uitstaand_.reset();
      return true;
    }
    if (u.stilte_ms > 0 && u.ontvangen.empty() && klok_.ms() - u.laatst >= u.stilte_ms) {
      // nothing at all came since the reply taken: the requests still owed were lost, and the
      // line is free at once
      uitstaand_.reset();
      return true;
    }
    if (klok_.ms() >= u.herstel) {
      // Given up: the unit lost the request. What it sends now goes before the next request,
      // once the line is quiet (a chattering line within the owed wait); a line that gave
      // nothing through the whole owed time is quiet already. Quiet is a pause longer than one
      // within a reply cut in halves, or within chatter a busy machine held up: a quarter of the
      // wait; the late reply after such a pause is no answer to the next request.
      const auto grens = klok_.ms() + std::max(u.wacht_ms, 100);
      const int stilte = std::max(kStilteMs, u.wacht_ms / 4);
      if (!u.ontvangen.empty() || p.InBufferCount() > 0)
        while (klok_.ms() < grens &&
               p.wacht_op_invoer(p.InBufferCount() + 1,
                                 static_cast<int>(std::min<std::int64_t>(stilte, grens - klok_.ms()))) > 0)
          nemen();
      uitstaand_.reset();
      if (opgegeven) *opgegeven = true;
      return true;
    }
    const auto over = eind - klok_.ms();
    if (over <= 0) {
      // Still owed after the wait. A reply that is a value keeps the line, unless part of it came
      // and then nothing for the whole wait: the rest of a reply cut short never comes.
      if (u.waarde && !(deel_gekomen && !kwam)) return false;
      uitstaand_.reset();
      return true;
    }
    stil = p.wacht_op_invoer(p.InBufferCount() + 1, static_cast<int>(std::min<std::int64_t>(over, kStilteMs))) == 0;
  }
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
      melding(blnValue ? kader::tekst::poort_al_open() : kader::tekst::poort_al_dicht());
      return;
    }
    if (blnValue) {
      p.Settings(rij_.settings);
      p.Handshaking(rij_.handshaking);
    }
    const std::string tekst = blnValue ? rij_.opentekst() : std::string();
    // a reply owed on the line before is no concern of the port opened again
    uitstaand_.reset();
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
  if (typeid(test) != typeid(*this)) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "settings"));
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

int herstel_ms(int wacht_ms) { return std::max(kHerstelMs - wacht_ms, 1000); }

double getal_argument(const platform::Waarde& w, const std::string& lid) {
  if (w.soort() != platform::Waarde::Soort::tekst) return w.getal();
  const auto g = platform::punt_of_komma_getal(w.tekst());
  if (!g) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, lid));
  return *g;
}

namespace tekst {
std::string geen_reactie() { return platform::schermmelding(1050, "De DE reageert niet"); }
std::string niet_aanvaard() { return platform::schermmelding(1051, "Opdracht niet aanvaard door de DE"); }
std::string antwoord_te_kort() { return platform::schermmelding(1052, "Antwoord van de DE te kort"); }
std::string controlegetal_fout() { return platform::schermmelding(1053, "Controlegetal van het antwoord van de DE klopt niet"); }
std::string vorm_fout() { return platform::schermmelding(1054, "Vorm van het antwoord van de DE niet in orde"); }
std::string bytes_niet_gelezen(const std::string& aantal, const std::string& opdracht) {
  return platform::schermmelding(1055, "%1 bytes niet gelezen bij opdracht &H%2", {aantal, opdracht});
}
std::string aangevuld_met_nullen() { return platform::schermmelding(1056, "aangevuld met nullen"); }
std::string poort_al_open() { return platform::schermmelding(1057, "De poort is al open"); }
std::string poort_al_dicht() { return platform::schermmelding(1058, "De poort is al gesloten"); }
std::string in_invoerbuffer() { return platform::schermmelding(1059, "In de invoerbuffer: "); }
}  // namespace tekst

}  // namespace kader
