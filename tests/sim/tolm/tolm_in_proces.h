#pragma once
// A simulated Tolm_SV unit on a thread of the test process, answering on its own pseudo-terminal.
// What the unit did is read from its log only, so a test never touches the unit's state while its
// thread runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/tolm/tolm_sim.h"

namespace sim {

struct TolmInProces {
  TolmSv protocol;
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> log;
  std::atomic<bool> stoppen{false};
  std::unique_ptr<Simulator> simulator;
  std::thread draad;

  TolmInProces(double afstand, bool stil, TolmSv::Soort soort = TolmSv::Soort::tolm_sv) : protocol(soort) {
    Opties opties;
    opties.afstand = afstand;
    opties.stil = stil;
    simulator = std::make_unique<Simulator>(protocol, opties, [this](const std::string& r) {
      {
        std::lock_guard l(m);
        log.push_back(r);
      }
      cv.notify_all();
    });
    draad = std::thread([this] { simulator->draaien(stoppen); });
  }
  ~TolmInProces() {
    stoppen = true;
    draad.join();
  }
  std::string pad() const { return simulator->pad(); }

  // Log lines so far that begin with `begin`.
  int aantal(const std::string& begin) {
    std::lock_guard l(m);
    return tellen(begin);
  }
  // The unit's screen as its log shows it: the last text of each row.
  std::map<int, std::string> scherm() {
    std::lock_guard l(m);
    std::map<int, std::string> rijen;
    for (const auto& r : log)
      if (r.rfind("| ", 0) == 0 && r.size() >= 5) rijen[std::stoi(r.substr(2, 2))] = r.substr(5);
    return rijen;
  }

  // Waits until `n` log lines begin with `begin`; a busy machine may be slow, a missing line fails
  // after the limit.
  bool wacht(const std::string& begin, int n = 1) {
    std::unique_lock l(m);
    return cv.wait_for(l, std::chrono::seconds(10), [&] { return tellen(begin) >= n; });
  }

 private:
  int tellen(const std::string& begin) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(begin, 0) == 0; }));
  }
};

}  // namespace sim
