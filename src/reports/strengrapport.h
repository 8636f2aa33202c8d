#pragma once
// The pipe report itself: the header block with the contract and inspection data, the table of
// observations across as many pages as it needs, on the printer or in the full preview of the
// sheet window; and the print run of one pipe or of every pipe of the file. Draws on the current
// report output (uitvoer.h) with the sheet's variables (strengblad.h).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/codetabel.h"
#include "core/waarnemingentabel.h"
#include "reports/lijst.h"

namespace platform {
class Boom;
class Knoop;
class Tekenvlak;
}  // namespace platform

namespace Rapport {

struct Strengblad;
using Waarnemingen = std::array<Module1::Tabelrij, Module1::kTabelRijen>;

// Rows recorded against the pipe's direction reversed: the block from the first row of direction
// "2" up to the first empty row. Reversing twice restores the order.
void kavorint_sorteren(Waarnemingen& tabel);

// --- Texts of the observation rows ---
// A distance with the locale's sign and exactly two decimals; below 0.01 "0,00".
std::string afstand_tekst(double afstand);
struct Afstanden {
  std::string begin;
  std::optional<std::string> eind;  // none for a single observation or a stationary camera
};
// The distances of a row; `keer_lengte` follows the row's direction ("1": 0, "2": the pipe length).
// A row of another direction prints its distances as recorded.
Afstanden afstanden(const Module1::Tabelrij& rij, double pijplengte, double& keer_lengte, bool stationair);
// "->", "<-" or nothing.
std::string richtingpijl(const std::string& richting);
// The unit after quantification 1 of a Belgian row; none when the code has no quantity.
std::optional<std::string> nbn_eenheid(const std::string& code);
// The connection size after the description of a Dutch BCA/DCA row ("  150 / 200 mm"), or "".
std::string aansluitmaat(const std::string& code, const std::string& kwant1, const std::string& kwant2);
// Quantification 2 of a Belgian row with its unit (BCA " mm", BDF " ppm"), or "".
std::string nbn_kwantificering2(const std::string& code, const std::string& kwant2);
// The prefix of a Belgian photo name that begins with a date and time, or "".
std::string fotoprefix(const std::string& foto, const std::string& alg5, const std::string& alg7);
// The photo text: prefix, photo and " - " with the end photo's first ten characters.
std::string fototekst(const std::string& prefix, const std::string& foto, const std::string& eindfoto);
// Line 3: the class text of the full code (the stationary camera's own for its joint codes),
// "??????" for a code the table lacks, with the measured value of BAJA and BAJC.
std::string klasseregel(const std::string& code, const std::string& kwant1, bool stationair);
// Line 1's description of the main code: "????" for a code the table lacks, nothing for one
// character or less.
std::string omschrijving(const std::string& code);
// Line 2's characterisation under NEN 3399.
std::string karakterisering_nen(const std::string& code, const std::string& kwant1);
// Line 2's characterisation under NBN: the text of the four-character code whole, or "".
std::string karakterisering_nbn(const std::string& code);
// The second clock of a Belgian BAF/DBD row without one: an hour later (" 1" after 12).
std::optional<std::string> nbn_tweede_klok(const std::string& code, const std::string& klok1, const std::string& klok2);
// Line 4: characterisation and remark, or "".
std::string regel4(const std::string& karakterisering, const std::string& opmerking);
// The first code-table row whose full code equals `code`, or with `begin` begins with it.
const Module1::Codetabelrij* codetabelrij(const std::string& code, bool begin);
// A video file name as the report shows it: in capitals without ".MPG".
std::string videonaam(const std::string& video);
// The label of a continuous defect under NBN: its letter, the two-digit number and its end mark;
// "" for a row without a number.
std::string doorlopend_label(const Module1::Tabelrij& rij);

// --- The photo and connection lists (Dutch standard) ---
// The distance of a list entry: reversed against `keer_lengte` for direction "2" only.
std::string lijstafstand(const Module1::Tabelrij& rij, double keer_lengte);
// A code text without its first two characters; a text shorter than two shown whole.
std::string zonder_prefix(const std::string& tekst);
struct Fotolijstregel {
  std::string afstand, pijl, foto, video, tijd;
  std::string omschrijving, karakterisering, opmerking;
};
Fotolijstregel fotolijstregel(const Module1::Tabelrij& rij, double keer_lengte);
// A connection: a code with "CA" as its second and third characters.
bool aansluiting(const std::string& code);
struct Aansluitlijstregel {
  std::string afstand, pijl, soort, klok, video, tijd;
  std::optional<std::string> regel2;  // only for a code of more than four characters
};
Aansluitlijstregel aansluitlijstregel(const Module1::Tabelrij& rij, double keer_lengte);

// The report name of an inspection file: its name without folder and extension, in capitals.
std::string rapportnaam(const std::string& pad, bool sufrib21);
// The font-size offset of the list composer's pipe list: the leading number of its text.
double extra_punten_uit(const std::string& tekst);

// --- The renderer ---
// What the sheet window offers the renderer and the print run.
class Strengvenster {
 public:
  virtual ~Strengvenster() = default;
  virtual platform::Tekenvlak& blad() = 0;        // Picture1
  virtual platform::Tekenvlak& voorbeeld() = 0;   // Picture2
  // Picture2 shown under the sheet, scrolled to the top, `hoogte` twips high.
  virtual void scherm2(double hoogte) = 0;
  virtual void scrollstappen(int klein, int groot) = 0;
  // The buttons the renderer hides while it runs and the print run shows again; the pointer.
  virtual void knoppen(bool zichtbaar) = 0;
  virtual void zandloper(bool aan) = 0;
  virtual void gebeurtenissen() {}
  // A run of all pipes or manholes is asked to stop: it ends before the next one, the sheets of
  // those printed whole.
  virtual bool stoppen() { return false; }
  // The run stopped so, after `gedaan` of its `totaal` pipes or manholes.
  virtual void gestopt_na(int gedaan, int totaal) {
    (void)gedaan;
    (void)totaal;
  }
};

// What the report run reaches of other windows.
struct Strengrapporthaken {
  // The photo sheets of the pipe selected in the tree, with the report's observation order.
  std::function<void(const Waarnemingen&)> fotobladen_afdrukken;
  // The slope graph of the pipe selected in the tree: first graph of a run, table, rise, scale.
  struct Helling {
    bool tabel = false, opschot = false, vaste_schaal = false;
  };
  std::function<bool()> hellingbestand_aanwezig;
  std::function<void(const Helling&, bool eerste)> hellinggrafiek_afdrukken;
  // "Hellinggrafiek" of the sheets: the slope viewer shown.
  std::function<void()> hellingviewer_tonen;
};
Strengrapporthaken& strengrapporthaken();

// "Dit rapport op scherm" or, with `uitvoer_naar` "printer", the printed report of the loaded pipe
// after its head. Returns the observations in the order printed.
Waarnemingen strengrapport_tekenen(Strengblad& sb, Strengvenster& venster);

// The column headers of the observation, photo and connection tables; the printer's body font.
// A manhole sheet has one table of its own columns.
enum class Bladsoort { streng, put };
void kopper(Strengblad& sb, Bladsoort soort = Bladsoort::streng);
void kopperf(Strengblad& sb);
void kopperi(Strengblad& sb);
void printergoed(Strengblad& sb);

// --- The print run ---
struct Rapportregel {
  std::string soort;     // "S"
  std::string id;        // the pipe's reference
  std::string pagina;    // the page its report starts on; empty when pages are not numbered
};
std::vector<Rapportregel>& rapport_lijst();

struct Afdrukopties {
  bool alle = false;          // "Alle rapporten printen"
  bool fotobladen = false;    // "Ook fotobladen printen"
  bool helling = false;       // "Ook hellinggrafiek printen"
  bool tabellen = false;      // "+ tabellen"
  bool opschot = false;       // "Opschot tekenen"
  bool per_straat = false;    // "Sorteer op straat"
  bool even_pagina = false;   // "Grafiek op even pag."
  bool vaste_schaal = false;  // "Vaste schaal" (else "Vaste stappen")
};

// How the run reaches the tree of the inspection window.
struct Strengboom {
  platform::Boom* boom = nullptr;
  std::function<void(platform::Knoop*)> lees_waarnemingen_in;
  std::function<void(platform::Knoop*, float&, float&)> laatste_waarneming;
};

// Loads the pipe of `node` and evaluates it without writing to its file.
void streng_laden_en_evalueren(platform::Knoop* node, const Strengboom& boom);

// "Printen". Opens the print job unless one is open (false: nothing printed). A failure drops the
// job and is shown as "label: description".
bool strengrapport_afdrukken(Strengblad& sb, Strengvenster& venster, const Afdrukopties& opties, const Strengboom& boom);

}  // namespace Rapport
