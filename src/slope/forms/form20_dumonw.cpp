/*
 * Runs the recording window of the data unit and carries values between its boxes and r_, the
 * object that does the recording. A command typically copies the boxes into r_ with naar_logica,
 * calls one step of r_ and shows the outcome with van_logica. Start draws the grid, starts the
 * unit and then a one-second timer, whose ticks go through the same cycle until Stop or a close
 * ends it. The constructor gives the controls default texts; Form_Load then puts in the stored
 * settings and the values from the records. Closing ends a running recording before it writes the
 * settings file.
 */
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/besturing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/forms/tekenbox.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"

namespace {

using slope::bytes;
using slope::maak;
using slope::scherm;
// Command3_Click takes a result of 0 as no usable length or scale and then draws no grid.
double getal(const std::string& t) { return Module1::getal_lezen(t, Module1::Binnenspaties::stoppen); }

}  // namespace

Form20_dumonw::Form20_dumonw(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form20_dumonw");
  setWindowTitle("Hellingmeting Dumo nieuw");
  // a close during a wait for the unit ends the wait; the close follows the command
  slope::wachtvenster_zetten(this);
  auto* hoofd = new QVBoxLayout(this);
  // The six panels in two rows of three: one row of them is wider than a small screen.
  auto* boven = new QGridLayout;
  // Counts the panels placed so far, so the order of the calls to erbij is the order on screen:
  // the fourth panel has plek 3 and lands in row 3 / 3 = 1, column 3 % 3 = 0.
  int plek = 0;
  auto erbij = [&](QWidget* w) {
    boven->addWidget(w, plek / 3, plek % 3);
    ++plek;
  };
  auto rij = [](QGridLayout* g, int r, QWidget* label, QWidget* veld) {
    g->addWidget(label, r, 0);
    g->addWidget(veld, r, 1);
  };

  auto* instel = new QGroupBox(this);
  auto* ig = new QGridLayout(instel);
  Text10 = maak<QLineEdit>(instel, "Text10", "");
  Text10->setReadOnly(true);
  Text6 = maak<QLineEdit>(instel, "Text6", "");
  Text7 = maak<QLineEdit>(instel, "Text7", "1.4");
  Text9 = maak<QLineEdit>(instel, "Text9", "0.5");
  rij(ig, 0, maak<QLabel>(instel, "Label10", "ID"), Text10);
  rij(ig, 1, maak<QLabel>(instel, "Label6", "Lengte streng"), Text6);
  rij(ig, 2, maak<QLabel>(instel, "Label7", "Hartput-sensor"), Text7);
  rij(ig, 3, maak<QLabel>(instel, "Label8", "Vertikale schaal"), Text9);
  Command11 = maak<QPushButton>(instel, "Command11", "Zet afstand");
  ig->addWidget(Command11, 4, 0, 1, 2);
  erbij(instel);

  auto* startstop = new QGroupBox(this);
  auto* sg = new QVBoxLayout(startstop);
  Command3 = maak<QPushButton>(startstop, "Command3", "Start meting");
  Command4 = maak<QPushButton>(startstop, "Command4", "Stop meting");
  Command6 = maak<QPushButton>(startstop, "Command6", "STOP  HOOFDMENU");
  for (auto* k : {Command3, Command4, Command6}) sg->addWidget(k);
  // Start and Stop take turns: one is shown while the other is hidden, and only the click handlers
  // swap them.
  Command4->hide();
  erbij(startstop);

  auto* meet = new QGroupBox(this);
  meet->setObjectName("Frame1");
  auto* mg = new QGridLayout(meet);
  QFont vet;
  vet.setPointSize(12);
  vet.setBold(true);
  for (int i = 0; i < 2; ++i) {
    Text2[static_cast<std::size_t>(i)] = maak<QLineEdit>(meet, QString("Text2_%1").arg(i), "");
    Text2[static_cast<std::size_t>(i)]->setFont(vet);
    rij(mg, i, maak<QLabel>(meet, QString("Label2_%1").arg(i), i == 0 ? "Afstand" : "Helling"), Text2[static_cast<std::size_t>(i)]);
  }
  erbij(meet);

  auto* bediening = new QGroupBox(this);
  bediening->setObjectName("Frame2");
  auto* bg = new QGridLayout(bediening);
  const char* labels[] = {"Stapgrootte (2^?)", "Heen/terug (0/1)", "Begin op m:"};
  const char* waarden[] = {"3", "1", "0"};
  for (int i = 0; i < 3; ++i) {
    auto* vak = maak<QLineEdit>(bediening, QString("Text5_%1").arg(i), waarden[i]);
    Text5[static_cast<std::size_t>(i)] = vak;
    rij(bg, i, maak<QLabel>(bediening, QString("Label5_%1").arg(i), labels[i]), vak);
  }
  Text5[0]->setReadOnly(true);
  Text5[1]->setReadOnly(true);
  Command9 = maak<QPushButton>(bediening, "Command9", "Stuur instellingen naar DE");
  Command9->setEnabled(false);
  bg->addWidget(Command9, 3, 0, 1, 2);
  erbij(bediening);

  auto* status = new QGroupBox(this);
  status->setObjectName("Frame3");
  auto* tg = new QGridLayout(status);
  const char* velden[] = {"Storing", "Metingen", "Elke...cm", "Aan / Uit", "Richting"};
  for (int i = 0; i < 5; ++i) {
    Text13[static_cast<std::size_t>(i)] = maak<QLineEdit>(status, QString("Text13_%1").arg(i), "");
    rij(tg, i, maak<QLabel>(status, QString("Label13_%1").arg(i), velden[i]), Text13[static_cast<std::size_t>(i)]);
  }
  erbij(status);

  auto* hulp = new QGroupBox(this);
  hulp->setObjectName("Frame4");
  auto* hg = new QGridLayout(hulp);
  Command5 = maak<QPushButton>(hulp, "Command5", "Lees data uit");
  Command8 = maak<QPushButton>(hulp, "Command8", "Status lezen");
  Text8 = maak<QLineEdit>(hulp, "Text8", "");
  hg->addWidget(Command5, 0, 0);
  hg->addWidget(Command8, 0, 1);
  rij(hg, 1, maak<QLabel>(hulp, "Label14", "m1 laatste meting"), Text8);
  erbij(hulp);
  hoofd->addLayout(boven);

  Text4 = maak<QLineEdit>(this, "Text4", "Mededelingen");
  hoofd->addWidget(Text4);
  Picture1 = new platform::Tekenbox(this, platform::RGB(255, 255, 255));
  Picture1->setObjectName("Picture1");
  Picture1->setMinimumHeight(200);
  hoofd->addWidget(Picture1, 1);
  // The timer is only made here. Command3_Click starts it once the unit has accepted the start, so
  // no tick polls a unit that is not recording.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);

  // The boxes hold values, not captions.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{Text10, Text6, Text7, Text9, Text8, Text2[0], Text2[1], Text5[0], Text5[1],
                                                       Text5[2], Text13[0], Text13[1], Text13[2], Text13[3], Text13[4]})
    e->setProperty(Module1::kGegevensvak, true);

  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // "Begin op m:" follows the pipe length.
  connect(Text6, &QLineEdit::textChanged, this, [this](const QString& t) { Text5[2]->setText(t); });
}

Form20_dumonw::~Form20_dumonw() = default;

// Has to run before a step of r_, which works on its own copies of the texts. It also points r_ at
// the drawing surface of Picture1, which Command3_Click needs before it can draw the grid.
void Form20_dumonw::naar_logica() {
  r_.Text10 = bytes(Text10->text());
  r_.Text6 = bytes(Text6->text());
  r_.Text7 = bytes(Text7->text());
  r_.Text9 = bytes(Text9->text());
  r_.Text2_0 = bytes(Text2[0]->text());
  r_.Text2_1 = bytes(Text2[1]->text());
  r_.Text4 = bytes(Text4->text());
  for (std::size_t i = 0; i < 3; ++i) r_.Text5[i] = bytes(Text5[i]->text());
  r_.Text13_1 = bytes(Text13[1]->text());
  r_.Text8 = bytes(Text8->text());
  r_.vlak = &Picture1->vlak();
}

// Brings back just the five texts listed here and repaints the plot. The input boxes, such as pipe
// length and scale, are left as the user typed them.
void Form20_dumonw::van_logica() {
  // Setting a line edit's text moves its cursor and drops its selection and undo history, so an
  // unchanged box is left alone; otherwise each tick of the timer would disturb someone working in
  // it.
  const auto zet = [](QLineEdit* e, const std::string& t) {
    if (e->text() != scherm(t)) e->setText(scherm(t));
  };
  zet(Text2[0], r_.Text2_0);
  zet(Text2[1], r_.Text2_1);
  zet(Text4, r_.Text4);
  zet(Text13[1], r_.Text13_1);
  zet(Text8, r_.Text8);
  Picture1->update();
}

void Form20_dumonw::Form_Load() {
  Module1::kapties_vertalen(this, "Hellingmeting Dumo nieuw");
  if (auto* sc = QApplication::primaryScreen()) setGeometry(sc->availableGeometry());
  Text7->setText(scherm(platform::GetSetting("Kartodeel_EN", slope::kSectie, "hartput-sensor", "1.4")));
  Text9->setText(scherm(platform::GetSetting("Kartodeel_EN", slope::kSectie, "verticale schaal", "0.5")));
  Module1::foto_preview(false, "objfoto.Preview False: ");
  const auto& rw = Module1::records().riool_waarden;
  // Filling this box also fills "Begin op m:", because the constructor connected the change of the
  // one to the other.
  Text6->setText(scherm(rw[24]));
  Text10->setText(scherm(rw[0]));
}

void Form20_dumonw::Command11_Click() {
  naar_logica();
  r_.afstand_zetten();
}

void Form20_dumonw::Command3_Click() {
  naar_logica();
  const double L = getal(r_.Text6), V = getal(r_.Text9);
  if (L != 0 && V != 0) {
    Command3->hide();
    Command4->show();
  }
  // The grid before the unit starts, as the pen begins at mid-height.
  if (L != 0 && V != 0) slope::assen_tekenen(r_.vlak, L, V, 10);
  // The buttons were swapped before this call. When the unit does not start they are swapped back
  // and the timer stays off, but the texts of r_ are still copied to the boxes, so that what it
  // reported is seen.
  if (!r_.starten(slope::opname_pad(Module1::state().huidig_inspectiebestand))) {
    Command3->show();
    Command4->hide();
    van_logica();
    return;
  }
  van_logica();
  Timer1->start();
}

void Form20_dumonw::Command8_Click() {
  naar_logica();
  r_.status_lezen();
  van_logica();
}

void Form20_dumonw::Command5_Click() {
  naar_logica();
  r_.groep_uitlezen();
  van_logica();
}

// A tick that comes while the unit is busy, or while an earlier tick still runs, is dropped and
// not made up for; the next one follows a second later.
void Form20_dumonw::Timer1_Timer() {
  slope::tik_draaien(tik_loopt_, [this] {
    naar_logica();
    r_.tik();
    van_logica();
  });
}

// The timer stops before the unit does, so that no further tick starts while r_ is ending the
// recording. closeEvent uses this same path.
void Form20_dumonw::Command4_Click() {
  Timer1->stop();
  naar_logica();
  r_.stoppen();
  van_logica();
  Command4->hide();
  Command3->show();
}

void Form20_dumonw::Command6_Click() { close(); }

void Form20_dumonw::closeEvent(QCloseEvent* e) {
  // The flag is set before the clean-up starts. Stopping the unit can wait and run events, and a
  // second close arriving then must not stop the recording or write the file again.
  if (!gesloten_) {
    gesloten_ = true;
    // A recording ends as "Stop meting" ends it: the unit stopped and its last values kept.
    if (r_.loopt()) Command4_Click();
    // Command4_Click has already stopped the timer if a recording was running; this covers a close
    // where r_ no longer reports one.
    Timer1->stop();
    r_.bestand.sluiten();
    // The two settings of the window, beside the user's other files.
    std::string map;
    Beheer_Module1::gebruikersmap_bepalen(map);
    // The folder has to exist before the file can be written in it. With the default boxes the
    // file holds two lines, 1.4 and 0.5, each ended by CR LF.
    platform::map_maken(map);
    Module1::bestand_aanmaken_of_vervangen(platform::pad_samenvoegen(map, "hellstr.cfg"),
                                           bytes(Text7->text()) + "\r\n" + bytes(Text9->text()) + "\r\n");
    slope::previews_aan();
  }
  QWidget::closeEvent(e);
}
