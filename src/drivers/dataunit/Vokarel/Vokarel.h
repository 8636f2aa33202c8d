#pragma once
// The driver of the Vokarel data unit (type 1), also the recorder of recorder type 6: the frame
// with its line settings; the unit's protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace vokarel {

class clsVokarel : public kader::Kader, public platform::de_stuurprogramma,
                   public platform::videorecorder_stuurprogramma {
 public:
  explicit clsVokarel(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsVokarel", std::move(venster)), klok) {}
};

}  // namespace vokarel
