#pragma once
// The test window of the Kavu driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace kavu {

class frm_kavu : public kader::Testvenster {
 public:
  frm_kavu();
};

}  // namespace kavu
