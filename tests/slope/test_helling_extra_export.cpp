/*
 * Sends a right-button release to a button of the viewer and checks the two files it leaves in the
 * management folder. That folder must exist and be set in the shared program state before the
 * event is sent. One file has lines of fixed length with fields between "|", the other is a list
 * with tabs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "slope/helling.h"
#include "slope/waterstand.h"

#include "slope/helling_extra.h"

namespace {

TEST_F(HellingExtra, TheWaterLevelsOfTheKuilGoToTheManagementFolder) {
  const std::string beheer = omg.pad("beheer");
  std::filesystem::create_directories(beheer);
  Module1::state().beheermap = beheer;
  // the right button released over "Alles printen"
  QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  // sendEvent returns after the button has handled the event, so the files can be read right away.
  QApplication::sendEvent(v->Command5, &los);
  EXPECT_FALSE(Module1::state().met_max_waterstand);

  const std::string suf = bewaren(beheer + "/" + slope::kOpschotBestand, "opschot_kuil.suf");
  const std::string lijst = bewaren(beheer + "/" + slope::kMaximaleTopLijst, "maximale_top_kuil.txt");
  const auto regels = Module1::tekstregels(testsupport::lees_bestand(suf));
  ASSERT_EQ(regels.size(), 4u);
  ASSERT_EQ(regels[0].size(), 257u);
  const auto kop = slope::velden(regels[0], '|');
  const auto rib = Module1::tekstregels(testsupport::lees_bestand(map + "/kuil.RIB"));
  // Fields 2 and 3 of the new header must be those of the inspection file's own header.
  const auto rib_kop = slope::velden(rib[0], '|');
  EXPECT_EQ(kop[2], rib_kop[2]);
  EXPECT_EQ(kop[3], rib_kop[3]);
  EXPECT_EQ(regels[1].size(), 561u);
  EXPECT_EQ(regels[1].substr(0, 8), "*RIOO|P1");
  // the dip's water: a fifth of the pipe's height, then nothing
  for (int i : {2, 3}) {
    ASSERT_EQ(regels[static_cast<std::size_t>(i)].size(), 399u);
    EXPECT_EQ(regels[static_cast<std::size_t>(i)].substr(0, 6), "*WAAR|");
    EXPECT_EQ(slope::velden(regels[static_cast<std::size_t>(i)], '|')[6], "BDD");
  }
  // Blanks pad the values to a fixed width, so the search includes both bars: a bare "10" could
  // match elsewhere.
  EXPECT_NE(regels[2].find("|10             |25             |"), std::string::npos);
  EXPECT_NE(regels[3].find("|0              |10             |"), std::string::npos);
  EXPECT_EQ(testsupport::lees_bestand(lijst), "a\ta\t100\r\nK1\tK2\t 1\r\n");
}

}  // namespace
