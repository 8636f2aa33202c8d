// The file panel of the inspection window: the folder tree and the file list with their events,
// the folder menu and the file menu. The decisions live in inspection/bestandsbeheer.h and
// inspection/nieuw_bestand.h; the handlers here read the controls and pass them on.
#include "inspection/forms/frm_inspectie.h"

#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/functiewissel.h"
#include "inspection/bestandsbeheer.h"
#include "inspection/boom_bediening.h"
#include "inspection/nieuw_bestand.h"
#include "platform/bestandsbrowser.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/uitvoerder.h"
#include "records/forms/frm_rapport_data.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>

namespace {
// Key codes and shift states of the folder tree's key event.
constexpr int kEnter = 13, kDelete = 46, kRechts = 39, kShift = 1, kCtrl = 2, kCtrlAlt = 6;
}  // namespace

// Ties the signals of the folder tree and the file list, and the items of both menus, to the
// handlers below. Paths arrive as Qt strings and are converted before a handler sees them.
void Frm_inspectie::bestandspaneel_koppelen() {
  connect(FolderTreeview1, &platform::Mappenboom::Click, this, [this] { FolderTreeview1_Click(); });
  connect(FolderTreeview1, &platform::Mappenboom::FolderChange, this,
          [this](const QString& pad) { FolderTreeview1_FolderChange(platform::qstring_naar_pad(pad)); });
  connect(FolderTreeview1, &platform::Mappenboom::KeyDown, this,
          [this](int k, int s) { FolderTreeview1_KeyDown(k, s); });
  connect(FolderTreeview1, &platform::Mappenboom::MouseDown, this,
          [this](int b, int s, int x, int y) { FolderTreeview1_MouseDown(b, s, x, y); });
  connect(File1, &platform::Bestandslijst::GotFocus, this, [this] { File1_GotFocus(); });
  connect(File1, &platform::Bestandslijst::MouseDown, this,
          [this](int b, int s, int x, int y) { File1_MouseDown(b, s, x, y); });
  // A double click whose first press raised the write-permission question was spent on that
  // question: it opens nothing.
  connect(File1, &platform::Bestandslijst::DblClick, this, [this] {
    if (!vraag_bij_klik_) File1_DblClick();
  });

  // "Kopieer folder", "Verwijderen", "Kopieer rapport" and "Naamwijzigen" have no command and
  // stay disabled.
  menu_koppelen("Mnu_Bestand_Nieuwefolder", [this] { Mnu_Bestand_Nieuwefolder_Click(); });
  menu_koppelen("mnu_bestand_map_omhoog", [this] { mnu_bestand_map_omhoog_Click(); });
  menu_koppelen("mnu_bestand_instellen_verkennerboom", [this] { mnu_bestand_instellen_verkennerboom_Click(); });
  // Both start-folder items share one handler; the flag tells which of the two base folders is
  // stored.
  menu_koppelen("mnu_bestand_zet_als_opstartmap_Kavorint", [this] { mnu_bestand_zet_als_opstartmap_Click(true); });
  menu_koppelen("mnu_bestand_zet_als_opstartmap_Inspecteren",
                [this] { mnu_bestand_zet_als_opstartmap_Click(false); });
  menu_koppelen("Mnu_nieuw_rapport", [this] { Mnu_nieuw_rapport_Click(); });
  menu_koppelen("Mnu_verwijder_rapport", [this] { Mnu_verwijder_rapport_Click(); });
  // The menu item takes the same route as a double click, but without the test on vraag_bij_klik_.
  menu_koppelen("Mnu_open_rapport", [this] { File1_DblClick(); });
  menu_koppelen("Mnu_bewerk_rapport", [this] {
    Frm_rapport_data::bewerken(this);
    if (huidige_tab() == 2) picVideoWindow->setVisible(true);
  });
}

// The list gets its folder first, because the second call reads the path back from the list and
// not from the tree.
void Frm_inspectie::FolderTreeview1_Click() {
  File1->setPath(Inspectie::lijstmap_na_klik(FolderTreeview1->SelectedFolder()));
  Inspectie::huidige_map_na_klik(File1->Path());
}

void Frm_inspectie::FolderTreeview1_FolderChange(const std::string& pad) { File1->setPath(pad); }

// Without a selected folder no key does anything. An exception from one of the actions ends in the
// same message as a failed deletion and does not reach the event loop.
void Frm_inspectie::FolderTreeview1_KeyDown(int keycode, int shift) {
  const std::string map = FolderTreeview1->SelectedFolder();
  if (map.empty()) return;
  try {
    // There is no pointer position for a key, so the menu opens at the middle of the tree: for a
    // tree of 200 by 300 pixels at point (100, 150).
    if (keycode == kRechts && shift == kShift) {
      submenu("mnu_bestand")
          ->popup(FolderTreeview1->mapToGlobal(QPoint(FolderTreeview1->width() / 2, FolderTreeview1->height() / 2)));
    } else if (keycode == kDelete) {
      // The tree is refreshed only after a real deletion; a cancelled one passes without a
      // message.
      switch (Inspectie::folder_verwijderen(map)) {
        case Inspectie::Mapverwijdering::verwijderd: FolderTreeview1->Refresh(); break;
        case Inspectie::Mapverwijdering::mislukt: platform::MsgBox(Module1::schermmelding(Inspectie::kBewerkingMislukt)); break;
        case Inspectie::Mapverwijdering::afgezegd: break;
      }
    } else if (keycode == kEnter) {
      File1->setFocus();
    }
  } catch (const std::exception&) {
    platform::MsgBox(Module1::schermmelding(Inspectie::kBewerkingMislukt));
  }
}

// Only the right button goes on. The shift state is compared as a whole, so Ctrl alone (2) and
// Ctrl+Alt (6) are ignored, while Shift+Ctrl (3) still opens the menu.
void Frm_inspectie::FolderTreeview1_MouseDown(int button, int shift, int x, int y) {
  if (button != 2 || shift == kCtrl || shift == kCtrlAlt) return;
  if (FolderTreeview1->SelectedFolder().empty()) {
    platform::MsgBox(Module1::schermmelding(856));
    return;
  }
  if (!Module1::state().examenmodus) submenu("mnu_bestand")->popup(FolderTreeview1->viewport()->mapToGlobal(QPoint(x, y)));
}

// The shared current folder follows the list as soon as the list takes the focus.
void Frm_inspectie::File1_GotFocus() { Module1::state().huidige_map = File1->Path(); }

void Frm_inspectie::File1_MouseDown(int button, int shift, int x, int y) {
  auto& s = Module1::state();
  // Ctrl+Alt with the left button calls the repair-advice window, which comes with the reports.
  if (button == 1 && shift == kCtrlAlt) {
    platform::Beep();
    if (schade_actie_tonen) schade_actie_tonen();
  }
  // Kept in a field because the double-click handler needs the answer of the press before it. It
  // is set anew on each press, so an earlier question does not block later double clicks.
  vraag_bij_klik_ = Inspectie::huidig_bestand_vrijgeven();
  const bool gekozen = File1->ListIndex() >= 0;
  // A negative index means that no row is chosen; the shared current inspection file then keeps
  // its previous value.
  if (gekozen) {
    s.huidig_inspectiebestand = Inspectie::lijstbestand(File1->Path(), File1->FileName());
    if (const auto tip = Inspectie::tooltip_van_bestand(s.huidig_inspectiebestand))
      File1->setToolTip(platform::cp1252_naar_unicode(*tip));
  }
  // Other buttons stop here, with the current file and the tooltip already updated; the rest only
  // prepares the menu.
  if (button != 2) return;
  const Inspectie::Rapportmenu m = Inspectie::rapportmenu_stand(s.examenmodus, gekozen);
  menu_inschakelen("Mnu_bewerk_rapport", m.bewerk);
  menu_inschakelen("Mnu_nieuw_rapport", m.nieuw);
  menu_inschakelen("Mnu_kopieer_rapport", m.kopieer);
  menu_inschakelen("Mnu_open_rapport", m.open);
  menu_inschakelen("Mnu_verwijder_rapport", m.verwijder);
  // This state is optional: without a value the item stays as it was, whereas the five above are
  // set each time.
  if (m.naamwijzigen) menu_inschakelen("Mnu_inspectierapport_naamwijzigen", *m.naamwijzigen);
  submenu("mnu_rapport")->popup(File1->viewport()->mapToGlobal(QPoint(x, y)));
}

// Collects the request from the list and hands the opening to bestanden_openen, which works on the
// window through the callbacks set here. Menu and double click both arrive here.
void Frm_inspectie::File1_DblClick() {
  Inspectie::OpenVerzoek verzoek;
  verzoek.map = File1->Path();
  verzoek.naam = File1->FileName();
  verzoek.geselecteerd = File1->geselecteerd();
  // no file chosen: there is nothing to open
  if (verzoek.naam.empty() && verzoek.geselecteerd.empty()) return;
  Inspectie::OpenVenster venster;
  // The list is refreshed before the name is looked up, so that the choice is made in its current
  // contents.
  venster.lijst_selecteren = [this](const std::string& naam) {
    File1->Refresh();
    return File1->kies(naam);
  };
  venster.Check5 = [this](bool zichtbaar, bool aangevinkt) {
    Check5->setVisible(zichtbaar);
    Check5->setChecked(aangevinkt);
  };
  // The icons and the running input are read when the callback is called, not when it is set up.
  venster.functiewissel_toegestaan = [this] {
    return Inspectie::functiewissel_toegestaan(digvid_icoon, recorder_icoon, bediening_->invoer_loopt);
  };
  venster.vanallesladen = [this] {
    // the devices are loaded again once no device call is using them
    if (!platform::uitstellen_tijdens_apparaatgebruik([w = QPointer<Frm_inspectie>(this)] {
          if (w) w->vanallesladen();
        }))
      vanallesladen();
  };
  venster.tab_kiezen = [this](int tab) { tab_kiezen(tab); };
  Inspectie::bestanden_openen(TreeView1->boom(), verzoek, venster);
  // The first row may have changed with the opening, so the title is set last.
  hoofdkaptie_zetten();
}

// Without a result nothing changes. The tree is refreshed before the selection, so that the new
// folder is there to be selected.
void Frm_inspectie::Mnu_Bestand_Nieuwefolder_Click() {
  if (const auto nieuw = Inspectie::nieuwe_folder(FolderTreeview1->SelectedFolder())) {
    FolderTreeview1->Refresh();
    FolderTreeview1->setSelectedFolder(*nieuw);
  }
}

void Frm_inspectie::mnu_bestand_map_omhoog_Click() {
  const std::string map = FolderTreeview1->SelectedFolder();
  if (!map.empty()) FolderTreeview1->setRootFolder(Inspectie::map_omhoog(map));
}

// The click handler is called directly after the root changes, so that the file list and the
// current folder follow the new selection.
void Frm_inspectie::mnu_bestand_instellen_verkennerboom_Click() {
  FolderTreeview1->setRootFolder(platform::Mappenboom::SpecialFolderPath(platform::kBureaublad));
  FolderTreeview1_Click();
}

// The folder is stored only if the tree accepts it as its root, and the stored value is read back
// from the tree.
void Frm_inspectie::mnu_bestand_zet_als_opstartmap_Click(bool kavorint) {
  const std::string map = FolderTreeview1->SelectedFolder();
  if (map.empty() || !FolderTreeview1->setRootFolder(map)) return;
  Inspectie::basismap_opslaan(kavorint, FolderTreeview1->RootFolder());
}

// The callbacks use the local v by reference, so v has to live until nieuw_rapport returns.
void Frm_inspectie::Mnu_nieuw_rapport_Click() {
  Inspectie::NieuwBestandVenster v;
  v.map = FolderTreeview1->SelectedFolder();
  v.lijst = [this] {
    std::vector<std::string> namen;
    for (int i = 0; i < File1->ListCount(); ++i) namen.push_back(File1->List(i));
    return namen;
  };
  v.verversen_en_kiezen = [this, &v](const std::string& naam) {
    File1->Refresh();
    const std::string pad = platform::pad_samenvoegen(v.map, naam);
    bool gevonden = false;
    // Names are compared as full paths within v.map, and the search ends at the first match. The
    // result tells the caller whether the new file is in the list.
    for (int i = 0; i < File1->ListCount() && !gevonden; ++i) {
      if (platform::pad_samenvoegen(v.map, File1->List(i)) == pad) {
        File1->setListIndex(i);
        gevonden = true;
      }
    }
    // Pending events are handled before returning, so the events of the new selection have run
    // when the caller continues.
    QApplication::processEvents();
    return gevonden;
  };
  v.kop_bewerken = [this] { Frm_rapport_data::bewerken(this); };
  Inspectie::nieuw_rapport(v);
}

void Frm_inspectie::Mnu_verwijder_rapport_Click() {
  // The file open in the inspection tree: its first row holds the path.
  std::string open;
  // With an empty tree the path stays empty. The list is refreshed only when rapport_verwijderen
  // returns true.
  if (const platform::Knoop* k = TreeView1->boom().GetNodeAtRow(0)) open = k->Text;
  if (Inspectie::rapport_verwijderen(File1->Path(), File1->FileName(), open)) File1->Refresh();
}
