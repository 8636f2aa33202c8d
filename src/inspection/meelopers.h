#pragma once
// The reminder of continuous defects that were started and not yet ended: while the current pipe
// or manhole has any, a red panel over the diagram strip blinks with their number; without any the
// panel is hidden. The main window's caption stays the open file's name.

#include <string>

namespace Inspectie {

struct Meeloperbeeld {
  bool zichtbaar = false;   // the panel after the tick
  bool plaatsen = false;    // the panel is placed over the strip and its label set
  std::string label;        // "Niet afgemeld:" and the count
};

// One tick of `meeloper_controle`, from the panel's visibility before it and the count of open
// continuous defects (`open_doorlopende`).
Meeloperbeeld meeloper_controle_tik(bool zichtbaar, int open_doorlopende);

}  // namespace Inspectie
