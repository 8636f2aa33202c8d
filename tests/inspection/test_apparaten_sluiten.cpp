/*
 * Runs the closing at exit against a driver that counts its close calls, for three pairs of
 * program function and unit type set in the shared Module1 state.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "inspection/apparaten.h"

namespace {
struct TelDataUnit : Inspectie::de_stuurprogramma {
  int gesloten = 0;
  void OpenClose(bool& openen) override {
    if (!openen) ++gesloten;
  }
};
}  // namespace

// At exit the USB data unit (type 11) is closed, but only in the inspecting function.
TEST(Afsluiten, TheUsbDataUnitClosesOnlyInTheInspectingFunction) {
  testsupport::Omgeving o;
  auto de = std::make_shared<TelDataUnit>();
  Inspectie::apparaten().objde = de;
  auto& s = Module1::state();
  struct Geval {
    const char* functie;
    int type;
    int gesloten;
  } gevallen[] = {{"inspecteren", 11, 1}, {"kavorint", 11, 0}, {"inspecteren", 3, 0}};
  for (const auto& g : gevallen) {
    // The rows share one driver, so its count has to start at 0 for each.
    de->gesloten = 0;
    s.programmafunctie = g.functie;
    s.de_type = g.type;
    Inspectie::data_unit_sluiten_bij_einde();
    EXPECT_EQ(de->gesloten, g.gesloten) << g.functie << " " << g.type;
  }
  EXPECT_TRUE(o.dialogs().getoond.empty());
  // Takes the counting driver out of the shared devices again.
  Inspectie::apparaten_reset();
}
