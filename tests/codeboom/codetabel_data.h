#pragma once
// The generated code-tree files read as data, for the checks on their contents.
#include <string>
#include <vector>

#include "codeboom.h"

namespace codeboom_test {

struct Tabel {
  std::vector<codeboom::Rij> rijen;
  std::string bytes;

  // Row index of a full code (column 11), -1 when absent.
  int rij_van(const std::string& code) const;
  bool compleet(const std::string& code) const;
  // Is there a complete node of `hoofd` whose characterisation 1 (and 2, when given) is this?
  bool complete_letter(const std::string& hoofd, const std::string& kar1, const std::string& kar2 = "") const;
};

Tabel lees_tabel(const std::string& naam);  // a file of the data folder
std::string lees_bytes(const std::string& pad);

}  // namespace codeboom_test
