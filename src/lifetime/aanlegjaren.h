#pragma once
// The construction year of a pipe: from its own record, from the table of construction years
// that the management data give (aanlegjaren.txt in the per-user folder), or the default year.
#include <string>
#include <string_view>
#include <vector>

namespace Restlevensduur {

// One row of the construction-year table: both node references (trimmed, upper case) and the
// year as read.
struct Aanlegjaarrij {
  std::string begin;
  std::string eind;
  std::string jaar;
};

// A node reference as the construction years and the split pipes compare it: trimmed, upper case.
std::string knoopsleutel(std::string_view referentie);

// The table holds rows 0 to 50000.
constexpr size_t kAanlegjarenMax = 50001;

// aanlegjaren.txt from the management tables: per management pipe whose two nodes are known,
// "begin,end,year" and CR LF. A node name that holds a comma cannot be written in this file
// without quoting: its pipe is left out and takes the default year.
std::string aanlegjaren_bestand();

// The table from the file's text, three items per row (at most `kAanlegjarenMax` rows).
std::vector<Aanlegjaarrij> aanlegjaren_lezen(std::string_view inhoud);

// The construction year of the pipe with record field 38 `veld38` and node references `begin` and
// `eind` (fields 3 and 5), by the default year `standaard` (the box's text) and the table; the
// year is kept within 1900 and `hoogste` (the slider's range).
int aanlegjaar_bepalen(std::string_view veld38, std::string_view standaard, const std::vector<Aanlegjaarrij>& tabel,
                       std::string_view begin, std::string_view eind, int hoogste);

}  // namespace Restlevensduur
