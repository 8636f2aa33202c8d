#pragma once
// The exchange of pipes with an outside management system through beheer.rsc: one line a pipe,
// "Beheer" and the pipe's two manholes, the fields separated by "|" for BS8 Stelkader and by a
// space for the others. The three writers put the selected pipe, the selected pipes or every pipe
// of the tree in it; the reader turns the pipes the management system wrote back into the tree,
// looked up in the search index.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bestand_lezen.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Rapport {

inline constexpr const char* kBeheerbestand = "beheer.rsc";
inline constexpr int kNietMeerGemeld = 909;  // message: not said again this session
inline constexpr int kMeldingGeenIndex = 177;
inline constexpr int kMeldingGeenBeheerbestand = 206;
inline constexpr int kMeldingLeegBeheerbestand = 207;

// "|" for BS8 Stelkader (2), a space for every other system.
char beheerscheiding(int beheersysteem);

// The folder both sides use: `Beheersysteem_pad` as stored, else the per-user folder.
std::string beheermap_bepalen(const std::string& beheersysteem_pad);
// beheer.rsc in the folder the settings name now.
std::string beheerbestand_pad();

// The line of a pipe row: "Beheer", node 1 and node 2 (fields 3 and 5 of its line, trimmed and
// upper-cased) joined by the separator. Nothing for a row that holds no pipe line.
std::optional<std::string> beheerregel(const platform::Knoop& rij, char scheiding);

// A line of beheer.rsc as the reader takes it: runs of spaces shrunk (five, four, three, then two
// to one), split at the separator; the manholes of fields 1 and 2, trimmed and upper-cased.
// Nothing for a line of fewer than three fields.
std::optional<std::pair<std::string, std::string>> beheerregel_lezen(std::string regel, char scheiding);

enum class Beheerkeuze { deze, geselecteerden, alles };
// Writes beheer.rsc anew (a new file renamed over the old) with the pipes of the choice: the
// selected pipe row or the pipe of the selected observation; the selected rows; every row. Rows
// that hold no pipe are passed over; "deze" without a pipe leaves the file alone. On a file from
// CD/DVD nothing is written. False when nothing was written.
bool naar_beheer_schrijven(platform::Boom& boom, Beheerkeuze keuze);

// What the reader keeps for the session: each warning once, and what it read last.
struct Beheerlezing {
  bool geen_index_gemeld = false;
  bool geen_beheerbestand_gemeld = false;
  bool leeg_beheerbestand_gemeld = false;
  std::string eerste_regel;                            // of the last read
  std::optional<Module1::Bestandsstempel> stempel;     // of the last read
};
Beheerlezing& beheerlezing();

enum class Leesaanleiding { menu, timer };

struct Leesuitkomst {
  bool herbouwd = false;  // the tree now holds the pipes read
  int rijen = 0;          // rows added under the root
};

// Reads beheer.rsc into the tree. The menu always reads; the timer passes over a file whose first
// line, size and modification time are those of the last read. A missing index, a missing or
// empty beheer.rsc are told once a session and leave the tree alone. Each row's film is marked
// in cell 1 ("Video" when its file exists); `riool_waarden` holds the last row's fields.
Leesuitkomst beheer_lezen(platform::Boom& boom, Leesaanleiding aanleiding);

// The video mark of a row found in the index: the film of the pipe line `regel` beside the
// inspection file `pad` (its name without extension, as a folder), found in any letter case.
bool film_van_indexregel(std::string_view pad, std::string_view regel);

}  // namespace Rapport
