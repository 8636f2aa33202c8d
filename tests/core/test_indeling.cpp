/*
 * Checks the computed positions and sizes of the inspection window's controls for one window of
 * 10000 by 8000, and that a window too small gets no layout at all. The results are looked up by
 * control name.
 */
#include <gtest/gtest.h>

#include "core/indeling.h"

using namespace Module1;

TEST(InspectionLayout, ProportionsOfTheMainWindow) {
  IndelingInvoer in;
  in.W = 10000;
  in.H = 8000;
  in.tab_hoogte = 400;
  in.picture3_wijdte = 1200;
  in.picture3_hoogte = 600;
  in.picture4_wijdte = 1000;
  in.picture4_hoogte = 300;
  in.picture5_wijdte = 1200;
  in.picture5_hoogte = 600;
  in.picture6_wijdte = 1000;
  in.picture6_hoogte = 300;
  in.frame9_wijdte = 2000;
  in.frame9_hoogte = 1000;
  in.check5_hoogte = 300;
  auto r = inspectievenster_indeling(in);
  // Across the width of 10000 the tree takes 4000, Picture2 the next 2000 and the video the last
  // 4000, without gaps.
  EXPECT_EQ(r["TreeView1"].wijdte, 4000);
  EXPECT_EQ(r["Picture2"].links, 4000);
  EXPECT_EQ(r["Picture2"].wijdte, 2000);
  EXPECT_EQ(r["Picture2"].hoogte, 7600 - 200);
  EXPECT_EQ(r["picVideoWindow"].links, 6000);
  EXPECT_EQ(r["picVideoWindow"].wijdte, 4000);
  EXPECT_EQ(r["picVideoWindow"].boven, 400);  // below the tab row, in the window's own coordinates
  EXPECT_EQ(r["Image1"].links, 6000);
  // Equals the top of Check5, 3400, plus its height of 300.
  EXPECT_EQ(r["Image1"].boven, 3700);
  EXPECT_EQ(r["Check5"].boven, 3400);
  EXPECT_EQ(r["Frame8_2"].boven, 400);
  EXPECT_EQ(r["Frame8_2"].hoogte, 7600);
  EXPECT_EQ(r["File1"].links, 5000);
  EXPECT_EQ(r["Picture3"].links, 4000 - 1200 - 150);
  // The right edges line up at 3850, which is 150 short of the tree's width.
  EXPECT_EQ(r["Picture4"].links + r["Picture4"].wijdte, r["Picture3"].links + r["Picture3"].wijdte);
  EXPECT_EQ(r["Picture5"].boven, r["Picture4"].boven + 300);
  EXPECT_EQ(r["Frame9"].links, 2000);
  // Half of the 7600 below the tabs, less half the frame's height: 3300.
  EXPECT_EQ(r["Frame9"].boven, 3800 - 500);

  // Each dimension is made too small on its own; the height is restored before the width shrinks.
  in.H = 499;
  EXPECT_TRUE(inspectievenster_indeling(in).empty());
  in.H = 8000;
  in.W = 400;
  EXPECT_TRUE(inspectievenster_indeling(in).empty());
}
