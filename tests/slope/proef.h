#pragma once
// What the slope tests build their measurements from: a pipe record and a sample table.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "slope/helling.h"

namespace proef {

// A 2.0 pipe record (46 fields split at "|", the tag "*RIO" and the direction marker first; more
// when a field further on is given) with the fields given by their place in the split.
inline std::string rioolrecord(char richting, const std::vector<std::pair<std::size_t, std::string>>& velden) {
  std::vector<std::string> v(46);
  for (const auto& veld : velden) v.resize(std::max(v.size(), veld.first + 1));
  v[0] = std::string("*RIO") + richting;
  for (const auto& [i, tekst] : velden) v[i] = tekst;
  std::string uit;
  for (std::size_t i = 0; i < v.size(); ++i) uit += (i ? "|" : "") + v[i];
  return uit;
}

// Rows 1 on: position and inclination.
inline void monsters(slope::Helling& h, const std::vector<std::pair<double, double>>& rijen) {
  h.waarden_legen();
  for (auto [x, g] : rijen) {
    slope::Rij r{};
    r[1] = x;
    r[2] = g;
    h.waarden.push_back(r);
  }
  h.aantal_waarden = static_cast<long>(rijen.size());
}

}  // namespace proef
