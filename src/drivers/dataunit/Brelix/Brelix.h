#pragma once
// The driver of the Brelix data unit (type 8): the Tolm protocol on a grid of 40 columns and 24
// rows, line and channel numbers as digits, an overlay colour toggle of its own, and no distance
// or instant inclination.
#include "drivers/dataunit/Tolm/Tolm.h"

namespace brelix {

inline tolm::Variant brelix_variant() {
  tolm::Variant v = tolm_variant::tolm_variant();
  v.rijen = 24;
  v.cijfer_parameters = true;
  v.var_pauze_ms = 30;
  v.elf_bekend = false;
  v.achtergrond = tolm::Variant::Achtergrond::wissel133;
  v.geen_afstand = true;
  v.datum_als_datum = true;
  return v;
}

class clsBrelix : public tolm::Tolm {
 public:
  explicit clsBrelix(platform::Klok& klok = platform::systeemklok(), tolm::Venster venster = {})
      : Tolm(tolm::tolm_rij(std::move(venster)), klok, brelix_variant()) {}
};

}  // namespace brelix
