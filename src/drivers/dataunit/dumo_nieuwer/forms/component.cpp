// The component dumo_nieuwer: the program creates its one class by identifier.
#include "drivers/dataunit/dumo_nieuwer/dumo_nieuwer.h"
#include "drivers/dataunit/dumo_nieuwer/forms/frm_dumo_nieuwer.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "dumo_nieuwer.clsDumo_nieuwer") == 0) return new dumo::clsDumo_nieuwer(kader::venster_tonen<dumo::frm_dumo_nieuwer>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_dumo_nieuwer", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<dumo::frm_dumo_nieuwer>(venster, "frm_dumo_nieuwer"); }
