/*
 * Holds the one shared set of strip callbacks, with a registered lambda that empties it.
 */
#include "diagram/strookmerken.h"

#include "platform/herstel.h"

namespace diagram {

Strookmerken& strookmerken() {
  static Strookmerken m;
  static const bool herstel = platform::herstel_aanmelden([] { m = Strookmerken{}; });
  (void)herstel;
  return m;
}

}  // namespace diagram
