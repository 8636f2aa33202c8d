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
  // and the height less the 800 of the panel under it and the 1215 of the buttons (8985); the
  // clock is three quarters of the 2015 left below the tree, square; the list shows ten lines of
  // 1.4 text heights of 200 (2800) and ends where the tree ends.
  EXPECT_DOUBLE_EQ(p.at("TreeView2").wijdte, 8250);
  EXPECT_DOUBLE_EQ(p.at("TreeView2").hoogte, 8985);
  EXPECT_DOUBLE_EQ(p.at("Label4").links, 5250);
  EXPECT_DOUBLE_EQ(p.at("Frame1").hoogte, 2015);
  EXPECT_DOUBLE_EQ(p.at("Frame1").wijdte, 3120);
  EXPECT_DOUBLE_EQ(p.at("Frame1").links, 2130);
  EXPECT_DOUBLE_EQ(p.at("Frame5").boven, 9785);
  EXPECT_DOUBLE_EQ(p.at("Frame4").links, 8250);
  EXPECT_DOUBLE_EQ(p.at("Frame4").boven, 4205);
  EXPECT_DOUBLE_EQ(p.at("Frame3").links, 3240);
  EXPECT_DOUBLE_EQ(p.at("Frame3").boven, 8880);
  EXPECT_DOUBLE_EQ(p.at("Frame6").links, 8250);
  EXPECT_DOUBLE_EQ(p.at("Frame6").boven, p.at("Image1").hoogte);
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
  EXPECT_EQ(s.at("frame4"), " 8250\t 4205");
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

TEST(WaardataIndeling, SavedPlacesRestoredOnlyWhenTheyReadAsNumbers) {
  struct Geval {
    std::string waarde;
    double links, boven;
  };
  const std::vector<Geval> gevallen = {
      {" 7920\t 6000", 7920, 6000},
      {"-15\t 12.5", -15, 12.5},
      {"", 8250, 4205},
      {" 7920", 8250, 4205},
      {" 7920\t 6000\t 3", 8250, 4205},
      {" 7920,5\t 6000", 8250, 4205},  // a "," fraction is no number here
      {"abc\tdef", 8250, 4205},
  };
  WaardataMaten m;
  m.W = 15000;
  m.H = 11000;
  for (const auto& g : gevallen) {
    const auto uit = Module1::indeling_zetten(m, [&](const std::string& k) { return k == "frame4" ? g.waarde : ""; });
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").links, g.links) << g.waarde;
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").boven, g.boven) << g.waarde;
  }
}

// A panel that keeps its place comes whole into the window, from the place saved or its own: a
// place saved by a window not yet at its size ("825, -6345", the measuring panel 6795 high above
// the window's top), one saved on a larger screen, one far outside; each goes to the free place
// nearest to it, where it covers no control. In a window of 24000 x 20000 the only free ground
// lies right of the tree (13200 wide), under the still (8100 high) and above the remark frame
// (from 18545): left 13200 to 15600, top 8100 to 11750. A place inside stays even where it covers
// controls: the operator put it there. What is saved again is the place the panel got, never one
// outside the window.
TEST(WaardataIndeling, APanelsPlaceOutsideTheWindowGoesToFreeGroundAndIsSavedSo) {
  struct Geval {
    const char* wat;
    std::string waarde;
    double W, H, links, boven;
  };
  const std::vector<Geval> gevallen = {
      {"above the top", " 825.0000000000001\t-6345", 24000, 20000, 13200, 8100},
      {"past the right and the bottom edge", " 20000\t 16000", 24000, 20000, 15600, 11750},
      {"left of the window", "-300\t 100", 24000, 20000, 13200, 8100},
      {"far outside", "-99999\t-99999", 24000, 20000, 13200, 8100},
      {"inside", " 6000\t 4000", 15000, 11000, 6000, 4000},
      {"its own place in a window lower than the panel", "", 15000, 5000, 6600, 0},
      {"in a window smaller than the panel", " 500\t 500", 6000, 5000, 0, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    WaardataMaten m;
    m.W = g.W;
    m.H = g.H;
    m.paneelmaten["Frame4"] = {8400, 6795};
    const auto uit = Module1::indeling_zetten(m, [&](const std::string& k) { return k == "frame4" ? g.waarde : ""; });
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").links, g.links);
    EXPECT_DOUBLE_EQ(uit.plaats.at("Frame4").boven, g.boven);
    const auto bewaard = Module1::plaats_lezen(opgeslagen(uit).at("frame4"), 2);
    ASSERT_TRUE(bewaard);
    EXPECT_NEAR((*bewaard)[0], g.links, 1e-6);
    EXPECT_NEAR((*bewaard)[1], g.boven, 1e-6);
  }
}

// In the large still the measuring panels go down to the window's bottom edge, out of view, and
// leave the whole picture free; the places saved stay those of the normal view.
TEST(WaardataIndeling, TheLargeStillLeavesThePictureFree) {
  WaardataMaten m;
  m.W = 15000;
  m.H = 11000;
  m.foto_groot = true;
  m.frame3 = {3240, 6000, 0, 0};
  m.paneelmaten["Frame4"] = {8400, 6795};
  m.paneelmaten["Frame3"] = {4000, 2500};
  const auto uit = Module1::indeling_zetten(m, [](const std::string& k) { return k == "frame4" ? " 6000\t 4000" : ""; });
  const auto& p = uit.plaats;
  EXPECT_DOUBLE_EQ(p.at("Image1").hoogte, 11000);
  for (const char* naam : {"Frame4", "Frame3"}) EXPECT_DOUBLE_EQ(p.at(naam).boven, 11000) << naam;
  EXPECT_DOUBLE_EQ(p.at("Frame4").links, 6000);
  EXPECT_DOUBLE_EQ(p.at("Frame3").links, 3240);
  EXPECT_EQ(opgeslagen(uit).at("frame4"), " 6000\t 4000");
  EXPECT_EQ(opgeslagen(uit).at("frame3"), " 3240\t 6000");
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
