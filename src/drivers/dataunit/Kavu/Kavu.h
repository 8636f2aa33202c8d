#pragma once
// The driver of the Kavu data unit (type 3): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace kavu {

class clsKavu : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsKavu(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsKavu", std::move(venster)), klok) {}
};

}  // namespace kavu
