#pragma once
// The measure advice of the management link: which observations of a pipe the decision matrix
// ("beslismatrix.txt" in the management folder) holds a measure for, and the rows the measure
// window lists for them. Bytes stay Windows-1252; the window converts at the screen.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/waarnemingentabel.h"

namespace Rapport {

// The matrix as read: one row a line from row 0, its cells split at TAB, columns 0-100.
using Beslismatrix = std::vector<std::vector<std::string>>;
inline constexpr int kMatrixKolommen = 101;
// The advice consults rows 0-150 only.
inline constexpr int kMatrixRijen = 151;
// The measure columns: a row gives a measure when one of them is exactly "x".
inline constexpr int kEersteMaatregelkolom = 17;

// The matrix file of the management folder, found regardless of letter case; none without a
// management folder or without the file.
std::string beslismatrix_pad();
// The longest line a matrix is read in: 151 rows of 101 cells with a measure's words, also where
// the rows end in a line feed alone and the file is one line to a CR.
inline constexpr size_t kLangsteMatrixregel = size_t{1} << 20;
// The rows 0-150 of the matrix at `pad`; none when it cannot be read, with `melding` naming why
// where the reading knows it (no regular file, a row longer than any matrix row).
std::optional<Beslismatrix> beslismatrix_lezen(const std::string& pad, std::string* melding = nullptr);

// The first matrix row (0-150) whose main code, characterisations and lowest class fit the
// observation and that holds a measure; -1 when none does. `klasse` is the observation's class
// character or empty (read as 0).
int beslismatrix_zoeken(const Beslismatrix& matrix, const std::string& hoofdcode, const std::string& kar1,
                        const std::string& kar2, const std::string& kar3, const std::string& klasse);

// The observation's class from its node caption (the text after the first ":", trimmed):
// character 5 for "BAJ", else character 4, when it is below "A"; else empty.
std::string adviesklasse(const std::string& kaptie, const std::string& hoofdcode);

// The management row of the pipe between the nodes `knoop1` and `knoop2` (trimmed names, either
// order, exact letter case); rows with a missing node are skipped. -1 when none.
int beheerrij_zoeken(const std::string& knoop1, const std::string& knoop2);

// The pipe length shown: the distance between the row's two management nodes when it is greater
// than the recorded length (pipe field 24, "," read as "."), else the recorded length.
std::string advies_strenglengte(int beheerrij, const std::string& vastgelegd);

// The observation's row in the observation table: the row the evaluation made for that tree node
// (`knoop_id`) with the caption `kaptie`, whichever end the observation was measured from. Gives
// the damage length cut to whole centimetres and the measuring indicator.
struct Schaderij {
  std::string lengte;
  std::string indicator;
};
std::optional<Schaderij> schaderij_zoeken(const Module1::Evaluatiestaat& tabel, int knoop_id, const std::string& kaptie);

// The column titles of the advice list.
extern const std::array<const char*, 20> kAdviestitels;
using Adviesrij = std::array<std::string, 20>;

// One observation (its node's id and caption and its line, without the key) weighed against the matrix.
// `rij` is the listed row when the matrix holds a measure for it, or (with `altijd`) in any case;
// `gevonden` tells whether the matrix held one. `riool` holds the pipe's fields.
struct Waarnemingsadvies {
  bool gevonden = false;
  std::optional<Adviesrij> rij;
};
Waarnemingsadvies waarneming_adviseren(const Beslismatrix& matrix, int knoop_id, const std::string& kaptie,
                                       const std::string& regel, const std::array<std::string, 48>& riool,
                                       const Module1::Evaluatiestaat& tabel, bool altijd);

}  // namespace Rapport

namespace platform {
class Knoop;
}

namespace Rapport {

// What the measure window shows after an advice on the selected tree node: an observation node
// advises on that observation alone (listed always), a pipe node on each of its observations
// (listed when the matrix holds a measure). `riool` holds the pipe's fields, `tabel` its
// observation table; `vandaag` is the date as the window shows it.
struct Maatregeluitkomst {
  std::string soort;                 // "Streng" or "Waarneming"
  std::array<std::string, 8> text1;  // the pipe's identification, elements 1-7
  std::string text3, text4, text5, text6;
  bool bouwjaar_onbekend = false;    // no management row: the construction year field in red
  std::vector<Adviesrij> rijen;
  bool geen_maatregel = false;       // the one observation has no measure in the matrix
};
Maatregeluitkomst maatregel_bepalen(const platform::Knoop& geselecteerd, const Beslismatrix& matrix,
                                    const std::array<std::string, 48>& riool, const Module1::Evaluatiestaat& tabel,
                                    const std::string& inspectiebestand, const std::string& vandaag);

}  // namespace Rapport
