#pragma once
// The driver of the Dumo data unit (type 7): the family's protocol in STX ... ETX frames, with the
// slope profile and the video time.
#include <functional>

#include "drivers/dataunit/dumo_protocol/dumo.h"

namespace dumo {

class clsDumo_nieuw : public Dumo {
 public:
  explicit clsDumo_nieuw(std::function<void(platform::Component&)> venster = {},
                         platform::Klok& klok = platform::systeemklok())
      : Dumo(nieuw_soort(), std::move(venster), klok) {}
};

}  // namespace dumo
