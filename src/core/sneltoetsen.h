#pragma once
// The hotkeys: a code stored under a key, replayed with Ctrl and that key in the observation
// window and listed in the inspection window. sneltoetsen.txt holds one line per row of the table
// of 101: the code, a TAB and the key; a line holding only a TAB ends the list.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Module1 {

struct Sneltoets {
  std::string code;
  std::string toets;
};
using Sneltoetsentabel = std::array<Sneltoets, 101>;

// The table lives as long as the program: a line without a TAB leaves its row as it was.
Sneltoetsentabel& sneltoetsen();

// Reads the file's text into the table and returns the list items ("key: code") of the rows read.
std::vector<std::string> sneltoetsen_lezen(const std::string& inhoud);

// The hotkey file: in the user-files folder, else in the per-user folder.
std::string sneltoetsenbestand();

// The hotkey file read into the table through the door, within the bound of a hotkey file, once
// for each state of it: while the file stays as it was last read, the items of that read come
// back without a read and a refusal is not told again. `items` when it was read; `melding` the
// refusal (the path named) the first time it is met; `leeg` for a file without a byte.
struct Sneltoetsbestand {
  std::optional<std::vector<std::string>> items;
  std::string melding;
  bool leeg = false;
};
Sneltoetsbestand sneltoetsenbestand_lezen();

// Stores `code` under `toets` in the first row that is free or already holds that key (so a key
// keeps its row and takes the new code). False when all 101 rows hold other keys.
bool sneltoets_toewijzen(const std::string& code, const std::string& toets);
// Empties all 101 rows.
void sneltoetsen_wissen();
// The file's content: 101 lines of code, TAB, key, CR LF; a free row gives its code and a TAB.
std::string sneltoetsen_inhoud();
// The hotkeys in use, in row order, as (key, code); a row without a key is passed over, so no
// hotkey after it is hidden.
std::vector<Sneltoets> sneltoetsen_in_gebruik();

// Writes the whole file. An inspection file on a CD or DVD keeps the hotkeys in memory only
// (`alleen_geheugen`); a file that cannot be written leaves `melding` "Fout bij: <file>: <why>".
enum class Sneltoetsopslag { geschreven, alleen_geheugen, fout };
Sneltoetsopslag sneltoetsen_opslaan(std::string& melding);

}  // namespace Module1
