/*
 * Connects the inspection window's menu items and timer to the exchange with the management
 * systems and to the inspection drawing. beheerkoppeling_koppelen sets up the handlers; writing
 * passes on the window's tree with a choice of rows, and reading, from menu or timer, goes through
 * lezen, which resets the window when the tree was rebuilt.
 */
#include "reports/forms/beheerkoppeling.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/haken.h"
#include "core/module1.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/functiewissel.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/lange_actie.h"
#include "reports/beheeruitwisseling.h"
#include "reports/inspectietekening.h"
#include "reports/uitwisselmap.h"

namespace Rapport {
namespace {

void schrijven(Frm_inspectie& inspectie, Beheerkeuze keuze) {
  Module1::haken().zandloper(true);
  naar_beheer_schrijven(inspectie.TreeView1->boom(), keuze);
  Module1::haken().zandloper(false);
}

// The main window's caption serves as the status line.
void status(Frm_inspectie& inspectie, const std::string& tekst) {
  // The text is Windows-1252 and the caption needs Unicode. processEvents lets the new caption
  // appear during a long run, but also handles other pending events in between.
  inspectie.window()->setWindowTitle(platform::cp1252_naar_unicode(tekst));
  QApplication::processEvents();
}

const platform::Actiesoort kInspectietekening("Toon inspectietekening");

// The stamps of the inspection drawing, pipe by pipe with the pipe in the status line. A close of
// the inspection window, of the program, or its end stops the run before the next pipe: each
// record stamped is whole; the close follows the run.
void inspectietekening_tonen(Frm_inspectie& inspectie) {
  // Outside a window area the cast gives null, and the run is then tied to the inspection window
  // itself.
  QWidget* venster = qobject_cast<QMdiSubWindow*>(inspectie.parentWidget());
  platform::LangeActie actie(kInspectietekening, venster ? venster : &inspectie);
  // The callbacks refer to the window and the local `actie`, so they may be used only during this
  // call.
  mnu_rapportnaam_inspectietekening(
      inspectie.TreeView1->boom(), [&inspectie](const std::string& id) { status(inspectie, id); },
      [&actie] { return actie.stoppen(); });
}

void lezen(Frm_inspectie& inspectie, Leesaanleiding aanleiding) {
  const Leesuitkomst u = beheer_lezen(inspectie.TreeView1->boom(), aanleiding);
  // Without a rebuilt tree the strip, tab and film stay as they are.
  if (!u.herbouwd) return;
  inspectie.strook().Cls();
  inspectie.tab_kiezen(2);
  inspectie.TreeView1->setFocus();
  inspectie.Timer_filmpositie->stop();
  Module1::state().huidig_filmpje.clear();
  inspectie.LaadFilmpje();
  platform::Beep();
}

}  // namespace

void mnu_bremolt_lees_bremolt_uit_Click(Frm_inspectie& inspectie) { lezen(inspectie, Leesaanleiding::menu); }

void Timer_lees_beheer_Timer(Frm_inspectie& inspectie) {
  // A tick passed over is dropped, not queued: this handler reads nothing until a later tick finds
  // the window free.
  if (Module1::state().waarneming_invoer_bezig || QApplication::activeModalWidget() ||
      Inspectie::opname_bezig(inspectie.digvid_icoon, inspectie.recorder_icoon))
    return;
  status(inspectie, "mnu_bremolt_lees_bremolt_uit");
  lezen(inspectie, Leesaanleiding::timer);
}

void beheerkoppeling_koppelen(Frm_inspectie& inspectie) {
  Frm_inspectie* v = &inspectie;
  v->menu_koppelen("mnu_bremolt_deze_naar_bremolt", [v] { schrijven(*v, Beheerkeuze::deze); });
  v->menu_koppelen("mnu_bremolt_Alle_geselecteerden_naar_Bremolt", [v] { schrijven(*v, Beheerkeuze::geselecteerden); });
  v->menu_koppelen("mnu_bremolt_hele_lijst_naar_Bremolt", [v] { schrijven(*v, Beheerkeuze::alles); });
  v->menu_koppelen("mnu_bremolt_lees_bremolt_uit", [v] { mnu_bremolt_lees_bremolt_uit_Click(*v); });
  // With `v` as context object, Qt drops the connection when the window is destroyed, so the
  // handler is not called with a dangling pointer.
  QObject::connect(v->Timer_lees_beheer, &QTimer::timeout, v, [v] { Timer_lees_beheer_Timer(*v); });
  v->menu_koppelen("mnu_info_uitwisseling", [] { mnu_info_uitwisseling(); });
  v->menu_koppelen("mnu_rapportnaam_maak_inspectietekening", [] { mnu_rapportnaam_maak_inspectietekening(); });
  v->menu_koppelen("mnu_rapportnaam_inspectietekening", [v] { inspectietekening_tonen(*v); });
}

}  // namespace Rapport
