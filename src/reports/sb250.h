#pragma once
// The SB250 decision tables of the Belgian standard (BeNiRioSB250.txt for new work and the end of
// the guarantee period, BeBeRioSB250.txt for every other purpose): one reader and one lookup for
// the whole program, used by the defect summaries and the repair advice.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Rapport {

constexpr int kSb250Rijen = 31;
constexpr int kSb250Cellen = 18;

struct Sb250tabel {
  std::array<std::array<std::string, kSb250Cellen>, kSb250Rijen> cellen;  // every cell an empty text
  bool rijen_weggelaten = false;   // the file had lines beyond the 31 rows
  bool cellen_weggelaten = false;  // a line had cells beyond the 18
};

// The file for the purpose of the inspection (header field 8): "A" or "B" the new-work table,
// anything else the other.
std::string sb250_bestandsnaam(std::string_view doel);
// The table from a file's text: one row a line, cells at TAB.
Sb250tabel sb250_uit_tekst(std::string_view inhoud);
// The table beside the program for the purpose, its name found regardless of letter case;
// nothing when there is no such file. `pad` receives the path looked for.
std::optional<Sb250tabel> sb250_lezen(std::string_view doel, std::string* pad = nullptr);

// The verdict for a main code and its first characterisation letter: column c for the letter
// 64 + c, "Z" column 12, then column 13, then the last non-blank of 14-16. A blank cell or one
// holding 0 gives none. The rows for the code are tried in order and the first that gives a
// verdict decides. Nothing: no row for the code; an empty text: rows, but none gives a verdict.
std::optional<std::string> sb250_oordeel(const Sb250tabel& t, std::string_view code, char letter);

}  // namespace Rapport
