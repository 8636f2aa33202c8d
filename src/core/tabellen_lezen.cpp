/*
 * Fetches whole files into a caller's string, left untouched when reading fails, and cuts text
 * into lines that outlive it.
 */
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
  tekstregels_doorlopen(inhoud, [&](std::string_view regel) {
    // The view points into `inhoud`, so it is copied here; returning true keeps the walk going to
    // the last line.
    regels.emplace_back(regel);
    return true;
  });
  return regels;
}

}  // namespace Module1
