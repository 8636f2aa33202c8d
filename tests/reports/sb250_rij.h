#pragma once
// A line of an SB250 decision table: 18 cells at TAB, the given ones filled.
#include <string>
#include <utility>
#include <vector>

inline std::string sb250_rij(const std::vector<std::pair<int, std::string>>& cellen) {
  std::vector<std::string> r(18);
  for (const auto& [k, v] : cellen) r[static_cast<std::size_t>(k)] = v;
  std::string s;
  for (std::size_t i = 0; i < r.size(); ++i) s += (i ? "\t" : "") + r[i];
  return s + "\r\n";
}
