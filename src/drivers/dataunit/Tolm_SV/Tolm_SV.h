#pragma once
// The driver of the Tolm_SV data unit (type 10): the fullest unit of the Tolm protocol.
#include "drivers/dataunit/tolm_protocol/tolm.h"

namespace tolm_sv {

inline kader::Rij tolm_sv_rij() {
  kader::Rij r = tolm::tolm_rij();
  r.na_openen = [](kader::Kader& k) { dynamic_cast<tolm::Tolm&>(k).na_openen(); };
  return r;
}

class clsTolm_SV : public tolm::Tolm {
 public:
  explicit clsTolm_SV(platform::Klok& klok = platform::systeemklok()) : Tolm(tolm_sv_rij(), klok) {}
  // the test window comes with the unit's test windows
  void settings(platform::Component&) override { ontbreekt("settings"); }
};

}  // namespace tolm_sv
