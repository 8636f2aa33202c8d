#pragma once
// The driver of the Vyn data unit (type 5): the frame with its line settings; the unit's
// protocol members come with its family.
#include <functional>

#include "drivers/dataunit/kader/klassen.h"

namespace vyn {

class clsVyn : public kader::Kader, public platform::de_stuurprogramma {
 public:
  explicit clsVyn(std::function<void(platform::Component&)> venster = {},
                 platform::Klok& klok = platform::systeemklok())
      : Kader(vyn_rij(std::move(venster)), klok) {}

  // The pacing of the exchanges in seconds, read at the start of every `OpenClose`.
  double vertraging() const { return vertraging_; }

 private:
  static kader::Rij vyn_rij(std::function<void(platform::Component&)> venster) {
    auto r = kader::klassenrij("clsVyn", std::move(venster));
    r.voor_openclose = [](kader::Kader& k) { static_cast<clsVyn&>(k).vertraging_ = kader::vertraging_de_lezen(); };
    return r;
  }
  double vertraging_ = 0.2;
};

}  // namespace vyn
