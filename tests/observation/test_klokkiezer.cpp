/*
 * Drives the clock picker without a window: mouse clicks, keys on the OK button, clock texts from
 * a record, and the layout calculation. Clicks, digits and record texts all end up as marks in
 * rood, which a helper turns into a readable list. A key press also returns a Vervolg value saying
 * where the focus goes or what happens next. The picker holds its own state, so the case loops
 * build a new one per case, while the dialogs come from the test environment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/records.h"
#include "observation/klokkiezer.h"

using Module1::Klokkiezer;
using V = Module1::Klokkiezer::Vervolg;

namespace {

// The marked labels as their captions, in clock order ("01 02 10 11 12").
std::string rood(const Klokkiezer& k) {
  std::string uit;
  for (int i = 0; i < 12; ++i)
    if (k.rood[static_cast<size_t>(i)]) uit += (uit.empty() ? "" : " ") + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
  return uit;
}

TEST(Klokkiezer, ClicksMarkOneClockOrAnArcClockwise) {
  struct Geval {
    std::vector<int> klikken;  // clock numbers
    std::string rood;
    // Indexes from 0, whereas klikken holds clock numbers: clock 10 is index 9.
    int k1, k2;
    bool klaar;  // Klaar enabled before the clicks stays so unless the clicks disable it
  };
  // The order of two clicks decides the side: 10 then 2 runs over 12, 2 then 10 runs over 6.
  // Clicking 5 and then 4 goes all the way round and marks all twelve.
  const std::vector<Geval> gevallen = {
      {{10, 2}, "01 02 10 11 12", 9, 1, true},
      {{2, 10}, "02 03 04 05 06 07 08 09 10", 1, 9, true},
      {{5, 4}, "01 02 03 04 05 06 07 08 09 10 11 12", 4, 3, true},
      {{2, 10, 6}, "", 1, 9, false},  // a third click clears and marks nothing
      {{3, 3}, "", 2, 0, false},       // the only mark clicked again
      {{7}, "07", 6, 0, true},
  };
  for (const auto& g : gevallen) {
    Klokkiezer k;
    k.klaar_aan = true;
    for (int c : g.klikken) k.Label2_Click(c - 1);
    EXPECT_EQ(rood(k), g.rood);
    EXPECT_EQ(k.klok1_index, g.k1);
    // The second index is compared only after two clicks that left an arc; in the other cases the
    // k2 in the table is a filler.
    if (g.klikken.size() == 2 && g.rood != "") {
      EXPECT_EQ(k.klok2_index, g.k2);
    }
    EXPECT_EQ(k.klaar_aan, g.klaar) << g.rood;
    EXPECT_FALSE(k.box_rood);
  }
}

TEST(Klokkiezer, DoubleClickBeepsAndDisablesKlaarWhenNothingIsMarked) {
  testsupport::Omgeving o;
  Klokkiezer k;
  k.klaar_aan = true;
  // The second click removes the mark made by the first, so the double click finds nothing marked.
  k.Label2_Click(4);
  k.Label2_Click(4);  // the platform delivers the click first
  k.Label2_DblClick();
  EXPECT_EQ(o.dialogs().piepjes, 1);
  EXPECT_FALSE(k.klaar_aan);
}

TEST(Klokkiezer, DigitsOnOkMarkClocksAndWaitInTheCaption) {
  testsupport::Omgeving o;
  struct Geval {
    std::string toetsen;
    std::string rood, cijfers;
  };
  // A 7 can only be clock 7 and is marked at once; a 0 or 1 waits, since 01 or 12 may follow. "15"
  // and "00" are no clocks and are dropped. In "110" the 11 is marked and the 0 waits, and in "72"
  // the 2 closes an arc from 7 to 2.
  const std::vector<Geval> gevallen = {
      {"7", "07", ""}, {"1", "", "1"}, {"12", "12", ""}, {"01", "01", ""}, {"15", "", ""},
      {"00", "", ""},  {"110", "11", "0"}, {"72", "01 02 07 08 09 10 11 12", ""},
      {std::string("1") + char(27) + "0", "10", ""},  // Esc leaves the waiting digit
  };
  for (const auto& g : gevallen) {
    Klokkiezer k;
    for (char c : g.toetsen) {
      const V v = k.Command2_KeyPress(static_cast<unsigned char>(c), "BAB");
      EXPECT_EQ(v, c == 27 ? V::boom_focus : V::ok_focus);
    }
    EXPECT_EQ(rood(k), g.rood) << g.toetsen;
    EXPECT_EQ(k.klok_cijfers, g.cijfers) << g.toetsen;
  }
}

TEST(Klokkiezer, EnterConfirmsAndAsksForTheWholeCircumference) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  struct Geval {
    std::string code;
    std::vector<int> klikken;
    int antwoord;  // 0: nothing asked
    V vervolg;
    bool rondom, klaar;
  };
  // With a mark set, Enter confirms without a question, and BDDA moves on to the photo button
  // where BDD1 goes to the plain one. Without a mark, No leaves the picker as it was and Yes takes
  // the whole circumference.
  const std::vector<Geval> gevallen = {
      {"BAB", {3}, 0, V::klaar_focus, false, true},
      {"BDDA", {3}, 0, V::klaar_foto_focus, false, true},
      {"BDD1", {3}, 0, V::klaar_focus, false, true},
      {"BAB", {}, platform::vbNo, V::niets, false, false},
      {"BAB", {}, platform::vbYes, V::klaar_focus, true, true},
  };
  for (const auto& g : gevallen) {
    // The environment is shared by all cases, so the shown dialogs are emptied before the count
    // below.
    o.dialogs().getoond.clear();
    Klokkiezer k;
    for (int c : g.klikken) k.Label2_Click(c - 1);
    if (g.antwoord) o.dialogs().antwoorden = {g.antwoord};
    EXPECT_EQ(k.Command2_KeyPress(13, g.code), g.vervolg);
    EXPECT_EQ(k.klok_rondom, g.rondom);
    EXPECT_EQ(k.box_rood, g.rondom);
    EXPECT_EQ(k.klaar_aan, g.klaar);
    ASSERT_EQ(o.dialogs().getoond.size(), g.antwoord ? 1u : 0u);
    if (g.antwoord) {
      EXPECT_EQ(o.dialogs().getoond[0].tekst, "Rondom 12-12??");
      // The second button is the default, so an unthinking Enter answers No.
      EXPECT_EQ(o.dialogs().getoond[0].stijl, platform::vbYesNo + platform::vbDefaultButton2);
    }
  }
  // A red box confirms without a question; Esc and Space take the circumference back.
  Klokkiezer k;
  // Two 12s colour the box red, but klok_rondom stays false until Enter confirms it.
  k.klokstanden_zetten("12", "12");
  EXPECT_FALSE(k.klok_rondom);
  EXPECT_EQ(k.Command2_KeyPress(13, "BAB"), V::klaar_focus);
  EXPECT_TRUE(k.klok_rondom);
  // Filled beforehand to show that Esc blanks the clock in the record as well as the picker.
  Module1::records().waar_klok1 = "03";
  EXPECT_EQ(k.Command2_KeyPress(27, "BAB"), V::boom_focus);
  EXPECT_FALSE(k.klok_rondom);
  EXPECT_FALSE(k.box_rood);
  EXPECT_EQ(Module1::records().waar_klok1.str(), "  ");
  k.klok_rondom = true;
  EXPECT_EQ(k.Command2_KeyPress(32, "BAB"), V::opnieuw);
  EXPECT_FALSE(k.klok_rondom);
  EXPECT_EQ(k.Command2_KeyPress('a', "BAB"), V::letter);
  EXPECT_EQ(k.Command2_KeyPress('#', "BAB"), V::ok_focus);
}

TEST(Klokkiezer, TheRecordsClocksShownInThePicker) {
  struct Geval {
    std::string k1, k2, rood;
    bool box, klaar;
  };
  // Two 12s mean the box and not a mark on 12. If one text is blank or no clock ("0 ", "x ",
  // "13"), the other stands alone. "03" to "01" runs clockwise and leaves out just 02.
  const std::vector<Geval> gevallen = {
      {"12", "12", "", true, true},
      {"03", "  ", "03", false, true},
      {"  ", "05", "05", false, true},
      {"05", "05", "05", false, true},  // one clock, Klaar as it was
      {"03", "01", "01 03 04 05 06 07 08 09 10 11 12", false, true},
      {"13", "x ", "", false, true},
      {"0 ", "12", "12", false, true},
  };
  for (const auto& g : gevallen) {
    Klokkiezer k;
    k.klaar_aan = true;
    // Marks clock 9 first: the expected lists without 09 show that old marks are replaced and not
    // added to.
    k.Label2_Click(8);
    k.klokstanden_zetten(g.k1, g.k2);
    EXPECT_EQ(rood(k), g.rood) << g.k1 << "/" << g.k2;
    EXPECT_EQ(k.box_rood, g.box);
    EXPECT_EQ(k.klaar_aan, g.klaar) << g.k1 << "/" << g.k2;
  }
}

TEST(Klokkiezer, LayoutFromTheBoxWidth) {
  // The arguments are left, top, width and height. The labels and the OK button are placed
  // relative to the box, so 100 and 5000 do not appear in their positions; the Klaar buttons below
  // do include them.
  const auto p = Module1::klok_opmaken({100, 5000, 2600, 2600});
  // The expected positions are given to one decimal, hence a margin of half a tenth.
  auto bij = [](double a, double b) { return std::fabs(a - b) < 0.05; };
  EXPECT_DOUBLE_EQ(p.at("Label2_0").wijdte, 400);
  EXPECT_DOUBLE_EQ(p.at("Label2_0").hoogte, 400);
  const auto& ok = p.at("Command2");
  EXPECT_DOUBLE_EQ(ok.wijdte, 1200);
  EXPECT_DOUBLE_EQ(ok.hoogte, 800);
  EXPECT_DOUBLE_EQ(ok.links, 800);
  EXPECT_DOUBLE_EQ(ok.boven, 900);
  // Clock 3 touches the right edge, 2200 + 400 = 2600; in the same way clock 6 touches the bottom
  // and clock 12 the top.
  EXPECT_TRUE(bij(p.at("Label2_2").links, 2200.0) && bij(p.at("Label2_2").boven, 1099.1)) << p.at("Label2_2").boven;
  EXPECT_TRUE(bij(p.at("Label2_5").links, 1101.8) && bij(p.at("Label2_5").boven, 2200.0));
  EXPECT_TRUE(bij(p.at("Label2_11").links, 1096.5) && bij(p.at("Label2_11").boven, 0.0));
  // The Klaar buttons side by side, centred directly below the box.
  EXPECT_DOUBLE_EQ(p.at("Command1_0").boven, 7600);
  // The centre of the box is at 100 + 1300 = 1400. The first button ends there and the second
  // begins there, both 1200 wide.
  EXPECT_DOUBLE_EQ(p.at("Command1_0").links, 100 + 1300 - 1200);
  EXPECT_DOUBLE_EQ(p.at("Command1_1").links, 1400);
  EXPECT_DOUBLE_EQ(p.at("Command1_1").wijdte, 1200);
}

}  // namespace
