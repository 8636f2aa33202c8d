// Live inspection on the inspection window: the distance label on the video area and the two
// timers that read the data unit.
#include "inspection/forms/frm_inspectie.h"

#include "core/haken.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/gegevensblok.h"
#include "inspection/instellingen_menu.h"
#include "inspection/live_afstand.h"
#include "platform/cp1252.h"

#include <QLabel>
#include <QTimer>

void Frm_inspectie::live_koppelen() {
  Label7 = new QLabel(picVideoWindow);
  Label7->setObjectName("Label7");
  Label7->setAutoFillBackground(true);
  Label7->move(0, 0);
  Module1::haken().Label7_zetten = [this](const std::string& tekst) {
    Label7->setText(platform::cp1252_naar_unicode(tekst));
    Label7->adjustSize();
  };
  // the pipe's or manhole's data block on the overlay, and its layouts
  Module1::haken().gegevensblok_naar_de = Inspectie::gegevensblok_naar_de;
  Inspectie::layoutvenster_installeren();
  menu_koppelen("mnu_instelling_layout_DE", [] { Inspectie::layout_openen(true); });
  menu_koppelen("mnu_instelling_Layout_Z1_blok", [] { Inspectie::layout_openen(false); });
  connect(Timer_camerapositie, &QTimer::timeout, this, [this] { Timer_camerapositie_Timer(); });
  connect(Timer_overlay_verversen, &QTimer::timeout, this, [this] { Timer_overlay_verversen_Timer(); });
}

void Frm_inspectie::Timer_camerapositie_Timer() {
  if (QWidget* hoofd = window()) hoofd->setWindowTitle(QStringLiteral("Timer_camerapositie"));
  Inspectie::camerapositie_tik([this] { Label7->repaint(); });
}

void Frm_inspectie::Timer_overlay_verversen_Timer() { Inspectie::overlay_verversen_tik(); }
