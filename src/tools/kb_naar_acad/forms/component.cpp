// The component KB_naar_Acad: a host creates its drawing class by identifier. Nothing here opens
// the window; the launcher does.
#include <cstring>

#include "platform/componenten.h"
#include "tools/kb_naar_acad/tekening.h"

extern "C" platform::Component* kv_component_maken(const char* identificatie) {
  if (std::strcmp(identificatie, "KB_naar_Acad.clsKBnaarDXF") != 0) return nullptr;
  return new kb_naar_acad::clsKBnaarDXF();
}
