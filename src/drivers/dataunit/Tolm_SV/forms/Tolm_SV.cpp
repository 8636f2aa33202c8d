// The component Tolm_SV: the program creates its one class by identifier, bound to its test window.
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Tolm_SV.clsTolm_SV") == 0)
    return new tolm_sv::clsTolm_SV(platform::systeemklok(), kader::venster_tonen<tolm::frm_tolm_SV>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_tolm_SV", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<tolm::frm_tolm_SV>(venster, "frm_tolm_SV"); }
