// The component FennoluxVideo: a host creates its one class by identifier; the card test tool
// shows its windows by name.
#include <cstring>

#include "drivers/capture/FennoluxVideo/forms/vensters.h"
#include "platform/componenten.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "FennoluxVideo.clsFennoluxVideo") != 0) return nullptr;
  return new fennolux::clsFennoluxVideo(std::make_shared<fennolux::FennoluxVensters>());
}

extern "C" bool kv_component_venster(const char* venster) { return fennolux::venster_tonen(venster); }
extern "C" const char* const* kv_component_vensters() { return fennolux::venster_namen(); }
