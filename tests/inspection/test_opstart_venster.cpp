#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/forms/formulieren.h"
#include "core/forms/mdiform1.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QTabBar>
#include <QTreeView>

TEST(MainWindow, StartsWithTheInspectionWindowAndRecordsTheStart) {
  testsupport::Omgeving o;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  platform::printers_instellen([] { return platform::PrinterOverzicht{{"Kantoor", platform::kPdfPrinter}, "Kantoor"}; });
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Opstart_wijdte", "800");  // too narrow: screen width
  {
    MDIForm1 venster([] { return new Frm_inspectie; });
    ASSERT_TRUE(venster.laden(""));
    venster.show();
    QApplication::processEvents();
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "MDIform", "Gestart"), "1");
    EXPECT_TRUE(Module1::state().opgestart);
    // the program's printer is taken once the frame shows, before anything can print
    EXPECT_TRUE(Module1::state().printer_aanwezig);
    EXPECT_EQ(Module1::state().printer_object, "Kantoor");
    EXPECT_EQ(Module1::tabellen().codelijsten_riool[10][0].code, "A");  // pick lists loaded at start
    auto* frm = dynamic_cast<Frm_inspectie*>(venster.Frm_inspectie());
    ASSERT_NE(frm, nullptr);
    EXPECT_NE(venster.findChild<QTreeView*>("TreeView1"), nullptr);
    EXPECT_NE(venster.findChild<QWidget*>("Frame8_2"), nullptr);
    EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam("FRM_INSPECTIE"), 1);
    EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam("frm_helling"), 0);

    // a layout keeps the chosen tab and puts the tree in the left 40 %
    Module1::state().huidig_inspectiebestand = o.pad("a.suf");
    frm->TreeView1->boom().Add(o.pad("a.suf"));
    frm->tab_kiezen(2);
    venster.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(frm->huidige_tab(), 2);
    const int frame_w = frm->Frame8[2]->width();
    EXPECT_NEAR(frm->TreeView1->width(), frame_w * 0.4, 2);
    EXPECT_NEAR(frm->Picture2->x(), frm->TreeView1->width(), 1);
    // saved as the next start applies it: the frame's position, the inner size
    venster.move(40, 60);
    venster.resize(1010, 700);
    QApplication::processEvents();
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_links"), std::to_string(venster.x() * 15));
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_boven"), std::to_string(venster.y() * 15));
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_wijdte"), std::to_string(venster.width() * 15));

    // a click on the empty frame brings a hidden inspection window back; a drop there only beeps
    auto* sub = venster.mdi()->subWindowList().at(0);
    sub->showMinimized();
    sub->hide();
    QMouseEvent klik(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &klik);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMinimized());
    QMimeData gegevens;
    QDragEnterEvent binnen(QPoint(5, 5), Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &binnen);
    EXPECT_TRUE(binnen.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &drop);
    EXPECT_EQ(o.dialogs().piepjes, 1);

    venster.close();
    EXPECT_TRUE(Module1::state().afsluiten_bezig);
    EXPECT_FALSE(Module1::state().opgestart);
  }
  platform::printers_instellen(nullptr);
}
