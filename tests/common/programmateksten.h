#pragma once
// The program's own caption and message files in the test's program folder, the messages loaded
// as the start loads them: for tests that read the texts the user sees.
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "platform/folders.h"

#include <set>
#include <sstream>
#include <string>

namespace testsupport {

inline void programmateksten_laden(Omgeving& o) {
  for (const char* naam : {"meldingen.txt", "kaptions.txt"})
    schrijf_bestand(o.pad(std::string("prog/") + naam), lees_bestand(std::string(KV_DATA_DIR "/") + naam));
  Module1::meldingen_laden();
}

// The same messages read straight from the program's data folder, in the languages in force
// (Dutch unless the test chose another): for a test without an Omgeving of its own at hand. The
// program folder in force stays.
inline void programmameldingen_laden() {
  const std::string voor = platform::programmamap();
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  platform::programmamap_instellen(voor);
}

// A test's own message file `eigen` with the program's own messages added under every number it
// does not hold: for a test that words some messages itself and meets the program's others too.
inline std::string met_programmameldingen(const std::string& eigen) {
  std::string uit = eigen;
  const auto nummer = [](const std::string& regel) { return regel.substr(0, regel.find('\t')); };
  std::istringstream eigen_regels(eigen), programma(lees_bestand(std::string(KV_DATA_DIR "/meldingen.txt")));
  std::set<std::string> eigen_nummers;
  for (std::string r; std::getline(eigen_regels, r);) eigen_nummers.insert(nummer(r));
  if (!uit.empty() && uit.back() != '\n') uit += "\r\n";
  for (std::string r; std::getline(programma, r);)
    if (!r.empty() && !eigen_nummers.count(nummer(r))) uit += r + "\n";
  return uit;
}

}  // namespace testsupport
