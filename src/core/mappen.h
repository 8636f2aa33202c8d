#pragma once
// Where the program keeps its files and where it prints: the per-user folder, the temporary
// folder, the printer and fonts, the photo folder of an inspection file.
#include <string>

namespace Beheer_Module1 {
// The per-user data folder, ending in "/"; `gebruikersbestanden` when that is set (as stored).
void gebruikersmap_bepalen(std::string& map);
}  // namespace Beheer_Module1

namespace Module1 {

// The name of the per-user folder under its base: an existing folder of any letter case, else
// "Kavorint". Both the start-up and gebruikersmap_bepalen use it, so they name one folder.
std::string gebruikersmap_onder(const std::string& basis);
// The base of the per-user folder: the user's data folder, else the temporary folder.
std::string gebruikersmap_basis();

// The temporary folder, always ending in "/"; `gebruikersbestanden` when that is set.
void tijdelijke_map_bepalen(std::string& map);

// A file beside the program: program folder + "/" + name, found regardless of letter case.
std::string programmabestand(const std::string& naam);
// The still of the camera view taken when an observation is opened ("voeg.jpg" beside the
// program); the observation window and the measurements read it.
std::string stilbeeld_pad();

// The default printer, also stored in `printer_object`; empty when no printer is installed.
// The start-up goes on without one; printing says so when it is asked for.
std::string standaard_printer_bepalen();
// Selects the report printer and its font from the settings (only when a printer is present).
void printer_instellen();
// Reads the screen font; the defaults are the inspection window's font.
void schermlettertype_lezen(const std::string& venster_font = "MS Sans Serif", double venster_grootte = 8.25);
// Completes the photo folder of an inspection file (its path without the extension).
void fotomap_zoeken(std::string& map);

// The next film name of an inspection file's own counter ("<n>_0.mpg"), for a pipe or manhole
// whose id would make a name longer than its 15-character field: the counter
// "teller_videos_" + the trimmed path of `inspectiebestand` is read, increased, saved and used.
// A copied or moved file starts a counter of its own.
long videoteller_volgende(const std::string& inspectiebestand);
std::string videoteller_naam(const std::string& inspectiebestand);

}  // namespace Module1
