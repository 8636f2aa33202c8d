#pragma once
// The program-wide state that the windows share, as the main module holds it. One struct,
// reached through one accessor; tests reset it.
#include <string>

namespace Module1 {

struct State {
  // start-up and shutdown
  bool opgestart = false;
  bool afsluiten_bezig = false;
  bool dreskampbestand_aanwezig = false;
  std::string schijfgegevens;  // drive type "|" volume label of the program's drive
  bool examenmodus = false;
  int taal = 1;             // report and coding-text language: 1 Dutch, 2 French, 3 German, 4 English, 5 Flemish
  int taal_inspectie = 1;   // the user's language of the window captions
  std::string programmafunctie;  // "inspecteren" or "kavorint" (viewer function)
  std::string startmap;          // folder named on the command line, empty when none

  // locale
  std::string decimaalteken = ".";

  // folders, printer and fonts
  std::string gebruikersbestanden;
  bool printer_aanwezig = false;
  std::string printer_object;  // device name of the program's printer; empty when none
  std::string fontnaam_printer;
  double fontgrootte_printer = 0;
  std::string fontnaam_scherm;
  double fontgrootte_scherm = 0;

  // the open file and the coding standard
  std::string huidig_inspectiebestand;
  int inspectiesysteem = 0;  // 0 NEN 3399, 1 NBN EN 13508-2
  bool sufrib21 = false;
  bool geen_schrijfbewerkingen = false;
  std::string klantprofiel;
  bool de_poort_open = false;
  bool waarnemingen_geladen = false;
  bool bestand_zonder_video = false;  // set while a file without video names is read
};

State& state();
void reset();

// The viewer function: commands that write refuse while it is in force.
inline bool kijkfunctie() { return state().programmafunctie == "kavorint"; }

// Does nothing; the end command calls it just before the program ends.
inline void niets_doen() {}

}  // namespace Module1
