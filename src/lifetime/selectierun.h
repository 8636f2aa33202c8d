#pragma once
// The remaining lifetime of every pipe in the inspection tree: the walk over the root's pipe rows,
// the drawing filter, the split-pipe expansion, and the result file with its log. The window
// hands in what it does per pipe (reading the observations, evaluating, scoring, the
// construction year, the lifetime curve); the walk owns the order, the files and the reasons.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lifetime/restlevensduur.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Restlevensduur {

// A score as the result file writes it: up to three decimals, no zero before the point and no
// trailing zeros, the point always there (".5", "12.", ".", "1.235").
std::string scoretekst(double score);
// The inspection date of pipe field 17 ("2004-03-15") as day, month and year: "15032004".
std::string datumtekst(const std::string& veld17);
// A year as the line writer prints a number: " 2043 ".
std::string jaartekst(int jaar);
// A log line: "A - B", then blanks to the next print zone of 14 characters, then the reason.
std::string logregel(const std::string& begin, const std::string& eind, const std::string& reden);
// The log beside a result file: its extension (any letter case) replaced by ".log", or ".log"
// appended; never the result file itself.
std::string lognaam(const std::string& resultaat);
// The estimate for `n` rows: n x 283 / 3876 seconds, cut to hundredths, in the locale's notation.
std::string schatting(int n);
// The progress bar's maximum for `n` rows.
inline int voortgang_maximum(int n) { return n / 10 + 1; }

// The drawing filter: for every drawing pipe with both nodes, "key_A_B" and "key_B_A" (letter
// case ignored) to its row; a key already present keeps its first row.
class Tekeningfilter {
 public:
  // From the management tables.
  static Tekeningfilter bouwen();
  // Whether the pipe row with caption "P1 - P2...ref" is selected on the drawing.
  bool geselecteerd(const std::string& kaptie) const;

 private:
  std::map<std::string, int> sleutels_;
};

// What the walk asks of the window for the pipe in hand.
struct Pijphaken {
  // Reads the pipe's observation rows into the tree (it has none yet).
  std::function<void(platform::Knoop*)> waarnemingen_inlezen;
  // Draws the strip and evaluates the pipe, filling the observation table.
  std::function<void(platform::Knoop*)> evalueren;
  // Clears the graph and draws the empty bar area.
  std::function<void()> grafiek_wissen;
  // The damage scores of the evaluated pipe of length `lengte` (shown and drawn).
  std::function<Schadescores(double lengte)> scoren;
  // The pipe's construction year (on the window's slider).
  std::function<int()> aanlegjaar;
  // The replacement year by the model in use, from inspection-year text `jaar` (the curve is drawn).
  std::function<Vervangingsjaar(const std::string& jaar)> vervangingsjaar;
  // The largest distances from the start and from the end of the pipe's observations.
  std::function<void(platform::Knoop*, float&, float&)> laatste_waarneming;
  // Told at the start of every pass (1, 2, ...) and after it; `gebeurtenissen` lets the program
  // handle its events; `stoppen` ends the walk after the pass in hand.
  std::function<void(int pas)> voortgang;
  std::function<void()> gebeurtenissen;
  std::function<bool()> stoppen;
};

struct Runuitkomst {
  int passen = 0;
  int regels = 0;      // result lines written
  int gelogd = 0;      // pipes in the log
  bool gelukt = true;  // every line reached its file
  bool afgebroken = false;  // stopped before the last pipe (the log's last line says so)
  std::string fout;
};

// Walks the root's children of `boom` in order. Every pipe row (cell 1000 holding "*RIOO") passed
// by `filter` (null: every pipe) is computed; its result lines go to `resultaat` and a pipe
// without result gets a line in `log` (both appended a line at a time, each line on disk when
// written). A step that fails for a pipe ends that pipe's pass with a log line naming the step.
// After each pass the observation rows the walk loaded are removed again; the pipe rows stay.
Runuitkomst selectie_berekenen(platform::Boom& boom, const Pijphaken& haken, const Tekeningfilter* filter,
                               const std::string& resultaat, const std::string& log);

}  // namespace Restlevensduur
