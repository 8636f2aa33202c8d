#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "platform/waarde.h"
#include "sim/basis/simulator.h"

#include <atomic>
#include <csignal>
#include <thread>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>

namespace {
// A unit whose commands end in ETX: "S<text>" puts a screen line, anything else answers "OK".
class Eenvoudig : public sim::Protocol {
 public:
  int de_type() const override { return 10; }
  std::vector<Stap> verwerken(std::string& buffer, sim::Toestand& t) override {
    std::vector<Stap> stappen;
    for (auto eind = buffer.find('\x03'); eind != std::string::npos; eind = buffer.find('\x03')) {
      Stap s;
      s.opdracht = buffer.substr(0, eind + 1);
      buffer.erase(0, eind + 1);
      if (s.opdracht[0] == 'S')
        s.scherm.push_back(s.opdracht.substr(1, s.opdracht.size() - 2));
      else if (s.opdracht[0] == 'D')
        s.antwoord = platform::getal_tekst(t.afstand) + " " + platform::getal_tekst(t.helling) + "\r";
      else
        s.antwoord = "OK\r";
      stappen.push_back(s);
    }
    return stappen;
  }
};

// A simulator running in this process, its log lines collected.
struct Lopend {
  Eenvoudig protocol;
  std::mutex m;
  std::vector<std::string> regels;
  std::future<int> klaar;

  explicit Lopend(std::vector<std::string> args) {
    klaar = std::async(std::launch::async, [this, args] {
      return sim::sim_main(args, protocol, [this](const std::string& r) {
        std::lock_guard l(m);
        regels.push_back(r);
      });
    });
    EXPECT_TRUE(wacht([&] { return !regels.empty(); }));
  }
  ~Lopend() {
    if (klaar.valid()) stoppen();
  }
  int stoppen() {
    ::kill(::getpid(), SIGTERM);
    EXPECT_EQ(klaar.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    return klaar.get();
  }
  // Waits, bounded, until the log satisfies `f`.
  bool wacht(const std::function<bool()>& f, int limiet_ms = 2000) {
    const auto eind = platform::systeemklok().ms() + limiet_ms;
    for (;;) {
      {
        std::lock_guard l(m);
        if (f()) return true;
      }
      if (platform::systeemklok().ms() > eind) return false;
      platform::systeemklok().slapen(5);
    }
  }
  bool heeft(const std::string& regel, int limiet_ms = 2000) {
    return wacht([&] { return std::find(regels.begin(), regels.end(), regel) != regels.end(); }, limiet_ms);
  }
  std::string pad() {
    std::lock_guard l(m);
    return regels.at(0);
  }
  std::vector<std::string> lijst() {
    std::lock_guard l(m);
    return regels;
  }
};

std::unique_ptr<platform::CommPoort> poort_op(const std::string& pad) {
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM9", pad);
  auto p = std::make_unique<platform::CommPoort>();
  p->CommPort(9);
  return p;
}
}  // namespace

TEST(Simulatorbasis, PathLineThenTheMarkedLog) {
  testsupport::Omgeving o;
  Lopend sim({"--afstand", "2.5"});
  EXPECT_EQ(sim.pad().rfind("/dev/", 0), 0u);
  auto p = poort_op(sim.pad());
  p->Settings("4800,o,8,1");
  p->PortOpen(true);
  EXPECT_TRUE(sim.heeft("= 4800,o,8,1 0"));
  p->Output("A\x03");
  EXPECT_TRUE(sim.heeft("< 41 03"));
  EXPECT_TRUE(sim.heeft("> 4F 4B 0D"));
  EXPECT_EQ(p->wacht_op_invoer(3, 1000), 3);
  EXPECT_EQ(p->Input(), "OK\r");
  p->Output("SHallo\x03");
  EXPECT_TRUE(sim.heeft("| Hallo"));
  p->PortOpen(false);
  EXPECT_EQ(sim.stoppen(), 0);  // SIGTERM ends it
}

TEST(Simulatorbasis, OptionsSetUpSilenceChatterAndSlowness) {
  testsupport::Omgeving o;
  {
    Lopend sim({"--instellen", "--stil", "--koppeling", o.pad("de")});
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "DE"), "10");
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "DE_poort"), "1");
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "Poorten", "COM1"), sim.pad());
    EXPECT_EQ(std::filesystem::read_symlink(o.pad("de")).string(), sim.pad());
    auto p = poort_op(o.pad("de"));
    p->PortOpen(true);
    p->Output("A\x03");
    EXPECT_TRUE(sim.heeft("< 41 03"));
    EXPECT_EQ(p->wacht_op_invoer(1, 100), 0);
    for (const auto& r : sim.lijst()) EXPECT_NE(r.rfind("> ", 0), 0u) << r;
  }
  EXPECT_FALSE(std::filesystem::exists(o.pad("de")));
  {
    Lopend sim({"--kletsen", "--afstand", "3"});
    EXPECT_TRUE(sim.wacht([&] { return std::count(sim.regels.begin(), sim.regels.end(), "> 33 0D") >= 3; }));
  }
  {
    Lopend sim({"--traag", "150"});
    auto p = poort_op(sim.pad());
    p->PortOpen(true);
    const auto begin = platform::systeemklok().ms();
    p->Output("A\x03");
    EXPECT_EQ(p->wacht_op_invoer(3, 2000), 3);
    EXPECT_GE(platform::systeemklok().ms() - begin, 150);
  }
  {
    // a unit whose protocol has no refusal takes no --weigeren
    Lopend sim({"--weigeren"});
    EXPECT_TRUE(sim.heeft("fout: --weigeren: deze eenheid kent geen weigering van een opdracht"));
    EXPECT_EQ(sim.klaar.get(), 1);
  }
  std::string fout;
  const auto weigeren = sim::opties_lezen({"--weigeren"}, fout);
  ASSERT_TRUE(weigeren);
  EXPECT_TRUE(weigeren->weigeren);
  EXPECT_FALSE(sim::opties_lezen({"--onzin"}, fout));
  EXPECT_NE(fout.find("--onzin"), std::string::npos);
  EXPECT_FALSE(sim::opties_lezen({"--traag"}, fout));
}

// A chattering unit that answers in two halves never chatters between them: its reply stays one
// piece on the line, as a unit's own output does, so that no driver could take chatter inside a
// well-formed reply for part of it.
TEST(Simulatorbasis, ChatterNeverFallsInsideAReplyInHalves) {
  testsupport::Omgeving o;
  Lopend sim({"--kletsen", "--gesplitst", "80", "--afstand", "3"});
  auto p = poort_op(sim.pad());
  p->PortOpen(true);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("antwoord " + std::to_string(i + 1));
    p->Output("A\x03");
    // read until the whole reply is in and the unit chattered after it, however the line's bytes
    // come in pieces on a busy machine
    std::string lijn;
    const auto compleet = [&] {
      const auto ok = lijn.find("OK\r");
      return ok != std::string::npos && lijn.find("3\r", ok) != std::string::npos;
    };
    const auto eind = platform::systeemklok().ms() + 5000;
    while (!compleet() && platform::systeemklok().ms() < eind)
      if (p->wacht_op_invoer(1, 100) > 0) lijn += p->Input();
    EXPECT_NE(lijn.find("OK\r"), std::string::npos) << lijn;
    EXPECT_NE(lijn.find("3\r"), std::string::npos) << "de eenheid kletste niet";
  }
}

// The camera moves while the simulator runs: --rijden drives the distance (here backwards),
// --hellen sways the inclination about its value, and the keys step both.
TEST(Simulatorbasis, TheCameraDrivesSwaysAndStepsByKey) {
  testsupport::Omgeving o;
  std::string fout;
  const auto opties = sim::opties_lezen({"--afstand", "5", "--rijden", "-50", "--hellen", "--helling", "2"}, fout);
  ASSERT_TRUE(opties) << fout;
  EXPECT_EQ(opties->rijden_cm_s, -50);
  EXPECT_TRUE(opties->hellen);
  Eenvoudig protocol;
  std::mutex m;
  std::vector<std::string> log;
  // The test's clock starts before the unit does: the time it shows is never shorter than the
  // time the camera drove, however late a busy machine runs either of them.
  const auto begin = platform::systeemklok().ms();
  sim::Simulator s(protocol, *opties, [&](const std::string& r) {
    std::lock_guard l(m);
    log.push_back(r);
  });
  std::atomic<bool> stoppen{false};
  std::thread draad;
  auto p = poort_op(s.pad());
  p->PortOpen(true);
  // A reading with the clock just before the question went and just after the answer came.
  struct Lezing {
    double afstand, helling;
    std::int64_t voor, na;
  };
  const auto lees = [&](const std::function<void()>& na_de_vraag = {}) {
    Lezing l{};
    l.voor = platform::systeemklok().ms();
    p->Output("D\x03");
    if (na_de_vraag) na_de_vraag();
    std::string a;
    while (a.find('\r') == std::string::npos && p->wacht_op_invoer(1, 5000) > 0) a += p->Input();
    l.na = platform::systeemklok().ms();
    // each number read apart: read as one text, "5 2" would be fifty-two
    const auto spatie = a.find(' ');
    l.afstand = platform::leidend_getal(a.substr(0, spatie));
    l.helling = platform::leidend_getal(a.substr(spatie + 1));
    return l;
  };
  const auto s_tussen = [](std::int64_t van, std::int64_t tot) { return double(tot - van) / 1000; };
  // The unit writes its distance with two decimals: a reading may lie half a centimetre off.
  constexpr double kAfronding = 0.0051;
  // The first question waits on the line before the unit runs, as on a machine that starts the
  // unit's thread late: it is answered where the camera starts, in whole numbers.
  const Lezing l0 = lees([&] { draad = std::thread([&] { s.draaien(stoppen); }); });
  EXPECT_NEAR(l0.afstand, 5.0, kAfronding);
  EXPECT_NEAR(l0.helling, 2.0, 0.01);
  platform::systeemklok().slapen(400);
  const Lezing l1 = lees();
  EXPECT_LT(l1.afstand, l0.afstand);
  EXPECT_GE(l1.afstand, 5 - 0.5 * s_tussen(begin, l1.na) - kAfronding);
  EXPECT_LE(l0.afstand, 5.0 + kAfronding);
  // driven back at 0.5 m/s between the two readings, for at least the time between them
  EXPECT_LE(l1.afstand - l0.afstand, -0.5 * s_tussen(l0.na, l1.voor) + 2 * kAfronding);
  EXPECT_NE(l1.helling, l0.helling);
  EXPECT_NEAR(l1.helling, 2, 1.0);
  // a key steps at once (+0.1 m twice), and the unit's log shows where the camera stands
  for (char c : std::string("++[x")) EXPECT_EQ(sim::toets(s, c), c != 'x') << c;
  const Lezing l2 = lees();
  EXPECT_LE(l2.afstand - l1.afstand, 0.2 - 0.5 * s_tussen(l1.na, l2.voor) + 2 * kAfronding);
  EXPECT_GE(l2.afstand - l1.afstand, 0.2 - 0.5 * s_tussen(l1.voor, l2.na) - 2 * kAfronding);
  EXPECT_NEAR(l2.helling, 2, 1.2);
  {
    std::lock_guard l(m);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& r) { return r.rfind("# afstand ", 0) == 0; }));
  }
  stoppen = true;
  draad.join();
}
