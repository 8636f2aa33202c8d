// The component Brelix: the program creates its one class by identifier, bound to its test window.
#include "drivers/dataunit/Brelix/Brelix.h"
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Brelix.clsBrelix") == 0)
    return new brelix::clsBrelix(platform::systeemklok(), kader::venster_tonen<tolm::frm_brelix>);
  return nullptr;
}
