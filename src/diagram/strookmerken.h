#pragma once
// What the evaluation of a pipe or manhole hands to the strip: one mark per observation that the
// table shows, in the order the passes treat them, and the camera's place at the end of a run.
// The strip installs its drawing here; until it does, every mark is dropped.
#include <functional>
#include <string>

#include "platform/waarde.h"

namespace diagram {

// A line along the strip. Positions are metres from the pipe's start node; a manhole code (not
// beginning with "B") is drawn in the band of its part letter instead.
struct Lijnmerk {
  double xpos = 0;            // column centre from the centre line (twips)
  long kleur = 0;
  platform::Waarde klasse;    // the class decides the pen
  double van = 0;             // the observation's own position
  double tot = 0;             // where the line ends (distance-based, unrounded)
  std::string putonderdeel;   // part letter when drawn in a band, else empty
  std::string code;           // the code text
};

// A condition symbol at one point; a code beginning with "D" sits in the middle of its part
// letter's band.
struct Symboolmerk {
  int tiepe = 0;
  platform::Waarde klasse;
  double xpos = 0;
  double positie = 0;
  long kleur = 0;
  std::string putonderdeel;
  std::string code;
};

struct Strookmerken {
  std::function<void(const Lijnmerk&)> lijn;
  std::function<void(const Symboolmerk&)> symbool;
  // The camera at `positie` metres from the pipe's start node (inspecting with devices).
  std::function<void(double positie)> camera;
};
Strookmerken& strookmerken();

}  // namespace diagram
