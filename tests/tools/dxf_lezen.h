#pragma once
// The records of a written drawing, for the tests: each entity after "ENTITIES" with its group
// codes (blanks dropped) and values as written.
#include <string>
#include <utility>
#include <vector>

namespace dxf_test {

struct Record {
  std::string soort;
  std::vector<std::pair<int, std::string>> groepen;  // after group 0
  // The value of the n-th (from 0) group `code`; "" when it has none.
  std::string waarde(int code, int n = 0) const {
    for (const auto& [c, w] : groepen)
      if (c == code && n-- == 0) return w;
    return {};
  }
  double getal(int code, int n = 0) const { return std::stod(waarde(code, n)); }
};

inline std::vector<std::string> regels(const std::string& inhoud) {
  std::vector<std::string> r;
  size_t p = 0;
  while (p < inhoud.size()) {
    const size_t e = inhoud.find("\r\n", p);
    if (e == std::string::npos) {
      r.push_back(inhoud.substr(p));
      break;
    }
    r.push_back(inhoud.substr(p, e - p));
    p = e + 2;
  }
  return r;
}

inline std::vector<Record> records(const std::string& inhoud) {
  const auto r = regels(inhoud);
  std::vector<Record> uit;
  size_t i = 0;
  while (i < r.size() && r[i] != "ENTITIES") ++i;
  for (++i; i + 1 < r.size(); i += 2) {
    const int code = std::stoi(r[i]);
    if (code == 0) {
      if (r[i + 1] == "ENDSEC") break;
      uit.push_back({r[i + 1], {}});
    } else if (!uit.empty()) {
      uit.back().groepen.emplace_back(code, r[i + 1]);
    }
  }
  return uit;
}

// The kinds of the records in order, with their colours: "LINE 7", "CIRCLE 5", ...
inline std::vector<std::string> soorten(const std::vector<Record>& rs) {
  std::vector<std::string> s;
  for (const auto& r : rs) s.push_back(r.soort + " " + std::to_string(std::stoi(r.waarde(62))));
  return s;
}

}  // namespace dxf_test
