#pragma once
// Reading one inspection file into the inspection tree: one row per pipe and manhole under the
// selected row (the file row), keyed to its line; the coding standard from the header, the
// repair of an old Belgian header, the registries of the open file, duplicate IDs marked, which
// pipes and manholes have a film, and the management system's measure counts.
#include <optional>
#include <string>
#include <vector>

#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/regel_sleutel.h"
#include "core/waarnemingsindex.h"
#include "inspection/integriteit.h"

namespace platform {
class Boom;
}

namespace Inspectie {

struct LeesUitkomst {
  bool gelezen = false;
  std::string fout;        // shown already; empty when the file was read
  int laatste_knoop = 0;   // item id of the row added last, 0 when none
  int strengen = 0;
  int putten = 0;
  bool kop_hersteld = false;  // the Belgian header was repaired in the file
  // The read handed over was of a state of the file that another program has changed since: the
  // rows are of the file read again.
  bool opnieuw_gelezen = false;
};

// What the reading of a file into the tree takes from its one read of the file, streamed: the
// first line, the lines the reading acts on (header, pipe and manhole lines, with their
// positions), the quick check's counts of all other lines, and where the observation lines stand.
// Observation lines are not kept: a selected pipe reads its own.
struct Bestandslezing {
  Module1::Bestandsstempel stempel;
  std::string pad;  // as read, and as the keys hold it
  std::string eerste_regel;
  // The header, pipe and manhole lines, each kept as it will stand in its row: the rest of the
  // line's key after the file's part (`regel_sleutel_rest`, the position and the line) with room
  // for the row's "|" + ItemId. The row takes the text over as it is, beside its file's part of
  // the key which all rows share, so each line is copied once and nothing is held twice.
  struct Record {
    int64_t positie;
    std::string cel;
  };
  std::vector<Record> records;
  static std::string_view tekst(const Record& r) { return std::string_view(r.cel).substr(Module1::kSleutelPositieBreedte); }
  Integriteitstelling controle{true};
  // The version the pipe and manhole lines were counted under in `controle`, where they stood in
  // the file; none when they are not counted yet.
  std::optional<bool> records_geteld;
  Module1::Waarnemingsindex index;
};
// Reads the file whole from its start; every piece read goes to `meelezer` as well (the copy of
// an opening is written from it). Told the version (`records_tellen`), the check counts the pipe
// and manhole lines too, while they are at hand.
// A read that failed sets `waarom` to the message that names the cause when it is known (what is
// no regular file, a line too long, by its number), else empties it.
std::optional<Bestandslezing> bestand_doorlezen(const std::string& pad, Module1::Meelezer* meelezer = nullptr,
                                                std::optional<bool> records_tellen = std::nullopt,
                                                std::string* waarom = nullptr);
// The file's state and first line, for what is decided before it is read whole.
struct Bestandskop {
  Module1::Bestandsstempel stempel;
  std::string eerste_regel;
};
std::optional<Bestandskop> bestandskop_lezen(const std::string& pad, std::string* waarom = nullptr);

// Frm_inspectie.ZoekInhoudBestand. `lijstnaam` is the name of the file selected in the file list
// (a file named like "fouten.suf" reads its duplicate pipes without a beep). The caller has
// cleared the tree, added the file row and emptied the registries, and `huidig_inspectiebestand`
// names the file. The file is read once: the check and the rows come from that read, which also
// indexes where each pipe's and manhole's observation lines stand. A caller that has just read the
// file hands that read over in `gelezen`; it serves when the file has not changed since.
LeesUitkomst ZoekInhoudBestand(platform::Boom& boom, const std::string& suf_bestand, const std::string& lijstnaam = {},
                               std::optional<Bestandslezing> gelezen = std::nullopt);

// Cell 2 of every pipe row under the tree's first row: "P: n / U: m", the measures planned and
// carried out for the pipe in the management table `rioo5` (TAB-separated, columns 3, 4 and 22).
// For the hits of a search (`zoekregels`) nodes match whatever their letter case, and a line
// that lacks a column reads it as empty.
void beheer_aantallen_zetten(platform::Boom& boom, const std::string& rioo5, bool zoekregels = false);

}  // namespace Inspectie
