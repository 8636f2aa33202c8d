#pragma once
// The driver of the newer Dumo data unit (type 6): the family's protocol in SOH ... EOT frames,
// with overlay fields of its own and no slope profile.
#include <functional>

#include "drivers/dataunit/dumo_protocol/dumo.h"

namespace dumo {

class clsDumo_nieuwer : public Dumo {
 public:
  explicit clsDumo_nieuwer(std::function<void(platform::Component&)> venster = {},
                           platform::Klok& klok = platform::systeemklok())
      : Dumo(nieuwer_soort(), std::move(venster), klok) {}
};

}  // namespace dumo
