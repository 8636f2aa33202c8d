#include "inspection/apparaten.h"

#include "platform/dialogs.h"

namespace Inspectie {

Fabrieken& fabrieken() {
  static Fabrieken f;
  return f;
}

Apparaten& apparaten() {
  static Apparaten a;
  return a;
}

void apparaten_reset() {
  apparaten() = Apparaten{};
  fabrieken() = Fabrieken{};
}

bool apparaat_aanroepen(const std::string& label, const std::function<void()>& aanroep) {
  try {
    aanroep();
    return true;
  } catch (const std::exception& e) {
    platform::MsgBox(label + e.what());
  }
  return false;
}

}  // namespace Inspectie
