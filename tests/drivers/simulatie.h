#pragma once
// What the tests of a loaded driver against its simulated unit share: the unit on its own thread
// in the test process with the component of a data-unit type loaded and opened on its
// pseudo-terminal, the unit's options, and waiting on the real clock for what the unit does a
// moment after the driver sent it.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/module1.h"
#include "drivers/proefpoort.h"
#include "inspection/werkfunctie.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/basis/simulator.h"

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <deque>

namespace proef {

// The component of data-unit type `type` loaded on `poort` as port 1 (the line the settings name
// COM1) and opened; empty (and a failure) when the type loads none.
inline std::shared_ptr<platform::de_stuurprogramma> geopend_op_com1(int type, std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>()) {
  auto de = Module1::data_unit_maken(type);
  EXPECT_TRUE(de) << "type " << type;
  if (!de) return de;
  de->ComObject(std::move(poort));
  de->Poort_nummer(1);
  bool open = true;
  de->OpenClose(open);
  return de;
}

// A family's simulated unit (protocol `P`); what it took is kept as hex pairs for the tests.
template <class P>
struct Simulatie {
  testsupport::Omgeving o;
  P protocol;
  std::mutex m;
  std::string ontvangen;  // what the unit took, as hex pairs, one command after another
  std::function<bool(const std::string&)> telt;  // which commands count (the hex of one); none: all
  // every command the unit took ("< ") and the values of every answer it made ("@ "), in order
  std::vector<std::string> verloop;
  std::atomic<bool> stoppen{false};
  sim::Simulator simulator;
  std::thread draad;
  std::shared_ptr<platform::de_stuurprogramma> de;
  std::shared_ptr<platform::CommPoort> poort = std::make_shared<platform::CommPoort>();

  // `laden`: the component of `type` is loaded and opened on port 1, mapped to the unit.
  template <class... A>
  Simulatie(int type, const sim::Opties& opties, bool laden, std::function<bool(const std::string&)> telt_, A&&... args)
      : protocol(std::forward<A>(args)...),
        telt(std::move(telt_)),
        simulator(protocol, opties,
                  [this](const std::string& r) {
                    if (r.rfind("< ", 0) == 0 || r.rfind("@ ", 0) == 0) {
                      std::lock_guard l(m);
                      verloop.push_back(r);
                    }
                    if (r.rfind("< ", 0) != 0 || (telt && !telt(r.substr(2)))) return;
                    std::lock_guard l(m);
                    ontvangen += (ontvangen.empty() ? "" : " ") + r.substr(2);
                  }),
        draad([this] { simulator.draaien(stoppen); }) {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator.pad());
    componenten_naast_de_tests();
    if (!laden) return;
    de = geopend_op_com1(type, poort);
  }
  // What the unit took since the last call; the unit's log follows the driver by a moment, so a
  // test that expects `verwacht` waits for that much (3 s at most).
  std::string nemen(const std::string& verwacht = {}) {
    const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(verwacht.empty() ? 0 : 3);
    for (;;) {
      {
        std::lock_guard l(m);
        if (ontvangen.size() >= verwacht.size() || std::chrono::steady_clock::now() >= eind)
          return std::exchange(ontvangen, {});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~Simulatie() {
    de.reset();
    Module1::apparaten_reset();
    stoppen = true;
    draad.join();
  }
};

// The program's start (the working function's loading) with data unit `de_type` on port 1, the
// unit's components in place and no printer; the start's boxes take the answers given. The
// printer list is given back when the start goes out of scope.
struct Programmastart {
  Programmastart(testsupport::Omgeving& o, int de_type, std::deque<int> antwoorden = {platform::vbOK},
                 int inspectiesysteem = 1) {
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    Module1::data_unit_componenten_installeren();
    auto& st = Module1::state();
    st.inspectiesysteem = inspectiesysteem;
    st.de_type = de_type;
    st.de_poort = 1;
    o.dialogs().antwoorden = std::move(antwoorden);
    Inspectie::vanallesladen();
  }
  ~Programmastart() { platform::printers_instellen(nullptr); }
  Programmastart(const Programmastart&) = delete;
  Programmastart& operator=(const Programmastart&) = delete;
};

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

// The longest a read that gives up after `wacht` ms may take: its own wait, and after it as long
// again (half a second at least) for a busy machine to let the driver look at its clock. The
// bound follows the unit's wait: a unit of 30 ms that waited a second, a wait without end, or one
// renewed for each byte of chatter shows.
inline std::int64_t na_de_wacht(std::int64_t wacht) { return wacht + std::max<std::int64_t>(wacht, 500); }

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
