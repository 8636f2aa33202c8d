#pragma once
// Reading the program's own text tables (captions, messages, built-in tables, code trees): whole
// files as Windows-1252 bytes, cut into lines as the system reads them and split into fields.
#include <string>
#include <string_view>
#include <vector>

#include "core/tekst.h"
#include "platform/deur.h"

namespace Module1 {

// The bytes of a file; false when it cannot be opened.
bool bestand_lezen(const std::string& pad, std::string& inhoud);
// The same within the bound of the file's kind; `reden` why nothing was read.
bool bestand_lezen(const std::string& pad, std::string& inhoud, platform::Leessoort soort, platform::Weigering* reden = nullptr);

// The lines of a text: each ends at CR LF, LF or a lone CR; a last line without an ending still
// counts, an ending at the very end adds no empty line.
std::vector<std::string> tekstregels(std::string_view inhoud);

// The same lines given one by one to `f`, as views into `inhoud`, until `f` returns false.
template <class F>
void tekstregels_doorlopen(std::string_view inhoud, F&& f) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < inhoud.size(); ++i) {
    if (inhoud[i] != '\r' && inhoud[i] != '\n') continue;
    if (!f(inhoud.substr(begin, i - begin))) return;
    if (inhoud[i] == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < inhoud.size()) f(inhoud.substr(begin));
}

}  // namespace Module1
