/*
 * Turns button presses into commands for the scanner's client, a start or stop of the distance
 * log, and copies to and from the share folder. A press passes `controleren` first, which also
 * sets the log's path for the steps after it. While a log runs, the timer asks for a distance and
 * hands it to `log`; starting, stopping and a failed write all go through `log_stoppen`, so timer
 * and log end together. The reverse-drive sequences press the same buttons from code, checks
 * included.
 */
#include "scanner/rpp_paneel.h"

#include "core/meldingen.h"
#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "scanner/rpp_client.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <memory>
#include <thread>

namespace Scanner {
namespace {

constexpr const char* kSectie = "frm_RPP";
constexpr const char* kSleutel = "Netwerkpad_RPP";
constexpr const char* kStandaardDeel = "//RPP/data";

// The one panel's slot, with the function that empties it registered at the first call. After a
// reset `frm_RPP` builds a new panel, so a reference kept from before it no longer holds.
std::unique_ptr<Paneel>& paneel_plek() {
  static std::unique_ptr<Paneel> p;
  static const bool herstel = platform::herstel_aanmelden([] { p.reset(); });
  (void)herstel;
  return p;
}

// Events are handled during the wait, so timer ticks and window messages still arrive and can run
// code before this returns.
void wachten_met_gebeurtenissen(int ms) {
  const auto eind = platform::systeemklok().ms() + ms;
  while (platform::systeemklok().ms() < eind) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

// The reading goes into the evaluation's shared `huidige_afstand`, so a log tick also changes the
// current distance there. Nothing is read while either device is busy.
std::optional<std::string> data_unit_lezen() {
  const auto& a = Module1::apparaten();
  if (Module1::apparaat_bezig(a.objde) || Module1::apparaat_bezig(a.alt_teller)) return std::nullopt;
  auto& afstand = Module1::evaluatie().huidige_afstand;
  Module1::lees_afstand_uit_de(afstand);
  const std::string t = Module1::bijsnijden(afstand.tekst());
  // a unit that gave no distance leaves no line: a failure is never a distance
  if (t.empty() || t == "-999") return std::nullopt;
  return t;
}

}  // namespace

const char* knoptekst(int index) {
  static const char* const kTeksten[kKnoppen] = {
      "Terugrijden a",
      "Voeg scan b",
      "Live beeld c",
      "Overzichtbeeld d",
      "Snijlijn openklapbeeld op 6 uur",
      "Snijlijn openklapbeeld op 12 uur",
      "Resolutie in Y-richting",
      "Klap opname horizontaal om",
      "Corrigeer laatste opnamereeks",
      "Toon mof links van positie (bij overzichtsbeeld)",
      "Toon mof rechts van positie (bij overzichtsbeeld)",
      "Toon eerste mof (bij overzichtsbeeld)",
      "Toon laatste mof (bij overzichtsbeeld)",
      "Versie nummer",
      "Rioolgegevens naar RPP",
      "Lees BMP's van RPP",
  };
  return index >= 0 && index < kKnoppen ? kTeksten[index] : "";
}

// Must agree with the switch in `Command1_Click`: the indices excluded here are those that end in
// its default branch.
bool knop_heeft_actie(int index) { return !(index == 6 || index == 7 || (index >= 9 && index <= 13)); }

// The timer is a child of the panel, so Qt deletes it with the panel. It is only configured here;
// ticks begin in `log_starten`.
Paneel::Paneel(platform::Klok& klok) : Timer1(new QTimer(this)), log(klok), afstand_lezer(data_unit_lezen) {
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Paneel::~Paneel() = default;

void Paneel::laden() { Text3 = platform::GetSetting("Kartodeel_EN", kSectie, kSleutel, kStandaardDeel); }

void Paneel::melden(const std::string& fout) { platform::MsgBox(fout); }

// The share commands and the log need a pipe and its folder, so a CD-ROM file or an empty first
// pipe field ends the press with a box. `cdat_pad` changes only when both checks pass.
bool Paneel::controleren() {
  const auto& s = Module1::state();
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding));
    return false;
  }
  if (Module1::bijsnijden(Module1::records().riool_waarden[0]).empty()) {
    platform::MsgBox(Module1::schermmelding(706));
    return false;
  }
  cdat_pad = map_van(s.huidig_inspectiebestand) + kLogNaam;
  return true;
}

// The client takes its command from its own text field, so that must be filled before its send
// button is pressed.
void Paneel::versturen(const std::string& opdracht) {
  Client& c = frmMain();
  c.laden();
  c.txtVerstuur = opdracht;
  c.cmdStuur_Click();
  if (antwoord_tonen) antwoord_tonen();
}

void Paneel::log_stoppen() {
  Timer1->stop();
  log.stoppen();
}

// A running log is stopped first, so a second press of button 0 starts over. The timer starts only
// once the log has opened; after a failure no ticks come.
void Paneel::log_starten() {
  log_stoppen();
  std::string fout;
  if (!log.starten(cdat_pad, Module1::records().riool_waarden[26], fout)) {
    melden(fout);
    return;
  }
  Timer1->start();
}

// `tik_bezig_` keeps a tick from starting inside another when reading or a box lets events
// through. With the port closed, `log.tik` is still called, without a distance; with the port open
// and no reading, that tick writes nothing.
void Paneel::Timer1_Timer() {
  if (!log.loopt() || tik_bezig_) return;
  tik_bezig_ = true;
  std::optional<std::string> afstand;
  bool schrijven = true;
  if (Module1::state().de_poort_open) {
    afstand = afstand_lezer ? afstand_lezer() : std::nullopt;
    schrijven = afstand.has_value();
  }
  std::string fout;
  if (schrijven && !log.tik(afstand, fout)) {
    // Stopped before the box appears, so the same failure is not reported again by ticks while it
    // is open.
    log_stoppen();
    melden(fout);
  }
  tik_bezig_ = false;
  if (File1_tonen) File1_tonen(map_van(cdat_pad));
}

void Paneel::log_naar_share() {
  if (File1_tonen) File1_tonen(deelpad(Text3));
  std::string fout;
  if (!log_naar_deel(cdat_pad, Text3, fout)) melden(fout);
  if (File1_tonen) File1_tonen(deelpad(Text3));
}

// Errors and missing strips are gathered into one box, one per line: an error "x" and a missing
// "y" give "x", then "y: ontbreekt". The last line end is removed.
void Paneel::ophalen() {
  if (File1_tonen) File1_tonen(deelpad(Text3));
  Module1::haken().zandloper(true);
  const Ophaling o =
      stroken_ophalen(Text3, Module1::state().huidig_inspectiebestand, Module1::records().riool_waarden[0]);
  Module1::haken().zandloper(false);
  std::string tekst;
  for (const auto& f : o.fouten) tekst += f + "\n";
  for (const auto& m : o.ontbrekend) tekst += m + ": ontbreekt\n";
  if (!tekst.empty()) {
    tekst.pop_back();
    melden(tekst);
  }
}

void Paneel::Command1_Click(int index) {
  if (!controleren()) return;
  switch (index) {
    case 0:
      versturen("a");
      log_starten();
      break;
    case 1:
    case 3: log_stoppen(); break;
    case 2:
      log_stoppen();
      versturen("c");
      break;
    // The cut-line commands leave a running log alone, unlike buttons 2, 8 and 14, which stop it
    // first.
    case 4: versturen("e6"); break;
    case 5: versturen("e0"); break;
    case 8:
      log_stoppen();
      versturen("h");
      break;
    case 14:
      log_stoppen();
      log_naar_share();
      break;
    case 15: ophalen(); break;
    default: break;
  }
}

bool Paneel::Command2_Click() {
  Client& c = frmMain();
  c.laden();
  if (c.wacht_op_verbinding()) return true;
  platform::MsgBox(Module1::schermmelding(704) + c.adres_en_staat());
  return false;
}

// The folder is tested in the form `deelpad` makes of it, but stored as typed. A refused path is
// replaced by the program folder in `Text3` only; the setting keeps its old value.
void Paneel::Command3_Click() {
  const std::string typed = Text3;
  if (map_bestaat(deelpad(typed))) {
    platform::SaveSetting("Kartodeel_EN", kSectie, kSleutel, typed);
  } else {
    platform::MsgBox(Module1::schermmelding(707));
    Text3 = platform::programmamap();
  }
  if (File1_tonen) File1_tonen(deelpad(Text3));
}

void Paneel::terugrijden_starten() {
  Command2_Click();
  // the scanner is given its half second before the first command, as the crews know it
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Command1_Click(0);
}

// Button 2 ends the log before button 14 copies it to the share, and the strips are fetched only
// after the box, when the scanner has converted. The hourglass is lifted for the box, since the
// user must answer it.
void Paneel::terugrijden_stoppen() {
  Module1::haken().zandloper(true);
  Command1_Click(2);
  wachten_met_gebeurtenissen(500);
  Command1_Click(14);
  wachten_met_gebeurtenissen(500);
  Command1_Click(8);
  wachten_met_gebeurtenissen(500);
  Module1::haken().zandloper(false);
  platform::MsgBox(Module1::schermmelding(kStopVraag));
  Module1::haken().zandloper(true);
  Command1_Click(15);
  Module1::haken().zandloper(false);
}

Paneel& frm_RPP() {
  auto& p = paneel_plek();
  if (!p) {
    p = std::make_unique<Paneel>();
    p->laden();
  }
  return *p;
}

// Asks without creating a panel, which `frm_RPP` would do.
bool frm_RPP_bestaat() { return paneel_plek() != nullptr; }

}  // namespace Scanner
