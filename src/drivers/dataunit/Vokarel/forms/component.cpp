// The component Vokarel: the program creates its one class by identifier.
#include "drivers/dataunit/Vokarel/Vokarel.h"
#include "drivers/dataunit/Vokarel/forms/frm_vokarel.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vokarel.clsVokarel") == 0) return new vokarel::clsVokarel(kader::venster_tonen<vokarel::frm_vokarel>);
  return nullptr;
}
