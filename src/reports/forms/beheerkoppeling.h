#pragma once
// The inspection window's exchange with management systems: the menu "Bremolt/BS8" and its timer,
// "Uitwisseling" of the Info menu, and the inspection drawing on the tree's root.
class Frm_inspectie;

namespace Rapport {

// "Lees beheer uit" on the window: the tree rebuilt, then shown on its tab with no film loaded.
void mnu_bremolt_lees_bremolt_uit_Click(Frm_inspectie& inspectie);
// A tick of `Timer_lees_beheer`: passed over while an observation is entered, a film is
// recorded or a modal window is open.
void Timer_lees_beheer_Timer(Frm_inspectie& inspectie);

void beheerkoppeling_koppelen(Frm_inspectie& inspectie);

}  // namespace Rapport
