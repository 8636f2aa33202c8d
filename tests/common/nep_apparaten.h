/*
 * Tests set the public fields to choose the answers and failures, then read the log to see which
 * calls were made and in what order. Distance reads run as jobs on the unit's runner and take
 * their answers from a queue, while the other calls answer directly from fields. The unit shares
 * the port it is given and opens or closes it through OpenClose. The counter stands apart and
 * hands out one settable value.
 */
#pragma once
// Stand-ins for the devices of the working function: a port object that only keeps its open
// state, and a data unit and recorder that answer from queues and log every call.
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/poort.h"
#include "platform/schrijffout.h"
#include "platform/stuurprogrammas.h"
#include "platform/uitvoerder.h"

namespace nep {

using platform::Waarde;

// Settings are fixed and writes are dropped; there is no input to read, so waiting for it returns
// 0 at once.
class Poort : public platform::Poort {
 public:
  bool open = false;
  bool weigert = false;  // opening leaves it closed, as a device that is not there
  int nummer = 0;
  int CommPort() const override { return nummer; }
  void CommPort(int n) override { nummer = n; }
  std::string Settings() const override { return "9600,n,8,1"; }
  void Settings(const std::string&) override {}
  int Handshaking() const override { return 0; }
  void Handshaking(int) override {}
  bool PortOpen() const override { return open; }
  // A refused opening raises no error: open just stays false, and the caller learns of it by
  // reading PortOpen().
  void PortOpen(bool o) override { open = o && !weigert; }
  void Output(const std::string&) override {}
  std::string Input() override { return {}; }
  int InputLen() const override { return 0; }
  void InputLen(int) override {}
  int InBufferCount() override { return 0; }
  int wacht_op_invoer(int, int) override { return 0; }
};

// A data unit (and recorder) on its own exchange runner. An answer "!text" raises an error with
// that description; an empty queue answers "".
class Apparaat : public platform::de_stuurprogramma, public platform::videorecorder_stuurprogramma {
 public:
  // Each read takes one answer from the front, so a test fills these in the order in which the
  // reads will come.
  std::deque<std::string> afstanden, afstanden2;
  // These answers are not used up by reading; they stay until a test changes them.
  std::string helling = "1.5", tilt = "3", pan = "-12", dwars = "0.25", tellerstand = "00:01:02";
  std::vector<std::string> log;
  std::shared_ptr<platform::Poort> poort;
  int pas_ms = 0;  // each distance read takes this long on the runner
  bool openen_faalt = false;
  bool zettekst_faalt = false;
  bool zettekst_niet_genomen = false;  // the unit does not acknowledge overlay text
  // Atomic because it is raised on the runner, while a test may read it from its own thread.
  std::atomic<int> lezingen{0};

  Waarde afstand() override { return lees(afstanden, "afstand"); }
  Waarde afstand2() override { return lees(afstanden2, "afstand2"); }
  void afstand_wissel() override { log.push_back("afstand_wissel"); }
  Waarde helling_instant() override { return helling; }
  Waarde cam_tilt() override { return tilt; }
  Waarde cam_pan() override { return pan; }
  Waarde helling_dwars() override { return dwars; }
  // The port is shared with whoever passed it in, so a test that keeps its pointer sees the number
  // and the open state change.
  void ComObject(std::shared_ptr<platform::Poort> p) override {
    poort = std::move(p);
    log.push_back("ComObject");
  }
  // Without a port the number goes nowhere, but the call is logged all the same.
  void Poort_nummer(int n) override {
    if (poort) poort->CommPort(n);
    log.push_back("Poort_nummer " + std::to_string(n));
  }
  // Logged before the possible error, so a failed attempt also shows in the log. The error comes
  // before the port is touched, and closing does not raise it.
  void OpenClose(bool& b) override {
    log.push_back(b ? "OpenClose true" : "OpenClose false");
    if (b && openen_faalt) throw platform::Apparaatfout("Illegal port number");
    if (poort) poort->PortOpen(b);
  }
  void meldingen() override { log.push_back("meldingen"); }
  // Both failures are raised before the log line, so the log holds only text that the unit took.
  // With both flags set, the timeout wins.
  void zettekst_x_y(Waarde& x, Waarde& y, Waarde& t) override {
    if (zettekst_faalt) throw platform::Apparaatfout("Timeout");
    if (zettekst_niet_genomen) throw platform::Schrijffout("DE not responding");
    log.push_back("zettekst " + x.tekst() + "," + y.tekst() + " [" + t.tekst() + "]");
  }
  void schermwissen() override { log.push_back("schermwissen"); }
  void overlay_wit_zwart_wissel(Waarde& k) override { log.push_back("overlay_wit_zwart_wissel " + k.tekst()); }
  void Achtergrond_tekst_aan() override { log.push_back("Achtergrond_tekst_aan"); }
  void herstart_DE() override { log.push_back("herstart_DE"); }
  void tijd_wissel() override { log.push_back("tijd_wissel"); }
  void datum_wissel() override { log.push_back("datum_wissel"); }
  void video_stop(Waarde&) override { log.push_back("video_stop"); }
  void Video_CTLMode(Waarde&) override { log.push_back("Video_CTLMode"); }
  Waarde Video_Tellerstand() override {
    log.push_back("Video_Tellerstand");
    return tellerstand;
  }

 private:
  // Counts and logs the read before the delay, so a test can see that a slow read has begun while
  // it is still running.
  Waarde lees(std::deque<std::string>& rij, const char* lid) {
    return uitvoerder().uitvoeren([&] {
      ++lezingen;
      log.push_back(lid);
      if (pas_ms) std::this_thread::sleep_for(std::chrono::milliseconds(pas_ms));
      std::string a;
      if (!rij.empty()) {
        // The answer leaves the queue before it is examined, so an error is raised once: "1.20",
        // "!Timeout", "1.30" gives a value, an error, then the next value.
        a = rij.front();
        rij.pop_front();
      }
      if (!a.empty() && a[0] == '!') throw platform::Apparaatfout(a.substr(1));
      return Waarde(a);
    });
  }
};

// Starting does nothing, and a failed reading leaves the caller's variable as it was.
class Teller : public platform::afstandteller_stuurprogramma {
 public:
  Waarde telling = 0;
  bool faalt = false;
  void teller_starten(int&, int&, int&, int&) override {}
  void teller_lezen(Waarde& t) override {
    if (faalt) throw platform::Apparaatfout("Counter error");
    t = telling;
  }
};

}  // namespace nep
