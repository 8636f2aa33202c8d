#pragma once
// What the tests of a loaded driver against its simulated unit share: the unit's options, and
// waiting on the real clock for what the unit does a moment after the driver sent it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "sim/basis/simulator.h"

namespace proef {

inline sim::Opties met(double afstand, double helling = 0, bool stil = false, bool kletsen = false) {
  sim::Opties o;
  o.afstand = afstand;
  o.helling = helling;
  o.stil = stil;
  o.kletsen = kletsen;
  return o;
}

inline std::int64_t ms_sinds(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
}

// True once `klaar` holds, false when it did not within 5 s.
inline bool wacht_tot(const std::function<bool()>& klaar) {
  const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!klaar()) {
    if (std::chrono::steady_clock::now() >= eind) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace proef
