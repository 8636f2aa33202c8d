// The tab strip of the inspection window: what each tab shows, hides, enables and starts; and
// the hotkey list filled when the window becomes active.
#include "inspection/forms/frm_inspectie.h"

#include "core/forms/twips.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/apparaten.h"
#include "inspection/functiewissel.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/menu_opbouw.h"
#include "core/sneltoetsen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>

namespace {

// The inspection tab needs an open file or a result list ("Kavorint" heading) in the tree.
bool inspectietab_mogelijk(platform::Boom& boom) {
  const auto& s = Module1::state();
  const platform::Knoop* eerste = boom.GetNodeAtRow(0);
  const std::string tekst = eerste ? eerste->Text : std::string();
  if (s.huidig_inspectiebestand.empty() && tekst != "Kavorint") return false;
  if (boom.Count() == 0) return false;
  return tekst.find("VOro") == std::string::npos;
}

}  // namespace

void Frm_inspectie::inspectiepaneel_sluiten() {
  const auto& s = Module1::state();
  File1->show();
  for (const char* m : {"mnu_rapportage_inspectierapport", "mnu_rapportage_dagrapport", "mnu_rapportage_hellinggrafiek",
                        "mnu_rapportage_overzichten", "mnu_streng"})
    menu_inschakelen(m, false);
  for (QWidget* w : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4),
                     static_cast<QWidget*>(Picture5), static_cast<QWidget*>(Picture6)})
    w->hide();
  if (s.fotokaart_aanwezig && s.foto_preview_aan) foto_preview_zetten(false, "objfoto.Preview False: ");
  if (s.inspecteren_actief) Timer_camerapositie->stop();
}

void Frm_inspectie::foto_preview_zetten(bool aan, const char* label) { Module1::foto_preview(aan, label); }

bool Frm_inspectie::eventFilter(QObject* o, QEvent* e) {
  if (o == SSTab1 && e->type() == QEvent::MouseButtonRelease) {
    platform::Beep();
    SSTab1_Click(SSTab1->currentIndex());
  }
  return Inspectievenster::eventFilter(o, e);
}

void Frm_inspectie::SSTab1_Click(int) {
  auto& s = Module1::state();
  wat_is->hide();
  // while a recording runs or is paused the panels stay as they are
  if (Inspectie::opname_bezig(digvid_icoon, recorder_icoon)) return;
  s.waarnemingen_geladen = false;
  meeloper_controle_zetten(false);

  const int tab = SSTab1->currentIndex();
  if (tab == 0 || tab == 1) {
    if (s.inspecteren_actief) {
      Timer_camerapositie->stop();
      Timer_overlay_verversen->stop();
    }
    Picture11->hide();
    Frame8[0]->setVisible(tab == 0);
    Frame8[1]->setVisible(tab == 1);
    Frame8[2]->hide();
    picVideoWindow->hide();
    Picture10->hide();

    // closing steps of the file tabs (the scanner's image viewer comes with the scanner link)
    inspectiepaneel_sluiten();
  } else if (tab == 2) {
    bool mogelijk = false;
    try {
      mogelijk = inspectietab_mogelijk(TreeView1->boom());
    } catch (...) {
      mogelijk = false;
    }
    if (!mogelijk) {
      SSTab1->setCurrentIndex(0);
      return;
    }
    // The scanner's image viewer and the film player come with their own work.
    // 4. the pipe field labels, which the rows' explanations name
    Module1::labels_riool_laden();
    File1->hide();
    Image1->clear();
    for (const auto& m : Inspectie::inspectietab_menus()) menu_inschakelen(m, true);
    Picture2->show();
    picVideoWindow->show();
    if (pano_film_geladen) Picture10->show();
    if (s.digitale_videokaart_aanwezig) Picture3->show();
    if (s.video_poort_open) Picture5->show();
    if (s.fotokaart_aanwezig && s.foto_preview_aan) {
      if (!fotopreview_gestart) {
        fotopreview_gestart = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        foto_preview_zetten(true, "objfoto.Preview True: ");
        foto_preview_zetten(false, "objfoto.Preview False: ");
        s.foto_preview_aan = true;
        QApplication::restoreOverrideCursor();
      }
      foto_preview_zetten(true, "objfoto.Preview true: ");
    }
    if (s.inspecteren_actief) {
      Timer_camerapositie->start();
      Timer_overlay_verversen->start();
      if (Inspectie::tekst_lezen("sneltoets") == "1") {
        Picture11->show();
        Picture11->raise();
      }
    }
    Frame8[0]->hide();
    Frame8[1]->hide();
    Frame8[2]->show();
    for (QWidget* w : std::initializer_list<QWidget*>{picVideoWindow, Picture10, Picture3, Picture4, Picture5, Picture6})
      w->raise();
  }

  // the two labels at the top and the bottom of the diagram strip
  Label1[0]->move(0, 0);
  Label1[1]->move(0, Picture2->height() - Label1[0]->height());
}

void Frm_inspectie::Form_Activate() {
  if (Module1::state().afsluiten_bezig) return;
  FolderTreeview1->setFocus();
  if (!FolderTreeview1->SelectedFolder().empty()) bestandslijst_tonen(FolderTreeview1->SelectedFolder());
  // the hotkey panel covers the photo preview
  Picture11->move(Image1->pos());

  // read once for each state of the file, not at every activation
  const auto gelezen = Module1::sneltoetsenbestand_lezen();
  if (!gelezen.melding.empty()) platform::MsgBox(gelezen.melding, platform::vbOKOnly);
  if (!gelezen.items) return;
  List1->clear();
  for (const auto& item : *gelezen.items) List1->addItem(platform::cp1252_naar_unicode(item));
}
