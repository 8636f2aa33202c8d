// The component Vyn1214: the program creates its one class by identifier.
#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/dataunit/Vyn1214/forms/frm_Vyn.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vyn1214.clsVyn") == 0) return new vyn::clsVyn(kader::venster_tonen<vyn::frm_Vyn>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_Vyn", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<vyn::frm_Vyn>(venster, "frm_Vyn"); }
