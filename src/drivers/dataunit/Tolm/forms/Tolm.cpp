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
