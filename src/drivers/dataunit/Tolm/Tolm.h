#pragma once
// The driver of the Tolm data unit (type 4): the Tolm protocol on a 40-column screen. Opening
// sends nothing, the background code goes as digits, a read goes on at its first reply byte, and
// status lines are composed from the line as last sent.
#include "drivers/dataunit/tolm_protocol/tolm.h"

namespace tolm_variant {

inline tolm::Variant tolm_variant() {
  tolm::Variant v;
  v.cursor_kolommen = 40;
  v.tekst_kolommen = 40;
  v.regel1_breedte = 40;
  v.regel_breedte = 38;
  v.regels_voortzetten = true;
  v.bevestiging_pollen = true;
  v.tekst_schoonmaken = true;
  v.achtergrond = tolm::Variant::Achtergrond::cijfers145;
  v.met_statusregel_opmaak = false;
  return v;
}

class clsTolm : public tolm::Tolm {
 public:
  explicit clsTolm(platform::Klok& klok = platform::systeemklok(), tolm::Venster venster = {})
      : Tolm(tolm::tolm_rij(std::move(venster)), klok, tolm_variant()) {}
};

}  // namespace tolm_variant
