// The component Zandrift: the program creates its one class by identifier.
#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/dataunit/Zandrift/forms/frm_Zandrift.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Zandrift.clsZandrift") == 0) return new zandrift::clsZandrift(kader::venster_tonen<zandrift::frm_Zandrift>);
  return nullptr;
}
