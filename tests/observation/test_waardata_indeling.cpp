#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/testsupport.h"
#include "core/module1.h"
#include "observation/waardata_indeling.h"
#include "observation/wielstellen.h"
#include "platform/settings.h"

using Module1::WaardataMaten;

namespace {

std::map<std::string, std::string> opgeslagen(const Module1::WaardataIndeling& i) {
  return {i.opslaan.begin(), i.opslaan.end()};
}

TEST(WaardataIndeling, FirstPassWithoutSavedPlaces) {
  WaardataMaten m;
  m.W = 15000;
  m.H = 11000;
  m.list2_regels = 10;
  m.tekst_hoogte_W = 200;
  const auto uit = Module1::indeling_zetten(m, [](const std::string&) { return std::string(); });
  const auto& p = uit.plaats;
  // Worked by hand for a window of 15000 x 11000 twips: the tree takes 55 % of the width (8250)
  // and the height less the 800 of the panel under it and the 1215 of the buttons (8985), below
  // the observation's place and the instruction at its top (1170 from the top, 7815 high); the
  // clock is three quarters of the 2015 left below the tree, square; the list shows ten lines of
  // 1.4 text heights of 200 (2800) and ends where the tree ends.
  EXPECT_DOUBLE_EQ(p.at("TreeView2").wijdte, 8250);
  EXPECT_DOUBLE_EQ(p.at("TreeView2").boven, 1170);
  EXPECT_DOUBLE_EQ(p.at("TreeView2").hoogte, 7815);
  EXPECT_DOUBLE_EQ(p.at("Label4").links, 5250);
  EXPECT_DOUBLE_EQ(p.at("Frame1").hoogte, 2015);
  EXPECT_DOUBLE_EQ(p.at("Frame1").wijdte, 3120);
  EXPECT_DOUBLE_EQ(p.at("Frame1").links, 2130);
  EXPECT_DOUBLE_EQ(p.at("Frame5").boven, 9785);
  // the still beside the tree, half the height or what the width leaves: 6750 x 5062.5; the
  // measuring panels on their ground under it, down to the remark frame
  EXPECT_DOUBLE_EQ(p.at("Image1").hoogte, 5062.5);
  EXPECT_DOUBLE_EQ(uit.grond.links, 8250);
  EXPECT_DOUBLE_EQ(uit.grond.boven, 5062.5);
  EXPECT_DOUBLE_EQ(uit.grond.wijdte, 6750);
  EXPECT_DOUBLE_EQ(uit.grond.hoogte, 9545 - 5062.5);
  for (const char* naam : {"Frame4", "Frame3", "Frame6"}) {
    EXPECT_DOUBLE_EQ(p.at(naam).links, 8250) << naam;
    EXPECT_DOUBLE_EQ(p.at(naam).boven, 5062.5) << naam;
  }
  EXPECT_TRUE(uit.eigen_plaats.empty());
  const auto& klok = p.at("Picture1_0");
  EXPECT_DOUBLE_EQ(klok.links, 0);
  EXPECT_DOUBLE_EQ(klok.boven, 8985);
  EXPECT_DOUBLE_EQ(klok.hoogte, 1511.25);
  EXPECT_DOUBLE_EQ(klok.wijdte, 1511.25);
  EXPECT_DOUBLE_EQ(p.at("Command1_0").boven, 10496.25);
  EXPECT_DOUBLE_EQ(p.at("Frame2").boven, 9545);
  EXPECT_DOUBLE_EQ(p.at("Frame2").hoogte, 585);
  EXPECT_DOUBLE_EQ(p.at("List2").hoogte, 2800);
  EXPECT_DOUBLE_EQ(p.at("List2").boven, 6185);
  const auto s = opgeslagen(uit);
  EXPECT_EQ(s.size(), 6u);
  EXPECT_EQ(s.count("frame6"), 0u);
  EXPECT_EQ(s.at("frame4"), " 8250\t 5062.5");
  EXPECT_EQ(uit.opslaan.front().first, "frame2");
  EXPECT_EQ(uit.opslaan.back().first, "picture1(0)");
  EXPECT_EQ(Module1::plaats_lezen(s.at("picture1(0)"), 4)->at(2), 1511.25);
}

TEST(WaardataIndeling, CaptionsAndStillFitAWindowOfFourByThree) {
  // 1024 x 749 pixels of inner area; the French row captions need 1710 twips, the photo buttons 1485
  WaardataMaten m;
  m.W = 15360;
  m.H = 11235;
  m.label1_0_wijdte = 1500;
  m.label1_nodig = 1710;
  m.fotoknoppen_wijdte = 1485;
  const auto p = Module1::indeling_zetten(m, [](const std::string&) { return std::string(); }).plaats;
  // The captions' 1710 in place of the designed 1335 widen the data box by 375 to 3495; it still
  // ends where the code label begins (55 % of 15360 less 3000: 5448).
  EXPECT_DOUBLE_EQ(p.at("Label1_5").wijdte, 1710);
  EXPECT_DOUBLE_EQ(p.at("Text1_5").links, 2070);
  EXPECT_DOUBLE_EQ(p.at("Frame1").wijdte, 3495);
  EXPECT_DOUBLE_EQ(p.at("Frame1").links, 1953);
  struct Geval {
    bool groot;
    double links, wijdte;
  };
  // beside the tree: from 8448 to the photo buttons, 15360 - 8448 - 1485 = 5427; large: 13875
  for (const Geval& g : {Geval{false, 8448, 5427}, Geval{true, 0, 13875}}) {
    const auto beeld = Module1::image1_plaats(m.W, m.H, 0.55 * m.W, g.groot, m.fotoknoppen_wijdte).at("Image1");
    EXPECT_DOUBLE_EQ(beeld.links, g.links) << g.groot;
    EXPECT_NEAR(beeld.wijdte, g.wijdte, 1e-6) << g.groot;
    EXPECT_NEAR(beeld.hoogte, beeld.wijdte * 3 / 4, 1e-6) << g.groot;
    EXPECT_LE(beeld.links + beeld.wijdte + m.fotoknoppen_wijdte, m.W + 1e-6) << g.groot;
  }
  // a window wide enough keeps the designed caption width and half the height for the still
  m.label1_nodig = 900;
  const auto ruim = Module1::indeling_zetten(m, [](const std::string&) { return std::string(); }).plaats;
  EXPECT_DOUBLE_EQ(ruim.at("Label1_0").wijdte, 1500);
  EXPECT_DOUBLE_EQ(Module1::image1_plaats(30000, 11235, 16500, false, 1485).at("Image1").hoogte, 11235.0 / 2);
}

// The value boxes' frame under the code in a window of 15360 x 11235 (the tree 8448 wide) with
// the French row captions (data boxes 3495 wide): a unit that fits the designed 450 keeps the
// design; a wider one takes it from the boxes down to their seven digits (here 795), and what
// that leaves short widens the frame to the left, the code above it and the data boxes moving with it.
TEST(WaardataIndeling, TheUnitsBesideTheValueBoxesTakeTheirRoom) {
  struct Geval {
    double eenheid_nodig, vak, eenheid, kader;
  };
  for (const Geval& g : {Geval{300, 1150, 450, 3000}, Geval{795, 805, 795, 3000}, Geval{1020, 795, 1020, 3215}}) {
    SCOPED_TRACE(g.eenheid_nodig);
    WaardataMaten m;
    m.W = 15360;
    m.H = 11235;
    m.label1_nodig = 1710;
    m.eenheid_nodig = g.eenheid_nodig;
    m.q_vak_nodig = 795;
    const auto p = Module1::indeling_zetten(m, [](const std::string&) { return std::string(); }).plaats;
    const auto& kader = p.at("Frame5");
    EXPECT_DOUBLE_EQ(kader.wijdte, g.kader);
    EXPECT_DOUBLE_EQ(kader.links + kader.wijdte, 8448);
    EXPECT_DOUBLE_EQ(p.at("Label4").links, kader.links);
    EXPECT_DOUBLE_EQ(p.at("Label4").wijdte, kader.wijdte);
    EXPECT_DOUBLE_EQ(p.at("Frame1").links + p.at("Frame1").wijdte, kader.links);
    EXPECT_DOUBLE_EQ(p.at("Frame1").wijdte, 3495);
    for (const char* rij : {"0", "1"}) {
      const auto& vak = p.at(std::string("Text11_") + rij);
      const auto& eenheid = p.at(std::string("Label10_") + rij);
      EXPECT_DOUBLE_EQ(vak.wijdte, g.vak) << rij;
      EXPECT_DOUBLE_EQ(eenheid.wijdte, g.eenheid) << rij;
      EXPECT_GT(eenheid.links, vak.links + vak.wijdte) << rij;
      EXPECT_GT(eenheid.links, p.at(std::string("Label9_") + rij).links + p.at(std::string("Label9_") + rij).wijdte) << rij;
    }
    // "Ok" after the second unit, inside the frame
    const auto& ok = p.at("Command6");
    EXPECT_GT(ok.links, p.at("Label10_1").links + p.at("Label10_1").wijdte);
    EXPECT_LE(ok.links + ok.wijdte, kader.wijdte);
  }
}

// A measuring panel keeps the place saved for it only where it lies there whole inside the window
// and covers no control, not the code tree, not the still, not the ground of the panels: in a
// window of 24000 x 20000 the tree is 13200 wide and 17985 high, the still beside it 8100 high,
// and under the tree between the clock and the data boxes lies free ground. Every other place,
// and one that does not read as two numbers written with ".", puts the panel on the ground, right
// of the tree under the still (13200, 8100); what is saved again is the place the panel got.
TEST(WaardataIndeling, ASavedPlaceIsKeptOnlyWhereThePanelCoversNothing) {
  struct Geval {
    const char* wat;
    std::string waarde;
    bool eigen;
    double links, boven;
  };
  const std::vector<Geval> gevallen = {
      {"free under the tree", " 2000\t 18200", true, 2000, 18200},
      {"free, a fraction", " 2000.5\t 18200", true, 2000.5, 18200},
      {"none saved", "", false, 13200, 8100},
      {"one number", " 2000", false, 13200, 8100},
      {"three numbers", " 2000\t 18200\t 3", false, 13200, 8100},
      {"a \",\" fraction is no number here", " 2000,5\t 18200", false, 13200, 8100},
      {"no numbers", "abc\tdef", false, 13200, 8100},
      {"over the code tree", " 6000\t 4000", false, 13200, 8100},
      {"over the still", " 14000\t 100", false, 13200, 8100},
      {"on the ground of the panels", " 13300\t 8200", false, 13200, 8100},
      {"above the top, as a child's first size saved it", " 825.0000000000001\t-6345", false, 13200, 8100},
      {"past the bottom edge", " 2000\t 19000", false, 13200, 8100},
      {"far outside", "-99999\t-99999", false, 13200, 8100},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    WaardataMaten m;
    m.W = 24000;
    m.H = 20000;
    m.paneelmaten["Frame4"] = {4000, 1500};
    const auto uit = Module1::indeling_zetten(m, [&](const std::string& k) { return k == "frame4" ? g.waarde : ""; });
    EXPECT_EQ(uit.eigen_plaats.count("Frame4"), g.eigen ? 1u : 0u);
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").links, g.links);
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").boven, g.boven);
    const auto bewaard = Module1::plaats_lezen(opgeslagen(uit).at("frame4"), 2);
    ASSERT_TRUE(bewaard);
    EXPECT_NEAR((*bewaard)[0], g.links, 1e-6);
    EXPECT_NEAR((*bewaard)[1], g.boven, 1e-6);
  }
  // two panels saved over each other: the first keeps its place, the second goes to the ground
  WaardataMaten m;
  m.W = 24000;
  m.H = 20000;
  m.paneelmaten["Frame4"] = {4000, 1500};
  m.paneelmaten["Frame3"] = {3000, 1000};
  const auto uit = Module1::indeling_zetten(m, [](const std::string& k) { return k == "frame4" || k == "frame3" ? " 2000\t 18200" : ""; });
  EXPECT_EQ(uit.eigen_plaats.count("Frame4"), 1u);
  EXPECT_EQ(uit.eigen_plaats.count("Frame3"), 0u);
  EXPECT_DOUBLE_EQ(uit.plaats.at("Frame3").links, 13200);
}

// In the large still the measuring panels go down to the window's bottom edge, out of view, and
// leave the whole picture free; the places saved stay those of the normal view.
TEST(WaardataIndeling, TheLargeStillLeavesThePictureFree) {
  WaardataMaten m;
  m.W = 15000;
  m.H = 11000;
  m.foto_groot = true;
  m.paneelmaten["Frame4"] = {8400, 6795};
  m.paneelmaten["Frame3"] = {4000, 2500};
  const auto uit = Module1::indeling_zetten(m, [](const std::string& k) { return k == "frame4" ? " 6000\t 4000" : ""; });
  const auto& p = uit.plaats;
  EXPECT_DOUBLE_EQ(p.at("Image1").hoogte, 11000);
  for (const char* naam : {"Frame4", "Frame3"}) {
    EXPECT_DOUBLE_EQ(p.at(naam).boven, 11000) << naam;
    EXPECT_DOUBLE_EQ(p.at(naam).links, 8250) << naam;
  }
  // the normal view's still is 6750 x 5062.5 beside the tree; the ground lies under it
  EXPECT_EQ(opgeslagen(uit).at("frame4"), " 8250\t 5062.5");
  EXPECT_EQ(opgeslagen(uit).at("frame3"), " 8250\t 5062.5");
}

// The panels shown on the ground stand one under the other; where the ground is too low for them
// all, each lower than its share is whole and the rest share what is left; a panel cut in one
// direction takes the bar it scrolls by in the other; none is wider than the ground.
TEST(WaardataIndeling, PanelsOnTheGroundStandOneUnderTheOther) {
  using Module1::Rechthoek;
  struct Geval {
    const char* wat;
    std::vector<std::pair<double, double>> maten;
    std::vector<Rechthoek> plekken;
  };
  const Rechthoek grond{100, 50, 400, 300};
  const std::vector<Geval> gevallen = {
      {"one that fits", {{200, 120}}, {{100, 50, 200, 120}}},
      {"two that fit", {{200, 120}, {300, 100}}, {{100, 50, 200, 120}, {100, 170, 300, 100}}},
      {"one too high: cut, with a bar beside", {{200, 500}}, {{100, 50, 210, 300}}},
      {"one too wide: cut, with a bar under", {{600, 100}}, {{100, 50, 400, 110}}},
      {"one too wide and too high", {{600, 500}}, {{100, 50, 400, 300}}},
      {"a low one whole, the high one the rest", {{200, 400}, {300, 80}}, {{100, 50, 210, 220}, {100, 270, 300, 80}}},
      {"two high ones halve it", {{200, 400}, {300, 400}}, {{100, 50, 210, 150}, {100, 200, 310, 150}}},
      {"none", {}, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto plekken = Module1::panelen_stapelen(grond, g.maten, 10);
    ASSERT_EQ(plekken.size(), g.plekken.size());
    for (size_t i = 0; i < plekken.size(); ++i) {
      EXPECT_DOUBLE_EQ(plekken[i].links, g.plekken[i].links) << i;
      EXPECT_DOUBLE_EQ(plekken[i].boven, g.plekken[i].boven) << i;
      EXPECT_DOUBLE_EQ(plekken[i].wijdte, g.plekken[i].wijdte) << i;
      EXPECT_DOUBLE_EQ(plekken[i].hoogte, g.plekken[i].hoogte) << i;
    }
  }
}

// A control goes where it covers nothing, as near as it can to where it was wanted; where no
// such place exists (a 60 x 60 panel in 100 x 100 between two squares of 50 at opposite corners),
// the place covering least (500 of either square at either free corner), the nearer of the two.
TEST(WaardataIndeling, AFreePlaceNearestToTheWantedOne) {
  using Module1::Rechthoek;
  struct Geval {
    const char* wat;
    Rechthoek gewenst;
    std::vector<Rechthoek> bezet;
    double links, boven;
  };
  const std::vector<Geval> gevallen = {
      {"free where wanted", {10, 10, 30, 30}, {{50, 50, 50, 50}}, 10, 10},
      {"touching is free", {20, 10, 30, 30}, {{50, 0, 50, 100}}, 20, 10},
      {"on a control: beside it", {40, 40, 30, 30}, {{50, 0, 50, 100}}, 20, 40},
      {"on a control: below it, nearer", {40, 35, 30, 30}, {{0, 0, 100, 60}}, 40, 60},
      {"outside the window", {-500, 40, 30, 30}, {}, 0, 40},
      {"outside, past a control", {200, 40, 30, 30}, {{60, 0, 40, 100}}, 30, 40},
      {"no free place", {30, 10, 60, 60}, {{0, 0, 50, 50}, {50, 50, 50, 50}}, 40, 0},
      {"no free place, nearer the other corner", {10, 30, 60, 60}, {{0, 0, 50, 50}, {50, 50, 50, 50}}, 0, 40},
      {"larger than the window", {20, 20, 150, 30}, {{0, 0, 10, 10}}, 0, 20},
  };
  for (const Geval& g : gevallen) {
    const Rechthoek r = Module1::vrije_plaats(g.gewenst, 100, 100, g.bezet);
    EXPECT_DOUBLE_EQ(r.links, g.links) << g.wat;
    EXPECT_DOUBLE_EQ(r.boven, g.boven) << g.wat;
    EXPECT_DOUBLE_EQ(r.wijdte, g.gewenst.wijdte) << g.wat;
    EXPECT_DOUBLE_EQ(r.hoogte, g.gewenst.hoogte) << g.wat;
  }
}

TEST(WaardataIndeling, PlacesAreWrittenWithAPointInEveryLocale) {
  testsupport::Omgeving o;
  for (const char* teken : {".", ","}) {
    Module1::state().decimaalteken = teken;
    EXPECT_EQ(Module1::plaats_tekst({7920, 6000}), " 7920\t 6000");
    EXPECT_EQ(Module1::plaats_tekst({1100.5, -3}), " 1100.5\t-3");
  }
}

TEST(WaardataIndeling, DropsMoveOnlyTheirOwnPanels) {
  struct Geval {
    std::string panel;
    bool op_boom;
    std::string sleutel;  // empty: not moved
  };
  const std::vector<Geval> gevallen = {
      {"Frame5", false, "frame5"}, {"Frame5", true, "frame5"},      {"Frame6", false, ""},
      {"Frame6", true, "frame6"},  {"Frame1", true, ""},            {"Frame1", false, "frame1"},
      {"Picture1_0", true, ""},    {"Picture1_0", false, "picture1(0)"}, {"List2", false, ""},
      {"Frame2", true, "frame2"},  {"Frame3", false, "frame3"},     {"Frame4", true, "frame4"},
  };
  for (const auto& g : gevallen) {
    const auto s = Module1::panel_neerzetten(g.panel, g.op_boom);
    EXPECT_EQ(s.value_or(""), g.sleutel) << g.panel << g.op_boom;
  }
}

TEST(WaardataIndeling, FoldingTheDataBoxes) {
  const auto dicht = Module1::frame1_vouwen("-");
  ASSERT_TRUE(dicht);
  EXPECT_DOUBLE_EQ(dicht->first, 450);
  EXPECT_EQ(dicht->second, "+");
  const auto open = Module1::frame1_vouwen("+");
  ASSERT_TRUE(open);
  EXPECT_DOUBLE_EQ(open->first, 1980);
  EXPECT_EQ(open->second, "-");
  EXPECT_FALSE(Module1::frame1_vouwen("x"));
}

TEST(Wielstellen, LensHeightFromWheelSetLiftAndDiameter) {
  testsupport::Omgeving o;
  struct Geval {
    double diameter;
    int wielset;
    std::string lift, hoogte;
  };
  const std::vector<Geval> gevallen = {
      {200, 1, "76", "96"},       {260, 0, "100", "111.46"}, {0, 0, "76", "92.48"},
      {1600, 1, "76", "nvt"},     {1600, 3, "76", "84.41"},  {1500, 2, "100", "104.28"},
      {200, 3, "76", "nvt"},      {400, 2, "abc", "16.7"},
  };
  for (const char* teken : {".", ","}) {
    Module1::state().decimaalteken = teken;
    for (const auto& g : gevallen)
      EXPECT_EQ(Module1::lenshoogte_tekst(g.diameter, g.wielset, g.lift), g.hoogte) << g.diameter << "/" << g.wielset;
  }
}

TEST(Wielstellen, StoredOptionsAndLiftHeights) {
  testsupport::Omgeving o;
  EXPECT_EQ(Module1::wielopties_lezen(), std::make_pair(0, 0));
  EXPECT_EQ(Module1::pek_waarden_lezen()[4], "180");
  Module1::wielopties_opslaan(2, 4);
  EXPECT_EQ(Module1::wielopties_lezen(), std::make_pair(2, 4));
  platform::SaveSetting("Kartodeel_EN", "wielen_kavu", "optie1", "7");
  EXPECT_EQ(Module1::wielopties_lezen(), std::make_pair(0, 4));
  auto w = Module1::pek_waarden_lezen();
  w[0] = "90";
  Module1::pek_waarden_opslaan(w);
  EXPECT_EQ(Module1::pek_waarden_lezen()[0], "90");
}

}  // namespace
