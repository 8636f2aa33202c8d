#pragma once
// The base every data-unit simulator stands on: a raw pseudo-terminal pair whose slave path the
// driver opens as its serial port, and a log of what passes:
//   first line   the slave's path (flushed at once)
//   "< " bytes   received, one line per command, upper-case hex pairs
//   "> " bytes   sent
//   "= " text    line settings, when the driver changes them ("4800,o,8,1 0")
//   "| " text    a line of the unit's screen
//   "# " text    the camera moved by a key: its distance and inclination
//   "- verloren" the request before it was lost on the line (--overslaan): no answer to it
//   "@ " text    the values an answer was made of: "afstand 12.34 helling -2.5", before its
//                "> " line (a delayed answer follows a moment later)
// A family's simulator gives the protocol; the base gives the options, the loop and the log.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/basis/pty.h"

namespace sim {

struct Opties {
  std::string koppeling;  // --koppeling PAD: a symbolic link at PAD to the slave
  double afstand = 0;     // --afstand M
  double helling = 0;     // --helling H
  bool instellen = false; // --instellen: the program's settings point at this unit
  bool stil = false;      // --stil: the unit answers nothing
  bool kletsen = false;   // --kletsen: the unit sends without end
  int traag_ms = 0;       // --traag MS: each answer waits this long
  double rijden_cm_s = 0; // --rijden CM_PER_S: the camera drives (negative: backwards)
  bool hellen = false;    // --hellen: the inclination sways slowly about its value
  // --wisselend: every answer gives other values: the distance grows by 0.3 m, the inclination
  // sways about its value (up to 1 degree either way, in seven steps)
  bool wisselend = false;
  // --gesplitst MS: each answer comes in two halves, this long apart (no chatter between), also an
  // answer that waited its turn behind another
  int gesplitst_ms = 0;
  int overslaan = 0;      // --overslaan N: the Nth request to be answered is lost on the line: no answer to it
  int aan_na_ms = 0;      // --aan-na MS: the unit is switched on this long after it started: it hears nothing before
  // --weigeren: the unit refuses every command that sets something (a preset, overlay text, a
  // switch) with its protocol's refusal and leaves all as it was; reads are answered as ever
  bool weigeren = false;
  // --bevestiging-traag MS: the acknowledgement of a write (a preset, overlay text, a switch) waits
  // this long, whatever the other answers do (a slow line, a USB serial adapter)
  int bevestiging_traag_ms = 0;
  // --bevestiging-kwijt: the unit takes every write, but its acknowledgement is lost on the line
  bool bevestiging_kwijt = false;
};
// The options of a command line; an unknown or incomplete option gives its error in `fout`.
std::optional<Opties> opties_lezen(const std::vector<std::string>& args, std::string& fout);

struct Toestand {
  double afstand = 0;
  double helling = 0;
};

// What the unit does with what it receives.
class Protocol {
 public:
  struct Stap {
    std::string opdracht;             // the bytes of one command, taken from the buffer
    std::string antwoord;             // sent back
    std::vector<std::string> scherm;  // screen lines that changed
    bool bevestiging = false;         // the answer acknowledges a write the unit took, nothing more
  };
  virtual ~Protocol();
  // The data-unit type the program gives this unit (for --instellen).
  virtual int de_type() const = 0;
  // Takes every whole command from the front of `buffer`.
  virtual std::vector<Stap> verwerken(std::string& buffer, Toestand& t) = 0;
  // What a chattering unit sends on its own, time after time.
  virtual std::string gebabbel(const Toestand& t);
  // Whether the unit's protocol has a refusal of a command (NAK): only such a unit takes
  // --weigeren.
  virtual bool kent_weigering() const { return false; }
  // --weigeren, set by the simulator from its options before it runs
  bool weigeren = false;
};

class Simulator {
 public:
  using Regel = std::function<void(const std::string&)>;
  Simulator(Protocol& protocol, Opties opties, Regel regel);
  ~Simulator();
  const std::string& pad() const { return pty_.pad(); }
  // Runs until `stoppen` is set (or the process got SIGTERM or Ctrl+C after `signalen_opvangen`).
  void draaien(const std::atomic<bool>& stoppen);
  // Moves the unit (a test in the same process, between the program's reads): the values take
  // effect before the next command is handled.
  void zetten(std::optional<double> afstand, std::optional<double> helling = std::nullopt);
  // Steps the camera as the keys do: `afstand` metres along, `helling` degrees steeper.
  void stappen(double afstand, double helling);

 private:
  void stuur(const std::string& bytes);
  Protocol& protocol_;
  Opties opties_;
  Regel regel_;
  PtyPaar pty_;
  Toestand toestand_;
  std::mutex zet_m_;
  std::optional<double> zet_afstand_, zet_helling_;
  double stap_afstand_ = 0, stap_helling_ = 0;
  bool gestapt_ = false;
  long antwoorden_ = 0;
  long verzoeken_ = 0;  // the requests to be answered so far
};

// What the keyboard of a running simulator does with key `c`: '+' and '-' step the distance by
// 10 cm, ']' and '[' the inclination by 0.1 degree; true when the key meant something.
bool toets(Simulator& s, char c);

// SIGTERM and SIGINT end every running simulator of the process.
void signalen_opvangen();

// The program of a family's simulator: options, the path line, the loop; the keyboard only when
// standard input is a terminal ('q' ends; see `toets`).
int sim_main(const std::vector<std::string>& args, Protocol& protocol, const Simulator::Regel& regel);

// Upper-case hex pairs separated by blanks.
std::string hex(const std::string& bytes);

}  // namespace sim
