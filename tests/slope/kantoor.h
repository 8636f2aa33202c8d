#pragma once
// The office's start for the slope tests: the program's data and messages, the viewer function,
// SUF-RIB 2.1; and the made-up kuil (pipe P1 with its slope file) copied into a folder.
#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"

namespace proef {

struct Kantoor {
  testsupport::Omgeving omg;
  Kantoor() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::state().programmafunctie = "kavorint";
    Module1::state().sufrib21 = true;
  }
};

// kuil.RIB and kuil.HEL copied into `map` (made when missing).
inline void kuil_kopieren(const std::string& map) {
  std::filesystem::create_directories(map);
  for (const char* naam : {"kuil.RIB", "kuil.HEL"})
    std::filesystem::copy_file(std::string(KV_FIXTURES_DIR) + "/helling/" + naam, map + "/" + naam);
}

}  // namespace proef
