#pragma once
// Where printed output goes, shared by every report and graph of the program: the report sheets,
// the photo sheet, the overview lists and the slope graphs draw through it and number their pages
// with it. One struct, reached through one accessor; tests reset it.
//
// The page furniture itself (the footer with the page number, the composer's contents tick) is
// the reports'; pages made elsewhere reach it through the hook table (core/haken.h), so that a
// graph printed inside a report batch is numbered and listed like the report's own pages.
#include <optional>
#include <string>

namespace platform {
class Tekenvlak;
}

namespace Module1 {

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

// The end of a printed page that is not a report sheet's own (a slope graph, its table):
// the footer at `marge` (the surface's units) above the foot of the page, when pages are
// numbered; with `inhoud` not empty and the composer's "Inhoudsopgave" ticked, that entry with
// the page number; then the page counter raised by one when numbering runs. The caller then
// starts a new page or ends the job.
void pagina_afsluiten(double marge, const std::string& inhoud = {}, std::optional<double> kader_boven = {});

}  // namespace Module1
