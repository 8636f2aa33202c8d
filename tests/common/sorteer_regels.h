#pragma once
// Lines of an inspection file shaped as far as the sort reads them: the kind, the pipe ID at
// 7-36, the manhole ID at 6 on, the observation's reference at 21-50; a tail tells equal IDs
// apart. For the tests of the sort and of the commands that call it.
#include <string>
#include <vector>

namespace sorteer_regels {

inline std::string vul(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
inline std::string kop(const std::string& versie = "2.0", size_t lengte = 257, char laatste = ' ') {
  std::string s = vul("*ALGE|SUFRIB" + versie + "      |Almere", lengte);
  if (!s.empty()) s.back() = laatste;
  return s;
}
inline std::string riool(const std::string& id, const std::string& staart = "", char teken = '*') {
  return std::string(1, teken) + "RIOO|" + vul(id, 30) + "|" + staart;
}
inline std::string put(const std::string& id, size_t breedte = 10, const std::string& staart = "") {
  return "*PUT|" + vul(id, breedte) + "|" + staart;
}
inline std::string waar(const std::string& ref, const std::string& staart = "") {
  return "*WAAR|" + vul("0.50", 14) + vul(ref, 30) + "|" + staart;
}
// The lines, each ended by CR LF.
inline std::string tekst(const std::vector<std::string>& regels) {
  std::string s;
  for (const auto& r : regels) s += r + "\r\n";
  return s;
}

}  // namespace sorteer_regels
