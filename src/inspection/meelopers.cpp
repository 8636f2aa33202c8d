#include "inspection/meelopers.h"

#include "core/meldingen.h"

namespace Inspectie {
namespace {
// Read on the screen alone: in the user's language.
constexpr int kNietAfgemeld = 493;  // "Niet afgemeld:", the count follows at once
}  // namespace

Meeloperbeeld meeloper_controle_tik(bool zichtbaar, int open_doorlopende) {
  Meeloperbeeld b;
  if (open_doorlopende == 0) return b;
  // Shown one second and hidden the next, so the crew sees it blink.
  b.plaatsen = true;
  b.label = Module1::schermmelding(kNietAfgemeld) + std::to_string(open_doorlopende);
  b.zichtbaar = !zichtbaar;
  return b;
}

}  // namespace Inspectie
