// Live inspection on the inspection window: the distance label on the video area, the two
// timers that read the data unit, and the reverse-driving panel.
#include "inspection/forms/frm_inspectie.h"

#include "core/beeldtekst.h"
#include "core/forms/kaptie_soort.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/gegevensblok.h"
#include "inspection/instellingen_menu.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/live_afstand.h"
#include "inspection/waarneming_invoer.h"
#include "inspection/waarneming_op_scherm.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/vensterplaats.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void Frm_inspectie::live_koppelen() {
  Label7 = new QLabel(picVideoWindow);
  Label7->setObjectName("Label7");
  Label7->setAutoFillBackground(true);
  Module1::haken().Label7_zetten = [this](const std::string& tekst) {
    Label7->setText(platform::cp1252_naar_unicode(tekst));
    Label7->adjustSize();
  };
  // a capture card's picture window opens over the video area the first time: only while the live
  // tab shows it, and under the distance label and the observation line, which stay in sight
  platform::live_beeldvlak_instellen([this, venster = QPointer<QWidget>(picVideoWindow)]() -> std::optional<QRect> {
    if (!venster || !venster->isVisible()) return std::nullopt;
    const int boven = Text3->geometry().bottom() + 1;
    return QRect(venster->mapToGlobal(QPoint(0, boven)), QSize(venster->width(), std::max(0, venster->height() - boven)));
  });
  // the pipe's or manhole's data block on the overlay, and its layouts
  Module1::haken().gegevensblok_naar_de = Inspectie::gegevensblok_naar_de;
  Inspectie::layoutvenster_installeren();
  menu_koppelen("mnu_instelling_layout_DE", [] { Inspectie::layout_openen(true); });
  menu_koppelen("mnu_instelling_Layout_Z1_blok", [] { Inspectie::layout_openen(false); });
  // the current observation on the overlay, and its clearing after the display time
  Text3 = new QLineEdit(picVideoWindow);
  Text3->setObjectName("Text3");
  Text3->setEnabled(false);
  Text3->setProperty(Module1::kGegevensvak, true);  // shows the company name, no caption
  Module1::haken().waarneming_op_scherm_zetten = [this] { waarneming_op_scherm_zetten(); };
  menu_koppelen("mnu_waarneming_Waarneming_op_scherm", [this] { mnu_waarneming_Waarneming_op_scherm_Click(); });
  connect(Waarneming_poetsen, &QTimer::timeout, this, [this] {
    if (Inspectie::waarneming_poetsen_tik(TreeView1->boom())) Waarneming_poetsen->stop();
  });
  connect(Timer_camerapositie, &QTimer::timeout, this, [this] { Timer_camerapositie_Timer(); });
  connect(Timer_overlay_verversen, &QTimer::timeout, this, [this] { Timer_overlay_verversen_Timer(); });

  // reverse driving: the distance in large type while the camera is driven back
  QPalette lichtrood = Frame9->palette();
  lichtrood.setColor(QPalette::Window, QColor(255, 128, 128));
  Frame9->setAutoFillBackground(true);
  Frame9->setPalette(lichtrood);
  auto* frame9_indeling = new QVBoxLayout(Frame9);
  Label11 = new QLabel(Frame9);
  Label11->setObjectName("Label11");
  Label11->setProperty(Module1::kGegevensvak, true);  // shows the distance, no caption
  Label11->setAutoFillBackground(true);
  Label11->setPalette(lichtrood);
  Label11->setFont(QFont("MS Sans Serif", 12, QFont::Bold));
  Command13 = new QPushButton(Frame9);
  Command13->setObjectName("Command13");
  frame9_indeling->addWidget(Label11);
  frame9_indeling->addWidget(Command13);
  connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
  Terugrijden = new QTimer(this);
  Terugrijden->setObjectName("Terugrijden");
  Terugrijden->setInterval(500);
  connect(Terugrijden, &QTimer::timeout, this, [this] { Terugrijden_Timer(); });
  Module1::haken().terugrijden_loopt = [this] { return Terugrijden->isActive(); };
  for (const char* naam : {"Mnu_streng_terugrijden", "mnu_waarneming_terugrijden"})
    menu_koppelen(naam, [this] { Mnu_streng_terugrijden_Click(); });
}

void Frm_inspectie::Mnu_streng_terugrijden_Click() {
  Frame9->show();
  Frame9->raise();
  Terugrijden->start();
}

void Frm_inspectie::Command13_Click() {
  Frame9->hide();
  Terugrijden->stop();
}

void Frm_inspectie::Terugrijden_Timer() {
  if (const auto tekst = Inspectie::terugrijden_tik()) Label11->setText(platform::cp1252_naar_unicode(*tekst));
}

void Frm_inspectie::Timer_camerapositie_Timer() {
  Inspectie::camerapositie_tik([this] { Label7->repaint(); });
}

void Frm_inspectie::Timer_overlay_verversen_Timer() { Inspectie::overlay_verversen_tik(); }

void Frm_inspectie::waarneming_op_scherm_zetten() {
  const auto uit = Inspectie::waarneming_op_scherm_zetten(invoer_->start_bezig);
  if (uit.bedrijf_tonen) Text3->setText(platform::cp1252_naar_unicode(Module1::bedrijf()));
  if (uit.poetsen_starten) Waarneming_poetsen->start();
}

void Frm_inspectie::mnu_waarneming_Waarneming_op_scherm_Click() {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return;
  }
  waarneming_op_scherm_zetten();
  boomrijen().waarneming_naar_scherm = false;
}
