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
struct Eenheid {
  int type;
  double afstand, helling;        // the unit's true values, as the driver hands them over
  std::optional<double> helling_verwacht;  // none: the driver reads no inclination
  int binnen_ms;                  // a reply this late still comes within the driver's limit
  int buiten_ms;                  // a reply this late comes well after it
  bool zonder_teller = false;     // the unit counts no distance: always the whole number 0, no inclination
};

enum class Lijn { goed, kletsen, binnen, buiten, stil };
const char* naam(Lijn l) {
  switch (l) {
    case Lijn::goed: return "goed";
    case Lijn::kletsen: return "--kletsen";
    case Lijn::binnen: return "--traag binnen de limiet";
    case Lijn::buiten: return "--traag buiten de limiet";
    case Lijn::stil: return "--stil";
  }
  return "";
}

bool waar(const Waarde& w, double verwacht) {
  const std::string t = w.tekst();
  if (t.find_first_not_of(' ') == std::string::npos) return false;
  return std::fabs(w.getal() - verwacht) < 0.006;
}
bool fout(const Waarde& w) { return w.tekst().find_first_not_of(' ') != std::string::npos && w.getal() == -999; }

// Reads distance and inclination in turn on every kind of line; asserts each value.
template <class P, class... A>
void proeven(const Eenheid& e, A... args) {
  for (Lijn lijn : {Lijn::goed, Lijn::kletsen, Lijn::binnen, Lijn::buiten, Lijn::stil}) {
    sim::Opties o = proef::met(e.afstand, e.helling, lijn == Lijn::stil, lijn == Lijn::kletsen);
    if (lijn == Lijn::binnen) o.traag_ms = e.binnen_ms;
    if (lijn == Lijn::buiten) o.traag_ms = e.buiten_ms;
    proef::Simulatie<P> s(e.type, o, true, {}, args...);
    ASSERT_TRUE(s.de);
    // on a sound line most reads give the true value; a loaded machine may miss a short limit
    const int lezingen = 3;
    int waren = 0;
    for (int i = 0; i < lezingen; ++i) {
      SCOPED_TRACE(std::string(naam(lijn)) + ", lezing " + std::to_string(i + 1));
      const Waarde a = s.de->afstand();
      if (e.zonder_teller) {
        // the program takes this 0 as no reading and asks by hand
        EXPECT_EQ(a, Waarde(0));
        EXPECT_EQ(s.de->helling_instant().tekst(), "");
        continue;
      }
      waren += waar(a, e.afstand);
      if (lijn == Lijn::stil)
        EXPECT_TRUE(fout(a)) << "afstand \"" << a.tekst() << "\"";
      else
        EXPECT_TRUE(waar(a, e.afstand) || fout(a)) << "afstand \"" << a.tekst() << "\"";
      if (!e.helling_verwacht) continue;
      const Waarde h = s.de->helling_instant();
      if (lijn == Lijn::stil)
        EXPECT_TRUE(fout(h)) << "helling \"" << h.tekst() << "\"";
      else
        EXPECT_TRUE(waar(h, *e.helling_verwacht) || fout(h)) << "helling \"" << h.tekst() << "\"";
    }
    if (!e.zonder_teller && (lijn == Lijn::goed || lijn == Lijn::binnen)) {
      EXPECT_GT(waren, 0) << naam(lijn);
    }
  }
}
}  // namespace

TEST(EerlijkeWaarden, Tolm_SV) { proeven<sim::TolmSv>({10, 12.34, -2.5, -2.5, 100, 600}, sim::TolmSv::Soort::tolm_sv); }
TEST(EerlijkeWaarden, Tolm) { proeven<sim::TolmSv>({4, 12.34, -2.5, -2.5, 100, 600}, sim::TolmSv::Soort::tolm); }
TEST(EerlijkeWaarden, Brelix) {
  proeven<sim::TolmSv>({8, 12.34, -2.5, std::nullopt, 100, 600, true}, sim::TolmSv::Soort::brelix);
}
TEST(EerlijkeWaarden, Kavu) { proeven<sim::KavuProtocol>({3, 12.34, -2.3, -2.3, 100, 1500}); }
TEST(EerlijkeWaarden, Vokarel) { proeven<sim::VokarelProtocol>({1, 12.34, -2.5, -2.5, 10, 600}, false); }
TEST(EerlijkeWaarden, Vokarel_ZOR10) { proeven<sim::VokarelProtocol>({14, 12.34, -2.5, -2.5, 100, 600}, true); }
TEST(EerlijkeWaarden, Zandrift) { proeven<sim::ZandriftProtocol>({2, 12.34, 5.78, 5.78, 100, 1500}, 0); }
TEST(EerlijkeWaarden, EDE7) { proeven<sim::Ede7Protocol>({9, 12.3, -2.5, -2.5, 100, 1500}); }
TEST(EerlijkeWaarden, Vyn) { proeven<sim::VynProtocol>({5, 12.34, -2.3, -2.3, 100, 3000}, false); }
TEST(EerlijkeWaarden, Dumo_nieuw) { proeven<sim::DumoProtocol>({7, 12.34, -2.3, -2.3, 100, 600}, false); }
TEST(EerlijkeWaarden, Dumo_nieuwer) { proeven<sim::DumoProtocol>({6, 12.34, -2.3, -2.3, 100, 600}, true); }
