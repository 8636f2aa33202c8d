#pragma once
// The simulated Vokarel data units: the Vokarel (type 1, a 40x24 overlay) or the OSD unit (type
// 14, 28x11). The command bytes of the unit's table are commands: 22 with one byte more (the
// Vokarel's cursor position 22 83 with a row and a column), 3 with its fixed length, and the
// one-byte commands; every other byte from 32 up is text at the cursor. It answers the distance
// ("+0012.340"), the inclination ("+01.5"), the tape counter ("hh:mm:ss") and the status (30
// characters); the Vokarel puts two bytes before each answer to a three-byte request. The recorder
// behind it is stopped, playing, recording or paused, and its counter runs while it plays or
// records.
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "sim/basis/simulator.h"

namespace sim {

class VokarelProtocol : public Protocol {
 public:
  enum class Recorder { gestopt, spelen, opnemen, pauze };
  explicit VokarelProtocol(bool zor10 = false);
  int de_type() const override { return zor10_ ? 14 : 1; }
  std::vector<Stap> verwerken(std::string& buffer, Toestand& t) override;

  // what the unit shows, for the tests (any thread)
  std::string schermregel(int rij) const;  // rows from 1
  Recorder recorder() const;
  int teller_s() const;  // the tape counter in seconds

 private:
  using Klok = std::chrono::steady_clock;
  // The length of the command at the front of `buffer`; 0: not whole yet.
  std::size_t lengte(const std::string& buffer) const;
  bool eenbyte(unsigned char c) const;
  void uitvoeren(const std::string& opdracht, Stap& s, Toestand& t);
  void tekst_op(const std::string& tekst, Stap& s);
  void recorder_zetten(Recorder r);
  int teller_nu() const;
  std::string tijd() const;

  bool zor10_;
  int kolommen_, rijen_;
  mutable std::mutex m_;
  std::vector<std::string> scherm_;
  int cx_ = 0, cy_ = 0;
  Recorder recorder_ = Recorder::gestopt;
  int teller_ = 0;  // seconds when the recorder last changed
  Klok::time_point sinds_ = Klok::now();
  // an unfinished command at the front of the buffer since then: after a while it is taken as
  // far as it came (a lone prefix byte is a command of its own)
  bool half_ = false;
  Klok::time_point half_sinds_;
};

// Splits the simulator's own options from the common ones: "--soort vokarel|zor10" and
// "--recorder" (with --instellen the program's recorder becomes type 6 through the unit). An
// unknown kind gives its error in `fout`.
struct VokarelOpties {
  bool zor10 = false;
  bool recorder = false;
  std::vector<std::string> overige;
};
VokarelOpties vokarel_opties(const std::vector<std::string>& args, std::string& fout);

}  // namespace sim
