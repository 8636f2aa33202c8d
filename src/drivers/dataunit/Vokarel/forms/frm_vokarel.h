#pragma once
// The test window of the Vokarel driver, recorder keys included.
#include "drivers/dataunit/vokarel_protocol/forms/vokarelvenster.h"

namespace vokarel {

class frm_vokarel : public Vokarelvenster {
 public:
  frm_vokarel();
};

}  // namespace vokarel
