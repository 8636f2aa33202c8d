/*
 * Makes the closing call to the data unit, only while inspecting with type 11 and an object
 * present, and answers per device kind whether its driver is available.
 */
#include "inspection/apparaten.h"

#include "core/module1.h"

namespace Inspectie {

void data_unit_sluiten_bij_einde() {
  const auto& s = Module1::state();
  auto objde = apparaten().objde;
  if (s.programmafunctie != "inspecteren" || s.de_type != 11 || !objde) return;
  apparaat_aanroepen("openclose: ", [&] {
    bool sluiten = false;
    objde->OpenClose(sluiten);
  });
}

bool stuurprogramma_aanwezig(Apparaatsoort soort, int type) {
  switch (soort) {
    case Apparaatsoort::data_unit: return Module1::data_unit_beschikbaar(type);
    case Apparaatsoort::opnamekaart: return Module1::opnamekaart_beschikbaar(type);
    case Apparaatsoort::fotokaart: return Module1::fotokaart_beschikbaar(type);
    // A kind without a check here counts as absent.
    default: return false;
  }
}

}  // namespace Inspectie
