#include "reports/forms/dagrapport_opdracht.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "diagram/kavorintje.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"
#include "platform/schermtekst.h"
#include "reports/dagrapport.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

constexpr int kGeenKinderen = 58;
const char* const kItems[] = {"mnu_rapportage_dagrapport", "mnu_rapportage_dagrapport_tab"};

// The description file and the tab file are open from the walk to the end: a second run during
// the day choice would write over them, so both items are off while one runs. Every way out
// gives the items back as the window last asked them, shows the tree again and the pointer.
class Lopend {
 public:
  explicit Lopend(Frm_inspectie& inspectie) : inspectie_(&inspectie) {
    loopt() = true;
    for (const char* naam : kItems)
      if (QAction* a = inspectie.menu(naam)) a->setEnabled(false);
  }
  ~Lopend() {
    loopt() = false;
    zandloper(false);
    if (!inspectie_) return;
    for (const char* naam : kItems) inspectie_->menu_inschakelen(naam, inspectie_->menu_gevraagd(naam));
    if (inspectie_->TreeView1) inspectie_->TreeView1->setVisible(true);
  }
  Lopend(const Lopend&) = delete;
  Lopend& operator=(const Lopend&) = delete;

  static bool& loopt() {
    static bool ja = false;
    return ja;
  }
  void zandloper(bool aan) {
    if (aan == zandloper_) return;
    zandloper_ = aan;
    if (aan) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }

 private:
  QPointer<Frm_inspectie> inspectie_;
  bool zandloper_ = false;
};

void dicht(platform::Knoop* k) {
  if (k->Expanded()) k->SetExpanded(false);
  for (int i = 0; i < k->Count(); ++i) dicht(k->Item(i));
}

// Writes a report file; false when it could not be written (the user has been told).
bool schrijven(const std::string& naam, const std::string& inhoud) {
  try {
    const auto r = Module1::bestand_aanmaken_of_vervangen(rapportbestand(naam), inhoud);
    if (r.status == Module1::SchrijfStatus::geschreven) return true;
    platform::MsgBox(r.melding.empty() ? naam : naam + ": " + r.melding, platform::vbOKOnly);
  } catch (const std::exception& e) {
    platform::MsgBox(naam + ": " + e.what(), platform::vbOKOnly);
  }
  return false;
}

// The walk over the tree and the day choice that both reports share. Empty `keuze` when the
// command ends here (the user has been told where there is something to tell).
struct Dagkeuze {
  Dagbestand bestand;
  std::vector<bool> keuze;
};
Dagkeuze dagen_kiezen(Frm_inspectie& inspectie, Lopend& lopend) {
  Dagkeuze d;
  if (!inspectie.TreeView1) return d;
  platform::Boom& boom = inspectie.TreeView1->boom();
  if (platform::Knoop* wortel = boom.GetNodeAtRow(0)) {
    dicht(wortel);
    wortel->SetSelected(false);
  }
  inspectie.TreeView1->setVisible(false);
  Dagboom toegang;
  toegang.lees_waarnemingen_in = [&inspectie](platform::Knoop* k) { inspectie.lees_waarnemingen_in(k); };
  toegang.laatste_waarneming = [](platform::Knoop* k, double& b, double& e) { diagram::laatste_waarneming_meters(k, b, e); };
  QPointer<Frm_inspectie> venster(&inspectie);
  lopend.zandloper(true);
  const Dagverzameling uitkomst = dagrijen_verzamelen(boom, toegang, d.bestand);
  lopend.zandloper(false);
  switch (uitkomst) {
    case Dagverzameling::geen_bestand: return d;
    case Dagverzameling::geen_kinderen:
      platform::MsgBox(Module1::schermmelding(kGeenKinderen), platform::vbOKOnly);
      return d;
    case Dagverzameling::geen_strengen:
      platform::MsgBox(Module1::schermmelding(1022), platform::vbOKOnly);
      return d;
    case Dagverzameling::gevonden: break;
  }
  // The selection panel puts "all days" (message 56) first.
  d.keuze = inspectie.keuze_laten_maken(d.bestand.dagen);
  if (!venster) d.keuze.clear();
  if (!d.keuze.empty()) lopend.zandloper(true);
  return d;
}

// One run of a day report into the report file `naam`: `begin` written first, `inhoud` after the
// day choice. False when the run ended early.
bool draaien(Frm_inspectie& inspectie, const std::string& naam, const std::function<std::string()>& begin,
             const std::function<std::string(const Dagkeuze&)>& inhoud) {
  if (Lopend::loopt()) return false;
  Lopend lopend(inspectie);
  QPointer<Frm_inspectie> venster(&inspectie);
  if (inspectie.picVideoWindow) inspectie.picVideoWindow->setVisible(false);
  if (inspectie.Picture10) inspectie.Picture10->setVisible(false);
  if (!schrijven(naam, begin())) return false;
  const Dagkeuze d = dagen_kiezen(inspectie, lopend);
  if (d.keuze.empty() || !venster) return false;
  if (!schrijven(naam, inhoud(d))) return false;
  platform::Beep();
  if (inspectie.TreeView1) inspectie.TreeView1->setVisible(true);
  return true;
}

}  // namespace

void mnu_rapportage_dagrapport_Click(Frm_inspectie& inspectie) {
  const std::string naam = "rapport.tmp";
  std::string kop;
  const auto begin = [&kop] {
    uitvoer().dagrapport_bezig = true;
    // After an early end the description holds its opening part only.
    kop = dagrapport_kop();
    return kop;
  };
  const auto inhoud = [&kop](const Dagkeuze& d) { return kop + dagrapport_dagen(d.bestand, d.keuze); };
  if (!draaien(inspectie, naam, begin, inhoud)) return;
  auto& r = rapportvenster();
  r.mnu_scherm_Click();
  r.show();
  r.raise();
  r.activateWindow();
}

void mnu_rapportage_dagrapport_tab_Click(Frm_inspectie& inspectie) {
  const std::string naam = "Dagrapport_tab.txt";
  // After an early end the file holds its opening empty line only.
  const auto begin = [] { return std::string("\r\n"); };
  const auto inhoud = [](const Dagkeuze& d) {
    return dagrapport_tab(d.bestand, d.keuze, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString());
  };
  if (!draaien(inspectie, naam, begin, inhoud)) return;
  std::string pad;
  try {
    pad = rapportbestand(naam);
  } catch (const std::exception&) {
  }
  platform::MsgBox(Module1::schermmelding(729) + platform::pad_als_tekst(pad), platform::vbOKOnly);
}

void dagrapport_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("mnu_rapportage_dagrapport", [&inspectie] { mnu_rapportage_dagrapport_Click(inspectie); });
  inspectie.menu_koppelen("mnu_rapportage_dagrapport_tab", [&inspectie] { mnu_rapportage_dagrapport_tab_Click(inspectie); });
}

}  // namespace Rapport
