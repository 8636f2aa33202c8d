#pragma once
// The driver of the EDE7 data unit (type 9): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace kavu7 {

class clsede7 : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsede7(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsede7", std::move(venster)), klok) {}
};

}  // namespace kavu7
