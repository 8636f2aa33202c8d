/*
 * Exercises the rules applied to an observation's input (clock fields, quantities, numeric fields,
 * decimal commas, time texts, the continuous-defect number) and then the naming of photos. The
 * first group mostly passes literal values to free functions and compares the returned values, the
 * focus or the dialog text. The photo group runs largely on a fixture that replaces clock, folder
 * lookup, waiting and the two numbering hooks with lambdas, which makes names predictable.
 * Records, state, code tree and hooks are shared through Module1, so a test fills the parts it
 * depends on before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "observation/codeboom.h"
#include "observation/fotonaam.h"
#include "observation/klaar.h"
#include "platform/folders.h"

using Module1::Focus;

namespace {

TEST(Klaar, ClockFieldsFromThePicker) {
  Module1::Klokkiezer k;
  k.klokken_actief = true;
  EXPECT_EQ(Module1::klokvelden(false, k), std::make_pair(std::string(), std::string()));
  EXPECT_EQ(Module1::klokvelden(true, k), std::make_pair(std::string(), std::string()));  // nothing marked
  k.rood[3] = true;
  // The index counts from 0 and the field holds the clock number, so index 3 becomes "4". The mark
  // in rood is needed as well: with nothing marked the fields were still empty.
  k.klok1_index = 3;
  EXPECT_EQ(Module1::klokvelden(true, k), std::make_pair(std::string("4"), std::string()));
  // The record field has a fixed width of two, so "4" is stored as "4 ".
  Module1::records().waar_klok1 = Module1::klokvelden(true, k).first;
  EXPECT_EQ(Module1::records().waar_klok1.str(), "4 ");
  k.rood[9] = true;
  k.klok2_index = 9;
  EXPECT_EQ(Module1::klokvelden(true, k), std::make_pair(std::string("4"), std::string("10")));  // an arc
  // The whole circumference outranks the marks: 4 and 10 are still red, yet both fields become
  // "12".
  k.klok_rondom = true;
  EXPECT_EQ(Module1::klokvelden(true, k), std::make_pair(std::string("12"), std::string("12")));
  k.klok_rondom = false;
  // Switching the clocks off empties both fields although the marks are still set.
  k.klokken_actief = false;
  EXPECT_EQ(Module1::klokvelden(true, k), std::make_pair(std::string(), std::string()));

  // The first three letters do not settle it: DAFC needs two clocks and DAFG does not. A longer
  // code such as DAMB1 is recognised too.
  EXPECT_TRUE(Module1::twee_klokken_verplicht("DAFC"));
  EXPECT_TRUE(Module1::twee_klokken_verplicht("DAMB1"));
  EXPECT_FALSE(Module1::twee_klokken_verplicht("DAFG"));
  EXPECT_FALSE(Module1::twee_klokken_verplicht("BAB"));
}

TEST(Klaar, QuantityRulesOfAecAndAef) {
  // The three outcomes are independent: verder says whether Klaar may go on, focus which field
  // gets the cursor, and legen whether the second quantity is to be emptied. AECA is accepted and
  // still empties it.
  struct Geval {
    const char *code, *kar1, *q1, *q2;
    bool verder;
    Focus focus;
    bool legen;
  };
  // With AECC and 600 the second value has to be 400: 400.01 passes, 401 is stopped and emptied.
  // For AECB "abc" reads as 0, so the first field gets the focus although the second is filled in.
  // BAB has no quantity rule here, so empty values pass.
  const Geval gevallen[] = {
      {"AECC", "C", "600", "400", true, Focus::blijft, false},
      {"AECC", "C", "600", "400.01", true, Focus::blijft, false},  // within a hundredth
      {"AECC", "C", "600", "401", false, Focus::text1_5, true},
      {"AECA", "A", "600", "12", true, Focus::blijft, true},
      {"AECB", "B", "600", "", false, Focus::text1_5, false},
      {"AECB", "B", "abc", "5", false, Focus::text1_4, false},  // not a number counts as 0
      {"AEF", "", "0", "", false, Focus::text1_4, false},
      {"AEF", "", "3", "", true, Focus::blijft, false},
      {"BAB", "", "", "", true, Focus::blijft, false},
  };
  for (const auto& g : gevallen) {
    const auto h = Module1::hoeveelheden_controleren(g.code, g.kar1, g.q1, g.q2);
    EXPECT_EQ(h.verder, g.verder) << g.code << " " << g.q2;
    EXPECT_EQ(h.focus, g.focus) << g.code << " " << g.q2;
    EXPECT_EQ(h.meet2_legen, g.legen) << g.code << " " << g.q2;
  }
}

TEST(Klaar, NumberFieldsTakeOnlyNumbers) {
  // Which measured values are numbers: the units of measure say so; references stay text.
  struct Code {
    const char* code;
    bool q1, q2;
  };
  // The two flags are separate: BAB and AEF have a numeric first value but a free second one,
  // while both values of BCD stay text.
  for (const auto& c : {Code{"BAB", true, false}, Code{"BAJA", true, false}, Code{"BAJD", false, false},
                        Code{"BCA", true, true}, Code{"DCG", true, true}, Code{"BDF", true, true},
                        Code{"AEC", true, true}, Code{"AEF", true, false}, Code{"BCD", false, false},
                        Code{"DCA", false, false}, Code{"BDB", false, false}}) {
    // The second argument is the index of the measured value, 0 for the first and 1 for the
    // second.
    EXPECT_EQ(Module1::meetwaarde_is_getal(c.code, 0), c.q1) << c.code;
    EXPECT_EQ(Module1::meetwaarde_is_getal(c.code, 1), c.q2) << c.code;
  }

  // Klaar's check: the first field without a number is named and focused; empty measured values,
  // and the empty distance of a stationary-camera file, pass.
  struct Geval {
    std::string methode, code, afstand, meet1, meet2;
    std::string gezegd;  // empty: accepted
    Focus focus;
  };
  // A comma counts as a decimal sign, so "8,5" passes. "vrij" passes because the second value of
  // BAB is text, and "22D0212" because BCD takes references. "2OO" is refused for its letters O.
  // An empty distance is refused unless the method is "C".
  const Geval gevallen[] = {
      {"", "BAB", "8.5", "abc", "", "Meetwaarde 1: \"abc\" ", Focus::text1_4},
      {"", "BAB", "8,5", "1,5", "vrij", "", Focus::blijft},
      {"", "BAB", "8.5", "", "", "", Focus::blijft},
      {"", "BCA", "8.5", "200", "2OO", "Meetwaarde2: \"2OO\" ", Focus::text1_5},
      {"", "BCD", "0", "22D0212", "", "", Focus::blijft},
      {"", "BAB", "8.5m", "1", "", "Afstand: \"8.5m\" ", Focus::text1_0},
      {"", "BAB", "", "1", "", "Afstand: \"\" ", Focus::text1_0},
      {"C", "BAB", "", "1", "", "", Focus::blijft},
  };
  for (const auto& g : gevallen) {
    // Made inside the loop, because the check for exactly one dialog, or none, counts from an
    // empty list.
    testsupport::Omgeving o;
    // The folder is set before the messages are loaded, and both come before the check, since the
    // expected text is composed with melding().
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    // Element 4 holds the inspection method; "C" is the value that lets the distance stay empty.
    Module1::records().alg_waarden[4] = g.methode;
    Module1::Klaarinvoer in;
    in.data[0] = g.afstand;
    Module1::Waardatascherm s;
    s.meet = {g.meet1, g.meet2};
    EXPECT_EQ(Module1::getallen_controleren(in, g.code, s), g.gezegd.empty()) << g.code << " " << g.afstand;
    const auto t = o.dialogs().teksten();
    if (g.gezegd.empty()) {
      EXPECT_TRUE(t.empty()) << g.code;
    } else {
      // ASSERT stops here when no dialog was shown, because t[0] would otherwise read past the
      // end.
      ASSERT_EQ(t.size(), 1u) << g.code;
      EXPECT_EQ(t[0], g.gezegd + Module1::melding(Module1::kMeldingGeenGetal));
    }
    EXPECT_EQ(s.focus, g.focus) << g.code << " " << g.afstand;
  }
}

TEST(Klaar, DecimalCommaAndTheBajaRule) {
  // The comma is replaced only when the whole text then reads as one number. " 12,50" keeps its
  // leading space, while "1,2,3" has a comma too many and comes back unchanged.
  EXPECT_EQ(Module1::decimale_punt("5,9"), "5.9");
  EXPECT_EQ(Module1::decimale_punt(" 12,50"), " 12.50");
  EXPECT_EQ(Module1::decimale_punt("Put 3,4"), "Put 3,4");  // not a number: as typed
  EXPECT_EQ(Module1::decimale_punt("1,2,3"), "1,2,3");
  EXPECT_EQ(Module1::decimale_punt("5.9"), "5.9");
  // 5.9 makes the second quantity lapse and 6 does not, for BAJA alone. A typed comma goes through
  // decimale_punt first, so "5,9" is judged as 5.9.
  EXPECT_TRUE(Module1::baja_kwan2_vervalt("BAJA", "5.9"));
  EXPECT_TRUE(Module1::baja_kwan2_vervalt("BAJA", Module1::decimale_punt("5,9")));
  EXPECT_FALSE(Module1::baja_kwan2_vervalt("BAJA", "6"));
  EXPECT_FALSE(Module1::baja_kwan2_vervalt("BAJB", "5"));
}

TEST(Klaar, StationaryCameraLineLosesDistanceAndContinuousDefect) {
  // Counting from 1, "*WAAR|" fills columns 1-6, which puts the distance in 7-12, the S in 16 and
  // the number in 18-19. They are overwritten with spaces instead of cut out, so the later fields
  // keep their columns.
  std::string regel = "*WAAR|12.50 |1|S|04|ref";
  const std::string uit = Module1::zonder_afstand(regel);
  EXPECT_EQ(uit, "*WAAR|      |1| |  |ref");  // 7-12, 16 and 18-19 blank
  EXPECT_EQ(uit.size(), regel.size());
}

TEST(Klaar, TimeTextToSeconds) {
  // Parts are read from the left as hours, minutes and seconds, and absent ones count as 0:
  // "12:34" is 12*3600 + 34*60 = 45240, and "10" is ten hours.
  for (const auto& [t, s] : std::vector<std::pair<std::string, double>>{
           {"", 0}, {"1:02:03", 3723}, {"12:34", 45240}, {"10", 36000}, {"0", 0}, {" 0:00:05 ", 5}})
    EXPECT_DOUBLE_EQ(Module1::tijd_naar_seconden(t), s) << t;
}

TEST(Klaar, ContinuousNumberOnlyForTheChosenCodesFlaggedRow) {
  auto& b = Module1::codeboom();
  // Rows are filled from index 1, and codeboom_laatste names the last one in use. The code is
  // looked up by the second element; the last element is the flag that makes the row count as
  // continuous.
  b.codeboom_knopen[1] = {"BAB", "XXX1", "", "1", "", "0"};
  b.codeboom_knopen[2] = {"BAF", "XXX2", "", "1", "", "1"};
  b.codeboom_laatste = 2;
  // Cleared first, so the two spaces checked below come from the refused row and not from an
  // earlier observation.
  Module1::waarneming_leegmaken();
  EXPECT_FALSE(Module1::meelopers_bepalen("XXX1"));
  EXPECT_EQ(Module1::records().waar_doorlopend_nummer.str(), "  ");
  EXPECT_TRUE(Module1::meelopers_bepalen("XXX2"));
  EXPECT_EQ(Module1::records().waar_doorlopend_nummer.str(), "99");
}

// ---- photo names ----

const Module1::Tijdstip kVoorbeeld{2026, 12, 12, 14, 5, 9};

TEST(Fotonaam, TheFiveSchemes) {
  EXPECT_EQ(Module1::fotonaam_maken(0, 7, "1", kVoorbeeld), " 7");
  // Last digit of the year, month, day and a three-digit number: 6, 12, 12, 007. Scheme 2 drops
  // the year digit and appends the third argument, and scheme 3 puts a B before the form of scheme
  // 1.
  EXPECT_EQ(Module1::fotonaam_maken(1, 7, "1", kVoorbeeld), "6121200" "7");
  EXPECT_EQ(Module1::fotonaam_maken(2, 7, "1", kVoorbeeld), "12120071");
  EXPECT_EQ(Module1::fotonaam_maken(3, 7, "1", kVoorbeeld), "B6121200" "7");
  EXPECT_EQ(Module1::fotonaam_maken(4, 7, "1", kVoorbeeld), "20261212_140509");
  // Three digits remain of the number, so 1007 ends in 007 and can collide with the name of photo
  // 7. An unknown scheme gives an empty name.
  EXPECT_EQ(Module1::fotonaam_maken(1, 1007, "1", kVoorbeeld), "61212007");
  EXPECT_EQ(Module1::fotonaam_maken(5, 7, "1", kVoorbeeld), "");
}

// Supplies fotonaam_bepalen with a controllable world: nu is the clock, geschreven collects the
// numbers written and gezet the scheme changes. A test may replace a member of d before the call,
// as the full-list test does with bestaat.
struct Naamgeving : ::testing::Test {
  testsupport::Omgeving o;
  Module1::Tijdstip nu = kVoorbeeld;
  int wachtbeurten = 0;
  std::vector<std::pair<int, int>> geschreven;
  std::vector<int> gezet;
  Module1::Fotodiensten d;
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    d.nu = [this] { return nu; };
    d.bestaat = [](const std::string&) { return false; };
    // Each wait lets the clock run on by half a second.
    d.wachten = [this] {
      // Two waits move the clock one second. The seconds are raised without a carry into the
      // minute, which is enough from a start at 9.
      if (++wachtbeurten % 2 == 0) ++nu.seconde;
    };
    auto& b = Module1::haken();
    b.fotonummering_schrijven = [this](int soort, int n) {
      geschreven.emplace_back(soort, n);
      return true;
    };
    // Besides recording the call, this changes the scheme in the state, so the next name is made
    // under the new scheme.
    b.fotonummering_zetten = [this](int soort) {
      gezet.push_back(soort);
      Module1::state().fotonummering_soort = soort;
    };
  }
};

TEST_F(Naamgeving, ATakenNameTakesTheNextNumberAndIsListed) {
  auto& s = Module1::state();
  s.fotonummering_soort = 1;
  // The next number is 1007, which gives "61212007". That name and the one for 1008 are in the
  // list, so 1009 is used.
  s.foto_laatste_nummer = 1006;
  s.foto_lijst = {"61212007", "61212008"};
  std::string naam;
  ASSERT_TRUE(Module1::fotonaam_bepalen(naam, d));
  EXPECT_EQ(naam, "61212009");
  EXPECT_EQ(s.foto_laatste_nummer, 1009);
  EXPECT_EQ(s.foto_lijst.back(), "61212009");
  // Skipped numbers are not written: there is one write, with the final number.
  EXPECT_EQ(geschreven, (std::vector<std::pair<int, int>>{{1, 1009}}));
}

TEST_F(Naamgeving, SchemeThreePast999SwitchesToSchemeOne) {
  auto& s = Module1::state();
  s.fotonummering_soort = 3;
  // The next number would be 1000. Numbering restarts at 1 and the scheme becomes 1, but the name
  // of this call still carries the B; the second call gives the first name without it.
  s.foto_laatste_nummer = 999;
  std::string naam;
  ASSERT_TRUE(Module1::fotonaam_bepalen(naam, d));
  EXPECT_EQ(naam, "B61212001");
  EXPECT_EQ(o.dialogs().getoond.at(0).tekst, Module1::melding(59));
  EXPECT_EQ(gezet, std::vector<int>{1});
  EXPECT_EQ(s.foto_laatste_nummer, 1);
  ASSERT_TRUE(Module1::fotonaam_bepalen(naam, d));
  EXPECT_EQ(naam, "61212002");
}

TEST_F(Naamgeving, SchemeFourTwiceInOneSecondWaitsForTheNext) {
  auto& s = Module1::state();
  s.fotonummering_soort = 4;
  s.foto_laatste_nummer = 0;
  std::string een, twee;
  ASSERT_TRUE(Module1::fotonaam_bepalen(een, d));
  // The clock still stands at second 09, whose name is already listed, so this call waits until
  // the clock reads 10.
  ASSERT_TRUE(Module1::fotonaam_bepalen(twee, d));
  EXPECT_EQ(een, "20261212_140509");
  EXPECT_EQ(twee, "20261212_140510");
  EXPECT_GT(wachtbeurten, 0);
  EXPECT_EQ(s.foto_laatste_nummer, 2);  // once per name
}

TEST_F(Naamgeving, AFullListStillGivesANameFreeInTheFolder) {
  auto& s = Module1::state();
  s.fotonummering_soort = 0;
  s.foto_laatste_nummer = 0;
  s.foto_lijst.assign(10001, "x");
  // The folder is asked for "1.jpg", without the leading space of the name " 1". Number 1 is
  // therefore taken and " 2" is the result, even with more than 10000 names listed.
  d.bestaat = [](const std::string& f) { return f == "1.jpg"; };
  std::string naam;
  ASSERT_TRUE(Module1::fotonaam_bepalen(naam, d));
  EXPECT_EQ(naam, " 2");
}

TEST_F(Naamgeving, NothingOnACdOrDvd) {
  auto& s = Module1::state();
  testsupport::programmameldingen_laden();
  s.schijftype_bestand = platform::schijf_cdrom;
  // Starts filled to show that a refusal empties the name. No number is written either.
  std::string naam = "oud";
  EXPECT_FALSE(Module1::fotonaam_bepalen(naam, d));
  EXPECT_EQ(naam, "");
  EXPECT_EQ(o.dialogs().getoond.at(0).tekst, "Niet vanaf CD/DVD");
  EXPECT_TRUE(geschreven.empty());
}

TEST(Fotonaam, UnsafeNamesAndTheOverlaySwitch) {
  EXPECT_TRUE(Module1::fotonaam_veilig(" 7"));
  // Empty names and those with a slash, backslash or colon are refused, as they could point
  // outside the photo folder. The leading space of scheme 0 is allowed.
  for (const char* n : {"", "../x", "a/b", "a\\b", "c:x"}) EXPECT_FALSE(Module1::fotonaam_veilig(n)) << n;
  EXPECT_EQ(Module1::fotonummer_op_overlay(""), 1);
  std::string layout;
  // Builds 64 fields with no separator before the first, which would shift the index. Field 62 has
  // four parts divided by tabs, and its last part, 0, switches the number off; an empty layout
  // leaves it on.
  for (int i = 0; i < 64; ++i) layout += (i ? "|" : "") + std::string(i == 62 ? "a\tb\tc\t0" : "x");
  EXPECT_EQ(Module1::fotonummer_op_overlay(layout), 0);
}

}  // namespace
