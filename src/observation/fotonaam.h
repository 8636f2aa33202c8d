#pragma once
// Naming the photo of an observation under the numbering scheme in force. The photo folder of the
// open file keeps its scheme and last number in fotonum.cfg; the names of the pipe's photos are in
// `foto_lijst`, and a new name is never one of them (nor, once that list is full, a file of the
// folder).
#include <functional>
#include <string>

namespace Module1 {

struct Tijdstip {
  int jaar = 0, maand = 0, dag = 0, uur = 0, minuut = 0, seconde = 0;
};

// What the naming asks of the world; tests give their own clock and folder.
struct Fotodiensten {
  std::function<Tijdstip()> nu;                          // the computer's local date and time
  std::function<bool(const std::string& naam)> bestaat;  // a file of that name in `fotomap`
  std::function<void()> wachten;                         // lets a moment pass (scheme 4 waits for the next second)
};
// The computer's clock and the real folder `fotomap`.
Fotodiensten fotodiensten();

// The name of photo `n` by scheme 0-4 at `t` for vehicle `bus`; empty for any other scheme.
std::string fotonaam_maken(int soort, int n, const std::string& bus, const Tijdstip& t);

// The photo name into `naam`; false (and no name) when the file lies on a CD or DVD. Updates
// `foto_laatste_nummer` and `foto_lijst` and writes fotonum.cfg.
bool fotonaam_bepalen(std::string& naam, const Fotodiensten& d = fotodiensten());

// A photo name that stays inside its folder: no folder separators, no "..", not empty.
bool fotonaam_veilig(const std::string& naam);

// The overlay layout's switch for showing the photo number (field 3 of item 62; 1 when absent).
int fotonummer_op_overlay(const std::string& layout);

}  // namespace Module1
