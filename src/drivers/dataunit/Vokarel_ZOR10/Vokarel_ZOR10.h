#pragma once
// The driver of the Vokarel OSD data unit (type 14): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace vokarel {

class clsVokarelZOR10 : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsVokarelZOR10(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsVokarelZOR10", std::move(venster)), klok) {}
};

}  // namespace vokarel
