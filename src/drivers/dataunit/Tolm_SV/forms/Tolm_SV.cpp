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
