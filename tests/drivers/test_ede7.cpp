// The EDE7 driver on the scripted port and the virtual clock: the command, write and read
// exchanges with their repeats and waits, the decoding of read answers, the counters, values,
// windows and clock, the text fields and the commands without data.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "drivers/proefpoort.h"
#include "sim/basis/simulator.h"
#include "platform/schrijffout.h"
#include "platform/apparaatfouten.h"

#include <functional>

using kavu7::clsede7;
using platform::Waarde;

namespace {
const std::string EDE7_ACK = "\x06";
const std::string EDE7_NAK = "\x15";

// The scripted port, with the time of every write, a write that fails, and an answer's second
// part arriving later than its first.
class Ede7Poort : public proef::ScriptedPoort {
 public:
  explicit Ede7Poort(proef::VirtueleKlok& klok) : ScriptedPoort(klok), klok_(klok) {}
  std::vector<std::int64_t> tijden;
  bool zendfout = false;
  std::string later;
  int later_na_ms = 0;

  void Output(const std::string& b) override {
    tijden.push_back(klok_.ms());
    if (zendfout) throw platform::Apparaatfout("Device I/O error");
    ScriptedPoort::Output(b);
    if (!later.empty() && om_ < 0) om_ = klok_.ms() + later_na_ms;
  }
  int InBufferCount() override {
    aanvullen();
    return ScriptedPoort::InBufferCount();
  }
  std::string Input() override {
    aanvullen();
    return ScriptedPoort::Input();
  }
  int wacht_op_invoer(int n, int limiet_ms) override {
    const int k = ScriptedPoort::wacht_op_invoer(n, limiet_ms);
    aanvullen();
    return std::max(k, static_cast<int>(invoer.size()));
  }

 private:
  void aanvullen() {
    if (om_ >= 0 && klok_.ms() >= om_) {
      invoer += later;
      later.clear();
      om_ = -1;
    }
  }
  proef::VirtueleKlok& klok_;
  std::int64_t om_ = -1;
};

struct Ede7Opstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<Ede7Poort> poort = std::make_shared<Ede7Poort>(klok);
  clsede7 de{{}, klok};
  explicit Ede7Opstelling(bool open = true) {
    de.ComObject(poort);
    bool b = open;
    if (open) de.OpenClose(b);
  }
  void antwoorden(std::initializer_list<std::string> a) { poort->antwoorden = a; }
  std::string uit() {
    poort->tijden.clear();
    return sim::hex(std::exchange(poort->uitvoer, {}));
  }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};

// A read answer: two lead bytes, the count and the data, CR.
std::string lees(const std::string& data, int aantal = -1) {
  const int n = aantal < 0 ? static_cast<int>(data.size()) : aantal;
  return std::string("\x02\x01", 2) + static_cast<char>(n % 256) + static_cast<char>(n / 256) + data + "\r";
}

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}
}  // namespace

TEST(Ede7, CommandsAreAcknowledgedRepeatedOrRefused) {
  {
    Ede7Opstelling s;
    s.antwoorden({EDE7_ACK});
    s.de.meterteller_aan();
    EXPECT_EQ(s.uit(), "02 01 00 00 26 00 0D");
    EXPECT_TRUE(s.meldingen().empty());
    s.de.meldingen();
    s.antwoorden({EDE7_ACK});
    s.de.meterteller_aan();
    EXPECT_EQ(s.meldingen(), std::vector<std::string>{"226010D"});
  }
  // silence: the same frame six times, 0.1 s apart, and the write failed for the caller; the
  // message only under the switch
  for (const bool schakelaar : {false, true}) {
    Ede7Opstelling s;
    if (schakelaar) s.de.meldingen();
    EXPECT_THROW(s.de.meterteller_uit(), platform::Schrijffout);
    ASSERT_EQ(s.poort->schrijfacties.size(), 6u);
    for (const auto& f : s.poort->schrijfacties) EXPECT_EQ(sim::hex(f), "02 01 00 00 27 00 0D");
    for (std::size_t i = 1; i < s.poort->tijden.size(); ++i) EXPECT_EQ(s.poort->tijden[i] - s.poort->tijden[i - 1], 100);
    const std::vector<std::string> verwacht = {"227010D", kader::tekst::geen_reactie()};
    EXPECT_EQ(s.meldingen(), schakelaar ? verwacht : std::vector<std::string>{});
  }
  // a refusal is sent once and fails for the caller, saying so, with the message switch off as
  // well; two acknowledgements or any other byte end it silently
  for (const std::string& nak : {EDE7_NAK, EDE7_NAK + EDE7_NAK}) {
    for (const bool schakelaar : {false, true}) {
      Ede7Opstelling s;
      if (schakelaar) s.de.meldingen();
      s.antwoorden({nak});
      EXPECT_EQ(testsupport::foutmelding([&] { s.de.overlay_aan(); }), kader::tekst::niet_aanvaard());
      EXPECT_EQ(s.poort->schrijfacties.size(), 1u);
      const std::vector<std::string> verwacht = {"250010D", kader::tekst::niet_aanvaard()};
      EXPECT_EQ(s.meldingen(), schakelaar ? verwacht : std::vector<std::string>{});
    }
  }
  Ede7Opstelling s;
  s.de.meldingen();
  for (const std::string& a : {EDE7_ACK + EDE7_ACK, std::string("x")}) {
    s.o.dialogs().getoond.clear();
    s.antwoorden({a});
    s.de.overlay_uit();
    EXPECT_EQ(s.meldingen(), std::vector<std::string>{"251010D"});
  }
}

TEST(Ede7, TheCommandsWithoutData) {
  Ede7Opstelling s;
  ASSERT_EQ(kavu7::commandos().size(), 77u);
  for (const auto& c : kavu7::commandos()) {
    s.antwoorden({EDE7_ACK});
    s.de.opdracht(c.lid);
    EXPECT_EQ(s.poort->schrijfacties.back(), bytes({2, c.lengte, 0, 0, c.code, 0, 13})) << c.lid;
  }
  s.uit();
  // unanswered: the frame goes again, and the command failed for the caller
  EXPECT_THROW(s.de.cursor_aan(), platform::Schrijffout);
  EXPECT_EQ(s.uit().substr(0, 20), "02 00 00 00 60 00 0D");
  s.antwoorden({EDE7_ACK, EDE7_ACK});
  s.de.regel_wissen();
  s.de.hint_venster_aan();
  EXPECT_EQ(s.uit(), "02 00 00 00 86 00 0D 02 01 00 00 86 00 0D");
  // the colour switch sends its value as digits under a length of 1
  for (Waarde kleur : {Waarde(1), Waarde("1")}) {
    s.antwoorden({EDE7_ACK});
    s.de.overlay_wit_zwart_wissel(kleur);
    EXPECT_EQ(s.uit(), "02 01 00 02 91 31 0D");
    EXPECT_EQ(kleur, Waarde(1));
  }
  // a closed port: nothing sent, nothing said but the frame's text under the switch
  Ede7Opstelling dicht(false);
  dicht.de.meldingen();
  dicht.de.schermwissen();
  EXPECT_EQ(dicht.uit(), "");
  EXPECT_EQ(dicht.meldingen(), std::vector<std::string>{"25B010D"});
}

TEST(Ede7, ReadAttemptsWaitsAndCount) {
  {
    // four bytes each time are no answer: three requests, then the empty text
    Ede7Opstelling s;
    s.antwoorden({bytes({2, 1, 4, 0}), bytes({2, 1, 4, 0}), bytes({2, 1, 4, 0})});
    Waarde t(43);
    s.de.lees_data(t);
    EXPECT_EQ(t, Waarde(std::string()));
    EXPECT_EQ(s.poort->schrijfacties.size(), 3u);
    EXPECT_EQ(sim::hex(s.poort->schrijfacties[0]), "02 00 00 01 2B 0D");
  }
  {
    // silence takes three attempts of 0.3 s; the message only under the switch
    Ede7Opstelling s;
    s.de.meldingen();
    Waarde t(45);
    s.de.lees_data(t);
    EXPECT_EQ(s.klok.nu, 900);
    EXPECT_EQ(s.meldingen(), (std::vector<std::string>{"22D1000D", kader::tekst::geen_reactie()}));
  }
  {
    // three bytes first and the rest within the next 0.1 s: one attempt
    Ede7Opstelling s;
    s.antwoorden({"\x02\x01\x04"});
    s.poort->later = bytes({0, 0x7B, 0, 0, 0, 13});
    s.poort->later_na_ms = 150;
    EXPECT_EQ(s.de.afstand(), Waarde(12.3));
    EXPECT_EQ(s.poort->schrijfacties.size(), 1u);
  }
  {
    // a count of 300: the values from the start, the count kept in the length fields
    Ede7Opstelling s;
    s.antwoorden({lees(std::string(300, '\x01'), 300)});
    Waarde t(44);
    s.de.lees_data(t);
    EXPECT_EQ(t, Waarde("257"));
    EXPECT_EQ(s.de.lengte_laag, 0x2C);
    EXPECT_EQ(s.de.lengte_hoog, 1);
  }
  {
    // a failed write of the request is said only under the switch
    for (const bool schakelaar : {false, true}) {
      Ede7Opstelling s;
      if (schakelaar) s.de.meldingen();
      s.poort->zendfout = true;
      EXPECT_EQ(s.de.afstand(), Waarde(kavu7::kGeenAfstand));
      EXPECT_EQ(s.poort->tijden.size(), 3u);
      const auto m = s.meldingen();
      EXPECT_EQ(std::count(m.begin(), m.end(), "Fout bij sturen commando naar DE"), schakelaar ? 3 : 0);
    }
  }
}

TEST(Ede7, DecodingByCommand) {
  struct Geval {
    int code;
    std::string data;
    Waarde uit;
  };
  const std::vector<Geval> gevallen = {
      {43, bytes({0x7B, 0, 0, 0}), Waarde("123")},
      {43, bytes({0xFF, 0xFF, 0xFF, 0xFF}), Waarde("4294967295")},
      {44, bytes({0x7B, 0}), Waarde("123")},
      {62, bytes({0x7B}), Waarde(" 123")},
      {36, bytes({2}), Waarde("2241000D")},  // no decoding for the value: the request's text
      {36, bytes({1}), Waarde("Aan")},
      {38, bytes({0}), Waarde("NTSC")},
      {33, bytes({5}), Waarde(5)},
      {32, bytes({0x10, 200, 0x20, 0x01}), Waarde(" 51216x 288")},
      {40, "ABCDE", Waarde("A:B C/D/E")},
      {41, bytes({30, 14, 5, 6, 9}), Waarde(" 14: 30  5/ 6/ 9")},
      {45, bytes({5}), Waarde("22D1000D")},  // one value is too few for this row
      {50, bytes({1, 2, 3, 4}), Waarde(" 1: 2: 3: 4")},
      {51, "ab", Waarde("a:b:")},
      {52, bytes({0}), Waarde("Geen Logo")},
      {52, bytes({3}), Waarde("Logo: 3")},
      {58, bytes({4}), Waarde("meter")},
      {59, bytes({1, 0, 2, 0, 0, 1}), Waarde(" 1: 2: 256")},
      {42, bytes({1}), Waarde("22A1000D")},
  };
  for (const auto& g : gevallen) {
    Ede7Opstelling s;
    s.antwoorden({lees(g.data)});
    Waarde t(g.code);
    s.de.lees_data(t);
    EXPECT_EQ(t, g.uit) << g.code << " " << t.tekst();
  }
  // a value a row takes that did not come is an error naming the member
  Ede7Opstelling s;
  s.antwoorden({lees(bytes({0x7B, 0}), 4)});
  Waarde t(44);
  s.de.lees_data(t);
  EXPECT_EQ(t, Waarde("123"));
  // a reply short of its count leaves the replies to the driver's repeats owed: the next read
  // comes once they are given up
  s.klok.slapen(10000);
  s.antwoorden({lees(bytes({0x7B}), 4)});
  t = Waarde(44);
  EXPECT_EQ(testsupport::foutmelding([&] { s.de.lees_data(t); }), platform::fouttekst(platform::Fout::ongeldige_aanroep, "lees_data"));
  s.klok.slapen(10000);
  s.antwoorden({lees("")});
  t = Waarde(43);
  EXPECT_EQ(testsupport::foutmelding([&] { s.de.voeruit5(t); }), platform::fouttekst(platform::Fout::ongeldige_aanroep, "voeruit5"));
}

TEST(Ede7, DistancesAndInclinations) {
  Ede7Opstelling s;
  s.antwoorden({lees(bytes({0x39, 0x30, 0, 0}))});
  EXPECT_EQ(s.de.afstand(), Waarde(1234.5));
  s.antwoorden({lees(bytes({0x39, 0x30}))});
  EXPECT_EQ(s.de.afstand2(), Waarde(1234.5));
  EXPECT_EQ(s.uit(), "02 00 00 01 2B 0D 02 00 00 01 2C 0D");
  // no count: -999 while the port is open (below, since a silent unit's reply stays owed), also
  // short of data bytes; closed: the empty text
  s.antwoorden({lees(bytes({0x39, 0x30}), 4)});
  EXPECT_EQ(s.de.afstand(), Waarde(-999));
  s.klok.slapen(10000);
  s.antwoorden({lees(bytes({0x39}), 2)});
  EXPECT_EQ(s.de.afstand2(), Waarde(-999));
  s.klok.slapen(10000);
  Ede7Opstelling dicht(false);
  EXPECT_EQ(dicht.de.afstand(), Waarde(std::string()));
  EXPECT_EQ(dicht.de.afstand2(), Waarde(std::string()));
  // a read on a closed port leaves its request's text
  Waarde t43;
  dicht.de.commando = 43;
  dicht.de.soort = 1;
  dicht.de.voeruit5(t43);
  EXPECT_EQ(t43, Waarde("22B1000D"));

  s.antwoorden({lees(bytes({0xE8, 0x03}))});
  EXPECT_EQ(s.de.helling_instant(), Waarde(10.0));
  s.antwoorden({lees(bytes({0x9C, 0xFF}))});
  EXPECT_EQ(s.de.helling_instant_ana(), Waarde(-1.0));

  struct Lezing {
    int code;
    std::string data;
    Waarde uit;
  };
  for (const auto& l : {Lezing{64, bytes({0x2C, 0x01}), Waarde(30.0)}, Lezing{62, bytes({5}), Waarde(" 5")},
                        Lezing{33, bytes({5}), Waarde(5)}, Lezing{45, bytes({0x9C, 0xFF}), Waarde(-1.0)},
                        Lezing{60, bytes({0x2D, 0}), Waarde(4.5)}}) {
    s.antwoorden({lees(l.data)});
    Waarde t(l.code);
    EXPECT_TRUE(s.de.lees_waarde(t).is_leeg());
    EXPECT_EQ(t, l.uit) << l.code;
  }
  Waarde t;
  s.antwoorden({lees(bytes({1, 2, 3, 4}))});
  s.de.revisie(t);
  EXPECT_EQ(t, Waarde(" 1: 2: 3: 4"));
  s.antwoorden({lees(bytes({1, 0, 2, 0, 3, 0}))});
  s.de.constante_pelko5(t);
  EXPECT_EQ(t, Waarde(" 1: 2: 3"));
  // no answer is no inclination: the failure value, never an empty text taken for level; the
  // reply stays owed, so this comes last
  EXPECT_EQ(s.de.helling_instant(), Waarde(-999));
  EXPECT_EQ(s.de.afstand(), Waarde(-999));
}

TEST(Ede7, CounterPresetsAndWrites) {
  struct Geval {
    const char* wat;
    std::function<void(clsede7&)> doe;
    std::string frame;
  };
  const std::vector<Geval> gevallen = {
      {"afstand 12.3",
       [](clsede7& d) {
         Waarde w(12.3);
         d.afstand(w);
         EXPECT_EQ(w, Waarde(123));
       },
       "02 04 00 02 23 7B 00 00 00 0D"},
      {"afstand2 12.34",
       [](clsede7& d) {
         Waarde w(12.34);
         d.afstand2(w);
         EXPECT_EQ(w.tekst(), "123.4");
       },
       "02 04 00 02 27 7B 00 00 00 0D"},
      // the whole four bytes: 5000 m is 50000 tenths
      {"afstand 5000", [](clsede7& d) { Waarde w("5000"); d.afstand(w); }, "02 04 00 02 23 50 C3 00 00 0D"},
      // rounded before it is split: no byte carried to 256
      {"afstand2 25.59", [](clsede7& d) { Waarde w(25.59); d.afstand2(w); }, "02 04 00 02 27 00 01 00 00 0D"},
      {"foto_nummer", [](clsede7& d) { Waarde w(300); d.foto_nummer(w); }, "02 02 00 02 21 2C 01 0D"},
      {"eenheid_lc1", [](clsede7& d) { Waarde w("4"); d.eenheid_lc1(w); }, "02 01 00 02 25 04 0D"},
      {"factor_lc2", [](clsede7& d) { Waarde w(2.5); d.factor_lc2(w); }, "02 01 00 02 2A 02 0D"},
      {"schrijf_commando", [](clsede7& d) { Waarde w("5|63"); d.schrijf_commando(w); }, "02 01 00 02 3F 05 0D"},
      {"schrijf_commando twice", [](clsede7& d) { Waarde w("5|33|33"); d.schrijf_commando(w); }, "02 01 00 02 21 05 0D"},
      {"waarde_schrijven", [](clsede7& d) { Waarde w("3|160a"); d.waarde_schrijven(w); }, "02 01 00 02 A0 03 0D"},
      {"schrijf_2byte_waarde", [](clsede7& d) { Waarde w("300|141"); d.schrijf_2byte_waarde(w); }, "02 02 00 02 8D 2C 01 0D"},
      {"venster_zetten", [](clsede7& d) { d.venster_zetten("10|10|96"); }, "02 04 00 02 60 96 00 96 00 0D"},
      {"venster_zetten left", [](clsede7& d) { d.venster_zetten("-3|2|96"); }, "02 04 00 02 60 00 00 1E 00 0D"},
      {"venster_zetten field", [](clsede7& d) { d.venster_zetten("1|1| 107"); }, "02 04 00 02 6B 0F 00 0F 00 0D"},
      {"videoteller", [](clsede7& d) { Waarde w("01:02:03"); d.videoteller(w); }, "02 03 00 02 24 03 02 01 0D"},
      {"videoteller short", [](clsede7& d) { Waarde w("1:2"); d.videoteller(w); }, "02 03 00 02 24 00 00 01 0D"},
      {"tijd", [](clsede7& d) { Waarde w("14:30|05-06-09"); d.tijd(w); }, "02 05 00 02 20 1E 0E 05 06 09 0D"},
      {"tijd 2009", [](clsede7& d) { Waarde w("14:30:12|05-06-2009"); d.tijd(w); }, "02 05 00 02 20 1E 0E 05 06 09 0D"},
      {"tijd 2000", [](clsede7& d) { Waarde w("14:30|05-06-2000"); d.tijd(w); }, "02 05 00 02 20 1E 0E 05 06 00 0D"},
  };
  for (const auto& g : gevallen) {
    Ede7Opstelling s;
    s.antwoorden({EDE7_ACK});
    g.doe(s.de);
    EXPECT_EQ(s.uit(), g.frame) << g.wat;
    EXPECT_TRUE(s.meldingen().empty()) << g.wat;
  }

  Ede7Opstelling s;
  Waarde een(1);
  std::string opdr;
  s.de.floating_point_zetten(een, opdr);
  EXPECT_EQ(sim::hex(opdr), "3F 80 00 00");
  EXPECT_EQ(s.de.lengte_laag, 4);
  Waarde f;
  s.poort->invoer = bytes({0x41, 0x20, 0, 0, 13});
  s.de.floating_point_lezen(f);
  EXPECT_EQ(f, Waarde(10.0));
  s.de.meldingen();
  s.poort->invoer = "abc";
  s.de.floating_point_lezen(f);
  EXPECT_EQ(f, Waarde(0));
  EXPECT_EQ(s.meldingen(), std::vector<std::string>{kader::tekst::antwoord_te_kort() + ":  3"});
  EXPECT_EQ(s.uit(), "");
}

TEST(Ede7, TextFields) {
  Ede7Opstelling s;
  s.antwoorden({EDE7_ACK, EDE7_ACK});
  Waarde x(3), y(99), ab("AB");
  s.de.zettekst_x_y(x, y, ab);
  EXPECT_EQ(s.uit(), "02 01 00 02 A0 03 0D 02 04 00 02 A1 41 00 42 00 0D");
  // the field number kept within 1-16 and written back
  for (const auto& [in, uit] : {std::pair{0, 1}, std::pair{20, 16}}) {
    Waarde xx(in), leeg("");
    s.antwoorden({EDE7_ACK, EDE7_ACK});
    s.de.zettekst_x_y(xx, y, leeg);
    EXPECT_EQ(xx, Waarde(uit));
    EXPECT_EQ(sim::hex(s.poort->schrijfacties.at(s.poort->schrijfacties.size() - 2)),
              sim::hex(bytes({2, 1, 0, 2, 0xA0, uit, 13})));
  }
  EXPECT_EQ(sim::hex(s.poort->schrijfacties.back()), "02 00 00 02 A1 0D");
  s.uit();
  s.antwoorden({EDE7_ACK, EDE7_ACK, EDE7_ACK, EDE7_ACK, EDE7_ACK, EDE7_ACK});
  Waarde lang(std::string(128, 'a'));
  s.de.schrijf_tekst_veld(lang);
  EXPECT_EQ(s.uit().substr(0, 14), "02 00 01 02 A1");
  Waarde X("X");
  s.de.schrijf_systeemtekstveld(X);
  EXPECT_EQ(s.uit(), "02 01 00 02 A2 01 0D 02 02 00 02 A1 58 00 0D");
  Waarde veld("1");
  s.de.kies_systeemtekstveld(veld);
  EXPECT_EQ(s.uit(), "02 01 00 02 A2 01 0D");
  Waarde tekst(" AB "), vijf(5);
  s.de.ZetTekst(tekst, vijf);
  EXPECT_EQ(s.uit(), "02 02 00 02 05 41 00 42 00 0D");
  EXPECT_EQ(tekst, Waarde("AB"));
  s.de.dat[3] = "x";
  s.de.dat_leeg();
  s.de.dat_leeg();
  for (const auto& c : s.de.dat) EXPECT_EQ(c, "");
  EXPECT_EQ(s.uit(), "");
}

// Input that does not fit fails naming the member, and nothing goes out.
TEST(Ede7, BadInputSendsNothing) {
  struct Geval {
    std::function<void(clsede7&)> doe;
    std::string fout;
  };
  const std::vector<Geval> gevallen = {
      {[](clsede7& d) { Waarde w("Text1|33"); d.schrijf_commando(w); }, platform::fouttekst(platform::Fout::type_onjuist, "schrijf_commando")},
      {[](clsede7& d) { Waarde w("5|33a"); d.schrijf_commando(w); }, platform::fouttekst(platform::Fout::type_onjuist, "schrijf_commando")},
      {[](clsede7& d) { Waarde w("5"); d.schrijf_2byte_waarde(w); }, platform::fouttekst(platform::Fout::index_buiten_bereik, "schrijf_2byte_waarde")},
      {[](clsede7& d) { Waarde w("256|63"); d.schrijf_commando(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "schrijf_commando 256")},
      {[](clsede7& d) { Waarde w("5|300"); d.waarde_schrijven(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "waarde_schrijven 300")},
      {[](clsede7& d) { Waarde w("70000|141"); d.schrijf_2byte_waarde(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "schrijf_2byte_waarde 273")},
      {[](clsede7& d) { d.venster_zetten("a|1|96"); }, platform::fouttekst(platform::Fout::type_onjuist, "venster_zetten")},
      {[](clsede7& d) { d.venster_zetten("1|1"); }, platform::fouttekst(platform::Fout::index_buiten_bereik, "venster_zetten")},
      {[](clsede7& d) { Waarde w("14:30"); d.tijd(w); }, platform::fouttekst(platform::Fout::index_buiten_bereik, "tijd")},
      {[](clsede7& d) { Waarde w("14:30|05-06-1999"); d.tijd(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "tijd 1999")},
      {[](clsede7& d) { Waarde w(-1); d.afstand(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "afstand -1")},
      {[](clsede7& d) { Waarde w(-0.5); d.afstand2(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "afstand2 -0.5")},
      {[](clsede7& d) { Waarde w("twaalf"); d.afstand(w); }, platform::fouttekst(platform::Fout::type_onjuist, "afstand")},
      {[](clsede7& d) { Waarde w(1e9); d.afstand(w); }, "Overflow: afstand 1000000000"},
      {[](clsede7& d) { Waarde w(300); d.lees_data(w); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "lees_data 300")},
      {[](clsede7& d) { Waarde w(40000); d.lees_waarde(w); }, "Overflow: lees_waarde"},
      {[](clsede7& d) { Waarde t("a"), v(256); d.ZetTekst(t, v); }, platform::fouttekst(platform::Fout::ongeldige_aanroep, "ZetTekst 256")},
      {[](clsede7& d) { Waarde w(std::string(32768, 'a')); d.schrijf_tekst_veld(w); },
       platform::fouttekst(platform::Fout::ongeldige_aanroep, "schrijf_tekst_veld 256")},
      {[](clsede7& d) { Waarde w("x"); d.kies_systeemtekstveld(w); }, platform::fouttekst(platform::Fout::type_onjuist, "kies_systeemtekstveld")},
      {[](clsede7& d) { Waarde w(256); d.overlay_wit_zwart_wissel(w); }, ""},  // digits, not a byte value
  };
  for (const auto& g : gevallen) {
    Ede7Opstelling s;
    s.antwoorden({EDE7_ACK});
    EXPECT_EQ(testsupport::foutmelding([&] { g.doe(s.de); }), g.fout);
    if (!g.fout.empty()) {
      EXPECT_EQ(s.uit(), "") << g.fout;
    }
  }
  // an unset port names the member that needed it
  testsupport::Omgeving o;
  clsede7 zonder;
  EXPECT_EQ(testsupport::foutmelding([&] { zonder.cursor_uit(); }), platform::fouttekst(platform::Fout::object_niet_gezet, "cursor_uit"));
}
