#pragma once
// A code table from lines written as a code-tree file writes them ("|" between the columns).
#include <string>
#include <vector>

#include "core/codetabel.h"
#include "core/tekst.h"

namespace testsupport {
inline Module1::Codetabel codetabel_van(const std::vector<std::string>& regels) {
  Module1::Codetabel t;
  for (size_t r = 0; r < regels.size(); ++r) {
    const auto velden = Module1::splitsen(regels[r], '|');
    for (size_t c = 0; c < velden.size() && c < Module1::kCodetabelKolommen; ++c) t.rijen[r][c] = velden[c];
  }
  t.aantal = static_cast<int>(regels.size());
  return t;
}
}  // namespace testsupport
