// The component dumo_nieuw: the program creates its one class by identifier.
#include "drivers/dataunit/dumo_nieuw/dumo_nieuw.h"
#include "drivers/dataunit/dumo_nieuw/forms/frm_dumo_nieuw.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "dumo_nieuw.clsDumo_nieuw") == 0) return new dumo::clsDumo_nieuw(kader::venster_tonen<dumo::frm_dumo_nieuw>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_dumo_nieuw", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<dumo::frm_dumo_nieuw>(venster, "frm_dumo_nieuw"); }
