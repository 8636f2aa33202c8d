#pragma once
// The test window of the EDE7 driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace kavu7 {

class frm_ede7 : public kader::Testvenster {
 public:
  frm_ede7();
};

}  // namespace kavu7
