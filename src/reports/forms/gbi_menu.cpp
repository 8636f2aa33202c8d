#include "reports/forms/gbi_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <exception>
#include <string>
#include <vector>

#include "core/meldingen.h"
#include "core/module1.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"
#include "reports/forms/frmrs_comm.h"
#include "reports/werklijst.h"

namespace Rapport {

namespace {

constexpr int kGeenStreng = 28;
constexpr int kGeenKinderen = 58;
constexpr int kGeenStrengInBoom = 95;
constexpr int kKoppelingUit = 143;
constexpr int kLeesFout = 402;
constexpr int kOnbekend = 452;
constexpr int kGeenVerbinding = 454;
const char* const kItems[] = {"Mnu_GBI_lees_GBI_uit", "Mnu_GBI_deze_naar_GBI", "Mnu_GBI_geselecteerden_naar_Gbi",
                              "Mnu_GBI_hele_lijst_naar_Gbi"};

// One GBI command at a time: its items are off and the pointer is the hourglass while it runs;
// every way out gives both back.
class Bezig {
 public:
  explicit Bezig(Frm_inspectie& inspectie) : inspectie_(&inspectie) {
    loopt() = true;
    for (const char* naam : kItems)
      if (QAction* a = inspectie.menu(naam)) a->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Bezig() {
    QApplication::restoreOverrideCursor();
    loopt() = false;
    if (inspectie_)
      for (const char* naam : kItems) inspectie_->menu_inschakelen(naam, inspectie_->menu_gevraagd(naam));
  }
  Bezig(const Bezig&) = delete;
  Bezig& operator=(const Bezig&) = delete;
  static bool& loopt() {
    static bool ja = false;
    return ja;
  }

 private:
  QPointer<Frm_inspectie> inspectie_;
};

void tonen(const std::string& tekst) { platform::MsgBox(tekst, platform::vbOKOnly); }

// Loads the work list: the connection file read and the shared connection opened. False when the
// command ends here (the user has been told; `geen_verbinding` is the message of a connection
// that does not open).
bool werklijst_openen(Frm_inspectie& inspectie, int geen_verbinding) {
  frmRS_COMM& w = werklijstvenster();
  w.boom_instellen(inspectie.TreeView1 ? &inspectie.TreeView1->boom() : nullptr);
  w.grid_loslaten();
  const auto l = Module_RScom::werklijst_laden();
  if (l.melding != 0) {
    tonen(Module1::schermmelding(l.melding));
    return false;
  }
  if (Module1::state().beheersysteem != 1) {
    tonen(Module1::schermmelding(kKoppelingUit));
    return false;
  }
  if (!l.verbonden) {
    tonen(Module1::schermmelding(geen_verbinding) + ": " + l.fout);
    return false;
  }
  return true;
}

// The pipes become the user's whole work list; the ones the database does not know are told.
void versturen(Frm_inspectie& inspectie, const std::vector<Module_RScom::Strengcodes>& strengen) {
  if (!werklijst_openen(inspectie, kGeenVerbinding)) return;
  frmRS_COMM& w = werklijstvenster();
  Module_RScom::Verzending v;
  try {
    v = Module_RScom::werklijst_vervangen(strengen, w.stelkader());
  } catch (const platform::DatabankFout& f) {
    // The list is not asked again: a database that failed the command, locked or gone, would
    // only keep the crew waiting a second time for the same answer.
    tonen(Module_RScom::foutmelding(f));
    return;
  }
  w.grid_verversen();
  if (!v.onbekend.empty()) tonen(Module1::schermmelding(kOnbekend) + Module_RScom::codelijst(v.onbekend));
}

}  // namespace

void Mnu_GBI_lees_GBI_uit_Click(Frm_inspectie& inspectie) {
  if (Bezig::loopt()) return;
  Bezig bezig(inspectie);
  if (!werklijst_openen(inspectie, kLeesFout)) return;
  frmRS_COMM& w = werklijstvenster();
  try {
    w.lees_gbi_in();
  } catch (const platform::DatabankFout& f) {
    tonen(Module1::schermmelding(kLeesFout) + ": " + Module_RScom::foutmelding(f));
    return;
  } catch (const std::exception& e) {
    tonen(Module1::schermmelding(kLeesFout) + ": " + e.what());
  }
  w.grid_verversen();
}

void Mnu_GBI_deze_naar_GBI_Click(Frm_inspectie& inspectie) {
  if (Bezig::loopt()) return;
  const auto codes = inspectie.TreeView1 ? Module_RScom::geselecteerde_streng(inspectie.TreeView1->boom()) : std::nullopt;
  if (!codes) {
    tonen(Module1::schermmelding(kGeenStreng));
    return;
  }
  Bezig bezig(inspectie);
  versturen(inspectie, {*codes});
}

void Mnu_GBI_geselecteerden_naar_Gbi_Click(Frm_inspectie& inspectie) { Mnu_GBI_hele_lijst_naar_Gbi_Click(inspectie, true); }

void Mnu_GBI_hele_lijst_naar_Gbi_Click(Frm_inspectie& inspectie, bool alleen_geselecteerde) {
  if (Bezig::loopt()) return;
  const platform::Knoop* bestand = inspectie.TreeView1 ? inspectie.TreeView1->boom().GetNodeAtRow(0) : nullptr;
  if (!bestand || bestand->Count() == 0) {
    tonen(Module1::schermmelding(kGeenKinderen));
    return;
  }
  bool streng = false;
  for (int i = 0; i < bestand->Count() && !streng; ++i) streng = Module_RScom::is_strengknoop(bestand->Item(i));
  const auto strengen = Module_RScom::strengen_van_knoop(*bestand, alleen_geselecteerde);
  if (!streng) {
    // the list is emptied all the same
    tonen(Module1::schermmelding(kGeenStrengInBoom));
  } else if (alleen_geselecteerde && strengen.empty()) {
    // nothing selected leaves the list as it is
    tonen(Module1::schermmelding(kGeenStreng));
    return;
  }
  Bezig bezig(inspectie);
  versturen(inspectie, strengen);
}

void gbi_koppelen(Frm_inspectie& inspectie) {
  if (QMenu* m = inspectie.submenu("Mnu_GBI"))
    QObject::connect(m, &QMenu::aboutToShow, &inspectie, [&inspectie] { inspectie.strook().Cls(); });
  inspectie.menu_koppelen("Mnu_GBI_lees_GBI_uit", [&inspectie] { Mnu_GBI_lees_GBI_uit_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_deze_naar_GBI", [&inspectie] { Mnu_GBI_deze_naar_GBI_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_geselecteerden_naar_Gbi",
                          [&inspectie] { Mnu_GBI_geselecteerden_naar_Gbi_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_hele_lijst_naar_Gbi", [&inspectie] { Mnu_GBI_hele_lijst_naar_Gbi_Click(inspectie); });
}

}  // namespace Rapport
