#pragma once
#include "platform/waarde.h"

namespace platform {

// A write to a unit (a preset, overlay text, any command) that the unit did not acknowledge within
// its wait, or that could not be sent: it did not reach the unit, and nothing it sets may be taken
// as done. The caller shows it as it shows a read that failed.
class Schrijffout : public Apparaatfout {
 public:
  using Apparaatfout::Apparaatfout;
};

}  // namespace platform
