#pragma once
// The driver of the Dumo data unit (type 7): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace dumo {

class clsDumo_nieuw : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsDumo_nieuw(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsDumo_nieuw", std::move(venster)), klok) {}
};

}  // namespace dumo
