#pragma once
// The switches of the settings menu that restart a part of the program while it runs: the working
// function (inspecting or viewing), the coding standard, the two languages, and the viewer
// settings. The window runs the steps on its controls; what may happen, and what is stored, is
// decided here.
#include <string>

namespace Inspectie {

// The recording buttons' icons when idle; any other icon means a recording runs or is paused.
inline constexpr const char* kDigvidIcoonRust = "film_camera.gif";
inline constexpr const char* kRecorderIcoonRust = "recorder.gif";
bool opname_bezig(const std::string& digvid_icoon, const std::string& recorder_icoon);

// A switch of the working function releases the capture card and the recorder: never while a
// recording runs or is paused, nor while an observation is being entered or its entry cycle
// (`invoer_loopt`) has not been completed.
inline constexpr int kStopEerstOpname = 529;  // message number, shown in the user's language
// True when the switch may go on; otherwise the refusal has been shown.
bool functiewissel_toegestaan(const std::string& digvid_icoon, const std::string& recorder_icoon, bool invoer_loopt = false);

// Inspecting needs a writable drive: a program started from a CD or DVD works in the viewer
// function, as at start-up; the box is the one the opening of a file on a CD shows
// (cd_inspecteren_melding).
bool programma_op_cd();

// The folder the file browser opens in a working function: its root key ("rootfolder_i" or
// "rootfolder_r"; in exam mode the exam folder when inspecting), the program folder when that is
// empty or the folder is gone. A function without a root key of its own keeps `huidige_wortel`,
// the user's base folder the tree shows, while that folder exists: a switch either way leaves the
// user where they were.
std::string functie_wortel(const std::string& programmafunctie, const std::string& huidige_wortel = {});
// The folder the file list shows after a switch: the user's folder `huidige_map` when the tree kept
// its root `huidige_wortel` and that folder still lies at or below it; the new root otherwise.
std::string functie_lijstmap(const std::string& wortel, const std::string& huidige_wortel,
                             const std::string& huidige_map);

// Choosing coding standard `systeem` (0 NEN 3399, 1 NBN-EN 13508-2) while tab `tab` is shown.
// Off the first tab: message 199 and false. Otherwise the standard and its key are stored, the
// Belgian standard brings photo scheme 4, the observation window is unloaded and the record
// widths and the code table follow the new standard; true.
bool inspectiesysteem_kiezen(int systeem, int tab);

// The two languages: the report language (`taal`, key "Taal") and the user's language
// (`taal_inspectie`, key "taal_inspectie"). Choosing item `item` stores the key at once; the
// running session keeps its languages (its tables and captions are loaded in them). A language
// other than the one in force asks whether to restart now, unless a recording runs or an
// observation is being entered: then the user is told it applies at the next start.
// True when the user chose to restart now.
enum class Taalsoort { rapport, gebruiker };
bool taal_kiezen(Taalsoort soort, int item, bool opname_of_invoer_bezig);

// "Geen schrijfbewerkingen SUF-bestanden": asks whether inspection files may be written (Yes:
// stored False, No: stored True, Cancel: nothing stored) and returns the setting as stored, which
// also becomes `geen_schrijfbewerkingen`.
inline constexpr int kSchrijvenVraag = 320;
bool geen_schrijfbewerkingen_vragen();

// "Digitale video's afspelen": 0 no, 1 yes (the stored choice, default 1); the choice reloads the
// film of the selected row.
int digitale_videos_spelen();
void digitale_videos_spelen_kiezen(int item);
// "RPP_view": whether the scanner's unfolded view is offered with a selected pipe.
void rpp_view_kiezen(int item);

}  // namespace Inspectie
