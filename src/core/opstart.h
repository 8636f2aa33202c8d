#pragma once
// What the main window does at start, apart from showing windows: geometry, flag file, the
// platform check, printer, locale, program drive, per-user folder, exam option, languages.
#include <string>
#include <vector>

namespace Module1 {

inline const char* const kApp = "Kartodeel_EN";

struct Geometrie {
  double links = 0;
  double boven = 0;
  double wijdte = 0;
  double hoogte = 0;
};

// The stored window geometry kept on the screen (twips), by the system's six rules in order.
Geometrie geometrie_begrenzen(Geometrie g, double scherm_wijdte, double scherm_hoogte);
// Reads "Opstart_links/boven/wijdte/hoogte" (locale decimal texts) with the screen as default.
Geometrie geometrie_lezen(double scherm_wijdte, double scherm_hoogte);
void geometrie_opslaan(const Geometrie& g);

// The start option that switches exam mode on (first word of the command line, any letter case).
inline const char* const kExamenOptie = "/EXAMEN";
bool is_examenoptie(const std::string& opdrachtregel);
// The start option that opens the converter between SUF-RIB and RIBX (SUFXML) as the program's
// window, in place of the main window (first word of the command line, any letter case).
inline const char* const kRibxOptie = "/RIBX";
bool is_ribxoptie(const std::string& opdrachtregel);
// The folder the command line names: the whole line, unless its first word is a start option.
std::string startmap_uit_opdrachtregel(const std::string& opdrachtregel);

// A language setting ("0".."4") as a column number 1..5, rounded halves to even. A text that is
// not a number gives column 1 and `fout` true.
int taalkolom(const std::string& instelling, bool& fout);

// The running platform's name.
// The report language `taal` and the user's language `taal_inspectie` as the settings hold them;
// a stored value out of range counts as Dutch and is named (and returned).
std::vector<std::string> talen_lezen();
// The languages, the messages and Qt's own texts, for a window that opens without the start
// (the converter on its own).
void talen_laden();

std::string GetWindowsVersion();
enum class SysteemOordeel { doorgaan, waarschuwen, stoppen };
// What the start-up does with a platform name, and the message it shows (empty: none).
SysteemOordeel besturingssysteem_beoordelen(const std::string& versie, std::string& melding);

struct OpstartResultaat {
  Geometrie geometrie;
  bool stoppen = false;             // the platform check ended the start-up
  std::vector<std::string> fouten;  // steps that failed; the start-up went on with defaults
};

// Steps 1 to 12 of the start-up, in their order; the window applies the geometry and shows the
// inspection window. Every message goes through the dialogs.
OpstartResultaat opstart_voorbereiden(const std::string& opdrachtregel, double scherm_wijdte, double scherm_hoogte);
// The program's printer of step 5: called once the frame shows, before anything can print.
void opstartprinter_bepalen();

}  // namespace Module1
