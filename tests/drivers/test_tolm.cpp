#include <gtest/gtest.h>

#include <optional>

#include "common/testsupport.h"
#include "drivers/dataunit/Tolm/Tolm.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"
#include "drivers/proefpoort.h"
#include "drivers/tolm_proef.h"
#include "platform/settings.h"
#include "platform/schrijffout.h"
#include "platform/apparaatfouten.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

using platform::Waarde;
using tolm_sv::clsTolm_SV;

namespace {
using tolm_proef::ACK;
using tolm_proef::b;
using tolm_proef::frame;
using tolm_proef::leesframe;
using tolm_proef::NAK;
using tolm_proef::vier_f;

using TolmOpstelling = tolm_proef::Opstelling<clsTolm_SV>;
}  // namespace

TEST(Tolm, OpeningSetsTheLineThenPlacesTheCursorAndTheBackground) {
  testsupport::Omgeving o;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur", "7");
  proef::VirtueleKlok klok;
  auto poort = std::make_shared<proef::ScriptedPoort>(klok);
  poort->elk_antwoord = tolm_proef::ACK;
  clsTolm_SV de{klok};
  de.ComObject(poort);
  bool open = true;
  de.OpenClose(open);
  EXPECT_EQ(poort->settings_gezet, std::vector<std::string>{"9600,n,8,1"});
  EXPECT_EQ(poort->handshakes_gezet, std::vector<int>{0});
  EXPECT_EQ(poort->uitvoer, frame(98, 2, b({4, 4})) + frame(146, 2, b({7})));
  EXPECT_GE(klok.nu, 100);
  EXPECT_EQ(testsupport::foutmelding([&] { de.ComObject(); }), platform::fouttekst(platform::Fout::niet_ondersteund, "ComObject"));
}

TEST(Tolm, AMissingDeviceIsReportedOnlyUnderTheMessageSwitch) {
  TolmOpstelling s(false);
  s.poort->apparaat_ontbreekt = true;
  bool open = true;
  s.de.OpenClose(open);
  EXPECT_TRUE(s.boxen().empty());
  s.meldingen();
  s.de.OpenClose(open);
  EXPECT_EQ(s.boxen(), std::vector<std::string>{platform::fouttekst(platform::Fout::ongeldig_poortnummer)});
  EXPECT_FALSE(s.poort->PortOpen());
}

TEST(Tolm, FramesAndTheirHexTexts) {
  TolmOpstelling s;
  s.poort->elk_antwoord = tolm_proef::elk_antwoord();
  s.meldingen();
  s.de.datum_aan();
  EXPECT_EQ(s.poort->uitvoer, b({2, 64, 0, 0, 0, 3}));
  s.poort->uitvoer.clear();
  s.de.ADomzetter0();
  s.de.afstand();
  s.de.statusregel(2);
  EXPECT_EQ(s.poort->uitvoer, leesframe(177, 0) + leesframe(48) + leesframe(144, 2));
  const auto boxen = s.boxen();
  ASSERT_GE(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "2400003");
  EXPECT_NE(std::find(boxen.begin(), boxen.end(), "23010003"), boxen.end());
  // a 0 in the data shows as a blank in the hex text, the frame carries the 0
  s.o.dialogs().getoond.clear();
  Waarde w("12.5");
  s.de.afstand(w);
  EXPECT_EQ(s.boxen().at(0), "230240AH  3");
}

TEST(Tolm, FloatingPointWriterAndReader) {
  TolmOpstelling s;
  Waarde een(1);
  std::string opdr;
  s.de.floating_point_zetten(een, opdr);
  EXPECT_EQ(opdr, b({63, 128, 0, 0}));
  EXPECT_EQ(s.de.datalengte, 4);
  Waarde w("12.5");
  s.de.afstand(w);
  EXPECT_EQ(s.poort->uitvoer, frame(48, 2, b({0x41, 0x48, 0, 0})));

  const std::pair<float, const char*> gevallen[] = {
      {12.345f, " 12.34"}, {0.125f, " .12"},      {0.375f, " .38"},       {-3.f, "-3"},
      {2500.5f, " 2500.5"}, {1000.f, " 1000"},    {-1000.f, "-1000"},     {1000.01f, " 1000.01"},
      {999.995f, " 1000"},  {0.f, " 0"}};
  for (const auto& [waarde, tekst] : gevallen) {
    s.poort->antwoorden = {ACK + vier_f(waarde)};
    EXPECT_EQ(s.de.afstand().tekst(), tekst) << waarde;
  }
  // a reply longer than its frame is no value: its four bytes could be anything
  s.poort->antwoorden = {ACK + "xyz" + vier_f(2.5f)};
  EXPECT_EQ(s.de.teller1().tekst(), " 0");
}

TEST(Tolm, ADistanceReadTakesTheReadWaitAndTheCollectionWindow) {
  TolmOpstelling s;
  s.poort->antwoorden = {ACK + vier_f(1.f)};
  const auto t = s.klok.nu;
  EXPECT_EQ(s.de.afstand().tekst(), " 1");
  EXPECT_EQ(s.klok.nu - t, 300);
}

TEST(Tolm, ASilentOrRefusingUnitGivesTheFailureDistanceInEitherMode) {
  for (bool melden : {false, true}) {
    TolmOpstelling s;
    if (melden) s.meldingen();
    const std::pair<std::string, std::optional<std::string>> gevallen[] = {
        {NAK, kader::tekst::niet_aanvaard()},
        {ACK + b({1, 2, 3}), kader::tekst::bytes_niet_gelezen("4", "30")},
        {ACK + b({1, 2, 3, 4}), kader::tekst::antwoord_te_kort() + ":  4"},
        {ACK + b({0x7F, 0xC0, 0, 0, 3}), std::nullopt},  // not a number
        {ACK + b({0x7F, 0x80, 0, 0, 3}), std::nullopt},  // infinity
        {"", kader::tekst::geen_reactie()},               // silent: the reply stays owed, so it comes last
    };
    for (const auto& [antwoord, box] : gevallen) {
      s.o.dialogs().getoond.clear();
      s.poort->antwoorden = {antwoord};
      EXPECT_EQ(s.de.afstand().tekst(), "-999") << melden << " " << box.value_or("");
      const auto boxen = s.boxen();
      if (melden && box) {
        EXPECT_NE(std::ranges::find(boxen, *box), boxen.end()) << *box;
      }
    }
  }
  TolmOpstelling dicht(false);
  EXPECT_EQ(dicht.de.afstand().tekst(), "");
  EXPECT_EQ(dicht.poort->uitvoer, "");
}

// A reply that did not come in time is owed, however late it comes: till it came whole, or the
// port was opened again, reads send nothing and give the failure value within the read's wait.
TEST(Tolm, WhileAReplyIsOwedNothingIsSentUntilItCameOrThePortOpensAgain) {
  TolmOpstelling s;
  s.poort->elk_antwoord.clear();
  EXPECT_EQ(s.de.afstand().tekst(), "-999");
  EXPECT_EQ(s.poort->uitvoer, leesframe(48));
  s.poort->uitvoer.clear();
  s.poort->antwoorden = {ACK + vier_f(7.f)};
  auto t = s.klok.nu;
  EXPECT_EQ(s.de.helling_instant().tekst(), "-999");
  EXPECT_EQ(s.poort->uitvoer, "");
  EXPECT_LE(s.klok.nu - t, 300);
  // the owed reply comes whole: it is let pass, and the next read asks and takes its own
  s.poort->invoer = ACK + vier_f(1.5f);
  EXPECT_EQ(s.de.afstand().tekst(), " 7");
  EXPECT_EQ(s.poort->uitvoer, leesframe(48));
  // silent again; opened again, the port owes nothing
  s.poort->antwoorden.clear();
  EXPECT_EQ(s.de.afstand().tekst(), "-999");
  bool dicht = false, open = true;
  s.de.OpenClose(dicht);
  s.poort->antwoorden = {ACK, ACK, ACK + vier_f(2.5f)};
  s.de.OpenClose(open);
  s.poort->uitvoer.clear();
  EXPECT_EQ(s.de.afstand().tekst(), " 2.5");
  EXPECT_EQ(s.poort->uitvoer, leesframe(48));
}

TEST(Tolm, BytesLeftFromAnEarlierExchangeAreNoReply) {
  TolmOpstelling s;
  s.poort->invoer = ACK + vier_f(99.f);
  EXPECT_EQ(s.de.afstand().tekst(), "-999");
  s.poort->antwoorden = {ACK + vier_f(7.f) + "rest"};
  s.de.datum_aan();  // the switch takes the whole reply: neither ACK nor NAK, no word
  EXPECT_TRUE(s.boxen().empty());
}

TEST(Tolm, SwitchAndWriteExchangesReportSilenceAndRefusalUnderTheMessageSwitch) {
  // each on a unit of its own: a unit that keeps silent owes its acknowledgement
  const auto boxen = [](const std::string& antwoord, const std::function<void(clsTolm_SV&)>& f) {
    TolmOpstelling s;
    s.meldingen();
    s.poort->elk_antwoord = antwoord;
    // a write without its acknowledgement did not reach the unit, and one it refused did not take
    // effect: either fails for the caller, saying which
    std::string fout;
    try {
      f(s.de);
    } catch (const platform::Schrijffout& e) {
      fout = e.what();
    }
    EXPECT_EQ(fout, antwoord.empty() ? kader::tekst::geen_reactie() : kader::tekst::niet_aanvaard());
    return s.boxen();
  };
  Waarde w("14:05:30");
  const auto schrijven = [&](clsTolm_SV& de) { de.tijd(w); };
  EXPECT_EQ(boxen("", [](clsTolm_SV& de) { de.tijd_aan(); }),
            (std::vector<std::string>{"2500003", kader::tekst::geen_reactie()}));
  EXPECT_EQ(boxen(NAK, [](clsTolm_SV& de) { de.tijd_uit(); }),
            (std::vector<std::string>{"2510003", kader::tekst::niet_aanvaard()}));
  EXPECT_EQ(boxen("", schrijven), (std::vector<std::string>{"250240" + b({14, 5, 30}) + " 3", kader::tekst::geen_reactie()}));
  EXPECT_EQ(boxen(NAK, schrijven), (std::vector<std::string>{"250240" + b({14, 5, 30}) + " 3", kader::tekst::niet_aanvaard()}));
  TolmOpstelling s;
  s.meldingen();
  // a closed port sends nothing; in message mode only the hex text shows
  bool dicht = false;
  s.de.OpenClose(dicht);
  s.poort->uitvoer.clear();
  s.o.dialogs().getoond.clear();
  s.de.datum_aan();
  EXPECT_EQ(s.poort->uitvoer, "");
  EXPECT_EQ(s.boxen(), std::vector<std::string>{"2400003"});
}

TEST(Tolm, CollectionPerFormatTag) {
  TolmOpstelling s;
  s.poort->antwoorden = {ACK + "ABCD"};
  EXPECT_EQ(s.de.tijd().tekst(), "ABCD");
  s.poort->antwoorden = {ACK + "ABC"};
  EXPECT_EQ(s.de.tijd().tekst(), "");
  s.poort->antwoorden = {ACK + "ABCDEFGHIJK"};
  EXPECT_EQ(s.de.helling_status().tekst(), "ABCDEFGHIJK");
  s.poort->antwoorden = {ACK + "12345"};
  EXPECT_EQ(s.de.ADomzetter_status(2).tekst(), "12345");
  s.poort->antwoorden = {ACK + "L" + "hdr45" + "status tekst" + "\r\n"};
  EXPECT_EQ(s.de.statusregel(3).tekst(), "status tekst");
  s.poort->antwoorden = {ACK + "Lhdr\r\n"};  // too short to cut
  EXPECT_EQ(s.de.statusregel(1).tekst(), "");
  s.poort->antwoorden = {ACK + "Tolm SV 2.1"};
  EXPECT_EQ(s.de.DE_ID().tekst(), "Tolm SV 2.1");
  s.poort->antwoorden = {ACK + "L" + vier_f(3.5f)};
  EXPECT_EQ(s.de.ADomzetter(1).tekst(), " 3.5");
  s.poort->antwoorden = {ACK + "xx"};
  EXPECT_EQ(s.de.Configuratie().tekst(), "");
  s.meldingen();
  s.poort->antwoorden = {ACK};
  EXPECT_EQ(s.de.ADomzetter_constante(0).tekst(), "");
  EXPECT_EQ(s.boxen().back(), "Deze eerst goed testen");
  s.meldingen();
  EXPECT_EQ(s.de.afstand_constante(), " 0");  // the unit kept silent
}

TEST(Tolm, FixedLengthFailuresUnderTheMessageSwitch) {
  TolmOpstelling s;
  s.meldingen();
  s.poort->antwoorden = {ACK + "AB"};
  EXPECT_EQ(s.de.tijd().tekst(), "25010003");
  EXPECT_EQ(s.boxen().back(), kader::tekst::bytes_niet_gelezen("4", "50"));
  s.poort->antwoorden = {ACK + "ABCDE"};
  EXPECT_EQ(s.de.tijd().tekst(), "25010003");
  EXPECT_EQ(s.boxen().back(), kader::tekst::antwoord_te_kort() + ":  5");
}

TEST(Tolm, StatusAndDateDecoders) {
  TolmOpstelling s;
  s.poort->antwoorden = {ACK + b({25, 12, 20, 9})};
  EXPECT_EQ(s.de.datum().tekst(), "25-12-209");
  s.poort->antwoorden = {ACK + b({1, 2, 20, 24})};
  EXPECT_EQ(s.de.datum().tekst(), "1-2-2024");
  s.poort->antwoorden = {ACK + b({4, 1, 12, 3})};
  EXPECT_EQ(s.de.afstand_status().tekst(), "0000.00|aan|X-position= 12|Y-position= 3");
  s.poort->antwoorden = {ACK + b({9, 7, 0, 0})};
  EXPECT_EQ(s.de.afstand_status().tekst(), "||X-position= 0|Y-position= 0");
  s.meldingen();
  s.poort->antwoorden = {ACK + b({1})};
  EXPECT_EQ(s.de.datum().tekst(), "24010003");
  bool dicht = false;
  s.de.OpenClose(dicht);
  EXPECT_EQ(s.de.afstand_status().tekst(), "23110003");
  EXPECT_EQ(s.boxen().back(), kader::tekst::antwoord_te_kort() + ": distance_status");
}

namespace {
// A unit that never stops sending: from the start, or once it has acknowledged a request.
class TolmKletsPoort : public proef::ScriptedPoort {
 public:
  using ScriptedPoort::ScriptedPoort;
  bool kletsen = false;
  bool na_bevestiging = false;  // it chatters only once a request of its was acknowledged
  void Output(const std::string& bytes) override {
    // the acknowledgement goes first, the chatter follows it
    bevestigd_ = bevestigd_ || (kletsen && !antwoorden.empty());
    ScriptedPoort::Output(bytes);
  }
  int InBufferCount() override {
    if (PortOpen() && kletsen && (!na_bevestiging || bevestigd_)) invoer += "z";
    return ScriptedPoort::InBufferCount();
  }

 private:
  bool bevestigd_ = false;
};
}  // namespace

TEST(Tolm, ATextCollectionFromAUnitThatNeverStopsEndsWithinItsLimit) {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  auto poort = std::make_shared<TolmKletsPoort>(klok);
  clsTolm_SV de{klok};
  de.ComObject(poort);
  // the opening's frames acknowledged; then it chatters
  poort->antwoorden = {ACK, ACK};
  bool open = true;
  de.OpenClose(open);
  poort->kletsen = true;
  // chatter without an acknowledgement is no text; after one, the text collected ends in time
  for (bool bevestigd : {false, true}) {
    poort->na_bevestiging = bevestigd;
    for (auto lees : {+[](clsTolm_SV& d) { return d.DE_ID(); }, +[](clsTolm_SV& d) { return d.statusregel(1); }}) {
      SCOPED_TRACE(poort->uitvoer.size());
      if (bevestigd) poort->antwoorden = {ACK};
      const auto t = klok.nu;
      const std::string tekst = lees(de).tekst();
      EXPECT_EQ(tekst.empty(), !bevestigd) << tekst;
      if (bevestigd) {
        EXPECT_EQ(tekst.find_first_not_of('z'), std::string::npos) << tekst;
      }
      EXPECT_LE(klok.nu - t, 2500);
    }
  }
}

TEST(Tolm, ValueSettingCommands) {
  TolmOpstelling s;
  Waarde datum("20240315"), tijd("14:05:30"), kort("2024");
  s.de.datum(datum);
  s.de.datum(kort);
  s.de.tijd(tijd);
  Waarde x(39), y(23);
  s.de.teller1_positie(x, y);
  s.de.afstand_format(4);
  EXPECT_EQ(s.poort->uitvoer, frame(64, 2, b({15, 3, 20, 24})) + frame(64, 2, b({0, 0, 20, 24})) +
                                  frame(80, 2, b({14, 5, 30, 0})) + frame(162, 2, b({39, 23})) + frame(49, 2, b({4})));

  s.meldingen();
  s.poort->uitvoer.clear();
  Waarde kortteller("00:12:34"), lang("01:02:03:04"), x45(45), y3(3);
  s.de.videoteller(kortteller);
  EXPECT_EQ(s.boxen().at(0), "hh:mm:ss\n" + kader::tekst::aangevuld_met_nullen());
  s.o.dialogs().getoond.clear();
  s.de.videoteller(lang);
  s.de.afstand_positie(x45, y3);
  EXPECT_EQ(s.poort->uitvoer, frame(112, 2, b({0, 12, 34, 0})) + frame(112, 2, b({1, 2, 3, 4})));
  EXPECT_EQ(s.boxen().back(), "X: (0-39):  45");
}

TEST(Tolm, ArgumentsThatGiveNoByteFailAndSendNothing) {
  TolmOpstelling s;
  Waarde groot(300), een(1), tijd("-5:00:00"), datum("2024-101"), geen("abc");
  const std::function<void()> gevallen[] = {
      [&] { s.de.overlay_wit_zwart_wissel(groot); },
      [&] { s.de.statusregel_opmaak(een, groot, een); },
      [&] { s.de.afstand_positie(groot, een); },
      [&] { s.de.afstand_format(256); },
      [&] { s.de.tijd(tijd); },
      [&] { s.de.datum(datum); },
  };
  for (const auto& f : gevallen)
    EXPECT_NE(testsupport::foutmelding(f).find(platform::fouttekst(platform::Fout::ongeldige_aanroep)), std::string::npos);
  EXPECT_EQ(s.poort->uitvoer, "");
  // a position that holds no number cannot be shown in a message
  s.meldingen();
  Waarde rij(2);
  EXPECT_EQ(testsupport::foutmelding([&] { s.de.zettekst_x_y(geen, rij, geen); }), platform::fouttekst(platform::Fout::type_onjuist));
}

TEST(Tolm, OverlayTextAtItsPlace) {
  TolmOpstelling s;
  Waarde x(1), y(2), leeg("");
  s.de.zettekst_x_y(x, y, leeg);
  EXPECT_EQ(s.poort->uitvoer, frame(144, 2, b({2}) + std::string(50, ' ')));
  EXPECT_EQ(leeg.tekst(), std::string(50, ' '));

  s.poort->uitvoer.clear();
  Waarde x45(45), y1(1), letters("ABCDEFGH"), y25(25), x3(3), y10(10), abc("abc"), x52(52);
  s.de.zettekst_x_y(x45, y1, letters);
  s.de.zettekst_x_y(x3, y25, abc);
  s.de.zettekst_x_y(x3, y10, abc);
  s.de.zettekst_x_y(x52, y1, abc);  // past the line: nothing
  s.de.zettekst_x_y(x52, y10, abc);
  EXPECT_EQ(s.poort->uitvoer, frame(144, 2, b({1}) + std::string(44, ' ') + "ABCDEF") +
                                  frame(144, 2, b({4}) + "  abc" + std::string(45, ' ')) + frame(98, 2, b({2, 9})) + "abc");

  s.poort->uitvoer.clear();
  Waarde regel(2), letter(1), achtergrond(15), zestig(std::string(60, 'q')), titel(std::string(40, 't'));
  s.de.statusregel_opmaak(regel, letter, achtergrond);
  s.de.statusregel(3, zestig);
  s.de.titeltekst(titel);
  EXPECT_EQ(s.poort->uitvoer, frame(153, 2, b({2, 31})) + frame(144, 2, b({3}) + std::string(50, 'q')) +
                                  frame(208, 2, b({4}) + std::string(38, 't')));
  EXPECT_EQ(zestig.tekst().size(), 50u);

  s.meldingen();
  Waarde x0(0), y26(26);
  s.poort->uitvoer.clear();
  s.de.zettekst_x_y(x0, y1, abc);
  s.de.zettekst_x_y(x3, y26, abc);
  s.de.Cursor_positie(x52, y1);
  EXPECT_EQ(s.poort->uitvoer, "");
  EXPECT_EQ(s.boxen(), (std::vector<std::string>{"X: (1-54):  0", "Y: (1-25):  26", "X: (1-50):  52"}));
}

TEST(Tolm, ClearingTheWholeScreen) {
  TolmOpstelling s;
  s.de.SchermWissen_totaal();
  const std::string lijn(50, ' ');
  EXPECT_EQ(s.poort->uitvoer, frame(146, 2, b({0})) + frame(136, 0) + frame(144, 2, b({1}) + lijn) +
                                  frame(144, 2, b({2}) + lijn) + frame(144, 2, b({3}) + lijn) +
                                  frame(144, 2, b({4}) + lijn));
  Waarde kleur("3.0abc");
  s.de.overlay_wit_zwart_wissel(kleur);
  EXPECT_EQ(kleur, Waarde(3.0));
}

// An acknowledgement of a write that came after its wait arrives just before a read's reply: the
// read takes the value from its own reply, never from the bytes one early (its own ACK taken for
// a value byte). The value's last byte is ETX, so that a reply taken one byte early would still
// close like one and give a value near 0. The bytes come at once with the read, while it waits,
// and after its wait; on the unit that waits its fixed time and on the one that polls.
TEST(Tolm, AStrayAcknowledgementBeforeAReadsReplyIsNoPartOfIt) {
  float twintig;
  const std::uint32_t bits = 0x41A00003;  // 20.000004, its last byte ETX
  std::memcpy(&twintig, &bits, 4);
  const auto proef = [&](auto& s, int na_ms) {
    s.poort->antwoord_na_ms = na_ms;
    s.poort->antwoorden = {ACK + ACK + vier_f(twintig)};
    const std::string w = s.de.afstand().tekst();
    // a reply the polling unit has not within its wait is no reading
    if (na_ms == 0) {
      EXPECT_EQ(w, " 20");
    } else {
      EXPECT_TRUE(w == " 20" || w == "-999") << w;
    }
  };
  for (const int na_ms : {0, 150, 250}) {
    SCOPED_TRACE(std::to_string(na_ms) + " ms na de vraag");
    TolmOpstelling sv;
    proef(sv, na_ms);
    tolm_proef::Opstelling<tolm_variant::clsTolm> t;
    proef(t, na_ms);
  }
}
