#pragma once
// The diagram strip beside the tree: the outline of a pipe (two manhole circles and the pipe body)
// or the cross-section of a manhole, the two direction arrows, the marks of the evaluation (lines
// along the strip and condition symbols), and the observation lines of a row selection. Every
// function draws on the strip's canvas; the scale and origin it sets are the one mapping of the
// strip: a distance d from the top node lies at y = begin + schaal × d.
#include <functional>
#include <string>

#include "platform/tekenvlak.h"
#include "platform/waarde.h"

namespace platform {
class Knoop;
}

namespace diagram {

// tekening_schaal (twips per metre, per unit for a manhole), tekening_begin (y of distance 0),
// tekening_midden (x of the centre line), tekening_breedte (a third of the strip's width).
struct Strookmaat {
  double schaal = 0;
  double begin = 0;
  double midden = 0;
  double breedte = 0;
};

struct Rioolinvoer {
  std::string veld16;      // longitudinal reference point: "A" or "B" puts 0 at the pipe body's top end
  std::string veld24;      // expected inspection length in metres, "." as decimal sign
  float max_b = 0;         // largest observation distance from node 1 (generated lines left out)
  float max_e = 0;         // the same from node 2
  double huidige_afstand = 0;  // the live camera distance; stretches the drawing when beyond L
};

// The pipe outline: clears the strip and returns its scale. The node labels are the caller's
// (pipe fields 3 and 5).
Strookmaat RIOOL_tekening(platform::Tekenvlak& vlak, const Rioolinvoer& in);
// The drawn length L of a pipe (metres).
double rioollengte(const Rioolinvoer& in);
// The manhole's fixed cross-section: clears the strip and returns its scale (H / 4.5 per unit).
Strookmaat put_tekening(platform::Tekenvlak& vlak);

// The driving-direction arrow at the left edge: downward for a side " " or "1", upward otherwise;
// for a manhole row (or an observation of one) by field 9: "B" downward, "A" upward.
void Rijrichting_zetten(platform::Tekenvlak& vlak, const std::string& waar_putonderdeel, bool putrij,
                        const std::string& put_veld9);
// The inspection-direction arrow at the right edge (red while inspecting, invisible in the viewer
// function, black otherwise); normalises `inspectierichting` to "1" or "2".
void Inspectierichting_zetten(platform::Tekenvlak& vlak, const std::string& programmafunctie,
                              std::string& inspectierichting, bool putrij, const std::string& put_veld9);

// The band of a manhole part letter A-J in units of the manhole outline; false for another letter.
bool putband(const std::string& onderdeel, double& van, double& tot);

// A line observation: pen by class (1-3 dotted width 1, 4 solid width 2, 5 solid width 4, other
// solid width 1), class 3 with four more lines 10 to 40 twips to its left; from position `van` to
// `tot` (metres), or over the band of `putonderdeel` when that is not empty. Solid width 1 after.
void lijn_tekenen(platform::Tekenvlak& vlak, const Strookmaat& maat, double xpos, platform::Kleur kleur,
                  const platform::Waarde& klasse, double van, double tot, const std::string& putonderdeel);
// A symbol observation at `positie` (metres), or in the middle of the band of `putonderdeel`.
void symbool_plaatsen(platform::Tekenvlak& vlak, const Strookmaat& maat, int tiepe, platform::Waarde& klasse,
                      double xpos, double positie, platform::Kleur kleur, const std::string& putonderdeel);

// The observation lines of a pipe or manhole: a dotted line across the strip at each observation's
// height, red for child `gekleurde_index`, black for the others, with a yellow dot at its left end
// when the observation has a photo. `node` may be an observation row; it then becomes its parent.
// Refills the current pipe or manhole record from the row. `laatste_waarneming_bepalen` gives the
// largest distances from each node.
void Waarneming_kleurtjes(platform::Tekenvlak& vlak, const Strookmaat& maat, platform::Knoop*& node,
                          int gekleurde_index,
                          const std::function<void(platform::Knoop*, float&, float&)>& laatste_waarneming_bepalen);

}  // namespace diagram
