#pragma once
// What the list bodies share: a tree row's record and the row text of cells.
#include <string>
#include <string_view>
#include <vector>

#include "core/tekst.h"
#include "reports/lijst.h"

namespace Rapport {

// "The verdict table is missing" (followed by its path).
constexpr int kOordeelFout = 434;

// The record of a row: element k is field k - 1 (element 0 the key with the record tag).
class Record {
 public:
  explicit Record(const std::string& cel1000) {
    std::size_t begin = 0;
    for (;;) {
      const std::size_t streep = cel1000.find('|', begin);
      delen_.push_back(cel1000.substr(begin, streep == std::string::npos ? std::string::npos : streep - begin));
      if (streep == std::string::npos) break;
      begin = streep + 1;
    }
  }
  // Field k as stored.
  std::string veld(std::size_t k) const { return k + 1 < delen_.size() ? delen_[k + 1] : std::string(); }
  std::string getrimd(std::size_t k) const { return Module1::bijsnijden(veld(k)); }

 private:
  std::vector<std::string> delen_;
};

// The number a text begins with (blanks skipped); a letter, a blank or nothing is 0.
inline int getal_van(std::string_view t) {
  int w = 0;
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  bool cijfer = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9' && w < 100000) {
    w = w * 10 + (t[i++] - '0');
    cijfer = true;
  }
  return cijfer ? w : 0;
}

// Cells joined, each followed by "," unless `laatste_zonder`.
inline std::string rij_van(const std::vector<std::string>& cellen, bool laatste_zonder = false) {
  std::string r;
  for (std::size_t i = 0; i < cellen.size(); ++i) {
    r += cel(cellen[i]);
    if (!(laatste_zonder && i + 1 == cellen.size())) r += ',';
  }
  return dataregel(r);
}

}  // namespace Rapport
