#include "observation/forms/wielen_kavu.h"

#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/forms/twips.h"
#include "core/getallen.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/forms/waar_data_bouwen.h"
#include "observation/wielstellen.h"
#include "platform/cp1252.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using waar_data_bouwen::gekozen;

void zet(QWidget* w, double x, double y, double b, double h) {
  w->setGeometry(twips_naar_pixels(x), twips_naar_pixels(y), twips_naar_pixels(b), twips_naar_pixels(h));
}

}  // namespace

wielen_Kavu::wielen_Kavu(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("wielen_Kavu");
  setWindowTitle("Wielen Kavu");
  resize(twips_naar_pixels(4815), twips_naar_pixels(3525));
  Frame1 = new QGroupBox("Wielen", this);
  Frame1->setObjectName("Frame1");
  zet(Frame1, 120, 120, 1500, 1800);
  const char* wielen[4] = {"93", "108", "130", "130 + verbreders"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(wielen[i], Frame1);
    o->setObjectName(QString("Option1_%1").arg(i));
    zet(o, 100, 250.0 + i * 350, 1350, 300);
    Option1[static_cast<size_t>(i)] = o;
  }
  Frame2 = new QGroupBox("PEK-stand", this);
  Frame2->setObjectName("Frame2");
  zet(Frame2, 1700, 120, 900, 2700);
  Frame3 = new QGroupBox("PEK-waarden", this);
  Frame3->setObjectName("Frame3");
  zet(Frame3, 2700, 120, 1000, 3200);
  const char* pek[7] = {"76", "100", "130", "150", "180", "197", "254"};
  for (int i = 0; i < 7; ++i) {
    auto* o = new QRadioButton(QString::number(i), Frame2);
    o->setObjectName(QString("Option2_%1").arg(i));
    zet(o, 100, 250.0 + i * 350, 700, 300);
    Option2[static_cast<size_t>(i)] = o;
    auto* t = new QLineEdit(pek[i], Frame3);
    t->setObjectName(QString("Text1_%1").arg(i));
    t->setProperty(Module1::kGegevensvak, true);
    zet(t, 100, 250.0 + i * 350, 800, 300);
    Text1[static_cast<size_t>(i)] = t;
  }
  Option1[0]->setChecked(true);
  Option2[0]->setChecked(true);
  Command3 = new QPushButton("Sla op", Frame3);
  Command3->setObjectName("Command3");
  zet(Command3, 100, 2750, 800, 350);
  Command1 = new QPushButton("O.K.", this);
  Command1->setObjectName("Command1");
  QFont f = Command1->font();
  f.setBold(true);
  f.setPointSize(12);
  Command1->setFont(f);
  zet(Command1, 3800, 120, 900, 600);
  Text2 = new QLineEdit("Text2", this);
  Text2->setObjectName("Text2");
  Text2->setProperty(Module1::kGegevensvak, true);
  zet(Text2, 3800, 800, 900, 350);
  Command2 = new QPushButton("Sluit venster", this);
  Command2->setObjectName("Command2");
  zet(Command2, 120, 2950, 1500, 400);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  Form_Load();
}

void wielen_Kavu::Form_Load() {
  Module1::kapties_vertalen(this, "Wielen Kavu");
  pek_waarden_lezen();
  kavu_pek_stand_lezen();
}

void wielen_Kavu::pek_waarden_lezen() {
  const auto w = Module1::pek_waarden_lezen();
  for (size_t i = 0; i < 7; ++i) Text1[i]->setText(platform::cp1252_naar_unicode(w[i]));
}

void wielen_Kavu::kavu_pek_stand_lezen() {
  const auto [wiel, stand] = Module1::wielopties_lezen();
  Option1[static_cast<size_t>(wiel)]->setChecked(true);
  Option2[static_cast<size_t>(stand)]->setChecked(true);
  Command1_Click();
}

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
    v->Command101_2->click();
  }
  Module1::wielopties_opslaan(gekozen(Option1), gekozen(Option2));
  close();
  deleteLater();
}
