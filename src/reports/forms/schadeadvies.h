#pragma once
// "Advies m.b.t. schade" of the inspection window's menu "Rapportage": the repair advice of the
// selected pipe, only under the Belgian coding standard.
#include <functional>

class Frm_inspectie;

namespace Rapport {

// Under NEN 3399 the standard's message whatever is selected; on a pipe row `reparatie_advies`
// (the repair advice of the selected pipe, as the pipe popup runs it); on any other row "Eerst
// streng selecteren": a selected observation does not stand for its pipe here.
void mnu_rapportage_schadeadvies_Click(Frm_inspectie& inspectie, const std::function<void()>& reparatie_advies);
// Connects the item once the repair-advice command exists; until then it stays disabled.
void schadeadvies_koppelen(Frm_inspectie& inspectie, std::function<void()> reparatie_advies);

}  // namespace Rapport
