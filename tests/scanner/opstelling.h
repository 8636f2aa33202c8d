#pragma once
// What the scanner tests share: the simulated scanner in this process on a free port, the
// client's address pointed at it, and waits that run events on the monotonic clock.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "sim/rpp/rpp_sim.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <string>
#include <vector>

namespace proef {

inline bool wacht_tot(const std::function<bool()>& klaar, int ms = 2000) {
  const auto eind = platform::systeemklok().ms() + ms;
  while (!klaar() && platform::systeemklok().ms() < eind) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return klaar();
}

inline void wachten(int ms) {
  wacht_tot([] { return false; }, ms);
}

class VirtueleKlok : public platform::Klok {
 public:
  std::int64_t nu = 1000;
  std::int64_t ms() override { return nu; }
  void slapen(int ms) override { nu += ms; }
};

// The machine's clock slowed down `keer` times: a bound of the client's becomes that many times
// longer, so that a busy machine cannot make an answer late, while an answer that is waited out to
// the bound shows in the time taken.
class TrageKlok : public platform::Klok {
 public:
  explicit TrageKlok(int keer) : keer_(keer), begin_(platform::systeemklok().ms()) {}
  std::int64_t ms() override { return 1000 + (platform::systeemklok().ms() - begin_) / keer_; }
  void slapen(int ms) override { platform::systeemklok().slapen(ms * keer_); }

 private:
  int keer_;
  std::int64_t begin_;
};

struct Scanner {
  testsupport::Omgeving o;
  std::vector<std::string> log;
  sim::RppSimulator simulator;
  explicit Scanner(sim::RppOpties opties = {})
      : simulator(opties, [this](const std::string& r) { log.push_back(r); }) {
    platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", std::to_string(simulator.poort()));
  }
  // The packets the scanner took, as hex.
  std::vector<std::string> ontvangen() const {
    std::vector<std::string> uit;
    for (const auto& r : log)
      if (r.rfind("< ", 0) == 0) uit.push_back(r.substr(2));
    return uit;
  }
  int verbindingen() const {
    int n = 0;
    for (const auto& r : log) n += r == "= verbonden";
    return n;
  }
};

}  // namespace proef
