#pragma once
// The simulated Vyn data unit (type 5). It takes frames STX, command, row byte, column byte,
// text, ETX, four checksum digits, EOT; a frame whose checksum does not hold, or a command it
// does not know, gets NAK. Every other frame gets ACK, and a data command's ACK is followed by a
// frame of its own (STX, command, data, ETX, checksum, EOT), after which the unit waits for the
// driver's ACK ACK. Its overlay is a grid of 40 columns and 26 rows with the text, the cursor and
// the display items at their places: time, date, distance, two inclinations; the text background
// is on or off. It answers the distance with a comma ("12,34"), the inclination, its
// identification, and the measurement buffer, which fills while a measurement runs (one value per
// interval, in milliseconds).
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "sim/basis/simulator.h"

namespace sim {

class VynProtocol : public Protocol {
 public:
  // `slechte_som`: the checksum of every answer is spoilt.
  explicit VynProtocol(bool slechte_som = false);
  int de_type() const override { return 5; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;
  bool kent_weigering() const override { return true; }

  // what the unit shows, for the tests (any thread)
  std::string schermregel(int rij) const;  // rows 1-26, the display items drawn in
  bool overlay() const;
  bool achtergrond() const;
  bool cursor_aan() const;
  bool meting_loopt() const;
  int bevestigingen() const;  // the ACKs the driver sent back

 private:
  using Klok = std::chrono::steady_clock;
  struct Item {
    bool aan = false;
    int x = 0, y = 0;    // from 1
    std::string tekst;   // time and date: the text the driver sent
  };
  enum { tijd, datum, afstand, helling1, helling2, aantal_items };
  void uitvoeren(const std::string& frame, Stap& s, Toestand& t);
  std::string data(int bevel, const std::string& data) const;
  std::string regel(int rij) const;  // without the lock
  void meten(const Toestand& t);
  void wissen(bool alles);

  bool slechte_som_;
  mutable std::mutex m_;
  std::vector<std::string> scherm_;
  Item items_[aantal_items];
  int cx_ = 1, cy_ = 1;
  bool cursor_ = true;
  bool overlay_ = true;
  bool achtergrond_ = false;
  double afstand_ = 0, helling_ = 0;
  int acks_ = 0;
  // the measurement
  bool meting_ = false;
  int interval_ms_ = 100;
  Klok::time_point volgende_;
  std::vector<std::string> buffer_;
};

// Splits the simulator's own option "--slechte-som" from the common ones.
struct VynOpties {
  bool slechte_som = false;
  std::vector<std::string> overige;
};
VynOpties vyn_opties(const std::vector<std::string>& args);

}  // namespace sim
