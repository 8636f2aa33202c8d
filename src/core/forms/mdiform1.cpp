#include "core/forms/mdiform1.h"

#include "core/forms/inspectievenster.h"
#include "core/bestand_schrijven.h"
#include "core/forms/twips.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "platform/dialogs.h"
#include "platform/lange_actie.h"
#include "platform/forms/beeldvenster.h"
#include "platform/forms/schermpassing.h"
#include "platform/settings.h"
#include "platform/uitvoerder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QThread>

MDIForm1::MDIForm1(VensterFabriek maak_inspectievenster, QWidget* parent)
    : QMainWindow(parent), maak_inspectievenster_(std::move(maak_inspectievenster)) {
  setObjectName("MDIForm1");
  setWindowTitle(QString());
  // The program ends with this window, by its own close (closeEvent), and by nothing else: the
  // toolkit's own quit when the last window closes would come as an event after the program's
  // loop has ended, and end whatever loop runs next at once.
  QApplication::setQuitOnLastWindowClosed(false);
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName("MDIClient");
  mdi_->setBackground(QApplication::palette().color(QPalette::Dark));
  mdi_->viewport()->installEventFilter(this);
  mdi_->viewport()->setAcceptDrops(true);
  setCentralWidget(mdi_);
  resize(twips_naar_pixels(9945), twips_naar_pixels(7455));
  // the capture cards' picture windows keep above this window, and the questions above them
  platform::hoofdvenster_instellen(this);
}

bool MDIForm1::laden(const std::string& opdrachtregel) {
  auto& s = Module1::state();
  QScreen* scherm = QGuiApplication::primaryScreen();
  // The screen the window may use is its available area: panels and task bars are not its own.
  const QRect sg = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
  const auto r = Module1::opstart_voorbereiden(opdrachtregel, pixels_naar_twips(sg.width()),
                                               pixels_naar_twips(sg.height()));
  if (r.stoppen) return false;

  // 13. geometry, in the order Top, Left, Width, Height
  move(twips_naar_pixels(r.geometrie.links), twips_naar_pixels(r.geometrie.boven));
  resize(twips_naar_pixels(r.geometrie.wijdte), twips_naar_pixels(r.geometrie.hoogte));
  // A window as large as the screen (the first start's) is the screen's: it opens maximised, so
  // that its frame does not push its bottom off the screen. Any other stays inside the screen.
  if (twips_naar_pixels(r.geometrie.wijdte) >= sg.width() && twips_naar_pixels(r.geometrie.hoogte) >= sg.height())
    setWindowState(windowState() | Qt::WindowMaximized);
  else
    platform::binnen_scherm_houden(this);

  // 16. the inspection window: borderless, filling the frame. The frame shows first, before the
  // record tables are loaded and the inspection window with its many controls is built (the frame
  // needs neither: it lays nothing out until both stand), so that the crew sees the program at
  // once and the questions of the window's load stand over it.
  show();

  // 14. the record tables, with the standard and version still at their first values
  Module1::recordtabellen_laden();

  // 15. from here the layout works
  s.opgestart = true;

  frm_inspectie_ = maak_inspectievenster_ ? maak_inspectievenster_() : nullptr;
  if (frm_inspectie_) {
    sub_ = mdi_->addSubWindow(frm_inspectie_, Qt::FramelessWindowHint);
    sub_->setObjectName("Frm_inspectie_venster");
    frm_inspectie_->laden();
    if (Module1::state().afsluiten_bezig) return true;
    sub_->show();
  }
  // The program's printer, before anything can print. The inspection window's load takes it
  // after its start box (with the printer the crew chose), so that the box does not wait for the
  // print layer, which loads its system's libraries on its first question; where the load stopped
  // short of it, or there is no inspection window, the default printer is taken here.
  if (!Module1::state().printer_aanwezig) Module1::opstartprinter_bepalen();

  // 17. laid out twice in a row
  MDIForm_Resize();
  MDIForm_Resize();

  // 18.
  platform::SaveSetting(Module1::kApp, "MDIform", "Gestart", "1");
  return true;
}

void MDIForm1::MDIForm_Resize() {
  const auto& s = Module1::state();
  if (!s.opgestart || !frm_inspectie_) return;
  const QSize binnen = mdi_->viewport()->size();
  Module1::IndelingInvoer in = frm_inspectie_->indeling_invoer();
  in.W = pixels_naar_twips(binnen.width());
  in.H = pixels_naar_twips(binnen.height());
  if (in.H < 500 || in.W < 500) return;
  const int tab = frm_inspectie_->huidige_tab();
  if (sub_) sub_->setGeometry(0, 0, binnen.width(), binnen.height());
  frm_inspectie_->indeling_toepassen(Module1::inspectievenster_indeling(in));
  frm_inspectie_->tab_kiezen(tab);
  // The position as the start-up applies it (the frame's, as move() takes it) and the size as
  // resize() takes it; the inner geometry would creep down by the title bar at every start.
  Module1::geometrie_opslaan(
      {pixels_naar_twips(x()), pixels_naar_twips(y()), pixels_naar_twips(width()), pixels_naar_twips(height())});
}

void MDIForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  MDIForm_Resize();
}

void MDIForm1::MDIForm_Click() {
  if (!sub_) return;
  sub_->showNormal();
  sub_->setVisible(true);
  MDIForm_Resize();
}

bool MDIForm1::eventFilter(QObject* o, QEvent* e) {
  if (o == mdi_->viewport()) {
    switch (e->type()) {
      case QEvent::MouseButtonPress: MDIForm_Click(); return false;
      case QEvent::DragEnter: static_cast<QDragEnterEvent*>(e)->acceptProposedAction(); return true;
      case QEvent::Drop: platform::Beep(); return true;
      default: break;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void MDIForm1::MDIForm_Unload() {
  if (ontladen_) return;
  ontladen_ = true;
  auto& s = Module1::state();
  s.afsluiten_bezig = true;
  // the data unit that needs closing, then every other window, then the inspection window's own unload
  if (frm_inspectie_) frm_inspectie_->apparaten_sluiten();
  // An entry under way ends as its Esc ends it (a new observation's row is deleted), then as the
  // observation window's unload ends it. That window refuses a close aimed at it alone, which
  // would leave its entry without an end.
  if (frm_inspectie_ && s.waarneming_invoer_bezig) frm_inspectie_->invoer_afbreken();
  if (Module1::haken().waarneming_venster_ontladen) Module1::haken().waarneming_venster_ontladen();
  s.waarneming_invoer_bezig = false;
  // The frame's other child windows unload as their own closing does (the slope viewer keeps
  // its settings); they leave the inspection tree alone while the program shuts down.
  for (QMdiSubWindow* w : mdi_->subWindowList())
    if (w != sub_) w->close();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  if (frm_inspectie_) frm_inspectie_->ontladen();
  // Every file is let go, and nothing is written to one after: a question still open when the
  // program ended returns to code that would write.
  Module1::schrijven_beeindigen();
}

void MDIForm1::closeEvent(QCloseEvent* e) {
  // A long action under way stops at its next safe point first; the program ends after it, and no
  // window it works in goes away under it.
  if (!ontladen_ && platform::einde_na_lange_acties([venster = QPointer<MDIForm1>(this)] {
        if (venster) venster->close();
      })) {
    e->ignore();
    return;
  }
  // A device call waiting on a unit that keeps silent ends at once: the program ends now, not
  // once the unit's waits, repeats and recovery time have run out.
  platform::apparaatwachten_beeindigen();
  MDIForm_Unload();
  e->accept();
  // The program ends with its main window, whatever window is still open: a box whose question
  // waits, or a window that refused its close. Its loops end with it. (A window driven without
  // the program's loop, as a test drives it, has no loop to end.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}
