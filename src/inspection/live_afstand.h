#pragma once
// The two timers of live inspection that read the data unit: the camera position (every second:
// the pulse counter's distance on the overlay, the distance under the profile that asks for it,
// and the camera marker in the strip) and the overlay refresh (every half second: the measured
// values of the customer's own unit). A tick makes no call while a call on the device is under way,
// nor while a dialog of its own earlier tick is still open; the next tick reads.
#include <functional>

namespace Inspectie {

// One tick of `Timer_camerapositie`. `label_herschilderen` repaints the distance label at once.
// Returns false when the tick was skipped.
bool camerapositie_tik(const std::function<void()>& label_herschilderen = {});
// One tick of `Timer_overlay_verversen`. Returns false when the tick was skipped.
bool overlay_verversen_tik();

}  // namespace Inspectie
