// The inspection tree of the window: its rows follow the tree model, selecting a row loads it,
// new lines are appended to the file and the tree; the row pictures of the inspection direction.
#include "inspection/forms/frm_inspectie.h"

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/haken.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/vervuiling.h"
#include "core/mappen.h"
#include "inspection/forms/frm_waarneming_repareer.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/waarneming_invoer.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/waarneming_haken.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"

#include <QApplication>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

namespace {

// Picture 0: inspected from the start manhole (arrow along the pipe); picture 1: from the end
// manhole (arrow against it).
QIcon richting_afbeelding(int index) {
  // Another index gives a null icon, so the row shows no picture.
  if (index != 0 && index != 1) return {};
  QPixmap beeld(16, 16);
  // A new pixmap starts with undefined contents, so it is cleared before anything is drawn.
  beeld.fill(Qt::transparent);
  QPainter p(&beeld);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor kleur = index == 0 ? QColor(0, 110, 0) : QColor(0, 70, 170);
  p.setPen(QPen(kleur, 2));
  // Both pictures share this shaft. Since y grows downwards, the head of picture 0 with its tip at
  // (8, 15) points down, and that of picture 1 with its tip at (8, 1) points up.
  p.drawLine(8, 2, 8, 14);
  QPainterPath punt;
  if (index == 0) {
    punt.moveTo(3, 9);
    punt.lineTo(8, 15);
    punt.lineTo(13, 9);
  } else {
    punt.moveTo(3, 7);
    punt.lineTo(8, 1);
    punt.lineTo(13, 7);
  }
  punt.closeSubpath();
  p.fillPath(punt, kleur);
  return QIcon(beeld);
}

}  // namespace

// Sets up the tree in an order that matters: boomrijen_ comes first, since the selection handler,
// the evaluation and boombewerking_koppelen all use it. Then follow its callbacks to the window,
// the hooks through which other modules reach this window, the timers, and the menu items. The
// timers are only created here, not started.
void Frm_inspectie::boom_inrichten() {
  boomrijen_ = std::make_shared<Inspectie::Boomrijen>(TreeView1->boom());
  auto& v = boomrijen_->venster;
  // isHidden looks at the tree's own hidden flag only, so the tree also counts as visible while
  // its window has not been shown yet or a parent is hidden.
  v.boom_zichtbaar = [this] { return !TreeView1->isHidden(); };
  v.meeloper_controle = [this](bool aan) { meeloper_controle_zetten(aan); };
  v.opnameknoppen = [this](bool digitaal, bool recorder) {
    Picture3->setVisible(digitaal);
    Picture4->setVisible(digitaal);
    Picture5->setVisible(recorder);
    Picture6->setVisible(recorder);
  };
  v.popups = [this](bool streng, bool waarneming) {
    menu_inschakelen("mnu_streng", streng);
    menu_inschakelen("mnu_waarneming", waarneming);
  };
  v.focus = [this] { TreeView1->setFocus(); };
  // The icon names double as the recording state: one of the two differing from its resting name
  // is enough. With digvid_icoon at "film_camera.gif" and recorder_icoon at another name, the
  // result is true.
  v.opname_loopt = [this] { return digvid_icoon != "film_camera.gif" || recorder_icoon != "recorder.gif"; };
  // The flag is kept besides the menu state because functiemenus_koppelen and the menu's click
  // handler read it too.
  v.pano_film = [this](bool ja) {
    pano_film_geladen = ja;
    menu_inschakelen("mnu_instellingen_kavorint_kavu", ja);
  };
  TreeView1->boom().OnSelectCell = [this](int rij) { boomrijen_->OnSelectCell(rij); };
  if (auto* model = TreeView1->model_van_boom()) model->afbeelding = richting_afbeelding;

  // Observation rows show their full codes and continuous-defect marks from the start.
  Module1::waarneming_haken_installeren();
  Inspectie::evaluatie_installeren(*boomrijen_);
  // This is the shared hook table, not a copy. The lambdas stored in it capture this window and
  // stay there until haken_herstellen removes them.
  auto& b = Module1::haken();
  b.inspectiesysteem_aanvinken = [this](int i) { menu_aanvinken("mnu_instellingen_Inspectiesysteem_x", i, 0, 1); };
  b.gebeurtenissen = [] { QApplication::processEvents(); };
  b.zandloper = [this](bool bezig) {
    // Qt stacks override cursors, so each set needs exactly one restore. The flag lets only
    // changes through: true, true, false gives one set and one restore, and a false without an
    // earlier true does nothing.
    if (bezig == zandloper_) return;
    zandloper_ = bezig;
    if (bezig) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  b.fotonummering_zetten = Inspectie::fotonummering_zetten;
  b.fotonummering_schrijven = [](int soort, int nummer) {
    // The photo folder is read at each call, because the foto_zetten hook can change it in the
    // meantime.
    return Inspectie::fotonummering_schrijven(Module1::state().fotomap, soort, nummer);
  };
  b.waarneming_venster_tonen = [this](const std::string& code) { frm_waar_data::tonen(&TreeView1->boom(), code); };
  b.waarneming_venster_ontladen = [] { frm_waar_data::ontladen(); };
  b.waarneming_code_intypen = [](const std::string& code) {
    // Without an open observation window the code is dropped.
    if (frm_waar_data* w = frm_waar_data::venster()) w->code_intypen(code);
  };
  b.sneltoetsenlijst_zetten = [this](const std::vector<std::string>& items) {
    List1->clear();
    for (const auto& item : items) List1->addItem(platform::cp1252_naar_unicode(item));
  };
  // The neighbours point at this window; when it goes they do the least again, and the
  // observation window that works on its tree goes with it.
  connect(this, &QObject::destroyed, [] {
    // The lambda captures nothing on purpose: when destroyed is emitted, the members of
    // Frm_inspectie are already gone. The hooks are reset last, after the observation window has
    // been unloaded.
    frm_waar_data::ontladen();
    Module1::haken_herstellen();
  });

  waarneming_afwerken = new QTimer(this);
  waarneming_afwerken->setObjectName("waarneming_afwerken");
  waarneming_afwerken->setInterval(250);
  connect(waarneming_afwerken, &QTimer::timeout, this, [this] {
    // Once started, this asks again every 250 ms until the call returns true. The deletion is
    // handed over as a callback, so it runs the same command as the menu item.
    if (invoer_->waarneming_afwerken_Timer([this] { Mnu_waarneming_verwijderen_Click(); }))
      waarneming_afwerken->stop();
  });

  alge_controle = new QTimer(this);
  alge_controle->setObjectName("alge_controle");
  // Five seconds between checks; alge_controle_zetten decides whether the timer runs.
  alge_controle->setInterval(5000);
  connect(alge_controle, &QTimer::timeout, this, [] { Module1::alge_regel_controleren(); });

  // The findings of the statistics check, hidden until a run shows them.
  List5 = new QListWidget(this);
  List5->setObjectName("List5");
  List5->setFont(QFont("Courier New", 8));
  List5->hide();
  Command5 = new QPushButton(QStringLiteral("Sluit fouten.log"), this);
  Command5->setObjectName("Command5");
  Command5->hide();
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  menu_koppelen("mnu_converteren_repareer_waarneming", [this] {
    Inspectie::Reparatievenster v;
    v.waarneming_bewerken = [this] { Mnu_waarneming_bewerken_Click(); };
    v.inhoud_lezen = [this](const std::string& pad) { ZoekInhoudBestand(pad); };
    Frm_waarneming_repareer venster(TreeView1->boom(), v, this);
    // exec returns only when the dialog closes, so the local window and its callbacks live as long
    // as it is open.
    venster.exec();
  });
  menu_koppelen("mnu_converteren_statistiek_bestand", [this] { mnu_converteren_statistiek_bestand_Click(); });
  menu_koppelen("mnu_converteren_exporteer_register", [this] { mnu_converteren_exporteer_register_Click(); });
  menu_koppelen("mnu_converteren_wijzig_putnummers", [this] { mnu_converteren_wijzig_putnummers_Click(); });
  menu_koppelen("mnu_converteren_dollarweg", [this] { mnu_converteren_dollarweg_Click(); });
  menu_koppelen("mnu_converteren_autosweg", [this] { mnu_converteren_autosweg_Click(); });
  menu_koppelen("mnu_converteren_klik_id_aan", [this] { mnu_converteren_klik_id_aan_Click(); });
  menu_koppelen("mnu_converteren_toestandaspecten", [this] { mnu_converteren_toestandaspecten_Click(); });
  menu_koppelen("mnu_converteren_toestandaspecten_vervuiling",
                [this] { mnu_converteren_toestandaspecten_vervuiling_Click(); });
  menu_koppelen("mnu_converteren_vervuiling", [] {
    std::string map;
    // Fills map by reference, so it has to run before the folder is passed on.
    Beheer_Module1::gebruikersmap_bepalen(map);
    Inspectie::vervuiling_berekenen(map);
  });
  menu_koppelen("mnu_converteren_Maak_reparatie_bestand_Tarvelo",
                [this] { mnu_converteren_Maak_reparatie_bestand_Tarvelo_Click(); });
  // Comes after boomrijen_ has been made, since the commands receive a reference to it.
  boombewerking_koppelen();
}

// Call this again after a change to the inspection state or the recorder port, because the timer
// does not follow them by itself. While inspecting, port 0 leaves the check on whatever the open
// flag says; port 3 leaves it on only if that port is open.
void Frm_inspectie::alge_controle_zetten() {
  const auto& s = Module1::state();
  // Off again when a recorder port is set that could not be opened.
  const bool aan = s.inspecteren_actief && !(s.video_poort != 0 && !s.video_poort_open);
  // Starting a timer that already runs restarts its interval, so repeated calls within five
  // seconds postpone the check.
  if (aan) alge_controle->start();
  else alge_controle->stop();
}

void Frm_inspectie::TreeView1_NodeClick(platform::Knoop* node) { boomrijen_->TreeView1_NodeClick(node); }

bool Frm_inspectie::lees_waarnemingen_in(platform::Knoop* node) { return boomrijen_->lees_waarnemingen_in(node); }

int Frm_inspectie::regel_in_boom_invoegen(platform::Knoop* node, const std::string& tekst_o, int& itemid) {
  // The new row's id comes back through the reference; the return value is the same number, for
  // callers that want it directly.
  boomrijen_->regel_in_boom_invoegen(node, tekst_o, itemid);
  return itemid;
}

void Frm_inspectie::laatste_waarneming_bepalen(platform::Knoop* node, float& afstand_max_b, float& afstand_max_e) {
  // Both distances are passed on by reference, so the results land in the caller's own variables.
  boomrijen_->laatste_waarneming_bepalen(node, afstand_max_b, afstand_max_e);
}
