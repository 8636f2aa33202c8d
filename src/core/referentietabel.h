#pragma once
// Tables by text key for readers that go through an inspection file line by line (pipe and
// manhole IDs, references). They are kept flat: the keys stand one after another in one text and
// the entries in one array in the order they came, with a table of slots pointing into it. A file
// of tens of thousands of IDs costs a few allocations instead of one or two per ID, and a lookup
// touches two or three places in memory instead of a chain of nodes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tekst.h"

namespace Module1 {

// Hashing that lets text views look up text keys without a copy.
struct TekstHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

template <class Waarde>
class Teksttabel {
 public:
  // The entry of `sleutel`, made with an empty value when there is none (then `nieuw` is true).
  // A reference to an entry holds until the next entry is made.
  Waarde& invoegen(std::string_view sleutel, bool* nieuw = nullptr) {
    if ((ingangen_.size() + 1) * 2 > sloten_.size()) groeien();
    const auto h = static_cast<uint32_t>(TekstHash()(sleutel));
    const size_t plek = zoek_plek(sleutel, h);
    if (nieuw) *nieuw = sloten_[plek] == 0;
    if (sloten_[plek] != 0) return ingangen_[nummer(sloten_[plek])].waarde;
    ingangen_.push_back({sleutels_.size(), static_cast<uint32_t>(sleutel.size()), h, Waarde()});
    sleutels_.append(sleutel);
    sloten_[plek] = slot(h, ingangen_.size());
    return ingangen_.back().waarde;
  }
  const Waarde* zoek(std::string_view sleutel) const {
    if (ingangen_.empty()) return nullptr;
    const uint64_t s = sloten_[zoek_plek(sleutel, static_cast<uint32_t>(TekstHash()(sleutel)))];
    return s == 0 ? nullptr : &ingangen_[nummer(s)].waarde;
  }
  Waarde* zoek(std::string_view sleutel) {
    return const_cast<Waarde*>(static_cast<const Teksttabel&>(*this).zoek(sleutel));
  }
  size_t size() const { return ingangen_.size(); }
  bool empty() const { return ingangen_.empty(); }
  void clear() {
    sleutels_.clear();
    ingangen_.clear();
    sloten_.clear();
  }
  // `f(sleutel, waarde)` for every entry, in the order they came.
  template <class F>
  void voor_elk(F&& f) const {
    for (const Ingang& i : ingangen_) f(std::string_view(sleutels_).substr(i.begin, i.lengte), i.waarde);
  }

 private:
  struct Ingang {
    size_t begin;
    uint32_t lengte;
    uint32_t hash;
    Waarde waarde;
  };
  // A slot holds its key's hash beside the entry's number + 1, so that a probe passes the slots
  // of other keys without reading their entries: in a table of a million IDs each entry read is
  // a miss of the cache.
  static uint64_t slot(uint32_t h, size_t nummer_plus_een) { return (uint64_t{h} << 32) | nummer_plus_een; }
  static size_t nummer(uint64_t s) { return static_cast<uint32_t>(s) - 1; }
  // The slot of `sleutel`: the one that points to its entry, else the empty one where it belongs.
  size_t zoek_plek(std::string_view sleutel, uint32_t h) const {
    const size_t masker = sloten_.size() - 1;
    for (size_t i = h & masker;; i = (i + 1) & masker) {
      const uint64_t s = sloten_[i];
      if (s == 0) return i;
      if (s >> 32 != h) continue;
      const Ingang& e = ingangen_[nummer(s)];
      if (std::string_view(sleutels_).substr(e.begin, e.lengte) == sleutel) return i;
    }
  }
  void groeien() {
    std::vector<uint64_t> oud(std::max<size_t>(16, sloten_.size() * 2), 0);
    oud.swap(sloten_);
    const size_t masker = sloten_.size() - 1;
    for (size_t k = 0; k < ingangen_.size(); ++k) {
      size_t i = ingangen_[k].hash & masker;
      while (sloten_[i] != 0) i = (i + 1) & masker;
      sloten_[i] = slot(ingangen_[k].hash, k + 1);
    }
  }
  std::string sleutels_;
  std::vector<Ingang> ingangen_;
  // 0 empty, else the entry's hash and number + 1 (`slot`); a power of two long
  std::vector<uint64_t> sloten_;
};

// A table by reference (a pipe or manhole ID): the observation lines of one pipe mostly follow
// each other, so the entry found last is kept and a repeated reference is not looked up again.
// A copy or move starts without it.
template <class Waarde>
class Referentietabel {
 public:
  Referentietabel() = default;
  Referentietabel(const Referentietabel& o) : tabel_(o.tabel_) {}
  Referentietabel(Referentietabel&& o) noexcept : tabel_(std::move(o.tabel_)) {}
  Referentietabel& operator=(const Referentietabel& o) {
    tabel_ = o.tabel_;
    laatste_ = nullptr;
    veld_geldig_ = false;
    return *this;
  }
  Referentietabel& operator=(Referentietabel&& o) noexcept {
    tabel_ = std::move(o.tabel_);
    laatste_ = nullptr;
    veld_geldig_ = false;
    return *this;
  }

  // The entry of `referentie`, made empty when there is none.
  Waarde& operator[](std::string_view referentie) {
    if (!laatste_ || laatste_sleutel_ != referentie) {
      laatste_ = &tabel_.invoegen(referentie);
      laatste_sleutel_.assign(referentie);
      veld_geldig_ = false;
    }
    return *laatste_;
  }
  // The same for a reference field as it stands in the line, blanks and all: a field equal to
  // the one before is neither trimmed nor looked up again.
  Waarde& veld(std::string_view veld) {
    if (!veld_geldig_ || !laatste_ || veld != laatste_veld_) {
      Waarde& w = (*this)[bijsnijden_view(veld)];
      laatste_veld_.assign(veld);
      veld_geldig_ = true;
      return w;
    }
    return *laatste_;
  }
  const Waarde* zoek(std::string_view referentie) const { return tabel_.zoek(referentie); }
  // The entry found last, by `operator[]` or `veld`; nullptr when there is none yet.
  Waarde* laatste() { return laatste_; }
  // `f(referentie, waarde)` for every entry, in the order they came.
  template <class F>
  void voor_elk(F&& f) const {
    tabel_.voor_elk(std::forward<F>(f));
  }

 private:
  Teksttabel<Waarde> tabel_;
  // The entry found last and its key: an entry made later may move it, so it is found again then.
  Waarde* laatste_ = nullptr;
  std::string laatste_sleutel_;
  std::string laatste_veld_;  // the field that led to `laatste_`, when `veld_geldig_`
  bool veld_geldig_ = false;
};

}  // namespace Module1
