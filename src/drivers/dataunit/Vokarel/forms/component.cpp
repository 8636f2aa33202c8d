// The component Vokarel: the program creates its one class by identifier.
#include "drivers/dataunit/Vokarel/Vokarel.h"
#include "drivers/dataunit/Vokarel/forms/frm_vokarel.h"
#include "platform/componenten.h"

#include <cstring>

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Vokarel.clsVokarel") == 0) return new vokarel::clsVokarel(kader::venster_tonen<vokarel::frm_vokarel>);
  return nullptr;
}

// its test window, by name
extern "C" const char* const* kv_component_vensters() {
  static const char* const namen[] = {"frm_vokarel", nullptr};
  return namen;
}
extern "C" bool kv_component_venster(const char* venster) { return kader::venster_op_naam<vokarel::frm_vokarel>(venster, "frm_vokarel"); }
