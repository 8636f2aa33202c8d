#pragma once
// The driver of the Vokarel OSD data unit (type 14): the family's protocol on a 28x11 text grid,
// with a longer reply wait and text written one character per exchange.
#include <functional>

#include "drivers/dataunit/vokarel_protocol/vokarel.h"

namespace vokarel {

class clsVokarelZOR10 : public Vokarel {
 public:
  explicit clsVokarelZOR10(std::function<void(platform::Component&)> venster = {},
                           platform::Klok& klok = platform::systeemklok())
      : Vokarel(zor10_soort(), std::move(venster), klok) {}
};

}  // namespace vokarel
