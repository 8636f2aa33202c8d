#include "platform/conversie.h"

namespace platform {

Conversie_slope_import::~Conversie_slope_import() = default;
void Conversie_slope_import::StartConversie(std::string&) { ontbreekt("StartConversie"); }

}  // namespace platform
