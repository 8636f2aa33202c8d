#pragma once
// The program-wide state that the windows share, as the main module holds it. One struct,
// reached through one accessor; tests reset it.
#include <array>
#include <string>
#include <vector>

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
  // what the opening and the reading of a file leave, and the pipe or manhole loaded in the tree
  std::string fotomap;              // photo folder of the open file
  std::string videomap;             // video folder of the open file
  std::string putnummer_teller;     // video package reference of the file
  bool bestand_heeft_putten = false;
  std::string huidig_filmpje;       // film of the pipe or manhole last read or selected
  bool film_elders_gevonden = false;
  bool is_panoramafilm = false;     // the film is a panoramic one (".IPF")
  std::string geladen_film;         // film in the player
  std::vector<std::string> foto_lijst;  // photo names already used
  bool restlevensduur_berekend = false;
  bool film_niet_laden = false;     // a run over many pipes: selecting a pipe loads no film
  std::string beheermap;            // folder of the management system's files; empty: no link
  // The search window's criteria table (rows 0-50: caption, class, code), which the repair-file
  // export of the condition aspects reads; filled when the search window loads.
  std::array<std::array<std::string, 3>, 51> zoekkriteria{};
  bool indexeren_bezig = false;
  bool overzicht_bezig = false;
  int overzicht_keuze = 0;          // the list composer's choice; 99 while a batch of lists prints
  float rapport_selectie = 0;       // the inspected length of the pipe on the pipe report sheet (m)
  std::string fontnaam_actief;      // the font of the report surface being drawn
  double fontgrootte_actief = 0;
  bool bestek_klaar = false;        // the contract data window was closed; the list batch waits for it
  std::string waarnemingscode;      // full code of the current observation with its class
  std::string laatste_de_gegevens;  // cell 1000 of the pipe or manhole loaded last
  bool waarneming_invoer_bezig = false;
  bool waarneming_bewerken = false;  // the observation window is asked to load the current observation
  int geselecteerde_rij = 0;        // item id of the row whose observation is being entered
  std::string opname_bestand;       // video name of the recording (exam mode)

  // the inspection window's settings and the devices of the working function
  int de_type = 0;           // data-unit type 0..14
  int video_type = 0;        // recorder type 0..8
  int digvidkaart_type = 0;  // capture card 0..2
  int fotkaart_type = 0;     // photo card 0..2
  int de_poort = 0;
  int video_poort = 0;
  int alt_teller_type = 0;
  int pulsen_meter = 100;
  double afstand_correctie = 0;  // the operator's correction of the distance, in metres
  std::string bus_nummer = "1";  // kept as stored: a number shown as it is
  int video_teller_op_monitor = 2;
  int fotonummering_soort = 0;
  int foto_laatste_nummer = 0;
  int beheersysteem = 0;
  std::string de_layout;  // the overlay layout the editor works on: "Algemeen" or "Z1"
  int voegwijdte_systeem = 0;
  int integriteit = 0;
  int rpp_online = 1;
  int rpp_online_view = 0;
  std::string foto_pad;
  std::string video_pad;
  std::string huidige_map;
  int schijftype_bestand = 0;
  bool inspecteren_actief = false;
  bool video_poort_open = false;
  bool digitale_videokaart_aanwezig = false;
  bool fotokaart_aanwezig = false;
  bool foto_preview_aan = false;
  bool panoramaviewer_gestart = false;

  // slope data
  std::string hellingbestand;      // the slope data the viewer reads: .HEL, _VLG.HEL, _ALG.HEL or .RMB
  std::string helling_teken = " ";  // block marker of the measurement read last
  bool met_max_waterstand = false;  // standing water against the sewer system's highest levels
};

State& state();
// The shared state, the records, the built-in tables and the code table back to their start.
void reset();
// Registers `reset` once with the platform's reset of every program-wide state; the accessors of
// the state, the records and the tables call it, so whichever is used first registers it.
bool kern_herstel_aanmelden();

// The viewer function: commands that write refuse while it is in force.
inline bool kijkfunctie() { return state().programmafunctie == "kavorint"; }

// Does nothing; the end command calls it just before the program ends.
inline void niets_doen() {}

}  // namespace Module1
