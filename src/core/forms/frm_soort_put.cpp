/*
 * Lets the user pick one entry from a modal list. Enter and a mouse release both lead to
 * huidige_nemen(), which writes the entry's first character to the shared records before
 * accepting, so the caller finds it there once exec() returns.
 */
#include "core/forms/frm_soort_put.h"

#include "core/forms/kapties_vertalen.h"
#include "core/records.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

frm_soort_put::frm_soort_put(QWidget* parent) : QDialog(parent) {
  setObjectName("frm_soort_put");
  setWindowTitle("Soort put");
  setModal(true);
  List2 = new QListWidget(this);
  List2->setObjectName("List2");
  auto* indeling = new QVBoxLayout(this);
  indeling->addWidget(List2);
  List2->installEventFilter(this);
  // Mouse events arrive at the viewport and key presses at the list itself, so both need the
  // filter.
  List2->viewport()->installEventFilter(this);
  Module1::kapties_vertalen(this, "Soort put");
}

bool frm_soort_put::eventFilter(QObject* object, QEvent* event) {
  if (object == List2 && event->type() == QEvent::KeyPress) {
    const int toets = static_cast<QKeyEvent*>(event)->key();
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
      platform::Beep();
      huidige_nemen();
      return true;
    }
  }
  if (object == List2->viewport() && event->type() == QEvent::MouseButtonRelease) {
    huidige_nemen();
    return true;
  }
  return QDialog::eventFilter(object, event);
}

void frm_soort_put::huidige_nemen() {
  // Without a current entry there is nothing to take: the window closes as a cancel.
  if (QListWidgetItem* huidig = List2->currentItem()) {
    // An entry with an empty text gives an empty code, since substr(0, 1) accepts that.
    Module1::records().waar_kar1 = platform::unicode_naar_cp1252(huidig->text()).substr(0, 1);
    gekozen_ = true;
    accept();
    return;
  }
  reject();
}
