#pragma once
// A simulated Tolm_SV data unit: frames parsed by their length byte, ACK for every code the unit
// knows (after a settable delay), NAK for any other, bytes outside a frame written at the cursor.
// It keeps the values the unit shows and a text screen of 25 rows of 50 columns.
#include <array>
#include <optional>
#include <string>

#include "sim/basis/simulator.h"

namespace sim {

class TolmSv : public Protocol {
 public:
  // The unit played: Tolm_SV (type 10, 50 columns), Tolm (type 4, 40 columns, background code as
  // digits under 145) or Brelix (type 8, 40 columns and 24 rows, the 133 colour toggle).
  enum class Soort { tolm_sv, tolm, brelix };
  explicit TolmSv(Soort soort = Soort::tolm_sv);
  int de_type() const override { return soort == Soort::tolm_sv ? 10 : soort == Soort::tolm ? 4 : 8; }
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
  const Soort soort;
  const std::size_t kolommen;  // the width of every row and status line
  const int rij_statusregel4;  // the row that carries status line 4
  int achtergrond = 0;
  std::array<std::string, 4> statusregels;
  std::string titel;
  std::array<bool, 256> aan{};  // display switches by their "on" code
  std::array<std::string, 25> scherm;  // the free text rows (index 3..23 used)
  int cursor_x = 0, cursor_y = 0;      // counted from 0
  std::string identificatie = "Tolm_SV sim 1.0";


 private:
  Stap frame_verwerken(const std::string& f, Toestand& t);
  std::vector<std::string> tekst_schrijven(const std::string& tekst);
  std::string regel_van(int rij) const;  // rows counted from 1
};

// "--soort tolm_sv|tolm|brelix" taken out of a command line; an unknown kind gives nothing.
std::optional<TolmSv::Soort> soort_lezen(std::vector<std::string>& args);

}  // namespace sim
