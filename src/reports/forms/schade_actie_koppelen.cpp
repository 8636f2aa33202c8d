/*
 * Opens the repair-advice window for the pipe selected in the inspection tree, from the pipe
 * popup; the hook set on the inspection window only shows it.
 */
#include "reports/forms/schade_actie.h"

#include "core/sufrib_regels.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"

namespace Rapport {

void mnu_streng_kavorint_raparatie_advies_Click(Frm_inspectie& inspectie) {
  if (!inspectie.TreeView1) return;
  platform::Boom& boom = inspectie.TreeView1->boom();
  const platform::Knoop* streng = boom.ExtractNode(boom.Selected());
  // The row's own record must start with "*RIOO"; otherwise the window is neither shown nor
  // refilled.
  if (!streng || !Module1::regel_uit_tekst(streng->Cells(1000)).starts_with("*RIOO")) return;
  schade_actie_tonen();
  schade_actie_vullen(*streng);
}

void schade_actie_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("mnu_streng_kavorint_raparatie_advies",
                          [&inspectie] { mnu_streng_kavorint_raparatie_advies_Click(inspectie); });
  inspectie.schade_actie_tonen = [] { schade_actie_tonen(); };
}

}  // namespace Rapport
