/*
 * Moves pipes between the inspection window's tree and the user's work list in the database. A
 * handler first returns if another command is running, then checks the tree and gives its message,
 * and only then makes a Bezig that lasts until it returns. Sending goes through versturen, which
 * replaces the list; reading back takes the list that the command returns and rebuilds the tree
 * from it. Both pass through werklijstcommando, which ties the work-list window to this window's
 * tree first.
 */
#include "reports/forms/gbi_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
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
constexpr int kGbiGeenKinderen = 58;
constexpr int kGeenStrengInBoom = 95;
constexpr int kLeesFout = 402;
constexpr int kOnbekend = 452;
constexpr int kGeenVerbinding = 454;
const char* const kGbiItems[] = {"Mnu_GBI_lees_GBI_uit", "Mnu_GBI_deze_naar_GBI", "Mnu_GBI_geselecteerden_naar_Gbi",
                              "Mnu_GBI_hele_lijst_naar_Gbi"};

// One GBI command at a time: its items are off and the pointer is the hourglass while it runs;
// every way out gives both back.
class Bezig {
 public:
  // The flag is set here without being tested, so a handler must look at loopt() before it makes a
  // Bezig; a second one would clear the flag while the first still runs.
  explicit Bezig(Frm_inspectie& inspectie) : inspectie_(&inspectie) {
    loopt() = true;
    for (const char* naam : kGbiItems)
      if (QAction* a = inspectie.menu(naam)) a->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Bezig() {
    QApplication::restoreOverrideCursor();
    loopt() = false;
    // The QPointer turns null if the window is destroyed during the command, and the menu is then
    // left alone. Otherwise each item returns to the state menu_gevraagd gives, which need not be
    // enabled.
    if (inspectie_)
      for (const char* naam : kGbiItems) inspectie_->menu_inschakelen(naam, inspectie_->menu_gevraagd(naam));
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

// One command of the work list from the menu, the link checked first (see werklijstopdracht).
std::optional<Module_RScom::Opdrachtuitkomst> werklijstcommando(Frm_inspectie& inspectie, std::function<void()> werk,
                                                                int geen_verbinding, const std::string& kop = {}) {
  frmRS_COMM& w = werklijstvenster();
  // Set again for each command, so that the list is read into the tree of the window that gave it;
  // without a tree the pointer is null.
  w.boom_instellen(inspectie.TreeView1 ? &inspectie.TreeView1->boom() : nullptr);
  return werklijstopdracht(std::move(werk), w, &inspectie, {true, geen_verbinding, kop});
}

// The pipes become the user's whole work list; the ones the database does not know are told.
void versturen(Frm_inspectie& inspectie, const std::vector<Module_RScom::Strengcodes>& strengen) {
  // The work runs off the window's thread and can outlast the wait for an answer, so the result is
  // shared and the pipes are copied into the lambda. The radio button is read beforehand, on the
  // window's own thread.
  auto v = std::make_shared<Module_RScom::Verzending>();
  const bool stelkader = werklijstvenster().stelkader();
  if (!werklijstcommando(inspectie, [strengen, stelkader, v] { *v = Module_RScom::werklijst_vervangen(strengen, stelkader); },
                         kGeenVerbinding))
    return;
  if (!v->onbekend.empty()) tonen(Module1::schermmelding(kOnbekend) + Module_RScom::codelijst(v->onbekend));
}

}  // namespace

void Mnu_GBI_lees_GBI_uit_Click(Frm_inspectie& inspectie) {
  if (Bezig::loopt()) return;
  Bezig bezig(inspectie);
  // No work is passed along: all that is wanted is the list the command reads back.
  const auto uit = werklijstcommando(inspectie, nullptr, kLeesFout, Module1::schermmelding(kLeesFout) + ": ");
  if (!uit || !uit->lijst) return;
  try {
    werklijstvenster().lees_gbi_in(*uit->lijst);
  } catch (const std::exception& e) {
    tonen(Module1::schermmelding(kLeesFout) + ": " + e.what());
  }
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
    tonen(Module1::schermmelding(kGbiGeenKinderen));
    return;
  }
  bool streng = false;
  // Looks at the direct children whether selected or not, which keeps "no pipe in the tree" apart
  // from "no pipe selected".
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
  // With the window as context object the connection ends when the window does, so the captured
  // reference is not used after it.
  if (QMenu* m = inspectie.submenu("Mnu_GBI"))
    QObject::connect(m, &QMenu::aboutToShow, &inspectie, [&inspectie] { inspectie.strook().Cls(); });
  inspectie.menu_koppelen("Mnu_GBI_lees_GBI_uit", [&inspectie] { Mnu_GBI_lees_GBI_uit_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_deze_naar_GBI", [&inspectie] { Mnu_GBI_deze_naar_GBI_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_geselecteerden_naar_Gbi",
                          [&inspectie] { Mnu_GBI_geselecteerden_naar_Gbi_Click(inspectie); });
  inspectie.menu_koppelen("Mnu_GBI_hele_lijst_naar_Gbi", [&inspectie] { Mnu_GBI_hele_lijst_naar_Gbi_Click(inspectie); });
}

}  // namespace Rapport
