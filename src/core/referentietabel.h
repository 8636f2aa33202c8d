#pragma once
// A table by reference (a pipe or manhole ID) for readers that go through an inspection file line
// by line: the observation lines of one pipe mostly follow each other, so the entry found last is
// kept and a repeated reference is not looked up again. A copy or move starts without it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
    return *this;
  }
  Referentietabel& operator=(Referentietabel&& o) noexcept {
    tabel_ = std::move(o.tabel_);
    laatste_ = nullptr;
    return *this;
  }

  // The entry of `referentie`, made empty when there is none.
  Waarde& operator[](std::string_view referentie) {
    if (!laatste_ || laatste_->first != referentie) {
      auto it = tabel_.find(referentie);
      if (it == tabel_.end()) it = tabel_.emplace(std::string(referentie), Waarde()).first;
      laatste_ = &*it;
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
};

}  // namespace Module1
