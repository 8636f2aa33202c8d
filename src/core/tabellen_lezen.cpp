#include "core/tabellen_lezen.h"

#include "core/bestand_lezen.h"

#include <utility>

namespace Module1 {

bool bestand_lezen(const std::string& pad, std::string& inhoud) {
  auto gelezen = bestand_lezen(pad);
  if (!gelezen) return false;
  inhoud = std::move(gelezen->inhoud);
  return true;
}

bool bestand_lezen(const std::string& pad, std::string& inhoud, platform::Leessoort soort, platform::Weigering* reden) {
  auto gelezen = platform::bytes_lezen(pad, soort, reden);
  if (!gelezen) return false;
  inhoud = std::move(gelezen->inhoud);
  return true;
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

}  // namespace Module1
