#include "core/sneltoetsen.h"

#include "core/mappen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/herstel.h"

namespace Module1 {

Sneltoetsentabel& sneltoetsen() {
  static Sneltoetsentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Sneltoetsentabel{}; });
  (void)herstel;
  return tabel;
}

std::vector<std::string> sneltoetsen_lezen(const std::string& inhoud) {
  auto& tabel = sneltoetsen();
  // the lines of the file; the last one may lack its line end
  std::vector<std::string> regels;
  size_t begin = 0;
  while (begin < inhoud.size()) {
    size_t eind = inhoud.find('\n', begin);
    if (eind == std::string::npos) eind = inhoud.size();
    std::string regel = inhoud.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    regels.push_back(std::move(regel));
    begin = eind + 1;
  }

  int gelezen = 0;
  for (const auto& regel : regels) {
    if (gelezen >= static_cast<int>(tabel.size())) break;
    const size_t b = regel.find_first_not_of(' ');
    const size_t e = regel.find_last_not_of(' ');
    if (b != std::string::npos && regel.substr(b, e - b + 1) == "\t") break;  // end of the list
    if (const size_t tab = regel.find('\t'); tab != std::string::npos) {
      const size_t tweede = regel.find('\t', tab + 1);
      tabel[gelezen].code = regel.substr(0, tab);
      tabel[gelezen].toets = regel.substr(tab + 1, tweede == std::string::npos ? std::string::npos : tweede - tab - 1);
    }
    ++gelezen;
  }

  std::vector<std::string> items;
  for (int i = 0; i < gelezen; ++i) items.push_back(tabel[i].toets + ": " + tabel[i].code);
  return items;
}

std::string sneltoetsenbestand() {
  const std::string& eigen = Module1::state().gebruikersbestanden;
  if (!eigen.empty()) return platform::pad_samenvoegen(eigen, "sneltoetsen.txt");
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  return platform::pad_samenvoegen(map, "sneltoetsen.txt");
}

}  // namespace Module1
