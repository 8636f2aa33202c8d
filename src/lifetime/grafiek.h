#pragma once
// The graph of the remaining-lifetime window: on the left the wear bars of the three damage
// scores ("SLIJTAGE"), on the right the lifetime graph ("RESTLEVENSDUUR") with the linear line,
// the third-power curve, the pipe's condition on both, and the years on the time axis. Drawn
// through the canvas, so that the screen and a test's image show the same.
#include "lifetime/restlevensduur.h"
#include "platform/tekenvlak.h"

namespace Restlevensduur {

struct Grafiekmaten {
  double staaf_links = 0, staaf_breedte = 0, staaf_boven = 0, staaf_hoogte = 0;
  double lijn_links = 0, lijn_breedte = 0, lijn_boven = 0, lijn_hoogte = 0;
};

// The geometry on the canvas as it is now sized; sets its small font.
Grafiekmaten grafiek_maten_bepalen(platform::Tekenvlak& vlak);

// The empty bar area with its scale.
void staven(platform::Tekenvlak& vlak, const Grafiekmaten& m);
// The remaining condition as a height on the bars' scale, 0 to `staaf_hoogte`.
double restconditie_hoogte(const Grafiekmaten& m, const Schadescores& s);
// The three wear bars (green, red, blue) on the bar area's base line.
void slijtagestaven(platform::Tekenvlak& vlak, const Grafiekmaten& m, const Schadescores& s);

// The lifetime graph of a pipe with remaining-condition height `R`: area, both models, grid and
// the condition marks; with `jaren` (a year was calculated) also the year boxes of construction
// year `aanlegjaar`, inspection year `inspectiejaar` and both models' years.
struct Levensduurjaren {
  int aanlegjaar = 0;
  int inspectiejaar = 0;
  int lineair = 0;
  int derde_macht = 0;
};
void rldlijn_tekenen(platform::Tekenvlak& vlak, const Grafiekmaten& m, double R, const Levensduurjaren* jaren);

// The number of points of the third-power curve.
int curvepunten();

}  // namespace Restlevensduur
