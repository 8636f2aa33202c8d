#pragma once
// The day reports of the inspection window's menu "Rapportage": "Dagrapport" (the description
// previewed in the report window) and "Dagrapport_TAB_gescheiden" (the tab-separated file), with
// the day choice on the window's selection panel. While either runs, both items are disabled.
class Frm_inspectie;

namespace Rapport {

void mnu_rapportage_dagrapport_Click(Frm_inspectie& inspectie);
void mnu_rapportage_dagrapport_tab_Click(Frm_inspectie& inspectie);
// Connects both items.
void dagrapport_koppelen(Frm_inspectie& inspectie);

}  // namespace Rapport
