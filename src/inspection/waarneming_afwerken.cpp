#include "inspection/waarneming_afwerken.h"

#include "core/haken.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

namespace Inspectie {

bool waarneming_afwerken_tik(platform::Boom& boom, const std::function<void()>& verwijderen) {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig) return false;
  std::string& code = s.waarnemingscode;
  if (!code.empty() && code.back() == 'q') {
    code.pop_back();
    boom.SetSelected(s.geselecteerde_rij);
    platform::Knoop* k = boom.ExtractNode(boom.Selected());
    if (!k) {
      platform::MsgBox("Er ging iets niet goed");
      return true;
    }
    // Only a new observation that never got past its first letter goes; an edited one stays.
    const std::string tekst = Module1::bijsnijden(k->Text);
    if (tekst.ends_with(": B") || tekst.ends_with(": D")) verwijderen();
    return true;
  }
  if (platform::Knoop* k = boom.ExtractNode(s.geselecteerde_rij); k && k->Parent())
    Module1::haken().waarnemingen_van_knoop_bijwerken(k->Parent());
  return true;
}

}  // namespace Inspectie
