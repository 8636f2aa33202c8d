#pragma once
// The node table of the code tree: one row per node that the code tree of the standard in force
// shows, with the node's full code, its key and the flags of its code-table row. A key spells the
// node's path and, for a characterisation node, carries its characterisation and quantification
// values, so that a key alone fills the observation record (knoopsleutel_ontleden).
#include <array>
#include <string>
#include <string_view>

namespace Module1 {

inline constexpr int kCodeboomRijen = 2001;
using Codeboomrij = std::array<std::string, 11>;

struct Codeboom {
  // Column 0 full code, 1 node key, 2 clock flag, 3 complete-code flag, 4 filter flag,
  // 5 continuous-defect flag, 6 at-the-joint flag, 9 and 10 quantification 1 and 2.
  std::array<Codeboomrij, kCodeboomRijen> codeboom_knopen;
  // The last node row in use; -1 when the table is empty or was never built.
  int codeboom_laatste = -1;
};
Codeboom& codeboom();

// Builds the node table from `codetabel` (loaded first when the standard, language or method
// changed), with the stationary-camera filter (header method "C": rows whose filter flag is 0
// are left out) and the manhole filter (setting Putten_en "0": manhole codes whose filter flag is
// 1 are left out). Under "C" the node rows take the complete-code flag of the stationary column
// and, under NEN 3399, no clock flag; the code table itself is not changed. Rows past the last
// one used are emptied.
void codeboom_knopen_bouwen();

// The row of the first node whose full code is `code`, among rows 0 to codeboom_laatste (the
// table is built first when it never was); -1 when there is none.
int codeboom_rij_van_code(std::string_view code);

// Takes a node key apart into the shared observation record: the main code, characterisations 1
// and 2, and under NEN 3399 both quantifications (the Belgian standard leaves them as they are).
void knoopsleutel_ontleden(std::string_view sleutel);

}  // namespace Module1
