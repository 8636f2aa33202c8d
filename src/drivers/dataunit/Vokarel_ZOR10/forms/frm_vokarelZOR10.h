#pragma once
// The test window of the Vokarel OSD driver.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace vokarel {

class frm_vokarelZOR10 : public kader::Testvenster {
 public:
  frm_vokarelZOR10();
};

}  // namespace vokarel
