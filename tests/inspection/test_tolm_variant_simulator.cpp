// The program's start with the two other units of the Tolm protocol (Tolm, Brelix), each against
// its simulated unit with the real component: the port opens, a selected pipe's block stands on
// the unit's screen, and the unit that counts no distance has a new observation's distance typed
// by hand.
#include <gtest/gtest.h>

#include "beeldtekst_indeling.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "core/waarnemingentabel.h"
#include "geopend_venster.h"
#include "inspection/werkfunctie.h"
#include "tolm_sv_aansluiten.h"

#include <algorithm>

namespace {

using TolmSoort = sim::TolmSv::Soort;

struct Variant {
  sim::TolmInProces eenheid;
  GeopendVenster v;

  explicit Variant(TolmSoort soort) : eenheid(12.34, false, soort) {
    tolm_sv_aansluiten(eenheid, soort == TolmSoort::tolm ? 4 : 8);
    Module1::state().de_layout = "Algemeen";
    testsupport::beeldtekst_indeling({{0, {"1", "5"}}});
    v.o.dialogs().antwoorden = {platform::vbOK, platform::vbOK, platform::vbOK};
    v.o.dialogs().invoer = {"0"};
    Inspectie::vanallesladen();
  }
  bool getoond(const std::string& tekst) {
    const auto t = v.o.dialogs().teksten();
    return std::find(t.begin(), t.end(), tekst) != t.end();
  }
  ~Variant() {
    Module1::apparaten_reset();
    platform::componentenmap_instellen({});
    platform::printers_instellen(nullptr);
  }
};

}  // namespace

TEST(TolmVariantSimulator, TheStartOpensThePortAndAPipesBlockStandsOnTheUnitsScreen) {
  for (TolmSoort soort : {TolmSoort::tolm, TolmSoort::brelix}) {
    SCOPED_TRACE(soort == TolmSoort::tolm ? "Tolm" : "Brelix");
    Variant u(soort);
    EXPECT_TRUE(Module1::state().de_poort_open);
    // Tolm reads the first distance from its counter; Brelix counts none and asks for it
    if (soort == TolmSoort::tolm) {
      EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
    }
    EXPECT_EQ(u.getoond("Geef handmatig de afstand:"), soort == TolmSoort::brelix);
    platform::Knoop* pijp = u.v.rij("2200231");
    ASSERT_NE(pijp, nullptr);
    u.v.boom().SetSelected(pijp->ItemId());
    EXPECT_TRUE(scherm_wacht_op(u.eenheid, 5, 1, "ID: 2200231"));
  }
}

TEST(TolmVariantSimulator, TheBrelixUnitCountsNoDistanceSoANewObservationsIsTypedByHand) {
  Variant u(TolmSoort::brelix);
  platform::Knoop* pijp = u.v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  Module1::haken().waarneming_venster_tonen = [](const std::string&) {};
  Module1::evaluatie().huidige_afstand = platform::Waarde(0);
  u.v.o.dialogs().getoond.clear();
  u.v.o.dialogs().invoer = {"7.5"};
  u.v.boom().SetSelected(pijp->ItemId());
  int toets = 32;
  u.v.frm.Form_KeyDown(toets, 0);
  EXPECT_TRUE(u.getoond("Geef handmatig de afstand:"));
  const std::string erbij = testsupport::lees_bestand(u.v.pad).substr(u.v.voor.size());
  ASSERT_EQ(erbij.size(), 401u) << erbij;
  EXPECT_EQ(Module1::bijsnijden(Module1::splitsen(erbij, '|')[1]), "7.5");
  EXPECT_TRUE(Module1::state().de_poort_open);
}
