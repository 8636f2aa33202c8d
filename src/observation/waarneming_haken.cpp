/*
 * Lets core code call two observation functions through the hook table it owns.
 */
#include "observation/waarneming_haken.h"

#include "core/haken.h"
#include "observation/toestandsklasse.h"
#include "observation/waarnemingen_ordenen.h"

namespace Module1 {

void waarneming_haken_installeren() {
  auto& b = haken();
  // The lambda selects the overload without a row.
  b.toestandsklasse_bepalen = [] { toestandsklasse_bepalen(); };
  b.waarnemingen_van_knoop_bijwerken = waarnemingen_van_knoop_bijwerken;
}

}  // namespace Module1
