#pragma once
// The overview lists of the open file: the titles and captions of the header-definition file,
// the composer's options, the row store and the frame around every list (opening lines, file
// line, rows in the chosen order with street groups and the totals of the pipe location list),
// and the list bodies that walk the inspection tree. UI-free: the tree, the selection and the
// observation loader are reached through `Lijstbron`, so a list is made on a tree built in a test.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Rapport {

class Record;

// What the list composer offers the reports it drives (a batch of lists keeps one document open).
class Lijstsamensteller {
 public:
  virtual ~Lijstsamensteller() = default;
  // The entry of the object list that carries the id is selected; an absent one is not.
  virtual bool geselecteerd(int item_id) = 0;
  // "Inhoudsopgave" is ticked: the sheets add their contents entries.
  virtual bool inhoudsopgave() = 0;
  virtual void voortgang(const std::string& tekst) = 0;
};
// The composer window while it is loaded; without it nothing is selected, no contents, no progress.
Lijstsamensteller& lijstsamensteller();
void lijstsamensteller_zetten(Lijstsamensteller* s);

constexpr int kLijstrijen = 16;     // list rows 0..15
constexpr int kInhoudsrij = 100;    // the contents page's row

// --- Header-definition file ---

// Every text starts empty (the default); no braces here, which clang 14 cannot compile in nested arrays.
struct Rapportkoppen {
  std::array<std::array<std::string, 6>, 21> titels;
  std::array<std::array<std::string, 6>, 21> subtitels;
  std::array<std::array<std::array<std::string, 26>, 6>, 21> kolommen;
};

// The section word of a list's block; empty for the lists without one.
std::string sectiewoord(int lijst);
// kopDreskamp.txt in the customer report mode, else kopravik.txt.
std::string kopbestand_naam();

enum class Kopuitkomst { gelezen, geen_sectie, kort };
// Finds the first line from the top whose first field is the section word (compared exactly)
// and reads the 135 lines after it into the tables of `lijst` in language `taal`. A line with
// fewer fields than `taal` gives an empty text. A block cut short reads what there is.
Kopuitkomst rapportkop_inlezen(std::string_view inhoud, int lijst, int taal, Rapportkoppen& koppen);

// --- The composer's options, as its controls hold them ---

struct Lijstopties {
  bool nummeren = true;         // Check2 "Nummer de pagina's"
  bool hele_lijst = true;       // Option3(0) "Hele lijst"
  int sortering = 0;            // Option1: 0 unsorted, 1 by street, 2 by ID
  bool titel_boven = false;     // Check3 "Boven elk blad"
  std::string titel = "titelregel";  // Text9
  bool datum = false;           // Check7 "Printdatum op lijsten"
  std::array<std::string, kLijstrijen> lettergrootte{};  // Text4(i)
  // list 6
  bool fotobladen = false;      // Check4(0)
  bool hellinggrafieken = false;  // Check4(1)
  bool tabellen = false;        // Check4(2)
  bool grafiek_even = false;    // Check5
  bool opschot = true;          // Check6
  int schaal = 0;               // Option4: 0 "Vaste schaal", 1 "Vaste stappen", -1 neither
  int fotos_per_blad = -1;      // Option2: 0 two a sheet, 1 three a sheet, -1 neither
};

// The ticks of the one-to-one sheets that list 6 sets before it presses their "Printen".
struct Bladvinkjes {
  std::array<bool, 4> tekst_check1{};    // frm_tekst Check1(0..3)
  bool tekst_opschot = false;            // frm_tekst Check2
  bool tekst_per_straat = false;         // frm_tekst Check3
  bool tekst_grafiek_even = false;       // frm_tekst Check5
  int tekst_schaal = 0;                  // frm_tekst Option4
  std::array<bool, 2> put_check1{};      // frm_tekst_put Check1(0..1)
  int fotoblad_option1 = -1;             // frm_fotoblad Option1
};
// Sets the sheets' ticks as list 6 asks; ticks whose option is off are left as they are.
void bladvinkjes_zetten(const Lijstopties& o, Bladvinkjes& v);

// --- The row store ---

// "0000000000" and the trimmed ID, its last ten characters.
std::string idsleutel(std::string_view id);

class Rijenopslag {
 public:
  void legen();
  void toevoegen(std::string rij, std::string straatsleutel, std::string idsleutel);
  std::size_t size() const { return rijen_.size(); }
  const std::string& rij(std::size_t i) const { return rijen_[i]; }
  const std::string& straatsleutel(std::size_t i) const { return straat_[i]; }
  // The rows in the order added, by street key and by ID key (letter case ignored as the
  // Windows code page upper-cases; equal keys keep the order added).
  std::vector<std::size_t> in_volgorde() const;
  std::vector<std::size_t> op_straat() const;
  std::vector<std::size_t> op_id() const;

 private:
  std::vector<std::string> rijen_, straat_, id_;
};
// The street part of a street key: its text before the first ",".
std::string straatdeel(std::string_view sleutel);

// --- Writing the description ---

// A cell made from data: every "," a blank.
std::string cel(std::string_view waarde);
// A data line as written: one that the renderer would read as a keyword or a rule gets a
// leading blank (which the renderer drops from the cell).
std::string dataregel(std::string_view regel);

// A length with "." and two decimals (cut, not rounded); empty or not a number gives "0.00".
std::string twee_decimalen(std::string_view getal_met_punt);
// The inspected length as a single-precision number prints (seven significant digits).
std::string enkele_precisie_tekst(float waarde);

// --- The defect summaries ---

struct Codekolom {
  std::string code;
  std::string waarde;  // the highest class, or the weightiest verdict ("0": none)
};
using Codekolommen = std::vector<Codekolom>;
enum class Samenvattingsoort { riool_nen, riool_nbn, put };
// The code columns of a summary, in column order.
Codekolommen samenvatting_kolommen(Samenvattingsoort soort);
// The code text of an observation row's text: between its first ":" and the next, trimmed.
std::string codetekst(std::string_view knooptekst);
// The class search: the four-letter columns take the fifth character, the three-letter the
// fourth, when its number is higher than the column's.
void klasse_zoeken(Codekolommen& k, std::string_view codetekst);
// A verdict (empty: none) merged into the columns of the code: the highest character wins.
void oordeel_samenvoegen(Codekolommen& k, std::string_view code, const std::string& oordeel);
// The cell: a class above 1 (Dutch) or a verdict (Belgian); otherwise "-".
std::string samenvattingscel(const Codekolom& k, bool belgisch);

// --- The intervention and warning list and the maximum class list ---

constexpr int kOordeelRijen = 51;
// waarschuwingingrijp.txt: row r the verdicts of code r, fields 1-5 by class for a crawler
// camera, 6-10 for a stationary camera.
struct Oordeeltabel {
  std::array<std::array<std::string, 11>, kOordeelRijen> rijen;  // every cell an empty text
};
// The table from the file's text: its first two lines skipped, at most 51 rows of fields 0-10.
Oordeeltabel oordeeltabel_uit_tekst(std::string_view inhoud);
// The cell of code number `code` for its highest class: "-" up to class 1; else the class's
// colour, a TAB and the verdict (list 14) or the class (list 15).
std::string matrixcel(int lijst, std::string_view klasse, const Oordeeltabel& t, std::size_t code, bool stationair);

// How a list reaches the inspection window.
struct Lijstbron {
  platform::Boom* boom = nullptr;
  // Is the row in the print selection (absent counts as not selected).
  std::function<bool(int item_id)> geselecteerd;
  // Reads a row's observations into the tree; false when they could not be read (the loader
  // has said so).
  std::function<bool(platform::Knoop*)> lees_waarnemingen_in;
  std::function<void(platform::Knoop*, float& van_begin, float& van_eind)> laatste_waarneming;
  std::function<void(bool zichtbaar)> boom_tonen;
  std::function<void(const std::string& tekst)> voortgang;
  // Today as "dd-mm-yyyy"; empty: the clock's.
  std::string vandaag;
};

// Today's date text, "05-03-2024".
std::string datumtekst();

class Lijstbouwer {
 public:
  // Builds list `lijst` (0, 1, 2, 5, 10, 11, 12, 13, 14 or 15) into `beschrijving`. False: no
  // description to hand over (no block, an empty tree, unreadable observations, a missing table);
  // what was written before the list was given up stays in `beschrijving`.
  bool bouwen(int lijst, const Lijstopties& opties, std::string_view kopinhoud, Lijstbron& bron, std::string& beschrijving);

  Rapportkoppen koppen;
  Rijenopslag opslag;
  bool putten_in_boom = false;

 private:
  void regel(const std::string& r) { uit_->append(r).append("\r\n"); }
  void openingsregels(int lijst, const Lijstopties& o, Lijstbron& bron);
  void bestandsregel();
  bool lichaam(int lijst, Lijstbron& bron);
  bool locatielijst(int lijst, Lijstbron& bron);
  bool constructielijst(int lijst, Lijstbron& bron);
  bool putconstructielijst(Lijstbron& bron);
  bool samenvatting(int lijst, Lijstbron& bron);
  bool matrix(int lijst, Lijstbron& bron);
  // The walk over the selected rows of a kind ("*RIOO", "*PUT"): their observations read first
  // unless `inlezen` is nee, each row made by `maak` and stored with its street (field
  // `straatveld`) and ID keys.
  enum class Inlezen { nee, boom_tonen, boom_verborgen };
  using Rijmaker = std::function<std::vector<std::string>(platform::Knoop*, const Record&)>;
  bool rijen_doorlopen(Lijstbron& bron, const char* soort, std::size_t straatveld, Inlezen inlezen, bool laatste_zonder,
                       const Rijmaker& maak);
  void rijen_schrijven(int lijst, int sortering);
  // The walk's start: the top node with its children, or message 58.
  platform::Knoop* wortel(Lijstbron& bron);
  std::string plaats(const std::string& cel1000);

  std::string* uit_ = nullptr;
  // Lines after every row and group: the legend of lists 14 and 15.
  std::vector<std::string> slotregels_;
  std::vector<std::pair<std::string, std::string>> plaatsen_;
};

// The whole click of a list button as far as the description: the header-definition file read,
// the list built and written as rapport.tmp in the report folder. Shows message 58 on an empty
// tree and says when the header-definition file or its block is missing. True when rapport.tmp
// holds the new description.
bool lijst_maken(Lijstbouwer& bouwer, int lijst, const Lijstopties& opties, Lijstbron& bron);

// An offset text as the layout line writes it: the whole number it begins with, 0 without one.
std::string lettergrootte_tekst(std::string_view tekst);

}  // namespace Rapport
