#pragma once
// The start of the working function (inspecting with devices, or the viewer function): the
// device objects by their type numbers, the start dialog with version and coding standard, the
// decimal-sign rule, the cards and the printer. Runs when the inspection window loads and at
// every switch of the working function.
#include <functional>
#include <string>

namespace Inspectie {

// What the working function asks of the inspection window.
struct WerkfunctieVenster {
  std::function<void(const std::string& patroon)> bestandspatroon;  // the file list's pattern
  std::function<void()> afwerken;  // tree look, screen font, menu visibility, button tooltips
};

struct WerkfunctieUitkomst {
  bool programma_beeindigd = false;  // the start dialog's Cancel path ended the program
  bool afgebroken = false;           // recorder type 6 without its data unit: nothing further was set up
};

// Frm_inspectie.vanallesladen without its window: `programmafunctie` "kavorint" on entry keeps
// the viewer function, anything else becomes "inspecteren".
WerkfunctieUitkomst vanallesladen(const WerkfunctieVenster& venster = {});

// The start dialog's answer "Reset registry": the text of the second confirmation, in the
// user's language.
std::string reset_zeker_weten();

// Writes every section and value of the application's settings to `bestand` as a registry file
// (REGEDIT4 text, CR LF), through the whole-file writer: the target is replaced only when the new
// text is complete on disk. A failure has been shown with the file's name; false then.
bool register_exporteren(const std::string& app, const std::string& bestand);


// Ends the program without the windows' unload work (the settings were reset, or the user
// declined the start). Tests install their own.
void programma_beeindigen();
void programma_beeindigen_instellen(std::function<void()> einde);

// Starts the program again with the command line it was started with (after a language choice,
// once the windows have unloaded). Tests install their own.
void programma_herstarten();
void programma_herstarten_instellen(std::function<void()> start);

}  // namespace Inspectie
