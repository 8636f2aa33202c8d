// A new observation from the Space key of a live inspection against the simulated Tolm_SV unit,
// with the real component: the observation gets the unit's distance, and a silent unit brings the
// switch-off question and the distance typed by hand.
#include <gtest/gtest.h>

#include "core/apparaten.h"
#include "core/haken.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "geopend_venster.h"
#include "tolm_sv_aansluiten.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "records/editorstaat.h"
#include "sim/tolm/tolm_in_proces.h"

#include <filesystem>

namespace {

struct NieuweLive {
  sim::TolmInProces eenheid;
  GeopendVenster v;
  std::vector<std::string> getoond;

  explicit NieuweLive(bool stil) : eenheid(1.25, stil) {
    tolm_sv_aansluiten(eenheid);
    v.o.dialogs().antwoorden = {platform::vbOK, platform::vbOK, platform::vbOK};
    if (stil) v.o.dialogs().antwoorden.push_back(platform::vbNo);  // keep the unit at the start
    v.o.dialogs().invoer = {"0"};
    Inspectie::vanallesladen();
    Module1::haken().waarneming_venster_tonen = [this](const std::string& code) { getoond.push_back(code); };
    v.o.dialogs().getoond.clear();
  }
  ~NieuweLive() {
    Module1::apparaten_reset();
    platform::componentenmap_instellen({});
    platform::printers_instellen(nullptr);
  }
  // The lines the key added to the file.
  std::string erbij() { return testsupport::lees_bestand(v.pad).substr(v.voor.size()); }
  void spatie(platform::Knoop* pijp) {
    v.boom().SetSelected(pijp->ItemId());
    int toets = 32;
    v.frm.Form_KeyDown(toets, 0);
  }
};

}  // namespace

TEST(NieuweWaarnemingSimulator, SpaceOnAPipeTakesTheUnitsDistanceAndThePipesDirection) {
  NieuweLive l(false);
  ASSERT_TRUE(Module1::state().de_poort_open);
  platform::Knoop* pijp = l.v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  Module1::evaluatie().huidige_afstand = platform::Waarde(0);
  l.spatie(pijp);
  const std::string regel = l.erbij();
  ASSERT_EQ(regel.size(), 401u) << regel;
  const auto velden = Module1::splitsen(regel, '|');
  EXPECT_EQ(velden[0], "*WAAR");
  EXPECT_EQ(Module1::bijsnijden(velden[1]), "1.25");
  EXPECT_EQ(velden[2], records::staat().inspectierichting);
  EXPECT_EQ(Module1::bijsnijden(velden[5]), "2200231");
  EXPECT_EQ(l.getoond, std::vector<std::string>{"B"});
}

TEST(NieuweWaarnemingSimulator, ASilentUnitBringsTheSwitchOffQuestionAndTheTypedDistanceIsStored) {
  NieuweLive l(true);
  platform::Knoop* pijp = l.v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  Module1::evaluatie().huidige_afstand = platform::Waarde(0);
  // the crew says Ja each time it is asked (the question's default is Nee)
  l.v.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
  l.v.o.dialogs().invoer = {"7.5"};
  l.spatie(pijp);
  const auto t = l.v.o.dialogs().teksten();
  EXPECT_NE(std::find(t.begin(), t.end(), "De datamenging lijkt niet te functioneren; uitzetten?"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "Geef handmatig de afstand:"), t.end());
  std::string getoond;
  for (const auto& tekst : t) getoond += "\n" + tekst;
  EXPECT_FALSE(Module1::state().de_poort_open) << getoond;
  EXPECT_EQ(Module1::bijsnijden(Module1::splitsen(l.erbij(), '|')[1]), "7.5");
}
