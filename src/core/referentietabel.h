#pragma once
// A table by reference (a pipe or manhole ID) for readers that go through an inspection file line
// by line: the observation lines of one pipe mostly follow each other, so the entry found last is
// kept and a repeated reference is not looked up again. A copy or move starts without it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/tekst.h"

namespace Module1 {

// Hashing that lets text views look up text keys without a copy.
struct TekstHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using Tekstverzameling = std::unordered_set<std::string, TekstHash, std::equal_to<>>;

template <class Waarde>
class Referentietabel {
 public:
  using Tabel = std::unordered_map<std::string, Waarde, TekstHash, std::equal_to<>>;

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
    if (!laatste_ || laatste_->first != referentie) {
      auto it = tabel_.find(referentie);
      if (it == tabel_.end()) it = tabel_.emplace(std::string(referentie), Waarde()).first;
      laatste_ = &*it;
      veld_geldig_ = false;
    }
    return laatste_->second;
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
    return laatste_->second;
  }
  const Waarde* zoek(std::string_view referentie) const {
    const auto it = tabel_.find(referentie);
    return it == tabel_.end() ? nullptr : &it->second;
  }
  const Tabel& tabel() const { return tabel_; }

 private:
  Tabel tabel_;
  typename Tabel::value_type* laatste_ = nullptr;
  std::string laatste_veld_;  // the field that led to `laatste_`, when `veld_geldig_`
  bool veld_geldig_ = false;
};

}  // namespace Module1
