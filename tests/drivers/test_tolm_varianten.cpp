// The switch table and the inclination of the Tolm protocol, and the two variant units (Tolm,
// Brelix) on the one engine: scripted port, virtual clock.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Brelix/Brelix.h"
#include "drivers/dataunit/Tolm/Tolm.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"
#include "drivers/proefpoort.h"
#include "drivers/tolm_proef.h"
#include "platform/settings.h"
#include "platform/schrijffout.h"
#include "platform/apparaatfouten.h"

#include <cstring>
#include <set>

using platform::Waarde;

namespace {
using namespace tolm_proef;
// A status-line reply of a variant after its acknowledgement: a lead byte, then the cleaned text
// (a first character the cleaning drops, the line, CR LF).
std::string regel_antwoord(const std::string& regel) { return ACK + "L" + "#" + regel + "\r\n"; }

using SV = Opstelling<tolm_sv::clsTolm_SV>;
using Variant = Opstelling<tolm_variant::clsTolm>;
using Brelix = Opstelling<brelix::clsBrelix>;
}  // namespace

TEST(TolmSchakelaars, EverySwitchMemberSendsTheSixBytesOfItsCode) {
  SV s;
  const auto& tabel = tolm::schakelaars();
  std::set<int> codes;
  for (const auto& sch : tabel) {
    s.poort->uitvoer.clear();
    s.de.opdrachtcode = 7;
    s.de.datalengte = 9;  // left over from an earlier member: no matter
    s.de.schakelaar(sch.naam);
    EXPECT_EQ(s.poort->uitvoer, b({2, sch.code, 0, 0, 0, 3})) << sch.naam;
    codes.insert(sch.code);
  }
  EXPECT_EQ(codes.size(), tabel.size());
  const std::pair<const char*, int> ankers[] = {
      {"meterteller_aan", 48},  {"datum_aan", 64},          {"overlay_zwart_wit", 132},
      {"overlay_wit_zwart", 131}, {"statusregel2_wissel", 149}, {"statusregel4_achtergrond_wissel", 171},
      {"teller1_uit", 177},     {"AD_omzetter4_uit", 202},  {"titeltekstfunctie_wissel", 210},
      {"regel_wissen", 134},    {"van_cursor_tot_einde_wissen", 135}};
  for (const auto& [naam, code] : ankers) {
    s.poort->uitvoer.clear();
    s.de.schakelaar(naam);
    EXPECT_EQ(s.poort->uitvoer, frame(code, 0)) << naam;
  }
  EXPECT_EQ(testsupport::foutmelding([&] { s.de.schakelaar("datum_aanzetten"); }),
            platform::fouttekst(platform::Fout::niet_ondersteund, "datum_aanzetten"));

  SV dicht(false);
  dicht.de.schakelaar("tijd_wissel");
  EXPECT_EQ(dicht.poort->uitvoer, "");
}

TEST(TolmHelling, TheInstantInclinationInDegreesFromEitherSource) {
  SV s;
  s.poort->antwoorden = {ACK + vier_f(1.5f)};
  EXPECT_EQ(s.de.helling_instant().tekst(), " 1.5");  // setting absent: as read
  EXPECT_EQ(s.poort->uitvoer, leesframe(251));

  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVSource", "1");
  s.poort->antwoorden = {ACK + vier_f(100.f)};
  const Waarde w = s.de.helling_instant();
  EXPECT_EQ(w.soort(), Waarde::Soort::getal);
  EXPECT_EQ(w.tekst(), "44.999999999997");
  s.poort->antwoorden = {ACK + vier_f(0.f)};
  EXPECT_EQ(s.de.helling_instant().getal(), 0);
  // a closed port reads nothing, which is no number to convert
  bool dicht = false;
  s.de.OpenClose(dicht);
  EXPECT_NE(testsupport::foutmelding([&] { s.de.helling_instant(); }).find(platform::fouttekst(platform::Fout::type_onjuist)), std::string::npos);

  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVSource", "2");
  s.de.OpenClose(dicht = true);
  s.poort->antwoorden = {ACK + vier_f(100.f)};
  EXPECT_EQ(s.de.helling_instant().tekst(), " 100");
}

TEST(TolmHelling, RecordingSwitchesGroupReadAndMeasurementMask) {
  SV s;
  s.de.helling_voorwaarts();
  s.de.helling_achterwaarts();
  s.de.hellingmeting_starten();
  s.de.hellingmeting_stoppen();
  s.de.hellingmeting_initialiseren();
  EXPECT_EQ(s.poort->uitvoer, frame(32, 0) + frame(33, 0) + frame(34, 0) + frame(35, 0) + frame(36, 0));
  s.poort->uitvoer.clear();
  const std::string blok = b({2, 32, 1, 0, 0, 3, 4, 1, 2});
  s.poort->antwoorden = {ACK + blok};
  EXPECT_EQ(s.de.helling_groep().tekst(), blok);
  EXPECT_EQ(s.poort->uitvoer, leesframe(32));

  const std::pair<std::array<int, 7>, int> maskers[] = {
      {{1, 1, 0, 0, 0, 0, 0}, 7}, {{0, 0, 1, 0, 0, 0, 0}, 8}, {{1, 1, 1, 1, 1, 1, 1}, 255}};
  for (const auto& [args, masker] : maskers) {
    s.poort->uitvoer.clear();
    std::array<Waarde, 7> a;
    for (int i = 0; i < 7; ++i) a[i] = Waarde(args[i]);
    s.de.meetwaardegroep(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    EXPECT_EQ(s.poort->uitvoer, frame(224, 2, b({masker, 0}))) << masker;
  }
  s.poort->uitvoer.clear();
  Waarde twee(2), nul(0);
  EXPECT_NE(testsupport::foutmelding([&] { s.de.meetwaardegroep(twee, twee, twee, twee, twee, twee, twee); })
                .find(platform::fouttekst(platform::Fout::ongeldige_aanroep)),
            std::string::npos);
  EXPECT_EQ(s.poort->uitvoer, "");
}

TEST(TolmVariant, OpeningBackgroundAndClearScreen) {
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur", "7");
  Variant s(false);
  bool open = true;
  s.de.OpenClose(open);
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_EQ(s.poort->settings_gezet, std::vector<std::string>{"9600,n,8,1"});
  EXPECT_EQ(s.poort->uitvoer, "");

  Waarde k("1");
  s.de.overlay_wit_zwart_wissel(k);
  EXPECT_EQ(s.poort->uitvoer, frame(145, 2, "1"));
  EXPECT_EQ(k, Waarde(1));
  s.poort->uitvoer.clear();
  Waarde twaalf(12);
  s.de.overlay_wit_zwart_wissel(twaalf);  // the length byte counts both digits
  EXPECT_EQ(s.poort->uitvoer, b({2, 145, 2, 2, 0, '1', '2', 3}));
  s.poort->uitvoer.clear();
  s.de.schermwissen();
  EXPECT_EQ(s.poort->uitvoer, frame(136, 0));
  Waarde r(1), l(1), a(15);
  EXPECT_EQ(testsupport::foutmelding([&] { s.de.statusregel_opmaak(r, l, a); }),
            platform::fouttekst(platform::Fout::niet_ondersteund, "statusregel_opmaak"));

  Brelix br(false);
  br.de.OpenClose(open = true);
  EXPECT_EQ(br.poort->uitvoer, "");
  br.de.overlay_wit_zwart_wissel();
  EXPECT_EQ(br.poort->uitvoer, frame(133, 0));
  EXPECT_NE(testsupport::foutmelding([&] { br.de.overlay_wit_zwart_wissel(k); }).find(platform::fouttekst(platform::Fout::aantal_argumenten)),
            std::string::npos);
  br.poort->uitvoer.clear();
  br.de.schermwissen();
  EXPECT_EQ(br.poort->uitvoer, frame(136, 0));
}

TEST(TolmVariant, StatusLinesAreComposedFromTheLineAsLastSent) {
  Variant s;
  // first write to line 1: read back, then patched
  s.poort->antwoorden = {regel_antwoord("ABC"), ACK};
  Waarde x(10), y(1), t("X");
  s.de.zettekst_x_y(x, y, t);
  EXPECT_EQ(s.poort->uitvoer, leesframe(144, 1) + frame(144, 2, "\x01" "ABC      X" + std::string(30, ' ')));

  // an empty text is a line of blanks; line 2 goes out 38 wide
  s.poort->uitvoer.clear();
  s.poort->antwoorden = {regel_antwoord(""), ACK};
  Waarde een(1), twee(2), leeg("");
  s.de.zettekst_x_y(een, twee, leeg);
  EXPECT_EQ(leeg.tekst(), std::string(40, ' '));
  EXPECT_EQ(s.poort->uitvoer, leesframe(144, 2) + frame(144, 2, "\x02" + std::string(38, ' ')));

  // an accented letter survives the next write to its line: no read-back loses it
  s.poort->uitvoer.clear();
  Waarde e("\xE9t\xE9"), vijf(5), xx("X");
  s.de.zettekst_x_y(een, twee, e);
  s.de.zettekst_x_y(vijf, twee, xx);
  EXPECT_EQ(s.poort->uitvoer, frame(144, 2, "\x02\xE9t\xE9 " + std::string(34, ' ')) +
                                  frame(144, 2, "\x02\xE9t\xE9 X" + std::string(33, ' ')));

  // row 25 is status line 4; column 41 and the cursor's column 41 send nothing
  s.poort->uitvoer.clear();
  s.de.meldingen();
  s.poort->antwoorden = {regel_antwoord("abc"), ACK};
  Waarde y25(25), k41(41);
  s.de.zettekst_x_y(een, y25, xx);
  EXPECT_EQ(s.poort->uitvoer.substr(0, 7), leesframe(144, 4));
  EXPECT_EQ(s.poort->uitvoer.substr(7, 6), b({2, 144, 2, 39, 0, 4}));
  s.poort->uitvoer.clear();
  s.o.dialogs().getoond.clear();
  s.de.zettekst_x_y(k41, een, xx);
  s.de.Cursor_positie(k41, een);
  Waarde y26(26);
  s.de.zettekst_x_y(een, y26, xx);
  EXPECT_EQ(s.poort->uitvoer, "");
  EXPECT_EQ(s.boxen(), (std::vector<std::string>{"X: (1-40):  41", "X: (1-40):  41", "Y: (1-25):  26"}));
  s.de.meldingen();
  Waarde k40(40);
  s.de.Cursor_positie(k40, y25);
  EXPECT_EQ(s.poort->uitvoer, frame(98, 2, b({39, 24})));

  // the status-line writes cut at 40 and 38
  s.poort->uitvoer.clear();
  Waarde lang(std::string(45, 'a')), lang4(std::string(45, 'b'));
  s.de.statusregel(1, lang);
  s.de.statusregel(4, lang4);
  EXPECT_EQ(lang.tekst(), std::string(40, 'a'));
  EXPECT_EQ(s.poort->uitvoer, frame(144, 2, "\x01" + std::string(40, 'a')) + frame(144, 2, "\x04" + std::string(38, 'b')));
}

TEST(TolmVariant, TheWholeScreenClearReadsBackOnlyLinesNotYetWritten) {
  Variant s;
  s.poort->elk_antwoord = elk_antwoord();
  Waarde abc("abc");
  s.de.statusregel(2, abc);
  s.poort->uitvoer.clear();
  s.de.SchermWissen_totaal();
  const std::string veertig(40, ' '), acht38(38, ' ');
  EXPECT_EQ(s.poort->uitvoer, frame(136, 0) + leesframe(144, 1) + frame(144, 2, "\x01" + veertig) +
                                  frame(144, 2, "\x02" + acht38) + leesframe(144, 3) + frame(144, 2, "\x03" + acht38) +
                                  leesframe(144, 4) + frame(144, 2, "\x04" + acht38));

  Brelix br;
  br.poort->elk_antwoord = elk_antwoord();
  br.de.SchermWissen_totaal();
  // Brelix: status line 1 as a byte, the others as digits; status line 4 on row 24
  EXPECT_EQ(br.poort->uitvoer, frame(136, 0) + leesframe(144, 1) + frame(144, 2, "\x01" + veertig) +
                                   leesframe(144, '2') + frame(144, 2, "\x02" + acht38) + leesframe(144, '3') +
                                   frame(144, 2, "\x03" + acht38) + leesframe(144, '4') +
                                   frame(144, 2, "\x04" + acht38));
}

TEST(TolmVariant, ReadsGoOnAtTheFirstReplyByteAndCleanTheirTexts) {
  Variant s;
  s.poort->antwoord_na_ms = 50;
  s.poort->antwoorden = {ACK + "ABCD"};
  auto t = s.klok.nu;
  EXPECT_EQ(s.de.tijd().tekst(), "ABCD");
  EXPECT_EQ(s.klok.nu - t, 150);  // 0.05 s to the reply, then the 0.1 s collection
  s.poort->antwoord_na_ms = 0;
  const std::pair<std::string, const char*> gevallen[] = {
      {b({1, 'A', 'B', 200}), "B"}, {b({1, 65, 66, 200, 67, 13, 10}), "BC"}, {"A", "A"},
      {b({5, 'A'}), "A"},           {b({1, 2, 13, 10}), ""}};
  for (const auto& [na_lead, tekst] : gevallen) {
    s.poort->antwoorden = {ACK + "L" + na_lead};
    EXPECT_EQ(s.de.statusregel(3).tekst(), tekst);
  }
  s.poort->antwoorden = {};
  s.poort->elk_antwoord.clear();
  t = s.klok.nu;
  EXPECT_EQ(s.de.tijd().tekst(), "");
  EXPECT_EQ(s.klok.nu - t, 200);  // none within 0.1 s is no answer
}

TEST(TolmVariant, BrelixReadsWithDigitsAndGivesNoDistance) {
  Brelix s;
  s.de.meldingen();
  s.poort->antwoorden = {regel_antwoord("Put 3")};
  EXPECT_EQ(s.de.statusregel(3).tekst(), "Put 3");
  EXPECT_EQ(s.poort->uitvoer, b({2, 144, 1, 1, 0, 51, 3}));
  EXPECT_EQ(s.boxen().at(0), "29011033");
  s.poort->uitvoer.clear();
  s.poort->antwoorden = {ACK + "12345"};
  EXPECT_EQ(s.de.ADomzetter_status(0).tekst(), "12345");
  EXPECT_EQ(s.poort->uitvoer, b({2, 178, 1, 1, 0, 48, 3}));
  s.poort->uitvoer.clear();
  s.poort->antwoorden = {ACK + "12345"};
  EXPECT_EQ(s.de.helling_status().tekst(), "12345");
  EXPECT_EQ(s.poort->uitvoer, leesframe(33));
  s.o.dialogs().getoond.clear();
  s.poort->antwoorden = {ACK + "12345678901"};
  s.de.helling_status();
  EXPECT_EQ(s.boxen().back(), kader::tekst::antwoord_te_kort() + ":  11");
  s.de.meldingen();

  s.poort->uitvoer.clear();
  EXPECT_EQ(s.de.afstand(), Waarde(0));  // the whole number 0: the program asks for the distance
  Waarde w("12.5");
  s.de.afstand(w);
  EXPECT_TRUE(s.de.helling_instant().is_leeg());
  EXPECT_EQ(s.poort->uitvoer, "");

  // the grid: row 24 is status line 4, row 25 and column 41 refused
  s.de.meldingen();
  s.o.dialogs().getoond.clear();
  Waarde een(1), y24(24), y25(25), k41(41), k40(40), ab("AB");
  s.poort->antwoorden = {regel_antwoord("x"), ACK};
  s.de.zettekst_x_y(een, y24, ab);
  EXPECT_EQ(s.poort->uitvoer.substr(0, 7), leesframe(144, '4'));
  EXPECT_EQ(s.poort->uitvoer.substr(7, 6), b({2, 144, 2, 39, 0, 4}));
  s.poort->uitvoer.clear();
  s.o.dialogs().getoond.clear();
  s.de.zettekst_x_y(een, y25, ab);
  s.de.zettekst_x_y(k41, een, ab);
  s.de.Cursor_positie(een, y25);
  EXPECT_EQ(s.poort->uitvoer, "");
  EXPECT_EQ(s.boxen(), (std::vector<std::string>{"Y: (1-24):  25", "X: (1-40):  41", "Y: (1-24):  25"}));
  s.de.meldingen();
  s.de.Cursor_positie(k40, y24);
  EXPECT_EQ(s.poort->uitvoer, frame(98, 2, b({39, 23})));
}

TEST(TolmVariant, BrelixPatchesTheLineItReadsBack) {
  Brelix s;
  s.poort->antwoorden = {regel_antwoord("HELLO"), ACK};
  Waarde x(5), y(2), ab("AB");
  s.de.zettekst_x_y(x, y, ab);
  EXPECT_EQ(s.poort->uitvoer, leesframe(144, '2') + frame(144, 2, "\x02HELLAB" + std::string(32, ' ')));
}

// A line read back whose reply comes after the read's wait for its first byte (0.1 s), while the
// read still collects, gives no text: its acknowledgement and lead byte are no letters of the line.
// The write's late acknowledgement still makes the write done.
// The line is composed on blanks; once the unit is in time again, a read takes its text.
TEST(TolmVariant, ALateLineReplyGivesNoTextToPatch) {
  const auto geval = [](auto& s, char regel) {
    s.poort->antwoord_na_ms = 150;
    s.poort->antwoorden = {regel_antwoord("HELLO"), ACK};
    Waarde x(5), y(2), ab("AB");
    // the write's acknowledgement comes as late, within the time a reply is owed: the write is done
    EXPECT_NO_THROW(s.de.zettekst_x_y(x, y, ab));
    EXPECT_EQ(s.poort->uitvoer, leesframe(144, regel) + frame(144, 2, "\x02    AB" + std::string(32, ' ')));
    s.klok.slapen(1000);
    s.poort->antwoord_na_ms = 0;
    s.poort->antwoorden = {regel_antwoord("Put 3")};
    EXPECT_EQ(s.de.statusregel(3).tekst(), "Put 3");
  };
  {
    SCOPED_TRACE("Brelix");
    Brelix s;
    geval(s, '2');
  }
  {
    SCOPED_TRACE("Tolm");
    Variant s;
    geval(s, 2);
  }
}

TEST(TolmVariant, BrelixTakesADateAndWritesBackItsEightDigits) {
  Brelix s;
  for (const char* vorm : {"15-03-2024", "2024-03-15", "20240315"}) {
    s.poort->uitvoer.clear();
    Waarde d(vorm);
    s.de.datum(d);
    EXPECT_EQ(s.poort->uitvoer, frame(64, 2, b({15, 3, 20, 24}))) << vorm;
    EXPECT_EQ(d.tekst(), "20240315");
  }
  s.poort->uitvoer.clear();
  for (const char* fout : {"morgen", "31-02-2024", "2024315", ""}) {
    Waarde d(fout);
    EXPECT_NE(testsupport::foutmelding([&] { s.de.datum(d); }).find(platform::fouttekst(platform::Fout::ongeldige_aanroep)), std::string::npos)
        << fout;
  }
  EXPECT_EQ(s.poort->uitvoer, "");
}
