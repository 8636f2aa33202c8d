// The component Tolm: the program creates its one class by identifier.
#include "drivers/dataunit/Tolm/Tolm.h"

#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Tolm.clsTolm") == 0) return new tolm_variant::clsTolm;
  return nullptr;
}
