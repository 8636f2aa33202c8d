// The component Kavu: the program creates its one class by identifier.
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/dataunit/Kavu/forms/frm_kavu.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Kavu.clsKavu") == 0) return new kavu::clsKavu(kader::venster_tonen<kavu::frm_kavu>);
  return nullptr;
}
