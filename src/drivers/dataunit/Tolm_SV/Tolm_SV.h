#pragma once
// The driver of the Tolm_SV data unit (type 10): the fullest unit of the Tolm protocol.
#include "drivers/dataunit/tolm_protocol/tolm.h"

namespace tolm_sv {

inline kader::Rij tolm_sv_rij(tolm::Venster venster = {}) {
  kader::Rij r = tolm::tolm_rij(std::move(venster));
  r.na_openen = [](kader::Kader& k) { dynamic_cast<tolm::Tolm&>(k).na_openen(); };
  return r;
}

class clsTolm_SV : public tolm::Tolm {
 public:
  // `venster` shows the unit's test window (the component gives it)
  explicit clsTolm_SV(platform::Klok& klok = platform::systeemklok(), tolm::Venster venster = {})
      : Tolm(tolm_sv_rij(std::move(venster)), klok) {}
};

}  // namespace tolm_sv
