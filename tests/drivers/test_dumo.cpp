// The two Dumo drivers on the scripted port and the virtual clock: the exchange (leading ACK, one
// byte per write, the reply judged and acknowledged), every command frame of both units, position
// and text, the values read and preset, the slope profile and the video time.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/dumo_nieuw/dumo_nieuw.h"
#include "drivers/dataunit/dumo_nieuwer/dumo_nieuwer.h"
#include "drivers/proefpoort.h"
#include "sim/basis/simulator.h"
#include "platform/schrijffout.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

using dumo::Dumo;
using platform::Waarde;

namespace {
std::string dumo_b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s.push_back(static_cast<char>(x));
  return s;
}

// The writes of one exchange: the lone ACK, then each byte of `frame` on its own.
std::vector<std::string> los(const std::string& frame) {
  std::vector<std::string> w = {"06"};
  for (char c : frame) w.push_back(sim::hex(std::string(1, c)));
  return w;
}

// A reply of the unit: ACK and a frame around `data` with the header `kop`.
std::string antwoord(bool nieuwer, const std::string& kop, const std::string& data) {
  return dumo_b({6, nieuwer ? 1 : 2}) + kop + dumo_b({static_cast<int>(data.size()), 0}) + data + dumo_b({nieuwer ? 4 : 3});
}

std::string telling(std::uint32_t n) { return dumo_b({int(n & 255), int((n >> 8) & 255), int((n >> 16) & 255), int(n >> 24)}); }

// A unit that never stops sending.
class KletsPoort : public proef::ScriptedPoort {
 public:
  using ScriptedPoort::ScriptedPoort;
  std::string Input() override { return PortOpen() ? "x" : ""; }
  int InBufferCount() override { return 1; }
};

// A driver of either unit on a scripted port, opened, with the opening's writes cleared.
struct DumoOpstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort;
  std::unique_ptr<Dumo> de;
  explicit DumoOpstelling(bool nieuwer, bool meldingen = false, bool open = true, bool kletsen = false)
      : poort(kletsen ? std::make_shared<KletsPoort>(klok) : std::make_shared<proef::ScriptedPoort>(klok)) {
    if (nieuwer)
      de = std::make_unique<dumo::clsDumo_nieuwer>(std::function<void(platform::Component&)>{}, klok);
    else
      de = std::make_unique<dumo::clsDumo_nieuw>(std::function<void(platform::Component&)>{}, klok);
    de->ComObject(poort);
    bool aan = open;
    if (open) de->OpenClose(aan);
    if (meldingen) de->meldingen();
  }
  std::vector<std::string> writes() {
    std::vector<std::string> h;
    for (const auto& s : std::exchange(poort->schrijfacties, {})) h.push_back(sim::hex(s));
    return h;
  }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

// Every one-command member on each unit: its frame after a lone ACK, one byte per write, the
// reply acknowledged; a member the unit lacks is an error and sends nothing.
TEST(Dumo, EveryCommandFrameOfBothUnits) {
  using Lid = std::function<void(Dumo&)>;
  struct Geval {
    const char* lid;
    Lid doe;
    std::optional<std::string> nieuw, nieuwer;  // none: the unit lacks the member
  };
  const std::nullopt_t geen = std::nullopt;
  auto veld = [](Dumo& d) {
    Waarde n("3");
    d.veld_wissel(n);
  };
  const std::vector<Geval> gevallen = {
      {"schermwissen", &Dumo::schermwissen, dumo_b({2, 24, 0, 0, 0, 3}), dumo_b({1, 0, 192, 1, 0, 16, 4})},
      {"cursor_links", &Dumo::cursor_links, dumo_b({2, 29, 0, 1, 0, 3, 3}), dumo_b({1, 0, 192, 2, 0, 20, 3, 4})},
      {"cursor_rechts", &Dumo::cursor_rechts, dumo_b({2, 29, 0, 1, 0, 4, 3}), dumo_b({1, 0, 192, 2, 0, 20, 4, 4})},
      {"cursor_omhoog", &Dumo::cursor_omhoog, dumo_b({2, 29, 0, 1, 0, 1, 3}), dumo_b({1, 0, 192, 2, 0, 20, 1, 4})},
      {"cursor_omlaag", &Dumo::cursor_omlaag, dumo_b({2, 29, 0, 1, 0, 2, 3}), dumo_b({1, 0, 192, 2, 0, 20, 2, 4})},
      {"cursor_home", &Dumo::cursor_home, dumo_b({2, 27, 0, 0, 0, 3}), dumo_b({1, 0, 192, 2, 0, 20, 5, 4})},
      {"overlay_wissel", &Dumo::overlay_wissel, dumo_b({2, 1, 1, 0, 0, 3}), dumo_b({1, 0, 192, 1, 0, 21, 4})},
      {"statusregel1_wissel", &Dumo::statusregel1_wissel, dumo_b({2, 2, 1, 1, 0, 0, 3}), dumo_b({1, 0, 192, 2, 0, 22, 0, 4})},
      {"statusregel2_wissel", &Dumo::statusregel2_wissel, dumo_b({2, 2, 1, 1, 0, 1, 3}), dumo_b({1, 0, 192, 2, 0, 22, 1, 4})},
      {"statusregel3_wissel", &Dumo::statusregel3_wissel, dumo_b({2, 2, 1, 1, 0, 2, 3}), dumo_b({1, 0, 192, 2, 0, 22, 2, 4})},
      {"cursor_aan", &Dumo::cursor_aan, dumo_b({2, 30, 0, 1, 0, 1, 3}), geen},
      {"cursor_uit", &Dumo::cursor_uit, dumo_b({2, 30, 0, 1, 0, 0, 3}), geen},
      {"cursor_wissel", &Dumo::cursor_wissel, geen, dumo_b({1, 0, 192, 1, 0, 23, 4})},
      {"cursor_knipperen_wissel", &Dumo::cursor_knipperen_wissel, dumo_b({2, 0, 192, 1, 0, 24, 3}),
       dumo_b({1, 0, 192, 1, 0, 24, 4})},
      {"achtergrond_wissel", &Dumo::achtergrond_wissel, dumo_b({2, 5, 1, 0, 0, 3}), dumo_b({1, 0, 192, 1, 0, 25, 4})},
      {"statusregel_achtergrond_wissel", &Dumo::statusregel_achtergrond_wissel, dumo_b({2, 6, 1, 0, 0, 3}),
       dumo_b({1, 0, 192, 1, 0, 26, 4})},
      {"tekst_achtergrond_wisselplus", &Dumo::tekst_achtergrond_wisselplus, dumo_b({2, 7, 1, 1, 0, 1, 3}), geen},
      {"tekst_achtergrond_wisselmin", &Dumo::tekst_achtergrond_wisselmin, dumo_b({2, 7, 1, 1, 0, 0, 3}), geen},
      {"tekst_achtergrond_wissel", &Dumo::tekst_achtergrond_wissel, geen, dumo_b({1, 0, 192, 1, 0, 27, 4})},
      {"datum_wissel", &Dumo::datum_wissel, dumo_b({2, 8, 1, 0, 0, 3}), dumo_b({1, 0, 192, 1, 0, 28, 4})},
      {"tijd_wissel", &Dumo::tijd_wissel, dumo_b({2, 9, 1, 0, 0, 3}), dumo_b({1, 0, 192, 1, 0, 29, 4})},
      {"veld_wissel", veld, geen, dumo_b({1, 0, 192, 2, 0, 31, 3, 4})},
      {"helling_stop_profiel", &Dumo::helling_stop_profiel, dumo_b({2, 140, 2, 0, 0, 3}), geen},
  };
  for (bool nieuwer : {false, true}) {
    for (const auto& g : gevallen) {
      DumoOpstelling s(nieuwer);
      const auto& frame = nieuwer ? g.nieuwer : g.nieuw;
      s.poort->antwoorden = {dumo_b({6})};
      const auto begin = s.klok.nu;
      const std::string fout = testsupport::foutmelding([&] { g.doe(*s.de); });
      if (!frame) {
        EXPECT_NE(fout.find(g.lid), std::string::npos) << g.lid << " " << nieuwer;
        EXPECT_TRUE(s.writes().empty()) << g.lid;
        continue;
      }
      EXPECT_EQ(fout, "") << g.lid;
      // a lone ACK as the reply: acknowledged
      EXPECT_EQ(s.writes(), plus(los(*frame), {"06"})) << g.lid << " " << nieuwer;
      EXPECT_EQ(s.klok.nu - begin, nieuwer ? 100 : 50) << g.lid;
    }
  }
}

// What comes back: nothing (the reply kind's message, no acknowledgement), a refusal (the newer
// unit answers NAK), an earlier exchange's leftovers (thrown away before the ACK), a closed port.
TEST(Dumo, RepliesSilenceRefusalAndLeftovers) {
  for (bool nieuwer : {false, true}) {
    SCOPED_TRACE(nieuwer);
    const std::string wis = nieuwer ? dumo_b({1, 0, 192, 1, 0, 16, 4}) : dumo_b({2, 24, 0, 0, 0, 3});
    {
      DumoOpstelling s(nieuwer, true);
      // a command without its acknowledgement did not reach the unit: it fails for the caller
      EXPECT_THROW(s.de->schermwissen(), platform::Schrijffout);
      EXPECT_EQ(s.writes(), los(wis));
      EXPECT_EQ(s.meldingen(), std::vector<std::string>{kader::tekst::antwoord_te_kort() + " (1):0"});
    }
    {
      DumoOpstelling s(nieuwer, true);
      s.poort->antwoorden = {dumo_b({21})};
      // a command the unit refused did not take effect: it fails for the caller, saying so
      EXPECT_EQ(testsupport::foutmelding([&] { s.de->schermwissen(); }), kader::tekst::niet_aanvaard());
      EXPECT_EQ(s.writes(), nieuwer ? plus(los(wis), {"15"}) : los(wis));
      EXPECT_EQ(s.meldingen(), std::vector<std::string>{kader::tekst::niet_aanvaard()});
      s.poort->antwoorden = {dumo_b({21})};
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), -999);
    }
    {
      // a reply of an earlier exchange never passes for this one
      DumoOpstelling s(nieuwer);
      const auto afstand = [&](std::uint32_t n) {
        return nieuwer ? antwoord(true, dumo_b({1, 192}), dumo_b({1}) + telling(n)) : antwoord(false, dumo_b({1, 2}), telling(n));
      };
      s.poort->invoer = afstand(999);
      s.poort->antwoorden = {afstand(1234)};
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), 12.34);
    }
    DumoOpstelling s(nieuwer, false, false);
    Waarde t("vorig");
    s.de->voeruit1(t);
    EXPECT_EQ(t.tekst(), "vorig");
    const Waarde a = s.de->afstand(), h = s.de->helling_instant();
    EXPECT_EQ(a.soort(), Waarde::Soort::tekst);
    EXPECT_EQ(a.tekst(), "");
    EXPECT_EQ(h.tekst(), "");
    EXPECT_TRUE(s.poort->schrijfacties.empty());
  }
  dumo::clsDumo_nieuw los_;
  EXPECT_NE(testsupport::foutmelding([&] { los_.afstand(); }).find("voeruit1"), std::string::npos);
}

// Counts of hundredths, negative ones in two's complement; a reply too short, refused or missing
// is -999.
TEST(Dumo, DistanceAndInclinationValues) {
  struct Geval {
    std::uint32_t telling;
    double meters;
  };
  const std::vector<Geval> gevallen = {{1234, 12.34},       {42000, 420},         {42001, 420.01},
                                       {50000, 500},        {4294967295u, -0.01}, {4294967196u, -1},
                                       {2147483648u, -21474836.48}, {2147483647u, 21474836.47}, {0, 0}};
  for (bool nieuwer : {false, true}) {
    const std::string kop = nieuwer ? dumo_b({1, 192}) : dumo_b({1, 2});
    const std::string fn = nieuwer ? dumo_b({1}) : "";
    for (const auto& g : gevallen) {
      DumoOpstelling s(nieuwer);
      s.poort->antwoorden = {antwoord(nieuwer, kop, fn + telling(g.telling))};
      const Waarde w = s.de->afstand();
      EXPECT_EQ(w.soort(), Waarde::Soort::getal) << g.telling;
      EXPECT_DOUBLE_EQ(w.getal(), g.meters) << g.telling << " " << nieuwer;
      EXPECT_EQ(s.writes(),
                plus(los(nieuwer ? dumo_b({1, 1, 192, 1, 0, 1, 4}) : dumo_b({2, 1, 2, 0, 0, 3})), {"06"}));
    }
    struct Kort {
      std::string antwoord;
      double uit;
    };
    // four value bytes and an end byte without their frame are no reply
    for (const auto& k : {Kort{dumo_b({6, 2, 3, 4}), -999}, Kort{dumo_b({6}), -999}, Kort{dumo_b({21}), -999}, Kort{"", -999},
                          Kort{telling(1234) + dumo_b({3}), -999}}) {
      for (bool helling : {false, true}) {
        DumoOpstelling s(nieuwer);
        if (!k.antwoord.empty()) s.poort->antwoorden = {k.antwoord};
        EXPECT_DOUBLE_EQ((helling ? s.de->helling_instant() : s.de->afstand()).getal(), k.uit)
            << sim::hex(k.antwoord) << " " << helling << " " << nieuwer;
      }
    }
    // the distance only from the whole reply to its own query, whatever comes around it
    const std::string afstand = antwoord(nieuwer, kop, fn + telling(1234));
    const std::string helling = antwoord(nieuwer, nieuwer ? dumo_b({1, 192}) : dumo_b({3, 2}), (nieuwer ? dumo_b({3}) : "") + telling(150));
    for (const auto& k : {Kort{"12.34\r" + afstand + "12.34\r", 12.34}, Kort{helling, -999},
                          Kort{helling + afstand, 12.34}, Kort{afstand.substr(0, 8), -999},
                          Kort{antwoord(nieuwer, kop, fn + telling(1234) + "x"), -999}}) {
      DumoOpstelling s(nieuwer);
      s.poort->antwoorden = {k.antwoord};
      EXPECT_DOUBLE_EQ(s.de->afstand().getal(), k.uit) << sim::hex(k.antwoord) << " " << nieuwer;
    }
    DumoOpstelling s(nieuwer);
    s.poort->antwoorden = {helling};
    EXPECT_DOUBLE_EQ(s.de->helling_instant().getal(), 1.5);
    EXPECT_EQ(s.writes(), plus(los(nieuwer ? dumo_b({1, 1, 192, 1, 0, 3, 4}) : dumo_b({2, 3, 2, 0, 0, 3})), {"06"}));
  }
}

// The status only from a 13-byte reply that begins with ACK; the identification from the reply's
// seventh byte, end byte included.
TEST(Dumo, StatusAndIdentification) {
  struct Geval {
    std::string antwoord;
    std::string uit;
  };
  const std::string status = dumo_b({6, 2, 6, 2, 6, 0, 0, 0}) + telling(70000) + dumo_b({3});
  for (const auto& g : {Geval{status, "70000"}, Geval{status.substr(0, 12), ""}, Geval{status + "x", ""},
                        Geval{"x" + status.substr(1), ""}, Geval{"", "-999"}, Geval{dumo_b({21}), ""}}) {
    DumoOpstelling s(false);
    if (!g.antwoord.empty()) s.poort->antwoorden = {g.antwoord};
    EXPECT_EQ(s.de->helling_status().tekst(), g.uit) << sim::hex(g.antwoord);
  }
  for (const auto& g : {Geval{dumo_b({6, 2, 0, 2, 2, 0, 65, 3}), dumo_b({65, 3})}, Geval{dumo_b({6, 2, 0, 2, 0, 0, 3}), ""},
                        Geval{"", "-999"}}) {
    for (bool nieuwer : {false, true}) {
      DumoOpstelling s(nieuwer);
      if (!g.antwoord.empty()) s.poort->antwoorden = {g.antwoord};
      EXPECT_EQ(s.de->DE_ID().tekst(), g.uit) << sim::hex(g.antwoord);
      EXPECT_EQ(s.writes().size(), (nieuwer ? 8u : 7u) + (g.antwoord.empty() ? 0 : 1)) << nieuwer;
    }
  }
  DumoOpstelling s(true);
  EXPECT_NE(testsupport::foutmelding([&] { s.de->helling_status(); }).find("helling_status"), std::string::npos);
}

TEST(Dumo, PositionsAndTexts) {
  struct Geval {
    Waarde x, y;
    std::string positie;  // column and row sent; empty: refused
    std::string melding;  // under the message switch
    double x_na, y_na;    // the caller's variables afterwards
  };
  const std::vector<Geval> gevallen = {
      {1, 1, dumo_b({0, 0}), "", 0, 0},
      {40, 22, dumo_b({39, 21}), "", 39, 21},
      {Waarde("12"), Waarde("3"), dumo_b({11, 2}), "", 11, 2},
      {41, 5, "", "X: (1-40): 41", 41, 5},
      {0, 5, "", "X: (1-40): 0", 0, 5},
      {Waarde("links"), 5, "", "X: (1-40): links", 0, 5},
      {5, 23, "", "Y: (1-22): 23", 5, 23},
      {5, 0.5, "", "Y: (1-22): 0.5", 5, 0.5},
  };
  for (bool nieuwer : {false, true}) {
    for (const auto& g : gevallen) {
      const std::string wat = g.x.tekst() + "," + g.y.tekst() + (nieuwer ? " nieuwer" : "");
      const std::string frame = g.positie.empty() ? ""
                                : nieuwer         ? dumo_b({1, 0, 192, 3, 0, 19}) + g.positie + dumo_b({4})
                                                  : dumo_b({2, 28, 0, 2, 0}) + g.positie + dumo_b({3});
      {
        DumoOpstelling s(nieuwer, true);
        s.poort->antwoorden = {dumo_b({6})};
        Waarde x = g.x, y = g.y;
        s.de->Cursor_positie(x, y);
        EXPECT_EQ(s.writes(), frame.empty() ? std::vector<std::string>{} : plus(los(frame), {"06"})) << wat;
        EXPECT_EQ(s.meldingen(), g.melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.melding})
            << wat;
        EXPECT_DOUBLE_EQ(x.getal(), g.x_na) << wat;
        EXPECT_DOUBLE_EQ(y.getal(), g.y_na) << wat;
      }
      // the text follows the position, the caller's x and y stay; a refused position writes nothing
      DumoOpstelling s(nieuwer);
      s.poort->antwoorden = {dumo_b({6})};
      Waarde x = g.x, y = g.y, t("A\x02" "B");
      s.de->zettekst_x_y(x, y, t);
      EXPECT_EQ(s.writes(), frame.empty() ? std::vector<std::string>{}
                                          : plus(plus(los(frame), {"06"}), los("A B")))
          << wat;
      EXPECT_EQ(x, g.x) << wat;
      EXPECT_EQ(y, g.y) << wat;
      EXPECT_EQ(t.tekst(), frame.empty() ? "A\x02" "B" : "") << wat;
    }
  }
  // text reads no reply (what the unit sends stays for the next exchange to throw away); the
  // empty text sends the ACK alone
  DumoOpstelling s(false);
  s.poort->antwoorden = {dumo_b({6})};
  Waarde t("\x01\x03\x04\x06Z"), leeg("");
  s.de->ZetTekst(t);
  EXPECT_EQ(s.writes(), los("    Z"));
  EXPECT_EQ(t.tekst(), "");
  EXPECT_EQ(s.poort->InBufferCount(), 1);
  s.de->ZetTekst(leeg);
  EXPECT_EQ(s.writes(), std::vector<std::string>{"06"});
  EXPECT_EQ(s.klok.nu, 100);
}

TEST(Dumo, StatusLineAndFields) {
  struct Geval {
    std::string tekst;
    std::optional<std::string> nieuw;  // none: an error, nothing sent
  };
  const std::string lang(254, 'x');
  for (const auto& g : {Geval{"", dumo_b({2, 0, 192, 1, 0, 6, 3})}, Geval{"AB\r", dumo_b({2, 0, 192, 4, 0, 6, 65, 66, 32, 3})},
                        Geval{lang, dumo_b({2, 0, 192, 255, 0, 6}) + lang + dumo_b({3})}, Geval{lang + "x", std::nullopt}}) {
    for (bool nieuwer : {false, true}) {
      DumoOpstelling s(nieuwer);
      Waarde t(g.tekst);
      const std::string fout = testsupport::foutmelding([&] { s.de->statusregel1(t); });
      if (!g.nieuw) {
        EXPECT_NE(fout.find("statusregel1"), std::string::npos);
        EXPECT_TRUE(s.writes().empty());
        continue;
      }
      std::string frame = *g.nieuw;
      if (nieuwer) {
        frame.front() = 1;
        frame.back() = 4;
      }
      EXPECT_EQ(s.writes(), los(frame)) << g.tekst.size() << " " << nieuwer;
    }
  }
  DumoOpstelling s(true);
  for (const Waarde& n : {Waarde(256), Waarde(-1)}) {
    Waarde v = n;
    EXPECT_NE(testsupport::foutmelding([&] { s.de->veld_wissel(v); }).find("veld_wissel"), std::string::npos);
  }
  EXPECT_TRUE(s.writes().empty());
}

// Presets in whole hundredths, low byte first: never a byte of 256; no number or below 0 is an
// error and nothing is sent.
TEST(Dumo, DistancePreset) {
  struct Geval {
    Waarde waarde;
    std::string bytes;  // empty: an error
  };
  const std::vector<Geval> gevallen = {
      {12.34, dumo_b({210, 4, 0, 0})},   {Waarde("12.45"), dumo_b({221, 4, 0, 0})}, {0, dumo_b({0, 0, 0, 0})},
      {2.559, dumo_b({0, 1, 0, 0})},     {Waarde(" 7abc"), dumo_b({188, 2, 0, 0})}, {42949672.95, dumo_b({255, 255, 255, 255})},
      {42949672.96, ""},            {-0.01, ""},                          {Waarde("abc"), ""},
      {Waarde(""), ""},             {std::nan(""), ""},
  };
  for (bool nieuwer : {false, true}) {
    for (const auto& g : gevallen) {
      DumoOpstelling s(nieuwer);
      Waarde w = g.waarde;
      const std::string fout = testsupport::foutmelding([&] { s.de->afstand(w); });
      if (g.bytes.empty()) {
        EXPECT_NE(fout.find("afstand"), std::string::npos) << g.waarde.tekst();
        EXPECT_TRUE(s.writes().empty()) << g.waarde.tekst();
        continue;
      }
      const std::string frame =
          nieuwer ? dumo_b({1, 0, 192, 5, 0, 0}) + g.bytes + dumo_b({4}) : dumo_b({2, 64, 2, 4, 0}) + g.bytes + dumo_b({3});
      // the silent line acknowledges nothing, so the driver then asks the counter back: the
      // preset is the first frame sent
      const auto geschreven = s.writes();
      const auto verwacht = los(frame);
      ASSERT_GE(geschreven.size(), verwacht.size()) << g.waarde.tekst() << " " << nieuwer;
      EXPECT_EQ(std::vector<std::string>(geschreven.begin(), geschreven.begin() + static_cast<std::ptrdiff_t>(verwacht.size())), verwacht)
          << g.waarde.tekst() << " " << nieuwer;
    }
  }
}

TEST(Dumo, SlopeProfileAndVideoTime) {
  {
    DumoOpstelling s(false);
    Waarde afst(2);
    // the unit keeps silent: the frame went, and the command failed for the caller
    EXPECT_THROW(s.de->helling_start_profiel(afst), platform::Schrijffout);
    EXPECT_EQ(s.writes(), los(dumo_b({2, 139, 2, 6, 0, 3, 1, 200, 0, 0, 0, 3})));
    Waarde nul(0), t("blijft");
    s.de->helling_lees_groep(nul, t);
    EXPECT_TRUE(s.writes().empty());
    EXPECT_EQ(t.tekst(), "blijft");
  }
  {
    // the group: the reply frame, the acknowledgement, what follows in 150 ms steps, ACK again
    DumoOpstelling s(false);
    const std::string frame = antwoord(false, dumo_b({7, 2}), telling(150));
    // each write takes the next answer: "REST" comes with the acknowledgement, after the frame's 9 writes
    s.poort->antwoorden = {frame, "", "", "", "", "", "", "", "", "REST"};
    Waarde aantal(300), t;
    const auto begin = s.klok.nu;
    s.de->helling_lees_groep(aantal, t);
    EXPECT_EQ(t.tekst(), frame + "REST");
    EXPECT_EQ(s.writes(), plus(los(dumo_b({2, 7, 2, 2, 0, 44, 1, 3})), {"06", "06"}));
    EXPECT_EQ(s.klok.nu - begin, 50 + 150);
  }
  for (const auto& [antwoord_, uit] : {std::pair<std::string, std::string>{"", "-999"}, {dumo_b({21}), ""}}) {
    DumoOpstelling s(false);
    if (!antwoord_.empty()) s.poort->antwoorden = {antwoord_};
    Waarde aantal(1), t("x");
    s.de->helling_lees_groep(aantal, t);
    EXPECT_EQ(t.tekst(), uit);
  }
  struct Video {
    const char* tekst;
    std::string data;  // empty: nothing sent
    bool fout;
    bool melding;
  };
  for (const auto& v : {Video{"1:2:3", "", false, true}, Video{"1:2:3:4:5", dumo_b({1, 2, 3, 4}), false, false},
                        Video{"1:x:3:4", "", true, false}, Video{"1:256:3:4", "", true, false}}) {
    DumoOpstelling s(false, true);
    // the unit acknowledges every byte; the driver acknowledges its reply
    s.poort->elk_antwoord = dumo_b({6});
    Waarde t(v.tekst);
    EXPECT_EQ(testsupport::foutmelding([&] { s.de->videotijd(t); }).empty(), !v.fout) << v.tekst;
    EXPECT_EQ(s.writes(), v.data.empty() ? std::vector<std::string>{} : plus(los(dumo_b({2, 66, 2, 4, 0}) + v.data + dumo_b({3})), {"06"}))
        << v.tekst;
    EXPECT_EQ(!s.meldingen().empty() && s.meldingen()[0] == kader::tekst::vorm_fout(), v.melding) << v.tekst;
  }
  DumoOpstelling s(false);
  for (const Waarde& n : {Waarde(65536), Waarde(-1)}) {
    Waarde a = n, t;
    EXPECT_NE(testsupport::foutmelding([&] { s.de->helling_lees_groep(a, t); }), "");
  }
  Waarde a(-1);
  EXPECT_NE(testsupport::foutmelding([&] { s.de->helling_start_profiel(a); }), "");
  EXPECT_TRUE(s.writes().empty());
  DumoOpstelling z(true);
  for (auto lid : {"helling_start_profiel", "videotijd"}) {
    Waarde w(1);
    const std::string fout = testsupport::foutmelding([&] {
      if (std::string(lid) == "videotijd")
        z.de->videotijd(w);
      else
        z.de->helling_start_profiel(w);
    });
    EXPECT_NE(fout.find(lid), std::string::npos);
  }
}

// A reply that never ends counts as missing: the collection stops 2 s after the frame went out or
// at 4096 bytes.
TEST(Dumo, AChatteringUnitEndsTheReply) {
  for (bool nieuwer : {false, true}) {
    DumoOpstelling s(nieuwer, false, true, true);
    const auto begin = s.klok.nu;
    EXPECT_DOUBLE_EQ(s.de->afstand().getal(), -999) << nieuwer;
    EXPECT_LE(s.klok.nu - begin, 2050) << nieuwer;
    if (nieuwer) continue;
    Waarde aantal(5), t;
    s.de->helling_lees_groep(aantal, t);
    EXPECT_EQ(t.tekst(), "-999");
    EXPECT_LE(s.klok.nu - begin, 4200);
  }
}
