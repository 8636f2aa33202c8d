// The Zandrift driver on the scripted port and the virtual clock: the paced exchange, pages, line
// read-back, overlay texts and the live fields' positions, distance with its repeats, inclination
// in both decimal-sign locales, the counter preset and the filter.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/proefpoort.h"
#include "platform/locale.h"
#include "platform/settings.h"

#include <functional>
#include <utility>

using platform::Waarde;
using zandrift::clsZandrift;

namespace {
// A command line as the unit takes it.
std::string lijn(const std::string& opdracht) { return "\x02" + opdracht + "\n"; }

// One driver on a scripted port, both on the same virtual clock, so waits can be checked to the
// millisecond without real time passing. klok must stay declared before poort and de, because
// members are initialised in that order and both are built with it.
struct ZandriftOpstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  clsZandrift de{{}, klok};
  // `meldingen` switches on the driver's messages for tests that check their texts; with `open`
  // false the port is attached but not opened.
  explicit ZandriftOpstelling(bool meldingen = false, bool open = true) {
    de.ComObject(poort);
    bool b = open;
    if (open) de.OpenClose(b);
    if (meldingen) de.meldingen();
  }
  // Hands over the log and empties it, so each check sees just the commands sent since the
  // previous call.
  std::vector<std::string> writes() { return std::exchange(poort->schrijfacties, {}); }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
  // Replaces what is still queued, so answers left from an earlier exchange cannot leak into the
  // next one.
  void antwoorden(std::initializer_list<std::string> a) { poort->antwoorden.assign(a.begin(), a.end()); }
};

std::string blanco(std::size_t n) { return std::string(n, ' '); }
}  // namespace

// The page chosen is the page shown and the page every command then carries.
TEST(Zandrift, TheChosenPageIsThePageWrittenTo) {
  ZandriftOpstelling s;
  s.de.schermwissen();
  // With no page chosen yet, commands carry page 7.
  EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("4:_P7")});
  s.de.Selecteer_pagina(Waarde(5));
  EXPECT_EQ(platform::GetSetting("Kartodel", "Zandrift", "Pagina", ""), "5");
  s.de.schermwissen();
  // Choosing a page sends a "1:" command itself, and the commands after it carry the new number.
  EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("1:_5"), lijn("4:_P5")}));
  s.de.Selecteer_pagina(Waarde("3"));
  Waarde y(1);
  s.de.regelwissen(y);
  EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("1:_3"), lijn("2:_P3L0_")}));

  // a page that is no page: an error naming it, nothing sent, nothing stored
  for (const Waarde& fout : {Waarde("abc"), Waarde(2.5), Waarde(-1)})
    EXPECT_NE(testsupport::foutmelding([&] { s.de.Selecteer_pagina(fout); }), "") << fout.tekst();
  // Writing the setting directly, past Selecteer_pagina, shows that the page is taken from the
  // stored setting when a command is built. A bad value there must stop the command instead of
  // falling back to page 7.
  platform::SaveSetting("Kartodel", "Zandrift", "Pagina", "zeven");
  EXPECT_NE(testsupport::foutmelding([&] { s.de.schermwissen(); }).find("Pagina"), std::string::npos);
  Waarde x(1), y3(3), t("abc");
  EXPECT_NE(testsupport::foutmelding([&] { s.de.zettekst_x_y(x, y3, t); }).find("Pagina"), std::string::npos);
  // A successful zettekst_x_y changes all three arguments, so the page has to be checked before
  // any of them is touched.
  EXPECT_EQ(x.getal(), 1);
  EXPECT_EQ(y3.getal(), 3);
  EXPECT_EQ(t.tekst(), "abc");
  EXPECT_TRUE(s.writes().empty());
  EXPECT_EQ(platform::GetSetting("Kartodel", "Zandrift", "Pagina", ""), "zeven");
}

// Every exchange waits before its send; an awaited answer is taken a wait after it. What lay in
// the input before is no answer.
TEST(Zandrift, ExchangesArePacedByTheReplyWait) {
  ZandriftOpstelling s;
  s.poort->invoer = "oud";
  auto begin = s.klok.nu;
  s.de.schermwissen();
  // A command without an answer costs one wait of 150 ms, the one before the send.
  EXPECT_EQ(s.klok.nu - begin, 150);
  s.antwoorden({"19:_N12_34\r\n"});
  Waarde t;
  begin = s.klok.nu;
  s.de.Lees_pointers(t);
  // Two waits: 150 ms before the send and 150 ms before the answer is read.
  EXPECT_EQ(s.klok.nu - begin, 300);
  EXPECT_EQ(t.tekst(), "19:_N12_34\r\n");
  // an answer later than the wait stays for the next exchange to throw away
  s.poort->antwoord_na_ms = 200;
  // The answer comes 200 ms after the send but the driver reads at 150 ms, so it finds nothing and
  // gives the empty text.
  s.antwoorden({"6:_late"});
  Waarde c;
  s.de.helling_calibaratie_data(c);
  EXPECT_EQ(c.tekst(), "");
  EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("4:_P7"), lijn("19:_N"), lijn("6:")}));
}

// The text is what follows the second "_", less the last two characters, where the line end sits.
// They are cut whatever they are: "ABCx" gives "AB". The caller's y stays as it was, although the
// command carries y - 1.
TEST(Zandrift, LineReadBack) {
  struct Geval {
    double y;
    std::string antwoord;
    std::string verwacht;
  };
  const std::vector<Geval> gevallen = {
      {3, "3:_P7L2_ABCxx", "ABC"},
      {3, "3:_P7L2_ABCx", "AB"},
      {3, "3:_P7L2ABCxx", ""},    // one "_" only
      {12, "3:_P7L11_Axx", ""},   // a two-digit line with one character
      {12, "3:_P7L11_ABxx", "AB"},
      {3, "", ""},
  };
  for (const auto& g : gevallen) {
    ZandriftOpstelling s;
    s.antwoorden({g.antwoord});
    Waarde y(g.y), t("vorig");
    s.de.Lees_regel(y, t);
    EXPECT_EQ(t.tekst(), g.verwacht) << g.antwoord;
    EXPECT_EQ(y.getal(), g.y);
    EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("3:_P7L" + platform::getal_tekst(g.y - 1))}) << g.antwoord;
  }
  for (double y : {19.0, 0.0}) {
    ZandriftOpstelling s(true);
    Waarde wy(y), t("vorig");
    s.de.Lees_regel(wy, t);
    EXPECT_EQ(t.tekst(), "vorig");
    EXPECT_TRUE(s.writes().empty());
    EXPECT_EQ(s.meldingen(), std::vector<std::string>{"Y: (1-18): " + platform::blanco_teken(y)});
  }
}

TEST(Zandrift, OverlayTextOnALine) {
  ZandriftOpstelling s(true);
  Waarde x(5), y(3), t(" Xa ");
  s.de.zettekst_x_y(x, y, t);
  // The outer blanks are gone and X went out as x. The command has no column: x = 5 does not
  // appear in it, and x comes back as 1. y comes back as the unit's line number, 3 - 1 = 2.
  EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("2:_P7L2_xa")});
  EXPECT_EQ(x.getal(), 1);
  EXPECT_EQ(y.getal(), 2);
  // control bytes go as blanks; the field codes the program writes pass
  Waarde x2(1), y2(21), t2("a\nb\x01 \\D");
  s.de.zettekst_x_y(x2, y2, t2);
  // The newline and \x01 each become one blank; the second of the two blanks before \D was already
  // in the text. The D of the field code keeps its capital, which the unit's code needs to stay
  // the same code.
  EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("2:_P7L20_a b  \\D")});

  struct Fout {
    double x, y;
    std::string melding;
  };
  for (const auto& f : std::vector<Fout>{{41, 3, "X: (1-40):  41"}, {0, 3, "X: (1-40):  0"},
                                         {5, 0, "Y: (1-21):  0"}, {5, 22, "Y: (1-21):  22"}}) {
    // Fresh values for each case, because a call that is accepted would change them; a refused one
    // must leave all three alone.
    Waarde fx(f.x), fy(f.y), ft("Xa");
    s.de.zettekst_x_y(fx, fy, ft);
    EXPECT_EQ(fx.getal(), f.x);
    EXPECT_EQ(fy.getal(), f.y);
    EXPECT_EQ(ft.tekst(), "Xa");
    EXPECT_EQ(s.meldingen().back(), f.melding);
  }
  EXPECT_TRUE(s.writes().empty());
}

// The live fields: the line read back, the code put in, the whole line written again.
TEST(Zandrift, LiveFieldPositions) {
  using Lid = void (clsZandrift::*)(Waarde&, Waarde&);
  struct Geval {
    const char* wat;
    Lid lid;
    double x, y;
    std::string gelezen;  // the line's text in the answer
    std::string geschreven;
  };
  // Distinct letters show which columns a field takes. The distance at column 5 keeps ABCD and
  // goes on at N, so it covers nine columns, E to M, with a code of three characters. The line is
  // thus sent with 40 - 9 + 3 = 34 characters: 4 + 3 + 3 letters and 24 blanks.
  const std::string ap = "ABCDEFGHIJKLMNOP";
  const std::vector<Geval> gevallen = {
      {"datum", &clsZandrift::datum_positie, 5, 2, "ABC", "2:_P7L1_ABC \\D" + blanco(34)},
      {"afstand", &clsZandrift::afstand_positie, 5, 2, ap, "2:_P7L1_ABCD\\C NOP" + blanco(24)},
      {"afstand at 30", &clsZandrift::afstand_positie, 30, 18, "", "2:_P7L17_" + blanco(29) + "\\C " + blanco(2)},
      {"tijd", &clsZandrift::tijd_positie, 1, 1, std::string(45, 'z'), "2:_P7L0_\\T" + std::string(38, 'z')},
      {"paginanummer at 38", &clsZandrift::paginanummer_positie, 38, 3, "", "2:_P7L2_" + blanco(37) + "\\P "},
      {"barcode", &clsZandrift::barcode_positie, 2, 3, "a", "2:_P7L2_a\\B" + blanco(37)},
      {"helling", &clsZandrift::helling_positie, 32, 3, "", "2:_P7L2_" + blanco(31) + "\\I" + blanco(7)},
      {"sync", &clsZandrift::sync_positie, 1, 3, "", "2:_P7L2_\\S" + blanco(38)},
  };
  for (const auto& g : gevallen) {
    ZandriftOpstelling s;
    const std::string lnr = platform::getal_tekst(g.y - 1);
    // The answer is built for the unit's line number, y - 1. An empty `gelezen` still has its
    // second "_", so it counts as a blank line that was read and gets padded out.
    s.antwoorden({"3:_P7L" + lnr + "_" + g.gelezen + "\r\n"});
    Waarde x(g.x), y(g.y);
    const auto begin = s.klok.nu;
    (s.de.*g.lid)(x, y);
    // Three waits: two for reading the line back and one before writing it again.
    EXPECT_EQ(s.klok.nu - begin, 450) << g.wat;
    EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("3:_P7L" + lnr), lijn(g.geschreven)})) << g.wat;
    EXPECT_EQ(x.getal(), g.x) << g.wat;
    // Only y is lowered to the unit's count; x keeps the caller's column, unlike in zettekst_x_y.
    EXPECT_EQ(y.getal(), g.y - 1) << g.wat;
  }

  // out of range: the message, nothing sent, nothing changed
  struct Fout {
    Lid lid;
    double x, y;
    const char* melding;
  };
  // The last column differs for each field: 30 for the date, 32 for time and inclination, 38 for
  // the page number. The lines stop at 18, the same limit as Lees_regel, since the line has to be
  // read back first.
  for (const auto& f : std::vector<Fout>{{&clsZandrift::datum_positie, 31, 2, "X: (1-30):  31"},
                                         {&clsZandrift::tijd_positie, 33, 2, "X: (1-32):  33"},
                                         {&clsZandrift::paginanummer_positie, 39, 2, "X: (1-38):  39"},
                                         {&clsZandrift::helling_positie, 0, 2, "X: (1-32):  0"},
                                         {&clsZandrift::afstand_positie, 5, 19, "Y: (1-18):  19"}}) {
    ZandriftOpstelling s(true);
    Waarde x(f.x), y(f.y);
    (s.de.*f.lid)(x, y);
    EXPECT_TRUE(s.writes().empty()) << f.melding;
    EXPECT_EQ(y.getal(), f.y);
    EXPECT_EQ(s.meldingen(), std::vector<std::string>{f.melding});
  }

  // a read-back that failed rewrites nothing: the line keeps what it held
  for (const std::string& antwoord : {std::string(), std::string("3:_P7L1ABC\r\n")}) {
    // The two failures are silence and an answer without its second "_". An empty but well-formed
    // line is a different case and is rewritten, as in "afstand at 30" above. Taking these
    // failures for an empty line would wipe what the unit shows.
    ZandriftOpstelling s;
    if (!antwoord.empty()) s.antwoorden({antwoord});
    Waarde x(5), y(2);
    s.de.datum_positie(x, y);
    EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("3:_P7L1")}) << antwoord;
    EXPECT_EQ(y.getal(), 2);
  }
}

TEST(Zandrift, ClearingLinesAndThePage) {
  ZandriftOpstelling s(true);
  Waarde y(1);
  s.de.regelwissen(y);
  // Clearing a line is a text write with no text after the last "_", and y is written back as the
  // unit's number.
  EXPECT_EQ(s.writes(), std::vector<std::string>{lijn("2:_P7L0_")});
  EXPECT_EQ(y.getal(), 0);
  Waarde y19(19);
  s.de.regelwissen(y19);
  EXPECT_EQ(s.meldingen(), std::vector<std::string>{"Y: (1-18):  19"});
  const auto begin = s.klok.nu;
  s.de.SchermWissen_totaal();
  EXPECT_EQ(s.klok.nu - begin, 21 * 150);
  std::vector<std::string> verwacht;
  for (int r = 0; r <= 20; ++r) verwacht.push_back(lijn("2:_P7L" + std::to_string(r) + "_"));
  EXPECT_EQ(s.writes(), verwacht);
}

TEST(Zandrift, DistanceWithItsRepeats) {
  struct Geval {
    const char* wat;
    std::vector<std::string> antwoorden;
    std::string uitkomst;
    int zendingen;
  };
  // An answer counts when a capital M stands at position 11 or 12, counted from 1: in
  // "5:_0012.34M" it is the 11th character. Anything else is asked again, up to five times, so six
  // sends at most, and then the result is "-999". Leading zeros stay in the result, a leading
  // blank does not.
  const std::vector<Geval> gevallen = {
      {"M at 11", {"5:_0012.34M\r\n"}, "0012.34", 1},
      {"M at 12", {"5:_ -012.34M\r\n"}, "-012.34", 1},
      {"M at 9, a later M", {"5:_12.34MM\r\n", "5:_12.34M\r\n"}, "-999", 6},
      {"small m", {"5:_0012.34m\r\n"}, "-999", 6},
      {"silence", {}, "-999", 6},
      {"whole at the third repeat", {"5:", "5:_", "5:_00", "5:_0001.50M\r\n"}, "0001.50", 4},
      {"whole at the fifth repeat", {"", "", "", "", "", "5:_0001.50M\r\n"}, "0001.50", 6},
  };
  for (const auto& g : gevallen) {
    ZandriftOpstelling s(true);
    s.poort->antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    const auto begin = s.klok.nu;
    EXPECT_EQ(s.de.afstand().tekst(), g.uitkomst) << g.wat;
    const auto w = s.writes();
    // Four sends take 2 + 4 = 6 waits, or 900 ms: three fixed ones and one after each of the three
    // repeats.
    EXPECT_EQ(w, std::vector<std::string>(static_cast<std::size_t>(g.zendingen), lijn("5:"))) << g.wat;
    // the wait before, after the send, before the repeats, after each repeat
    EXPECT_EQ(s.klok.nu - begin, 150 * (g.zendingen == 1 ? 2 : 2 + g.zendingen)) << g.wat;
    // One message for the whole read, however many repeats failed.
    EXPECT_EQ(s.meldingen(), g.uitkomst == "-999" ? std::vector<std::string>{kader::tekst::antwoord_te_kort()}
                                                  : std::vector<std::string>{})
        << g.wat;
  }
}

TEST(Zandrift, CounterPreset) {
  for (const char* decimaal : {",", "."}) {
    platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
    ZandriftOpstelling s;
    for (Waarde w : {Waarde(7), Waarde(12.5), Waarde("12,5"), Waarde("12.5"), Waarde(-3.25), Waarde(1234.56)}) s.de.afstand(w);
    // Three digits, a point and one decimal, with "," and "." both understood in either locale.
    // -3.25 becomes -003.3, so the half goes away from zero here, not to even; 1234.56 widens the
    // field instead of losing a digit.
    EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("0:_007.0"), lijn("0:_012.5"), lijn("0:_012.5"), lijn("0:_012.5"),
                                                    lijn("0:_-003.3"), lijn("0:_1234.6")}))
        << decimaal;
    Waarde fout("twaalf");
    // A text without a number is refused, because reading it as 0 would set the counter to zero.
    EXPECT_NE(testsupport::foutmelding([&] { s.de.afstand(fout); }), "");
    EXPECT_TRUE(s.writes().empty());
  }
}

// The angle from field 4, computed and written with "." in every locale.
TEST(Zandrift, InclinationInBothLocales) {
  // Field 4 lies between the fourth and fifth "_", which is why the answer needs the closing "_"
  // before its line end.
  auto antwoord = [](const std::string& veld1, const std::string& r) { return "7:_" + veld1 + "_00_00_" + r + "_\r\n"; };
  struct Geval {
    std::string r;
    const char* hoek;
  };
  for (const char* decimaal : {",", "."}) {
    platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
    // 128 is level, and 0 and 256 are the two ends at 10.20 degrees. The scale is not a straight
    // line: 200 is 72 steps of 128 above level, which would give 5.74 in proportion, but 05.78 is
    // expected, as when the steps follow the tangent of the angle.
    for (const auto& g : std::vector<Geval>{{"128", "00.00"}, {"0", "-10.20"}, {"200", "05.78"}, {"256", "10.20"}}) {
      ZandriftOpstelling s;
      s.antwoorden({antwoord("0012.34M", g.r)});
      EXPECT_EQ(s.de.helling_instant().tekst(), g.hoek) << g.r << decimaal;
      s.antwoorden({antwoord("0012.34M", g.r)});
      EXPECT_EQ(s.de.helling_instant_afstand().tekst(), g.hoek) << g.r << decimaal;
      s.antwoorden({antwoord("12.34M", g.r)});
      // The group takes the distance as sent, without its M, and accepts "12.34M", which is too
      // short for afstand.
      EXPECT_EQ(s.de.helling_groep().tekst(), std::string("12.34|") + g.hoek) << g.r << decimaal;
      EXPECT_EQ(s.writes(), std::vector<std::string>(3, lijn("7:")));
    }
  }
  EXPECT_EQ(zandrift::hellinghoek(200), "05.78");
}

TEST(Zandrift, InclinationRepeatsAndReadErrors) {
  const std::string goed = "7:_0012.34M_00_00_200_\r\n";
  struct Geval {
    const char* wat;
    std::vector<std::string> antwoorden;
    std::string groep;
    int zendingen;
    std::vector<std::string> melding;
  };
  // An answer that breaks off, such as "7:_0", is asked again. One that came with its line end but
  // lacks a field is not: it is a read error after a single send. A bad angle or a missing "_"
  // gives "Inleesfout", a distance field without a number "Hell-groep fout", and both give
  // "-999|-99".
  const std::vector<Geval> gevallen = {
      {"whole at once", {goed}, "0012.34|05.78", 1, {}},
      {"whole at the third repeat", {"7:", "7:_", "7:_0", goed}, "0012.34|05.78", 4, {}},
      {"whole at the fourth repeat", {"7:", "7:", "7:", "7:", goed}, "0012.34|05.78", 5, {}},
      {"never whole", {}, "-999|-99", 6, {"Inleesfout"}},
      {"no fifth _", {"7:_0012.34M_00_00_200\r\n"}, "-999|-99", 1, {"Inleesfout"}},
      {"no third _", {"7:_0012.34M_00\r\n"}, "-999|-99", 1, {"Inleesfout"}},
      {"field 4 no number", {"7:_0012.34M_00_00_x_\r\n"}, "-999|-99", 1, {"Inleesfout"}},
      {"field 4 empty", {"7:_0012.34M_00_00__\r\n"}, "-999|-99", 1, {"Inleesfout"}},
      {"field 1 blank", {"7:_   M_00_00_200_\r\n"}, "-999|-99", 1, {"Hell-groep fout"}},
      {"field 1 one character", {"7:_M_00_00_200_\r\n"}, "-999|-99", 1, {"Hell-groep fout"}},
  };
  for (const auto& g : gevallen) {
    ZandriftOpstelling s(true);
    s.poort->antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    EXPECT_EQ(s.de.helling_groep().tekst(), g.groep) << g.wat;
    EXPECT_EQ(s.writes().size(), static_cast<std::size_t>(g.zendingen)) << g.wat;
    EXPECT_EQ(s.meldingen(), g.melding) << g.wat;
    // The group read used up the queue, so the same answers are laid out again for the second
    // member. It fails on a bad distance field too, although it returns just the angle.
    s.poort->antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    EXPECT_EQ(s.de.helling_instant_afstand().tekst(), g.groep == "-999|-99" ? "-999" : "05.78") << g.wat;
  }
  // silence with all repeats: 8 waits, about 1.2 s
  ZandriftOpstelling s;
  const auto begin = s.klok.nu;
  // On failure helling_instant gives the group's whole error text, where helling_instant_afstand
  // gives "-999".
  EXPECT_EQ(s.de.helling_instant().tekst(), "-999|-99");
  EXPECT_EQ(s.klok.nu - begin, 8 * 150);
}

TEST(Zandrift, InclinationFilter) {
  for (const char* decimaal : {",", "."}) {
    platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
    ZandriftOpstelling s(true);
    // Seven values and five sends: both ends, 0 and 8, are accepted, and 8.5 and -1 bring a
    // message instead. The message for 8.5 has two blanks because a number that isn't negative
    // gets one in the sign's place.
    for (const Waarde& v : {Waarde(0), Waarde(8), Waarde("4"), Waarde("4,5"), Waarde("4.5"), Waarde(8.5), Waarde(-1)})
      s.de.helling_filter(v);
    EXPECT_EQ(s.writes(), (std::vector<std::string>{lijn("18:_F0"), lijn("18:_F8"), lijn("18:_F4"), lijn("18:_F4.5"),
                                                    lijn("18:_F4.5")}));
    EXPECT_EQ(s.meldingen(), (std::vector<std::string>{"0 < Filter < 8:  8.5", "0 < Filter < 8: -1"}));
    // A text without a number throws, while a number out of range just brings a message.
    EXPECT_NE(testsupport::foutmelding([&] { s.de.helling_filter(Waarde("vier")); }), "");
    EXPECT_TRUE(s.writes().empty());
  }
}

// A closed port: nothing goes out; the reads give the empty text (the group an empty value), the
// write-backs of the text member still happen.
TEST(Zandrift, AClosedPortSendsNothing) {
  ZandriftOpstelling s(false, false);
  // The empty text sets a closed port apart from a unit that failed to answer, which gives "-999".
  EXPECT_EQ(s.de.afstand().tekst(), "");
  EXPECT_EQ(s.de.helling_instant().tekst(), "");
  EXPECT_EQ(s.de.helling_instant_afstand().tekst(), "");
  EXPECT_TRUE(s.de.helling_groep().is_leeg());
  Waarde t("vorig");
  s.de.Lees_pointers(t);
  s.de.helling_calibaratie_data(t);
  s.de.voeruit(t);
  // A closed port leaves the caller's text alone; on an open port without an answer it would be
  // emptied.
  EXPECT_EQ(t.tekst(), "vorig");
  Waarde x(3), y(4), tekst("aXb");
  s.de.zettekst_x_y(x, y, tekst);
  EXPECT_EQ(tekst.tekst(), "axb");
  EXPECT_EQ(y.getal(), 3);
  s.de.SchermWissen_totaal();
  EXPECT_TRUE(s.poort->schrijfacties.empty());
  // The clock has not moved: a closed port skips the waits as well as the sends, even for the 21
  // lines of SchermWissen_totaal.
  EXPECT_EQ(s.klok.nu, 0);
  // Without ComObject there is no port at all, which is an error and not a closed port; its text
  // names voeruit.
  clsZandrift los;
  EXPECT_NE(testsupport::foutmelding([&] { los.afstand(); }).find("voeruit"), std::string::npos);
}
