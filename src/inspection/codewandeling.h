#pragma once
// The forward walk over the code table that finds the texts of an observation's code: its first
// letter, its first two letters, the main code, then its characterisations. One row pointer that
// only moves on; the row explanation of the tree and the repair advice walk it alike.
#include <functional>
#include <string>
#include <vector>

#include "core/codetabel.h"

namespace Inspectie {

class Codewandeling {
 public:
  explicit Codewandeling(const Module1::Codetabel& tabel) : rijen_(tabel.rijen) {}

  // Moves to the first row from the current one on that answers `past`; false (and the walk
  // ends) when none does.
  bool naar(const std::function<bool(const Module1::Codetabelrij&)>& past) {
    if (!loopt_) return false;
    for (size_t r = r_; r < rijen_.size(); ++r) {
      if (past(rijen_[r])) {
        r_ = r;
        return true;
      }
    }
    loopt_ = false;
    return false;
  }
  bool naar_kolom(size_t kolom, const std::string& waarde) {
    return naar([&](const Module1::Codetabelrij& rij) { return rij[kolom] == waarde; });
  }
  bool naar_begin(const std::string& begin) {
    return naar([&](const Module1::Codetabelrij& rij) { return rij[11].starts_with(begin); });
  }
  const std::string& kolom(size_t k) const { return rijen_[r_][k]; }
  // The walk ended at a row (every search found one).
  bool op_rij() const { return loopt_; }
  void stoppen() { loopt_ = false; }

 private:
  const std::vector<Module1::Codetabelrij>& rijen_;
  size_t r_ = 0;
  bool loopt_ = true;
};

// The group a characterisation 1 of BAF or DAF stands for under NEN 3399; empty for none.
inline std::string baf_groep(const std::string& kar1) {
  if (kar1 == "A" || kar1 == "B" || kar1 == "C" || kar1 == "J") return "A";
  if (kar1 == "D" || kar1 == "F") return "D";
  if (kar1 == "E" || kar1 == "G") return "E";
  if (kar1 == "H" || kar1 == "I") return "I";
  return {};
}

}  // namespace Inspectie
