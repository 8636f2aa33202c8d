// The component DLL_Quarnet_EN: the program creates its one class by identifier; the card test
// tool shows its windows by name.
#include <cstring>

#include "drivers/capture/DLL_Quarnet_EN/forms/cls_Quarnet.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"
#include "platform/componenten.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "DLL_Quarnet_EN.cls_Quarnet") != 0) return nullptr;
  return new quarnet::cls_Quarnet();
}

extern "C" bool kv_component_venster(const char* venster) { return quarnet::venster_tonen(venster); }
extern "C" const char* const* kv_component_vensters() { return quarnet::venster_namen(); }
