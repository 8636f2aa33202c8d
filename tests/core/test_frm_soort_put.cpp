/*
 * Drives the modal frm_soort_put window with synthetic key, mouse and close events and checks what
 * its choice leaves behind. The shared record field waar_kar1 carries the result out of the
 * window, so each test starts from SoortPutOmgeving, which blanks it. tonen queues the action and
 * then enters the window's event loop; the outcome is read after exec() has returned.
 */
#include <gtest/gtest.h>

#include "common/kapties_controle.h"
#include "common/testsupport.h"
#include "core/forms/frm_soort_put.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/folders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace {

struct SoortPutOmgeving : testsupport::Omgeving {
  SoortPutOmgeving() {
    platform::programmamap_instellen(KV_DATA_DIR);
    // The records outlive a single test, so a choice left by an earlier one could otherwise
    // satisfy a later check.
    Module1::records().waar_kar1 = "";
  }
};

// Fills the window as its callers do: the node kinds, the first one current.
void vullen(frm_soort_put& venster) {
  venster.List2->clear();
  for (const char* tekst : {"A Rioolput", "B Inspectieput", "C Kijkgat"}) venster.List2->addItem(tekst);
  venster.List2->setCurrentRow(0);
}

// Shows the window modally and runs `actie` once it is up.
int tonen(frm_soort_put& venster, std::function<void()> actie) {
  // Queued before exec(), because exec() blocks until the window closes. The action itself must
  // end the window, or the test hangs.
  QTimer::singleShot(0, &venster, actie);
  return venster.exec();
}

void soort_toets(QWidget* w, int key) {
  // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
  QKeyEvent druk(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &druk);
}

}  // namespace

TEST(FrmSoortPut, EnterAtOnceTakesTheFirstEntry) {
  SoortPutOmgeving o;
  frm_soort_put venster;
  vullen(venster);
  EXPECT_EQ(tonen(venster, [&] { soort_toets(venster.List2, Qt::Key_Return); }), QDialog::Accepted);
  // Only the leading letter of "A Rioolput" arrives, padded with four blanks to the field's five
  // characters.
  EXPECT_EQ(Module1::records().waar_kar1.str(), "A    ");
  EXPECT_EQ(o.dialogs().piepjes, 1);
  EXPECT_TRUE(venster.gekozen());
}

TEST(FrmSoortPut, ArrowsMoveAndAClickTakesTheCurrentEntry) {
  SoortPutOmgeving o;
  {
    frm_soort_put venster;
    vullen(venster);
    tonen(venster, [&] {
      soort_toets(venster.List2, Qt::Key_Down);
      soort_toets(venster.List2, Qt::Key_Enter);
    });
    EXPECT_EQ(Module1::records().waar_kar1.str(), "B    ");
  }
  {
    frm_soort_put venster;
    vullen(venster);
    tonen(venster, [&] {
      venster.List2->setCurrentRow(2);  // the press of the click selects it
      const QPointF p = venster.List2->visualItemRect(venster.List2->item(2)).center();
      // Item views receive mouse events on their viewport, and visualItemRect is in viewport
      // coordinates too. The right button is used here, so a choice is not tied to the left one.
      QMouseEvent los(QEvent::MouseButtonRelease, p, venster.List2->viewport()->mapToGlobal(p), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(venster.List2->viewport(), &los);
    });
    EXPECT_EQ(Module1::records().waar_kar1.str(), "C    ");
  }
}

TEST(FrmSoortPut, ClosingWithoutAChoiceIsACancel) {
  SoortPutOmgeving o;
  Module1::records().waar_kar1 = "";
  frm_soort_put venster;
  vullen(venster);
  EXPECT_EQ(tonen(venster, [&] { venster.close(); }), QDialog::Rejected);
  EXPECT_FALSE(venster.gekozen());
  // An empty field reads back as five blanks, not as an empty string.
  EXPECT_EQ(Module1::records().waar_kar1.str(), "     ");
}

TEST(FrmSoortPut, CaptionsComeFromItsSection) {
  SoortPutOmgeving o;
  // Must be set before the window is constructed, since the title is already expected in French
  // right after construction.
  Module1::state().taal_inspectie = 2;
  frm_soort_put venster;
  EXPECT_EQ(venster.windowTitle(), "Type de chambre");
  const auto controle = testsupport::kapties_controleren(&venster, "Soort put");
  EXPECT_TRUE(controle.sectie_gevonden);
  EXPECT_TRUE(controle.zonder_rij.empty());
  EXPECT_TRUE(controle.onvolledig.empty());
  EXPECT_TRUE(o.dialogs().getoond.empty());
}
