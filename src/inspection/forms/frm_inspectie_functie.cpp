// The settings items that restart a part of the program: the working function, the coding
// standard, the languages, and the viewer submenu "Kavorint". The decisions live in
// inspection/functiewissel.h; the handlers here run them on the window's controls.
#include "inspection/forms/frm_inspectie.h"

#include "core/meldingen.h"
#include "core/forms/kapties_vertalen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/bestand_openen.h"
#include "inspection/boom_bediening.h"
#include "inspection/functiewissel.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/werkfunctie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/uitvoerder.h"
#include "platform/media/forms/panoramoviewer.h"
#include "platform/waarde.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

void Frm_inspectie::functiemenus_koppelen() {
  menu_koppelen("mnu_instellingen_inspecteren_functie", [this] { mnu_instellingen_inspecteren_functie_Click(); });
  menu_koppelen("mnu_instellingen_kavorint_functie_kavorint",
                [this] { mnu_instellingen_kavorint_functie_kavorint_Click(); });
  for (int i = 0; i <= 1; ++i) {
    menu_koppelen("mnu_instellingen_Inspectiesysteem_x_" + std::to_string(i),
                  [this, i] { mnu_instellingen_Inspectiesysteem_x_Click(i); });
    menu_koppelen("mnu_instellingen_inspecteren_Taalx_" + std::to_string(i),
                  [this, i] { mnu_instellingen_inspecteren_Taalx_Click(i); });
    menu_koppelen("mnu_instellingen_kavorint_digitale_videos_spelen_x_" + std::to_string(i),
                  [this, i] { mnu_instellingen_kavorint_digitale_videos_spelen_x_Click(i); });
    menu_koppelen("mnu_instellingen_kavorint_RPP_x_" + std::to_string(i),
                  [this, i] { mnu_instellingen_kavorint_RPP_x_Click(i); });
  }
  for (int i = 0; i <= 4; ++i) menu_koppelen("Mnu_taalx_" + std::to_string(i), [this, i] { Mnu_taalx_Click(i); });
  menu_koppelen("mnu_instellingen_kavorint_niet_schrijven",
                [this] { mnu_instellingen_kavorint_niet_schrijven_Click(); });
  // "Menu Kavu viewer" is enabled while a panoramic film is loaded.
  menu_koppelen("mnu_instellingen_kavorint_kavu", [this] { mnu_instellingen_kavorint_kavu_Click(); });
  menu_inschakelen("mnu_instellingen_kavorint_kavu", pano_film_geladen);
  connect(submenu("mnu_instellingen_Inspectiesysteem"), &QMenu::aboutToShow, this,
          &Frm_inspectie::mnu_instellingen_Inspectiesysteem_Click);
  connect(submenu("mnu_instellingen_kavorint"), &QMenu::aboutToShow, this,
          &Frm_inspectie::mnu_instellingen_kavorint_Click);
}

bool Frm_inspectie::opname_of_invoer_bezig() const {
  return Inspectie::opname_bezig(digvid_icoon, recorder_icoon) || Module1::state().waarneming_invoer_bezig;
}

void Frm_inspectie::wissel_afronden() {
  // The unload marked the program as closing; the window goes on, so it takes activation and
  // the main window's layout again.
  auto& s = Module1::state();
  s.opgestart = true;
  s.afsluiten_bezig = false;
}

void Frm_inspectie::bestandsbrowser_naar_wortel(const std::string& programmafunctie, const std::string& wortel,
                                                const std::string& map) {
  try {
    const std::string r = Inspectie::functie_wortel(programmafunctie, wortel);
    const std::string lijst = Inspectie::functie_lijstmap(r, wortel, map);
    FolderTreeview1->setRootFolder(r);
    FolderTreeview1->setSelectedFolder(lijst);
    bestandslijst_tonen(lijst);
    Module1::state().huidige_map = File1->Path();
    File1->Refresh();
  } catch (...) {
    // a folder the browser cannot show leaves it where it was
  }
}

void Frm_inspectie::mnu_instellingen_inspecteren_functie_Click() {
  // the switch replaces the device objects: one that a device call is using waits for it to return
  if (platform::uitstellen_tijdens_apparaatgebruik([w = QPointer<Frm_inspectie>(this)] {
        if (w) w->mnu_instellingen_inspecteren_functie_Click();
      }))
    return;
  auto& s = Module1::state();
  if (!Inspectie::functiewissel_toegestaan(digvid_icoon, recorder_icoon, bediening_->invoer_loopt)) return;
  if (Inspectie::programma_op_cd()) {
    platform::MsgBox(Inspectie::cd_inspecteren_melding());
    if (s.programmafunctie != "kavorint") mnu_instellingen_kavorint_functie_kavorint_Click();
    return;
  }
  // where the user is, before the unload and the restart move the browser
  const std::string wortel = FolderTreeview1->RootFolder(), map = s.huidige_map;
  // 1.
  int cancel = -1;
  Form_Unload(cancel);
  // 2, 3. the open file is closed
  FolderTreeview1->setRootFolder(Inspectie::functie_wortel("inspecteren", wortel));
  s.huidig_inspectiebestand.clear();
  TreeView1->boom().Clear();
  // 4, 5.
  s.inspecteren_actief = false;
  s.programmafunctie = "inspecteren";
  if (!vanallesladen()) return;
  // 6.
  bestandsbrowser_naar_wortel("inspecteren", wortel, map);
  wissel_afronden();
}

void Frm_inspectie::mnu_instellingen_kavorint_functie_kavorint_Click() {
  // the switch replaces the device objects: one that a device call is using waits for it to return
  if (platform::uitstellen_tijdens_apparaatgebruik([w = QPointer<Frm_inspectie>(this)] {
        if (w) w->mnu_instellingen_kavorint_functie_kavorint_Click();
      }))
    return;
  auto& s = Module1::state();
  auto& a = Inspectie::apparaten();
  if (!Inspectie::functiewissel_toegestaan(digvid_icoon, recorder_icoon, bediening_->invoer_loopt)) return;
  const std::string wortel = FolderTreeview1->RootFolder(), map = s.huidige_map;
  // 1.
  int cancel = -1;
  Form_Unload(cancel);
  // 2, 3.
  tab_kiezen(0);
  const QDeadlineTimer wacht(100);
  while (!wacht.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // 4.
  fotopreview_gestart = false;
  // 5. the recorder stops (the button's icon itself comes with the recording work)
  if (s.video_poort_open) {
    Picture5->hide();
    recorder_icoon = Inspectie::kRecorderIcoonRust;
    Inspectie::apparaat_aanroepen("objvid.video_stop: ", [&] {
      if (!a.objvid) throw Inspectie::Apparaatfout(Module1::schermmelding(861));
      platform::Waarde tekst = std::string();
      a.objvid->video_stop(tekst);
    });
  }
  // 6 - 10. as the file tabs close the inspection panel
  inspectiepaneel_sluiten();
  // 11.
  Frame8[0]->show();
  Frame8[1]->hide();
  Frame8[2]->hide();
  picVideoWindow->hide();
  Picture10->hide();
  // 12.
  s.de_poort_open = false;
  s.programmafunctie = "kavorint";
  if (!vanallesladen()) return;
  // 13.
  bestandsbrowser_naar_wortel("kavorint", wortel, map);
  wissel_afronden();
}

void Frm_inspectie::mnu_instellingen_Inspectiesysteem_Click() {
  const auto waarde = Inspectie::geheel_uit_tekst(Inspectie::tekst_lezen("inspectie_systeem", ""));
  if (!waarde || (*waarde != 0 && *waarde != 1)) return;
  menu_aanvinken("mnu_instellingen_Inspectiesysteem_x", *waarde, 0, 1);
  menu_inschakelen("mnu_instellingen_Inspectiesysteem_x_0", true);
  menu_inschakelen("mnu_instellingen_Inspectiesysteem_x_1", true);
}

void Frm_inspectie::mnu_instellingen_Inspectiesysteem_x_Click(int index) {
  const bool nbn_voor = Module1::state().fotonummering_soort == 4;
  if (!Inspectie::inspectiesysteem_kiezen(index, huidige_tab())) return;
  menu_aanvinken("mnu_instellingen_Inspectiesysteem_x", index, 0, 1);
  if (Module1::state().fotonummering_soort == 4 && !nbn_voor)
    menu_aanvinken("mnu_instelleingen_instellen_hardware_foto_nummering_x", 4, 0, 4);
}

void Frm_inspectie::taal_gekozen(Inspectie::Taalsoort soort, int index) {
  if (soort == Inspectie::Taalsoort::rapport)
    menu_aanvinken("Mnu_taalx", index, 0, 4);
  else
    menu_aanvinken("mnu_instellingen_inspecteren_Taalx", index, 0, 1);
  if (Inspectie::taal_kiezen(soort, index, opname_of_invoer_bezig())) herstarten();
}

void Frm_inspectie::Mnu_taalx_Click(int index) { taal_gekozen(Inspectie::Taalsoort::rapport, index); }

void Frm_inspectie::mnu_instellingen_inspecteren_Taalx_Click(int index) {
  taal_gekozen(Inspectie::Taalsoort::gebruiker, index);
}

void Frm_inspectie::herstarten() {
  // Closed as the user closes the main window: every window unloads and stores its settings and
  // the devices are released before the new start takes them.
  if (QWidget* hoofd = window(); hoofd != this) {
    hoofd->close();
  } else {
    apparaten_sluiten();
    ontladen();
  }
  Inspectie::programma_herstarten();
}

void Frm_inspectie::mnu_instellingen_kavorint_Click() {
  menu_aanvinken("mnu_instellingen_kavorint_RPP_x", Module1::state().rpp_online_view, 0, 1);
  menu_aanvinken("mnu_instellingen_kavorint_digitale_videos_spelen_x", Inspectie::digitale_videos_spelen(), 0, 1);
}

void Frm_inspectie::mnu_instellingen_kavorint_niet_schrijven_Click() {
  const bool geen = Inspectie::geen_schrijfbewerkingen_vragen();
  // Cancel keeps the mark of the stored setting.
  menu("mnu_instellingen_kavorint_niet_schrijven")->setChecked(geen);
}

void Frm_inspectie::mnu_instellingen_kavorint_digitale_videos_spelen_x_Click(int index) {
  menu_aanvinken("mnu_instellingen_kavorint_digitale_videos_spelen_x", index, 0, 1);
  Inspectie::digitale_videos_spelen_kiezen(index);
}

void Frm_inspectie::mnu_instellingen_kavorint_RPP_x_Click(int index) { Inspectie::rpp_view_kiezen(index); }

void Frm_inspectie::mnu_instellingen_kavorint_kavu_Click() {
  if (!pano_film_geladen) return;
  panoramaviewer_->AddPanoramoViewerMenu(picVideoWindow, -1, 31);
  // the viewer's menu in the user's language
  if (QMenu* m = panoramaviewer_->menu()) {
    Module1::kapties_vertalen(m, "Inspectie");
    if (!m->windowTitle().isEmpty()) m->setTitle(m->windowTitle());
  }
}
