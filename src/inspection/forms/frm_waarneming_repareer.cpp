/*
 * Shows three buttons in a small fixed-size modal dialog and sends each click, by index, to one
 * handler. The handler passes the tree, the index and its callbacks to the repair step, whose
 * result decides whether the dialog closes as accepted.
 */
#include "inspection/forms/frm_waarneming_repareer.h"

#include <QPushButton>

#include "core/forms/kapties_vertalen.h"
#include "core/forms/twips.h"

Frm_waarneming_repareer::Frm_waarneming_repareer(platform::Boom& boom, Inspectie::Reparatievenster venster,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), boom_(boom), venster_(std::move(venster)) {
  setObjectName("Frm_waarneming_repareer");
  setWindowTitle("Waarneming");
  setModal(true);
  setFixedSize(twips_naar_pixels(2310), twips_naar_pixels(1590));
  const char* kapties[3] = {"Repareer", "Verwijder", "Cancel"};
  // The index sets both place and meaning: tops at 120, 600 and 1080 twips, and the same 0 to 2
  // reaches the click handler.
  for (int i = 0; i < 3; ++i) {
    auto* k = new QPushButton(kapties[i], this);
    k->setObjectName(QString("Command1_%1").arg(i));
    k->setGeometry(twips_naar_pixels(120), twips_naar_pixels(120 + 480 * i), twips_naar_pixels(2055), twips_naar_pixels(375));
    connect(k, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[static_cast<size_t>(i)] = k;
  }
  Module1::kapties_vertalen(this, "Waarneming repareren");
}

void Frm_waarneming_repareer::Command1_Click(int index) {
  // Repareer and Verwijder close the window before they act, so that what follows stands over the
  // inspection window; a refused row keeps it open.
  Inspectie::Reparatievenster v = venster_;
  // Set on a copy, so the stored callbacks do not take over this closing step.
  v.sluiten = [this] { hide(); };
  if (Inspectie::waarneming_repareren_knop(boom_, index, v)) accept();
}
