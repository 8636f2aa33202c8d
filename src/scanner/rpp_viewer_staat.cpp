/*
 * Holds the one shared viewer state; a reset assigns defaults in place, so references stay valid.
 */
#include "scanner/rpp_viewer_staat.h"

#include "platform/herstel.h"

namespace Scanner {

Viewerstaat& viewer_staat() {
  static Viewerstaat s;
  static const bool herstel = platform::herstel_aanmelden([] { s = Viewerstaat{}; });
  (void)herstel;
  return s;
}

}  // namespace Scanner
