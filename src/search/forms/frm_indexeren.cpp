/*
 * Lets the user pick a folder tree or the current file and runs the indexing on the GUI thread,
 * inside the click on the start button. That click fills an order and a set of callbacks;
 * Zoeken::indexeren reports its steps, files and rounds through them and asks whether to go on.
 * The callbacks pump the event loop, so clicks and closes can arrive in mid-run; bezig_ and an
 * event filter on the application keep them from disturbing it. The outcome stays in uitkomst_ and
 * fills the lists afterwards. The search items of the inspection menu are tied to their windows
 * here too.
 */
#include "search/forms/frm_indexeren.h"

#include "search/forms/frm_zoeken.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"
#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/lange_actie.h"
#include "platform/forms/invoer_dicht.h"
#include "platform/forms/mappenboom.h"
#include "platform/schermtekst.h"

namespace {

QString tekst(const std::string& s) { return platform::cp1252_naar_unicode(s); }

void vet(QWidget* w) {
  QFont f = w->font();
  f.setBold(true);
  w->setFont(f);
}

// The parent owns the new widget and deletes it; the object name makes it findable with findChild.
template <class T>
T* maak(QWidget* ouder, const char* naam) {
  auto* w = new T(ouder);
  w->setObjectName(naam);
  return w;
}

}  // namespace

Frm_indexeren::Frm_indexeren(Frm_inspectie* inspectie, QWidget* parent) : QWidget(parent, Qt::Window), inspectie_(inspectie) {
  setObjectName("Frm_indexeren");
  setWindowTitle("Indexeren");
  auto* rooster = new QGridLayout(this);

  FolderTreeview1 = new platform::Mappenboom(this);
  FolderTreeview1->setObjectName("FolderTreeview1");
  Label2 = maak<QLabel>(this, "Label2");
  vet(Label2);
  Check2 = maak<QCheckBox>(this, "Check2");
  Check2->setText("Alleen het geselecteerde bestand");
  Check1 = maak<QCheckBox>(this, "Check1");
  Check1->setText("Altijd sorteren");
  Combo1 = maak<QComboBox>(this, "Combo1");
  List2 = maak<QListWidget>(this, "List2");
  List1 = maak<QListWidget>(this, "List1");
  List1->setStyleSheet("QListWidget { background: #FFC0CB; }");
  Label1 = maak<QLabel>(this, "Label1");
  vet(Label1);
  Label1->setText("Bezig met:");

  Picture1 = maak<QFrame>(this, "Picture1");
  auto* stappen = new QVBoxLayout(Picture1);
  // The position in Label3 is the number of the step: stap_tonen uses the Stap value as index.
  for (size_t i = 0; i < Label3.size(); ++i) {
    Label3[i] = new QLabel(Picture1);
    Label3[i]->setObjectName(QString("Label3_%1").arg(i));
    // Without this the label would not paint the Window colour that stap_tonen puts in its
    // palette.
    Label3[i]->setAutoFillBackground(true);
    stappen->addWidget(Label3[i]);
  }
  Label3[5]->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(558)));
  ProgressBar1 = maak<QProgressBar>(this, "ProgressBar1");
  // An empty bar needs a range of 0 to 1; Qt shows a range of 0 to 0 as a moving busy bar.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  Command5 = maak<QPushButton>(this, "Command5");
  Command5->setText("Start indexeren");
  vet(Command5);
  Command1 = maak<QPushButton>(this, "Command1");
  Command1->setText("Sluit venster");
  vet(Command1);

  rooster->addWidget(Label2, 0, 0);
  rooster->addWidget(FolderTreeview1, 1, 0, 6, 1);
  rooster->addWidget(Check2, 0, 1);
  rooster->addWidget(Check1, 1, 1);
  rooster->addWidget(Picture1, 2, 1);
  rooster->addWidget(ProgressBar1, 3, 1);
  rooster->addWidget(Command5, 4, 1);
  rooster->addWidget(Command1, 5, 1);
  rooster->addWidget(Label1, 7, 0, 1, 2);
  rooster->addWidget(Combo1, 8, 0, 1, 2);
  rooster->addWidget(List2, 9, 0, 1, 2);
  rooster->addWidget(List1, 10, 0, 1, 2);

  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  // Form_Load
  Module1::kapties_vertalen(this, "Indexeren");
  // Comes after the translation, so the numbered messages replace the captions set above.
  zetimdexeren();
}

// The step texts are consecutive messages: label 0 takes 99, label 5 takes 104 and label 7 takes
// 106.
void Frm_indexeren::zetimdexeren() {
  Label1->setText(tekst(Module1::schermmelding(98)));
  for (int i = 0; i <= 7; ++i) Label3[static_cast<size_t>(i)]->setText(tekst(Module1::schermmelding(99 + i)));
  Check1->setText(tekst(Module1::schermmelding(86)));
}

bool Frm_indexeren::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  if (e->type() == QEvent::WindowDeactivate) Form_Deactivate();
  return QWidget::event(e);
}

void Frm_indexeren::Form_Activate() {
  // The run starts by default where the user browses in the inspection window.
  if (inspectie_ && !bezig_) {
    const std::string wortel = inspectie_->folder_wortel();
    const std::string gekozen = inspectie_->folder_geselecteerd();
    if (!wortel.empty() && FolderTreeview1->RootFolder() != wortel) FolderTreeview1->setRootFolder(wortel);
    if (!gekozen.empty()) FolderTreeview1->setSelectedFolder(gekozen);
  }
  Label2->setText(tekst(Module1::schermmelding(81)));
}

void Frm_indexeren::Form_Deactivate() {
  // During a run this field holds the file in hand, written by the progress callback, so losing
  // the focus must not empty it.
  if (!bezig_) Module1::state().huidig_inspectiebestand.clear();
}

// Dims the eight labels first and then lights one, so no earlier step stays lit whatever order the
// steps come in.
void Frm_indexeren::stap_tonen(Zoeken::Stap stap) {
  const QColor inactief = palette().color(QPalette::Inactive, QPalette::Window).darker(110);
  const QColor licht = palette().color(QPalette::Highlight);
  for (QLabel* l : Label3) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, inactief);
    l->setPalette(p);
  }
  QPalette p = Label3[static_cast<size_t>(stap)]->palette();
  p.setColor(QPalette::Window, licht);
  Label3[static_cast<size_t>(stap)]->setPalette(p);
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  // Forced, because a step that follows within 100 ms of the last update would otherwise not be
  // painted.
  gebeurtenissen(true);
}

// The time is noted before the events run, so the time they take counts towards the next interval.
// A call 40 ms after the last pumping returns at once, one after 100 ms goes through. Slots of
// this window can run inside processEvents, which is why they look at bezig_.
void Frm_indexeren::gebeurtenissen(bool nu) {
  const auto t = std::chrono::steady_clock::now();
  if (!nu && t - laatst_ < std::chrono::milliseconds(100)) return;
  laatst_ = t;
  QApplication::processEvents();
}

// Installed on the application for the length of the run, so it sees events meant for other
// windows too. This window stays usable, and so does the active modal dialog, or the question
// whether to stop could not be answered.
bool Frm_indexeren::eventFilter(QObject* o, QEvent* e) {
  // While the run is busy the other windows take no input: they would see files half done.
  if (bezig_ && o->isWidgetType() && platform::is_invoer(e))
    if (QWidget* venster = static_cast<QWidget*>(o)->window();
        venster != this && venster != QApplication::activeModalWidget()) {
      // Returning true keeps the event from its receiver; ignore() also marks it as not accepted.
      e->ignore();
      return true;
    }
  return QWidget::eventFilter(o, e);
}

namespace {
const platform::Actiesoort kIndexeren("Indexeren");
}  // namespace

// Does the whole run before it returns: checks, order, callbacks, indexing, lists and messages.
// Flags, buttons and cursor are put back at the end, so a new early return after the cursor is set
// must restore them itself.
void Frm_indexeren::Command5_Click() {
  if (bezig_) return;
  auto& s = Module1::state();
  Module1::haken().waarnemingentabel_legen();
  // Indexing one file needs a current file; this test comes before anything is switched off, so
  // the return leaves nothing to undo.
  if (Check2->isChecked() && s.huidig_inspectiebestand.empty()) {
    platform::MsgBox(Module1::schermmelding(699));
    return;
  }
  Zoeken::Indexopdracht opdracht;
  opdracht.wortel = FolderTreeview1->SelectedFolder();
  opdracht.alleen_bestand = Check2->isChecked();
  // Taken before the run starts, since the bestand callback then writes the file in hand to the
  // same state field.
  opdracht.bestand = s.huidig_inspectiebestand;
  opdracht.altijd_sorteren = Check1->isChecked();
  Beheer_Module1::gebruikersmap_bepalen(opdracht.gebruikersmap);

  Command5->setEnabled(false);
  Check1->setEnabled(false);
  // Qt stacks override cursors: this one is taken off by the restoreOverrideCursor after the lists
  // are filled.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (inspectie_) {
    inspectie_->TreeView1->boom().Clear();
    Module1::haken().diagram_wissen();
  }
  // A close of this window asks, as ever, and stops the run after the file in hand; a close of the
  // program or its end stops it there without asking. The window closes after the run.
  platform::LangeActie actie(kIndexeren, this, [] {
    return platform::MsgBox(Module1::schermmelding(426), platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
  });
  s.indexeren_bezig = true;
  // Must be set before the filter is installed, because eventFilter lets everything through while
  // it is false.
  bezig_ = true;
  List1->clear();
  List2->clear();
  qApp->installEventFilter(this);

  Zoeken::Voortgang v;
  v.stap = [this](Zoeken::Stap st) { stap_tonen(st); };
  // The bar runs in files: 3 done of 12 stands at a quarter.
  v.bestand = [this, &s](size_t gedaan, size_t totaal, const std::string& pad) {
    s.huidig_inspectiebestand = pad;
    ProgressBar1->setRange(0, static_cast<int>(totaal));
    ProgressBar1->setValue(static_cast<int>(gedaan));
    Label1->setText(tekst(platform::pad_als_tekst(pad)));
    gebeurtenissen();
  };
  v.ronde = [this](int ronde) {
    Label1->setText(tekst(Module1::schermmelding(700)) + QString::number(ronde));
    gebeurtenissen();
  };
  v.doorgaan = [this, &actie] {
    // The events go first: a close of the window reaches actie through them, and stoppen() could
    // not know of it otherwise.
    gebeurtenissen();
    return !actie.stoppen();
  };
  uitkomst_ = Zoeken::indexeren(opdracht, v);
  // From here the other windows take input again, while bezig_ stays set until the last message is
  // closed.
  qApp->removeEventFilter(this);

  // A reference to the member, not a copy. A second run started from within one of the message
  // boxes below would overwrite it, which bezig_ prevents.
  const auto& u = uitkomst_;
  Combo1->clear();
  for (size_t i = 0; i < u.mappen.size(); ++i) {
    // The root stands as the user chose it, without the added separator.
    const std::string& m = u.mappen[i];
    Combo1->addItem(tekst(platform::pad_als_tekst(i == 0 && !opdracht.alleen_bestand ? platform::zonder_scheidingsteken(m) : m)));
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  for (const auto& b : u.bestanden) List2->addItem(tekst(platform::pad_als_tekst(b)));
  for (const auto& m : u.meldingen) List1->addItem(tekst(m));
  // A red list shows that the run reported doubles; the empty style takes the colour of an earlier
  // run away.
  List2->setStyleSheet(u.dubbel ? "QListWidget { background: red; }" : "");
  if (u.bestanden.empty() && !u.gestopt) ProgressBar1->setValue(ProgressBar1->maximum());

  QApplication::restoreOverrideCursor();
  // A refusal shows its own text and nothing else, a stopped run shows no message, and a full run
  // shows its remarks and write errors before the summary.
  if (!u.weigering.empty()) {
    platform::MsgBox(u.weigering, platform::vbOKOnly | platform::vbExclamation);
  } else if (!u.gestopt) {
    if (!u.niet_gesorteerd_melding.empty()) platform::MsgBox(u.niet_gesorteerd_melding, platform::vbOKOnly);
    if (!u.schrijffout.empty()) platform::MsgBox(u.schrijffout, platform::vbOKOnly | platform::vbExclamation);
    stap_tonen(Zoeken::Stap::klaar);
    platform::MsgBox(u.samenvatting(), platform::vbOKOnly);
  }
  s.indexeren_bezig = false;
  bezig_ = false;
  Check1->setEnabled(true);
  Command5->setEnabled(true);
  // Otherwise the last file named by the progress callback would stay behind as the current one.
  s.huidig_inspectiebestand.clear();
}

void Frm_indexeren::Command1_Click() { close(); }

void Frm_indexeren::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }

namespace Zoeken {

namespace {
// A window of the search menu: loaded on first use, not modal, brought forward.
template <class Venster>
void tonen(Frm_inspectie* inspectie, const char* naam) {
  // Looks for both type and object name, so the name passed in must equal the one the window's
  // constructor sets; with another name each call would open a second window.
  auto* bestaand = inspectie->findChild<Venster*>(naam);
  if (!bestaand) {
    bestaand = new Venster(inspectie, inspectie);
    // A closed window is deleted, so the next call builds it anew and its constructor loads the
    // texts and lists again.
    bestaand->setAttribute(Qt::WA_DeleteOnClose);
  }
  bestaand->show();
  bestaand->raise();
  bestaand->activateWindow();
}
}  // namespace

// The callbacks keep a plain pointer to the inspection window, which therefore has to outlive its
// menu items.
void zoekmenu_koppelen(Frm_inspectie& inspectie) {
  Frm_inspectie* venster = &inspectie;
  inspectie.menu_koppelen("mnu_zoeken_indexeren", [venster] {
    const std::string& huidig = Module1::state().huidig_inspectiebestand;
    // With no current file there is no disk to test and the window opens; a current file on a
    // CD-ROM gives message 701 instead.
    if (!huidig.empty() && platform::schijf_gegevens(huidig).type == platform::schijf_cdrom) {
      platform::MsgBox(Module1::schermmelding(701));
      return;
    }
    tonen<Frm_indexeren>(venster, "Frm_indexeren");
  });
  inspectie.menu_koppelen("mnu_zoeken_vaste_gegevens", [venster] {
    tonen<frm_zoeken>(venster, "frm_zoeken");
  });
}

}  // namespace Zoeken
