#pragma once
// Where the observation lines of an open inspection file stand, by their reference: built while
// the file is read into the tree, and kept current by every write to the file, so that selecting
// a pipe or manhole reads only its own observation lines instead of the rest of the file.
// Lines marked "$" or "%" stay in it; whoever reads a line at a position still decides by its
// mark and reference whether to take it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bestand_lezen.h"
#include "core/referentietabel.h"

namespace Module1 {

// The reference of an observation line as its record holds it: item 5, at most 30 wide, trimmed.
std::string_view waarneming_referentie(std::string_view regel);

class Waarnemingsindex {
 public:
  // Room for the observation lines of a file of `grootte` bytes (a line and its end take 401).
  void verwachten(int64_t grootte) {
    posities_.reserve(static_cast<size_t>(grootte / 401) + 1);
    volgende_.reserve(static_cast<size_t>(grootte / 401) + 1);
  }
  // A line of the file at its position, in file order; only observation lines are kept.
  void regel(int64_t positie, std::string_view regel);
  // An observation line whose reference item stands where the line given just before it, itself
  // an observation line, had it, with the same bytes: filed under the same reference without
  // reading it again.
  void regel_als_vorige(int64_t positie, std::string_view regel) {
    // In the order of the file (most lines of a file come so): the line goes at the end of the
    // chain, here, inline.
    if (Keten* k = per_referentie_.laatste(); k && k->laatste != kGeen && posities_[k->laatste] < positie) {
      const auto nieuw = static_cast<uint32_t>(posities_.size());
      schakel(positie, kGeen);
      volgende_[k->laatste] = nieuw;
      k->laatste = nieuw;
      return;
    }
    regel_als_vorige_elders(positie, regel);
  }
  // Positions of the observation lines of `referentie` after position `na`, ascending.
  std::vector<int64_t> posities(std::string_view referentie, int64_t na) const;
  // The line at `positie` became `nieuw` (an in-place write).
  void herschreven(int64_t positie, std::string_view oud, std::string_view nieuw);

 private:
  // The lines of all references stand in one list, each reference's chained in file order, so
  // that a file of many references costs no list per reference. A link is its line's position
  // and the number of the next link, kept apart so that the link takes no padding.
  static constexpr uint32_t kGeen = UINT32_MAX;
  struct Keten {
    uint32_t eerste = kGeen, laatste = kGeen;
  };
  void toevoegen(Keten& k, int64_t positie);
  void regel_als_vorige_elders(int64_t positie, std::string_view regel);
  void schakel(int64_t positie, uint32_t volgende) {
    posities_.push_back(positie);
    volgende_.push_back(volgende);
  }
  std::vector<int64_t> posities_;
  std::vector<uint32_t> volgende_;
  Referentietabel<Keten> per_referentie_;
};

// The index of the file `pad`, in the state `stempel` it was read in. It replaces any earlier one.
void waarnemingsindex_vastleggen(const std::string& pad, Waarnemingsindex index, const Bestandsstempel& stempel);
// Forgets the indexes of every file (a new opening).
void waarnemingsindex_leegmaken();
// Positions of the observation lines of `referentie` after position `na` in the file. An index
// that no longer matches the file (changed by another program, or never built) is built again
// from one streamed read. nullopt when the file cannot be read.
std::optional<std::vector<int64_t>> waarnemingsposities(const std::string& pad, std::string_view referentie, int64_t na);

// The writers tell the index what they wrote.
void waarnemingsindex_herschreven(const std::string& pad, int64_t positie, std::string_view oud, std::string_view nieuw);
void waarnemingsindex_toegevoegd(const std::string& pad, int64_t positie, std::string_view regel);
void waarnemingsindex_vervallen(const std::string& pad);

}  // namespace Module1
