#pragma once
// slope_import: inclination exports (.i32) turned into the slope files (.HEL) the slope viewer
// reads. An .i32 is lines of fields separated by ESC; "HALTUNG" lines give a pipe's key (field
// 1) and length (field 30, metres), "NEIGEDAT" lines a point: its pipe's key (1), its distance
// along the pipe in centimetres (2) and its inclination times 100 (3). The .HEL holds per pipe
// "*HELL, " + key and then its points from the last measured to the first, each as the distance
// from the pipe's end ("###0.00") and the inclination.
//
// A line that cannot be used (empty, too few fields, a pipe without key, a repeated pipe or
// point, a point whose pipe the file lacks) is skipped and counted; it never ends the run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace slope_import {

inline constexpr char kScheiding = '\x1b';

// Whether a file name is an inclination export: its last three characters are "I32", any case
// (no dot is required before them).
bool is_i32(std::string_view naam);
// The slope file of an export: the path less its last four characters, plus ".HEL".
std::string hel_naam(const std::string& pad);

struct Omzetting {
  std::string hel;              // the slope file's bytes
  long long overgeslagen = 0;   // lines skipped
};
// The slope file of an export's bytes. `regel` is told each line's number and the line count.
Omzetting omzetten(std::string_view i32, const std::function<void(long long regel, long long regels)>& regel = {});

struct Voortgang {
  std::function<void(long long bestand, long long bestanden)> bestanden;  // after every file listed
  std::function<void(long long regel, long long regels)> regels;          // within a file
};

struct Uitkomst {
  bool lijst_gelezen = true;    // false: the folder could not be listed (`melding` says why)
  long long verwerkt = 0;       // files converted
  std::string melding;          // the closing box's text
  std::string titel;            // and its title ("Klaar!" after a run, empty otherwise)
};
// Converts every export in `map` ("/" appended to the caller's text when it has none). Files are
// taken in name order; a file that cannot be read or written is reported in the closing box and
// the run goes on. An existing .HEL is kept as "<naam>.HEL.BAK".
Uitkomst voer_uit(std::string& map, const Voortgang& voortgang = {});

}  // namespace slope_import
