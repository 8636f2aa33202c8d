#pragma once
// A client's report set: the ticked lists of the composer printed as one job in the order of their
// numbers, with page numbers running on and a contents page last; and the sheets of the set that
// are not built from the tree's rows by the list frame: the code list, annex B, the foreword and
// the cover sheet with streets. Each sheet is written as a report description whose lines are a
// function of what it is given; the windows read their controls and files and pass them in.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bestek.h"
#include "reports/lijst.h"

namespace Rapport {

// --- The batch ---

// The next list of the batch: among the lists not done yet whose order text is not empty, the
// lowest number (the text's leading number, 0 without one; above 999 never), the highest index
// among equal numbers. None when no list is left.
std::optional<int> volgende_lijst(const std::array<std::string, kLijstrijen>& volgorde,
                                  const std::array<bool, kLijstrijen>& gedaan);
// The first page of a batch from "Start met:": its number taken to the nearest whole number
// (halves to even); 0 means the pages are not counted.
int startpagina(std::string_view tekst);

// What the batch asks of the composer window.
class Setvenster {
 public:
  virtual ~Setvenster() = default;
  virtual bool aangevinkt(int lijst) = 0;
  virtual std::string volgorde(int lijst) = 0;
  // The list's caption for the contents page, in the report language.
  virtual std::string kaptie(int lijst) = 0;
  // Makes list `lijst` as its button does; true when a description was written (list 6: its
  // sheets have printed themselves).
  virtual bool lijst_maken(int lijst) = 0;
  // rapport.tmp on the printer within the job; false when it was cancelled or failed.
  virtual bool afdrukken() = 0;
  // The customer mode's contract data: shown, and waited for while its window is open. False
  // when the composer was closed meanwhile.
  virtual bool bestek_afwachten() = 0;
  virtual void voortgang(const std::string& tekst, bool zichtbaar) = 0;
  // After list 6: the windows of the pipe and manhole sheets go.
  virtual void strengblad_sluiten() {}
  // The batch is asked to stop: it ends before its next list, the lists printed so far whole.
  virtual bool stoppen() { return false; }
};

struct Setopties {
  bool nummeren = true;           // "Nummer de pagina's"
  std::string startpagina = "1";  // "Start met:"
  bool inhoudsopgave = false;     // "Inhoudsopgave"
  std::string inhoud_lettergrootte = "0";
  std::string formkop;            // the title line above every sheet; empty: none
  bool datum = false;             // "Printdatum op lijsten"
  std::string vandaag;            // the date text; empty: today's
  bool klantmodus = false;
  int inspectiesysteem = 0;
};

struct Setuitkomst {
  bool gedrukt = false;                  // a print job was opened (and has been ended)
  bool afgebroken = false;               // cancelled, a failed print or the composer closed
  std::optional<std::string> totaal;     // the new "Totaal:" text
  std::vector<int> afgedrukt;            // the lists printed, in order
  bool gestopt = false;                  // stopped at a safe point, as its window asked
  int gevraagd = 0;                      // the lists ticked for the batch
};

// The batch from the click of "Alle aangevinkte lijsten direct naar de printer" to the end of the
// job. Contents entries name the list's caption and its first page; a list that printed nothing
// keeps none.
Setuitkomst rapportset_afdrukken(Setvenster& venster, const Setopties& opties);

// --- The sheets ---

// The opening of a sheet: its font offset (Text4) and the title line when it stands above every
// sheet.
struct Bladkop {
  std::string lettergrootte = "0";
  bool titel_boven = false;
  std::string titel;
};

// The code-list file for the coding standard and the report language.
std::string codelijst_bestand(int inspectiesysteem, int taal);
// The code list: its header, then the file's lines as they stand.
std::string codelijst(const Bladkop& kop, bool datum, std::string_view bestand);
// Annex B: its two-row class header with rules, then the file's lines as they stand.
std::string bijlage_b(const Bladkop& kop, std::string_view bestand);

// The foreword: the letter of the customer mode (with the signature from the contract record
// when a file is open) or of the foreword profile; none when neither applies.
struct Voorwoordinvoer {
  bool klantmodus = false;
  bool profiel = false;
  bool bestand_open = false;
  std::string lettergrootte = "0";
  const std::vector<std::string>* klantbrief = nullptr;
  const std::vector<std::string>* profielbrief = nullptr;
  std::optional<Module1::Bestekrecord> record;
};
std::optional<std::string> voorwoord(const Voorwoordinvoer& in);
inline constexpr const char* kWebadres = "www.kavorint.example";

// The cover sheet with streets.
struct Schutbladstreng {
  std::string straat;  // field 9
  std::string wijk;    // field 12
  std::string datum;   // field 17
};
struct Schutbladinvoer {
  bool klantmodus = false;
  int taal = 1;
  Bladkop kop;
  std::vector<Schutbladstreng> strengen;  // the selected pipes in tree order
  std::string methode;      // header field 4 as its text
  std::string beheerder;    // header field 1
  std::string opdrachtcode; // header field 7
  std::string plaats;       // header field 2
  std::optional<Module1::Bestekrecord> record;
};
// "dd-mm-yyyy" of the earliest and latest date, joined by " t/m " when they differ; empty when no
// pipe carries a date.
std::string datumbereik(const std::vector<Schutbladstreng>& strengen);
std::string schutblad(const Schutbladinvoer& in);
// The cover sheet's inputs from the tree: the selected pipes, the header of the first one's file,
// the contract record in the customer mode. False on an empty tree (message 58 shown).
bool schutblad_verzamelen(Lijstbron& bron, const Lijstopties& opties, Schutbladinvoer& in);

// The four sheets as their list buttons write them: rapport.tmp written and true, or nothing
// touched and false (a missing file, a foreword that does not apply, an empty tree).
bool codelijst_maken(const Lijstopties& opties);
bool bijlage_b_maken(const Lijstopties& opties);
bool voorwoord_maken(const Lijstopties& opties);
bool schutblad_maken(const Lijstopties& opties, Lijstbron& bron);

}  // namespace Rapport
