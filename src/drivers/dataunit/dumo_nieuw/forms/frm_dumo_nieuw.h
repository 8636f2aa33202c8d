#pragma once
// The test window of the Dumo driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace dumo {

class frm_dumo_nieuw : public kader::Testvenster {
 public:
  frm_dumo_nieuw();
};

}  // namespace dumo
