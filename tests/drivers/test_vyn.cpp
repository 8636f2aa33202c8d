// The Vyn driver on the scripted port and the virtual clock: its frames and checksum, the answer
// checks and acknowledgements, the pacing, the positions of the display items, distance and the
// inclination measurement.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/proefpoort.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "sim/basis/simulator.h"
#include "platform/schrijffout.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <tuple>

using platform::Waarde;
using vyn::clsVyn;

namespace {
const std::string VYN_ACK(1, '\x06'), VYN_NAK(1, '\x15');

std::string vyn_b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s.push_back(static_cast<char>(x));
  return s;
}

// The unit's data answer: ACK, then STX, the command, the data, ETX, the checksum and EOT; `som`
// in place of the checksum when given.
std::string vyn_antwoord(int commando, const std::string& data, const std::string& som = {}) {
  std::string f = vyn_b({2, commando}) + data + "\x03";
  f += som.empty() ? vyn::controlesom(f) : som;
  return VYN_ACK + f + "\x04";
}

// A Vyn driver on a scripted port with the default pacing, opened, the opening's writes cleared.
struct VynOpstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort;
  std::unique_ptr<clsVyn> de;
  explicit VynOpstelling(bool meldingen = false, std::shared_ptr<proef::ScriptedPoort> p = {})
      : poort(p ? std::move(p) : std::make_shared<proef::ScriptedPoort>(klok)) {
    de = std::make_unique<clsVyn>(std::function<void(platform::Component&)>{}, klok,
                                  [] { return QDateTime(QDate(2026, 12, 14), QTime(3, 4, 5)); });
    de->ComObject(poort);
    bool open = true;
    de->OpenClose(open);
    if (meldingen) de->meldingen();
  }
  // Each frame of the unit's turn takes the next answer; the acknowledgements the driver writes
  // back take none.
  void antwoorden(const std::vector<std::string>& a) {
    for (const auto& x : a) {
      poort->antwoorden.push_back(x);
      // an ACK twice after a whole data frame, a NAK once after a failed one
      const std::string binnen = x.size() >= 7 ? x.substr(1, x.size() - 2) : std::string();
      if (!binnen.empty() && vyn::controlesom(binnen.substr(0, binnen.size() - 4)) == binnen.substr(binnen.size() - 4)) {
        poort->antwoorden.push_back("");
        poort->antwoorden.push_back("");
      } else if (!x.empty() && x != VYN_ACK) {
        poort->antwoorden.push_back("");
      }
    }
  }
  std::vector<std::string> writes() {
    std::vector<std::string> h;
    for (const auto& s : std::exchange(poort->schrijfacties, {})) h.push_back(sim::hex(s));
    return h;
  }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};

std::string hx(const std::string& s) { return sim::hex(s); }
}  // namespace

// The checksum and the frames of the known vectors, byte for byte.
TEST(Vyn, FramesCarryTheirChecksum) {
  EXPECT_EQ(vyn::controlesom(vyn_b({2, 55, 154, 168, 3})), "017E");
  EXPECT_EQ(vyn::controlesom(""), "0000");
  // beyond 100 characters too: the unit checks every frame
  const std::string lang(101, 'A');
  EXPECT_EQ(vyn::controlesom(lang), "19A5");

  struct Geval {
    const char* wat;
    std::function<void(clsVyn&)> doe;
    std::vector<std::string> frames;
  };
  const std::vector<Geval> gevallen = {
      {"overlay_aan", [](clsVyn& d) { d.overlay_aan(); }, {"02 37 9A A8 03 30 31 37 45 04"}},
      {"zettekst 40 26 A",
       [](clsVyn& d) {
         Waarde x(40), y(26), t("A");
         d.zettekst_x_y(x, y, t);
       },
       {"02 34 9A A8 41 03 30 31 42 43 04"}},
      {"cursor_uit", [](clsVyn& d) { d.cursor_uit(); }, {"02 35 80 80 03 30 31 33 41 04"}},
      {"afstand get", [](clsVyn& d) { d.afstand(); }, {"02 54 E3 E3 03 30 32 31 46 04"}},
      {"afstand 12.5",
       [](clsVyn& d) {
         Waarde w(12.5);
         d.afstand(w);
       },
       {"02 52 E3 E3 31 32 2C 35 30 03 30 33 31 31 04"}},
      {"hellingmeting_stop", [](clsVyn& d) { d.hellingmeting_stop(); },
       {hx(vyn::vyn_frame(121, 227, 227, "0000:1")), hx(vyn::vyn_frame(121, 227, 227, "0000:2"))}},
  };
  for (const auto& g : gevallen) {
    VynOpstelling s;
    s.antwoorden({g.wat == std::string("afstand get") ? vyn_antwoord(84, "1,00") : VYN_ACK, VYN_ACK});
    g.doe(*s.de);
    std::vector<std::string> frames;
    for (const auto& w : s.writes())
      if (w.rfind("02 ", 0) == 0) frames.push_back(w);
    EXPECT_EQ(frames, g.frames) << g.wat;
  }

  // a frame of 101 characters up to ETX keeps its checksum
  VynOpstelling s;
  s.antwoorden({VYN_ACK});
  Waarde x(1), y(1), t(std::string(96, 'x'));
  s.de->zettekst_x_y(x, y, t);
  const std::string deel = vyn_b({2, 52, 129, 129}) + std::string(96, 'x') + "\x03";
  ASSERT_EQ(deel.size(), 101u);
  EXPECT_EQ(s.writes(), std::vector<std::string>{hx(deel + vyn::controlesom(deel) + "\x04")});
}

// The texts the members put in their frames: the preset with "," whatever the locale, the
// measurement's four digits, the time and date of the clock, and overlay text without control
// bytes.
TEST(Vyn, TheTextsOfTheFrames) {
  struct Geval {
    const char* wat;
    std::function<void(clsVyn&)> doe;
    int commando;
    int rij, kolom;
    std::string tekst;
  };
  auto preset = [](Waarde w) { return [w](clsVyn& d) mutable { d.afstand(w); }; };
  auto uit_buffer = [](int n) {
    return [n](clsVyn& d) mutable {
      std::string t;
      d.waarden_uit_hellingsbuffer(n, t);
    };
  };
  const std::vector<Geval> gevallen = {
      {"preset 0", preset(0), 82, 227, 227, "0,00"},
      {"preset text with comma", preset("12,5"), 82, 227, 227, "12,50"},
      {"preset text with point", preset("12.5"), 82, 227, 227, "12,50"},
      {"preset negative", preset(-3.456), 82, 227, 227, "-3,46"},
      {"preset nearly zero", preset(-0.001), 82, 227, 227, "0,00"},
      {"buffer 7", uit_buffer(7), 122, 227, 227, "0007"},
      {"buffer 12345", uit_buffer(12345), 122, 227, 227, "2345"},
      {"time", [](clsVyn& d) {
         Waarde x(3), y(1);
         d.tijd_aan(x, y);
       }, 64, 129, 131, "03:04:05"},
      {"date", [](clsVyn& d) {
         Waarde x(28), y(25);
         d.datum_aan(x, y);
       }, 66, 153, 156, "14-12-26"},
      {"control bytes", [](clsVyn& d) {
         Waarde x("5"), y(10.0), t(std::string("A\x03" "B\x04\xE9", 5));
         d.zettekst_x_y(x, y, t);
       }, 52, 138, 133, "A B \xE9"},
  };
  for (const char* decimaal : {",", "."}) {
    for (const auto& g : gevallen) {
      VynOpstelling s;
      platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
      s.antwoorden({VYN_ACK});
      g.doe(*s.de);
      EXPECT_EQ(s.writes().at(0), hx(vyn::vyn_frame(g.commando, g.rij, g.kolom, g.tekst))) << g.wat << " " << decimaal;
    }
  }

  // the start of a measurement leaves what it sent in the caller's variable
  for (const auto& [in, uit] : std::vector<std::pair<Waarde, std::string>>{
           {Waarde(""), "0100:2"}, {Waarde(), "0100:2"}, {Waarde(250), "0250:2"}, {Waarde("250"), "0250:2"}}) {
    VynOpstelling s;
    s.antwoorden({VYN_ACK});
    Waarde t = in;
    s.de->hellingmeting_start(t);
    EXPECT_EQ(t.tekst(), uit);
    EXPECT_EQ(s.writes(), std::vector<std::string>{hx(vyn::vyn_frame(121, 227, 227, uit))});
  }
}

// What the driver makes of a data answer and what it sends back.
TEST(Vyn, AnswersAreCheckedAndAcknowledged) {
  struct Geval {
    const char* wat;
    int commando;  // 33 the identification, 122 the buffer's values
    std::string antwoord;
    std::string uitkomst;
    std::vector<std::string> terug;  // what went back after the frame
    std::vector<std::string> melding;
  };
  const std::string lang(120, '7');
  const std::vector<Geval> gevallen = {
      {"five characters", 33, vyn_antwoord(33, "V1.23"), "V1.23", {"06", "06"}, {}},
      {"one wrong digit", 33, vyn_antwoord(33, "V1.23", "01A0"), "error", {"15"}, {kader::tekst::controlegetal_fout()}},
      {"one wrong digit, buffer", 122, vyn_antwoord(122, "V1.23", "01A0"), "V1.23", {"06", "06"}, {}},
      {"six characters", 33, VYN_ACK + vyn_b({2, 33, 3, 48, 48}), "error", {"15"}, {kader::tekst::antwoord_te_kort()}},
      {"nine characters", 33, vyn_antwoord(33, ""), "", {"06", "06"}, {}},
      // without its command byte the answer belongs to no command
      {"seven characters", 33, VYN_ACK + "\x02" "0002" "\x04", "error", {"15"}, {kader::tekst::antwoord_te_kort()}},
      {"eight characters", 33, VYN_ACK + "\x02!0023\x04", "", {"06", "06"}, {}},
      {"long answer", 33, vyn_antwoord(33, lang), lang, {"06", "06"}, {}},
      {"refused", 33, VYN_NAK, "error", {"15"}, {kader::tekst::niet_aanvaard(), kader::tekst::antwoord_te_kort()}},
      {"refused, then whole", 33, VYN_NAK + vyn_antwoord(33, "V1").substr(1), "V1", {"06", "06"}, {kader::tekst::niet_aanvaard()}},
  };
  for (const auto& g : gevallen) {
    VynOpstelling s(true);
    s.antwoorden({g.antwoord});
    Waarde t = std::string("voor");
    if (g.commando == 122) {
      int n = 2;
      std::string uit;
      s.de->waarden_uit_hellingsbuffer(n, uit);
      t = uit;
    } else {
      t = s.de->DE_ID();
    }
    EXPECT_EQ(t.tekst(), g.uitkomst) << g.wat;
    auto w = s.writes();
    ASSERT_FALSE(w.empty()) << g.wat;
    w.erase(w.begin());
    EXPECT_EQ(w, g.terug) << g.wat;
    EXPECT_EQ(s.meldingen(), g.melding) << g.wat;
  }
}

// A command the unit refuses did not take effect: it fails for the caller, saying so, with the
// message switch off as well; bytes a chattering unit sent before the NAK change nothing, and
// nothing is sent back.
TEST(Vyn, ARefusedCommandFailsForTheCaller) {
  for (const std::string& a : {VYN_NAK, std::string("12,3") + VYN_NAK}) {
    for (const bool schakelaar : {false, true}) {
      VynOpstelling s(schakelaar);
      s.antwoorden({a});
      Waarde x(3), y(4), t("PUT 7");
      EXPECT_EQ(testsupport::foutmelding([&] { s.de->zettekst_x_y(x, y, t); }), kader::tekst::niet_aanvaard());
      EXPECT_EQ(s.writes().size(), 1u);
      EXPECT_EQ(s.meldingen(), schakelaar ? std::vector<std::string>{kader::tekst::niet_aanvaard()} : std::vector<std::string>{});
    }
  }
}

// Silence, a closed port, bytes of an earlier exchange and a unit that never stops sending.
TEST(Vyn, SilenceClosedPortStaleBytesAndChatter) {
  using Lees = Waarde (clsVyn::*)();
  {
    VynOpstelling s(true);
    EXPECT_EQ(s.de->DE_ID().tekst(), "");
    EXPECT_EQ(s.meldingen(), std::vector<std::string>{kader::tekst::geen_reactie()});
    const Lees lezers[] = {&clsVyn::afstand, &clsVyn::helling_instant, &clsVyn::helling_instant_60,
                           &clsVyn::waarden_in_hellingsbuffer};
    // while the answer to that frame is owed, reads send nothing and give -999 at once; once the
    // unit's recovery time ran out it is asked again
    const auto opgegeven = s.klok.nu;
    for (Lees lees : lezers) {
      s.writes();
      EXPECT_EQ((s.de.get()->*lees)().tekst(), "-999");
      // the answer is owed for the recovery time after the collection's limit of 2 s: till 3 s
      // after the request, a second past that limit
      if (s.klok.nu - opgegeven < 1000) {
        EXPECT_EQ(s.writes().size(), 0u);
      }
    }
    // the buffer's values keep the count they asked for
    int n = 3;
    std::string t;
    s.de->waarden_uit_hellingsbuffer(n, t);
    EXPECT_EQ(t, "0003");
    // opened again, the unit is asked again; no count, no second frame
    bool dicht = false, open = true;
    s.de->OpenClose(dicht);
    s.de->OpenClose(open);
    s.writes();
    EXPECT_EQ(s.de->helling_groep().tekst(), "-999");
    EXPECT_EQ(s.writes().size(), 1u);
  }
  {
    VynOpstelling s;
    bool dicht = false;
    s.de->OpenClose(dicht);
    const Lees lezers[] = {&clsVyn::afstand, &clsVyn::helling_instant, &clsVyn::helling_instant_60,
                           &clsVyn::waarden_in_hellingsbuffer, &clsVyn::DE_ID, &clsVyn::helling_groep};
    for (Lees lees : lezers)
      EXPECT_EQ((s.de.get()->*lees)().tekst(), "");
    s.de->overlay_aan();
    EXPECT_TRUE(s.poort->schrijfacties.empty());
    EXPECT_EQ(s.klok.nu, 0);
  }
  {
    // bytes an earlier exchange left are not taken as the answer
    VynOpstelling s;
    s.poort->invoer = vyn_antwoord(84, "99,99");
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    s.poort->invoer = vyn_antwoord(84, "99,99");
    s.antwoorden({vyn_antwoord(84, "12,34")});
    EXPECT_EQ(s.de->afstand().tekst(), "12.34");
  }
  // a unit that never stops: the collection ends 2 s after the frame went, or at 4096 bytes
  struct Kletspoort : proef::ScriptedPoort {
    using ScriptedPoort::ScriptedPoort;
    std::string Input() override { return std::string(64, '1'); }
    int InBufferCount() override { return 64; }
  };
  for (const char* vertraging : {"0.2", "0"}) {
    VynOpstelling s(false);
    platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE", vertraging);
    s.poort = std::make_shared<Kletspoort>(s.klok);
    s.de->ComObject(s.poort);
    bool open = true;
    s.de->OpenClose(open);
    const auto begin = s.klok.nu;
    EXPECT_EQ(s.de->afstand().tekst(), "-999") << vertraging;
    EXPECT_EQ(s.writes(), (std::vector<std::string>{hx(vyn::vyn_frame(84, 227, 227)), "15"})) << vertraging;
    // the answer to that frame may still come amid the bytes: the next frame, a command, waits for
    // it as long as it may come, and then goes; no acknowledgement amid the bytes fails it
    EXPECT_THROW(s.de->overlay_aan(), platform::Schrijffout) << vertraging;
    EXPECT_EQ(s.writes().size(), 1u);
    // (and the line given up on is drained till it is quiet for a quarter of the wait); a reply
    // is owed a second past the wait of 2.2 s (3 s after the request would be less)
    EXPECT_LE(s.klok.nu - begin, 2 * 2200 + 1000 + 2200 / 4) << vertraging;
  }
}

// `afstand` asks again after a refused or damaged answer, three frames at most.
TEST(Vyn, TheDistanceIsAskedUpToThreeTimes) {
  const std::string goed = vyn_antwoord(84, " 12,34");
  const std::string beschadigd = vyn_antwoord(84, "12,34", "0000");
  struct Geval {
    const char* wat;
    std::vector<std::string> antwoorden;
    std::string uitkomst;
    std::size_t frames;
  };
  const std::vector<Geval> gevallen = {
      {"answered", {goed}, " 12.34", 1},
      {"refused once", {VYN_NAK, goed}, " 12.34", 2},
      {"damaged twice", {beschadigd, beschadigd, goed}, " 12.34", 3},
      {"refused three times", {VYN_NAK, VYN_NAK, VYN_NAK}, "-999", 3},
      {"refused, then silent", {VYN_NAK}, "-999", 2},
  };
  for (const auto& g : gevallen) {
    VynOpstelling s;
    s.antwoorden(g.antwoorden);
    EXPECT_EQ(s.de->afstand().tekst(), g.uitkomst) << g.wat;
    std::size_t frames = 0;
    for (const auto& w : s.writes()) frames += w.rfind("02 54", 0) == 0;
    EXPECT_EQ(frames, g.frames) << g.wat;
  }
}

// The pacing: the delay after the frame and after every read, doubled for the data of kind "2",
// ten times for clearing the overlay; 0 waits not at all.
TEST(Vyn, ThePacingOfTheExchanges) {
  struct Geval {
    const char* wat;
    std::function<void(clsVyn&)> doe;
    std::vector<std::string> antwoorden;
    std::int64_t ms;
  };
  const std::vector<Geval> gevallen = {
      {"acknowledged", [](clsVyn& d) { d.overlay_aan(); }, {VYN_ACK}, 400},
      {"data", [](clsVyn& d) { d.DE_ID(); }, {vyn_antwoord(33, "x")}, 600},
      {"data, single waits", [](clsVyn& d) {
         int n = 1;
         std::string t;
         d.waarden_uit_hellingsbuffer(n, t);
       }, {vyn_antwoord(122, "x")}, 400},
      {"silent", [](clsVyn& d) { d.overlay_aan(); }, {}, 3000},
      {"silent data", [](clsVyn& d) { d.DE_ID(); }, {}, 2200},
      {"clearing", [](clsVyn& d) { d.schermwissen(); }, {VYN_ACK}, 4200},
      {"clearing all", [](clsVyn& d) { d.SchermWissen_totaal(); }, {VYN_ACK}, 4000},
  };
  for (const auto& g : gevallen) {
    for (const char* vertraging : {"0,2", "0"}) {
      VynOpstelling s;
      platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE", vertraging);
      bool open = true;
      s.de->OpenClose(open);  // only reads the delay
      s.antwoorden(g.antwoorden);
      const auto begin = s.klok.nu;
      // a command the silent unit did not acknowledge fails for the caller
      try {
        g.doe(*s.de);
      } catch (const platform::Schrijffout&) {
        EXPECT_EQ(g.wat, std::string("silent"));
      }
      // an acknowledgement is awaited as long as a reply is owed (3 s), whatever the pacing
      const bool stil = g.wat == std::string("silent");
      const std::int64_t verwacht = std::string(vertraging) == "0" && !stil ? (g.wat == std::string("clearing") ? 200 : 0) : g.ms;
      EXPECT_EQ(s.klok.nu - begin, verwacht) << g.wat << " " << vertraging;
    }
  }
}

// The ranges of the positioned items: refused with their message, nothing sent.
TEST(Vyn, PositionsOutsideTheirRangeAreRefused) {
  using Lid = void (clsVyn::*)(Waarde&, Waarde&);
  const std::map<std::string, Lid> leden = {
      {"Cursor_positie", &clsVyn::Cursor_positie}, {"tijd_aan", &clsVyn::tijd_aan},
      {"datum_aan", &clsVyn::datum_aan},           {"afstand_positie", &clsVyn::afstand_positie},
      {"helling_aan", &clsVyn::helling_aan},       {"helling2_aan", &clsVyn::helling2_aan},
      {"zettekst_x_y", nullptr}};
  struct Rij {
    const char* lid;
    const char* x_label;
    const char* y_label;
    bool x2, x3, x29, x40, x41, y26;  // accepted?
  };
  const std::vector<Rij> rijen = {
      {"zettekst_x_y", "X: (1-40): ", "Y: (1-26): ", true, true, true, true, false, true},
      {"Cursor_positie", "X: (1-40): ", "Y: (1-26): ", true, true, true, true, false, true},
      {"tijd_aan", "X: (3-28): ", "Y: (1-25): ", false, true, false, false, false, false},
      {"datum_aan", "X: (3-28): ", "Y: (1-25): ", false, true, false, false, false, false},
      {"afstand_positie", "X: (3-31): ", "Y: (1-25): ", false, true, true, false, false, false},
      {"helling_aan", "X: (3-31): ", "Y: (1-26): ", false, true, true, false, false, true},
      {"helling2_aan", "X: (3-31): ", "Y: (1-26): ", false, true, true, false, false, true},
  };
  for (const auto& r : rijen) {
    auto doe = [&](clsVyn& d, Waarde x, Waarde y) {
      if (leden.at(r.lid)) {
        (d.*leden.at(r.lid))(x, y);
      } else {
        Waarde t("T");
        d.zettekst_x_y(x, y, t);
      }
    };
    const std::vector<std::tuple<double, double, bool, std::string>> proeven = {
        {2, 1, r.x2, std::string(r.x_label) + " 2"},   {3, 1, r.x3, std::string(r.x_label) + " 3"},
        {29, 1, r.x29, std::string(r.x_label) + " 29"}, {40, 1, r.x40, std::string(r.x_label) + " 40"},
        {41, 1, r.x41, std::string(r.x_label) + " 41"}, {3, 26, r.y26, std::string(r.y_label) + " 26"},
        {3, 0, false, std::string(r.y_label) + " 0"},   {0, 99, false, std::string(r.x_label) + " 0"},
    };
    for (const auto& [x, y, aangenomen, melding] : proeven) {
      VynOpstelling s(true);
      s.antwoorden({VYN_ACK});
      doe(*s.de, Waarde(x), Waarde(y));
      EXPECT_EQ(s.writes().size(), aangenomen ? 1u : 0u) << r.lid << " " << x << "," << y;
      EXPECT_EQ(s.meldingen(), aangenomen ? std::vector<std::string>{} : std::vector<std::string>{melding})
          << r.lid << " " << x << "," << y;
    }
  }
}

// Arguments that are no number or too big: an error naming the member, nothing sent.
TEST(Vyn, BadArgumentsSendNothing) {
  VynOpstelling s;
  const std::vector<std::pair<const char*, std::function<void(clsVyn&)>>> gevallen = {
      {"zettekst_x_y", [](clsVyn& d) {
         Waarde x("12abc"), y(1), t("T");
         d.zettekst_x_y(x, y, t);
       }},
      {"zettekst_x_y", [](clsVyn& d) {
         Waarde x(1), y("abc"), t("T");
         d.zettekst_x_y(x, y, t);
       }},
      {"zettekst_x_y", [](clsVyn& d) {
         Waarde x(1), y(1), t(12);
         d.zettekst_x_y(x, y, t);
       }},
      {"helling_aan", [](clsVyn& d) {
         Waarde x("5x"), y(1);
         d.helling_aan(x, y);
       }},
      {"afstand", [](clsVyn& d) {
         Waarde w("twaalf");
         d.afstand(w);
       }},
      {"hellingmeting_start", [](clsVyn& d) {
         Waarde w(12345);
         d.hellingmeting_start(w);
       }},
      {"hellingmeting_start", [](clsVyn& d) {
         Waarde w("-5");
         d.hellingmeting_start(w);
       }},
      {"hellingmeting_start", [](clsVyn& d) {
         Waarde w(1.5);
         d.hellingmeting_start(w);
       }},
      {"waarden_uit_hellingsbuffer", [](clsVyn& d) {
         int n = -1;
         std::string t;
         d.waarden_uit_hellingsbuffer(n, t);
       }},
  };
  for (const auto& g : gevallen) {
    const std::string fout = testsupport::foutmelding([&] { g.second(*s.de); });
    EXPECT_NE(fout.find(g.first), std::string::npos) << g.first << ": " << fout;
  }
  EXPECT_TRUE(s.poort->schrijfacties.empty());
  // a coordinate given as the text of a number counts as the number
  s.antwoorden({VYN_ACK});
  Waarde x("40"), y(" 26 "), t("A");
  s.de->zettekst_x_y(x, y, t);
  EXPECT_EQ(s.writes(), std::vector<std::string>{"02 34 9A A8 41 03 30 31 42 43 04"});
}

// The measurement buffer: the count read, then as many values; an empty count asks for none.
TEST(Vyn, TheGroupOfInclinations) {
  {
    VynOpstelling s;
    s.antwoorden({vyn_antwoord(123, "0003"), vyn_antwoord(122, "1.5|1.6|1.7")});
    EXPECT_EQ(s.de->helling_groep().tekst(), "1.5|1.6|1.7");
    const auto w = s.writes();
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[0], hx(vyn::vyn_frame(123, 227, 227)));
    EXPECT_EQ(w[3], hx(vyn::vyn_frame(122, 227, 227, "0003")));
  }
  {
    VynOpstelling s;
    s.antwoorden({vyn_antwoord(123, ""), vyn_antwoord(122, "")});
    EXPECT_EQ(s.de->helling_groep().tekst(), "");
    EXPECT_EQ(s.writes().at(3), hx(vyn::vyn_frame(122, 227, 227, "0000")));
  }
  {
    VynOpstelling s;
    s.antwoorden({vyn_antwoord(123, "40000")});
    EXPECT_NE(testsupport::foutmelding([&] { s.de->helling_groep(); }).find("Overflow"), std::string::npos);
  }
}
