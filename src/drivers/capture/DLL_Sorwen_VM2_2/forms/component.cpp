// The component DLL_Sorwen_VM2_2: the program creates its one class by identifier; the card test
// tool shows its windows by name.
#include <cstring>

#include "drivers/capture/DLL_Sorwen_VM2_2/forms/vensters.h"
#include "platform/componenten.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "DLL_Sorwen_VM2_2.clsVC2_2") != 0) return nullptr;
  try {
    return new sorwen::clsVC2_2(sorwen::sorwen_vensters());
  } catch (...) {
    // a failing preparation fails the creation
    return nullptr;
  }
}

extern "C" bool kv_component_venster(const char* venster) { return sorwen::venster_tonen(venster); }
extern "C" const char* const* kv_component_vensters() { return sorwen::venster_namen(); }
