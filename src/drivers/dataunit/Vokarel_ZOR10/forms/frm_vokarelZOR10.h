#pragma once
// The test window of the Vokarel OSD driver.
#include "drivers/dataunit/vokarel_protocol/forms/vokarelvenster.h"

namespace vokarel {

class frm_vokarelZOR10 : public Vokarelvenster {
 public:
  frm_vokarelZOR10();
};

}  // namespace vokarel
