// The component Vokarel_ZOR10: the program creates its one class by identifier.
#include "drivers/dataunit/Vokarel_ZOR10/Vokarel_ZOR10.h"
#include "drivers/dataunit/Vokarel_ZOR10/forms/frm_vokarelZOR10.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vokarel_ZOR10.clsVokarelZOR10") == 0) return new vokarel::clsVokarelZOR10(kader::venster_tonen<vokarel::frm_vokarelZOR10>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_vokarelZOR10", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<vokarel::frm_vokarelZOR10>(venster, "frm_vokarelZOR10"); }
