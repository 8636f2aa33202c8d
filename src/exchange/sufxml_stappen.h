#pragma once
// The steps of the converter window (SUFXML) without the window: each fills the window's info
// list and says, in boxes, what went wrong. The window shows what a step returns; the command
// line tool ribx-proef prints it.
#include <functional>
#include <string>
#include <vector>

namespace Sufxml {

struct Stapuitkomst {
  bool gelukt = false;
  std::vector<std::string> info;       // the lines of List1
  std::vector<std::string> meldingen;  // each a message box
};

// The text the converter gives a file whose lines end in LF alone; both steps refuse it.
std::string regeleinden_melding(const std::string& pad);

// Puts the RIB file at `pad` into its record order, always (a file carrying the sorted mark
// too), keeping the old content as its .BAK. The grouping is the program's one sort. A file
// that is refused or cannot be written keeps its bytes; the outcome says why. A file written
// anew is handed to `herlezen`, so that a tree that shows it reads it again.
Stapuitkomst rib_sorteren(const std::string& pad, const std::function<void(const std::string& pad)>& herlezen = {});

}  // namespace Sufxml
