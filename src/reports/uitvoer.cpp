/*
 * Puts two lambdas in the core's hook table; each looks up its report objects when called, so the
 * page counter is current.
 */
#include "reports/uitvoer.h"

#include "core/haken.h"
#include "reports/lijst.h"
#include "reports/rapportblad.h"

namespace Rapport {

void paginahaken_installeren() {
  auto& h = Module1::haken();
  h.paginanummer = [](double marge, std::optional<double> kader_boven) {
    rapportblad().paginanummer(uitvoer().pagina_teller, marge, kader_boven);
  };
  h.inhoudsopgave = [] { return lijstsamensteller().inhoudsopgave(); };
}

}  // namespace Rapport
