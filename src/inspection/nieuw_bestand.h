#pragma once
// A new inspection file ("Nieuw rapport"): a free name in the chosen folder, one header line
// from the saved default or the built-in template of the coding standard and SUF-RIB version in
// force, the header editor on it, and the saved default pipe and manhole lines numbered from 1
// again. Also the built-in pipe and manhole templates those defaults start from.
#include <functional>
#include <string>
#include <vector>

namespace Inspectie {

// Settings (application Kartodeel_EN) that hold the saved default lines, each under key "default".
inline constexpr const char* kKopSectie = "frm_rapport_data";
inline constexpr const char* kRioolSectie = "frm_RIOOL_data";
inline constexpr const char* kPutSectie = "frm_put_data";

// The built-in header of a new file: *ALGE (NEN 3399; 257 bytes under SUF-RIB 2.0, 322 under
// 2.1) or *ALGB (NBN EN 13508-2; 417 bytes), without CR LF.
std::string kop_sjabloon(int inspectiesysteem, bool sufrib21);
// The built-in pipe and manhole lines, every field in its width.
std::string riool_sjabloon(bool sufrib21);
std::string put_sjabloon(bool sufrib21);

// The header line of a new file from the saved default `opgeslagen`: the template where the
// default belongs to another standard or version, the version text and the measurement-file
// name (`rmb`, without folder) of a SUF-RIB 2.1 *ALGE header, at its full width.
std::string nieuwe_kopregel(std::string opgeslagen, int inspectiesysteem, bool sufrib21, const std::string& rmb);

// The file name for the text entered: text + extension, or text + 1, 2, 3 ... + extension while
// a listed name or a file in the folder equals it, letter case not counting.
std::string vrije_bestandsnaam(const std::string& map, const std::vector<std::string>& lijst,
                               const std::string& tekst, const std::string& extensie);

// What the command needs of the window.
struct NieuwBestandVenster {
  std::string map;                                  // the folder selected in the tree; empty: none
  std::function<std::vector<std::string>()> lijst;  // the names the file list shows
  // Reads the list again and selects the new file's entry; false when it is not listed.
  std::function<bool(const std::string& naam)> verversen_en_kiezen;
  // The header editor on huidig_inspectiebestand, modal.
  std::function<void()> kop_bewerken;
};

// "Nieuw rapport". Returns the new file's path; empty when nothing was made (viewer function,
// no folder, no name, the file could not be made: each with its message).
std::string nieuw_rapport(NieuwBestandVenster& venster);

// The saved default pipe and manhole lines get the ID "1" (a new file numbers from 1).
void standaardregels_hernummeren();

}  // namespace Inspectie
