/*
 * Guards the repair advice in the report menu: the coding system is tested first, then the
 * selected row, and only a pipe row reaches the command handed in at connection time.
 */
#include "reports/forms/schadeadvies.h"

#include <utility>

#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"

namespace Rapport {

void mnu_rapportage_schadeadvies_Click(Frm_inspectie& inspectie, const std::function<void()>& reparatie_advies) {
  if (Module1::state().inspectiesysteem != 1) {
    platform::MsgBox(Module1::schermmelding(727), platform::vbOKOnly);
    return;
  }
  const platform::Knoop* k = nullptr;
  if (inspectie.TreeView1) {
    platform::Boom& boom = inspectie.TreeView1->boom();
    k = boom.ExtractNode(boom.Selected());
  }
  // A missing tree or selection leaves k null and ends at the same message as a row of another
  // kind.
  if (k && Inspectie::knoopsoort(k->Cells(1000)) == Inspectie::Knoopsoort::streng) {
    if (reparatie_advies) reparatie_advies();
    return;
  }
  platform::MsgBox(Module1::schermmelding(728), platform::vbOKOnly);
}

void schadeadvies_koppelen(Frm_inspectie& inspectie, std::function<void()> reparatie_advies) {
  // The command is moved into the lambda, which keeps it as long as the menu connection lasts.
  inspectie.menu_koppelen("mnu_rapportage_schadeadvies", [&inspectie, advies = std::move(reparatie_advies)] {
    mnu_rapportage_schadeadvies_Click(inspectie, advies);
  });
}

}  // namespace Rapport
