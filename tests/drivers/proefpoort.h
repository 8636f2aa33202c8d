#pragma once
// A scripted port and a virtual clock: table tests of the drivers run their engines on these,
// without a thread or a real wait.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/poort.h"

namespace proef {

// The components folder for a test: the delivered components beside the test program.
void componenten_naast_de_tests();

// Time passes only when someone sleeps or waits.
class VirtueleKlok : public platform::Klok {
 public:
  std::int64_t ms() override { return nu; }
  void slapen(int ms) override { nu += ms > 0 ? ms : 0; }
  std::int64_t nu = 0;
};

class ScriptedPoort : public platform::Poort {
 public:
  explicit ScriptedPoort(platform::Klok& klok = platform::systeemklok()) : klok_(klok) {}

  // what happened
  std::string uitvoer;                       // every byte written
  std::vector<std::string> schrijfacties;    // every write, on its own
  std::vector<std::string> settings_gezet;   // every Settings assignment
  std::vector<int> handshakes_gezet;         // every Handshaking assignment
  int openingen = 0;
  // what comes: each Output puts the next answer into the input buffer
  std::deque<std::string> antwoorden;
  // the answer to every Output once `antwoorden` ran out (none: the unit keeps silent)
  std::string elk_antwoord;
  int antwoord_na_ms = 0;  // each answer arrives this long after its Output
  // what the unit sends by itself: bytes that arrive at a time of the clock, in time order
  std::deque<std::pair<std::int64_t, std::string>> tijdlijn;
  std::string invoer;
  bool apparaat_ontbreekt = false;  // opening fails like a missing device
  bool sluiten_faalt = false;       // closing fails

  int CommPort() const override { return nummer_; }
  void CommPort(int nummer) override;
  std::string Settings() const override { return settings_; }
  void Settings(const std::string& s) override;
  int Handshaking() const override { return handshake_; }
  void Handshaking(int h) override;
  bool PortOpen() const override { return open_; }
  void PortOpen(bool open) override;
  void Output(const std::string& bytes) override;
  std::string Input() override;
  int InputLen() const override { return input_len_; }
  void InputLen(int n) override { input_len_ = n; }
  int InBufferCount() override {
    aankomen();
    return static_cast<int>(invoer.size());
  }
  int wacht_op_invoer(int n, int limiet_ms) override;

 private:
  void aankomen();  // an answer whose time has come joins the input
  platform::Klok& klok_;
  std::string onderweg_;
  std::int64_t aankomst_ = 0;
  int nummer_ = 1;
  std::string settings_ = "9600,n,8,1";
  int handshake_ = 0;
  int input_len_ = 0;
  bool open_ = false;
};

}  // namespace proef
