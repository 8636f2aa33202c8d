// A stand-in slope-file converter, loaded through the component loader as the real one is: it
// writes one slope block beside every inclination export of the folder, and fails on request.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/componenten.h"
#include "platform/conversie.h"

namespace {

class Proefconversie : public platform::Conversie_slope_import {
 public:
  void StartConversie(std::string& map) override {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(map)) {
      if (e.path().extension() == ".kapot") throw std::runtime_error("de export is onleesbaar");
      if (e.path().extension() != ".i32") continue;
      fs::path hel = e.path();
      hel.replace_extension(".HEL");
      std::ofstream(hel, std::ios::binary) << "*HELL, P1\r\n1,2\r\n2,3\r\n";
    }
    if (map.empty() || map.back() != '\\') map += '\\';
  }
};

}  // namespace

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::string(identificatie) == "slope_import.Conversie_slope_import") return new Proefconversie;
  return nullptr;
}
