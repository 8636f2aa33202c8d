#pragma once
// The management drawing as the program holds it: its pipe and node tables, the supplementary
// data read once from rio2.txt and rio3.txt, the condition data per management row and the
// selection marks; the settings application of a management folder; and the list of pipes the
// management system has split. Nothing in the program fills the drawing itself: a link with the
// management program (and tests) do, through `beheernet_zetten`.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Beheer_Module1 {

// The record length of rioo.txt (348 characters and CR LF).
constexpr int kRiooRecord = 350;
// A pipe end without a node.
constexpr int kGeenKnoop = 99999;
// The record length of rio2.txt and rio3.txt (265 characters and CR LF).
constexpr int kRio2Record = 267;

struct Beheernet {
  // The highest management row; rows 0 to `beheer_aantal` are used. 0: no pipes loaded.
  int beheer_aantal = 0;
  // The highest node number.
  int beheer_regels = 0;
  // Per management row: the node numbers of its begin and end node (kGeenKnoop: none).
  std::vector<std::array<int, 2>> beheer_strengen;
  // Per node: its name (the manhole reference as the management system knows it), x and y.
  std::vector<std::array<std::string, 3>> beheer_putten;
  // Per management row the supplementary data: columns 2, 3, 8, 9, 10 and 12 (rio2.txt, and
  // rio3.txt's number in place of column 3 when it is above 0).
  std::vector<std::array<std::string, 13>> beheer_tabel;
  // Per management row the condition data; column 3 the year of the latest inspection.
  std::vector<std::array<std::string, 24>> beheer_kwaliteit;
  // Per management row its measure marks; column 0 not 0 when the pipe is selected on the drawing.
  std::vector<std::array<int, 4>> beheer_maatregelen;
  // Per management row its drawing marks 0-3 (True is -1); mark 3: stamped as inspected by the
  // inspection drawing, which clears mark 2 of every row.
  std::vector<std::array<int16_t, 4>> beheer_strengmarkering;
  // The supplementary data have been read (once per program run).
  bool beheer_geladen = false;
  // The measures with their unit prices: per entry the name and prices 1 to 3, as texts.
  std::vector<std::array<std::string, 4>> eenheidsprijzen;
  // The list was loaded from its file since the program started; the index of its last entry.
  bool maatregelen_geladen = false;
  int maatregelen_aantal = -1;
  // The fields of the last record cut of RIOO.txt (1–29), rio2.txt (1–34) and rio3.txt (1–30);
  // index 0 unused.
  std::array<std::string, 31> beheer_rioo_waarden;
  std::array<std::string, 36> beheer_sleutels;
  std::array<std::string, 31> beheer_rio3_waarden;
  // The management program's drawing window is present (only a link with that program sets it).
  bool beheervenster_actief = false;
};

// Where a field of a management record lies: its number, 1-based position and width.
struct Recordveld {
  int veld;
  int positie;
  int breedte;
};
// The three record layouts. RIOO.txt numbers its fields out of position order (4 and 5, 6 and 7,
// 21 and 22); the record display hands them on by number, so the numbers stay.
extern const std::array<Recordveld, 29> kRiooVelden;
extern const std::array<Recordveld, 34> kRio2Velden;
extern const std::array<Recordveld, 30> kRio3Velden;

Beheernet& beheernet();

// Puts a drawing in place: its pipes (node numbers per row) and nodes (name, x, y). The other
// tables get a row per pipe, empty; the supplementary data are to be read again.
void beheernet_zetten(const std::vector<std::array<int, 2>>& strengen, const std::vector<std::array<std::string, 3>>& putten);

// The name of management node `nummer`; empty for kGeenKnoop or a number the table lacks.
std::string knooppuntnaam(int nummer);

// Reads the supplementary data of every management row whose two nodes are known from rio2.txt
// and rio3.txt of the management folder (after telling the user it takes a moment), and marks
// them read. A file that cannot be read leaves the rows it would have filled empty; the text is
// then in `fout` and the data count as not read.
bool aanvullende_gegevens_inlezen(std::string& fout);

// Record `k` of the management file `pad` of fixed records of `lengte` bytes: the line at byte
// k x `lengte`, without its CR LF. Only a whole record counts: its characters followed by CR LF;
// otherwise nothing, and (with `melden`) one message naming the file and the record number.
std::optional<std::string> beheerrecord_lezen(const std::string& pad, int lengte, int k, bool melden = true);

// Cut a record (without its line end) into the fields of its layout, as they stand; RIOO.txt
// fields 10 and 11 trimmed and upper-cased. A field past the end of a short line comes out
// shorter or empty.
void rioo_regel_ontleden(const std::string& regel);
void rio2_regel_ontleden(const std::string& regel);
void rio3_regel_ontleden(const std::string& regel);

// Reads record `record` of RIOO.txt, rio2.txt and rio3.txt (creating a missing rio3.txt first),
// cuts them and hands the row to the management program's record windows through the hook
// `beheerrecords_tonen`. Nothing without a management folder.
void beheergegevens_tonen(int record);

// Creates a missing rio3.txt as RIO3.TXT with its copy RIO3WIJZ.TXT: a record "*RIO3" with its
// row number right-aligned in positions 6–15 for every management row, and marks the drawing as
// to be indexed again. Nothing without a management folder or when rio3.txt exists in any letter
// case; refused ("Niet vanaf CD/DVD") while the open inspection file lies on a CD or DVD.
void rio3_aanmaken();

// Loads the measures with their unit prices from "Maatregelen eenheidsprijzen.txt" beside the
// program: one measure a line, TAB between name and prices 1 to 3, every field trimmed, "/" in a
// name written "of" and "+" "en". Without the file the list keeps what it held and counts as
// not loaded. A short line gives empty prices.
void eenheidsprijzen_laden();

// The settings application of a management folder: "Kavorint_Beheer_" and the folder's last
// name (a closing separator ignored).
std::string beheer_applicatie(const std::string& beheermap);

// A management file in the management folder, found regardless of letter case.
std::string beheerbestand(const std::string& naam);

// The filling tables: per row the filling height as a fraction of the profile's inside height and
// the filled part of the cross-section. Row 0 is the empty pipe; the heights rise to 1 (full).
// Fixed numbers, not the geometry: the circular fractions lie close to the segment areas, not on them.
struct Vulling {
  double hoogte = 0;
  double oppervlak = 0;
};
const std::array<Vulling, 41>& vullingstabel_rond();
const std::array<Vulling, 62>& vullingstabel_eivormig();
// The loaders the slope viewer runs when its window loads: they put the tables' values in place
// (the same values every time), so a later read finds them stored.
void vullingstabel_rond_laden();
void vullingstabel_eivormig_laden();

}  // namespace Beheer_Module1

namespace Module_ZQ {

// The parts of the last split pipe looked up: begin and end node names, upper case.
std::vector<std::array<std::string, 2>>& gebroken_strengen();

// Looks the pipe between `eerste` and `tweede` (either order, compared with the trimmed, upper-case
// names of the "*ORG" lines) up in gebroken_strengen.txt of the management folder and loads its
// parts. `aantal` receives their number; it keeps its value when the file or the pipe is missing.
// A group keeps every part; a line of fewer than three fields is passed over. Nothing without a
// management folder.
void gebroken_streng_opzoeken(const std::string& eerste, const std::string& tweede, int& aantal);

}  // namespace Module_ZQ
