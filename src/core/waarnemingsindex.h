#pragma once
// Which observation lines belong to which pipe or manhole line, and where the observation lines
// of an open inspection file stand, by their reference: built while the file is read into the
// tree, and kept current by every write to the file, so that selecting a pipe or manhole reads
// only its own observation lines instead of the rest of the file.
// Lines marked "$" or "%" stay in it; whoever reads a line at a position still decides by its
// mark whether to take it.
#include <cstddef>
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

// Which observation lines belong to a pipe or manhole line. Every reader of a pipe's or manhole's
// observations (the tree, the evaluation through it, the search, the index, the exchange writers,
// the reports) takes them by this one rule:
// an observation line belongs to the last live pipe or manhole line before it ("*RIO", "*PUT")
// whose ID (item 1, trimmed) is the observation's reference (item 5, trimmed; letter case and
// blanks inside count). So the observations after a line belong to it up to the next line of the
// same pipe: a pipe held twice in a file keeps each inspection's observations under its own line,
// and an observation added later to an earlier pipe, after other pipes, still belongs to it. An
// observation that stands before every line of its pipe or manhole belongs to none.

// A line that observations belong to: a live pipe or manhole line.
bool is_objectregel(std::string_view regel);
// The ID of such a line, trimmed.
std::string_view objectregel_id(std::string_view regel);
// A line of observations in any mark ("*WAAR", "$WAAR", "%WAAR").
bool is_waarnemingsregel(std::string_view regel);

// The rule in one pass over the lines of a file, given in file order.
class Waarnemingstoewijzing {
 public:
  static constexpr size_t kGeen = SIZE_MAX;
  struct Toewijzing {
    enum class Soort { anders, object, waarneming } soort = Soort::anders;
    // The number of the pipe or manhole line (from 0, in file order, among those lines): the
    // line itself, or the one an observation line belongs to (kGeen: none).
    size_t object = kGeen;
  };
  Toewijzing regel(std::string_view regel);
  size_t objecten() const { return objecten_; }

 private:
  Referentietabel<size_t> laatste_;
  size_t objecten_ = 0;
};

class Waarnemingsindex {
 public:
  // Room for the observation lines of a file of `grootte` bytes (a line and its end take 401).
  void verwachten(int64_t grootte) {
    posities_.reserve(static_cast<size_t>(grootte / 401) + 1);
    volgende_.reserve(static_cast<size_t>(grootte / 401) + 1);
  }
  // A line of the file at its position, in file order; only observation lines and pipe and
  // manhole lines are kept.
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
  // Positions of the observation lines that belong to the pipe or manhole line of `referentie`
  // at position `na` (those after it up to the next line of the same ID), ascending.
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
  void weghalen(Keten& k, int64_t positie);
  void regel_als_vorige_elders(int64_t positie, std::string_view regel);
  void schakel(int64_t positie, uint32_t volgende) {
    posities_.push_back(positie);
    volgende_.push_back(volgende);
  }
  std::vector<int64_t> posities_;
  std::vector<uint32_t> volgende_;
  Referentietabel<Keten> per_referentie_;
  // The pipe and manhole lines by their ID, chained in the same list: where each one's
  // observations end.
  Referentietabel<Keten> objecten_;
};

// The index of the file `pad`, in the state `stempel` it was read in. It replaces any earlier one.
void waarnemingsindex_vastleggen(const std::string& pad, Waarnemingsindex index, const Bestandsstempel& stempel);
// Forgets the indexes of every file (a new opening).
void waarnemingsindex_leegmaken();
// Positions of the observation lines that belong to the pipe or manhole line of `referentie` at
// position `na` in the file (Waarnemingsindex::posities). An index
// that no longer matches the file (changed by another program, or never built) is built again
// from one streamed read. nullopt when the file cannot be read.
std::optional<std::vector<int64_t>> waarnemingsposities(const std::string& pad, std::string_view referentie, int64_t na);

// The writers tell the index what they wrote.
void waarnemingsindex_herschreven(const std::string& pad, int64_t positie, std::string_view oud, std::string_view nieuw);
void waarnemingsindex_toegevoegd(const std::string& pad, int64_t positie, std::string_view regel);
void waarnemingsindex_vervallen(const std::string& pad);

}  // namespace Module1
