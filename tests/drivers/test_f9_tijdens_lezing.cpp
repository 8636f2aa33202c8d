// F9 pressed while the camera's timer reads the distance, on every unit that counts one: the key is
// handled in the read's wait, the unit presets its counter to what the crew typed, and what the
// program stores and shows is the unit's distance after that preset, never the reading the timer's
// request had asked for before it.
//
// Each unit is a test of its own, so that ctest runs them side by side (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "common/programmateksten.h"
#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "drivers/simulatie.h"
#include "inspection/boom_bediening.h"
#include "inspection/boombewerking.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/live_toetsen.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "sim/dumo/dumo_sim.h"
#include "sim/ede7/ede7_sim.h"
#include "sim/kavu/kavu_sim.h"
#include "sim/tolm/tolm_sim.h"
#include "sim/vokarel/vokarel_sim.h"
#include "sim/vyn/vyn_sim.h"
#include "sim/zandrift/zandrift_sim.h"

#include <QTimer>

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// The live keys over a tree with one row selected, as the inspection window has them.
struct Livetoetsen {
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Boombediening bediening{boom, rijen};
  Inspectie::Waarnemingsinvoer invoer{boom, rijen, bediening};
  Inspectie::Boombewerking bewerking{boom, rijen};
  Inspectie::Livetoetsen toetsen{boom, bewerking, invoer};
  Livetoetsen() { boom.SetSelected(boom.Add("R1")); }
};

// `type`: the unit's data-unit type; `wacht_ms`: how long its driver waits for a reply; `marge`:
// the unit's rounding; `bij_openen`: the requests the driver's opening makes.
template <class P, class... A>
void f9_proef(int type, int wacht_ms, double marge, int bij_openen, A... args) {
  // the reading before F9, and what the crew types: far apart, so that either shows
  constexpr double kVoor = 18.6, kGetypt = 3.5;
  // the unit answers in half its driver's wait: F9 comes while the read waits for it
  sim::Opties opties = proef::met(kVoor, -2.5);
  opties.traag_ms = wacht_ms / 2;
  proef::Simulatie<P> s(type, opties, true, {}, args...);
  ASSERT_TRUE(s.de);
  testsupport::programmameldingen_laden();
  auto& st = Module1::state();
  st.de_type = type;
  st.de_poort = 1;
  st.de_poort_open = true;
  st.alt_teller_type = 0;
  st.afstand_correctie = 0;
  Module1::apparaten().objde = s.de;
  auto& afstand = Module1::evaluatie().huidige_afstand;
  afstand = platform::Waarde(std::string());
  std::string label;
  Module1::haken().Label7_zetten = [&](const std::string& t) { label = t; };
  Livetoetsen live;
  s.o.dialogs().invoer = {"3.5"};

  const auto verzoeken = [&] {
    std::lock_guard l(s.m);
    return std::count_if(s.verloop.begin(), s.verloop.end(), [](const std::string& r) { return r.rfind("< ", 0) == 0; });
  };
  ASSERT_TRUE(proef::wacht_tot([&] { return verzoeken() >= bij_openen; }));
  const auto voor = verzoeken();
  // F9 as soon as the timer's read has asked the unit, in that read's wait
  bool lezing_loopt = false, gedrukt = false, tijdens = false;
  QTimer toets;
  toets.setInterval(1);
  QObject::connect(&toets, &QTimer::timeout, [&] {
    if (gedrukt || verzoeken() <= voor) return;
    gedrukt = true;
    tijdens = lezing_loopt;
    int f9 = Inspectie::kToetsF9;
    live.toetsen.Form_KeyDown(f9, 0);
  });
  toets.start();
  lezing_loopt = true;
  Module1::lees_afstand_uit_de(afstand, false);
  lezing_loopt = false;
  toets.stop();

  ASSERT_TRUE(gedrukt);
  EXPECT_TRUE(tijdens) << "F9 kwam niet tijdens de lezing";
  EXPECT_TRUE(s.o.dialogs().invoer.empty()) << "F9 vroeg de afstand niet";
  EXPECT_NEAR(afstand.getal(), kGetypt, marge) << "\"" << afstand.tekst() << "\" na F9 met " << kGetypt;
  EXPECT_EQ(label, Module1::afstandlabel(afstand.getal(), st.afstand_correctie));
  Module1::haken().Label7_zetten = nullptr;
}

}  // namespace

#define EENHEID(naam, Sim, ...) \
  TEST(F9TijdensLezing, naam) { f9_proef<Sim>(__VA_ARGS__); }

EENHEID(Tolm_SV, sim::TolmSv, 10, 300, 0.006, 1, sim::TolmSv::Soort::tolm_sv)
EENHEID(Tolm, sim::TolmSv, 4, 200, 0.006, 0, sim::TolmSv::Soort::tolm)
EENHEID(Kavu, sim::KavuProtocol, 3, 2000, 0.06, 0)
EENHEID(Vokarel, sim::VokarelProtocol, 1, 30, 0.06, 0, false)
EENHEID(Vokarel_ZOR10, sim::VokarelProtocol, 14, 300, 0.06, 0, true)
EENHEID(Zandrift, sim::ZandriftProtocol, 2, 150, 0.06, 0, 0)
EENHEID(EDE7, sim::Ede7Protocol, 9, 200, 0.06, 0)
EENHEID(Vyn, sim::VynProtocol, 5, 1200, 0.06, 0, false)
EENHEID(Dumo_nieuw, sim::DumoProtocol, 7, 250, 0.006, 0, false)
EENHEID(Dumo_nieuwer, sim::DumoProtocol, 6, 250, 0.006, 0, true)

#undef EENHEID
