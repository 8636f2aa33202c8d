#pragma once
// The menu "GBI" of the inspection window: the selected pipe, the selected pipes or all pipes of
// the tree become the user's work list, or the tree is rebuilt from that list. The commands run
// the work-list window's own handlers and logic (frmrs_comm.h, reports/werklijst.h).
class Frm_inspectie;

namespace Rapport {

void Mnu_GBI_lees_GBI_uit_Click(Frm_inspectie& inspectie);
void Mnu_GBI_deze_naar_GBI_Click(Frm_inspectie& inspectie);
void Mnu_GBI_geselecteerden_naar_Gbi_Click(Frm_inspectie& inspectie);
// With `alleen_geselecteerde` only the pipes whose row is selected are sent.
void Mnu_GBI_hele_lijst_naar_Gbi_Click(Frm_inspectie& inspectie, bool alleen_geselecteerde = false);
// Connects the menu and its four items.
void gbi_koppelen(Frm_inspectie& inspectie);

}  // namespace Rapport
