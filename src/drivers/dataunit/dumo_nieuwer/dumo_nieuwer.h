#pragma once
// The driver of the newer Dumo data unit (type 6): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace dumo {

class clsDumo_nieuwer : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsDumo_nieuwer(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsDumo_nieuwer", std::move(venster)), klok) {}
};

}  // namespace dumo
