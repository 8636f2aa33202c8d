#pragma once
// The code tree of the observation window and its node table. The tree is built from the code
// table of the standard in force: main groups, sub-groups, main codes and characterisation nodes,
// each with a node key that spells its path and, for a characterisation node, carries the
// characterisation and quantification values it stands for, so that a key alone fills the
// observation record (knoopsleutel_ontleden). The node table gives every node row its full code,
// key and flags; the code walks, the entry checks, Klaar and the pipe evaluation read it. Built
// without a screen: the window shows the nodes the builder returns.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/codetabel.h"

namespace Module1 {

inline constexpr int kCodeboomRijen = 2001;
using Codeboomrij = std::array<std::string, 11>;

struct Codeboom {
  // Column 0 full code, 1 node key, 2 clock flag, 3 complete-code flag, 4 filter flag,
  // 5 continuous-defect flag, 6 at-the-joint flag, 9 and 10 quantification 1 and 2.
  std::array<Codeboomrij, kCodeboomRijen> codeboom_knopen;
  // The last node row in use; -1 when the table is empty or was never built. Readers loop over
  // rows 0 to it; `codetabel().aantal` stays the number of code-table rows read.
  int codeboom_laatste = -1;
};
Codeboom& codeboom();

// One node of the tree as the window shows it; the root has no parent.
struct Boomknoop {
  std::string sleutel;
  std::string ouder;
  std::string tekst;
};

inline const char* const kWortelsleutel = "XXX";

struct Codeboomkeuze {
  std::string methode;          // header field 4 of the open file ("C" = stationary camera)
  int inspectiesysteem = 0;     // 0 NEN 3399, 1 NBN EN 13508-2
  std::string putten_en = "1";  // "0": the manhole codes of the European standard are left out
};

struct Codeboomopbouw {
  std::vector<Boomknoop> knopen;  // root first, each node after its parent
  std::vector<int> overgeslagen;  // code-table rows that break the tree's rules
};

// Builds the tree and fills `knopen` (rows past the last one used are emptied). The stationary
// filter leaves out rows whose filter flag is 0, the manhole filter (Putten_en "0") manhole codes
// whose flag is 1. The code table is only read: the stationary-camera changes of flags and class
// texts go into the nodes. A row that breaks the tree (a key already used, a node before its
// parent, a filter flag that is no whole number, more rows than the node table holds) is skipped.
Codeboomopbouw codeboom_bouwen(const Codetabel& tabel, const Codeboomkeuze& keuze, Codeboom& knopen);

// The build for the code table in force, the open file's method, the standard and the window's
// manhole setting, into `codeboom()`. Rows that break the rules are named in one message with the
// code-tree file.
Codeboomopbouw codeboom_bouwen_voor_venster();

// The node table alone, for readers without the window (the code table loaded first when the
// standard, language or method changed).
void codeboom_knopen_bouwen();

// The row of the first node whose full code is `code`, among rows 0 to codeboom_laatste (the
// table is built first when it never was); -1 when there is none.
int codeboom_rij_van_code(std::string_view code);

// The key of a characterisation node: main-code key + "kls" + letter + "kar1" + c7 + "kar2" + c8
// + "kwan1" + c9 + "kwan2" + c10.
std::string karakteriseringssleutel(const std::string& sleutel3, const Codetabelrij& rij);

// A flag cell read as a whole number (blanks around it allowed, an empty cell is 0); false when
// it holds anything else.
bool heel_getal(std::string_view tekst, int& waarde);

// Takes a node key apart into the shared observation record: the main code, characterisations 1
// and 2, and under NEN 3399 both quantifications (the Belgian standard leaves them as they are).
void knoopsleutel_ontleden(std::string_view sleutel);

}  // namespace Module1
