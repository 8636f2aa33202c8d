#pragma once
// The test window of the Dumo driver.
#include "drivers/dataunit/dumo_protocol/forms/dumovenster.h"

namespace dumo {

class frm_dumo_nieuw : public Dumovenster {
 public:
  frm_dumo_nieuw();
};

}  // namespace dumo
