#pragma once
// The inspection tree rebuilt from the search index: the pipes that a management system or a work
// list names by their two manholes are looked up in inhoud.txt and become the tree's rows under a
// root "Kavorint". The index is read once per command into a table keyed by the manhole pair, in
// either order, so that a long list does not read the index again for each of its pipes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Rapport {

inline constexpr const char* kIndexwortel = "Kavorint";
// Counts the index lines left out for want of fields ("... overgeslagen: N").
inline constexpr int kMeldingIndexOvergeslagen = 442;

// How a command compares manhole codes: both sides trimmed, and upper-cased or as they stand.
enum class Codevergelijking { hoofdletters, exact };

// One pipe line of the index. The views point into the index read.
struct Indexregel {
  std::string_view pad;         // column 0: the inspection file, as stored
  int64_t positie = 0;          // column 1: the 1-based byte position of the line in that file
  std::string_view regel;       // column 3: the pipe line itself
  std::string_view begin;       // its node 1 reference (field 3), trimmed, as stored
  std::string_view eind;        // its node 2 reference (field 5), trimmed, as stored
  std::string_view referentie;  // its own reference (field 0), trimmed
};

// The search index, read once.
class Indexkaart {
 public:
  // Reads the index at `pad`; nullopt when it cannot be read (a missing file included). Lines
  // without the path, position and pipe line, or whose pipe line has too few fields to name both
  // manholes, are counted in `overgeslagen` and left out.
  static std::optional<Indexkaart> lezen(const std::string& pad, Codevergelijking vergelijking);
  // The same over bytes already in memory.
  static Indexkaart uit_tekst(std::string inhoud, Codevergelijking vergelijking);

  // The index lines of the pipe between manholes a and b, in either order, in index order.
  std::vector<const Indexregel*> zoek(std::string_view a, std::string_view b) const;
  int overgeslagen() const { return overgeslagen_; }
  size_t aantal() const { return regels_.size(); }

 private:
  std::string sleutel(std::string_view a, std::string_view b) const;

  std::shared_ptr<const std::string> inhoud_;  // the views of regels_ point into it
  std::vector<Indexregel> regels_;
  std::unordered_map<std::string, std::vector<uint32_t>> paren_;
  Codevergelijking vergelijking_ = Codevergelijking::exact;
  int overgeslagen_ = 0;
};

// A pipe asked for: its two manholes as the caller holds them.
struct Knooppaar {
  std::string begin;
  std::string eind;
};

// What the rows of a rebuild look like; the rest (selection, film, messages) is the caller's.
struct Herbouwwijze {
  // Caption "begin - eind...reference": the manholes as the caller named them (trimmed), or as
  // the pipe line holds them.
  bool kaptie_uit_paar = false;
  // Cell 1000 is the line's key and the line; with this, "|" and the row's item id follow.
  bool item_id_in_cel = true;
  // Called for every row added, with its index line (the caller's own marks).
  std::function<void(platform::Knoop&, const Indexregel&)> na_toevoegen;
};

struct Herbouw {
  std::vector<Knooppaar> niet_gevonden;  // the pairs without a pipe in the index, in the caller's order
  int overgeslagen = 0;                  // index lines left out (Indexkaart::overgeslagen)
  int toegevoegd = 0;                    // rows added under the root
  int wortel = 0;                        // item id of the root
};

// Clears the tree and adds the root "Kavorint", selected; then, inside one batch update, one row
// per index line of every pair, pair after pair in the caller's order and for one pair in index
// order. A pipe asked twice gets its rows twice. The root is left closed.
Herbouw boom_herbouwen(platform::Boom& boom, const Indexkaart& index, const std::vector<Knooppaar>& paren,
                       const Herbouwwijze& wijze);

// The message counting the index lines left out; empty when none was.
std::string overgeslagen_tekst(int overgeslagen);
// Shows it once for the command when any line was left out.
void overgeslagen_melden(int overgeslagen);

}  // namespace Rapport
