/*
 * Drives the inspection window through its menu actions on a copy of a field file, adding a pipe
 * and deleting it again. After each step the file's bytes are compared with the earlier contents
 * and the tree's rows with the earlier count. The selected row links the steps: adding leaves the
 * new pipe selected, and the deletion works on that selection.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "inspection/boom_bediening.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// The user's way on a field file: open it, "Nieuwe streng" on the file row opens the pipe editor
// on the new pipe; "Verwijder streng" on it marks its line again.
TEST(VensterBoombewerking, NewPipeOpensItsEditorAndIsDeletedAgain) {
  testsupport::Omgeving o;
  const std::string map = o.pad("veld");
  const std::string pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
  // Read before the window opens the file, so the later comparison also catches bytes changed by
  // the opening itself.
  const std::string oud = testsupport::lees_bestand(pad);
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  Frm_inspectie frm;
  for (const char* naam : {"mnu_rapportnaam_nieuwe_streng", "mnu_rapportnaam_nieuwe_put", "mnu_streng_nieuw",
                           "mnu_streng_put_nieuw", "mnu_rapportnaam_streng_tulpo", "Mnu_streng_verwijder",
                           "Mnu_put_verwijder_put", "Mnu_waarneming_verwijderen", "Mnu_streng_zoek_straat",
                           "Mnu_streng_Toon_alleen_laatste_streng", "Mnu_streng_Toon_alleen_laatste_10_streng",
                           "Mnu_streng_Toon_alle_strengen"})
    EXPECT_TRUE(frm.menu_gekoppeld(naam)) << naam;
  frm.bestandslijst_tonen(map);
  ASSERT_TRUE(frm.File1->kies("224-4_DWA.rib"));
  frm.menu("Mnu_open_rapport")->trigger();
  platform::Boom& boom = frm.TreeView1->boom();
  ASSERT_EQ(boom.TopCount(), 1);
  const int rijen = boom.Top(0)->Count();
  boom.SetSelected(boom.Top(0)->ItemId());

  std::string editor;
  QTimer wachter;
  QObject::connect(&wachter, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      editor = w->objectName().toStdString();
      // The editor is left only through its buttons; the test ends its loop.
      if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
      wachter.stop();
    }
  });
  // Must run before the trigger: the modal editor holds trigger() in its own event loop, where
  // only a timer still gets a turn.
  wachter.start(10);
  frm.menu("mnu_rapportnaam_nieuwe_streng")->trigger();
  EXPECT_EQ(editor, "frm_riool_data");
  const std::string na = testsupport::lees_bestand(pad);
  // The new line stays in the file although the editor was ended with Rejected.
  ASSERT_EQ(na.size(), oud.size() + 637);
  EXPECT_EQ(na.substr(0, oud.size()), oud);
  ASSERT_EQ(boom.Top(0)->Count(), rijen + 1);
  // The old count is the zero-based index of the appended row: after 5 rows the new one is
  // Item(5).
  platform::Knoop* nieuw = boom.Top(0)->Item(rijen);
  EXPECT_EQ(boom.Selected(), nieuw->ItemId());
  EXPECT_TRUE(frm.bediening().KeyPreview);

  o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
  frm.menu("Mnu_streng_verwijder")->trigger();
  std::string verwacht = na;
  // Deletion overwrites only the new line's first byte, at offset oud.size(); the file keeps its
  // length while the row leaves the tree.
  verwacht[oud.size()] = '$';
  EXPECT_EQ(testsupport::lees_bestand(pad), verwacht);
  EXPECT_EQ(boom.Top(0)->Count(), rijen);
}

}  // namespace
