// The component Kavu7: the program creates its one class by identifier.
#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Kavu7.clsede7") == 0) return new kavu7::clsede7(kader::venster_tonen<kavu7::frm_ede7>);
  return nullptr;
}
