#pragma once
// The observations under a pipe or manhole row of the inspection tree: in order along the pipe,
// with the start, change and end of each continuous defect marked on the rows, the count of
// continuous defects still open, and the table that ties the observations to their films. Only
// the tree and these tables change; the inspection file is never touched.
#include <array>
#include <string>

namespace platform {
class Knoop;
}

namespace Module1 {

// One observation as the film and the diagram find it.
struct Filmpositie {
  std::string video;     // film of the observation, as held in its line
  std::string tijd;      // time in that film; "error" is taken as "00:00:00"
  double positie = 0;    // position along the pipe or manhole
  int wissels = 0;       // changes of film counted up to this observation
  std::string richting;  // measuring direction of a pipe observation
};

struct Doorlopend {
  // Continuous defects started and not ended under the row ordered last.
  int open_doorlopende = 0;
  // Row 0: the first observation's film at "0:00:00"; row r (1-1000): observation r - 1.
  std::array<Filmpositie, 1001> film_posities;
};
Doorlopend& doorlopend();

// Orders the observation rows under a pipe (*RIOO) or manhole (*PUT) row and marks their
// continuous defects; reads the pipe's expected length and the manhole's vertical reference
// point from the current records. The shared observation record is left holding the last line
// read.
void waarnemingen_van_knoop_bijwerken(platform::Knoop* knoop);

}  // namespace Module1
