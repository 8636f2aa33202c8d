/*
 * Shows one pipe record as 48 combo boxes, with a menu for the used node names and five buttons
 * for the profiler film. The Riooleditor holds the values in its model: handlers copy the screen
 * into it, let the editor check, save or fill, and redraw from it. The choice in the menu lives in
 * the shared editor state and so outlasts the window. The film buttons work apart from the record
 * and take the pipe ID straight from field 0.
 */
#include "records/forms/frm_riool_data.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/forms/kapties_vertalen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_layouts.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/schermpassing.h"
#include "records/editorstaat.h"
#include "records/profielopname.h"

using records::Riooleditor;

namespace {
bool afkapveld_riool(int i) {
  return (i >= 0 && i <= 9) || i == 12 || i == 13 || i == 15 || i == 17 || i == 18 || (i >= 22 && i <= 24) || i == 26 ||
         i == 27 || (i >= 31 && i <= 33) || i == 36 || i == 38 || i == 40 || i == 45;
}
}  // namespace

frm_riool_data::frm_riool_data(platform::Boom& boom, int item_id, QWidget* parent)
    : Recordvenster(48, 5, "frm_riool_data", parent), editor_(std::make_unique<Riooleditor>(boom, item_id)) {
  setObjectName("frm_riool_data");
  setWindowTitle("Riooldata");
  if (!geopend()) return;
  auto& m = editor_->model;
  controls_maken(m, {"OK", "Annuleren", "Toepassen", "= default", "Vullen met default"});
  // Limits the widening and narrowing by right-click on the buttons to the widths of fields 0 to
  // 43; fields 44 to 47 keep theirs.
  geschaalde_velden_ = 44;

  menubalk_ = new QMenuBar(this);
  menubalk_->setObjectName("menubalk");
  mnu_gebruikte_putnamen = menubalk_->addMenu("Gebruikte putnamen");
  mnu_gebruikte_putnamen->setObjectName("mnu_gebruikte_putnamen");
  const char* items[] = {"Niet tonen", "Wel tonen (kost tijd bij grote bestanden)"};
  for (int i = 0; i < 2; ++i) {
    QAction* a = mnu_gebruikte_putnamen->addAction(items[i]);
    a->setObjectName(QString("mnu_gebruikte_putnamen_x_%1").arg(i));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { mnu_gebruikte_putnamen_x_Click(i); });
    mnu_gebruikte_putnamen_x[static_cast<size_t>(i)] = a;
  }
  for (int i = 0; i < 2; ++i) {
    Command2[static_cast<size_t>(i)] = new QPushButton("Start video", binnen_);
    Command2[static_cast<size_t>(i)]->setObjectName(QString("Command2_%1").arg(i));
  }
  const char* pauze[] = {"Pauze", "Hervat", "Stop"};
  for (int i = 0; i < 3; ++i) {
    Command3[static_cast<size_t>(i)] = new QPushButton(pauze[i], binnen_);
    Command3[static_cast<size_t>(i)]->setObjectName(QString("Command3_%1").arg(i));
  }
  // The profiler film of this pipe: start, calibration start, pause, resume and stop.
  for (int i = 0; i < 2; ++i)
    connect(Command2[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
      // The ID is read at the moment of the click, so an ID typed but not yet saved is the one
      // used.
      records::profielopname_starten(i, platform::unicode_naar_cp1252(combo(0)->currentText()));
      QApplication::processEvents();
    });
  for (int i = 0; i < 3; ++i)
    connect(Command3[static_cast<size_t>(i)], &QPushButton::clicked, this, [i] {
      records::profielopname_knop(i);
      QApplication::processEvents();
    });
  for (int i = 0; i < 48; ++i) {
    connect(combo(i), &QComboBox::editTextChanged, this, [this, i] { Combo1_Change(i); });
    connect(combo(i), &QComboBox::activated, this, [this, i] { combo(i)->setToolTip(combo(i)->currentText()); });
  }

  Module1::kapties_vertalen(this, "RIOOLdata");
  // Taken after the translation and before any film name is added, so it stays a clean prefix for
  // each later caption.
  start_video_ = Command2[0]->text();
  const int tonen = records::staat().putnamen_tonen;
  for (int i = 0; i < 2; ++i) mnu_gebruikte_putnamen_x[static_cast<size_t>(i)]->setChecked(i == tonen);
  // Must precede naar_scherm, which paints the label from this value.
  m[23].labelachtergrond = records::kActieveRand;
  naar_scherm();
  // Called by hand because naar_scherm sets bijwerken_, which makes Combo1_Change return at once;
  // without this call the film buttons would open without a film name.
  Combo1_Change(0);
  plaats_lezen(7875, 8220);
}

void frm_riool_data::bewerken(platform::Boom& boom, int item_id, QWidget* parent) {
  frm_riool_data venster(boom, item_id, parent);
  if (!venster.geopend()) return;
  venster.exec();
}

void frm_riool_data::indelen() {
  if (!geopend()) return;
  records::Indelingsmaten maten = basismaten();
  maten.rijen_aftrek = 4;
  const int laatste = editor_->laatste();
  for (int i = 1; i <= 44; ++i) maten.stroom.emplace_back(i, i);
  // Fields 46 and 47 take part only when the record's last field is 47; field 45 is the remark and
  // is placed separately.
  if (laatste == 47) maten.stroom.insert(maten.stroom.end(), {{46, 46}, {47, 47}});
  maten.opmerking = 45;
  maten.knoppen_boven = 3;
  maten.profielrij = true;
  const records::Indeling d = layout_toepassen(maten);
  for (size_t i = 0; i < 2; ++i) plaatsen(Command2[i], d.profielknoppen[i]);
  // The five places are shared out in order: 0 and 1 go to Command2, 2 to 4 to Command3.
  for (size_t i = 0; i < 3; ++i) plaatsen(Command3[i], d.profielknoppen[i + 2]);
  // The film buttons name the pipe's films: the row widens for them.
  platform::naast_elkaar({Command2[0], Command2[1], Command3[0], Command3[1], Command3[2]}, Command2[0]->x());
  // Asked again at each layout, so resizing the window also refreshes whether the film buttons can
  // be used.
  const bool aan = records::profielknoppen_aan();
  for (QPushButton* b : Command2) b->setEnabled(aan);
  for (QPushButton* b : Command3) b->setEnabled(aan);
}

void frm_riool_data::Combo1_Change(int i) {
  if (bijwerken_) return;
  if (afkapveld_riool(i)) {
    const auto& l = Module1::riool_layout();
    // The widths come from the pipe layout, which may have fewer fields than the window; a field
    // beyond its end is not cut.
    if (static_cast<size_t>(i) < l.velden.size()) afkappen(i, static_cast<size_t>(l.velden[static_cast<size_t>(i)].breedte), true);
  }
  combo(i)->setToolTip(combo(i)->currentText());
  if (i == 0) {
    const QString id = combo(0)->currentText().trimmed();
    // With ID " 12 " and the untranslated prefix this gives "Start video: 12_prof.mpg". The new
    // captions differ in width, so the row is lined up again below.
    Command2[0]->setText(start_video_ + ": " + id + "_prof.mpg");
    Command2[1]->setText(start_video_ + ": " + id + "_prof_calib.mpg");
    platform::naast_elkaar({Command2[0], Command2[1], Command3[0], Command3[1], Command3[2]}, Command2[0]->x());
  }
}

void frm_riool_data::Combo1_LostFocus(int i) {
  controle_bij_verlaten(i, [this, i](std::string& melding) { editor_->combo1_valideren(i, melding, false); });
}

void frm_riool_data::Combo1_KeyDown(int i, int toets, bool shift) {
  toets_verwerken(i, toets, shift, [this](int veld, bool terug) { return editor_->volgend_veld(veld, terug); });
}

void frm_riool_data::fout_tonen(int index) {
  naar_scherm();
  // Command1_Click calls this with in_controle_ still set, so moving the focus starts no check of
  // the field being left. A negative fout_veld means there is no field to go to.
  if (index == 10 && editor_->fout_veld >= 0) focus_naar(editor_->fout_veld);
}

void frm_riool_data::Command1_Click(int i) {
  if (in_controle_) return;
  in_controle_ = true;
  Module1::state().waarnemingen_geladen = false;
  alles_van_scherm();
  int index = i;
  switch (i) {
    case 0:
      editor_->combo1_opslaan(index);
      fout_tonen(index);
      in_controle_ = false;
      // Any index other than 10 closes the window, including a button number left unchanged.
      if (index != 10) accept();
      return;
    case 1:
      editor_->annuleren();
      in_controle_ = false;
      // reject() does nothing in this window, so Cancel also has to close through accept().
      accept();
      return;
    // Both buttons save and leave the window open; the editor tells them apart by the number it
    // receives in index.
    case 2:
    case 3:
      editor_->combo1_opslaan(index);
      fout_tonen(index);
      break;
    case 4:
      editor_->vullen_met_default();
      naar_scherm();
      break;
    default:
      break;
  }
  in_controle_ = false;
}

void frm_riool_data::Label1_Click(int i) {
  van_scherm(i);
  editor_->label_klik(i);
  naar_scherm(i);
}

void frm_riool_data::mnu_gebruikte_putnamen_x_Click(int i) {
  editor_->putnamen_tonen_kiezen(i);
  // A click toggles a checkable action by itself, so clicking the ticked item would clear it.
  // Setting both again leaves exactly the chosen one ticked.
  for (int k = 0; k < 2; ++k) mnu_gebruikte_putnamen_x[static_cast<size_t>(k)]->setChecked(k == i);
}

void frm_riool_data::done(int r) {
  // Both OK and Cancel end here through accept(), so position and size are stored whichever way
  // the window closes.
  plaats_opslaan();
  QDialog::done(r);
}
