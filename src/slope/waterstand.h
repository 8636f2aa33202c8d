#pragma once
// The water-level observations for the management system: every measurement of the viewer's list
// run against the sewer system's highest water levels, its standing water turned into BDD
// observations (bands of the filling height) in an inspection file of its own, and the highest
// level of each pipe kept in a list, both in the management folder.
#include <functional>
#include <string>
#include <vector>

#include "slope/helling.h"

namespace slope {

// The files of the export, named as the management system expects them.
inline constexpr const char* kOpschotBestand = "opschot_met_verloren_berging.suf";
inline constexpr const char* kMaximaleTopLijst = "maximale_top_in_hellinggrafiek.txt";
inline constexpr const char* kHellingDump = "dumphel.txt";

// The band of a filling fraction: 1 up to 0.10, 2 to 0.25, 3 to 0.50, 4 to 0.75, 5 above.
int vullingsband(double f);

// The observation at `afstand` metres of the pipe whose id field (30 characters) is `referentie`:
// a 399-character *WAAR line of a BDD observation with the band's bounds.
std::string bdd_regel(double afstand, const std::string& referentie, int band);

// The header line of the export (257 characters): the open file's header fields in the widths of a
// 2.0 file, marked as computed from the slope graph.
std::string export_kopregel();

// Per band change, walking the measurement from its far end: the distance and the new band. The
// filling at a sample is the mean over it and the ten before it (not before s0 + 1) of water depth
// over the profile height `H` (cm); a negative mean gives nothing.
std::vector<std::pair<double, int>> bandwisselingen(const Helling& h, double H);

// The list of highest levels with the line of pipe B-E (in either order) put in, or added at the
// end; `top` in centimetres, written in metres cut to millimetres.
std::string toplijst_bijwerken(const std::string& lijst, const std::string& B, const std::string& E, double top);

struct WaterstandUitkomst {
  bool geschreven = false;
  std::vector<std::string> zonder_hoogte;  // pipes whose profile height is 0 or no number
  bool gestopt = false;                    // stopped before its end: nothing written
};

// The export over every entry of `h.List1`. `meting(i)` runs entry i as a click on it does (pipe
// looked up, samples read, standing water worked out, drawn) and lets the window's events run;
// without it the logic runs the entry alone. `wachten(aan)` shows or hides the hourglass.
// `stoppen`, looked at after each entry but the last: true ends the export there, with none of
// its files written, and the crew told how far it got.
WaterstandUitkomst waterstanden_exporteren(Helling& h, const std::function<void(int)>& meting = {},
                                           const std::function<void(bool)>& wachten = {},
                                           const std::function<bool()>& stoppen = {});

}  // namespace slope
