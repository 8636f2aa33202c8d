#pragma once
// The two timers of live inspection that read the data unit: the camera position (every second:
// the pulse counter's distance on the overlay, the distance under the profile that asks for it,
// and the camera marker in the strip) and the overlay refresh (every half second: the measured
// values of the customer's own unit). A tick makes no call while a call on the device is under way,
// nor while a dialog of its own earlier tick is still open; the next tick reads. No tick asks the
// distance by hand: where a read would ask, the distance stays as the crew last gave it.
#include <functional>
#include <optional>
#include <string>

namespace Inspectie {

// One tick of `Timer_camerapositie`. `label_herschilderen` repaints the distance label at once.
// Returns false when the tick was skipped.
bool camerapositie_tik(const std::function<void()>& label_herschilderen = {});
// One tick of `Timer_overlay_verversen`. Returns false when the tick was skipped.
bool overlay_verversen_tik();
// One tick of `Terugrijden` (reverse driving): the distance read, and the text of the panel's
// label, the distance plus the correction. Nobody is asked for a distance while it runs: with the
// data unit's port closed the distance stays as it was. Empty when the tick was skipped.
std::optional<std::string> terugrijden_tik();

}  // namespace Inspectie
