#pragma once
// The driver of the Zandrift data unit (type 2): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace zandrift {

class clsZandrift : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsZandrift(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(kader::klassenrij("clsZandrift", std::move(venster)), klok), overwacht_(kader::overwacht_lezen()) {}

  // The reply wait in seconds, read when the object is made.
  double overwacht() const { return overwacht_; }

 private:
  double overwacht_;
};

}  // namespace zandrift
