#pragma once
// "Statistiek bestand" of the Converteren menu: counts the header, pipe, manhole and observation
// lines of the open file, their wrong lengths and deleted lines, finds pipe IDs that occur more
// than once, writes the findings to fouten.log in the temporary folder and sums them up. The
// inspection file is only read.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Inspectie {

struct Statistiek {
  enum Soort { alg, rio, put, waa };
  std::array<int, 4> regels{};
  std::array<int, 4> foute_lengte{};
  std::array<int, 4> verwijderd{};
  int dubbele_ids = 0;           // pairs of equal pipe IDs
  int losse_waarnemingen = 0;    // observations of no pipe or manhole of the file
  std::vector<std::string> log;  // the lines of fouten.log, without line ends
};

// The check on the file's bytes under the version given.
Statistiek statistiek_bepalen(std::string_view inhoud, bool sufrib21);
// The summary message: lines separated by a carriage return alone.
std::string statistiek_samenvatting(const Statistiek& s);
// fouten.log in the temporary folder.
std::string fouten_log_pad();

struct StatistiekUitkomst {
  bool gelukt = false;
  Statistiek statistiek;
  std::string fout;  // why the file could not be read or the log not written
};
// Reads `pad`, writes fouten.log anew (every line ended by CR LF) and runs the header check when
// the inspecting function is active.
StatistiekUitkomst statistiek_bestand(const std::string& pad);

}  // namespace Inspectie
