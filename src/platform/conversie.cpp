/*
 * Gives each converter member a default body that passes its own name to ontbreekt, so a class
 * that overrides only some members can still be created.
 */
#include "platform/conversie.h"

namespace platform {

Conversie_slope_import::~Conversie_slope_import() = default;
void Conversie_slope_import::StartConversie(std::string&) { ontbreekt("StartConversie"); }

clsKBnaarDXF::~clsKBnaarDXF() = default;
void clsKBnaarDXF::SchrijfTest() { ontbreekt("SchrijfTest"); }
void clsKBnaarDXF::SchrijfTekening(std::string&, std::string&, std::string&, std::string&, std::string&) {
  ontbreekt("SchrijfTekening");
}
std::string clsKBnaarDXF::GetUserLocaleInfo(std::int32_t, std::int32_t) { ontbreekt("GetUserLocaleInfo"); }

}  // namespace platform
