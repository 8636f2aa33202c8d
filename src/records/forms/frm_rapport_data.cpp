/*
 * Edits the header of the open inspection file in 11 combo boxes, with a Rapporteditor holding the
 * values and doing the checks and the saving. Leaving a field or pressing Enter copies that field
 * into the model, validates it and redraws the window; a button other than Annuleren copies all
 * fields first. in_controle_ keeps a focus change during such a check from starting another one.
 */
#include "records/forms/frm_rapport_data.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/forms/kapties_vertalen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "records/editorstaat.h"

Frm_rapport_data::Frm_rapport_data(QWidget* parent)
    : Recordvenster(11, 4, "frm_rapport_data", parent), editor_(std::make_unique<records::Rapporteditor>()) {
  setObjectName("Frm_rapport_data");
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  labelbreedte_ = 2900;
  veldbreedte_.assign(11, labelbreedte_);
  controls_maken(editor_->model, {"&OK", "&Annuleren", "&Toepassen", "&Default"});
  for (int i = 0; i <= 10; ++i) {
    connect(combo(i), &QComboBox::editTextChanged, this, [this, i] { Combo1_Change(i); });
    connect(combo(i), &QComboBox::activated, this, [this, i] { combo(i)->setToolTip(combo(i)->currentText()); });
  }
  Module1::kapties_vertalen(this, "Rapportdata");
  naar_scherm();
  label(5)->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(554)));
  plaats_lezen(7875, 8220);
  setWindowTitle(platform::pad_naar_qstring(Module1::state().huidig_inspectiebestand));
}

void Frm_rapport_data::bewerken(QWidget* parent) {
  // Refused before the window exists, since the constructor builds the editor and its controls
  // without a test of its own.
  if (records::in_kijkfunctie_weigeren()) return;
  Frm_rapport_data venster(parent);
  venster.exec();
}

void Frm_rapport_data::indelen() {
  records::Indelingsmaten maten = basismaten();
  maten.rijen_aftrek = 3;
  for (int i = 1; i <= editor_->laatste(); ++i) maten.stroom.emplace_back(i, i);
  maten.opmerking = 9;
  maten.knoppen_boven = 2;
  layout_toepassen(maten);
}

void Frm_rapport_data::Combo1_Change(int i) {
  if (bijwerken_) return;
  // Fields 4, 8 and 10 may hold text of any length here; the others are cut to the editor's width
  // with a beep.
  if (i != 4 && i != 8 && i != 10) afkappen(i, static_cast<size_t>(editor_->breedte(i)), true);
}

void Frm_rapport_data::Combo1_LostFocus(int i) {
  if (in_controle_) return;
  // A message still held by the editor is used up by this one exit: it is cleared and the field is
  // left without a new check.
  if (!editor_->melding.empty()) {
    editor_->melding.clear();
    return;
  }
  in_controle_ = true;
  van_scherm(i);
  std::string melding;
  editor_->combo1_valideren(i, melding);
  naar_scherm();
  if (!melding.empty()) focus_naar(i);
  in_controle_ = false;
}

void Frm_rapport_data::Combo1_KeyDown(int i, int toets, bool shift) {
  if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
    in_controle_ = true;
    van_scherm(i);
    std::string melding;
    editor_->combo1_valideren(i, melding);
    naar_scherm();
    // Cleared before the focus moves, so the move also runs Combo1_LostFocus for the field being
    // left. With a message the focus stays where it is.
    in_controle_ = false;
    if (melding.empty()) focus_naar(editor_->volgend_veld(i, shift));
  } else if (toets == Qt::Key_Tab || toets == Qt::Key_Backtab) {
    knop(0)->setFocus();
  } else if (toets == Qt::Key_Delete) {
    // The event filter passes Delete on only for fields that cannot be typed in; there it removes
    // the choice.
    editor_->model.kiezen(i, -1);
    naar_scherm(i);
  }
}

void Frm_rapport_data::Command1_Click(int i) {
  if (in_controle_) return;
  if (i == 1) {
    // Leaves before alles_van_scherm, so this click neither fetches the typed text nor saves
    // anything.
    reject();
    return;
  }
  in_controle_ = true;
  alles_van_scherm();
  int index = i;
  editor_->combo1_opslaan(index);
  naar_scherm();
  in_controle_ = false;
  if (index == 10) {
    focus_naar(editor_->fout_veld);
    return;
  }
  if (i == 0) accept();
}

void Frm_rapport_data::Label1_DblClick(int i) {
  if (i != 5) return;
  editor_->inspecteurs_wissen();
  // Only field 5 is redrawn, so text typed in other fields is untouched.
  naar_scherm(5);
}

void Frm_rapport_data::reject() { QDialog::reject(); }

void Frm_rapport_data::done(int r) {
  plaats_opslaan();
  QDialog::done(r);
}
