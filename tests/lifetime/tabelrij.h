#pragma once
// A code-table row for the panel tests: a text in one of the columns 2 to 5 and the full code in
// column 11.
#include "core/codetabel.h"

namespace testsupport {
inline Module1::Codetabelrij tabelrij(const char* code, int kolom, const char* tekst) {
  Module1::Codetabelrij r{};
  r[static_cast<size_t>(kolom)] = tekst;
  r[11] = code;
  return r;
}
}  // namespace testsupport
