#pragma once
// The hotkey list of the inspection window: sneltoetsen.txt (one line per hotkey: the code, a
// TAB and the key; a line holding only a TAB ends the list) read into the table of 101 rows.
#include <array>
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

}  // namespace Module1
