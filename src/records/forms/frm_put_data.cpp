/*
 * Shows one manhole record as 39 combo boxes and passes the user's actions to a Puteditor, whose
 * model holds the field values. Data moves in two directions: van_scherm copies controls into the
 * model, naar_scherm redraws controls from it, so typed text must be fetched before a redraw or it
 * is lost. Two flags guard the handlers: bijwerken_ while controls are being filled, in_controle_
 * while a check or save runs.
 */
#include "records/forms/frm_put_data.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/forms/kapties_vertalen.h"
#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

namespace {
bool afkapveld(int i) { return records::put_tekstveld(i) && i != 24; }
}  // namespace

frm_put_data::frm_put_data(platform::Boom& boom, int item_id, QWidget* parent)
    : Recordvenster(39, 4, "frm_putdata", parent), editor_(std::make_unique<records::Puteditor>(boom, item_id)) {
  setObjectName("frm_put_data");
  setWindowTitle("Putdata");
  // Without an opened record no controls are made, so indelen and bewerken test geopend() too
  // before they touch or show any.
  if (!geopend()) return;
  labelbreedte_ = 3500;
  veldbreedte_.assign(39, labelbreedte_);
  controls_maken(editor_->model, {"OK", "Annuleren", "Toepassen", "= default"});
  List1 = new QListWidget(binnen_);
  List1->setObjectName("List1");
  for (const auto& naam : editor_->knooppuntnamen) List1->addItem(platform::cp1252_naar_unicode(naam));
  List1->hide();
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  for (int i = 0; i <= 38; ++i) {
    connect(combo(i), &QComboBox::editTextChanged, this, [this, i] { Combo1_Change(i); });
    connect(combo(i), &QComboBox::activated, this, [this, i] { combo(i)->setToolTip(combo(i)->currentText()); });
  }
  Module1::kapties_vertalen(this, "Putdata");
  naar_scherm();
  plaats_lezen(9915, 8220);
}

void frm_put_data::bewerken(platform::Boom& boom, int item_id, QWidget* parent) {
  frm_put_data venster(boom, item_id, parent);
  if (!venster.geopend()) return;
  venster.exec();
}

void frm_put_data::indelen() {
  if (!geopend()) return;
  records::Indelingsmaten maten = basismaten();
  maten.rijen_aftrek = 3;
  for (int i = 1; i <= 36; ++i) maten.stroom.emplace_back(i, i);
  // Field 37 is the remark, which is placed separately, so field 38 follows 36 with 37 as its
  // second number.
  if (editor_->laatste() == 38) maten.stroom.emplace_back(38, 37);
  maten.opmerking = 37;
  maten.knoppen_boven = 2;
  layout_toepassen(maten);
}

void frm_put_data::Combo1_Change(int i) {
  if (bijwerken_) return;
  if (afkapveld(i)) afkappen(i, static_cast<size_t>(editor_->breedte(i)), false);
  // Read after the cut, so the tooltip shows the text that was kept.
  combo(i)->setToolTip(combo(i)->currentText());
}

void frm_put_data::Combo1_GotFocus(int i) {
  if (in_controle_) return;
  if (i == 0) {
    const QRect r = combo(0)->geometry();
    List1->setGeometry(r.right() + 1, r.top(), r.width(), twips_naar_pixels(2500));
    List1->show();
    List1->raise();
  } else {
    List1->hide();
  }
  // combo1_kleuren works on the model and the redraw covers every field, so what was typed is
  // fetched first.
  alles_van_scherm();
  editor_->combo1_kleuren();
  naar_scherm();
}

void frm_put_data::List1_Click() {
  if (QListWidgetItem* item = List1->currentItem()) combo(0)->setEditText(item->text());
}

void frm_put_data::Combo1_LostFocus(int i) {
  if (in_controle_) return;
  if (Module1::state().inspectiesysteem == 1) {
    // Stored as well as applied, because the next layout takes its field widths from veldbreedte_
    // and would otherwise restore the old one.
    veldbreedte_[static_cast<size_t>(i)] = 2500;
    combo(i)->resize(twips_naar_pixels(2500), combo(i)->height());
  }
  controle_bij_verlaten(i, [this, i](std::string& melding) {
    // The white is set before the check, so a colour the check gives the field survives until the
    // redraw that follows.
    editor_->model[i].achtergrond = records::kWit;
    editor_->combo1_valideren(i, melding, false);
  });
}

void frm_put_data::Combo1_KeyDown(int i, int toets, bool shift) {
  toets_verwerken(i, toets, shift, [this](int veld, bool terug) { return editor_->volgend_veld(veld, terug); });
}

void frm_put_data::Command1_Click(int i) {
  if (in_controle_) return;
  in_controle_ = true;
  Module1::state().waarnemingen_geladen = false;
  alles_van_scherm();
  if (i == 1) {
    editor_->annuleren();
    in_controle_ = false;
    // Cancel closes through accept() as well, because reject() is overridden to do nothing.
    accept();
    return;
  }
  int index = i;
  editor_->combo1_opslaan(index);
  naar_scherm();
  // Released before the focus moves, so that Combo1_GotFocus runs for the faulty field and hides
  // or shows List1.
  in_controle_ = false;
  if (index == 10) {
    focus_naar(editor_->fout_veld);
    return;
  }
  if (i == 0) accept();
}

void frm_put_data::Label1_Click(int i) {
  van_scherm(i);
  editor_->label_klik(i);
  naar_scherm(i);
}

void frm_put_data::done(int r) {
  plaats_opslaan();
  QDialog::done(r);
}
