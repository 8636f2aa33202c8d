/*
 * Builds the report preview window and runs the renderer's commands on it. The constructor makes
 * the menu, the page and the scroll bars, after which laden() ties the window to the shared
 * renderer and sizes the page. The three menu commands go through opdracht(), which keeps a second
 * run from starting; during a run the renderer calls back through the Rapport::Venster methods to
 * get the sheet, resize it or lay a picture over it. The functions in Rapport at the end create,
 * find and delete the one window, which is held in a shared QPointer.
 */
#include "reports/forms/frm_rapportblad.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/lange_actie.h"
#include "core/apparaten.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/module1.h"
#include "platform/forms/tekenbox.h"
#include "platform/forms/open_venster.h"
#include "platform/herstel.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "reports/uitvoer.h"

namespace {
int pixels(double twips) { return twips_naar_pixels(twips); }

// A QPointer turns null by itself when the window is deleted. That matters here because
// WA_DeleteOnClose deletes the window on closing, and rapportvenster() then sees null and makes a
// new one.
QPointer<frm_rapportblad>& open_rapportblad() { return platform::open_venster<frm_rapportblad>(); }

const platform::Actiesoort kLijstPrinten("Lijst printen");
}  // namespace

frm_rapportblad::frm_rapportblad(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frm_rapportblad");
  setWindowTitle("Report");
  setAttribute(Qt::WA_DeleteOnClose);

  mnu_scherm = menuBar()->addAction("Scherm");
  mnu_scherm->setObjectName("mnu_scherm");
  mnu_printer = menuBar()->addAction("Printer");
  mnu_printer->setObjectName("mnu_printer");
  volgendepagina = menuBar()->addAction("Volgende pagina");
  volgendepagina->setObjectName("volgendepagina");
  volgendepagina->setEnabled(false);
  connect(mnu_scherm, &QAction::triggered, this, &frm_rapportblad::mnu_scherm_Click);
  connect(mnu_printer, &QAction::triggered, this, &frm_rapportblad::mnu_printer_Click);
  connect(volgendepagina, &QAction::triggered, this, &frm_rapportblad::volgendepagina_Click);

  auto* midden = new QWidget(this);
  setCentralWidget(midden);
  // The page scrolls within the area beside and under the two scroll bars.
  bladvlak_ = new QAbstractScrollArea(midden);
  bladvlak_->setObjectName("bladvlak");
  bladvlak_->setFrameShape(QFrame::NoFrame);
  bladvlak_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bladvlak_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page is a child of the viewport, so whatever moves outside the view is clipped. The area's
  // own scroll bars are off; HScroll1 and VScroll1 move the page by hand.
  Picture1 = new platform::Tekenbox(bladvlak_->viewport(), platform::RGB(255, 255, 255));
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(pixels(1020), 0, pixels(6795), pixels(6135));
  auto buffer = [this](const char* naam, int x, int y, int b, int h) {
    auto* l = new QLabel(Picture1);
    l->setObjectName(naam);
    // A picture buffer: no caption.
    l->setProperty(Module1::kGegevensvak, true);
    // The picture is stretched to the label's size, so overlay() only has to set the rectangle.
    l->setScaledContents(true);
    l->setGeometry(pixels(x), pixels(y), pixels(b), pixels(h));
    l->hide();
    return l;
  };
  Picbuf2 = buffer("Picbuf2", 600, 3360, 1575, 1575);
  Picbuf1 = buffer("Picbuf1", 3480, 2280, 1455, 1335);
  Picbuf3 = buffer("Picbuf3", 0, 0, 2295, 2055);
  HScroll1 = new QScrollBar(Qt::Horizontal, midden);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setRange(0, 100);
  HScroll1->setGeometry(pixels(480), pixels(120), pixels(4635), pixels(195));
  VScroll1 = new QScrollBar(Qt::Vertical, midden);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setRange(0, 100);
  VScroll1->setGeometry(0, 0, pixels(195), pixels(2355));
  connect(HScroll1, &QScrollBar::valueChanged, this, &frm_rapportblad::HScroll1_Change);
  connect(VScroll1, &QScrollBar::valueChanged, this, &frm_rapportblad::VScroll1_Change);
  resize(pixels(8820), pixels(6945));
  // Last, because laden() sizes the page and lays out both scroll bars, which must exist by then.
  laden();
}

frm_rapportblad::~frm_rapportblad() {
  // The renderer's state lives as long as the window.
  Rapport::rapportblad_ontladen();
  const auto& s = Module1::state();
  if (s.fotokaart_aanwezig && s.foto_preview_aan) Module1::fotokaart_voorbeeld(true);
}

// The window takes the full available height of the primary screen before the inner height is
// measured, since the page without a printer is made as high as that inner height. With a printer
// the page takes the printer's width and height, converted from twips to pixels.
void frm_rapportblad::laden() {
  const auto& s = Module1::state();
  Module1::kapties_vertalen(this, "Report");
  auto& r = Rapport::rapportblad();
  r.venster_zetten(this);
  r.laden();
  const QScreen* scherm = QApplication::primaryScreen();
  // Without a primary screen a rectangle of 1024 by 768 stands in, so the sizes below stay usable.
  const QRect beschikbaar = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
  resize(width(), beschikbaar.height());
  if (s.fotokaart_aanwezig) Module1::fotokaart_voorbeeld(false);
  auto& pr = platform::printer();
  const int binnen = binnenhoogte();
  if (s.printer_aanwezig)
    Picture1->resize(pixels(pr.Width()), pixels(pr.Height()));
  else
    Picture1->resize(pixels(12000), binnen);
  Picture1->move(0, 0);
  balken_indelen();
  // With choice 99 the height, the page and the bars are set, but the window keeps its position
  // and width.
  if (s.overzicht_keuze == 99) return;
  move(beschikbaar.topLeft());
  resize(VScroll1->width() + Picture1->width(), height());
}

platform::Tekenvlak& frm_rapportblad::blad() { return Picture1->vlak(); }

int frm_rapportblad::binnenhoogte() const {
  // The window's inner area below its menu bar, also before the window is first shown.
  return std::max(1, height() - menuBar()->sizeHint().height());
}

// The width comes in twips; the height is whatever the window has below its menu bar. The page
// goes back to the top left corner.
void frm_rapportblad::blad_indelen(double breedte) {
  Picture1->resize(pixels(breedte), binnenhoogte());
  Picture1->move(0, 0);
  // showNormal() also ends a maximised state, so a window restored here is then moved and fitted
  // to the page like a normal one. A window that is maximised on screen keeps its size.
  if (isMinimized()) showNormal();
  if (!isMaximized()) {
    const QScreen* scherm = QApplication::primaryScreen();
    if (scherm) move(scherm->availableGeometry().topLeft());
    resize(Picture1->width() + VScroll1->width(), height());
  }
  balken_indelen();
}

// During a run the wish is only remembered, because opdracht() has switched the menus off; it
// applies the last value once the run is over.
void frm_rapportblad::volgende_pagina(bool aan) {
  volgende_aan_ = aan;
  if (!bezig_) volgendepagina->setEnabled(aan);
}

void frm_rapportblad::volgende_pagina_tonen() { volgendepagina->setVisible(true); }

// A null image hides all three buffers. Otherwise the picture goes into Picbuf1 alone, at a
// rectangle given in twips relative to the page.
void frm_rapportblad::overlay(const QImage* beeld, double links, double boven, double breedte, double hoogte) {
  if (!beeld) {
    for (QLabel* l : {Picbuf1, Picbuf2, Picbuf3}) l->hide();
    return;
  }
  Picbuf1->setPixmap(QPixmap::fromImage(*beeld));
  Picbuf1->setGeometry(pixels(links), pixels(boven), pixels(breedte), pixels(hoogte));
  Picbuf1->show();
}

void frm_rapportblad::gebeurtenissen() { QCoreApplication::processEvents(); }

bool frm_rapportblad::stoppen() { return platform::lange_actie_stoppen(); }

// Runs one renderer command, passed as a pointer to member, with the menus switched off. A call
// during a run returns at once and is not queued.
void frm_rapportblad::opdracht(void (Rapport::Rapportblad::*doe)()) {
  if (bezig_) return;
  // The page furniture lets window events run in the middle of a run: no second run may start.
  bezig_ = true;
  for (QAction* a : {mnu_scherm, mnu_printer, volgendepagina}) a->setEnabled(false);
  auto& r = Rapport::rapportblad();
  r.venster_zetten(this);
  {
    // A close of this window, of the program, or its end stops the job at its next full page;
    // the pages printed are whole and the window closes after the run.
    platform::LangeActie actie(kLijstPrinten, this);
    (r.*doe)();
  }
  bezig_ = false;
  mnu_scherm->setEnabled(true);
  mnu_printer->setEnabled(true);
  // Takes the value that volgende_pagina() last stored, possibly during this run, instead of
  // simply switching the command on.
  volgendepagina->setEnabled(volgende_aan_);
  Picture1->update();
}

void frm_rapportblad::mnu_scherm_Click() { opdracht(&Rapport::Rapportblad::mnu_scherm_Click); }
void frm_rapportblad::mnu_printer_Click() { opdracht(&Rapport::Rapportblad::mnu_printer_Click); }
void frm_rapportblad::volgendepagina_Click() { opdracht(&Rapport::Rapportblad::volgendepagina_Click); }

// The bar's value is a percentage of the page width: on a page 800 pixels wide, value 25 gives
// -800 * 25 / 100 = -200, so the page moves 200 pixels to the left. The vertical position is kept,
// so both bars work independently.
void frm_rapportblad::HScroll1_Change() {
  const float links = -static_cast<float>(HScroll1->value()) * static_cast<float>(Picture1->width()) / 100.0f;
  Picture1->move(static_cast<int>(links), Picture1->y());
}

void frm_rapportblad::VScroll1_Change() {
  const float boven = -static_cast<float>(VScroll1->value()) * static_cast<float>(Picture1->height()) / 100.0f;
  Picture1->move(Picture1->x(), static_cast<int>(boven));
}

void frm_rapportblad::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  balken_indelen();
}

void frm_rapportblad::balken_indelen() {
  // A resize can arrive before the constructor has made the controls. VScroll1 is made after
  // HScroll1, so once it is set the horizontal bar used below exists too.
  if (!VScroll1 || !bladvlak_) return;
  // the central area spans the window's width under the menu bar, also before it is first shown
  const int binnen_h = binnenhoogte();
  const int binnen_b = width();
  const int vb = VScroll1->width(), hh = HScroll1->height();
  // The vertical bar takes the full height on the left, the horizontal bar lies along the top
  // beside it, and the page's view fills the rest. With bars 13 pixels thick and an inner area of
  // 600 by 400, the view starts at (13, 13) and measures 587 by 387. The lower bound of 1 keeps
  // sizes positive in a very small window.
  VScroll1->setGeometry(0, 0, vb, binnen_h);
  HScroll1->setGeometry(vb, 0, std::max(1, binnen_b - vb), hh);
  bladvlak_->setGeometry(vb, hh, std::max(1, binnen_b - vb), std::max(1, binnen_h - hh));
}

void frm_rapportblad::closeEvent(QCloseEvent* e) {
  // A run lets window events run; the window stays until it ends.
  if (bezig_) e->ignore();
  else QMainWindow::closeEvent(e);
}

// Hides the rpp view while this window is active. rpp_verborgen_ records that the view was hidden
// here, so deactivation brings back only a view that was visible before. The event itself still
// goes on to QMainWindow.
bool frm_rapportblad::event(QEvent* e) {
  auto& b = Module1::haken();
  if (e->type() == QEvent::WindowActivate) {
    if (b.rpp_view_zichtbaar && b.rpp_view_zichtbaar()) {
      b.rpp_view_zetten(false);
      rpp_verborgen_ = true;
    }
  } else if (e->type() == QEvent::WindowDeactivate && rpp_verborgen_) {
    rpp_verborgen_ = false;
    b.rpp_view_zetten(true);
  }
  return QMainWindow::event(e);
}

namespace Rapport {

// Creates the window on first use without showing it; the caller does that. It has no parent, so
// it lives until it is closed or rapportvenster_sluiten() deletes it.
frm_rapportblad& rapportvenster() {
  auto& v = open_rapportblad();
  if (!v) v = new frm_rapportblad;
  return *v;
}

frm_rapportblad* geladen_rapportvenster() { return open_rapportblad().data(); }

// Deletes the window at once, without a close event. With no window loaded this does nothing, as
// deleting null is allowed.
void rapportvenster_sluiten() {
  auto& v = open_rapportblad();
  delete v.data();
  v = nullptr;
}

}  // namespace Rapport
