#include "inspection/apparaten.h"

#include "core/module1.h"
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

void data_unit_sluiten_bij_einde() {
  const auto& s = Module1::state();
  auto objde = apparaten().objde;
  if (s.programmafunctie != "inspecteren" || s.de_type != 11 || !objde) return;
  apparaat_aanroepen("openclose", [&] {
    bool sluiten = false;
    objde->OpenClose(sluiten);
  });
}

}  // namespace Inspectie
