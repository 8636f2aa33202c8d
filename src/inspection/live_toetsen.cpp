#include "inspection/live_toetsen.h"

#include "core/de_koppeling.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "inspection/boombewerking.h"
#include "inspection/knoopsoort.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

#include <exception>

namespace Inspectie {

namespace {

constexpr int kToetsF4 = 115, kToetsF5 = 116, kToetsF6 = 117, kToetsF7 = 118, kToetsRechts = 39, kToetsSpatie = 32;

// A port switch from the keyboard: a failure leaves the port as the switch left it.
void stil(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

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
    case kToetsF4:
    case kToetsF5:
    case kToetsF6:
    case kToetsF7:
    case kToetsRechts: return;  // the tree's own keys
    case kToetsSpatie:
      keycode = 0;
      return spatie();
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
    case kToetsF8:
    case kToetsF9: return;  // not swallowed
    default: keycode = 0; return;
  }
}

void Livetoetsen::zoeken() {
  const std::string knoop = platform::InputBox("Geef knoop");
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
  platform::MsgBox("Niet gevonden. Let op hoofd- en kleine letters");
}

void Livetoetsen::spatie() {
  platform::Knoop* rij = boom_.ExtractNode(boom_.Selected());
  if (!rij || rij->Text.empty()) return;
  Knoopsoort soort = knoopsoort(*rij);
  if (soort == Knoopsoort::waarneming && rij->Parent()) soort = knoopsoort(*rij->Parent());
  if (soort == Knoopsoort::streng || soort == Knoopsoort::put) {
    Module1::state().waarnemingscode.clear();
    std::string code;
    invoer_.nieuwe_waarneming(code);
    return;
  }
  platform::MsgBox(Module1::melding(12));
  if (platform::MsgBox(Module1::melding(13), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes) return;
  const int keuze = platform::MsgBox(Module1::melding(14), platform::vbYesNoCancel | platform::vbDefaultButton3);
  if (keuze == platform::vbYes) bewerking_.mnu_rapportnaam_nieuwe_streng_Click();
  else if (keuze == platform::vbNo) bewerking_.mnu_rapportnaam_nieuwe_put_Click();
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
