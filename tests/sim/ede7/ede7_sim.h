#pragma once
// The simulated EDE7 data unit (type 9). It takes frames by their length and closing CR: STX, the
// length (low, high), the kind (0 command, 1 read, 2 write), the code, the data (one byte for a
// command), CR. It acknowledges every command of the unit's table and the writes the driver and
// its test window use, refuses any other frame, and answers a read with two lead bytes, the count
// (low, high), the data and CR. It keeps two distance counters in tenths, two inclinations in
// hundredths, its clock, revision and units, the windows of its items, sixteen text fields and
// the system-text field, and the display switches; its screen shows each field's text at its
// window (columns 0-24, rows 0-16).
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "sim/basis/simulator.h"

namespace sim {

class Ede7Protocol : public Protocol {
 public:
  int de_type() const override { return 9; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;
  bool kent_weigering() const override { return true; }

  // what the unit holds, for the tests (any thread)
  std::string tekstveld(int n) const;  // fields 1-16
  std::string systeemtekst() const;
  int systeemveld() const;
  std::string schermregel(int rij) const;  // rows 0-16
  std::pair<int, int> venster(int code) const;  // column and row of a window's code
  long teller(int n) const;  // counter 1 or 2 in tenths
  bool schakelaar(int code) const;  // an item switched on by its command code
  int frames() const;

 private:
  std::string scherm_regel(int rij) const;
  std::string lezen(int code, const Toestand& t) const;
  bool schrijven(int code, const std::string& data, Toestand& t);

  mutable std::mutex m_;
  bool begonnen_ = false;
  long teller1_ = 0, teller2_ = 0;
  long gezien_dm_ = 0;  // the camera's distance the counters last followed, in decimetres
  int helling_dig_nul_ = 0, helling_ana_nul_ = 0;  // hundredths taken off by zeroing
  std::array<std::string, 17> velden_{};          // 1-16
  std::string systeemtekst_;
  int systeemveld_ = 1;
  int gekozen_ = 1;       // the text field 161 writes into
  bool systeem_ = false;  // 161 writes the system text (162 came last)
  std::map<int, std::pair<int, int>> vensters_;
  std::map<int, bool> schakelaars_;
  std::array<unsigned char, 5> klok_{0, 12, 1, 1, 9};  // minutes, hours, day, month, year
  std::map<int, std::string> instellingen_;
  int fototeller_ = 0;
  int eenheid_ = 4;
  int frames_ = 0;
};

}  // namespace sim
