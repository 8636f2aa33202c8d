// The items of "Instellingen" that pick folders in the file browser, choose the management
// system and the vehicle number, the printer and the fonts, and the "Info" menu. The decisions
// live in inspection/instellingen_menu.h.
#include "inspection/forms/frm_inspectie.h"

#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/instellingen_menu.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

// Connects the settings and info items to their handlers and carries out the choices that touch
// the window. Picking a folder takes two steps: mapkeuze_voorbereiden borrows the file browser and
// shows Command14, then Command14_Click stores the selected folder and gives the browser back.
// Both steps share the record returned by Inspectie::mapkeuze(), which holds the folder and
// pattern to return to. The remaining handlers switch the management system, mark the vehicle
// number and reset the main window.
void Frm_inspectie::instellingen_koppelen() {
  using Inspectie::Mapsoort;
  const std::pair<const char*, Mapsoort> mappen[] = {
      {"mnu_instellingen_kavorint_locatie_fotos", Mapsoort::fotos},
      {"mnu_instellingen_kavorint_locatie_digitale_videos", Mapsoort::videos},
      {"mnu_instellingen_kavorint_locatie_gebruikersbestanden", Mapsoort::gebruikersbestanden},
      {"mnu_instelling_koppleing_beheersysteem_locatie_beheerrsc", Mapsoort::beheer},
  };
  // The init capture copies the kind under a new name, since C++17 does not allow a structured
  // binding to be captured directly.
  for (const auto& [naam, soort] : mappen) menu_koppelen(naam, [this, s = soort] { mapkeuze_voorbereiden(s); });
  connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });

  for (int i = 0; i <= 3; ++i)
    menu_koppelen("mnu_instelling_koppleing_beheersysteem_x_" + std::to_string(i),
                  [this, i] { mnu_instelling_koppleing_beheersysteem_x_Click(i); });
  for (int i = 1; i <= 5; ++i)
    menu_koppelen("mnu_instellingen_nummerbus_x_" + std::to_string(i), [i] { Inspectie::bus_kiezen(i); });
  connect(submenu("mnu_instellingen_bus"), &QMenu::aboutToShow, this, &Frm_inspectie::mnu_instellingen_bus_Click);

  menu_koppelen("mnu_instellingen_printer", Inspectie::printer_kiezen);
  menu_koppelen("mnu_instellingen_scherm", Inspectie::schermlettertype_kiezen);
  menu_koppelen("mnu_info_reset_schermen", [this] { mnu_info_reset_schermen_Click(); });
  menu_koppelen("mnu_info_versie", [] { platform::MsgBox(Inspectie::versietekst()); });
}

void Frm_inspectie::Command14_plaatsen() {
  const QRect boom = FolderTreeview1->geometry();
  // Centres the button on the tree's top edge: a tree at left 10, 300 wide, with a button 100 wide
  // gives 10 + 200 / 2 = 110.
  Command14->move(boom.left() + (boom.width() - Command14->width()) / 2, boom.top());
}

void Frm_inspectie::mapkeuze_voorbereiden(Inspectie::Mapsoort soort) {
  auto& k = Inspectie::mapkeuze();
  // A pick prepared again keeps the browser's state from before the first one.
  const std::string terug = k.bezig ? k.terug_map : FolderTreeview1->SelectedFolder();
  const auto map = Inspectie::mapkeuze_vragen(soort, terug);
  // Without an answer nothing has changed yet, so the browser and any pick already under way stay
  // as they were.
  if (!map) return;
  tab_kiezen(0);
  Command14_plaatsen();
  Command14->show();
  Command14->raise();
  // Saved only for the first pick, and before the pattern is replaced below. Going from photos to
  // videos without confirming still returns to the folder shown before photos.
  if (!k.bezig) {
    k.terug_map = terug;
    k.terug_patroon = File1->Pattern();
  }
  k.bezig = true;
  k.soort = soort;
  FolderTreeview1->setSelectedFolder(*map);
  Command14_plaatsen();
  File1->setPattern(Inspectie::mapkeuze_patroon(soort));
}

void Frm_inspectie::Command14_Click() {
  auto& k = Inspectie::mapkeuze();
  if (!k.bezig) {
    Command14->hide();
    return;
  }
  // When storing fails, the button, folder and pattern stay in place, so the user can select
  // another folder and click again.
  if (!Inspectie::mapkeuze_opslaan(FolderTreeview1->SelectedFolder())) {
    platform::MsgBox(Module1::schermmelding(856));
    return;
  }
  Command14->hide();
  if (!k.terug_map.empty()) FolderTreeview1->setSelectedFolder(k.terug_map);
  File1->setPattern(k.terug_patroon);
}

void Frm_inspectie::mnu_instelling_koppleing_beheersysteem_x_Click(int systeem) {
  Inspectie::beheersysteem_kiezen(systeem);
  // System 1 shows Mnu_GBI, 2 and 3 show mnu_bremolt, and 0 hides both. Form_Load sets the same
  // visibility at startup.
  menu("Mnu_GBI")->setVisible(systeem == 1);
  menu("mnu_bremolt")->setVisible(systeem == 2 || systeem == 3);
  // The reading of the management system runs exactly while it is the chosen one.
  if (systeem == 3)
    Timer_lees_beheer->start(2000);
  else
    Timer_lees_beheer->stop();
  menu_aanvinken("mnu_instelling_koppleing_beheersysteem_x", systeem, 0, 3);
}

void Frm_inspectie::mnu_instellingen_bus_Click() {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return;
  }
  // 0 lies outside items 1 to 5, so no item matches; if busvinkje then returns nothing, the menu
  // opens without a mark.
  menu_aanvinken("mnu_instellingen_nummerbus_x", 0, 1, 5);
  const auto v = Inspectie::busvinkje(Module1::state().bus_nummer);
  if (!v) return;
  if (!v->kaptie.empty()) menu("mnu_instellingen_nummerbus_x_5")->setText(QString::fromStdString(v->kaptie));
  menu_aanvinken("mnu_instellingen_nummerbus_x", v->item, 1, 5);
}

void Frm_inspectie::mnu_info_reset_schermen_Click() {
  QWidget* hoofd = window();
  const QScreen* scherm = hoofd->screen() ? hoofd->screen() : QGuiApplication::primaryScreen();
  const QRect sg = scherm ? scherm->geometry() : QRect(0, 0, 1024, 768);
  // Clears the minimised, maximised and full-screen flags first, because the move and resize below
  // are meant for a normal window; other state flags are kept.
  hoofd->setWindowState(hoofd->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  hoofd->move(0, 0);
  hoofd->resize(sg.size());
  Inspectie::beheer_positie_opslaan(static_cast<long>(pixels_naar_twips(sg.width())),
                                    static_cast<long>(pixels_naar_twips(sg.height())));
}
