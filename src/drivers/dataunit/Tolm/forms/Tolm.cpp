// The component Tolm: the program creates its one class by identifier, bound to its test window.
#include "drivers/dataunit/Tolm/Tolm.h"
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Tolm.clsTolm") == 0)
    return new tolm_variant::clsTolm(platform::systeemklok(), kader::venster_tonen<tolm::frm_tolm>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_tolm", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<tolm::frm_tolm>(venster, "frm_tolm"); }
