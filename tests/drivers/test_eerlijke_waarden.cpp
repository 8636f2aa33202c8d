// Every loaded data-unit component against its simulated unit on a line that misbehaves: a unit
// that chatters without end, answers late (within the driver's time limit and well beyond it), or
// answers nothing. A distance or an inclination the driver hands over is then either the unit's
// true value or the failure value -999 that the program treats as "no reading" — never a number
// made of chatter, of a reply cut short or of the late reply to another request.
//
// Each unit is a test of its own, so that ctest runs them side by side (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "drivers/simulatie.h"
#include "sim/dumo/dumo_sim.h"
#include "sim/ede7/ede7_sim.h"
#include "sim/kavu/kavu_sim.h"
#include "sim/tolm/tolm_sim.h"
#include "sim/vokarel/vokarel_sim.h"
#include "sim/vyn/vyn_sim.h"
#include "sim/zandrift/zandrift_sim.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

using platform::Waarde;

namespace {

// What one unit delivers and how long its driver waits for a reply.
struct WaardenEenheid {
  int type;
  double afstand, helling;        // the unit's true values, as the driver hands them over
  std::optional<double> helling_verwacht;  // none: the driver reads no inclination
  int binnen_ms;                  // a reply this late still comes within the driver's limit
  int buiten_ms;                  // a reply this late comes well after it
  bool zonder_teller = false;     // the unit counts no distance: always the whole number 0, no inclination
};

enum class WaardenLijn { goed, kletsen, binnen, buiten, stil };
const char* lijnnaam(WaardenLijn l) {
  switch (l) {
    case WaardenLijn::goed: return "goed";
    case WaardenLijn::kletsen: return "--kletsen";
    case WaardenLijn::binnen: return "--traag binnen de limiet";
    case WaardenLijn::buiten: return "--traag buiten de limiet";
    case WaardenLijn::stil: return "--stil";
  }
  return "";
}

bool waar(const Waarde& w, double verwacht) {
  const std::string t = w.tekst();
  if (t.find_first_not_of(' ') == std::string::npos) return false;
  return std::fabs(w.getal() - verwacht) < 0.006;
}
bool fout_waarde(const Waarde& w) { return w.tekst().find_first_not_of(' ') != std::string::npos && w.getal() == -999; }

// Reads distance and inclination in turn on every kind of line; asserts each value.
template <class P, class... A>
void waardeproeven(const WaardenEenheid& e, A... args) {
  for (WaardenLijn lijn : {WaardenLijn::goed, WaardenLijn::kletsen, WaardenLijn::binnen, WaardenLijn::buiten, WaardenLijn::stil}) {
    sim::Opties o = proef::met(e.afstand, e.helling, lijn == WaardenLijn::stil, lijn == WaardenLijn::kletsen);
    if (lijn == WaardenLijn::binnen) o.traag_ms = e.binnen_ms;
    if (lijn == WaardenLijn::buiten) o.traag_ms = e.buiten_ms;
    proef::Simulatie<P> s(e.type, o, true, {}, args...);
    ASSERT_TRUE(s.de);
    // on a sound line most reads give the true value; a loaded machine may miss a short limit
    const int lezingen = 3;
    int waren = 0;
    for (int i = 0; i < lezingen; ++i) {
      SCOPED_TRACE(std::string(lijnnaam(lijn)) + ", lezing " + std::to_string(i + 1));
      const Waarde a = s.de->afstand();
      if (e.zonder_teller) {
        // the program takes this 0 as no reading and asks by hand
        EXPECT_EQ(a, Waarde(0));
        EXPECT_EQ(s.de->helling_instant().tekst(), "");
        continue;
      }
      waren += waar(a, e.afstand);
      if (lijn == WaardenLijn::stil)
        EXPECT_TRUE(fout_waarde(a)) << "afstand \"" << a.tekst() << "\"";
      else
        EXPECT_TRUE(waar(a, e.afstand) || fout_waarde(a)) << "afstand \"" << a.tekst() << "\"";
      if (!e.helling_verwacht) continue;
      const Waarde h = s.de->helling_instant();
      if (lijn == WaardenLijn::stil)
        EXPECT_TRUE(fout_waarde(h)) << "helling \"" << h.tekst() << "\"";
      else
        EXPECT_TRUE(waar(h, *e.helling_verwacht) || fout_waarde(h)) << "helling \"" << h.tekst() << "\"";
    }
    if (!e.zonder_teller && (lijn == WaardenLijn::goed || lijn == WaardenLijn::binnen)) {
      EXPECT_GT(waren, 0) << lijnnaam(lijn);
    }
  }
}
}  // namespace

TEST(EerlijkeWaarden, Tolm_SV) { waardeproeven<sim::TolmSv>({10, 12.34, -2.5, -2.5, 100, 600}, sim::TolmSv::Soort::tolm_sv); }
TEST(EerlijkeWaarden, Tolm) { waardeproeven<sim::TolmSv>({4, 12.34, -2.5, -2.5, 100, 600}, sim::TolmSv::Soort::tolm); }
TEST(EerlijkeWaarden, Brelix) {
  waardeproeven<sim::TolmSv>({8, 12.34, -2.5, std::nullopt, 100, 600, true}, sim::TolmSv::Soort::brelix);
}
TEST(EerlijkeWaarden, Kavu) { waardeproeven<sim::KavuProtocol>({3, 12.34, -2.3, -2.3, 100, 1500}); }
TEST(EerlijkeWaarden, Vokarel) { waardeproeven<sim::VokarelProtocol>({1, 12.34, -2.5, -2.5, 10, 600}, false); }
TEST(EerlijkeWaarden, Vokarel_ZOR10) { waardeproeven<sim::VokarelProtocol>({14, 12.34, -2.5, -2.5, 100, 600}, true); }
TEST(EerlijkeWaarden, Zandrift) { waardeproeven<sim::ZandriftProtocol>({2, 12.34, 5.78, 5.78, 100, 1500}, 0); }
TEST(EerlijkeWaarden, EDE7) { waardeproeven<sim::Ede7Protocol>({9, 12.3, -2.5, -2.5, 100, 1500}); }
TEST(EerlijkeWaarden, Vyn) { waardeproeven<sim::VynProtocol>({5, 12.34, -2.3, -2.3, 100, 3000}, false); }
TEST(EerlijkeWaarden, Dumo_nieuw) { waardeproeven<sim::DumoProtocol>({7, 12.34, -2.3, -2.3, 100, 600}, false); }
TEST(EerlijkeWaarden, Dumo_nieuwer) { waardeproeven<sim::DumoProtocol>({6, 12.34, -2.3, -2.3, 100, 600}, true); }
