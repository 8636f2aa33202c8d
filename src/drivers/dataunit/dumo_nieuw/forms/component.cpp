// The component dumo_nieuw: the program creates its one class by identifier.
#include "drivers/dataunit/dumo_nieuw/dumo_nieuw.h"
#include "drivers/dataunit/dumo_nieuw/forms/frm_dumo_nieuw.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "dumo_nieuw.clsDumo_nieuw") == 0) return new dumo::clsDumo_nieuw(kader::venster_tonen<dumo::frm_dumo_nieuw>);
  return nullptr;
}
