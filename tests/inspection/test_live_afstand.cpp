// The timers of live inspection against a stand-in data unit on its exchange runner.
#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "inspection/apparaten.h"
#include "inspection/live_afstand.h"
#include "platform/dialogs.h"

#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

struct Live : testsupport::Omgeving {
  std::shared_ptr<nep::Apparaat> de = std::make_shared<nep::Apparaat>();
  std::vector<double> markeringen;
  Live() {
    auto& s = Module1::state();
    s.de_type = 10;
    s.de_poort_open = true;
    de->afstanden = {"1", "2", "3", "4", "5"};
    Inspectie::apparaten().objde = de;
    // one strip unit per metre from 0: the marker's y is the distance
    Module1::evaluatie().tekening_schaal = 1;
    Module1::haken().toestand_inspectie_camera_positie = [this](double, double y) { markeringen.push_back(y); };
  }
  ~Live() { Inspectie::apparaten_reset(); }
};

// Runs `tik` every 50 ms while a read that takes 0.5 s waits for the unit; counts the skipped
// and the done ticks.
std::pair<int, int> tikken_tijdens_lezing(const std::function<bool()>& tik) {
  int overgeslagen = 0, gedaan = 0;
  QTimer t;
  t.setInterval(50);
  QObject::connect(&t, &QTimer::timeout, [&] { (tik() ? gedaan : overgeslagen)++; });
  t.start();
  Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand);
  t.stop();
  return {overgeslagen, gedaan};
}

}  // namespace

TEST(LiveAfstand, ATickDuringAReadMakesNoCallAndTheNextOneReads) {
  Live l;
  auto& s = Module1::state();
  s.klantprofiel = "profiel_10";
  l.de->pas_ms = 500;
  const auto [overgeslagen, gedaan] = tikken_tijdens_lezing([] { return Inspectie::camerapositie_tik(); });
  EXPECT_GT(overgeslagen, 0);
  EXPECT_EQ(gedaan, 0);
  EXPECT_EQ(l.de->lezingen, 1);
  l.de->pas_ms = 0;
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(l.de->lezingen, 2);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 2);
  EXPECT_EQ(l.markeringen, std::vector<double>{2});

  // the overlay refresh of the customer's own unit likewise
  s.de_type = 12;
  l.de->pas_ms = 500;
  const auto [o2, g2] = tikken_tijdens_lezing([] { return Inspectie::overlay_verversen_tik(); });
  EXPECT_GT(o2, 0);
  EXPECT_EQ(g2, 0);
  EXPECT_EQ(l.de->lezingen, 3);
  l.de->pas_ms = 0;
  EXPECT_TRUE(Inspectie::overlay_verversen_tik());
  EXPECT_EQ(l.de->lezingen, 4);
}

TEST(LiveAfstand, WithoutCounterOrProfileTheTimerOnlyMovesTheMarker) {
  Live l;
  Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("12.50"));  // as typed after F9
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(l.de->lezingen, 0);
  EXPECT_EQ(l.markeringen, std::vector<double>{12.5});
  EXPECT_TRUE(Inspectie::overlay_verversen_tik());  // not type 12: nothing
  EXPECT_EQ(l.de->lezingen, 0);

  // a distance that is no number becomes 0 with message 112
  Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("abc"));
  Inspectie::camerapositie_tik();
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 0);
  ASSERT_EQ(l.dialogs().getoond.size(), 1u);
  EXPECT_EQ(l.dialogs().getoond[0].tekst, Module1::schermmelding(112));
}

TEST(LiveAfstand, ThePulseCountersDistanceGoesOntoTheOverlay) {
  Live l;
  auto& s = Module1::state();
  s.alt_teller_type = 1;
  s.pulsen_meter = 100;
  auto teller = std::make_shared<nep::Teller>();
  teller->telling = 12345;
  Inspectie::apparaten().alt_teller = teller;
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  ASSERT_FALSE(l.de->log.empty());
  EXPECT_EQ(l.de->log.back(), "zettekst 1,20 [123.45 m  ]");
  EXPECT_EQ(l.markeringen, std::vector<double>{123.45});
  // always two decimals, in the user's number format
  teller->telling = 12340;
  Module1::state().decimaalteken = ",";
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(l.de->log.back(), "zettekst 1,20 [123,40 m  ]");

  // a text the unit does not take is shown as a tick's failed read is, with the question whether
  // to switch the unit off
  l.de->zettekst_niet_genomen = true;
  l.dialogs().getoond.clear();
  l.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  std::vector<std::string> getoond;
  for (const auto& g : l.dialogs().getoond) getoond.push_back(g.tekst);
  ASSERT_EQ(getoond.size(), 2u);
  EXPECT_EQ(getoond[0], "objde.zettekst_x_y: DE not responding");
  EXPECT_TRUE(s.de_poort_open);

  // after No the next ticks ask nothing although the counter reads well between them; a text
  // the unit takes again makes the next refusal ask again
  l.dialogs().getoond.clear();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_TRUE(l.dialogs().getoond.empty()) << l.dialogs().getoond.size() << " boxes, first: "
                                           << l.dialogs().getoond.front().tekst;
  l.de->zettekst_niet_genomen = false;
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_TRUE(l.dialogs().getoond.empty());
  l.de->zettekst_niet_genomen = true;
  l.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(l.dialogs().getoond.size(), 2u);
}

namespace {
// The question after a failed read, during which the same timer fires again.
class TikkendeDialogs : public platform::ScriptedDialogs {
 public:
  std::vector<bool> binnen;
  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
    if ((stijl & 15) == platform::vbYesNo) binnen.push_back(Inspectie::camerapositie_tik());
    return platform::ScriptedDialogs::MsgBox(tekst, stijl, titel);
  }
};
}  // namespace

TEST(LiveAfstand, ATickDoesNotStartWhileItsOwnDialogIsOpen) {
  Live l;
  auto& s = Module1::state();
  s.klantprofiel = "profiel_10";
  l.de->afstanden = {"-999", "-999", "4"};  // the read fails: switch the unit off?
  auto eigen = std::make_unique<TikkendeDialogs>();
  auto* d = eigen.get();
  d->antwoorden = {platform::vbNo};
  auto vorige = platform::dialogs_instellen(std::move(eigen));
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  const auto terug = platform::dialogs_instellen(std::move(vorige));  // kept until it has been read
  EXPECT_EQ(d->binnen, std::vector<bool>{false});
  EXPECT_EQ(l.de->lezingen, 2);
  EXPECT_TRUE(s.de_poort_open);
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 4);
}

TEST(LiveAfstand, ReverseDrivingShowsTheDistanceWithTheCorrectionAndNeverAsks) {
  Live l;
  auto& s = Module1::state();
  s.afstand_correctie = 2.5;
  l.de->pas_ms = 500;
  const auto [overgeslagen, gedaan] = tikken_tijdens_lezing([] { return Inspectie::terugrijden_tik().has_value(); });
  EXPECT_GT(overgeslagen, 0);
  EXPECT_EQ(gedaan, 0);
  EXPECT_EQ(l.de->lezingen, 1);
  l.de->pas_ms = 0;
  EXPECT_EQ(Inspectie::terugrijden_tik(), "4.50");  // the unit's next answer, 2, and the correction
  // the port closed while the timer runs: no box, the distance stays
  Module1::haken().terugrijden_loopt = [] { return true; };
  s.de_poort_open = false;
  EXPECT_EQ(Inspectie::terugrijden_tik(), "4.50");
  EXPECT_TRUE(l.dialogs().getoond.empty());
}

// A unit that counts no distance (type 8) with the profile whose timer reads: its 0 would be
// asked by hand, so the once-a-second tick and the reverse-driving tick leave the unit and the
// crew alone; a read the crew starts still asks.
TEST(LiveAfstand, AUnitWithoutCounterIsNeverAskedByTheTicks) {
  const std::vector<std::pair<const char*, std::function<bool()>>> tikken = {
      {"camerapositie", [] { return Inspectie::camerapositie_tik(); }},
      {"terugrijden", [] { return Inspectie::terugrijden_tik().has_value(); }}};
  for (const auto& [naam, tik] : tikken) {
    SCOPED_TRACE(naam);
    Live l;
    auto& s = Module1::state();
    s.klantprofiel = "profiel_10";
    s.de_type = Module1::kDeZonderAfstand;
    l.de->afstanden = {"0", "0", "0"};
    l.dialogs().invoer = {"7.25"};
    Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("3.40"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tik());
    EXPECT_EQ(l.de->lezingen, 0);
    EXPECT_TRUE(l.dialogs().getoond.empty());
    EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 3.4);
    // the crew's own read (a new observation, the distance key) asks
    EXPECT_TRUE(Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand));
    ASSERT_EQ(l.dialogs().getoond.size(), 1u);
    EXPECT_EQ(l.dialogs().getoond[0].soort, "inputbox");
    EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 7.25);
  }
}

// Whatever the ticks read, the data unit switched off ("uitgezet", after "De datamenging lijkt
// niet te functioneren; uitzetten?" → Ja) or failing now ("faalt", answered Ja): no tick puts up
// the input box; the distance stays as the crew last gave it, and a read the crew starts asks.
TEST(LiveAfstand, NoTickAsksTheDistanceByHand) {
  struct Tik {
    const char* naam;
    std::function<void(Live&)> instellen;
    std::function<bool()> tik;
  };
  const std::vector<Tik> tikken = {
      {"camerapositie profiel_10", [](Live&) { Module1::state().klantprofiel = "profiel_10"; },
       [] { return Inspectie::camerapositie_tik(); }},
      {"camerapositie pulse counter",
       [](Live&) {
         auto& s = Module1::state();
         s.alt_teller_type = 1;
         s.pulsen_meter = 100;
         auto teller = std::make_shared<nep::Teller>();
         teller->faalt = true;
         Inspectie::apparaten().alt_teller = teller;
       },
       [] { return Inspectie::camerapositie_tik(); }},
      {"overlay type 12", [](Live&) { Module1::state().de_type = 12; }, [] { return Inspectie::overlay_verversen_tik(); }},
      {"terugrijden", [](Live&) {}, [] { return Inspectie::terugrijden_tik().has_value(); }},
  };
  for (const auto& t : tikken) {
    for (const bool uitgezet : {true, false}) {
      SCOPED_TRACE(std::string(t.naam) + (uitgezet ? " uitgezet" : " faalt"));
      Live l;
      auto& s = Module1::state();
      t.instellen(l);
      l.de->afstanden = {"-999", "-999", "-999", "-999", "-999", "-999"};
      if (uitgezet) s.de_poort_open = false;
      // the failing counter's error is shown first (OK), then Yes to the question
      else if (Module1::state().alt_teller_type == 1) l.dialogs().antwoorden = {platform::vbOK, platform::vbYes};
      else l.dialogs().antwoorden = {platform::vbYes};
      l.dialogs().invoer = {"7.25"};
      Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("3.40"));
      for (int i = 0; i < 2; ++i) EXPECT_TRUE(t.tik());
      for (const auto& d : l.dialogs().getoond) EXPECT_NE(d.soort, "inputbox") << d.tekst;
      EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 3.4);
      EXPECT_FALSE(s.de_poort_open);
      // the crew's own read (a new observation, the distance key) asks
      l.dialogs().getoond.clear();
      EXPECT_TRUE(Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand));
      ASSERT_EQ(l.dialogs().getoond.size(), 1u);
      EXPECT_EQ(l.dialogs().getoond[0].soort, "inputbox");
      EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 7.25);
    }
  }
}

namespace {
// A box of the crew's own (OK only) during which the camera timer fires.
class BoxMetTik : public platform::ScriptedDialogs {
 public:
  int vragen_binnen = -1;  // the questions asked during the crew's box
  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
    if (stijl == platform::vbOKOnly && vragen_binnen < 0) {
      const auto voor = vragen();
      Inspectie::camerapositie_tik();
      vragen_binnen = vragen() - voor;
    }
    return platform::ScriptedDialogs::MsgBox(tekst, stijl, titel);
  }
  long vragen() const {
    return std::count_if(getoond.begin(), getoond.end(), [](const auto& g) { return (g.stijl & 15) == platform::vbYesNo; });
  }
};
}  // namespace

// A failing unit is offered off once per failure: after No, the timer's reads keep the last
// distance and ask no more until a read succeeds or the crew starts a read; and a timer's read
// never asks over a box that stands open.
TEST(LiveAfstand, AFailingUnitIsOfferedOffOncePerFailure) {
  Live l;
  auto& s = Module1::state();
  s.klantprofiel = "profiel_10";
  auto eigen = std::make_unique<BoxMetTik>();
  auto* d = eigen.get();
  auto vorige = platform::dialogs_instellen(std::move(eigen));
  Module1::evaluatie().huidige_afstand = platform::Waarde(7.5);
  l.de->afstanden = std::deque<std::string>(12, "-999");
  d->antwoorden = {platform::vbNo};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(d->vragen(), 1);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 7.5);
  EXPECT_TRUE(s.de_poort_open);

  // the crew's own read asks again, and its distance by hand
  d->antwoorden = {platform::vbNo};
  d->invoer = {"8.25"};
  Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand);
  EXPECT_EQ(d->vragen(), 2);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 8.25);
  // ... and the crew's No holds for the timer again
  d->antwoorden = {platform::vbNo};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(d->vragen(), 2);

  // a read that succeeds ends the failure: the next failure asks once more
  l.de->afstanden = {"4", "-999", "-999", "-999", "-999", "-999", "-999"};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 4);
  d->antwoorden = {platform::vbNo};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  EXPECT_EQ(d->vragen(), 3);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 4);

  // a tick during the crew's own box reads, but opens no question over it
  l.de->afstanden = {"5", "-999", "-999", "-999"};
  EXPECT_TRUE(Inspectie::camerapositie_tik());
  platform::MsgBox("Kies eerst een streng of put.");
  EXPECT_EQ(d->vragen_binnen, 0);
  const auto terug = platform::dialogs_instellen(std::move(vorige));
}
