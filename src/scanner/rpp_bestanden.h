#pragma once
// The files of a reverse drive: the log cdat.txt beside the inspection file (the pipe's height,
// then elapsed time and camera distance every half second), its hand-over to the scanner's share,
// and the fetch of the scanner's corrected strips into the pipe's folder. Every write goes to a
// temporary name first and is renamed, so a failed copy leaves the old file whole.
#include "platform/poort.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scanner {

inline constexpr const char* kLogNaam = "cdat.txt";
inline constexpr const char* kTellerNaam = "corr_bwwarp.txt";
inline constexpr int kMaxStroken = 1000;

// Line 1 of the log: the height field (millimetres, "." as separator; empty or no number is 0)
// in metres with three decimals.
std::string hoogteregel(const std::string& hoogte_veld);
// A number with five decimals and "." whatever the locale.
std::string vijf_decimalen(double waarde);

// The folder of the inspection file, with its closing separator.
std::string map_van(const std::string& inspectiebestand);
// Whether a pipe ID may name a folder: no separator, "..", ":" or control character.
bool strengnaam_geldig(const std::string& id);
// "Streng-ID is geen geldige mapnaam: <id>"
std::string strengnaam_melding(const std::string& id);
// The pipe's strip folder: the inspection file without its extension, then the trimmed ID;
// nothing when the ID cannot name a folder or no file is open.
std::optional<std::string> strengmap(const std::string& inspectiebestand, const std::string& id);

// The reverse-driving log. Its clock is monotonic and counts in double precision, so the times
// keep rising across midnight.
class Rijlog {
 public:
  explicit Rijlog(platform::Klok& klok = platform::systeemklok()) : klok_(klok) {}
  // Starts anew at `pad` with line 1; false with the reason when the file cannot be written.
  bool starten(const std::string& pad, const std::string& hoogte_veld, std::string& fout);
  // One line: the elapsed seconds and the distance the reader gives (`afstand`, a number text
  // with "," or "."); without a distance the time is written twice. A reader that returns
  // nothing (a read still under way) skips the line.
  bool tik(const std::optional<std::string>& afstand, std::string& fout);
  void stoppen() { loopt_ = false; }
  bool loopt() const { return loopt_; }
  const std::string& pad() const { return pad_; }
  const std::string& inhoud() const { return inhoud_; }

 private:
  platform::Klok& klok_;
  bool loopt_ = false;
  std::int64_t begin_ms_ = 0;
  std::string pad_;
  std::string inhoud_;
};

// The share's path with its closing separator; both "\" and "/" count.
std::string deelpad(const std::string& tekst);
bool map_bestaat(const std::string& pad);

// Copies `bron` over `doel` through a temporary name beside it; false with the reason.
bool veilig_kopieren(const std::string& bron, const std::string& doel, std::string& fout);

// The log handed to the share as cdat.txt.
bool log_naar_deel(const std::string& log, const std::string& deel, std::string& fout);

// What a fetch did: `stil` when the share holds no corr_bwwarp.txt; otherwise the strips
// fetched, those missing in the share, and the errors (each with its path).
struct Ophaling {
  bool stil = false;
  int aantal = 0;
  std::vector<std::string> ontbrekend;
  std::vector<std::string> fouten;
};
// The count N of corr_bwwarp.txt's first line ("...=N"): a whole number from 0 to 1000.
std::optional<int> strookaantal(const std::string& eerste_regel);
std::string strooknaam(int index);
Ophaling stroken_ophalen(const std::string& deel, const std::string& inspectiebestand, const std::string& id);

}  // namespace Scanner
