#pragma once
// The program's own caption and message files in the test's program folder, the messages loaded
// as the start loads them: for tests that read the texts the user sees.
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "platform/folders.h"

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

}  // namespace testsupport
