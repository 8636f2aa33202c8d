#pragma once
// A simulated Tolm_SV data unit: frames parsed by their length byte, ACK for every code the unit
// knows (after a settable delay), NAK for any other, bytes outside a frame written at the cursor.
// It keeps the values the unit shows and a text screen of 25 rows of 50 columns.
#include <array>
#include <deque>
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
  bool kent_weigering() const override { return true; }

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

  // The unit's own slope recording: switched on, it stores one raw value (the inclination
  // x 1024 / 16.56832, rounded) for every step of travel in its direction, as its distance moves.
  int stap_cm = 10;
  bool profiel_aan = false, vooruit = false;
  double profiel_vanaf = 0;
  long profiel_gemaakt = 0;
  std::deque<int> profiel;  // stored and not yet read


 private:
  Stap frame_verwerken(const std::string& f, Toestand& t);
  std::vector<std::string> tekst_schrijven(const std::string& tekst);
  std::string regel_van(int rij) const;  // rows counted from 1
  void profiel_bijwerken(const Toestand& t);
};

// "--soort tolm_sv|tolm|brelix" taken out of a command line; an unknown kind gives nothing.
std::optional<TolmSv::Soort> soort_lezen(std::vector<std::string>& args);
// "--stap CM" (the slope recording's step, default 10) taken out of a command line; none for a
// step that is no whole number from 1 to 255.
std::optional<int> stap_lezen(std::vector<std::string>& args);

}  // namespace sim
