#pragma once
// The simulated Kavu data unit: a 40x22 overlay screen with a cursor, the text line and the data
// line (date and time of its own clock, the counter, the photo number and the inclination). Every
// command byte the driver knows is acknowledged with STX "A" CR; "S" answers the start character
// and the data line, "V" the start character, the text line and CR; any other byte gets no answer.
#include <array>
#include <mutex>
#include <string>

#include "sim/basis/simulator.h"

namespace sim {

class KavuProtocol : public Protocol {
 public:
  int de_type() const override { return 3; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;

  // what the unit shows, for the tests (any thread)
  std::string schermregel(int rij) const;  // rows 1-22
  std::string tekstregel() const;
  std::string fotonummer() const;
  int commando_s() const;  // frames taken
  // The start character of its answers (a unit of another make may send another than STX);
  // set before the unit runs.
  char begin = '\x02';

 private:
  std::string dataregel(const Toestand& t) const;
  mutable std::mutex m_;
  std::array<std::string, 22> scherm_ = leeg_scherm();
  int cx_ = 0, cy_ = 0;
  std::string tekstregel_ = std::string(40, ' ');
  std::string foto_ = "000";
  int frames_ = 0;
  static std::array<std::string, 22> leeg_scherm();
};

}  // namespace sim
