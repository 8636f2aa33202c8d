/*
 * Runs the repair-advice window: it lists a pipe's damage observations and passes the selected
 * ones to the report maker. vullen() stores the header and the observations, and Command1_Click()
 * lends both to schadeverslag_maken() together with the preview sheet, the photo buffers and the
 * margin. A report therefore covers the pipe of the last vullen() call. The functions in Rapport
 * load the single window when it is needed, so it can be filled before it is shown.
 */
#include "reports/forms/frm_schade_actie.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/opstart.h"
#include "core/sufrib_regels.h"
#include "reports/forms/schade_actie.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/forms/open_venster.h"
#include "platform/forms/tekenbox.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"

namespace {

int px_schade_actie(double twips) { return twips_naar_pixels(twips); }

QPointer<frm_schade_actie>& open_schade_actie() { return platform::open_venster<frm_schade_actie>(); }

}  // namespace

frm_schade_actie::frm_schade_actie(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frm_schade_actie");
  resize(px_schade_actie(10095), px_schade_actie(8235));
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  Picture1 = new platform::Tekenbox(this, platform::RGB(255, 255, 255));
  Picture1->setObjectName("Picture1");
  for (int i = 0; i < 3; ++i) {
    Command1[i] = new QPushButton(this);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // Last, because Form_Load() sets captions and lays out the controls made above.
  Form_Load();
}

frm_schade_actie::~frm_schade_actie() {
  // Output left on the preview goes back to none.
  auto& u = Rapport::uitvoer();
  if (u.uitvoer_object == &Picture1->vlak()) u.uitvoer_object = nullptr;
}

void frm_schade_actie::Form_Load() {
  Command1[0]->setText("Op scherm");
  Command1[1]->setText("Naar printer");
  Command1[2]->setText("Alles naar printer");
  setWindowTitle("Reparatie advies");
  Module1::kapties_vertalen(this, "schade_actie");
  // The one margin reader of the reports: 0 to 25 percent, "." or ",", else 2.5.
  std::string m = Module1::getal_naar_tekst(Rapport::marge_waarde(
      platform::GetSetting(Module1::kApp, "frm_inspectie", "Overzichten_marge", "2.5")));
  // Enforces the "." that marge promises: "2,5" becomes "2.5".
  std::replace(m.begin(), m.end(), ',', '.');
  marge = m;
  briefhoofd = platform::GetSetting(Module1::kApp, "frm_schade_actie", "Briefhoofd", "");
  alles_zetten();
}

// Covers the whole screen and gives the sheet 80 percent of the width in the proportions of
// landscape A4, 297 by 210. At a width of 1000 pixels the sheet is 800 wide and 800 * 210 / 297 =
// 565 high. The width is read after setGeometry(), so it is the screen's.
void frm_schade_actie::alles_zetten() {
  const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
  if (scherm) setGeometry(scherm->geometry());
  move(0, 0);
  const int breedte = std::max(1, static_cast<int>(0.8 * width()));
  Picture1->setGeometry(0, 0, breedte, std::max(1, breedte * 210 / 297));
  List1->setGeometry(0, Picture1->height(), px_schade_actie(9735), px_schade_actie(2010));
  // the buttons right of the sheet, as wide as the widest caption needs where the window has room
  int knopbreedte = px_schade_actie(1815);
  for (QPushButton* k : Command1) knopbreedte = std::max(knopbreedte, k->sizeHint().width());
  // The strip right of the sheet is the upper limit, even if a caption needs more; the inner bound
  // keeps the width at 1 or above.
  knopbreedte = std::min(knopbreedte, std::max(1, width() - breedte));
  for (int i = 0; i < 3; ++i) Command1[i]->setGeometry(breedte, i * px_schade_actie(435), knopbreedte, px_schade_actie(435));
}

// Row i of List1 shows entry i of lijst_, converted for display. Command1_Click() relies on that
// match, so the rows must not be sorted or filtered separately.
void frm_schade_actie::vullen(const platform::Knoop& streng) {
  kop_ = Rapport::schadekop(Module1::regel_uit_tekst(streng.Cells(1000)));
  lijst_ = Rapport::schade_waarnemingen(streng);
  List1->clear();
  for (const auto& regel : lijst_) List1->addItem(platform::cp1252_naar_unicode(regel));
  List1->clearSelection();
}

Rapport::Schadeteksten frm_schade_actie::karkarkwankwan(const std::string& waarneming) const {
  return Rapport::karkarkwankwan(waarneming, kop_.alg[4]);
}

// Copies the selection into one flag per observation and runs the report with it. The report
// description holds pointers to the local flags and to members of this window, so it must not be
// kept after this method returns.
void frm_schade_actie::Command1_Click(int index) {
  std::vector<bool> gekozen(lijst_.size(), false);
  for (int i = 0; i < List1->count() && static_cast<std::size_t>(i) < gekozen.size(); ++i)
    gekozen[static_cast<std::size_t>(i)] = List1->item(i)->isSelected();
  Rapport::Schadeverslag v;
  v.lijst = &lijst_;
  v.geselecteerd = &gekozen;
  v.scherm = &Picture1->vlak();
  v.picbuf = {&Picbuf1, &Picbuf2};
  v.kop = &kop_;
  v.marge_procent = Rapport::marge_waarde(marge);
  v.briefhoofd = briefhoofd;
  // Lets the report maker have the preview repainted while it is still working; the update at the
  // end covers the final state.
  v.getekend = [this] { Picture1->update(); };
  Rapport::schadeverslag_maken(index, v);
  // The flags were handed over as modifiable, so the list is set from them again and shows the
  // selection as the report maker left it.
  for (int i = 0; i < List1->count() && static_cast<std::size_t>(i) < gekozen.size(); ++i)
    List1->item(i)->setSelected(gekozen[static_cast<std::size_t>(i)]);
  Picture1->update();
}

namespace Rapport {

// Creates the window hidden on first use. The constructor does not set WA_DeleteOnClose, so
// closing merely hides it, and a later call finds the same window with its list and header.
frm_schade_actie& schade_actie_laden() {
  auto& v = open_schade_actie();
  if (!v) v = new frm_schade_actie();
  return *v;
}

frm_schade_actie* geladen_schade_actie() { return open_schade_actie().data(); }

QWidget* schade_actie_venster() { return geladen_schade_actie(); }

QWidget& schade_actie_tonen() {
  frm_schade_actie& v = schade_actie_laden();
  v.show();
  v.raise();
  v.activateWindow();
  v.setFocus();
  return v;
}

void schade_actie_vullen(const platform::Knoop& streng) { schade_actie_laden().vullen(streng); }

}  // namespace Rapport
