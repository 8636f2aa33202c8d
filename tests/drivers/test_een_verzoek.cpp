// One request in flight per unit. Every unit's simulator answers with other values in every reply
// (a distance that grows, an inclination that sways), late by parts of its driver's wait, in
// halves and amid chatter. The unit logs the values each reply was made of; the test traces every
// distance and inclination the driver hands over to a reply the unit made to a request of that
// same read. A late reply to an earlier read, or to a read of the other value, is never one of
// those: the driver must hand over the failure value -999 instead.
//
// Each unit is a test of its own, so that ctest runs them side by side (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "drivers/dataunit/kader/kader.h"
#include "drivers/simulatie.h"
#include "sim/dumo/dumo_sim.h"
#include "sim/ede7/ede7_sim.h"
#include "sim/kavu/kavu_sim.h"
#include "sim/tolm/tolm_sim.h"
#include "sim/vokarel/vokarel_sim.h"
#include "sim/vyn/vyn_sim.h"
#include "sim/zandrift/zandrift_sim.h"
#include "tools/de_proef/de_proef.h"
#include "platform/schrijffout.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

using platform::Waarde;

namespace {

struct Eenheid {
  int type;
  int wacht_ms;   // how long its driver waits for a reply before it gives up
  double marge;   // how far a value handed over may lie from the unit's (the unit's rounding)
  bool zonder_teller = false;  // the unit counts no distance: always 0 and no inclination, nothing asked
  bool bevestigt = true;       // the unit acknowledges a write (some protocols answer a command with nothing)
  int bij_openen = 0;          // the requests the driver's opening makes of the unit (its writes)
  bool herhaalt = false;       // a read asks again within itself when the unit gave no reply
  int herstel_ms = 3000;       // the recovery time from the request (the last a read repeated), where longer
  int verzoek_ms = 0;          // the wait of one request, where a read repeats it (none: `wacht_ms`)
  int schrijf_ms = 0;          // how long its driver waits for a write's acknowledgement before it gives up
};

// A line: the replies come this many times the driver's wait late, with chatter, in halves (a
// fifth of the wait apart, or `pauze` times the wait; with `per_verzoek` times the wait of one
// request, the repeats' replies cut alike, each after the one before it).
struct Lijn {
  double maal;
  bool kletsen;
  bool gesplitst;
  double pauze = 0;
  bool per_verzoek = false;
};
constexpr Lijn kLijnen[] = {{0.5, false, true}, {0.5, true, false}, {1.1, true, false},
                            {1.5, false, true}, {2.5, true, true},  {1.1, false, true, 2.5},
                            {0, false, true, 0.5, true}, {0, false, true, 0.9, true}, {0, false, true, 1.5, true},
                            {0, false, true, 2.3, true}, {0.5, true, true, 1.5, true}};

std::string naam(const Lijn& l) {
  return std::to_string(l.maal).substr(0, 3) + " x de wachttijd" + (l.kletsen ? ", kletsend" : "") +
         (l.gesplitst ? ", in twee helften" : "") +
         (l.pauze > 0 ? " " + std::to_string(l.pauze).substr(0, 3) + " x de wachttijd" + (l.per_verzoek ? " van een verzoek" : "") + " uiteen" : "");
}

std::vector<std::pair<Lijn, bool>> lijnen_en_lezingen() {
  std::vector<std::pair<Lijn, bool>> v;
  for (const Lijn& l : kLijnen) v.emplace_back(l, false);
  for (const Lijn& l : kLijnen)
    if ((l.kletsen && l.maal > 1) || l.pauze > 1) v.emplace_back(l, true);
  return v;
}

bool fout(const Waarde& w) { return w.tekst().find_first_not_of(' ') != std::string::npos && w.getal() == -999; }

// The values of the replies the unit made in `verloop` from line `van` on ("@ afstand A helling H").
struct Gegeven {
  std::vector<double> afstanden, hellingen;
};
Gegeven gegeven(const std::vector<std::string>& verloop, std::size_t van) {
  Gegeven g;
  for (std::size_t i = van; i < verloop.size(); ++i) {
    double a = 0, h = 0;
    if (std::sscanf(verloop[i].c_str(), "@ afstand %lf helling %lf", &a, &h) == 2) {
      g.afstanden.push_back(a);
      g.hellingen.push_back(h);
    }
  }
  return g;
}

bool onder(const Waarde& w, const std::vector<double>& waarden, double marge) {
  if (w.tekst().find_first_not_of(' ') == std::string::npos) return false;
  for (double v : waarden)
    if (std::fabs(w.getal() - v) <= marge) return true;
  return false;
}

// One read of the distance or the inclination, with the values the unit gave while it ran.
template <class P>
std::pair<Waarde, Gegeven> lezen_met_gegeven(proef::Simulatie<P>& s, bool afstand) {
  std::size_t van = 0;
  {
    std::lock_guard l(s.m);
    van = s.verloop.size();
  }
  Waarde w = afstand ? s.de->afstand() : s.de->helling_instant();
  std::lock_guard l(s.m);
  return {std::move(w), gegeven(s.verloop, van)};
}

std::string lijst(const std::vector<double>& v) {
  std::string t;
  for (double d : v) t += (t.empty() ? "" : " ") + platform::getal_tekst(d);
  return "{" + t + "}";
}

template <class P, class... A>
void proeven(const Eenheid& e, A... args) {
  // Reads of the distance and the inclination in turn, and on a chattering line with late replies
  // the distance read after the distance: a reply without echo is known by its frame alone.
  for (const auto& [lijn, alleen_afstand] : lijnen_en_lezingen()) {
    SCOPED_TRACE(naam(lijn) + (alleen_afstand ? ", alleen afstanden" : ""));
    sim::Opties o = proef::met(12.34, -2.5, false, lijn.kletsen);
    o.wisselend = true;
    o.traag_ms = static_cast<int>(lijn.maal * e.wacht_ms);
    const int pauze_van = lijn.per_verzoek && e.verzoek_ms > 0 ? e.verzoek_ms : e.wacht_ms;
    if (lijn.gesplitst) o.gesplitst_ms = lijn.pauze > 0 ? static_cast<int>(lijn.pauze * pauze_van) : std::max(10, e.wacht_ms / 5);
    proef::Simulatie<P> s(e.type, o, true, {}, args...);
    ASSERT_TRUE(s.de);
    int waren = 0;
    for (int i = 0; i < 6; ++i) {
      const bool afstand = alleen_afstand || i % 2 == 0;
      SCOPED_TRACE(std::string(afstand ? "afstand" : "helling") + ", lezing " + std::to_string(i + 1));
      const auto [w, g] = lezen_met_gegeven(s, afstand);
      if (e.zonder_teller) {
        // the program takes this 0 as no reading and asks by hand; the unit is not asked
        EXPECT_EQ(w, afstand ? Waarde(0) : Waarde());
        EXPECT_TRUE(g.afstanden.empty());
        continue;
      }
      const auto& eigen = afstand ? g.afstanden : g.hellingen;
      const bool waar = onder(w, eigen, e.marge);
      waren += waar;
      EXPECT_TRUE(waar || fout(w)) << "\"" << w.tekst() << "\" is geen antwoord op een vraag van deze lezing "
                                   << lijst(eigen);
    }
    // a unit that answers well within its wait on a quiet line gives readings
    if (!e.zonder_teller && lijn.maal < 1 && !lijn.kletsen && lijn.pauze == 0) {
      EXPECT_GT(waren, 0);
    }
  }
}
}  // namespace

// However late a reply comes within the unit's recovery time, it is never another read's value:
// the unit answers 1.1, 2.25, 2.5, 5 and 10 times its driver's wait late, as far as the recovery time
// reaches, and just before that time ends, quiet and chattering. The reads go on until well after
// each late reply has landed; every value is the unit's for a request of that same read, or -999.
// Against a silent unit six reads cost the unit's own wait each, not some seconds more.
template <class P, class... A>
void laat_proeven(const Eenheid& e, A... args) {
  // a reply still comes within the unit's recovery time, counted from the request (the last one
  // a read repeated): 3 s, and a second past the driver's wait at least; with room for the read's
  // own steps
  const int herstel = std::max(e.herstel_ms, e.wacht_ms + 1000) - 300;
  std::vector<int> laatheden;
  for (double maal : {1.1, 2.25, 2.5, 5.0, 10.0})
    if (maal * e.wacht_ms < herstel) laatheden.push_back(static_cast<int>(maal * e.wacht_ms));
  if (laatheden.empty() || herstel - 150 > laatheden.back()) laatheden.push_back(herstel - 150);
  for (const int laat : laatheden) {
    for (const bool kletsen : {false, true}) {
      SCOPED_TRACE(std::to_string(laat) + " ms laat" + (kletsen ? ", kletsend" : ""));
      sim::Opties o = proef::met(12.34, -2.5, false, kletsen);
      o.wisselend = true;
      o.traag_ms = laat;
      proef::Simulatie<P> s(e.type, o, true, {}, args...);
      ASSERT_TRUE(s.de);
      const auto begin = std::chrono::steady_clock::now();
      // reads until the last one's request is answered too: every late reply lands amid reads
      for (int i = 0; i < 4 || proef::ms_sinds(begin) < laat + 2 * e.wacht_ms + 300; ++i) {
        const bool afstand = i % 2 == 0;
        const auto [w, g] = lezen_met_gegeven(s, afstand);
        if (e.zonder_teller) continue;
        const auto& eigen = afstand ? g.afstanden : g.hellingen;
        EXPECT_TRUE(onder(w, eigen, e.marge) || fout(w))
            << "lezing " << i + 1 << " na " << proef::ms_sinds(begin) << " ms: \"" << w.tekst()
            << "\" is geen antwoord op een vraag van deze lezing " << lijst(eigen);
      }
    }
  }
  if (e.zonder_teller) return;
  proef::Simulatie<P> s(e.type, proef::met(12.34, -2.5, true), true, {}, args...);
  ASSERT_TRUE(s.de);
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(fout(i % 2 == 0 ? s.de->afstand() : s.de->helling_instant()));
  // once a reply owed is given up the unit is asked again, so every read of a silent unit takes its
  // whole wait; a read's own steps (the request, the line's check) may add a little to it
  EXPECT_LE(proef::ms_sinds(begin), proef::na_de_wacht(6 * e.wacht_ms) + 6 * 100) << "zes lezingen van een stille eenheid";
}

// A write to a unit: a preset and an overlay text.
struct Schrijven {
  const char* naam;
  void (*doen)(platform::de_stuurprogramma&);
};
constexpr Schrijven kSchrijven[] = {
    {"voorzetten",
     [](platform::de_stuurprogramma& de) {
       Waarde w(7.5);
       de.afstand(w);
     }},
    {"beeldtekst",
     [](platform::de_stuurprogramma& de) {
       Waarde x(2), y(3), t("PUT 12");
       de.zettekst_x_y(x, y, t);
     }},
};

// A write the unit does not acknowledge (a preset, an overlay text) did not reach it: it fails
// for its caller to show, as a read fails, with the message switch off; one the unit acknowledges
// returns. A write the unit refuses (NAK) fails alike and leaves the line free: the next read
// gets its value at once. A unit whose protocol answers no write is sent it
// all the same.
template <class P, class... A>
void schrijf_proeven(const Eenheid& e, A... args) {
  struct Antwoord {
    const char* naam;
    bool stil, weigeren;
  };
  constexpr Antwoord kAntwoorden[] = {
      {"de eenheid bevestigt", false, false}, {"de eenheid antwoordt niet", true, false}, {"de eenheid weigert", false, true}};
  for (const Antwoord& antwoord : kAntwoorden) {
    // only a unit whose protocol has a refusal refuses
    if (antwoord.weigeren && !P(args...).kent_weigering()) continue;
    for (const Schrijven& schrijven : kSchrijven) {
      // a unit without a counter takes no preset
      if (e.zonder_teller && schrijven.doen == kSchrijven[0].doen) continue;
      SCOPED_TRACE(std::string(schrijven.naam) + ", " + antwoord.naam);
      sim::Opties o = proef::met(12.34, -2.5, antwoord.stil);
      o.weigeren = antwoord.weigeren;
      proef::Simulatie<P> s(e.type, o, true, {}, args...);
      ASSERT_TRUE(s.de);
      const auto verzoeken = [&] {
        std::lock_guard l(s.m);
        return std::count_if(s.verloop.begin(), s.verloop.end(), [](const std::string& r) { return r.rfind("< ", 0) == 0; });
      };
      // what the opening sent has come
      proef::wacht_tot([&] { return verzoeken() >= e.bij_openen; });
      const auto voor = verzoeken();
      std::string fout_tekst;
      try {
        schrijven.doen(*s.de);
      } catch (const platform::Schrijffout& f) {
        fout_tekst = f.what();
      }
      EXPECT_EQ(fout_tekst.empty(), !(antwoord.stil || antwoord.weigeren) || !e.bevestigt) << fout_tekst;
      EXPECT_TRUE(proef::wacht_tot([&] { return verzoeken() > voor; })) << "het schrijven werd niet verzonden";
      // (the refusal's own words are the drivers' tests' to hold: on a busy machine a refusal later
      // than the unit's short wait reads as silence, and fails alike)
      if (!antwoord.weigeren) continue;
      if (!e.zonder_teller) {
        const Waarde w = s.de->afstand();
        EXPECT_NEAR(w.getal(), 12.34, e.marge) << "\"" << w.tekst() << "\" na de weigering";
      }
    }
  }
}

// A write whose acknowledgement comes late but while it is still owed (3 s from the write, a second
// past a longer wait) is done: the driver awaits it as long as a reply is owed, however long its
// own wait for it. Acknowledgements half again and three times the driver's wait late and just
// before the owed time ends make a preset and an overlay text done, and the read after the preset
// gives the preset distance. An acknowledgement that comes after that time, or never (the unit took
// the write, its acknowledgement was lost on the line), fails an overlay text; a preset is read back
// from the unit's counter first, and is done when the counter holds it. The read after a write gets the unit's own value or
// -999, never a late acknowledgement.
template <class P, class... A>
void bevestiging_proeven(const Eenheid& e, A... args) {
  if (!e.bevestigt) return;
  constexpr int kKwijt = -1;
  const int owed = std::max(kader::kHerstelMs, e.schrijf_ms + 1000);
  std::vector<int> laatheden;
  for (double maal : {1.5, 3.0})
    if (maal * e.schrijf_ms < owed - 600) laatheden.push_back(static_cast<int>(maal * e.schrijf_ms));
  laatheden.insert(laatheden.end(), {owed - 400, owed + 600, kKwijt});
  for (const int laat : laatheden) {
    const bool binnen = laat != kKwijt && laat < owed;
    for (const Schrijven& schrijven : kSchrijven) {
      const bool voorzetten = schrijven.doen == kSchrijven[0].doen;
      // a unit without a counter takes no preset; the acknowledgements of the opening's own
      // writes, past the owed time, would come as the write's
      if (e.zonder_teller && voorzetten) continue;
      if (!binnen && e.bij_openen > 0) continue;
      SCOPED_TRACE(std::string(schrijven.naam) + ", bevestiging " +
                   (laat == kKwijt ? std::string("kwijt") : std::to_string(laat) + " ms laat"));
      sim::Opties o = proef::met(12.34, -2.5);
      o.bevestiging_traag_ms = std::max(laat, 0);
      o.bevestiging_kwijt = laat == kKwijt;
      proef::Simulatie<P> s(e.type, o, true, {}, args...);
      ASSERT_TRUE(s.de);
      std::string fout_tekst;
      try {
        schrijven.doen(*s.de);
      } catch (const platform::Schrijffout& f) {
        fout_tekst = f.what();
      }
      // (an acknowledgement past the owed time holds the unit's reply to the read-back behind it,
      // as a unit answers in order: the preset is done where the read's wait outlasts that, and
      // fails as the overlay text does where it does not)
      const bool gedaan = voorzetten && !binnen && laat != kKwijt ? fout_tekst.empty() : binnen || voorzetten;
      EXPECT_EQ(fout_tekst.empty(), gedaan) << fout_tekst;
      if (e.zonder_teller) continue;
      const Waarde w = s.de->afstand();
      if (voorzetten && gedaan)
        EXPECT_NEAR(w.getal(), 7.5, e.marge) << "\"" << w.tekst() << "\" na het voorzetten";
      else if (voorzetten)
        EXPECT_TRUE(onder(w, {7.5}, e.marge) || fout(w)) << "\"" << w.tekst() << "\" na het voorzetten";
      else
        EXPECT_TRUE(onder(w, {12.34}, e.marge) || fout(w)) << "\"" << w.tekst() << "\" na de beeldtekst";
    }
  }
}

// A unit that lost a request is read again without the crew: once the reply owed is given up
// (the unit's recovery time), the line is drained and the unit asked again. One request lost on
// the line with every later one answered on time, and a unit switched on 2 s after the port
// opened: readings come back within a few seconds (3 s, a second past a longer wait, two waits
// for Kavu's 2 s, and a little more for the reads), and every value is the unit's for that read's
// own request, or -999. A write made while a read's reply is late waits for the line and reaches the unit, or
// fails for its caller to show: a preset and an overlay text.
template <class P, class... A>
void herstel_proeven(const Eenheid& e, A... args) {
  struct Geval {
    const char* naam;
    int overslaan;
    int aan_na_ms;
  };
  constexpr Geval kGevallen[] = {{"een verzoek verloren", 1, 0}, {"2 s na het openen aangezet", 0, 2000}};
  for (const Geval& geval : kGevallen) {
    if (e.zonder_teller) break;
    SCOPED_TRACE(geval.naam);
    sim::Opties o = proef::met(12.34, -2.5);
    o.wisselend = true;
    // the request lost is the first read's, after the opening's own
    o.overslaan = geval.overslaan > 0 ? geval.overslaan + e.bij_openen : 0;
    o.aan_na_ms = geval.aan_na_ms;
    proef::Simulatie<P> s(e.type, o, true, {}, args...);
    ASSERT_TRUE(s.de);
    const auto begin = std::chrono::steady_clock::now();
    // the first reading back within a few seconds of the lost request, or of the unit switched on
    const int terug = std::max(std::max(e.herstel_ms, e.wacht_ms + 1000), geval.aan_na_ms) + 1500;
    const int binnen = terug + 4 * e.wacht_ms + 1500;
    int waren = 0;
    std::int64_t eerste = -1;
    for (int i = 0; waren < 3 && proef::ms_sinds(begin) < binnen; ++i) {
      const bool afstand = i % 2 == 0;
      const auto [w, g] = lezen_met_gegeven(s, afstand);
      const auto& eigen = afstand ? g.afstanden : g.hellingen;
      const bool waar = onder(w, eigen, e.marge);
      waren += waar;
      // (a unit switched on while the opening's writes await their acknowledgements is read at once)
      if (i == 0 && !e.herhaalt && (geval.overslaan > 0 || e.bij_openen == 0)) {
        EXPECT_FALSE(waar) << "de eerste lezing ging niet verloren";
      }
      // once a repeat answered, the unit is asked again: no -999 without asking it
      if (e.herhaalt && geval.overslaan > 0 && eerste >= 0) {
        EXPECT_TRUE(waar) << "lezing " << i + 1 << " na " << proef::ms_sinds(begin) << " ms, na een antwoord op een herhaling";
      }
      if (waar && eerste < 0) eerste = proef::ms_sinds(begin);
      EXPECT_TRUE(waar || fout(w)) << "lezing " << i + 1 << " na " << proef::ms_sinds(begin) << " ms: \""
                                   << w.tekst() << "\" is geen antwoord op een vraag van deze lezing " << lijst(eigen);
    }
    EXPECT_EQ(waren, 3) << "lezingen binnen " << binnen << " ms";
    EXPECT_LE(eerste, terug) << "de eerste lezing terug na " << eerste << " ms";
    if (std::getenv("HERSTEL_TIJDEN")) std::printf("%s: eerste lezing na %lld ms\n", geval.naam, static_cast<long long>(eerste));
  }

  for (const Schrijven& schrijven : kSchrijven) {
    // a unit without a counter takes no preset
    if (e.zonder_teller && schrijven.doen == kSchrijven[0].doen) continue;
    SCOPED_TRACE(schrijven.naam);
    sim::Opties o = proef::met(12.34, -2.5);
    o.traag_ms = static_cast<int>(2.5 * e.wacht_ms);
    proef::Simulatie<P> s(e.type, o, true, {}, args...);
    ASSERT_TRUE(s.de);
    if (!e.zonder_teller) {
      EXPECT_TRUE(fout(s.de->afstand())) << "het antwoord komt na de wachttijd";
    }
    const auto verzoeken = [&] {
      std::lock_guard l(s.m);
      return std::count_if(s.verloop.begin(), s.verloop.end(), [](const std::string& r) { return r.rfind("< ", 0) == 0; });
    };
    const auto voor = verzoeken();
    // sent, or failed for the caller to show (a preset the unit's late data line is needed for)
    try {
      schrijven.doen(*s.de);
    } catch (const std::exception&) {
      continue;
    }
    EXPECT_TRUE(proef::wacht_tot([&] { return verzoeken() > voor; })) << "het schrijven bereikte de eenheid niet";
  }
}

// Each unit once: its simulator, its driver's wait and margin, and the simulator's own choice. A
// unit runs the reads of one request each, the late replies and the recovery.
#define EENHEID(naam, Sim, ...)                                                   \
  TEST(EenVerzoek, naam) { proeven<Sim>(__VA_ARGS__); }                          \
  TEST(LaatAntwoord, naam) { laat_proeven<Sim>(__VA_ARGS__); }                   \
  TEST(Herstel, naam) { herstel_proeven<Sim>(__VA_ARGS__); }                     \
  TEST(Schrijven, naam) { schrijf_proeven<Sim>(__VA_ARGS__); }                  \
  TEST(LateBevestiging, naam) { bevestiging_proeven<Sim>(__VA_ARGS__); }

EENHEID(Tolm_SV, sim::TolmSv, Eenheid{10, 300, 0.006, false, true, 2, false, 3000, 0, 100}, sim::TolmSv::Soort::tolm_sv)
EENHEID(Tolm, sim::TolmSv, Eenheid{4, 200, 0.006, false, true, 0, false, 3000, 0, 100}, sim::TolmSv::Soort::tolm)
EENHEID(Brelix, sim::TolmSv, Eenheid{8, 300, 0.006, true}, sim::TolmSv::Soort::brelix)
EENHEID(Kavu, sim::KavuProtocol, Eenheid{3, 2000, 0.06, false, true, 0, false, 6000, 0, 2000})
EENHEID(Vokarel, sim::VokarelProtocol, Eenheid{1, 30, 0.06, false, false}, false)
EENHEID(Vokarel_ZOR10, sim::VokarelProtocol, Eenheid{14, 300, 0.06, false, false}, true)
EENHEID(Zandrift, sim::ZandriftProtocol, Eenheid{2, 1050, 0.06, false, false, 0, true, 4200, 150}, 0)
EENHEID(EDE7, sim::Ede7Protocol, Eenheid{9, 900, 0.06, false, true, 0, true, 3000, 300, 600})
EENHEID(Vyn, sim::VynProtocol, Eenheid{5, 1200, 0.06, false, true, 0, false, 3000, 0, 1200}, false)
EENHEID(Dumo_nieuw, sim::DumoProtocol, Eenheid{7, 250, 0.006, false, true, 0, false, 3000, 0, 50}, false)
EENHEID(Dumo_nieuwer, sim::DumoProtocol, Eenheid{6, 250, 0.006, false, true, 0, false, 3000, 0, 100}, true)

#undef EENHEID

namespace {

// Counts the lines written to it, for a unit that must know which read of a run asked it.
class Regelteller : public std::streambuf {
 public:
  std::atomic<int> regels{0};
  std::string tekst() {
    std::lock_guard l(m_);
    return tekst_;
  }

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    std::lock_guard l(m_);
    tekst_.push_back(static_cast<char>(c));
    if (c == '\n') ++regels;
    return c;
  }

 private:
  std::mutex m_;
  std::string tekst_;
};

// A Tolm unit of its own, apart from the simulators: it acknowledges every frame, answers a
// distance (code 48) or inclination (code 251) read late, in halves or at once, and between its
// replies it chatters a display text without end. Each read's value is new; it notes which line
// of the run's output was next when the read came. Like a real unit it answers in the order it
// was asked.
// How it may be set: writes and switches acknowledged this late, every read answered at once this
// late (none: late, in halves or at once, in turn), values whose last byte is ETX (so that a reply
// taken one byte early still closes like one), chatter between replies.
struct Gedrag {
  int bevestiging_ms = 5;
  std::optional<int> lees_ms;
  bool etx_in_waarde = false;
  bool kletsen = true;
};
struct LosseTolm {
  const Gedrag gedrag;
  struct Vraag {
    int regel;  // the output line of the read that asked
    int code;
    double waarde;
  };
  sim::PtyPaar pty;
  const Regelteller& teller;
  std::mutex m;
  std::vector<Vraag> vragen;
  std::atomic<bool> stoppen{false};
  std::thread draad;

  explicit LosseTolm(const Regelteller& t, Gedrag g = {}) : gedrag(g), teller(t), draad([this] { draaien(); }) {}
  ~LosseTolm() {
    stoppen = true;
    draad.join();
  }

  static std::string vier(double v) {
    const auto u = std::bit_cast<std::uint32_t>(static_cast<float>(v));
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
  }

  void draaien() {
    // how late each read is answered in turn (ms), and whether in two halves 150 ms apart
    const std::pair<int, bool> vertraging[] = {{60, false}, {1350, false}, {100, true}, {40, false}, {1450, true}, {80, false}};
    std::deque<std::pair<std::int64_t, std::string>> wachtrij;
    std::string buffer;
    int lezingen = 0;
    const auto nu = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    std::int64_t gebabbel = nu();
    while (!stoppen) {
      buffer += pty.lezen(1, 5);
      for (;;) {
        const auto b = buffer.find('\x02');
        if (b == std::string::npos || buffer.size() < b + 5) break;
        const std::size_t n = static_cast<unsigned char>(buffer[b + 3]);
        if (buffer.size() < b + 6 + n) break;
        const int code = static_cast<unsigned char>(buffer[b + 1]);
        const bool lezen = buffer[b + 2] == 1 && (code == 48 || code == 251);
        buffer.erase(0, b + 6 + n);
        if (!lezen) {
          wachtrij.emplace_back(nu() + gedrag.bevestiging_ms, "\x06");
          continue;
        }
        const int k = lezingen++;
        double w = code == 48 ? 20 + 0.25 * k : (k % 2 ? 1 : -1) * (1 + 0.1 * k);
        if (gedrag.etx_in_waarde)
          w = std::bit_cast<float>((std::bit_cast<std::uint32_t>(static_cast<float>(w)) & ~0xFFu) | 0x03u);
        {
          std::lock_guard l(m);
          vragen.push_back({teller.regels.load(), code, w});
        }
        const auto [ms, gesplitst] = gedrag.lees_ms ? std::pair{*gedrag.lees_ms, false} : vertraging[k % 6];
        const std::string antwoord = "\x06" + vier(w) + "\x03";
        if (gesplitst) {
          wachtrij.emplace_back(nu() + ms, antwoord.substr(0, 3));
          wachtrij.emplace_back(nu() + ms + 150, antwoord.substr(3));
        } else {
          wachtrij.emplace_back(nu() + ms, antwoord);
        }
      }
      while (!wachtrij.empty() && wachtrij.front().first <= nu()) {
        pty.schrijven(wachtrij.front().second);
        wachtrij.pop_front();
      }
      // it chatters between its replies, never inside one
      if (gedrag.kletsen && wachtrij.empty() && nu() >= gebabbel) {
        pty.schrijven("12.9 m\r");
        gebabbel = nu() + 40;
      }
    }
  }
};

// de-proef run on the loaded drivers, its output counted line by line as the unit sees it: the
// lines it printed. With `schrijven_mag_falen` a preset the unit acknowledged too late may fail,
// as the unit's silence; no other call.
std::vector<std::string> de_proef_regels(const std::vector<std::string>& args, Regelteller& teller,
                                         bool schrijven_mag_falen = false) {
  std::ostream uit(&teller);
  std::ostringstream fout;
  const int code = de_proef::draaien(args, uit, fout, [](int t, std::string* w) { return Module1::data_unit_maken(t, w); });
  if (schrijven_mag_falen && code == 1) {
    std::istringstream in(fout.str());
    for (std::string r; std::getline(in, r);)
      EXPECT_EQ(r, "afstand: " + kader::tekst::geen_reactie());
  } else {
    EXPECT_EQ(code, 0) << fout.str();
  }
  std::vector<std::string> regels;
  std::istringstream in(teller.tekst());
  for (std::string r; std::getline(in, r);) regels.push_back(r);
  return regels;
}

// The readings among de-proef's lines, each checked to be the value the unit gave to that read's
// own request (distance on the even reads, inclination on the odd ones); -999 is no reading.
int eigen_lezingen(const std::vector<std::string>& regels, LosseTolm& eenheid) {
  std::lock_guard l(eenheid.m);
  int waren = 0;
  for (int i = 0; i < static_cast<int>(regels.size()); ++i) {
    SCOPED_TRACE("lezing " + std::to_string(i + 1) + ": " + regels[static_cast<std::size_t>(i)]);
    const double v = platform::leidend_getal(regels[static_cast<std::size_t>(i)]);
    if (v == -999) continue;
    const int eigen_code = i % 2 ? 251 : 48;
    bool gevonden = false;
    for (const auto& vr : eenheid.vragen)
      gevonden = gevonden || (vr.regel == i && vr.code == eigen_code && std::fabs(vr.waarde - v) < 0.006);
    EXPECT_TRUE(gevonden) << "geen antwoord op de eigen vraag van deze lezing";
    ++waren;
  }
  return waren;
}

}  // namespace

// de-proef against that unit: every value it prints is the one the unit gave to that read's own
// request, or -999.
TEST(EenVerzoek, DeProefTegenEenLosseEenheid) {
  testsupport::Omgeving o;
  proef::componenten_naast_de_tests();
  Regelteller teller;
  LosseTolm eenheid(teller);
  std::vector<std::string> args = {"--type", "10", "--poort", eenheid.pty.pad()};
  constexpr int kLezingen = 14;
  for (int i = 0; i < kLezingen; ++i) args.push_back(i % 2 ? "helling_instant" : "afstand");
  const std::vector<std::string> regels = de_proef_regels(args, teller);
  ASSERT_EQ(regels.size(), static_cast<std::size_t>(kLezingen)) << teller.tekst();
  EXPECT_GE(eigen_lezingen(regels, eenheid), 3);
}

// A write whose acknowledgement comes after the driver's wait stays outstanding like a late read:
// the read after it is never given that acknowledgement as the start of its own reply. The
// unit's values end in the byte ETX, so that a reply taken one byte early would still look whole
// and give another number (a value near 0). The acknowledgement comes after the write's wait of
// 100 ms and well before the read looks for its reply, after the read's own wait for it (a stray
// ACK just before the read's reply), and long after; the reads come at once, or late by turns,
// in halves.
TEST(EenVerzoek, LateBevestigingVanEenSchrijfopdracht) {
  testsupport::Omgeving o;
  proef::componenten_naast_de_tests();
  struct Geval {
    int bevestiging_ms;
    std::optional<int> lees_ms;
    int minstens;  // readings of the six, at least
  };
  constexpr int kLezingen = 6;
  // an acknowledgement later than a read's wait holds that read's reply behind it: -999, never a wrong value
  const Geval gevallen[] = {{180, 40, kLezingen - 2}, {600, 40, 0}, {600, std::nullopt, 0}, {1300, std::nullopt, 0}};
  for (const int type : {10, 4}) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE("type " + std::to_string(type) + ", bevestiging " + std::to_string(g.bevestiging_ms) + " ms, lezing " +
                   (g.lees_ms ? std::to_string(*g.lees_ms) + " ms" : std::string("laat of in helften")));
      Regelteller teller;
      LosseTolm eenheid(teller, {.bevestiging_ms = g.bevestiging_ms, .lees_ms = g.lees_ms, .etx_in_waarde = true,
                                 .kletsen = false});
      std::vector<std::string> args = {"--type", std::to_string(type), "--poort", eenheid.pty.pad()};
      for (int i = 0; i < kLezingen; ++i) {
        args.push_back("afstand=" + std::to_string(3 + i));
        args.push_back(i % 2 ? "helling_instant" : "afstand");
      }
      // a write acknowledged after its wait fails as the unit's silence does
      const std::vector<std::string> regels = de_proef_regels(args, teller, true);
      ASSERT_EQ(regels.size(), static_cast<std::size_t>(kLezingen)) << teller.tekst();
      // a reply that a busy machine delayed past the read's wait is no reading; any value given
      // is the read's own
      EXPECT_GE(eigen_lezingen(regels, eenheid), g.minstens) << teller.tekst();
    }
  }
}

// A write the unit acknowledges 120 to 200 ms late (a slow line, a USB serial adapter) is done, not
// failed: its acknowledgement is awaited as long as a reply is owed, and the read after it gets
// the unit's own value for its own request.
TEST(EenVerzoek, LateBevestigingMaaktHetSchrijvenAf) {
  testsupport::Omgeving o;
  proef::componenten_naast_de_tests();
  for (const int type : {10, 4}) {
    for (const int laat : {120, 150, 200}) {
      SCOPED_TRACE("type " + std::to_string(type) + ", bevestiging " + std::to_string(laat) + " ms");
      Regelteller teller;
      LosseTolm eenheid(teller, {.bevestiging_ms = laat, .lees_ms = 40, .kletsen = false});
      platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pty.pad());
      auto de = proef::geopend_op_com1(type);
      ASSERT_TRUE(de);
      Waarde w(3.5);
      std::string fout_tekst;
      try {
        de->afstand(w);
      } catch (const platform::Schrijffout& f) {
        fout_tekst = f.what();
      }
      EXPECT_EQ(fout_tekst, "");
      const Waarde gelezen = de->afstand();
      std::lock_guard l(eenheid.m);
      ASSERT_FALSE(eenheid.vragen.empty());
      // a reply a busy machine delayed past the read's wait is no reading (-999); a value given is
      // the unit's own for this request
      if (gelezen.getal() != -999) {
        EXPECT_NEAR(gelezen.getal(), eenheid.vragen.back().waarde, 0.006) << "\"" << gelezen.tekst() << "\"";
      }
    }
  }
}

namespace {

// A Kavu unit of its own: it acknowledges every frame, answers each data-line read 600 ms late
// with a line of new values (a distance that grows, an inclination that changes sign), and
// chatters a counter text without end, except for the 300 ms before a reply is due: a read that
// starts then finds the line quiet when that reply comes. It notes how many reads it had when
// each value was given.
struct LosseKavu {
  struct Antwoord {
    int vraag;  // counted from 0
    double afstand, helling;
  };
  sim::PtyPaar pty;
  std::mutex m;
  std::vector<Antwoord> antwoorden;
  std::atomic<bool> stoppen{false};
  std::thread draad;

  LosseKavu() : draad([this] { draaien(); }) {}
  ~LosseKavu() {
    stoppen = true;
    draad.join();
  }
  int vragen() {
    std::lock_guard l(m);
    return static_cast<int>(antwoorden.size());
  }

  static std::string veld(double d, bool afstand) {
    char b[16];
    if (afstand)
      std::snprintf(b, sizeof b, "%c%06.2f", d < 0 ? '-' : '+', std::fabs(d));
    else
      std::snprintf(b, sizeof b, "%7.2f", d);
    std::string s = b;
    for (char& c : s)
      if (c == '.') c = ',';
    return s;
  }

  void draaien() {
    const auto nu = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    std::deque<std::pair<std::int64_t, std::string>> wachtrij;
    std::string buffer;
    std::int64_t gebabbel = nu();
    while (!stoppen) {
      buffer += pty.lezen(1, 5);
      for (auto eind = buffer.find('\r'); eind != std::string::npos; eind = buffer.find('\r')) {
        const std::string f = buffer.substr(0, eind + 1);
        buffer.erase(0, eind + 1);
        const auto stx = f.find('\x02');
        if (stx == std::string::npos || f.size() < stx + 4) continue;
        if (f[stx + 2] != 'S') {
          wachtrij.emplace_back(nu() + 5, std::string("\x02" "A\r"));
          continue;
        }
        std::lock_guard l(m);
        const int k = static_cast<int>(antwoorden.size());
        const Antwoord a{k, 20 + 0.25 * k, (k % 2 ? 1 : -1) * (1 + 0.1 * k)};
        antwoorden.push_back(a);
        std::string regel = "08:09:14 10:15 L:" + veld(a.afstand, true) + "m Nr:000" + veld(a.helling, false) + " ";
        regel.resize(40, ' ');
        wachtrij.emplace_back(nu() + 600, "\x02" + regel);
      }
      while (!wachtrij.empty() && wachtrij.front().first <= nu()) {
        pty.schrijven(wachtrij.front().second);
        wachtrij.pop_front();
      }
      const bool stilte = !wachtrij.empty() && wachtrij.front().first - nu() < 300;
      if (!stilte && nu() >= gebabbel) {
        pty.schrijven("12.34 m\r");
        gebabbel = nu() + 20;
      }
    }
  }
};

}  // namespace

// A Kavu unit that chatters: its chatter is no data line, so a read waits for the whole line its
// own request brings and never takes a line that an earlier read's request brought late.
TEST(EenVerzoek, KletsendeKavuZonderEcho) {
  testsupport::Omgeving o;
  proef::componenten_naast_de_tests();
  LosseKavu eenheid;
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pty.pad());
  auto poort = std::make_shared<platform::CommPoort>();
  auto de = proef::geopend_op_com1(3, poort);
  ASSERT_TRUE(de);
  int waren = 0;
  for (int i = 0; i < 12; ++i) {
    const bool afstand = i % 2 == 0;
    SCOPED_TRACE(std::string(afstand ? "afstand" : "helling") + ", lezing " + std::to_string(i + 1));
    const int van = eenheid.vragen();
    const Waarde w = afstand ? de->afstand() : de->helling_instant();
    std::vector<double> eigen;
    {
      std::lock_guard l(eenheid.m);
      for (const auto& a : eenheid.antwoorden)
        if (a.vraag >= van) eigen.push_back(afstand ? a.afstand : a.helling);
    }
    const bool waar = onder(w, eigen, 0.006);
    waren += waar;
    EXPECT_TRUE(waar || fout(w)) << "\"" << w.tekst() << "\" is geen antwoord op een vraag van deze lezing "
                                 << lijst(eigen);
  }
  // the replies come well within the wait: the chatter around them costs none
  EXPECT_EQ(waren, 12);
}
