#include "inspection/live_toetsen.h"

#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/bestand_schrijven.h"
#include "core/klantprofiel.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "diagram/kavorintje.h"
#include "core/waarnemingentabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "inspection/boombewerking.h"
#include "inspection/knoopsoort.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace Inspectie {

namespace {

constexpr int kLiveToetsF4 = 115, kLiveToetsF5 = 116, kLiveToetsF6 = 117, kLiveToetsF7 = 118, kLiveToetsRechts = 39, kLiveToetsSpatie = 32;

// A port switch from the keyboard: a failure leaves the port as the switch left it.
void stil(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// A single-precision distance in its shortest form with "." ("3.2", not "3.2000000477").
std::string enkel_tekst(float v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

}  // namespace

std::string correctietekst(double afstand) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, afstand, std::chars_format::fixed, 2);
  std::string t(b, r.ptr);
  if (t.starts_with("0.")) t.erase(0, 1);
  else if (t.starts_with("-0.")) t.erase(1, 1);
  return t;
}

std::string digvid_status_wisselen(const std::string& status) {
  if (status == "film_camera_rood.gif") return "film_camera.gif";
  if (status == "film_camera.gif") return "film_camera_rood.gif";
  return status;
}

Livetoetsen::Livetoetsen(platform::Boom& boom, Boombewerking& bewerking, Waarnemingsinvoer& invoer)
    : boom_(boom), bewerking_(bewerking), invoer_(invoer) {}

void Livetoetsen::Form_KeyDown(int& keycode, int shift) {
  auto& s = Module1::state();
  if (keycode == kToetsF3) return zoeken();
  // In the viewer function, and without a current row, the keys pass on unchanged.
  if (Module1::kijkfunctie() || !boom_.ExtractNode(boom_.Selected())) return;
  const bool ctrl = shift == kShiftCtrl;
  std::string code;
  switch (keycode) {
    case kLiveToetsF4:
    case kLiveToetsF5:
    case kLiveToetsF6:
    case kLiveToetsF7:
    case kLiveToetsRechts: return;  // the tree's own keys
    // and the keys that move through its rows, so that the keyboard reaches every row
    case kToetsLinks:
    case kToetsOmhoog:
    case kToetsOmlaag:
    case kToetsPaginaOmhoog:
    case kToetsPaginaOmlaag:
    case kToetsBegin:
    case kToetsEinde: return;
    case kLiveToetsSpatie:
      keycode = 0;
      nieuw_geopend_ = spatie();
      return;
    case 'F':
      if (!ctrl) return;
      s.waarnemingscode = "BDA";
      code = " DA";
      invoer_.nieuwe_waarneming(code);
      return;
    case 'L':
      if (ctrl && s.de_poort > 0) stil([] { Module1::de_poort_openen(); });
      return;
    case 'K':
      if (ctrl && s.de_poort > 0) Module1::datamenging_uitzetten();
      return;
    case 'J':
      if (ctrl && s.video_poort > 0) stil([] { Module1::videopoort_openen(); });
      return;
    case kToetsDelete: return verwijderen();
    case 'Q':
      if (digvid_status) digvid_status() = digvid_status_wisselen(digvid_status());
      return;
    case kToetsF11: s.afstand_correctie = 0; return;
    case kToetsF9: return afstand_corrigeren();
    case kToetsF8: return strenglengte();
    default: keycode = 0; return;
  }
}

void Livetoetsen::zoeken() {
  const std::string knoop = platform::InputBox(Module1::schermmelding(804));
  if (knoop.empty()) return;
  platform::Knoop* bestand = boom_.Top(0);
  if (!bestand) return;
  for (int i = 0; i < bestand->Count(); ++i) bestand->Item(i)->SetSelected(false);
  for (int i = 0; i < bestand->Count(); ++i) {
    platform::Knoop* k = bestand->Item(i);
    if (k->Text.find(knoop) == std::string::npos) continue;
    boom_.SetSelected(k->ItemId());
    return;
  }
  platform::MsgBox(Module1::schermmelding(805));
}

bool Livetoetsen::spatie() {
  platform::Knoop* rij = boom_.ExtractNode(boom_.Selected());
  if (!rij || rij->Text.empty()) return false;
  Knoopsoort soort = knoopsoort(*rij);
  if (soort == Knoopsoort::waarneming && rij->Parent()) soort = knoopsoort(*rij->Parent());
  if (soort == Knoopsoort::streng || soort == Knoopsoort::put) {
    Module1::state().waarnemingscode.clear();
    std::string code;
    return invoer_.nieuwe_waarneming(code);
  }
  platform::MsgBox(Module1::schermmelding(12));
  if (platform::MsgBox(Module1::schermmelding(13), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes)
    return false;
  const int keuze = platform::MsgBox(Module1::schermmelding(14), platform::vbYesNoCancel | platform::vbDefaultButton3);
  if (keuze == platform::vbYes) bewerking_.mnu_rapportnaam_nieuwe_streng_Click();
  else if (keuze == platform::vbNo) bewerking_.mnu_rapportnaam_nieuwe_put_Click();
  return false;
}

void Livetoetsen::List1_Click(const std::string& item) {
  auto& s = Module1::state();
  // 1. the code after the first ":", blanks removed (an item without one is all code)
  const std::size_t dubbelepunt = item.find(':');
  std::string code = dubbelepunt == std::string::npos ? item : item.substr(dubbelepunt + 1);
  std::erase(code, ' ');
  // 2.
  if (toetsvoorbeeld_aan) toetsvoorbeeld_aan();
  if (focus) focus();
  // 3, 4. a pipe's code on a pipe row, a manhole's on a manhole row
  const platform::Knoop* rij = boom_.ExtractNode(boom_.Selected());
  const std::string cel = rij ? rij->Cells(1000) : std::string();
  char soort = 0;
  if (cel.find("*RIOO") != std::string::npos) soort = 'B';
  if (cel.find("*PUT") != std::string::npos) soort = 'D';
  if (cel.find("*WAAR") != std::string::npos) {
    if (cel.find("|B") != std::string::npos) soort = 'B';
    if (cel.find("|D") != std::string::npos) soort = 'D';
  }
  if (soort == 0 || code.empty() || code.front() != soort) {
    platform::Beep();
    platform::Beep();
    return;
  }
  // 5. the Space key: a new observation, its window opened on it
  int spatie_toets = kLiveToetsSpatie;
  nieuw_geopend_ = false;
  Form_KeyDown(spatie_toets, 0);
  if (!nieuw_geopend_ || !s.waarneming_invoer_bezig) return;
  // 6. the code typed into it
  s.waarnemingscode.clear();
  Module1::haken().waarneming_code_intypen(code);
}

void Livetoetsen::afstand_corrigeren() {
  auto& s = Module1::state();
  auto& afstand = Module1::evaluatie().huidige_afstand;
  // 1. the reading the correction replaces; a failed read keeps the one before
  if (s.de_poort_open)
    if (const auto de = Module1::apparaten().objde) stil([&] { afstand = de->afstand(); });
  // 2. a comma changes nothing: the question comes again
  std::string antwoord;
  for (;;) {
    antwoord = platform::InputBox(Module1::schermmelding(15), Module1::schermmelding(16), afstand.tekst());
    if (antwoord.empty()) return;
    if (antwoord.find(',') == std::string::npos && Module1::is_getaltekst(antwoord)) break;
    platform::MsgBox(Module1::schermmelding(113));
  }
  // 3, 4, 6.
  const auto correctie = s.afstand_correctie;
  const platform::Waarde gelezen = afstand;
  s.afstand_correctie = static_cast<float>(s.afstand_correctie + Module1::huidige_afstand_getal());
  double waarde = Module1::getal_lezen(antwoord);
  if (s.de_type == 6 && waarde == 0) waarde = 0.01;
  s.waarnemingen_geladen = false;
  afstand = platform::Waarde(correctietekst(waarde));
  // 7. a counter that was not set counts on from where it stood
  if (s.de_poort_open &&
      !afstand_voorzetten(waarde, s.de_type == 9 && Module1::klantprofiel::afstand2_ook_zetten())) {
    s.afstand_correctie = correctie;
    afstand = gelezen;
  }
  // 8.
  if (focus) focus();
  Module1::haken().Label7_zetten(Module1::afstandlabel(Module1::huidige_afstand_getal(), s.afstand_correctie));
}

void Livetoetsen::strenglengte() {
  auto& s = Module1::state();
  auto& r = Module1::records();
  // 1. the pipe of the row, or of its observation
  platform::Knoop* pijp = boom_.ExtractNode(boom_.Selected());
  if (pijp && knoopsoort(*pijp) == Knoopsoort::waarneming) pijp = pijp->Parent();
  if (!pijp || knoopsoort(*pijp) != Knoopsoort::streng) {
    platform::MsgBox(Module1::schermmelding(69));
    return;
  }
  boom_.SetSelected(pijp->ItemId());
  std::string lijn(Module1::regel_uit_tekst(pijp->Cells(1000)));
  static_cast<void>(Module1::rioolregel_splitsen(lijn));
  // 2, 3.
  float b = 0, e = 0;
  diagram::laatste_waarneming_bepalen(pijp, b, e);
  std::string lengte = enkel_tekst(b + e);
  const std::string vraag = Module1::schermmelding(121) + enkel_tekst(b) + "\n" + Module1::schermmelding(122) + enkel_tekst(e) +
                            "\n" + Module1::schermmelding(68) + lengte;
  if (platform::MsgBox(vraag, platform::vbYesNo) != platform::vbYes) {
    // a length is a number with "." whatever was typed; other text asks again
    for (;;) {
      const std::string antwoord = Module1::bijsnijden(
          platform::InputBox(Module1::schermmelding(806), Module1::schermmelding(123), r.riool_waarden[24]));
      if (antwoord.empty()) return;
      if (Module1::is_getaltekst(antwoord)) {
        lengte = antwoord;
        std::replace(lengte.begin(), lengte.end(), ',', '.');
        break;
      }
    }
  }
  // 4. right-aligned in the field, so the line keeps its length
  const std::size_t breedte = static_cast<std::size_t>(r.riool_lengtes[24]);
  if (lengte.size() > breedte) lengte = lengte.substr(0, breedte);
  r.riool_waarden[24] = std::string(breedte - lengte.size(), ' ') + lengte;
  // 5, 6. the line rewritten in place from the row's key; a line of another length is refused
  const auto u = Module1::knoop_regel_herschrijven(pijp->Cells(1000), Module1::rioolregel_bouwen());
  if (!u.gelukt()) return;  // the writer has said why
  pijp->SetCell(1000, u.cel);
  s.laatste_de_gegevens = u.cel;
}

void Livetoetsen::verwijderen() {
  platform::Knoop* rij = boom_.ExtractNode(boom_.Selected());
  const std::string& cel = rij->Cells(1000);
  if (cel.size() < Module1::kSleutelLengte + 4) return;
  const std::string soort = cel.substr(Module1::kSleutelLengte, 4);
  if (soort == "*RIO") bewerking_.Mnu_streng_verwijder_Click();
  else if (soort == "*WAA") bewerking_.Mnu_waarneming_verwijderen_Click();
}

}  // namespace Inspectie
