#pragma once
// "Start hellingmeting": the slope-recording window that fits the configured data unit, for the
// pipe of the tree's selected row (or of the selected observation). The live picture of the photo
// card and the capture card is switched off while the slope window is up, so that the data unit's
// inclination is read on a quiet line.
#include <functional>

namespace platform {
class Boom;
}

namespace Inspectie {

// The two slope-recording windows as the command opens them.
struct Hellingvensters {
  // frm_helling_instant, shown modally: returns when it closes.
  std::function<void()> helling_instant;
  // Form20_dumonw (data-unit type 7), shown without waiting.
  std::function<void()> dumonw;
};

void mnu_hellingmeting_start_Click(platform::Boom& boom, const Hellingvensters& vensters);

}  // namespace Inspectie
