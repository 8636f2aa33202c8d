#pragma once
// The program's own caption and message files in the test's program folder, the messages loaded
// as the start loads them: for tests that read the texts the user sees.
#include "common/testsupport.h"
#include "core/meldingen.h"

namespace testsupport {

inline void programmateksten_laden(Omgeving& o) {
  for (const char* naam : {"meldingen.txt", "kaptions.txt"})
    schrijf_bestand(o.pad(std::string("prog/") + naam), lees_bestand(std::string(KV_DATA_DIR "/") + naam));
  Module1::meldingen_laden();
}

}  // namespace testsupport
