// The component Vokarel_ZOR10: the program creates its one class by identifier.
#include "drivers/dataunit/Vokarel_ZOR10/Vokarel_ZOR10.h"
#include "drivers/dataunit/Vokarel_ZOR10/forms/frm_vokarelZOR10.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vokarel_ZOR10.clsVokarelZOR10") == 0) return new vokarel::clsVokarelZOR10(kader::venster_tonen<vokarel::frm_vokarelZOR10>);
  return nullptr;
}
