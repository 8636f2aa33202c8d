#pragma once
// Where report output goes, shared by every report of the program: the renderer of report
// descriptions, the report sheets, the photo sheet and the graphs draw through it. One struct,
// reached through one accessor; tests reset it.
#include <string>

namespace platform {
class Tekenvlak;
}

namespace Rapport {

struct Uitvoer {
  platform::Tekenvlak* uitvoer_object = nullptr;  // the printer or a picture box
  std::string uitvoer_naar;   // "printer", "scherm", or a report sheet's own ("S2"); compared exactly
  std::string uitvoer_soort;
  int pagina_teller = 0;      // 0: pages are not numbered; else the number of the current page
  bool reeks_afdrukken = false;       // a report sheet prints a series: more follows in the job
  bool fotoblad_in_rapport = false;
  bool dagrapport_bezig = false;
  std::string totaal_paginas;  // the list composer's "Totaal:" box: the page count of a batch
};

Uitvoer& uitvoer();
inline bool naar_printer() { return uitvoer().uitvoer_naar == "printer"; }

// The folder of the report files (rapport.tmp, rapport.tyd, inhoud.tmp), ending in "/": the
// user-files folder when it is set, else a folder of the temporary folder that only this user
// may enter. Throws std::runtime_error when that folder is refused.
std::string rapportmap();
std::string rapportbestand(const std::string& naam);

// The contents page of a batch: its head (replacing inhoud.tmp), then one entry per list or
// sheet printed, the page number in the next print zone of 14 characters (none for 0).
// `formkop` empty: no page title line. False when the file could not be written.
bool inhoudspagina_start(const std::string& lettergrootte, const std::string& formkop, const std::string& titel);
bool inhoudspagina(const std::string& tekst, int paginanummer);
// The entry line itself.
std::string inhoudsregel(const std::string& tekst, int paginanummer);

}  // namespace Rapport
