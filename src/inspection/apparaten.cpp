#include "inspection/apparaten.h"

#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"

namespace Inspectie {

Fabrieken& fabrieken() {
  static Fabrieken f;
  static const bool herstel = platform::herstel_aanmelden([] { f = Fabrieken{}; });
  (void)herstel;
  return f;
}

Apparaten& apparaten() {
  static Apparaten a;
  static const bool herstel = platform::herstel_aanmelden([] { a = Apparaten{}; });
  (void)herstel;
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

bool stuurprogramma_aanwezig(Apparaatsoort, int) { return false; }

}  // namespace Inspectie
