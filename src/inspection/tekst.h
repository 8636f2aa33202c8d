#pragma once
// Reading an inspection file's bytes and walking its lines, as the file reader, the checks and
// the tree rows do.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/bestand_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"

namespace Inspectie {

// Item `n` (from 0) of the text split at "|", without splitting the rest; empty when absent.
inline std::string_view veld(std::string_view s, size_t n) {
  size_t b = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t e = s.find('|', b);
    if (e == std::string_view::npos) return {};
    b = e + 1;
  }
  const size_t e = s.find('|', b);
  return s.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
}

using Module1::eindigt_op;

// The two nodes of a pipe row's caption "node 1 - node 2...ID".
inline std::pair<std::string, std::string> knopen_uit_kaptie(std::string_view kaptie) {
  const std::string_view knopen = kaptie.substr(0, kaptie.find("..."));
  const size_t streep = knopen.find(" - ");
  if (streep == std::string_view::npos) return {std::string(knopen), {}};
  return {std::string(knopen.substr(0, streep)), std::string(knopen.substr(streep + 3))};
}

using Module1::regels_doorlopen;

// The file's bytes from 0-based offset `van` to its end, read as bestand_lezen reads (a regular
// file only, of one state); nullopt when it cannot be read.
inline std::optional<std::string> bestand_inhoud(const std::string& pad, size_t van = 0) {
  auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::inspectiebestand);
  if (!gelezen) return std::nullopt;
  if (van == 0) return std::move(gelezen->inhoud);
  if (gelezen->inhoud.size() <= van) return std::string();
  return gelezen->inhoud.substr(van);
}

}  // namespace Inspectie
