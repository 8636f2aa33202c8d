// The component Brelix: the program creates its one class by identifier.
#include "drivers/dataunit/Brelix/Brelix.h"

#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Brelix.clsBrelix") == 0) return new brelix::clsBrelix;
  return nullptr;
}
