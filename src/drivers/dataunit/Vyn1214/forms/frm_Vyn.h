#pragma once
// The test window of the Vyn driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace vyn {

class frm_Vyn : public kader::Testvenster {
 public:
  frm_Vyn();
};

}  // namespace vyn
