#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/haken.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/knoop_selecteren.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

using namespace kleine_bestanden;

namespace {

// The user's way: the start chose the inspecting function with SUF-RIB 2.1, the file is picked
// in the file list, "Open rapport" opens it, a click on a pipe loads its observations, and
// "Statistiek bestand" checks it.
TEST(VensterOpenen, OpenRapportSelectAndStatistics) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  const std::string map = o.pad("veld");
  testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
  testsupport::schrijf_bestand(map + "/klein.RIB",
                               bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB", "", "", "1"), "", put("P1")));
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  {
    Frm_inspectie frm;
    frm.bestandslijst_tonen(map);
    ASSERT_TRUE(frm.File1->kies("klein.RIB"));
    ASSERT_TRUE(frm.menu("Mnu_open_rapport")->isEnabled());
    o.dialogs().getoond.clear();
    frm.menu("Mnu_open_rapport")->trigger();
    // the quick check found the blank line
    ASSERT_FALSE(o.dialogs().getoond.empty());
    EXPECT_EQ(o.dialogs().getoond.front().tekst, "Vreemde lege regels in bestand");
    EXPECT_EQ(frm.SSTab1->currentIndex(), 2);
    platform::Boom& boom = frm.TreeView1->boom();
    ASSERT_EQ(boom.TopCount(), 1);
    ASSERT_EQ(boom.Top(0)->Count(), 2);
    platform::Knoop* pijp = boom.Top(0)->Item(0);
    // a click in the view selects the row: its observations load and it stays the current row
    frm.TreeView1->setCurrentIndex(frm.TreeView1->model_van_boom()->index_van(pijp));
    ASSERT_EQ(pijp->Count(), 1);
    EXPECT_EQ(boom.Selected(), pijp->ItemId());
    EXPECT_EQ(frm.TreeView1->currentIndex(), frm.TreeView1->model_van_boom()->index_van(pijp));
    // a new line of direction "2" gets picture 1
    std::string regel = waar("R1", "4", "BAC", "", "", "2");
    (void)Module1::waarregel_ontleden(regel);
    int id = 0;
    frm.regel_in_boom_invoegen(pijp, regel, id);
    ASSERT_NE(id, 0);
    EXPECT_EQ(boom.Selected(), id);
    EXPECT_EQ(boom.ExtractNode(id)->ImageIndex, 1);
    EXPECT_FALSE(frm.TreeView1->model_van_boom()->afbeelding(1).isNull());
    EXPECT_TRUE(frm.TreeView1->model_van_boom()->afbeelding(-1).isNull());

    o.dialogs().getoond.clear();
    frm.menu("mnu_converteren_statistiek_bestand")->trigger();
    EXPECT_FALSE(frm.List5->isHidden());
    EXPECT_FALSE(frm.List5->geometry().intersects(frm.SSTab1->geometry()));  // the tab captions stay free
    EXPECT_FALSE(frm.Command5->isHidden());
    EXPECT_EQ(frm.List5->item(0)->text(), QString());
    EXPECT_EQ(frm.List5->item(1)->text(), QStringLiteral("Lengte: 0:"));
    ASSERT_EQ(o.dialogs().getoond.size(), 1u);
    EXPECT_NE(o.dialogs().getoond[0].tekst.find("Aantal WAAR-regels: 2"), std::string::npos);
    frm.Command5->click();
    EXPECT_TRUE(frm.List5->isHidden());
    EXPECT_TRUE(frm.Command5->isHidden());
  }
  // the window is gone: the neighbours do the least again
  EXPECT_NO_THROW(Module1::haken().gebeurtenissen());
}

TEST(VensterOpenen, StatisticsNeedAnOpenFile) {
  testsupport::Omgeving o;
  Module1::meldingentabel()[29] = "Geen bestand open";
  Frm_inspectie frm;
  frm.menu("mnu_converteren_statistiek_bestand")->trigger();
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Geen bestand open");
  EXPECT_TRUE(frm.List5->isHidden());
}

// The first press of a double click raises the write-permission question (the open file's mark
// cannot be lifted); the double click that went into
// answering it opens nothing. The next double click opens the file.
TEST(VensterOpenen, ADoubleClickSpentOnTheWritePermissionQuestionOpensNothing) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string map = o.pad("veld");
  testsupport::schrijf_bestand(map + "/klein.RIB", bestand(kop21(), streng("R1", "P1", "P2")));
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  Frm_inspectie frm;
  frm.bestandslijst_tonen(map);
  QListWidget* lijst = frm.File1;
  const QPoint p = lijst->visualItemRect(lijst->item(0)).center();
  const auto dubbelklik = [&] {
    QMouseEvent druk(QEvent::MouseButtonPress, p, lijst->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(lijst->viewport(), &druk);
    QMouseEvent los(QEvent::MouseButtonRelease, p, lijst->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(lijst->viewport(), &los);
    QMouseEvent dubbel(QEvent::MouseButtonDblClick, p, lijst->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(lijst->viewport(), &dubbel);
  };
  s.huidig_inspectiebestand = "/proc/self/status";  // its mode can be read but never changed
  o.dialogs().antwoorden = {platform::vbNo};
  dubbelklik();
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find("gerechtigd"), std::string::npos);
  EXPECT_EQ(frm.TreeView1->boom().TopCount(), 0);
  dubbelklik();  // no question now: the current file is the list's own
  EXPECT_EQ(frm.TreeView1->boom().TopCount(), 1);
}

}  // namespace
