// The component Vyn1214: the program creates its one class by identifier.
#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/dataunit/Vyn1214/forms/frm_Vyn.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vyn1214.clsVyn") == 0) return new vyn::clsVyn(kader::venster_tonen<vyn::frm_Vyn>);
  return nullptr;
}
