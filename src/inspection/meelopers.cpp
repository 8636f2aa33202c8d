#include "inspection/meelopers.h"

namespace Inspectie {

Meeloperbeeld meeloper_controle_tik(bool zichtbaar, int open_doorlopende) {
  Meeloperbeeld b;
  if (open_doorlopende == 0) {
    b.kaptie = "Geen meelopers";
    return b;
  }
  // Shown one second and hidden the next, so the crew sees it blink.
  b.plaatsen = true;
  b.label = "Niet afgemeld:" + std::to_string(open_doorlopende);
  b.zichtbaar = !zichtbaar;
  b.kaptie = b.zichtbaar ? "Meeloper_controle" : "";
  return b;
}

}  // namespace Inspectie
