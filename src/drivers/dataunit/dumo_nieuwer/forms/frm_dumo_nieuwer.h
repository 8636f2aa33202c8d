#pragma once
// The test window of the newer Dumo driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace dumo {

class frm_dumo_nieuwer : public kader::Testvenster {
 public:
  frm_dumo_nieuwer();
};

}  // namespace dumo
