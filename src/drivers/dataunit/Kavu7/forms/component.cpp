// The component Kavu7: the program creates its one class by identifier.
#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Kavu7.clsede7") == 0) return new kavu7::clsede7(kader::venster_tonen<kavu7::frm_ede7>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_ede7", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<kavu7::frm_ede7>(venster, "frm_ede7"); }
