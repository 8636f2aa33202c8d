#pragma once
// The condition symbols of the diagram strip: a small figure at an observation's place for every
// observation that is not drawn as a line (roots, a displaced joint, a connection of a kind, a
// photograph, a remark). Sizes are fractions of the strip's width unit B (a third of the strip);
// one column is B/8 wide. The strip's drawing state passes from one symbol to the next, as the
// members leave it.
#include <string>
#include <vector>

#include "platform/tekenvlak.h"
#include "platform/waarde.h"

namespace diagram {

struct Symbool {
  platform::Tekenvlak& vlak;
  double B;                 // tekening_breedte
  platform::Waarde& klasse; // condition class 1-5 as text or number; may be empty
  double xp;                // centre of the observation's column
  double yb;                // the observation's y
  platform::Kleur kleur;    // the code's colour
};

using Symboolmember = void (*)(Symbool&);

struct Symboolrij {
  int tiepe;
  const char* naam;
  Symboolmember teken;
};

// The members in the order the dispatch compares them.
const std::vector<Symboolrij>& symbooltabel();

// Calls the member of the first row whose type equals `tiepe`; a type of no row draws nothing.
// Returns whether a member was called.
bool symbool_tekenen(int tiepe, Symbool& s);

// The camera marker: erases the figure at `ybvorig` by drawing it in the background colour, then
// draws it at `yb` in black; the body lies opposite the viewing direction ("2" looks up the strip).
void toestand_inspectie_camera_positie(platform::Tekenvlak& vlak, double tekening_breedte,
                                       const std::string& inspectierichting, double ybvorig, double yb);

}  // namespace diagram
