// The component Tolm_SV: the program creates its one class by identifier.
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"

#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Tolm_SV.clsTolm_SV") == 0) return new tolm_sv::clsTolm_SV;
  return nullptr;
}
