/*
 * Shows photo sheets on a scrollable page and prints them, using the same widgets as the drawing
 * surface for both. A Fotobladrun or fotobladen_afdrukken supplies the positions and calls back
 * through Venster, which turns twips into pixels and fills the photo and caption labels. A preview
 * starts in Command2_Click, lives in run_ and advances with Command3_Click; a print run drops it
 * first, because both fill the same labels. The functions at the end share one window through a
 * QPointer, which becomes null by itself when the window is deleted.
 */
#include "reports/forms/frm_fotoblad.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/open_venster.h"
#include "platform/forms/schermpassing.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "reports/uitvoer.h"

namespace {

int px(double twips) { return twips_naar_pixels(twips); }

QPointer<frm_fotoblad>& open_venster() { return platform::open_venster<frm_fotoblad>(); }

}  // namespace

// The window as a run sees it: the photo boxes and captions on the page area.
class frm_fotoblad::Venster : public Rapport::Fotobladvenster {
 public:
  explicit Venster(frm_fotoblad& f) : f_(f) {}
  void pagina(double breedte, double hoogte) override {
    f_.Picture1->resize(px(breedte), px(hoogte));
    // The scroll offset is a share of the page height, so a new height means working out the
    // position again.
    f_.VScroll1_Change();
  }
  void vak(int slot, const QImage* beeld, const Rapport::Fotovak& v) override {
    QLabel* box = f_.Picbuf1[slot];
    // A null image empties the slot, so that a photo of the previous sheet does not stay behind.
    if (!beeld) {
      box->hide();
      box->clear();
      return;
    }
    box->setPixmap(QPixmap::fromImage(*beeld));
    // A side that rounds down to zero pixels still gets one; the label stretches the pixmap to
    // this box.
    box->setGeometry(px(v.links), px(v.boven), std::max(1, px(v.breedte)), std::max(1, px(v.hoogte)));
    box->show();
  }
  void bijschrift(int slot, const std::string& tekst, double links, double boven) override {
    QLabel* l = f_.Label1[slot];
    // Set before the test for empty text, so that a hidden label keeps no caption of an earlier
    // sheet.
    l->setText(platform::cp1252_naar_unicode(tekst));
    if (tekst.empty()) {
      l->hide();
      return;
    }
    l->move(px(links), px(boven));
    // The size follows from the text, so this has to come after setText.
    l->adjustSize();
    l->show();
  }
  void volgend_blad(bool zichtbaar) override { f_.Command3->setVisible(zichtbaar); }
  void toon_bladen(bool zichtbaar) override { f_.Command2->setVisible(zichtbaar); }

 private:
  frm_fotoblad& f_;
};

frm_fotoblad::frm_fotoblad(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frm_fotoblad");
  setWindowTitle("Fotoblad");
  setAttribute(Qt::WA_DeleteOnClose);
  auto knop = [this](const char* naam, const char* tekst, int x) {
    auto* k = new QPushButton(QString::fromLatin1(tekst), this);
    k->setObjectName(naam);
    k->setGeometry(px(x), 0, px(1300), px(375));
    return k;
  };
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName("VScroll1");
  // The value is a percentage of the page height, whatever the paper size; VScroll1_Change
  // converts it.
  VScroll1->setRange(0, 100);
  Command1 = knop("Command1", "print", 300);
  Command2 = knop("Command2", "Toon bladen", 1700);
  Command3 = knop("Command3", "Volgend blad", 3100);
  Command3->hide();
  for (int i = 0; i < 2; ++i) {
    Option1[i] = new QRadioButton(QString::fromLatin1(i == 0 ? "2 per blad" : "3 per blad"), this);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    Option1[i]->setGeometry(px(4500 + i * 1500), 0, px(1400), px(375));
    // toggled fires for the button going off as well as for the one going on; the test lets the
    // latter through.
    connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool aan) {
      if (aan) Option1_Click(i);
    });
  }
  Option1[1]->setChecked(true);
  // The page scrolls within the area under the buttons, beside the scroll bar.
  bladvlak_ = new QAbstractScrollArea(this);
  bladvlak_->setObjectName("bladvlak");
  bladvlak_->setFrameShape(QFrame::NoFrame);
  // VScroll1 moves the page, so the area's own bars stay off and its viewport just clips the page.
  bladvlak_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bladvlak_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Picture1 = new QWidget(bladvlak_->viewport());
  Picture1->setObjectName("Picture1");
  Picture1->setAutoFillBackground(true);
  QPalette wit = Picture1->palette();
  wit.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(wit);
  for (int i = 0; i < 4; ++i) {
    Picbuf1[i] = new QLabel(Picture1);
    Picbuf1[i]->setObjectName(QString("Picbuf1_%1").arg(i));
    Picbuf1[i]->setProperty(Module1::kGegevensvak, true);
    Picbuf1[i]->setScaledContents(true);
    Picbuf1[i]->hide();
  }
  for (int i = 0; i < 3; ++i) {
    Label1[i] = new QLabel(Picture1);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    // A caption filled by the run, not a control caption.
    Label1[i]->setProperty(Module1::kGegevensvak, true);
    Label1[i]->hide();
  }
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  venster_ = std::make_unique<Venster>(*this);
  Form_Load();
}

// Defined here because the unique_ptr to Venster needs the complete class to delete it. run_ is
// declared after venster_ and so is destroyed before the object it draws through.
frm_fotoblad::~frm_fotoblad() = default;

void frm_fotoblad::Form_Load() {
  Module1::kapties_vertalen(this, "Fotoblad");
  // Page size in twips for when there is no printer; otherwise the printer's scale size replaces
  // both.
  double breedte = 12000, hoogte = 17000;
  if (Module1::state().printer_aanwezig) {
    breedte = platform::printer().ScaleWidth();
    hoogte = platform::printer().ScaleHeight();
  }
  const int balk = px(255);
  const int boven = px(400);
  Picture1->setGeometry(0, 0, px(breedte), px(hoogte));
  const int n = Rapport::fotos_per_blad();
  Option1[n == 2 ? 0 : 1]->setChecked(true);
  platform::naast_elkaar({Command1, Command2, Command3, Option1[0], Option1[1]}, px(300), px(100));
  const QScreen* scherm = QApplication::primaryScreen();
  // The window takes the available screen height and the page scrolls inside it. Without a screen,
  // the page height plus the button strip is used.
  const int schermhoogte = scherm ? scherm->availableGeometry().height() : px(hoogte) + boven;
  setGeometry(0, 0, balk + px(breedte), schermhoogte);
  // A window that is still hidden gets its resize event when it is shown, so the layout is done
  // here directly.
  indelen();
}

void frm_fotoblad::indelen() {
  const int balk = px(255), boven = px(400);
  // A window lower than the button strip would give a negative height, hence the minimum of one
  // pixel.
  VScroll1->setGeometry(0, boven, balk, std::max(1, height() - boven));
  bladvlak_->setGeometry(balk, boven, std::max(1, width() - balk), std::max(1, height() - boven));
}

void frm_fotoblad::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  indelen();
}

int frm_fotoblad::per_blad() const { return Option1[0]->isChecked() ? 2 : 3; }

// isVisible is also false while the window itself is hidden, so a preview in a hidden window does
// not count as waiting.
bool frm_fotoblad::wacht_op_volgend_blad() const { return run_ && !run_->klaar() && Command3->isVisible(); }

void frm_fotoblad::Command1_Click() {
  // On its own the button prints a job of its own.
  auto& pr = platform::printer();
  // A job that is already open is joined: the sheets are added to it, and neither job_openen nor
  // EndDoc is called here.
  const bool eigen = !pr.job_open();
  // a print that would print nothing says why instead of asking for a printer
  if (!Rapport::fotobladen_te_printen(Module1::evaluatie().waarnemingentabel)) {
    platform::MsgBox(Module1::schermmelding(Rapport::kGeenFotosTePrinten), platform::vbOKOnly);
    return;
  }
  try {
    if (eigen && !pr.job_openen()) return;
    Command1_Click(Module1::evaluatie().waarnemingentabel);
    if (eigen) pr.EndDoc();
  } catch (const std::exception& e) {
    pr.KillDoc();
    platform::MsgBox(std::string("print: ") + e.what(), platform::vbOKOnly);
  }
}

void frm_fotoblad::Command1_Click(const Rapport::Waarnemingen& tabel) {
  // A preview under way ends before the print run starts.
  if (run_) {
    run_.reset();
    Command3->hide();
  }
  // While this is on, Command2_Click returns at once, so no preview can start in the labels the
  // print run is filling.
  afdrukmodus_ = true;
  Rapport::fotobladen_afdrukken(tabel, per_blad(), *venster_);
  afdrukmodus_ = false;
  // A run can hide this button through toon_bladen, so it is brought back afterwards.
  Command2->show();
}

void frm_fotoblad::Command2_Click() {
  if (afdrukmodus_) return;
  // per_blad is read once, at the start: changing the option during a preview counts for the next
  // run.
  run_ = std::make_unique<Rapport::Fotobladrun>(Module1::evaluatie().waarnemingentabel, per_blad(), false, *venster_);
  if (!run_->volgend_blad()) run_.reset();
}

void frm_fotoblad::Command3_Click() {
  // Hidden before the run continues, because the run itself shows the button again through
  // volgend_blad; the other order would undo that.
  Command3->hide();
  if (run_ && !run_->volgend_blad()) run_.reset();
}

// Button 0 means 2 photos per sheet and button 1 means 3, so index plus 2 is the number to keep.
void frm_fotoblad::Option1_Click(int index) { Rapport::fotos_per_blad_bewaren(index + 2); }

void frm_fotoblad::VScroll1_Change() {
  // Multiplies before dividing, as integer division first would give 0 for each value below 100.
  // With a page of 1100 pixels and value 50 the top moves to -550.
  Picture1->move(Picture1->x(), -VScroll1->value() * Picture1->height() / 100);
}

void frm_fotoblad::closeEvent(QCloseEvent* e) {
  // Closing the window ends a preview run.
  run_.reset();
  QWidget::closeEvent(e);
}

namespace Rapport {

frm_fotoblad& fotoblad_laden() {
  auto& v = open_venster();
  if (!v) v = new frm_fotoblad();
  return *v;
}

frm_fotoblad* geladen_fotoblad() { return open_venster().data(); }

void fotoblad_ontladen() {
  auto& v = open_venster();
  // Deletes at once, without a closeEvent; with no window loaded the pointer is null and delete
  // does nothing.
  delete v.data();
  v = nullptr;
}

}  // namespace Rapport
