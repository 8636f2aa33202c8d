// The reading of a file into the tree, the quick check and the statistics check of the Converteren
// menu.
#include "inspection/forms/frm_inspectie.h"

#include <algorithm>

#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/boom_lezen.h"
#include "inspection/integriteit.h"
#include "inspection/statistiek.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

void Frm_inspectie::ZoekInhoudBestand(const std::string& suf_bestand) {
  Inspectie::ZoekInhoudBestand(TreeView1->boom(), suf_bestand, File1->FileName());
  hoofdkaptie_zetten();
}

// The title comes from the tree's top row, so it has to be set after the tree is filled. Without a
// row the old title stays, and nothing is set either when this form is itself the top-level
// window, since window() then returns the form.
void Frm_inspectie::hoofdkaptie_zetten() {
  const platform::Knoop* bestand = TreeView1->boom().Top(0);
  if (QWidget* hoofd = window(); bestand && hoofd != this) hoofd->setWindowTitle(platform::cp1252_naar_unicode(bestand->Text));
}

void Frm_inspectie::controle_snel() { Inspectie::controle_snel(); }

void Frm_inspectie::mnu_converteren_statistiek_bestand_Click() {
  auto& s = Module1::state();
  platform::Knoop* eerste = TreeView1->boom().GetNodeAtRow(0);
  // The first row must hold the path of a loaded file. An empty tree, an empty text, the exact
  // text "VOroNode" or "kavorint" in any letter case counts as no file and ends here with message
  // 29.
  if (!eerste || eerste->Text.empty() || eerste->Text == "VOroNode" || platform::cp1252_hoofdletters(eerste->Text) == "KAVORINT") {
    platform::MsgBox(Module1::schermmelding(29), platform::vbOKOnly);
    return;
  }
  s.huidig_inspectiebestand = eerste->Text;
  picVideoWindow->hide();
  Picture10->hide();
  List5->clear();
  const auto u = Inspectie::statistiek_bestand(s.huidig_inspectiebestand);
  if (!u.gelukt) {
    platform::MsgBox(Module1::schermmelding(857) + u.fout);
    return;
  }
  if (!u.statistiek.log.empty()) {
    for (const auto& regel : u.statistiek.log) List5->addItem(platform::cp1252_naar_unicode(regel));
    // Without a screen the size falls back to 1024 by 768, which gives a list of 768 by 576
    // pixels.
    const QSize scherm = screen() ? screen()->size() : QSize(1024, 768);
    // Below the tab row, whose captions stay in sight and can be clicked.
    const int boven = std::max(twips_naar_pixels(250), SSTab1->geometry().bottom() + 1);
    List5->setGeometry(0, boven, scherm.width() * 3 / 4, scherm.height() * 3 / 4);
    Command5->move(0, List5->geometry().bottom() + 1);
    Command5->adjustSize();
    List5->show();
    List5->raise();
    Command5->show();
    Command5->raise();
  }
  platform::MsgBox(Inspectie::statistiek_samenvatting(u.statistiek), platform::vbOKOnly);
}

// Closes the log list. The video window returns only while the tab with index 2 is current, and
// Picture10 only if a pano film is loaded as well.
void Frm_inspectie::Command5_Click() {
  List5->hide();
  Command5->hide();
  if (SSTab1->currentIndex() == 2) {
    picVideoWindow->show();
    if (pano_film_geladen) Picture10->show();
  }
}
