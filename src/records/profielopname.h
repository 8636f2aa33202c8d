#pragma once
// The profiler film of the pipe in the pipe editor: a film named after the pipe ("_prof.mpg", or
// "_prof_calib.mpg" for the calibration film) recorded by the capture card while the data unit's
// overlay items are switched off, so that the picture is clean. Pause, resume and stop are three
// buttons of the editor; the inspection window's recording picture follows through an up-call.
#include <string>

namespace records {

inline constexpr int kProfielVraag = 737;  // message: make a profiler recording?

// The film's name for start button `knop` (0 profiler, 1 calibration) and the pipe's id.
std::string profielfilm_naam(int knop, const std::string& id);
// Whether the five profiler buttons are enabled: under the vehicle-1 profile only with a capture
// card and vehicle 1, otherwise always.
bool profielknoppen_aan();
// Start button `knop` with the id shown in field 0. Nothing without the data unit's port; an id
// that would make a film outside the video folder is refused; an existing film is deleted only
// after a Yes. True when the card answered that it records.
bool profielopname_starten(int knop, const std::string& id);
// Pause (0), resume (1), stop (2); a failing call is shown and passed over.
void profielopname_knop(int knop);

}  // namespace records
