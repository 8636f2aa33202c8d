#pragma once
// Bytes of the Tolm protocol for the driver tests: frames as the unit receives them and replies as
// it sends them.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "drivers/dataunit/tolm_protocol/tolm.h"
#include "drivers/proefpoort.h"

namespace tolm_proef {

const std::string ACK = "\x06", NAK = "\x15";

inline std::string b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s += static_cast<char>(x);
  return s;
}
inline std::string frame(int code, int op, const std::string& data = {}) {
  return b({2, code, op, static_cast<int>(data.size()), 0}) + data + b({3});
}
inline std::string leesframe(int code, int param = -1) {
  return param < 0 ? b({2, code, 1, 0, 0, 3}) : b({2, code, 1, 1, 0, param, 3});
}
// A "4F" reply: the value's four bytes and an end byte.
inline std::string vier_f(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return b({static_cast<int>(u >> 24), static_cast<int>((u >> 16) & 255), static_cast<int>((u >> 8) & 255),
            static_cast<int>(u & 255), 3});
}

// A whole reply to any frame, for tests of what the driver sends: ACK, four bytes closed by ETX
// (a "4F" value) and another ETX (a "14F" value after its lead byte), and bytes enough for the
// longest fixed reply. A unit that keeps silent owes its reply, and the driver sends it nothing
// more until that reply came or the port was opened again.
inline std::string elk_antwoord() { return ACK + b({0, 0, 0, 0, 3, 3}) + std::string(6, '\0'); }

// A driver of class D on a scripted port and a virtual clock, opened unless asked otherwise, with
// what opening sent cleared. The unit acknowledges every frame nothing else was scripted for: one
// that keeps silent owes its acknowledgement, and is sent nothing more until it came.
template <class D>
struct Opstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  D de;
  explicit Opstelling(bool open = true, tolm::Venster venster = {}) : de(klok, std::move(venster)) {
    de.ComObject(poort);
    if (open) {
      poort->antwoorden = {ACK, ACK};
      bool w = true;
      de.OpenClose(w);
      poort->uitvoer.clear();
      poort->antwoorden.clear();
      poort->invoer.clear();
    }
    poort->elk_antwoord = ACK;
  }
  void meldingen() { de.meldingen(); }
  std::vector<std::string> boxen() { return o.dialogs().teksten(); }
};

}  // namespace tolm_proef
