#pragma once
// A simulated Tolm_SV data unit: frames parsed by their length byte, ACK for every code the unit
// knows (after a settable delay), NAK for any other, bytes outside a frame written at the cursor.
// It keeps the values the unit shows and a text screen of 25 rows of 50 columns.
#include <array>
#include <string>

#include "sim/basis/simulator.h"

namespace sim {

class TolmSv : public Protocol {
 public:
  int de_type() const override { return 10; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;
  std::string gebabbel(const Toestand& t) override;

  // on demand, for tests in the same process
  int ack_ms = 5;             // delay before each acknowledgement
  bool altijd_nak = false;    // refuse every frame
  int laat_ms = 0;            // a read's reply comes this long after its ACK
  std::string zwerfbytes;     // sent once before the next reply

  // what the unit keeps
  std::array<unsigned char, 4> datum{}, tijd{}, videoteller{};
  double teller1 = 0, afstand_constante = 0, teller1_constante = 0;
  int achtergrond = 0;
  std::array<std::string, 4> statusregels{std::string(50, ' '), std::string(50, ' '), std::string(50, ' '),
                                          std::string(50, ' ')};
  std::string titel;
  std::array<bool, 256> aan{};  // display switches by their "on" code
  std::array<std::string, 25> scherm;  // the free text rows (index 3..23 used)
  int cursor_x = 0, cursor_y = 0;      // counted from 0
  std::string identificatie = "Tolm_SV sim 1.0";

  TolmSv();

 private:
  Stap frame_verwerken(const std::string& f, Toestand& t);
  std::vector<std::string> tekst_schrijven(const std::string& tekst);
  std::string regel_van(int rij) const;  // rows counted from 1
};

}  // namespace sim
