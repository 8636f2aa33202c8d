#pragma once
// The test window of the Vokarel driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace vokarel {

class frm_vokarel : public kader::Testvenster {
 public:
  frm_vokarel();
};

}  // namespace vokarel
