// The component slope_import: a host creates its one class by identifier.
#include <cstring>

#include "platform/componenten.h"
#include "tools/slope_import/forms/conversie.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "slope_import.Conversie_slope_import") != 0) return nullptr;
  return new slope_import::Conversie_slope_import();
}
