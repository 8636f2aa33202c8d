#pragma once
// The five record kinds of a SUF-RIB inspection file, field by field, for SUF-RIB 2.0 and 2.1.
// A line is the tag, then every field preceded by one "|", each exactly its width in bytes
// (Windows-1252, one byte a character), ending with CR LF. Equal lengths per kind are what let
// a line be rewritten in place.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Module1 {

enum class Recordsoort { alge, algb, rioo, put, waar };

enum class Uitlijning { links, rechts };  // links: value first, blanks after

struct Veld {
  std::string_view label;  // as the label tables store it (for *WAAR: the record field's name)
  int breedte = 0;         // bytes
  Uitlijning uitlijning = Uitlijning::links;
  bool lijst = false;      // the value is a code from the field's pick list
  int verplicht_nen = 0;   // 1 must be filled, 2 conditional, 0 optional (NEN 3399)
  int verplicht_nbn = 0;   // the same under NBN EN 13508-2
};

struct Layout {
  Recordsoort soort;
  std::string_view tag;     // "*RIOO"; the first byte is the live mark "*"
  std::vector<Veld> velden;  // the fields after the tag

  // Tag + one "|" a field + the widths; CR LF not counted.
  size_t regellengte() const;
  // Byte offset of field i inside a line (its first byte, after its "|").
  size_t veldpositie(size_t i) const;
};

// The layout of a kind under a version. *ALGB and *WAAR have one layout for both versions.
const Layout& layout(Recordsoort soort, bool sufrib21);

// The layouts in force, chosen by `sufrib21` and, for the header, `inspectiesysteem`
// (0 NEN 3399: *ALGE, 1 NBN EN 13508-2: *ALGB).
const Layout& alg_layout();
const Layout& riool_layout();
const Layout& put_layout();
const Layout& waar_layout();

// Field counts of the pipe and manhole records in force (48/46 and 39/38).
size_t riool_veldaantal();
size_t put_veldaantal();

}  // namespace Module1
