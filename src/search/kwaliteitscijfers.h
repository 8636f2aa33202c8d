#pragma once
// The quality figures of one pipe in the search index: 4 groups of 32 cells, per main code of
// the observation standard the highest condition class of the pipe's observations, or a mark
// that such an observation is present. Written as 128 digits behind the pipe's index line.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/records.h"

namespace Zoeken {

class Kwaliteitscijfers {
 public:
  static constexpr int kGroepen = 4;
  static constexpr int kRijen = 32;

  void leegmaken() { cellen_.fill(0); }
  // Enters one observation by its main code and full code. `klasse` is its class, or -1 when it
  // has none (a class cell is then left as it is).
  void invoeren(std::string_view hoofdcode, std::string_view volledige_code, int klasse);
  // Cell of group 1..4 and row 1..32.
  int cel(int groep, int rij) const { return cellen_[static_cast<size_t>((groep - 1) * kRijen + rij - 1)]; }
  // The 128 digits, group 1 row 1 first.
  std::string tekst() const;

  // The NEN 3399 class a full code carries: the digit in the position its main code keeps it
  // in; 1 when the code is too short to hold one, 0 when that character is no digit.
  static int nen_klasse(std::string_view hoofdcode, std::string_view volledige_code);
  // Whether the cell a main code fills is a class cell (else presence).
  static bool klassecode(std::string_view hoofdcode);

 private:
  void klasse_zetten(int groep, int rij, int klasse);
  void aanwezig(int groep, int rij);
  std::array<int, kGroepen * kRijen> cellen_{};
};

// The classification of the observations of one inspection file, under the file's own standard.
// Each combination of the fields the code table is searched by is classified once.
class Waarnemingsklassering {
 public:
  // `nbn`: the file's header is an *ALGB line.
  explicit Waarnemingsklassering(bool nbn) : nbn_(nbn) {}
  // Parses the observation line and enters it in `cijfers`.
  void invoeren(std::string_view regel, Kwaliteitscijfers& cijfers);

 private:
  bool nbn_;
  Module1::Waarrecord record_;
  std::string vorige_code_;
  std::unordered_map<std::string, std::string> codes_;  // field combination -> full code
  std::string sleutel_;
  std::vector<std::string> velden_;
};

// Makes the standard of each file the one in force while its figures are made, and gives back
// the standard and language that were in force when it ends.
class Standaardwissel {
 public:
  Standaardwissel();
  ~Standaardwissel();
  Standaardwissel(const Standaardwissel&) = delete;
  Standaardwissel& operator=(const Standaardwissel&) = delete;
  void zetten(bool nbn);

 private:
  int systeem_, taal_;
};

}  // namespace Zoeken
