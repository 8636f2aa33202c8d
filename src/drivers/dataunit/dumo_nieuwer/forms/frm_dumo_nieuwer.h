#pragma once
// The test window of the newer Dumo driver.
#include "drivers/dataunit/dumo_protocol/forms/dumovenster.h"

namespace dumo {

class frm_dumo_nieuwer : public Dumovenster {
 public:
  frm_dumo_nieuwer();
};

}  // namespace dumo
