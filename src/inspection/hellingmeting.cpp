/*
 * Starts a slope recording for the pipe or manhole behind the selected tree row. The handler goes
 * through its checks first, each ending in a message or a silent return, and only then turns the
 * live pictures off and opens one of the two windows the caller hands in.
 */
#include "inspection/hellingmeting.h"

#include "core/apparaten.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

#include <exception>

namespace Inspectie {

namespace {

// The live picture of the cards present on or off; a card without its object fails the command.
void live_beeld(bool aan) {
  const auto& s = Module1::state();
  const auto& a = Module1::apparaten();
  if (s.fotokaart_aanwezig) {
    if (!a.objfoto) throw Module1::Apparaatfout("Object variable or With block variable not set: objfoto");
    bool w = aan;
    a.objfoto->Preview(w);
  }
  if (s.digitale_videokaart_aanwezig) {
    if (!a.objdigvid) throw Module1::Apparaatfout("Object variable or With block variable not set: objdigvid");
    bool w = aan;
    a.objdigvid->Preview(w);
  }
}

}  // namespace

void mnu_hellingmeting_start_Click(platform::Boom& boom, const Hellingvensters& vensters) {
  const auto& s = Module1::state();
  // 1.
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return;
  }
  try {
    // 2, 3. the selected row, or the pipe or manhole of a selected observation
    platform::Knoop* node = boom.ExtractNode(boom.Selected());
    if (!node || node->Path().empty()) return;
    // Climbs one level only, so an observation must hang directly under its pipe or manhole to
    // pass the next check.
    if (node->Cells(1000).find("*WAAR") != std::string::npos && node->Parent()) node = node->Parent();
    // 4, 5.
    if (node->Cells(1000).find("*RIOO") == std::string::npos) {
      platform::MsgBox(Module1::schermmelding(28));
      return;
    }
    if (s.de_type == 0) {
      platform::MsgBox(Module1::schermmelding(24));
      return;
    }
    live_beeld(false);
    // This window is shown without waiting, so the branch returns with the live picture still off;
    // only the modal window below is followed by switching it on again.
    if (s.de_type == 7 && !Module1::klantprofiel::helling_instant_bij_type7()) {
      if (vensters.dumonw) vensters.dumonw();
      return;
    }
    if (vensters.helling_instant) vensters.helling_instant();
    live_beeld(true);
  } catch (const std::exception&) {
    // 6.
    platform::MsgBox(Module1::schermmelding(29));
  }
}

}  // namespace Inspectie
