#pragma once
// The lines of a list to read (the converter's info list): a file's lines as views into its bytes,
// which each holder of the list shares as they were read rather than a copy of every line,
// followed by lines of the list's own (what a step found or did). Bytes as the file holds them
// (Windows-1252).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A file's bytes and its lines in them, made once and not changed after.
struct Bestandsregels {
  std::string bytes;
  std::vector<std::string_view> regels;  // into `bytes`
};

class Lijstregels {
 public:
  Lijstregels() = default;
  // Lines of the list's own.
  Lijstregels(std::vector<std::string> eigen) : eigen_(std::move(eigen)) {}
  // A file's lines, shared.
  explicit Lijstregels(std::shared_ptr<const Bestandsregels> bestand)
      : bestand_(std::move(bestand)), uit_bestand_(bestand_ ? bestand_->regels.size() : 0) {}

  std::size_t size() const { return uit_bestand_ + eigen_.size(); }
  bool empty() const { return size() == 0; }
  std::string_view operator[](std::size_t i) const {
    return i < uit_bestand_ ? bestand_->regels[i] : std::string_view(eigen_[i - uit_bestand_]);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  // The first `n` lines stay (no more than there are).
  void resize_kleiner(std::size_t n) {
    if (n <= uit_bestand_) {
      uit_bestand_ = n;
      eigen_.clear();
    } else if (n < size()) {
      eigen_.resize(n - uit_bestand_);
    }
  }
  // Lines added below.
  void toevoegen(std::vector<std::string> regels) {
    if (eigen_.empty())
      eigen_ = std::move(regels);
    else
      eigen_.insert(eigen_.end(), std::make_move_iterator(regels.begin()), std::make_move_iterator(regels.end()));
  }

  // The file whose lines lead the list, and how many of its lines; nothing and 0 without one.
  const Bestandsregels* bestand() const { return uit_bestand_ ? bestand_.get() : nullptr; }
  std::size_t uit_bestand() const { return uit_bestand_; }

  // Whether the list begins with `voor`'s lines, the same bytes, all of them.
  bool begint_met(const Lijstregels& voor) const {
    if (voor.size() > size()) return false;
    std::size_t i = 0;
    // lines of one and the same file are the same bytes
    if (voor.bestand() && voor.bestand() == bestand()) i = std::min(voor.uit_bestand_, uit_bestand_);
    for (; i < voor.size(); ++i)
      if ((*this)[i] != voor[i]) return false;
    return true;
  }

 private:
  std::shared_ptr<const Bestandsregels> bestand_;
  std::size_t uit_bestand_ = 0;
  std::vector<std::string> eigen_;
};

}  // namespace platform
