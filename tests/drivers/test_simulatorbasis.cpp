#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "sim/basis/simulator.h"

#include <csignal>
#include <filesystem>
#include <future>
#include <mutex>

namespace {
// A unit whose commands end in ETX: "S<text>" puts a screen line, anything else answers "OK".
class Eenvoudig : public sim::Protocol {
 public:
  int de_type() const override { return 10; }
  std::vector<Stap> verwerken(std::string& buffer, sim::Toestand&) override {
    std::vector<Stap> stappen;
    for (auto eind = buffer.find('\x03'); eind != std::string::npos; eind = buffer.find('\x03')) {
      Stap s;
      s.opdracht = buffer.substr(0, eind + 1);
      buffer.erase(0, eind + 1);
      if (s.opdracht[0] == 'S')
        s.scherm.push_back(s.opdracht.substr(1, s.opdracht.size() - 2));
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
  std::string fout;
  EXPECT_FALSE(sim::opties_lezen({"--onzin"}, fout));
  EXPECT_NE(fout.find("--onzin"), std::string::npos);
  EXPECT_FALSE(sim::opties_lezen({"--traag"}, fout));
}
