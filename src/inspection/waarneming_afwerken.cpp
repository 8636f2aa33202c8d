// The completion of an observation entry: once the observation window says the entry is over
// (`waarneming_invoer_bezig` False), a cancelled new observation goes again, and the live work is
// put back as it was before the entry: the timers, the photo card's live picture, the key
// preview and the tree's focus; the observation goes onto the overlay when its line is new, and
// its pipe or manhole is brought up to date and drawn again.
#include "core/haken.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/boom_bediening.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

namespace Inspectie {

bool Waarnemingsinvoer::waarneming_afwerken_Timer(const std::function<void()>& verwijderen) {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig) return false;
  // Every way out ends the cycle, so that the key preview and the working-function switch are
  // never held by an entry that is over.
  struct Einde {
    Boombediening& b;
    ~Einde() { b.invoer_loopt = false; }
  } einde{bediening_};
  std::string& code = s.waarnemingscode;
  if (!code.empty() && code.back() == 'q') {
    rijen_.waarneming_naar_scherm = false;
    code.pop_back();
    boom_.SetSelected(s.geselecteerde_rij);
    platform::Knoop* k = boom_.ExtractNode(boom_.Selected());
    if (!k) {
      platform::MsgBox("Er ging iets niet goed");
      return true;
    }
    const int ouder = k->Parent() ? k->Parent()->ItemId() : 0;
    // Only a new observation that never got past its first letter goes; an edited one stays.
    const std::string tekst = Module1::bijsnijden(k->Text);
    if (tekst.ends_with(": B") || tekst.ends_with(": D")) verwijderen();
    if (ouder != 0 && boom_.ExtractNode(ouder)) boom_.SetSelected(ouder);
  }

  bediening_.KeyPreview = true;
  if (s.fotokaart_aanwezig && s.foto_preview_aan) bediening_.preview(true);
  s.waarnemingen_geladen = false;
  timer_zetten(kTimerCamerapositie, timerstand_camerapositie);
  timer_zetten(kTimerRecorder, timerstand_recorder);
  timer_zetten(kTimerFilmpositie, timerstand_filmpositie);
  timer_zetten(kTimerDigvid, timerstand_digvid);
  focus();
  auto& haken = Module1::haken();
  if (rijen_.waarneming_naar_scherm) {
    haken.waarneming_op_scherm_zetten();
    rijen_.waarneming_naar_scherm = false;
  }

  platform::Knoop* k = boom_.ExtractNode(s.geselecteerde_rij);
  platform::Knoop* ouder = k ? k->Parent() : nullptr;
  if (!ouder || ouder->Count() == 0) return true;
  const Knoopsoort soort = knoopsoort(ouder->Cells(1000));
  haken.waarnemingen_van_knoop_bijwerken(ouder);
  if (soort == Knoopsoort::streng) haken.RIOOL_tekening(ouder);
  else if (soort == Knoopsoort::put) haken.put_tekening(ouder);
  haken.Waarneming_kleurtjes(ouder, 0);
  haken.kavorintje(ouder);
  haken.waarnemingen_van_knoop_bijwerken(ouder);
  return true;
}

}  // namespace Inspectie
