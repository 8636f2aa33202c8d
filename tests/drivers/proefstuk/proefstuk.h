#pragma once
// The stand-in driver: a class on the frame with its own row and members that pace, echo, write
// back, ask, call each other or fail, so that the frame, the loader and the exchange runner are
// tested without a vendor protocol. Built into the driver tests and as the component Proefstuk.so.
#include <atomic>

#include "drivers/dataunit/kader/kader.h"

namespace proefstuk {

kader::Rij proefstuk_rij();

using platform::Waarde;

class clsProefstuk : public kader::Kader,
                     public platform::de_stuurprogramma,
                     public platform::videorecorder_stuurprogramma {
 public:
  explicit clsProefstuk(platform::Klok& klok = platform::systeemklok());

  // pace: `helling_instant` takes this long, in two halves each sending a frame
  std::atomic<int> tempo_ms{300};

  Waarde afstand() override;                 // frame "A?", the stored distance
  void afstand(Waarde& waarde) override;     // frame "A=<value>", stores it
  Waarde helling_instant() override;         // paces, frames "H1" and "H2"
  Waarde helling_groep() override;           // calls afstand and helling_instant of this object
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) override;  // echoes the overlay text
  void schermwissen() override;              // fails
  void herstart_DE() override;               // asks a question in the exchange
  void dataregel_PC_DE_update_foto(Waarde& nummer) override;  // writes the argument back
  void video_record(Waarde& tekst) override;  // writes the argument back

 private:
  void frame(const std::string& lid, const std::string& inhoud);
  std::string afstand_ = "0";
};

// A second class on the frame, for the test window's type check.
class clsAnder : public kader::Kader, public platform::de_stuurprogramma {
 public:
  clsAnder();
};

}  // namespace proefstuk
