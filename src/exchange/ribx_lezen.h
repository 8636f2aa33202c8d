#pragma once
// A RIBX exchange file read back into the lines of a SUF-RIB 2.1 inspection file.
//
// The file is read as XML in the encoding it declares. Inside ZA, ZB and ZC an element is taken
// by its local name, whatever its prefix ("nl:AZA" is AZA), and the first occurrence counts.
// Values become Windows-1252 bytes; a character that set lacks becomes "?" and is listed.
//
// A block ZB_A is a pipe and ZB_C a manhole, with the same element names inside; a block ZB is a
// pipe when it holds AAA and a manhole when it holds CAA. Blocks of other kinds (ZB_E drains,
// ZB_G, ZB_J cleaning, ...) are counted per kind and reported, not read. Blocks in a row with the same AAA
// (the writer's split at a change of node letter) are one pipe line followed by the
// observations of all, each with the node mark of its own block. The lines mirror the writer
// (ribx_schrijven.h), so a RIB written out and read back keeps what the exchange file carries.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Sufxml {

// The observation elements a ZC gives its line.
inline constexpr std::array<std::string_view, 14> kWaarnemingselementen = {"A", "B", "C", "D", "E", "F", "G",
                                                                           "H", "I", "J", "K", "M", "N", "P"};

struct Ribxwaarneming {
  std::array<std::string, kWaarnemingselementen.size()> waarden;  // as kWaarnemingselementen
  std::string zzb;  // ZZB: the manhole component of a manhole observation
  std::string waarde(std::string_view naam) const;
};

enum class Bloksoort { naar_inhoud, riool, put };  // ZB, ZB_A, ZB_C

struct Ribxblok {
  long long regel = 0;                                       // the line of its "<ZB>"
  Bloksoort soort = Bloksoort::naar_inhoud;
  std::unordered_map<std::string, std::string> elementen;  // by local name, the first occurrence
  std::vector<Ribxwaarneming> waarnemingen;
  // The element's value, empty when absent.
  const std::string& waarde(const std::string& naam) const;
};

struct Ribxinhoud {
  std::string scheidingsteken = "|";  // A3; "|" when absent or empty
  std::string decimaalteken = ".";    // A4; "." when absent or empty
  std::vector<Ribxblok> blokken;
  std::map<std::string, long long> niet_gelezen;  // blocks of other kinds by element name ("ZB_E")
  std::vector<std::string> info;      // characters replaced, for the info list
};

// The file's bytes parsed; on malformed XML nothing, and `fout` holds the line and the parser's words.
std::optional<Ribxinhoud> ribx_ontleden(std::string_view bytes, std::string& fout);

struct Ribregels {
  std::vector<std::string> regels;  // the .RIB's lines without CR LF: the header, then per block its lines
  std::vector<std::string> info;    // the header, pipe and manhole lines, and the blocks skipped
};
// The lines of the .RIB. No line is written without a block: no blocks, no lines. A pipe block
// without AAA takes its nodes' references, AAD "-" AAF, as its reference.
Ribregels rib_regels(const Ribxinhoud& x);

// One line per kind of block not read, with its count.
std::vector<std::string> niet_gelezen_info(const Ribxinhoud& x);

// The .RIB of a RIBX file: only the file name's extension changes ("x.ribx" gives "x.RIB").
std::string rib_naam(const std::string& ribx_pad);

}  // namespace Sufxml
