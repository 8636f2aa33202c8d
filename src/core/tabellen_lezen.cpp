#include "core/tabellen_lezen.h"

#include <fstream>
#include <iterator>

namespace Module1 {

bool bestand_lezen(const std::string& pad, std::string& inhoud) {
  std::ifstream f(pad, std::ios::binary);
  if (!f) return false;
  inhoud.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

std::vector<std::string> tekstregels(std::string_view inhoud) {
  std::vector<std::string> regels;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < inhoud.size(); ++i) {
    if (inhoud[i] != '\r' && inhoud[i] != '\n') continue;
    regels.emplace_back(inhoud.substr(begin, i - begin));
    if (inhoud[i] == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < inhoud.size()) regels.emplace_back(inhoud.substr(begin));
  return regels;
}

std::vector<std::string> splitsen(std::string_view tekst, char scheiding) {
  std::vector<std::string> velden;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t pos = tekst.find(scheiding, begin);
    if (pos == std::string_view::npos) {
      velden.emplace_back(tekst.substr(begin));
      return velden;
    }
    velden.emplace_back(tekst.substr(begin, pos - begin));
    begin = pos + 1;
  }
}

std::string bijsnijden(std::string_view tekst) {
  const auto eerste = tekst.find_first_not_of(' ');
  if (eerste == std::string_view::npos) return {};
  const auto laatste = tekst.find_last_not_of(' ');
  return std::string(tekst.substr(eerste, laatste - eerste + 1));
}

}  // namespace Module1
