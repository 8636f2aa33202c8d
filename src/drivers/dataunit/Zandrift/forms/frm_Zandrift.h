#pragma once
// The test window of the Zandrift driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace zandrift {

class frm_Zandrift : public kader::Testvenster {
 public:
  frm_Zandrift();
};

}  // namespace zandrift
