// The Kavu driver on the scripted port and the virtual clock: frames, the acknowledgement wait,
// text conversion, the text line, the data line with distance and inclination, photo numbers.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/proefpoort.h"
#include "platform/locale.h"
#include "sim/basis/simulator.h"
#include "platform/schrijffout.h"

using kavu::clsKavu;
using platform::Waarde;

namespace {
const std::string KAVU_ACK = "\x02" "A\r";

// A data answer: the start byte and the 40-character line with the distance and inclination fields.
std::string data_antwoord(const std::string& afstand, const std::string& helling = "       ") {
  return "\x02" "08:09:14 10:15 L:" + afstand + "m Nr:000" + helling + " ";
}

struct KavuOpstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  clsKavu de{{}, klok, [] { return kavu::Tijdstip{2014, 9, 8, 10, 15}; }};
  explicit KavuOpstelling(bool open = true) {
    de.ComObject(poort);
    bool b = open;
    if (open) de.OpenClose(b);
  }
  // answers for the next frames, every frame acknowledged unless given
  void antwoorden(std::initializer_list<std::string> a) { poort->antwoorden = a; }
  std::string uit() {
    std::string u = poort->uitvoer;
    poort->uitvoer.clear();
    return u;
  }
};

std::string regel40(const std::string& tekst) {
  std::string r = tekst;
  r.resize(40, ' ');
  return r;
}
}  // namespace

TEST(Kavu, FramesOfTheCommandsAndTexts) {
  struct Geval {
    const char* wat;
    std::function<void(clsKavu&)> doe;
    std::string bytes;
  };
  const std::vector<Geval> gevallen = {
      {"cursor_home", [](clsKavu& d) { d.cursor_home(); }, "\x02" "AH\r"},
      {"cursor_einde_regel", [](clsKavu& d) { d.cursor_einde_regel(); }, "\x02" "AR\r"},
      {"statuslijnen_2_1", [](clsKavu& d) { d.statuslijnen_2_1(); }, "\x02" "A\xA1 \r"},
      {"statuslijnen_0_3", [](clsKavu& d) { d.statuslijnen_0_3(); }, "\x02" "A\xA1\x1E\r"},
      {"Achtergrond_tekst_aan", [](clsKavu& d) { d.Achtergrond_tekst_aan(); }, "\x02" "A\xA2" "000880\r"},
      {"data_met_achtergrond", [](clsKavu& d) { d.data_met_achtergrond(); }, "\x02" "A\xA1" "15\r"},
      {"reset_DE", [](clsKavu& d) { d.reset_DE(); }, "\x02" "A\xAE\r"},
      {"zettekst 1 1", [](clsKavu& d) { d.zettekst_x_y(1, 1, "AB"); }, "\x02" "AI\x80\x80" "AB\r"},
      {"zettekst 40 22", [](clsKavu& d) { d.zettekst_x_y(40, 22, "x"); }, "\x02" "AI\xA7\x95x\r"},
      {"Cursor_positie 5 3", [](clsKavu& d) { d.Cursor_positie(6, 4); }, "\x02" "AC\x85\x83\r"},
      {"ZetTekst converted", [](clsKavu& d) { d.ZetTekst("\xE9\xB0"); }, "\x02" "AF\x82\xF8\r"},
      // the program's own degree sign and letters without a row pass unchanged; a CR is a blank
      {"ZetTekst unchanged", [](clsKavu& d) { d.ZetTekst("\xF6\xF8\r"); }, "\x02" "AF\xF6\xF8 \r"},
      {"zettekst x 41", [](clsKavu& d) { d.zettekst_x_y(41, 5, "x"); }, ""},
      {"zettekst x 0", [](clsKavu& d) { d.zettekst_x_y(0, 5, "x"); }, ""},
      {"Cursor_positie y 25", [](clsKavu& d) { d.Cursor_positie(1, 25); }, ""},
      {"ZetTekst 81", [](clsKavu& d) { EXPECT_NE(testsupport::foutmelding([&] { d.ZetTekst(std::string(81, 'a')); }), ""); }, ""},
      {"helling_groep", [](clsKavu& d) { EXPECT_TRUE(d.helling_groep().is_leeg()); }, ""},
  };
  for (const auto& g : gevallen) {
    KavuOpstelling s;
    s.antwoorden({KAVU_ACK});
    g.doe(s.de);
    EXPECT_EQ(sim::hex(s.uit()), sim::hex(g.bytes)) << g.wat;
    EXPECT_TRUE(s.o.dialogs().getoond.empty()) << g.wat;
  }
  // the 24 fixed commands each one frame of their own byte
  KavuOpstelling s;
  for (const auto& c : kavu::commandos()) {
    s.antwoorden({KAVU_ACK});
    s.de.commando(c.naam);
    EXPECT_EQ(s.uit(), std::string("\x02" "A") + static_cast<char>(c.bef) + c.cellen + "\r") << c.naam;
  }
}

TEST(Kavu, RangeMessagesOnlyUnderTheSwitch) {
  KavuOpstelling s;
  s.de.meldingen();
  s.de.zettekst_x_y(41, 5, "x");
  s.de.zettekst_x_y(0, 5, "x");
  s.de.Cursor_positie(3, 25);
  EXPECT_EQ(s.uit(), "");
  EXPECT_EQ(s.o.dialogs().teksten(), (std::vector<std::string>{"X: (1-40):  41", "X: (1-40):  0", "Y: (1-24):  25"}));
}

TEST(Kavu, TheAcknowledgementWait) {
  KavuOpstelling s;
  s.de.meldingen();
  s.de.meldingen();  // off again
  // silence: the acknowledgement is awaited as long as a reply is owed, 3 s on the clock, then the
  // command failed for the caller; messages only under the switch
  const auto voor = s.klok.nu;
  EXPECT_THROW(s.de.cursor_home(), platform::Schrijffout);
  EXPECT_GE(s.klok.nu - voor, 3000);
  EXPECT_LE(s.klok.nu - voor, 3100);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());

  s.de.meldingen();
  s.o.dialogs().getoond.clear();
  EXPECT_THROW(s.de.cursor_home(), platform::Schrijffout);
  auto t = s.o.dialogs().teksten();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "Kavu_voeruit_mislukt.\nLengte verwacht:  3\nIn buffer:  0");

  // four characters are no acknowledgement
  s.o.dialogs().getoond.clear();
  s.antwoorden({KAVU_ACK + "x"});
  s.de.overlay_aan();
  EXPECT_EQ(s.o.dialogs().teksten().back(), kader::tekst::niet_aanvaard());

  // stray bytes are dropped before the frame, shown only under the switch
  s.o.dialogs().getoond.clear();
  s.poort->invoer = "zz";
  s.antwoorden({KAVU_ACK});
  s.de.overlay_uit();
  t = s.o.dialogs().teksten();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], kader::tekst::in_invoerbuffer() + "zz");
  s.de.meldingen();
  s.poort->invoer = "zz";
  s.antwoorden({KAVU_ACK});
  s.o.dialogs().getoond.clear();
  s.de.overlay_uit();
  EXPECT_TRUE(s.o.dialogs().getoond.empty());

  // a long data answer is returned whole
  s.antwoorden({data_antwoord("+012,34") + "abcd"});
  EXPECT_EQ(s.de.dataregel_DE_PC().size(), 45u);
}

TEST(Kavu, TheTextLine) {
  KavuOpstelling s;
  // row 23 as row 24: the line read, overwritten from its column, written back
  s.antwoorden({"\x02" + regel40("0123456789") + "\r", KAVU_ACK});
  s.de.zettekst_x_y(3, 23, "ab\r");
  EXPECT_EQ(s.uit(), std::string("\x02" "AV\r") + std::string("\x02" "AQ\0\0", 5) + regel40("01ab 56789") + "\r");
  // clearing: K, then the line read and written back as 40 blanks
  s.antwoorden({KAVU_ACK, "\x02" + regel40("xyz") + "\r", KAVU_ACK});
  s.de.schermwissen();
  EXPECT_EQ(s.uit(), std::string("\x02" "AK\r\x02" "AV\r") + std::string("\x02" "AQ\0\0", 5) + std::string(40, ' ') + "\r");
  // beyond the line's end nothing is written
  s.antwoorden({"\x02" + regel40("") + "\r", KAVU_ACK});
  s.de.zettekst_x_y(40, 24, "x");
  s.antwoorden({"\x02" "ab\r"});
  s.de.zettekst_x_y(5, 24, "x");
  EXPECT_EQ(s.uit(), std::string("\x02" "AV\r") + std::string("\x02" "AQ\0\0", 5) + regel40("").substr(0, 39) + "x\r" +
                         "\x02" "AV\r");
  // the line writers carry no cells of earlier commands (each acknowledged)
  s.antwoorden({KAVU_ACK});
  s.de.ZetTekst(std::string(60, 'z'));
  s.uit();
  Waarde lijn("0123456789");
  s.antwoorden({KAVU_ACK});
  s.de.tekstregel_PC_DE(lijn);
  EXPECT_EQ(s.uit(), std::string("\x02" "AQ\0\0", 5) + "0123456789\r");
  s.antwoorden({KAVU_ACK, KAVU_ACK});
  s.de.ZetTekst(std::string(60, 'z'));
  s.uit();
  s.de.Achtergrond_tekst_aan();
  EXPECT_EQ(s.uit(), "\x02" "A\xA2" "000880\r");
  Waarde lang(std::string(79, 'a'));
  EXPECT_NE(testsupport::foutmelding([&] { s.de.tekstregel_PC_DE(lang); }).find("tekstregel_PC_DE"), std::string::npos);
}

TEST(Kavu, DistanceAndInclinationRead) {
  struct Geval {
    std::vector<std::string> velden;
    const char* afstand;
    int lezingen;
  };
  const std::vector<Geval> gevallen = {
      {{"+012,34"}, "12.34", 1},          {{"+612,00", "+000,40"}, "0.4", 2}, {{"+612,00", "+612,00"}, "-999", 2},
      {{"+500,00"}, "500", 1},            {{"-001,50"}, "-1.5", 1},           {{"4\r12.34"}, "-999", 1},
      {{"       "}, "0", 1},
  };
  for (const char* decimaal : {",", "."}) {
    for (const auto& g : gevallen) {
      KavuOpstelling s;
      platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
      for (const auto& v : g.velden) s.poort->antwoorden.push_back(data_antwoord(v));
      EXPECT_EQ(s.de.afstand().tekst(), g.afstand) << g.velden[0];
      EXPECT_EQ(s.uit(), [&] {
        std::string u;
        for (int i = 0; i < g.lezingen; ++i) u += "\x02" "AS\r";
        return u;
      }()) << g.velden[0];
    }
    KavuOpstelling s;
    s.antwoorden({data_antwoord("+012,34", "  -2,30")});
    EXPECT_EQ(s.de.helling_instant().tekst(), "-2.3");
    s.antwoorden({data_antwoord("+012,34").substr(0, 39)});
    EXPECT_EQ(s.de.helling_instant().tekst(), "-999");
  }
  // silence and a closed port read -999; the closed port sends nothing
  KavuOpstelling stil;
  EXPECT_EQ(stil.de.afstand().tekst(), "-999");
  KavuOpstelling dicht(false);
  dicht.de.meldingen();
  EXPECT_EQ(dicht.de.afstand().tekst(), "-999");
  EXPECT_EQ(dicht.uit(), "");
  EXPECT_EQ(dicht.o.dialogs().teksten().back(), "Kavu_leesdataregel_mislukt");
}

TEST(Kavu, DistancePreset) {
  for (const char* waarde : {"12.5", "12,5"}) {
    KavuOpstelling s;
    s.antwoorden({data_antwoord("+007,00"), KAVU_ACK});
    Waarde w(waarde);
    s.de.afstand(w);
    EXPECT_EQ(s.uit(), std::string("\x02" "AS\r") + std::string("\x02" "AT\0\0", 5) +
                           data_antwoord("+012,50").substr(1) + "\r");
  }
  KavuOpstelling s;
  s.antwoorden({data_antwoord("+007,00"), KAVU_ACK});
  Waarde min(-3.5);
  s.de.afstand(min);
  EXPECT_NE(s.uit().find("L:-003,50m"), std::string::npos);
  Waarde groot(1000.0);
  EXPECT_NE(testsupport::foutmelding([&] { s.de.afstand(groot); }).find("afstand"), std::string::npos);
  EXPECT_EQ(s.uit(), "");
  KavuOpstelling dicht(false);
  Waarde w(5.0);
  dicht.de.afstand(w);
  EXPECT_EQ(dicht.uit(), "");
}

TEST(Kavu, DataLineResetAndPhotoNumber) {
  KavuOpstelling s;
  s.antwoorden({KAVU_ACK, KAVU_ACK});
  s.de.ZetTekst(std::string(60, 'z'));
  s.uit();
  s.de.dataregel_PC_DE_reset();
  EXPECT_EQ(s.uit(), std::string("\x02" "AT\0\0", 5) + "08:09:14 10:15 L:+000,00m Nr:000" + std::string(8, ' ') + "\r");

  s.antwoorden({data_antwoord("+012,34"), KAVU_ACK});
  Waarde nummer(" 12 ");
  s.de.dataregel_PC_DE_update_foto(nummer);
  EXPECT_EQ(nummer.tekst(), "00012");
  EXPECT_EQ(s.uit(), std::string("\x02" "AS\r") + std::string("\x02" "AT\0\0", 5) + "08:09:14 10:15 L:+012,34m Nr:012" +
                         std::string(8, ' ') + "\r");
  // a failed read writes nothing; the caller's variable is completed all the same
  Waarde zeven("7");
  s.de.dataregel_PC_DE_update_foto(zeven);
  EXPECT_EQ(zeven.tekst(), "0007");
  EXPECT_EQ(s.uit(), "\x02" "AS\r");
}
