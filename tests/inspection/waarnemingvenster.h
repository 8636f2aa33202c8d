#pragma once
// The observation window over a copy of a field file, opened as the inspection tree's edit
// command opens it; shared by the window's tests.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "observation/forms/frm_waar_data.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"

namespace venstertest {

// A copy of a field file opened as the program opens it; an observation is opened in the
// observation window as the tree's edit command does.
struct Venster {
  testsupport::Omgeving o;
  std::string map = o.pad("veld");
  std::string pad;
  Frm_inspectie frm;

  Venster() : Venster(0) {
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
    rapport_openen("224-4_DWA.rib");
  }
  // The window on an empty folder under the given standard (0 NEN, 1 NBN); no file open yet.
  explicit Venster(int inspectiesysteem) {
    platform::programmamap_instellen(KV_DATA_DIR);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.inspectiesysteem = inspectiesysteem;
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    std::filesystem::create_directories(map);
  }
  // The file `naam` of the folder, opened through the file list and "Open rapport".
  void rapport_openen(const std::string& naam) {
    pad = map + "/" + naam;
    frm.bestandslijst_tonen(map);
    EXPECT_TRUE(frm.File1->kies(naam));
    frm.menu("Mnu_open_rapport")->trigger();
    o.dialogs().getoond.clear();
  }
  platform::Boom& boom() { return frm.TreeView1->boom(); }
  static std::string regel(const platform::Knoop* k) { return k->Cells(1000).substr(265); }
  // The first row under the file whose line begins with `kop`.
  platform::Knoop* rij(const std::string& kop) {
    platform::Knoop* bestand = boom().Top(0);
    for (int i = 0; i < bestand->Count(); ++i)
      if (regel(bestand->Item(i)).rfind(kop, 0) == 0) return bestand->Item(i);
    return nullptr;
  }
  // The observation of `ouder` whose line holds `stuk`, with its rows read into the tree.
  platform::Knoop* waarneming(platform::Knoop* ouder, const std::string& stuk) {
    frm.TreeView1_NodeClick(ouder);
    for (int i = 0; i < ouder->Count(); ++i)
      if (regel(ouder->Item(i)).find(stuk) != std::string::npos) return ouder->Item(i);
    return nullptr;
  }
  // What the edit command does before it shows the window.
  frm_waar_data* openen(platform::Knoop* k) {
    boom().SetSelected(k->ItemId());
    Module1::records().wissen();
    (void)Module1::waarregel_ontleden(Module1::records(), regel(k));
    auto& s = Module1::state();
    const auto dubbelepunt = k->Text.find(':');
    s.waarnemingscode = Module1::bijsnijden(k->Text.size() > 10 && dubbelepunt != std::string::npos
                                                ? k->Text.substr(dubbelepunt + 1)
                                                : std::string(regel(k->Parent()).rfind("*PUT", 0) == 0 ? "D" : "B"));
    s.waarneming_bewerken = true;
    s.geselecteerde_rij = k->ItemId();
    Module1::haken().waarneming_venster_tonen(s.waarnemingscode);
    return frm_waar_data::venster();
  }
};

// A key as the operator types it in a control: pressed and released.
inline void typ(QWidget* w, int key, const QString& tekst = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent in(QEvent::KeyPress, key, m, tekst);
  QApplication::sendEvent(w, &in);
  QKeyEvent uit(QEvent::KeyRelease, key, m, tekst);
  QApplication::sendEvent(w, &uit);
}

// A new observation "B" under a pipe, opened as the edit command opens it.
inline frm_waar_data* nieuwe_waarneming(Venster& v, platform::Knoop* pijp, platform::Knoop*& nieuw) {
  v.frm.TreeView1_NodeClick(pijp);
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = "7";
  w.waar_referentie = Module1::bijsnijden(Module1::splitsen(Venster::regel(pijp), '|').at(1));
  w.waar_hoofdcode = "B";
  std::string regel = Module1::waarregel_samenstellen(w);
  (void)Module1::waarregel_ontleden(regel);
  int id = 0;
  v.frm.regel_in_boom_invoegen(pijp, regel, id);
  nieuw = v.boom().ExtractNode(id);
  return nieuw ? v.openen(nieuw) : nullptr;
}

inline frm_waar_data* nieuwe_waarneming(Venster& v, platform::Knoop*& nieuw) {
  return nieuwe_waarneming(v, v.rij("*RIOO|2200231"), nieuw);
}

inline frm_waar_data* nieuwe_waarneming(Venster& v) {
  platform::Knoop* nieuw = nullptr;
  return nieuwe_waarneming(v, nieuw);
}

}  // namespace venstertest
