// The component Mirocap: a host creates its one class by identifier; the card test tool shows its
// windows by name.
#include <cstring>

#include "drivers/capture/Mirocap/forms/vensters.h"
#include "platform/componenten.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "Mirocap.clsMirocap") != 0) return nullptr;
  return new mirocap::clsMirocap(std::make_shared<mirocap::MirocapVensters>());
}

extern "C" bool kv_component_venster(const char* venster) { return mirocap::venster_tonen(venster); }
extern "C" const char* const* kv_component_vensters() { return mirocap::venster_namen(); }
