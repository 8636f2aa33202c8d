#pragma once
// A RIBX exchange file read back into the lines of a SUF-RIB 2.1 inspection file.
//
// The file is read as XML in the encoding it declares. Inside ZA, ZB and ZC an element is taken
// by its local name, whatever its prefix ("nl:AZA" is AZA), and the first occurrence counts.
// Values become Windows-1252 bytes; a character that set lacks becomes "?" and is listed.
//
// A block ZB_A is a pipe and ZB_C a manhole, with the same element names inside; a block ZB is a
// pipe when it holds AAA and a manhole when it holds CAA. Blocks of other kinds (ZB_E drains,
// ZB_G, ZB_J cleaning, ...) are counted per kind and reported, not read. The values of ZB_A and
// ZB_C blocks, as other programs write them, are taken without the white space around them; a
// GML point (gml:pos "x y", gml:coordinates "x,y") is the RIB's coordinate "x/y" with two decimals.
//
// Blocks in a row with the same AAA that would give the same pipe line but for their start node
// (the writer's split at a change of node letter, or one pipe inspected from both ends) are one
// pipe line, its start node blank, followed by the observations of all, each with the node mark
// of its own block. Blocks of one pipe that differ otherwise (inspected again, from the same node
// or on another day) keep a pipe line each. The lines mirror the writer (ribx_schrijven.h), so a
// RIB written out and read back keeps what the exchange file carries, and writing it out again
// gives the same exchange file. Whatever the RIB has no place for (an element or attribute the
// lines do not take, a header value of a later block that differs from the header line, a
// number too wide for its field, a text, code, time or name wider than its field, a third
// coordinate) is named in the info list with its pipe or manhole, its element and its whole value.
// The numbers of measures, quantifications, clock positions and coordinates are read with the
// file's decimal sign (A4).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sufxml {

// The observation elements a ZC gives its line.
// O is characterisation 3 as other programs write it, P as this program's writer does.
inline constexpr std::array<std::string_view, 15> kWaarnemingselementen = {"A", "B", "C", "D", "E", "F", "G", "H",
                                                                           "I", "J", "K", "M", "N", "O", "P"};

// The values of a ZC, each where `plek` says in the text of all observations' values
// (Ribxinhoud::waarnemingstekst): those of kWaarnemingselementen, then ZZB (the manhole component
// of a manhole observation). A text of its own for each took 512 bytes an observation besides the
// values, and one for each observation a room of its own, grown as its values came.
struct Ribxwaarneming {
  static constexpr size_t kZzb = kWaarnemingselementen.size();
  std::array<std::pair<uint32_t, uint32_t>, kZzb + 1> plek{};  // begin and length
};

enum class Bloksoort { naar_inhoud, riool, put };  // ZB, ZB_A, ZB_C

struct Ribxblok {
  long long regel = 0;                                       // the line of its "<ZB>"
  Bloksoort soort = Bloksoort::naar_inhoud;
  // Its elements by local name, the first occurrence of each, in an order of their names (their
  // first bytes, then the rest); the name and the value of each lie one after the other in
  // `tekst`. (A map of strings took a room of its own for every element, and another for every
  // name a line asked for.)
  struct Element {
    uint64_t sleutel = 0;  // the name's first eight bytes, which tell most names apart at once
    uint32_t begin = 0;    // of the name in `tekst`, the value right after it
    uint32_t naam = 0;     // the name's length
    uint32_t waarde = 0;   // the value's length
    // in `attributen`: the first attribute with a value of the element, the explanation of a "Z"
    // code as other programs give it; -1 where it has none
    int32_t attribuut = -1;
  };
  // Their room is taken from the reading's own (Ribxinhoud::ruimte), a block after the other: a
  // room asked of the heap for each block took a microsecond or more each. The block holds that
  // room as long as it lives (declared before what stands in it, so given up after it), whatever
  // becomes of the reading: one reading given another in its place gives up its room before its
  // blocks, and a block may be taken out of a reading that ends before it.
  std::shared_ptr<std::pmr::memory_resource> ruimte;
  std::pmr::string tekst;
  std::pmr::vector<Element> elementen;
  std::vector<std::pair<std::string, std::string>> attributen;  // "attribute name" and value
  // Its observations, the measurements (ribx_meting) left out: those of the document
  // (Ribxinhoud::waarnemingen) from `eerste_waarneming` on, so many.
  size_t eerste_waarneming = 0, waarnemingen = 0;
  long long metingen = 0;                    // and counted
  // What of an element's value the RIB has no place for, by element and the whole value (a GML
  // point's third coordinate).
  std::vector<std::pair<std::string, std::string>> zonder_plaats;
  // What the reading changed of an element's value, each told whole (a GML point rounded to the
  // RIB's two decimals).
  std::vector<std::string> veranderd;

  Ribxblok() = default;
  explicit Ribxblok(std::shared_ptr<std::pmr::memory_resource> r)
      : ruimte(std::move(r)), tekst(ruimte.get()), elementen(ruimte.get()) {}

  std::string_view naam_van(const Element& e) const { return std::string_view(tekst).substr(e.begin, e.naam); }
  std::string_view waarde_van(const Element& e) const { return std::string_view(tekst).substr(e.begin + e.naam, e.waarde); }
  // The element of that name, or nothing.
  const Element* element(std::string_view naam) const;
  bool heeft(std::string_view naam) const { return element(naam) != nullptr; }
  // The element's value, empty when absent.
  std::string_view waarde(std::string_view naam) const;
  // The element taken with its value, where the block has none of that name yet; else nothing.
  Element* toevoegen(std::string_view naam, std::string_view waarde);
};

struct Ribxinhoud {
  std::string scheidingsteken = "|";  // A3; "|" when absent or empty
  std::string decimaalteken = ".";    // A4; "." when absent or empty
  // The room of the blocks' names and values, which each block holds too (a copy of a block takes
  // room of its own).
  std::shared_ptr<std::pmr::memory_resource> ruimte = std::make_shared<std::pmr::monotonic_buffer_resource>();
  std::vector<Ribxblok> blokken;
  // The observations of all blocks, block after block, in one room: a room of its own for each
  // block's took most of the reading of a large file.
  std::vector<Ribxwaarneming> waarnemingen;
  std::string waarnemingstekst;  // their values, one after the other
  // The value of element `i` (kWaarnemingselementen, or Ribxwaarneming::kZzb) of an observation.
  std::string_view waarde_op(const Ribxwaarneming& w, size_t i) const {
    return std::string_view(waarnemingstekst).substr(w.plek[i].first, w.plek[i].second);
  }
  // Sets that value, once.
  void zetten(Ribxwaarneming& w, size_t i, std::string_view waarde) {
    w.plek[i] = {static_cast<uint32_t>(waarnemingstekst.size()), static_cast<uint32_t>(waarde.size())};
    waarnemingstekst.append(waarde);
  }
  std::map<std::string, long long> niet_gelezen;  // blocks of other kinds by element name ("ZB_E")
  // Elements and attributes with a value that the reading itself finds no place for, by name
  // ("L", "gml:Point@srsName"); rib_regels adds what the lines leave.
  std::map<std::string, long long> niet_geplaatst;
  std::vector<std::string> info;      // characters replaced, for the info list
};

// Whether an observation code is that of a measurement, which the RIB keeps in its measurement
// file, never as an observation: BZA and DZA as the RIBX documentation gives them, BXA and DXA as
// its later form names them (each also with the prefix "nl:"), BZC and DZC as this program's
// writer wrote them before, BCZ and DCZ of older files.
bool ribx_meting(std::string_view code);

// The file's bytes parsed; on malformed XML nothing, and `fout` holds the line and the parser's words.
std::optional<Ribxinhoud> ribx_ontleden(std::string_view bytes, std::string& fout);

struct Ribregels {
  // The .RIB's text: the header, then per block its lines, each ending in CR LF, written where it
  // goes (a room of its own for every line, copied into the file's text after, took a fifth of
  // the lines' making).
  std::string tekst;
  // the header, pipe and manhole lines, the blocks skipped, the numbers rounded or left out, and
  // per name what has no place in the RIB
  std::vector<std::string> info;
  // The lines of `tekst` without CR LF, as views into it.
  std::vector<std::string_view> regels() const;
};
// The lines of the .RIB. No line is written without a block: no blocks, no lines. A pipe block
// without AAA takes its nodes' references, AAD "-" AAF, as its reference.
Ribregels rib_regels(const Ribxinhoud& x);

// One line per kind of block not read, with its count.
std::vector<std::string> niet_gelezen_info(const Ribxinhoud& x);

// The .RIB of a RIBX file: only the file name's extension changes ("x.ribx" gives "x.RIB").
std::string rib_naam(const std::string& ribx_pad);

}  // namespace Sufxml
