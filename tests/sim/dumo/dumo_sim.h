#pragma once
// The simulated Dumo data units: the older one (type 7, STX ... ETX frames) or the newer one
// (type 6, SOH ... EOT). After the driver's ACK comes a frame of the unit's layout, or text written
// at the cursor of a 40x22 overlay. Every frame it knows is answered with ACK and a frame of the
// same layout (the older unit repeats the query's two header bytes), any other with NAK. The
// counter and the inclination are signed 32-bit counts of hundredths; the older unit answers a
// 13-byte status and runs a slope profile that, once started at a distance, records a value (the
// inclination as one byte pair, 20 x raw / 255 - 10) every 0.1 s: the status counts the bytes not
// yet read, and a group read takes whole pairs up to the bytes asked. Status lines, the overlay's switches and fields show on its
// screen log.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/basis/simulator.h"

namespace sim {

class DumoProtocol : public Protocol {
 public:
  explicit DumoProtocol(bool nieuwer = false);
  int de_type() const override { return nieuwer_ ? 6 : 7; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;
  bool kent_weigering() const override { return true; }

  // what the unit shows, for the tests (any thread)
  std::string schermregel(int rij) const;  // rows from 1
  std::string statusregel() const;         // the text of status line 1
  // a switch by its name on the screen log ("overlay", "statusregel 2", "veld 3", ...)
  bool schakelaar(const std::string& naam) const;
  int profielstatus() const;  // bytes recorded and not yet read
  bool profiel_loopt() const;
  std::string videotijd() const;

 private:
  using Klok = std::chrono::steady_clock;
  void uitvoeren(int kop1, int kop2, const std::string& data, Stap& s, Toestand& t);
  std::string antwoord(int kop1, int kop2, const std::string& data) const;
  void tekst_op(const std::string& tekst, Stap& s);
  void wissel(const std::string& naam, Stap& s);
  int opgenomen() const;  // values recorded since the start

  bool nieuwer_;
  char begin_, eind_;
  mutable std::mutex m_;
  std::vector<std::string> scherm_;
  int cx_ = 0, cy_ = 0;
  std::string statusregel_;
  std::map<std::string, bool> schakelaars_;
  std::string videotijd_;
  bool profiel_ = false;
  Klok::time_point profiel_sinds_;
  int profiel_gestopt_ = 0;  // values recorded when it stopped
  int gelezen_ = 0;
  bool half_ = false;
  Klok::time_point half_sinds_;
};

// Splits "--soort nieuw|nieuwer" from the common options; an unknown kind gives its error in `fout`.
struct DumoOpties {
  bool nieuwer = false;
  std::vector<std::string> overige;
};
DumoOpties dumo_opties(const std::vector<std::string>& args, std::string& fout);

}  // namespace sim
