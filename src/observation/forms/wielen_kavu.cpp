/*
 * Computes a lens height from a chosen wheel set, the value beside a chosen lift position and the
 * pipe diameter in the observation window. The constructor builds the controls and ends with
 * Form_Load, which fills in the stored values and choices and so produces a first result. After
 * that Command1_Click recomputes into Text2, and Command2_Click hands that text to the observation
 * window, saves the choices and closes. Edited lift values are stored by Command3_Click, not on
 * closing.
 */
#include "observation/forms/wielen_kavu.h"

#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/forms/waar_data_bouwen.h"
#include "observation/wielstellen.h"
#include "platform/cp1252.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using waar_data_bouwen::gekozen;

}  // namespace

// The window flags give a title bar without a close button, which leads the operator to Command2,
// where the choices are saved and the window is freed.
wielen_Kavu::wielen_Kavu(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("wielen_Kavu");
  setWindowTitle("Wielen Kavu");
  // Laid out by the font, so that every caption shows whole in each language: the wheel sets,
  // the lift positions and their heights side by side, the result on the right.
  auto* raster = new QGridLayout(this);
  Frame1 = new QGroupBox("Wielen", this);
  Frame1->setObjectName("Frame1");
  auto* wielkolom = new QVBoxLayout(Frame1);
  // The position in this array is what gets saved and passed to lenshoogte_tekst, so a changed
  // order would give stored choices another meaning.
  const char* wielen[4] = {"93", "108", "130", "130 + verbreders"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(wielen[i], Frame1);
    o->setObjectName(QString("Option1_%1").arg(i));
    wielkolom->addWidget(o);
    Option1[static_cast<size_t>(i)] = o;
  }
  wielkolom->addStretch();
  Frame2 = new QGroupBox("PEK-stand", this);
  Frame2->setObjectName("Frame2");
  auto* standkolom = new QVBoxLayout(Frame2);
  Frame3 = new QGroupBox("PEK-waarden", this);
  Frame3->setObjectName("Frame3");
  auto* waardekolom = new QVBoxLayout(Frame3);
  const char* pek[7] = {"76", "100", "130", "150", "180", "197", "254"};
  const int vakbreedte = fontMetrics().horizontalAdvance("00000") + 12;
  for (int i = 0; i < 7; ++i) {
    // Lift position i belongs to value field i: Command1_Click uses the index of the checked
    // option to find its text.
    auto* o = new QRadioButton(QString::number(i), Frame2);
    o->setObjectName(QString("Option2_%1").arg(i));
    standkolom->addWidget(o);
    Option2[static_cast<size_t>(i)] = o;
    auto* t = new QLineEdit(pek[i], Frame3);
    t->setObjectName(QString("Text1_%1").arg(i));
    t->setProperty(Module1::kGegevensvak, true);
    t->setFixedWidth(vakbreedte);
    waardekolom->addWidget(t);
    Text1[static_cast<size_t>(i)] = t;
  }
  standkolom->addStretch();
  // The two groups have different parents, so checking an option in one leaves the other alone.
  // With one checked in each, the 0 from gekozen is a real choice.
  Option1[0]->setChecked(true);
  Option2[0]->setChecked(true);
  Command3 = new QPushButton("Sla op", Frame3);
  Command3->setObjectName("Command3");
  waardekolom->addWidget(Command3);
  waardekolom->addStretch();
  Command1 = new QPushButton("O.K.", this);
  Command1->setObjectName("Command1");
  QFont f = Command1->font();
  f.setBold(true);
  f.setPointSize(12);
  Command1->setFont(f);
  Text2 = new QLineEdit("Text2", this);
  Text2->setObjectName("Text2");
  Text2->setProperty(Module1::kGegevensvak, true);
  Text2->setFixedWidth(vakbreedte + 12);
  auto* uitkomst = new QVBoxLayout;
  uitkomst->addWidget(Command1);
  uitkomst->addWidget(Text2);
  uitkomst->addStretch();
  Command2 = new QPushButton("Sluit venster", this);
  Command2->setObjectName("Command2");
  raster->addWidget(Frame1, 0, 0);
  raster->addWidget(Command2, 1, 0, Qt::AlignBottom);
  raster->addWidget(Frame2, 0, 1, 2, 1);
  raster->addWidget(Frame3, 0, 2, 2, 1);
  raster->addLayout(uitkomst, 0, 3, 2, 1);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  Form_Load();
}

// The captions are translated before adjustSize, as their length decides the size. The lift values
// must be in place before kavu_pek_stand_lezen, which computes with them.
void wielen_Kavu::Form_Load() {
  Module1::kapties_vertalen(this, "Wielen Kavu");
  adjustSize();
  pek_waarden_lezen();
  kavu_pek_stand_lezen();
}

void wielen_Kavu::pek_waarden_lezen() {
  const auto w = Module1::pek_waarden_lezen();
  for (size_t i = 0; i < 7; ++i) Text1[i]->setText(platform::cp1252_naar_unicode(w[i]));
}

// The stored indexes are used directly, so they must lie in 0-3 for the wheel set and 0-6 for the
// lift position.
void wielen_Kavu::kavu_pek_stand_lezen() {
  const auto [wiel, stand] = Module1::wielopties_lezen();
  Option1[static_cast<size_t>(wiel)]->setChecked(true);
  Option2[static_cast<size_t>(stand)]->setChecked(true);
  Command1_Click();
}

// Without an observation window the diameter is 0. With Option2[2] checked, the text of Text1[2]
// goes into the sum, "130" if the stored values equal the initial ones.
void wielen_Kavu::Command1_Click() {
  double diameter = 0;
  if (frm_waar_data* v = frm_waar_data::venster()) diameter = Module1::getal_lezen(platform::unicode_naar_cp1252(v->Text101->text()));
  const int p = gekozen(Option2);
  Text2->setText(QString::fromStdString(Module1::lenshoogte_tekst(
      diameter, gekozen(Option1), platform::unicode_naar_cp1252(Text1[static_cast<size_t>(p)]->text()))));
}

void wielen_Kavu::Command3_Click() {
  std::array<std::string, 7> w;
  for (size_t i = 0; i < 7; ++i) w[i] = platform::unicode_naar_cp1252(Text1[i]->text());
  Module1::pek_waarden_opslaan(w);
}

void wielen_Kavu::Command2_Click() {
  const QString hoogte = Text2->text();
  // "nvt": the wheel set does not fit the pipe, so no height is handed over.
  if (frm_waar_data* v = frm_waar_data::venster(); v && hoogte != "nvt") {
    v->Text104->setText(hoogte);
    // Text104 must be filled before this click, which runs whatever is connected to the button as
    // if the operator had pressed it.
    v->Command101_2->click();
  }
  Module1::wielopties_opslaan(gekozen(Option1), gekozen(Option2));
  close();
  // Deletion waits for the event loop, because this runs inside a click signal of the window's own
  // button.
  deleteLater();
}
