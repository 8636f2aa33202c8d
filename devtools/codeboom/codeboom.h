#pragma once
// Authoring of the code-tree files that lie beside the program.
//
// The master table (UTF-8 TSV, one row per tree node, one text column per language) is the
// only source; the generator writes the six code-tree files from it in Windows-1252 with CR LF,
// and the validator checks generated files against the rules every reader of those files
// relies on. Developer tooling only: the program itself never links this.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace codeboom {

enum class Norm { NEN, NBN };

// One node of the master table.
struct MasterRij {
  int regelnr = 0;          // line in the master file, for messages
  int niveau = 0;           // 1..6
  std::string stuk;         // column 0
  std::string code;         // column 11
  std::string kar1, kar2;   // columns 7, 8
  std::string q1, q2;       // columns 9, 10 ("L" = from the class-limit table)
  std::string klok;         // column 12
  std::string compleet;     // column 13 (16 follows it)
  std::string stat;         // column 14
  std::string lijn;         // column 15
  std::string voeg;         // column 17
  std::string sq1, sq2;     // columns 9, 10 in the stationary file when not empty
  std::map<std::string, std::string> tekst;  // language -> UTF-8 text without "X=" prefix
};

struct Master {
  std::vector<MasterRij> rijen;
};

// Reads a master TSV; throws std::runtime_error naming file and line on a malformed row.
Master master_lezen(const std::string& pad);
// Class limits: key (full code up to its class digit, e.g. "BDD2", "BAJB3") -> lower, upper.
std::map<std::string, std::pair<std::string, std::string>> grenzen_lezen(const std::string& pad);

// UTF-8 to Windows-1252; throws on a character that has no Windows-1252 byte.
std::string utf8_naar_cp1252(std::string_view s);

// The six code-tree files and the three printed code lists (coderingslijst.txt,
// coderingslijst_waals.txt, coderingslijst_NBN.txt), by exact file name, from the master folder
// (nbn.tsv, nen.tsv, nen_klassegrenzen.tsv).
std::map<std::string, std::string> genereer(const std::string& mastermap);

// ---- reading and checking generated files ----

using Rij = std::vector<std::string>;  // 21 fields of one line

// Splits file bytes into rows of fields (CR LF removed). Does not check anything.
std::vector<Rij> bestand_splitsen(const std::string& bytes);

// Tree level of a row: the first filled text column among 1..6, 0 when none.
int niveau_van(const Rij& r);

struct Fout {
  std::string regel;  // rule broken: "bytes", "I1".."I12", "tekst", "D-4", "K11", "vast", ...
  int rij = -1;       // row index, -1 for the whole file
  std::string uitleg;
};

enum class Soort {
  Rijdend,      // crawler/person file of NBN, or any NEN file
  Stationair,   // NBN stationary file
};

struct Opties {
  Norm norm = Norm::NBN;
  Soort soort = Soort::Rijdend;
  bool nederlands = false;  // Dutch NEN texts: BAJA class texts name "bijlage B"
};

// Every rule of the file on its own (bytes, I1-I12, texts, fixed rows).
std::vector<Fout> controleer(const std::string& bytes, const Opties& opties);
// Language variants of one standard: same rows, keys and flags; every filled text of `a`
// filled in `b` with more than its code letter.
std::vector<Fout> controleer_uitlijning(const std::string& a, const std::string& b);
// The stationary NBN file against the crawler file: exactly the rows flagged for stationary
// inspections (and their ancestors), in order, with the stationary flags.
std::vector<Fout> controleer_stationair(const std::string& rijdend, const std::string& stationair);

// File names and how each one is checked.
struct Bestandssoort {
  std::string naam;
  Opties opties;
};
const std::vector<Bestandssoort>& bestanden();

// All checks of a folder holding the six files (per file, alignment, stationary subset,
// the byte copy of the Dutch NEN file).
std::vector<Fout> controleer_map(const std::string& map);

std::string beschrijf(const Fout& f);

}  // namespace codeboom
