// The component Kavu: the program creates its one class by identifier.
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/dataunit/Kavu/forms/frm_kavu.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Kavu.clsKavu") == 0) return new kavu::clsKavu(kader::venster_tonen<kavu::frm_kavu>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_kavu", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<kavu::frm_kavu>(venster, "frm_kavu"); }
