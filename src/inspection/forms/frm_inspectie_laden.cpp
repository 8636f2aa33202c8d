// Load, working function and unload of the inspection window.
#include "inspection/forms/frm_inspectie.h"

#include "core/codetabel.h"
#include "core/forms/kapties_vertalen.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/filmspeler.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/werkfunctie.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/media/forms/panoramoviewer.h"
#include "platform/schermtekst.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <filesystem>

void Frm_inspectie::showEvent(QShowEvent* e) {
  Inspectievenster::showEvent(e);
  // Shown without the frame's explicit load: load once control is back in the event loop, never
  // inside the show itself (the load rebuilds the frame's menu bar and asks questions).
  if (!geladen_) QTimer::singleShot(0, this, [this] { laden(); });
}

void Frm_inspectie::laden() {
  if (geladen_) return;
  geladen_ = true;
  // The menus show in the main window's menu bar, as a child window's menus do.
  if (auto* hoofd = qobject_cast<QMainWindow*>(window()); hoofd && hoofd != static_cast<QWidget*>(this)) {
    hoofd->setMenuBar(menubalk_);
    menubalk_->show();
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
      if (w == sub) Form_Activate();
    });
  Form_Load();
}

void Frm_inspectie::Form_Load() {
  auto& s = Module1::state();
  // 1.
  Module1::kapties_vertalen(this, "Inspectie");
  // 4.
  if (s.afsluiten_bezig) return;
  // 2, 5-10, 12, 13, 14, 15: the settings
  const auto u = Inspectie::instellingen_lezen(font().family().toStdString(), font().pointSizeF());
  Waarneming_poetsen->setInterval(u.waarneming_poetsen_interval);
  if (u.timer_lees_beheer) Timer_lees_beheer->start();
  else Timer_lees_beheer->stop();

  // 11. the language marks
  menu_aanvinken("Mnu_taalx", s.taal - 1, 0, 4);
  menu_aanvinken("mnu_instellingen_inspecteren_Taalx", s.taal_inspectie - 1, 0, 1);
  // 12.
  if (s.integriteit == 0 || s.integriteit == 1)
    menu_aanvinken("mnu_instelleingen_instellen_hardware_integriteit_x", s.integriteit, 0, 1);
  // 14. the scanner link
  if (s.rpp_online == 0 || s.rpp_online == 1) {
    menu_inschakelen("Mnu_streng_RPP", s.rpp_online == 0);
    menu_aanvinken("mnu_instelling_instellen_hardware_RPP_X", s.rpp_online, 0, 1);
    if (s.rpp_online == 0) Module1::haken().frmMain_laden();
  }
  // 16.
  menu_aanvinken("mnu_instellingen_Inspectiesysteem_x", s.inspectiesysteem, 0, 1);
  menu_inschakelen("mnu_instellingen_Inspectiesysteem_x_1", true);
  // 17.
  menu("Mnu_GBI")->setVisible(s.beheersysteem == 1);
  menu("mnu_bremolt")->setVisible(s.beheersysteem == 2 || s.beheersysteem == 3);

  // The management folder a site links, stored without a closing separator; empty: none.
  s.beheermap = Inspectie::tekst_lezen("Beheermap", "");

  // 18.
  vanallesladen();
  if (s.afsluiten_bezig) return;

  // 19. the start folder
  std::string examen_map;
  if (s.programmafunctie == "inspecteren") {
    if (s.examenmodus) {
      examen_map = Inspectie::examenmap();
      // A folder that cannot be made is reported; the program goes on.
      if (!platform::map_bestaat(examen_map) && !platform::map_maken(examen_map))
        platform::MsgBox(Module1::schermmelding(858) + platform::pad_als_tekst(examen_map));
    }
    Inspectie::waarheid_opslaan("Geen schrijfbewerkingen sufbestand", false);
    menu("mnu_instellingen_kavorint_niet_schrijven")->setChecked(false);
    s.geen_schrijfbewerkingen = Inspectie::waarheid_lezen("Geen schrijfbewerkingen sufbestand");
  }
  const auto start = Inspectie::startmap_kiezen(s.programmafunctie, s.examenmodus, examen_map, s.startmap);

  // 20. the drive of the current folder
  std::error_code fout;
  const auto schijf = platform::schijf_gegevens(std::filesystem::current_path(fout).string());
  s.schijftype_bestand = schijf.type;
  std::string label = schijf.label;
  while (!label.empty() && label.back() == ' ') label.pop_back();
  while (!label.empty() && label.front() == ' ') label.erase(label.begin());
  s.schijfgegevens = " " + std::to_string(schijf.type) + "|" + label;

  // 21, 22. the folder tree and the file list
  FolderTreeview1->setRootFolder(start.wortel);
  const std::string pad = Inspectie::bestandslijst_map(start.pad);
  FolderTreeview1->setSelectedFolder(pad);
  bestandslijst_tonen(pad);
  s.huidige_map = File1->Path();

  // 23. the code table of the standard, language and method in force (again when one changed)
  Module1::codetabel_bijwerken();

  // 24.
  show();
  QApplication::processEvents();
  Module1::schermlettertype_lezen(font().family().toStdString(), font().pointSizeF());
  tab_kiezen(0);

  // 25.
  if (s.examenmodus) examenbestand_klaarzetten();
}

void Frm_inspectie::examenbestand_klaarzetten() {
  const std::string naam = Inspectie::kExamenBestand;
  auto zoeken = [&]() -> QListWidgetItem* {
    for (int i = 0; i < File1->count(); ++i)
      if (File1->List(i) == naam) return File1->item(i);
    return nullptr;
  };
  QListWidgetItem* gevonden = zoeken();
  if (!gevonden) {
    const std::string pad = platform::pad_samenvoegen(File1->Path(), naam);
    // A name taken by a folder, a pipe or a device is not written: the list shows regular files
    // only, and a pipe would hold the window until someone reads it.
    Module1::SchrijfUitkomst w;
    {
      const Module1::Schrijfmeldingen_stil stil;
      w = Module1::bestand_aanmaken_of_vervangen(pad, Inspectie::examenbestand_inhoud());
    }
    if (!w.gelukt()) {
      platform::MsgBox(Module1::schermmelding(859) + platform::pad_als_tekst(pad) + (w.melding.empty() ? "" : "\r\n" + w.melding));
      return;
    }
    File1->Refresh();
    gevonden = zoeken();
  }
  const std::string rapporten = platform::pad_samenvoegen(Inspectie::examenmap(), Inspectie::kExamenRapportmap);
  if (!platform::map_bestaat(rapporten) && !platform::map_maken(rapporten))
    platform::MsgBox(Module1::schermmelding(858) + platform::pad_als_tekst(rapporten));
  if (gevonden) File1->setCurrentItem(gevonden);
}

bool Frm_inspectie::vanallesladen() {
  digvid_icoon = "film_camera.gif";
  recorder_icoon = "recorder.gif";
  Inspectie::WerkfunctieVenster venster;
  venster.bestandspatroon = [this](const std::string& patroon) { File1->setPattern(patroon); };
  venster.afwerken = [this] { venster_afwerken(); };
  const auto u = Inspectie::vanallesladen(venster);
  alge_controle_zetten();
  return !u.programma_beeindigd;
}

void Frm_inspectie::venster_afwerken() {
  Module1::schermlettertype_lezen(font().family().toStdString(), font().pointSizeF());
  menu_zichtbaar();
  const QString tip = platform::cp1252_naar_unicode(Module1::schermmelding(67));
  Picture3->setToolTip(tip);
  Picture5->setToolTip(tip);
  // the film and recording panels' tips, now that the messages are read: in the user's language
  Command3[4]->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(555)));
  Label9->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(556)));
  QApplication::processEvents();
}

void Frm_inspectie::Form_Unload(int&) {
  auto& s = Module1::state();
  auto& a = Inspectie::apparaten();
  // 1.
  s.opgestart = false;
  s.afsluiten_bezig = true;
  // 2.
  if (s.panoramaviewer_gestart) panoramaviewer_->FreeUse(this);
  s.panoramaviewer_gestart = false;
  film_->pano_toont = false;
  // 3. the open file gets its write permission back (not on a CD or DVD, not while writes are off)
  if (!s.huidig_inspectiebestand.empty()) Module1::markering_opheffen(s.huidig_inspectiebestand);
  // 4.
  if (s.programmafunctie == "inspecteren") Inspectie::apparaatinstellingen_opslaan(Waarneming_poetsen->interval());
  // 5.
  if (fotopreview_gestart && s.fotokaart_aanwezig) Module1::fotokaart_voorbeeld(false, "objfoto.preview: ");
  // 6.
  if (s.digitale_videokaart_aanwezig)
    Inspectie::apparaat_aanroepen("objdigvid.stopkaart: ", [&] {
      if (!a.objdigvid) throw Inspectie::Apparaatfout(Module1::schermmelding(860));
      a.objdigvid->StopKaart();
    });
}

void Frm_inspectie::apparaten_sluiten() { Inspectie::data_unit_sluiten_bij_einde(); }

void Frm_inspectie::ontladen() {
  if (ontladen_) return;
  ontladen_ = true;
  // An entry's completion asks and writes; none runs once the window unloads.
  if (waarneming_afwerken) waarneming_afwerken->stop();
  int cancel = 0;
  Form_Unload(cancel);
}
