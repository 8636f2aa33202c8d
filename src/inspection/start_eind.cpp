// The start (F5) and end (F4) keys of the inspection of a pipe or manhole.
#include <cmath>

#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/boom_bediening.h"
#include "inspection/functiewissel.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "records/editorstaat.h"

namespace Inspectie {

namespace {

constexpr int kKanNiet = 596;  // message number, in the user's language

bool streng_of_put(Knoopsoort soort) { return soort == Knoopsoort::streng || soort == Knoopsoort::put; }

std::string icoon(const std::function<std::string()>& lezen) { return lezen ? lezen() : std::string(); }

}  // namespace

bool afstand_voorzetten(double waarde, bool tweede_teller_ook) {
  const auto& s = Module1::state();
  // a read waiting now gives the distance from before this preset
  Module1::afstand_gezet();
  return Module1::naar_de_schrijven("zettekst: ", [&] {
    auto& a = Module1::apparaten();
    platform::Waarde w(waarde);
    switch (s.alt_teller_type) {
      case 0:
        if (!a.objde) throw Module1::Apparaatfout("Object variable or With block variable not set: objde");
        a.objde->afstand(w);
        if (tweede_teller_ook) a.objde->afstand2(w);
        break;
      case 1:
        if (!a.alt_teller) throw Module1::Apparaatfout("Object variable or With block variable not set: alt_teller");
        a.alt_teller->teller_zetten(pulsen_voor_afstand(waarde, s.pulsen_meter));
        break;
      case 2:
        if (!a.objde) throw Module1::Apparaatfout("Object variable or With block variable not set: objde");
        a.objde->afstand2(w);
        break;
      default: break;
    }
  });
}

Afstandvoorzet afstandvoorzet(int de_type) {
  if (de_type == 6) return {0.01, ".01"};
  return {0, ".00"};
}

long pulsen_voor_afstand(double afstand, int pulsen_meter) {
  // The default rounding of the machine sends halves to the even neighbour.
  return std::lrint(afstand * pulsen_meter);
}

void Waarnemingsinvoer::timers_terug(bool camerapositie) {
  if (camerapositie) timer_zetten(kTimerCamerapositie, true);
  timer_zetten(kTimerDigvid, true);
  timer_zetten(kTimerRecorder, true);
}

int Waarnemingsinvoer::regel_invoegen(platform::Knoop* node) {
  const std::string regel = Module1::waarregel_samenstellen(Module1::records());
  int id = 0;
  rijen_.regel_in_boom_invoegen(node, regel, id);
  return id;
}

void Waarnemingsinvoer::automatische_regels(platform::Knoop* node, bool start, const std::string& richting,
                                            bool afstand_lezen) {
  const std::string ander = richting == "1" ? "2" : "1";
  const std::string opmerking = start ? "Start" : "End";
  // A line of the kind that is there already, in this direction, is not written again.
  for (int i = 0; i < node->Count(); ++i) {
    const std::string& cel = node->Item(i)->Cells(1000);
    if (cel.size() <= Module1::kSleutelLengte) continue;
    const auto velden = Module1::splitsen(std::string_view(cel).substr(Module1::kSleutelLengte), '|');
    if (velden.size() > 2 && velden[2] == ander) continue;
    if (velden.size() > 16 && (velden[6] == "BDB" || velden[6] == "DDB") && Module1::bijsnijden(velden[16]) == opmerking)
      return;
  }
  auto& s = Module1::state();
  auto& r = Module1::records();
  auto& afstand = Module1::evaluatie().huidige_afstand;
  const std::string videotijd = start ? "00:00:00" : records::staat().videotellerstand;
  const bool streng = knoopsoort(*node) == Knoopsoort::streng;
  const int id = node->ItemId();
  if (afstand_lezen) Module1::lees_afstand_uit_de(afstand);
  const std::string lengte = start ? "0" : afstand.tekst();

  Module1::waarneming_leegmaken();
  r.waar_afstand = lengte;
  r.waar_hoofdcode = streng ? "BDB" : "DDB";
  r.waar_referentie = streng ? r.riool_waarden[0] : r.put_waarden[0];
  r.waar_putonderdeel = streng ? richting : " ";
  r.waar_videotijd = videotijd;
  r.waar_digitale_video = s.opname_bestand;
  r.waar_opmerking = opmerking;
  if (regel_invoegen(node) == 0) return;  // not written; the user has been told
  Module1::haken().waarnemingen_van_knoop_bijwerken(node);
  if (!(start && richting == "1")) boom_.SetSelected(id);
  if (!streng) return;

  // The node line: the kind of the start or end node, chosen from the pick list.
  const std::string code = start == (richting == "1") ? "BCD" : "BCE";
  Module1::waarneming_leegmaken();
  r.waar_hoofdcode = code;
  // Closed without a choice: no node line, and the key goes on.
  if (!venster.soort_put_kiezen || !venster.soort_put_kiezen(knooppuntsoorten(code)) || r.waar_kar1.getrimd().empty())
    return;
  r.waar_afstand = lengte;
  r.waar_referentie = r.riool_waarden[0];
  r.waar_putonderdeel = richting;
  r.waar_videotijd = videotijd;
  r.waar_digitale_video = s.opname_bestand;
  r.waar_opmerking = !start && richting == "1" ? r.riool_waarden[5] : r.riool_waarden[3];
  const int nieuw = regel_invoegen(node);
  if (nieuw == 0) return;
  const std::string cel = boom_.ExtractNode(nieuw)->Cells(1000);
  s.waarneming_invoer_bezig = false;
  if (start) rijen_.waarneming_naar_scherm = false;
  Module1::haken().waarnemingen_van_knoop_bijwerken(node);
  // The refresh orders the pipe's lines over its rows: the completion gets the row that holds
  // the node line now, not the row it was appended in.
  const platform::Knoop* rij = rij_van_regel(node, cel);
  s.geselecteerde_rij = rij ? rij->ItemId() : nieuw;
}

void Waarnemingsinvoer::aftellen() {
  if (venster.aftelvak_tonen) venster.aftelvak_tonen(true);
  // Each number stands until its whole second since the start has passed, on the monotonic
  // clock: the countdown ends after ten seconds whatever the time of day.
  const int64_t t0 = nu();
  int i = 0;
  do {
    if (venster.aftelvak_tekst) venster.aftelvak_tekst(std::to_string(10 - i));
    gebeurtenissen();
    wachten_tot(t0 + (i + 1) * int64_t{1000});
    platform::Beep();
    ++i;
  } while (nu() - t0 < 10000);
  if (venster.aftelvak_tonen) venster.aftelvak_tonen(false);
}

bool Waarnemingsinvoer::start_toets(platform::Knoop* node) {
  auto& s = Module1::state();
  // The viewer function writes nothing.
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return true;
  }
  start_bezig = true;
  for (const char* t : {kTimerDigvid, kTimerRecorder, kTimerCamerapositie}) timer_zetten(t, false);
  const Knoopsoort soort = knoopsoort(*node);
  if (!streng_of_put(soort)) {
    platform::MsgBox(soort == Knoopsoort::waarneming ? Module1::schermmelding(53) : Module1::schermmelding(kKanNiet));
    focus();
    timers_terug(true);
    start_bezig = false;
    return true;
  }
  start_eind_bezig = true;
  const int id = node->ItemId();
  const std::string richting = records::staat().inspectierichting;
  if (s.inspectiesysteem == 1 && (richting == "1" || richting == "2")) {
    auto& afstand = Module1::evaluatie().huidige_afstand;
    Module1::lees_afstand_uit_de(afstand);
    if (Module1::huidige_afstand_getal() != 0) {
      const int antwoord = platform::MsgBox(Module1::schermmelding(196), platform::vbYesNoCancel | platform::vbDefaultButton2);
      if (antwoord == platform::vbNo) {
        const auto correctie = s.afstand_correctie;
        const platform::Waarde gelezen = afstand;
        s.afstand_correctie += Module1::huidige_afstand_getal();
        s.waarnemingen_geladen = false;
        const Afstandvoorzet voorzet = afstandvoorzet(s.de_type);
        afstand = platform::Waarde(voorzet.tekst);
        // a counter that was not set counts on from where it stood
        if (s.de_poort_open && !afstand_voorzetten(voorzet.waarde)) {
          s.afstand_correctie = correctie;
          afstand = gelezen;
        }
        focus();
      } else if (antwoord == platform::vbCancel) {
        platform::MsgBox(Module1::schermmelding(192));
        timers_terug(true);
        start_bezig = false;
        start_eind_bezig = false;
        return true;
      }
    }
    automatische_regels(node, true, richting, false);
  }
  boom_.SetSelected(id);
  node = boom_.ExtractNode(id);
  auto& haken = Module1::haken();
  s.laatste_de_gegevens.clear();
  haken.gegevensblok_naar_de(node, "layout_Z1");

  const bool digitaal = s.digitale_videokaart_aanwezig;
  if (digitaal || s.video_poort_open) {
    const bool rust = digitaal ? icoon(venster.digvid_icoon) == kDigvidIcoonRust
                               : icoon(venster.recorder_icoon) == kRecorderIcoonRust;
    if (!rust) {
      platform::MsgBox(Module1::schermmelding(184));
      focus();
      start_eind_bezig = false;
      start_bezig = false;
      timers_terug(true);
      return true;
    }
    if (digitaal) haken.Picture3_Click();
    else haken.Picture5_Click();
  }
  start_eind_bezig = false;
  const bool meeloper = timer_loopt(kMeeloperControle);
  timer_zetten(kMeeloperControle, false);
  aftellen();
  timer_zetten(kMeeloperControle, meeloper);
  s.laatste_de_gegevens.clear();
  haken.gegevensblok_naar_de(boom_.ExtractNode(id), "layout_DE");
  start_bezig = false;
  return false;
}

bool Waarnemingsinvoer::eind_toets(platform::Knoop* node) {
  auto& s = Module1::state();
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return true;
  }
  for (const char* t : {kTimerDigvid, kTimerCamerapositie, kTimerRecorder}) timer_zetten(t, false);
  while (knoopsoort(*node) == Knoopsoort::waarneming && node->Parent()) {
    node = node->Parent();
    boom_.SetSelected(node->ItemId());
  }
  const Knoopsoort soort = knoopsoort(*node);
  if (!streng_of_put(soort)) {
    platform::MsgBox(Module1::schermmelding(kKanNiet));
    focus();
    timers_terug(false);
    return true;
  }
  start_eind_bezig = true;
  const int id = node->ItemId();
  if (s.inspectiesysteem == 1) {
    const std::string richting = records::staat().inspectierichting;
    if (richting == "1") {
      automatische_regels(node, false, richting, true);
      boom_.SetSelected(id);
    } else if (richting == "2") {
      Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand);
      automatische_regels(node, false, richting, false);
    }
    // A manhole has no node line to show: its key goes on to the recording at once.
    if (soort == Knoopsoort::streng) {
      rijen_.waarneming_naar_scherm = false;
      if (venster.afwerken_zetten) venster.afwerken_zetten(true);
      // The completion runs inside this wait; it ends after the display time on the monotonic clock.
      wachten_tot(nu() + bediening_.standtijd_waarneming + 1);
    }
  }
  if (s.digitale_videokaart_aanwezig) {
    if (icoon(venster.digvid_icoon) == kDigvidOpname) Module1::haken().Picture3_Click();
  } else if (s.video_poort_open && icoon(venster.recorder_icoon) == kRecorderOpname) {
    Module1::haken().Picture5_Click();
  }
  start_eind_bezig = false;
  if (platform::Knoop* bestand = boom_.GetNodeAtRow(0)) boom_.SetSelected(bestand->ItemId());
  for (const char* t : {kTimerCamerapositie, kTimerDigvid, kTimerRecorder}) timer_zetten(t, false);
  return false;
}

}  // namespace Inspectie
