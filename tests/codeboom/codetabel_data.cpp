/*
 * Loads a code-tree file as raw bytes and split rows, and answers lookups by scanning those rows
 * from the top. A row without exactly 21 fields stays in the table, but no lookup matches it.
 */
#include "codetabel_data.h"

#include <fstream>
#include <sstream>

namespace codeboom_test {

std::string lees_bytes(const std::string& pad) {
  // A file that cannot be opened gives an empty string here, not an error.
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Tabel lees_tabel(const std::string& naam) {
  Tabel t;
  t.bytes = lees_bytes(std::string(KV_DATA_DIR) + "/" + naam);
  t.rijen = codeboom::bestand_splitsen(t.bytes);
  return t;
}

int Tabel::rij_van(const std::string& code) const {
  for (size_t i = 0; i < rijen.size(); ++i)
    if (rijen[i].size() == 21 && rijen[i][11] == code) return static_cast<int>(i);
  return -1;
}

bool Tabel::compleet(const std::string& code) const {
  int i = rij_van(code);
  return i >= 0 && rijen[i][13] == "1";
}

bool Tabel::complete_letter(const std::string& hoofd, const std::string& kar1, const std::string& kar2) const {
  for (const auto& r : rijen) {
    // `hoofd` must be three letters, since it is compared whole with the first three characters of
    // the code.
    if (r.size() != 21 || r[11].compare(0, 3, hoofd) != 0 || r[13] != "1") continue;
    if (r[7] == kar1 && (kar2.empty() || r[8] == kar2)) return true;
  }
  return false;
}

}  // namespace codeboom_test
