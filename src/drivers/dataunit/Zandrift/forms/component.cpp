// The component Zandrift: the program creates its one class by identifier.
#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/dataunit/Zandrift/forms/frm_Zandrift.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Zandrift.clsZandrift") == 0) return new zandrift::clsZandrift(kader::venster_tonen<zandrift::frm_Zandrift>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_Zandrift", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<zandrift::frm_Zandrift>(venster, "frm_Zandrift"); }
