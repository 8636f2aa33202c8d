/*
 * Runs a slope recording and the calibration that can precede it from one modal dialog. The
 * decisions and the slope file live in r_, the calibration's steps in ijking_; naar_logica copies
 * the fields into r_.v before a step and van_logica copies them back after it. Once the window is
 * built, Form_Load brings in the settings and the pipe's record. A recording starts through
 * Command3_Click, where Timer1 takes sample after sample, or through Command15_Click, where Timer2
 * polls the unit and fetches its measurements in groups. Both open the file before their timer
 * starts, and the open file is what marks a recording as running.
 */
#include "slope/forms/frm_helling_instant.h"
#include "slope/forms/besturing.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apparaten.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/tekenbox.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "platform/waarde.h"

namespace {

// The key under which this window's choices are stored and read back, together with
// slope::kSectie. With another text here the stored calibration and menu choices would no longer
// be found.
constexpr const char* kAppInstant = "Kartodeel_EN";
// Message numbers for schermmelding. The first and the last refuse a start because the length or
// the vertical scale reads as 0; the two between them fill Text4 while a recording is prepared and
// once its file is open.
constexpr int kGeenLengte = 25, kStarten = 26, kLoopt = 27, kGeenSchaal = 89;

using slope::bytes;
using slope::maak;
using slope::scherm;
// The start commands compare its result with 0 to refuse a length or scale, and statustik compares
// it with the threshold for a group.
double getal_instant(const std::string& t) { return Module1::getal_lezen(t, Module1::Binnenspaties::stoppen); }

// The timer comes back stopped and belongs to `ouder`; a command starts it later.
QTimer* timer(QObject* ouder, const char* naam, int ms) {
  auto* t = new QTimer(ouder);
  t->setObjectName(naam);
  t->setInterval(ms);
  return t;
}

// Runs one call on the unit inside apparaat_aanroepen. A missing unit is thrown as an Apparaatfout
// within that wrapper, so it takes the same path as a call that fails on the unit itself.
void lid_aanroepen(const char* label, const std::function<void(platform::de_stuurprogramma&)>& f) {
  Module1::apparaat_aanroepen(label, [&] {
    auto de = Module1::apparaten().objde;
    if (!de) throw platform::Apparaatfout("Object variable or With block variable not set: objde");
    f(*de);
  });
}

}  // namespace

// Builds the widgets, the stopped timers and the connections, but reads no settings: Form_Load
// does that. `inspectie` may be null and is tested before each use.
frm_helling_instant::frm_helling_instant(Frm_inspectie* inspectie, QWidget* parent)
    : QDialog(parent), inspectie_(inspectie) {
  setObjectName("frm_helling_instant");
  setWindowTitle("Hellingmeting universeel");
  setModal(true);
  // A close only hides the dialog, so a command still under way when the close arrives keeps its
  // widgets.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // a close during a wait for the unit ends the wait; the close follows the command
  slope::wachtvenster_zetten(this);
  auto* hoofd = new QVBoxLayout(this);
  menubalk = new QMenuBar(this);
  hoofd->setMenuBar(menubalk);

  auto vak = [this](const QString& naam, const char* tekst, QWidget* ouder = nullptr) {
    return maak<QLineEdit>(ouder ? ouder : this, naam, tekst);
  };
  auto knop = [this](const QString& naam, const char* tekst, QWidget* ouder = nullptr) {
    return maak<QPushButton>(ouder ? ouder : this, naam, tekst);
  };
  auto rij = [](QGridLayout* g, int r, QWidget* label, QWidget* veld) {
    g->addWidget(label, r, 0);
    g->addWidget(veld, r, 1);
  };

  auto* boven = new QHBoxLayout;
  // "Meetwaarden"
  auto* meet = new QGroupBox("Meetwaarden", this);
  meet->setObjectName("Frame_meetwaarden");
  auto* mg = new QGridLayout(meet);
  Text2[0] = vak("Text2_0", "", meet);
  Text2[1] = vak("Text2_1", "", meet);
  Text3 = vak("Text3", "5", meet);
  rij(mg, 0, maak<QLabel>(meet, "Label1_0", "Afstand"), Text2[0]);
  rij(mg, 1, maak<QLabel>(meet, "Label1_1", "Helling"), Text2[1]);
  rij(mg, 2, maak<QLabel>(meet, "Label3", "Middeling"), Text3);
  Option1[0] = maak<QRadioButton>(meet, "Option1_0", "In procenten");
  Option1[1] = maak<QRadioButton>(meet, "Option1_1", "In graden");
  // setChecked does not emit clicked, so Option1_Click does not run here and nothing is stored.
  Option1[0]->setChecked(true);
  mg->addWidget(Option1[0], 3, 0);
  mg->addWidget(Option1[1], 3, 1);
  Label9 = maak<QLabel>(meet, "Label9", "Te snel");
  Label9->setStyleSheet("color: red");
  mg->addWidget(Label9, 4, 0);
  boven->addWidget(meet);

  // "Start / Stop"
  auto* startstop = new QGroupBox("Start / Stop", this);
  startstop->setObjectName("Frame_startstop");
  auto* sg = new QVBoxLayout(startstop);
  Command3 = knop("Command3", "Start meting", startstop);
  Command15 = knop("Command15", "Start meting tolm", startstop);
  Command4 = knop("Command4", "Stop meting", startstop);
  Command6 = knop("Command6", "Hoofdmenu", startstop);
  for (auto* k : {Command3, Command15, Command4, Command6}) sg->addWidget(k);
  // Visible only while a recording runs: the start commands show it in place of their own button,
  // and Command4_Click swaps it back.
  Command4->hide();
  boven->addWidget(startstop);

  // "Instel waarden"
  auto* instel = new QGroupBox("Instel waarden", this);
  instel->setObjectName("Frame_instel");
  auto* ig = new QGridLayout(instel);
  // The start texts of this group last until Form_Load, whose van_logica writes the fields of r_.v
  // over them: Text10 then holds field 0 of the pipe's record and Text6 field 24.
  Text10 = vak("Text10", "12", instel);
  Text6 = vak("Text6", "25", instel);
  Text7 = vak("Text7", "1.4", instel);
  Text9 = vak("Text9", "0.5", instel);
  rij(ig, 0, maak<QLabel>(instel, "Label10", "ID"), Text10);
  rij(ig, 1, maak<QLabel>(instel, "Label6", "Lengte streng"), Text6);
  rij(ig, 2, maak<QLabel>(instel, "Label7", "Hartput-sensor"), Text7);
  rij(ig, 3, maak<QLabel>(instel, "Label8", "Vertikale schaal"), Text9);
  Command8 = knop("Command8", "Zet afstand", instel);
  ig->addWidget(Command8, 4, 0, 1, 2);
  boven->addWidget(instel);

  // "Systeem"
  auto* systeem = new QGroupBox("Systeem", this);
  systeem->setObjectName("Frame_systeem");
  auto* yg = new QVBoxLayout(systeem);
  Command1 = knop("Command1", "voorbereiding", systeem);
  Command5 = knop("Command5", "Lees data uit", systeem);
  Command2 = knop("Command2", "Helling j/n", systeem);
  for (auto* k : {Command1, Command5, Command2}) yg->addWidget(k);
  Command5->hide();
  Command2->hide();
  boven->addWidget(systeem);

  // "Opslag gegevens in *.HEL-bestand"
  auto* opslag = new QGroupBox("Opslag gegevens in *.HEL-bestand", this);
  opslag->setObjectName("Frame_opslag");
  auto* og = new QGridLayout(opslag);
  Text8 = vak("Text8", "", opslag);
  Text15 = vak("Text15", "", opslag);
  Text5 = vak("Text5", "", opslag);
  rij(og, 0, maak<QLabel>(opslag, "Label11", "Vastgelegd op:"), Text8);
  rij(og, 1, maak<QLabel>(opslag, "Label15", "Ltot:"), Text15);
  rij(og, 2, maak<QLabel>(opslag, "Label5", "Meetwaarde:"), Text5);
  boven->addWidget(opslag);

  auto* mededeling = new QGroupBox("Mededelingen", this);
  mededeling->setObjectName("Frame_mededelingen");
  auto* dg = new QVBoxLayout(mededeling);
  Text4 = vak("Text4", "", mededeling);
  dg->addWidget(Text4);
  boven->addWidget(mededeling);
  hoofd->addLayout(boven);

  // The device-side recording of the Tolm family.
  auto* apparaat = new QHBoxLayout;
  Frame_bediening = new QGroupBox("Bediening", this);
  Frame_bediening->setObjectName("Frame_bediening");
  auto* bg = new QGridLayout(Frame_bediening);
  // The position of a caption is the index that goes to r_.bediening, so the order cannot change
  // on its own. Command15_Click, for example, sends 2, 0 and 4: "Aanzetten", "Teruguit" and
  // "Initialiseren".
  const char* bediening[] = {"Teruguit", "Elke ... cm", "Aanzetten", "Uitzetten", "Initialiseren", "Vooruit"};
  for (int i = 0; i < 6; ++i) {
    Command9[static_cast<std::size_t>(i)] = knop(QString("Command9_%1").arg(i), bediening[i], Frame_bediening);
    bg->addWidget(Command9[static_cast<std::size_t>(i)], i, 0);
  }
  Text12 = vak("Text12", "10", Frame_bediening);
  // Row 1 puts the field beside button 1, whose caption leaves the number of centimetres open.
  bg->addWidget(Text12, 1, 1);
  apparaat->addWidget(Frame_bediening);

  Frame_status = new QGroupBox("Status hellingmeting", this);
  Frame_status->setObjectName("Frame_status");
  auto* tg = new QGridLayout(Frame_status);
  // Here too the position counts: statustik takes the number of waiting measurements from
  // Text13[1], the row "Metingen".
  const char* status[] = {"Storing", "Metingen", "Elke...cm", "Aan / Uit", "Richting"};
  for (int i = 0; i < 5; ++i) {
    Text13[static_cast<std::size_t>(i)] = vak(QString("Text13_%1").arg(i), "", Frame_status);
    rij(tg, i, maak<QLabel>(Frame_status, QString("Label13_%1").arg(i), status[i]), Text13[static_cast<std::size_t>(i)]);
  }
  apparaat->addWidget(Frame_status);

  Frame_hulpscherm = new QGroupBox("Hulpscherm", this);
  Frame_hulpscherm->setObjectName("Frame_hulpscherm");
  auto* hg = new QGridLayout(Frame_hulpscherm);
  Command14 = knop("Command14", "Lees data uit", Frame_hulpscherm);
  Command13 = knop("Command13", "Status lezen", Frame_hulpscherm);
  Text14 = vak("Text14", "", Frame_hulpscherm);
  Text11 = vak("Text11", "", Frame_hulpscherm);
  hg->addWidget(Command14, 0, 0);
  hg->addWidget(Command13, 0, 1);
  rij(hg, 1, maak<QLabel>(Frame_hulpscherm, "Label14", "m1 laatste meting"), Text14);
  hg->addWidget(Text11, 2, 1);
  apparaat->addWidget(Frame_hulpscherm);

  auto* ijkvak = new QGridLayout;
  Text93 = vak("Text93", "", this);
  rij(ijkvak, 0, maak<QLabel>(this, "Label93", "Huidige ijking"), Text93);
  apparaat->addLayout(ijkvak);
  hoofd->addLayout(apparaat);

  // The plot, with the calibration frame laid over its top-left corner.
  Picture1 = new platform::Tekenbox(this, platform::RGB(255, 255, 255));
  Picture1->setObjectName("Picture1");
  Picture1->setMinimumHeight(200);
  hoofd->addWidget(Picture1, 1);

  Frame91 = new QGroupBox("Voorbereiding", Picture1);
  Frame91->setObjectName("Frame91");
  auto* kg = new QVBoxLayout(Frame91);
  // The indices 1 and 2 follow the two measuring steps; ijking_tonen shows the label that goes
  // with the current step.
  Label98[1] = maak<QLabel>(Frame91, "Label98_1", "Rol de kabel ca 1.5 m op");
  Label98[2] = maak<QLabel>(Frame91, "Label98_2", "Rol de kabel weer ca 1.5 m op");
  Frame96 = new QGroupBox(Frame91);
  Frame96->setObjectName("Frame96");
  auto* fg = new QVBoxLayout(Frame96);
  Picture96 = new platform::Tekenbox(Frame96, platform::RGB(255, 255, 255));
  Picture96->setObjectName("Picture96");
  Picture96->setMinimumSize(240, 90);
  fg->addWidget(Picture96);
  Frame97 = new QGroupBox("Meetresultaten", Frame91);
  Frame97->setObjectName("Frame97");
  auto* rg = new QGridLayout(Frame97);
  const char* resultaat[] = {"Meting 1", "Meting 2", "IJKING"};
  for (int i = 0; i < 3; ++i) {
    Text91[static_cast<std::size_t>(i)] = vak(QString("Text91_%1").arg(i), "", Frame97);
    rij(rg, i, maak<QLabel>(Frame97, QString("Label91_%1").arg(i), resultaat[i]), Text91[static_cast<std::size_t>(i)]);
  }
  Command911 = knop("Command911", "OK, verder", Frame91);
  Command97 = knop("Command97", "Afbreken", Frame91);
  Command92 = knop("Command92", "IJking", Frame91);
  // Hidden and left out of the layout below: Command911_Click runs its handler itself when a
  // measuring phase begins.
  Command92->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Label98[1], Label98[2], Frame96, Frame97, Command911, Command97})
    kg->addWidget(w);
  // No layout places this frame on the picture box, so its position is set by hand here and its
  // size by adjustSize in ijking_tonen.
  Frame91->move(0, 0);
  Frame91->hide();

  // A frame that nothing shows.
  Frame_voorbereiding = new QGroupBox("Voorbereiding", this);
  Frame_voorbereiding->setObjectName("Frame_voorbereiding");
  auto* vg = new QVBoxLayout(Frame_voorbereiding);
  Text1 = vak("Text1", "", Frame_voorbereiding);
  Command7 = knop("Command7", "Sluiten", Frame_voorbereiding);
  vg->addWidget(Text1);
  vg->addWidget(Command7);
  Frame_voorbereiding->hide();

  // Timer1 paces the samples of a recording, Timer2 the status polls of a recording and Timer4
  // those of the calibration. A status tick itself waits 100 ms, so Timer4's polls come further
  // apart than its 50 ms.
  Timer1 = timer(this, "Timer1", 250);
  Timer2 = timer(this, "Timer2", 1000);
  Timer3 = timer(this, "Timer3", 1000);
  Timer4 = timer(this, "Timer4", 50);

  // Menu "Instellingen".
  mnu_instelling = menubalk->addMenu("Instellingen");
  mnu_instelling->setObjectName("mnu_instelling");
  mnu_instellingen_ede7 = mnu_instelling->addMenu("Kavu EDE 7");
  mnu_instellingen_ede7->setObjectName("mnu_instellingen_ede7");
  QMenu* type = mnu_instellingen_ede7->addMenu("Type helling meter");
  type->setObjectName("mnu_instellingen_ede7_type");
  mnu_instellingen_ede7_type_digitaal = type->addAction("Digitaal");
  mnu_instellingen_ede7_type_digitaal->setObjectName("mnu_instellingen_ede7_type_digitaal");
  mnu_instellingen_ede7_type_analoog = type->addAction("Analoog");
  mnu_instellingen_ede7_type_analoog->setObjectName("mnu_instellingen_ede7_type_analoog");
  mnu_instellingen_tolm = mnu_instelling->addMenu("Tolm");
  mnu_instellingen_tolm->setObjectName("mnu_instellingen_tolm");
  QMenu* adres = mnu_instellingen_tolm->addMenu("Adres voor meetwaarde");
  adres->setObjectName("mnu_instellingen_tolm_adres");
  mnu_instellingen_tolm_adres_x[0] = adres->addAction("Helling instant");
  mnu_instellingen_tolm_adres_x[1] = adres->addAction("A/D omzetter(0)");
  for (int i = 0; i < 2; ++i) {
    auto* a = mnu_instellingen_tolm_adres_x[static_cast<std::size_t>(i)];
    a->setObjectName(QString("mnu_instellingen_tolm_adres_x_%1").arg(i));
    a->setCheckable(true);
    // Stored and in use at once, because r_ gets the new value too. The two actions are not in a
    // group, so a click changes the mark of the clicked one alone; mnu_instelling_Click puts both
    // marks right the next time the menu opens.
    connect(a, &QAction::triggered, this, [this, i] {
      platform::SaveSetting(kAppInstant, slope::kSectie, "Tolm meetwaarde", std::to_string(i));
      r_.tolm_meetwaarde = i;
    });
  }
  mnu_instellingen_tolm_adres_x[0]->setChecked(true);
  for (auto* a : {mnu_instellingen_ede7_type_digitaal, mnu_instellingen_ede7_type_analoog}) a->setCheckable(true);
  connect(mnu_instellingen_ede7_type_digitaal, &QAction::triggered, this, [this] {
    // The sampling keeps the choice it read at the window's load.
    platform::SaveSetting(kAppInstant, slope::kSectie, "EDE7 type helling", "digitaal");
    // Both marks are set by hand because the actions are not in a group: a click on the entry
    // already chosen would otherwise clear its mark.
    mnu_instellingen_ede7_type_digitaal->setChecked(true);
    mnu_instellingen_ede7_type_analoog->setChecked(false);
  });
  connect(mnu_instellingen_ede7_type_analoog, &QAction::triggered, this, [this] {
    platform::SaveSetting(kAppInstant, slope::kSectie, "EDE7 type helling", "analoog");
    mnu_instellingen_ede7_type_analoog->setChecked(true);
    mnu_instellingen_ede7_type_digitaal->setChecked(false);
  });
  // The top menu announces itself before a submenu can open, so the address marks are right by the
  // time they are seen.
  connect(mnu_instelling, &QMenu::aboutToShow, this, [this] { mnu_instelling_Click(); });

  // Events.
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
  connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
  connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command911, &QPushButton::clicked, this, [this] { Command911_Click(); });
  connect(Command92, &QPushButton::clicked, this, [this] { Command92_Click(); });
  connect(Command97, &QPushButton::clicked, this, [this] { Command97_Click(); });
  connect(Command7, &QPushButton::clicked, Frame_voorbereiding, &QWidget::hide);
  for (int i = 0; i < 6; ++i)
    connect(Command9[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
  for (int i = 0; i < 2; ++i)
    connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
  connect(Timer4, &QTimer::timeout, this, [this] { Timer4_Timer(); });
  // textEdited comes from the operator's typing and not from setText, so the writes of van_logica
  // do not end up here. The logic may adjust the text; it is written back only when it differs,
  // since setText moves the cursor to the end.
  connect(Text3, &QLineEdit::textEdited, this, [this] {
    r_.v.Text3 = bytes(Text3->text());
    r_.middeling_gewijzigd();
    if (Text3->text() != scherm(r_.v.Text3)) Text3->setText(scherm(r_.v.Text3));
  });
  // Stored at every keystroke; r_ itself gets the new text with the next naar_logica.
  connect(Text7, &QLineEdit::textEdited, this,
          [this] { platform::SaveSetting(kAppInstant, slope::kSectie, "hartput-sensor", bytes(Text7->text())); });
  connect(Text9, &QLineEdit::textEdited, this,
          [this] { platform::SaveSetting(kAppInstant, slope::kSectie, "verticale schaal", bytes(Text9->text())); });
}

frm_helling_instant::~frm_helling_instant() = default;

// True from a successful bestand.openen until bestand.sluiten; closeEvent relies on it to decide
// whether a recording must still be ended.
bool frm_helling_instant::meting_loopt() const { return r_.bestand.is_open(); }

// Call this before the logic uses the fields, as the operator's edits exist only in the widgets
// until then. It overwrites r_.v completely for the fields listed: a value just set in r_.v is
// lost unless van_logica has shown it first.
void frm_helling_instant::naar_logica() {
  auto& v = r_.v;
  v.Text2_0 = bytes(Text2[0]->text());
  v.Text2_1 = bytes(Text2[1]->text());
  v.Text3 = bytes(Text3->text());
  v.Text4 = bytes(Text4->text());
  v.Text5 = bytes(Text5->text());
  v.Text6 = bytes(Text6->text());
  v.Text7 = bytes(Text7->text());
  v.Text8 = bytes(Text8->text());
  v.Text9 = bytes(Text9->text());
  v.Text10 = bytes(Text10->text());
  v.Text11 = bytes(Text11->text());
  v.Text12 = bytes(Text12->text());
  v.Text14 = bytes(Text14->text());
  v.Text15 = bytes(Text15->text());
  v.Text93 = bytes(Text93->text());
  for (std::size_t i = 0; i < 5; ++i) v.Text13[i] = bytes(Text13[i]->text());
  // The logic draws on this surface but does not own it; it remains part of Picture1.
  r_.vlak = &Picture1->vlak();
}

void frm_helling_instant::van_logica() {
  const auto& v = r_.v;
  // Writing only what differs keeps the cursor and selection of a field in which the operator
  // types while the timer ticks come in.
  const auto zet = [](QLineEdit* e, const std::string& t) {
    if (e->text() != scherm(t)) e->setText(scherm(t));
  };
  zet(Text2[0], v.Text2_0);
  zet(Text2[1], v.Text2_1);
  zet(Text3, v.Text3);
  zet(Text4, v.Text4);
  zet(Text5, v.Text5);
  zet(Text6, v.Text6);
  zet(Text7, v.Text7);
  zet(Text8, v.Text8);
  zet(Text9, v.Text9);
  zet(Text10, v.Text10);
  zet(Text11, v.Text11);
  zet(Text12, v.Text12);
  zet(Text14, v.Text14);
  zet(Text15, v.Text15);
  zet(Text93, v.Text93);
  for (std::size_t i = 0; i < 5; ++i) zet(Text13[i], v.Text13[i]);
  // The logic draws on the surface, not on the widget, so the widget has to be told to paint
  // itself again.
  Picture1->update();
}

void frm_helling_instant::Form_Load() {
  laden_ = true;
  const auto& s = Module1::state();
  // the captions in the user's language
  Module1::kapties_vertalen(this, "Hellingmeting universeel");
  // 1.
  if (auto* sc = QApplication::primaryScreen()) setGeometry(sc->availableGeometry());
  // 2.
  if (s.sufrib21) {
    // the notice, a message a line
    std::string tekst;
    for (int regel = 658; regel <= 665; ++regel) tekst += Module1::schermmelding(regel) + "\n";
    platform::MsgBox(tekst + "\n", platform::vbOKOnly);
  }
  // 3.
  r_.instellingen_lezen();
  // soort_hel must be 0 or 1 here: it indexes the two buttons, percent and degrees.
  Option1[static_cast<std::size_t>(r_.soort_hel)]->setChecked(true);
  mnu_instellingen_ede7_type_digitaal->setChecked(r_.ede7_type_helling == "digitaal");
  mnu_instellingen_ede7_type_analoog->setChecked(r_.ede7_type_helling == "analoog");
  // 4.
  if (Module1::klantprofiel::helling_graden() && (s.de_type == 6 || s.de_type == 7)) {
    // The handler is called by hand because setChecked does not emit clicked. It also stores the
    // choice, so what the profile or the unit's type imposes here replaces the stored setting.
    // Type 13 is set to percent below in the same way.
    Option1[1]->setChecked(true);
    Option1_Click(1);
  }
  if (s.de_type == 13) {
    Option1[0]->setChecked(true);
    Option1_Click(0);
  }
  // 5.
  Module1::foto_preview(false, "objfoto.Preview False: ");
  // 6.
  const auto& rw = Module1::records().riool_waarden;
  // Placed after instellingen_lezen, so the pipe's own values win, and before van_logica, which
  // shows them. A naar_logica before that point would replace the settings just read with the
  // start texts of the constructor.
  r_.v.Text6 = rw[24];
  r_.v.Text10 = rw[0];
  van_logica();
  // 7, 8, 9.
  Command2->setVisible(s.de_type == 3);
  // Decides which of the two start buttons there is: Command15 with the unit's own frames when the
  // unit records by itself, Command3 otherwise. They are never both offered.
  const bool apparaat = slope::apparaatmeting(s.de_type);
  for (QWidget* w : std::initializer_list<QWidget*>{Frame_bediening, Frame_status, Frame_hulpscherm, Command15})
    w->setVisible(apparaat);
  Command3->setVisible(!apparaat);
  Label9->hide();
  laden_ = false;
}

void frm_helling_instant::Option1_Click(int index) {
  r_.soort_hel = index;
  platform::SaveSetting(kAppInstant, slope::kSectie, "soort_hel", std::to_string(index));
}

void frm_helling_instant::mnu_instelling_Click() {
  for (std::size_t i = 0; i < 2; ++i)
    mnu_instellingen_tolm_adres_x[i]->setChecked(static_cast<int>(i) == r_.tolm_meetwaarde);
}

// The questions and refusals come first, while nothing has changed yet. Then the distance is set,
// some readings are taken, the axes are drawn and the file is opened; the timer starts only after
// that, so no sample arrives without a file to go to.
void frm_helling_instant::Command3_Click() {
  const auto& s = Module1::state();
  naar_logica();
  // 1, 2, 3.
  if (getal_instant(r_.v.Text6) == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenLengte), platform::vbOKOnly);
    return;
  }
  const std::string pad = slope::opname_pad(s.huidig_inspectiebestand);
  // The number of blocks that the slope file already holds for this ID. With 2 of them the
  // question shows 2 between messages 666 and 667, and any answer but Yes leaves everything as it
  // was.
  const int dubbel = slope::aantal_blokken(pad, r_.v.Text10);
  if (dubbel > 0 && platform::MsgBox(Module1::schermmelding(666) + platform::blanco_teken(dubbel) + Module1::schermmelding(667),
                                     platform::vbYesNo) != platform::vbYes)
    return;
  if (getal_instant(r_.v.Text9) == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenSchaal), platform::vbOKOnly);
    return;
  }
  // 4.
  if (s.de_poort_open) {
    // The distance starts at the pipe length less the "Hartput-sensor" value: a length of 25 and
    // an offset of 1.4 give 23.6, which goes to the unit and into Text8.
    const double waarde = Module1::locale_tekst_naar_getal(r_.v.Text6) - Module1::locale_tekst_naar_getal(r_.v.Text7);
    r_.afstand_zetten(waarde);
    r_.v.Text8 = platform::getal_tekst(waarde);
  }
  // 5.
  r_.v.Text4 = Module1::schermmelding(kStarten);
  // Shown before the wait below for two reasons: the naar_logica after that wait would otherwise
  // put the old widget texts back over Text4 and Text8, and the operator sees at once that the
  // start is under way.
  van_logica();
  Text4->repaint();
  Picture1->vlak().Cls();
  // 6. a few readings first, so that the average starts from the unit's answers
  const bool apparaat = slope::apparaatmeting(s.de_type);
  if (!apparaat) {
    // No tick may take a sample while the loop below reads the unit and metingen is resized.
    Timer1->stop();
    slope::wachten(500);
    // The fields are read again because they may have changed during the wait.
    naar_logica();
    // At least 1, also when the averaging field reads 0. The loop runs from 0 up to and including
    // n, so n + 1 slots are needed: an averaging of 5 takes six readings and slots 0 to 5. The
    // buffer grows when it is too short and is never shortened here.
    const long n = std::max<long>(1, std::lround(Module1::locale_tekst_naar_getal(r_.v.Text3)));
    if (static_cast<long>(r_.metingen.size()) < n + 1) r_.metingen.resize(static_cast<std::size_t>(n + 1), 0.0);
    for (long i = 0; i <= n; ++i) {
      r_.lees_data_uit();
      r_.metingen[static_cast<std::size_t>(i)] = 0;
    }
    // These two types are sampled ten times a second instead of four.
    if (s.de_type == 4 || s.de_type == 10) Timer1->setInterval(100);
  }
  // 7, 8.
  r_.startafstand = r_.v.Text2_0;
  r_.assen_tekenen(50);
  // 9. A slope file that cannot be written starts nothing.
  if (!r_.bestand.openen(pad, r_.v.Text10)) {
    r_.v.Text4.clear();
    van_logica();
    return;
  }
  // 10.
  r_.v.Text4 = Module1::schermmelding(kLoopt);
  van_logica();
  Text4->repaint();
  // 12 before 11: the question is modal and the samples come in meanwhile.
  Timer1->start();
  if (apparaat) Timer2->start();
  Command4->show();
  Command6->hide();
  Command3->hide();
  // Yes triggers the inspection window's own menu item, looked up by name; without that window or
  // that item the answer has no effect.
  if (s.rpp_online == 0 && platform::MsgBox(Module1::schermmelding(668), platform::vbYesNo) == platform::vbYes && inspectie_)
    if (QAction* a = inspectie_->menu("Mnu_streng_RPP_terugrijden_start")) a->trigger();
}

// The timers stop first, so that no tick comes between the last readings. A unit that records by
// itself then gives its last group while the file is still open, and only after the wait is the
// file closed.
void frm_helling_instant::Command4_Click() {
  const auto& s = Module1::state();
  // 1.
  Timer1->stop();
  Timer2->stop();
  Timer3->stop();
  // 2.
  naar_logica();
  if (slope::apparaatmeting(s.de_type)) {
    Command14_Click();
    Command15->show();
  } else {
    Command3->show();
    if (s.de_type == 7 && s.de_poort_open) lid_aanroepen("helling_stop_profiel", [](auto& de) { de.helling_stop_profiel(); });
  }
  // 3, 4, 5.
  slope::wachten(2000);
  // From here on meting_loopt is false, and a close of the window no longer has a recording to
  // end.
  r_.bestand.sluiten();
  Command4->hide();
  // 6, 7.
  if (s.rpp_online == 0 && platform::MsgBox(Module1::schermmelding(669), platform::vbYesNo) == platform::vbYes && inspectie_)
    if (QAction* a = inspectie_->menu("Mnu_streng_RPP_terugrijden_stop")) a->trigger();
  Command6->show();
}

// For a unit that records by itself, "Uitzetten" (3) is sent and the file closed before close(),
// so closeEvent finds no running recording and does not go through Command4_Click.
void frm_helling_instant::Command6_Click() {
  if (slope::apparaatmeting(Module1::state().de_type)) {
    Command9_Click(3);
    r_.bestand.sluiten();
  }
  close();
}

void frm_helling_instant::closeEvent(QCloseEvent* e) {
  // Set before the clean-up starts: Command4_Click waits and asks questions, and a second close
  // arriving meanwhile must not run the clean-up again.
  if (!gesloten_) {
    gesloten_ = true;
    // A recording that still runs ends as "Stop meting" ends it: its last values read out, the
    // unit's recording off, the file closed.
    if (meting_loopt()) {
      Command4_Click();
      if (slope::apparaatmeting(Module1::state().de_type)) Command9_Click(3);
    }
    // Needed without a recording as well: the calibration's Timer4 may be running, and
    // Command4_Click does not stop that one.
    Timer1->stop();
    Timer2->stop();
    Timer4->stop();
    r_.bestand.sluiten();
    slope::previews_aan();
  }
  QDialog::closeEvent(e);
}

// Hides the image viewer while this window is active. It is shown again only if this window hid
// it, so a viewer that was already out of sight stays so. The hooks are tested before each call
// because they may not be set.
void frm_helling_instant::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) {
    auto& h = Module1::haken();
    if (isActiveWindow()) {
      if (h.rpp_view_zichtbaar && h.rpp_view_zetten && h.rpp_view_zichtbaar()) {
        h.rpp_view_zetten(false);
        rpp_verborgen_ = true;
      }
    } else if (rpp_verborgen_ && h.rpp_view_zetten) {
      h.rpp_view_zetten(true);
      rpp_verborgen_ = false;
    }
  }
  QDialog::changeEvent(e);
}

// Sets the same distance as a start does, length less sensor offset, without starting anything.
void frm_helling_instant::Command8_Click() {
  naar_logica();
  r_.afstand_zetten(Module1::locale_tekst_naar_getal(r_.v.Text6) - Module1::locale_tekst_naar_getal(r_.v.Text7));
}

void frm_helling_instant::Command5_Click() {
  naar_logica();
  r_.lees_data_uit();
  van_logica();
  Text2[0]->repaint();
  Text2[1]->repaint();
}

void frm_helling_instant::Command2_Click() {
  if (Module1::state().de_poort_open) lid_aanroepen("helling_wissel", [](auto& de) { de.helling_wissel(); });
}

// The fields go in and come out within each tick, so an edit made during the recording counts from
// the next sample. The flag tik_loopt_ is shared with the status ticks of Timer2 and Timer4.
void frm_helling_instant::Timer1_Timer() {
  slope::tik_draaien(tik_loopt_, [this] {
    naar_logica();
    r_.tik();
    van_logica();
  });
}

// The start for a unit that records by itself. Unlike Command3_Click it takes no readings
// beforehand: the start distance is the full length from Text6, while Text8 and the unit get the
// length less the sensor offset.
void frm_helling_instant::Command15_Click() {
  const auto& s = Module1::state();
  naar_logica();
  const double L = getal_instant(r_.v.Text6), sensor = getal_instant(r_.v.Text7);
  if (L == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenLengte), platform::vbOKOnly);
    return;
  }
  if (getal_instant(r_.v.Text9) == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenSchaal), platform::vbOKOnly);
    return;
  }
  if (s.de_poort_open) r_.afstand_zetten(L - sensor);
  r_.v.Text11 = "0";
  r_.v.Text14 = "0";
  r_.v.Text2_0 = r_.v.Text6;
  r_.v.Text8 = platform::getal_tekst(L - sensor);
  r_.startafstand = r_.v.Text6;
  r_.assen_tekenen(10);
  // Opened before the unit is told to record: if this fails, none of the three commands below is
  // sent and the start button stays in place.
  if (!r_.bestand.openen(slope::opname_pad(s.huidig_inspectiebestand), r_.v.Text10)) {
    van_logica();
    return;
  }
  Command15->hide();
  Command4->show();
  van_logica();
  Command9_Click(2);
  Command9_Click(0);
  Command9_Click(4);
  r_.v.Text4 = Module1::schermmelding(kLoopt);
  van_logica();
  Text4->repaint();
  Timer2->setInterval(1000);
  Timer2->start();
  Command6->hide();
}

void frm_helling_instant::Command9_Click(int index) {
  r_.bediening(index);
}

void frm_helling_instant::Command13_Click() {
  naar_logica();
  r_.status_lezen();
  van_logica();
}

void frm_helling_instant::Command14_Click() {
  naar_logica();
  // Asked relative to this window, so the answer is whether the calibration frame is open, even
  // when the window itself is not on screen.
  r_.ijking_zichtbaar = Frame91->isVisibleTo(this);
  const auto u = r_.groep_uitlezen();
  van_logica();
  // A group that cannot be placed ends the polling: the operator starts again.
  if (u.soort == slope::Groepuitkomst::Soort::verkeerd_begin) {
    // Only the polling ends. Nothing is closed here, so a recording is still finished through
    // "Stop meting" or the closing of the window.
    Timer2->stop();
    Timer4->stop();
  }
}

// The Tolm unit's status read, and its group read out once the status figure passes `drempel`.
void frm_helling_instant::statustik(int drempel) {
  // The order matters: Command13_Click brings the fresh status into Text13, and only then is the
  // count compared. It must exceed the threshold: with 50, a count of 50 waits for the next tick
  // and 51 is read out.
  slope::tik_draaien(tik_loopt_, [this, drempel] {
    Command13_Click();
    slope::wachten(100);
    if (getal_instant(bytes(Text13[1]->text())) > drempel) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      Command14_Click();
      QApplication::restoreOverrideCursor();
    }
  });
}

void frm_helling_instant::Timer2_Timer() { statustik(50); }

// The calibration fetches a group from 16 measurements on, where a recording waits for 51.
void frm_helling_instant::Timer4_Timer() { statustik(15); }

// ---- the calibration ---------------------------------------------------------------------------

void frm_helling_instant::kop_tekenen(bool rechts) {
  // All coordinates are fractions of the surface, so the sketch follows the size of the box.
  auto& p = Picture96->vlak();
  p.Cls();
  const double W = p.ScaleWidth(), H = p.ScaleHeight();
  p.Line(0.05 * W, 0.85 * H, 0.95 * W, 0.85 * H);  // the plate
  p.Circle(0.35 * W, 0.75 * H, 0.08 * H);
  p.Circle(0.65 * W, 0.75 * H, 0.08 * H);
  p.Line(0.28 * W, 0.45 * H, 0.72 * W, 0.67 * H, std::nullopt, platform::Vorm::B);  // the body
  // The head touches the body on either side: on a width of 240 the body runs from 67.2 to 172.8,
  // the left head from 43.2 to 67.2 and the right one from 172.8 to 196.8.
  const double x = rechts ? 0.72 * W : 0.18 * W;
  p.Line(x, 0.4 * H, x + 0.1 * W, 0.6 * H, std::nullopt, platform::Vorm::BF);  // the camera head
  Picture96->update();
}

// Derives from the current step what the calibration frame shows, so it has to run after every
// change of ijking_. In the step `dicht` the frame is hidden and the rest is left as it was.
void frm_helling_instant::ijking_tonen() {
  using S = slope::Ijking::Stap;
  const S stap = ijking_.stap();
  Frame91->setVisible(stap != S::dicht);
  if (stap == S::dicht) return;
  Frame91->raise();
  Frame91->adjustSize();
  Label98[1]->setVisible(stap == S::meting1);
  Label98[2]->setVisible(stap == S::meting2);
  Frame96->setVisible(stap == S::plaat || stap == S::gedraaid);
  Frame97->setVisible(stap == S::resultaat);
  if (stap == S::plaat || stap == S::gedraaid) {
    Frame96->setTitle(stap == S::plaat ? "Zet de motorwagen op een vlakke plaat" : "Draai de motorwagen 180 graden");
    kop_tekenen(stap == S::gedraaid);
  }
  Text91[0]->setText(scherm(ijking_.meting1));
  Text91[1]->setText(scherm(ijking_.meting2));
  Text91[2]->setText(scherm(ijking_.uitkomst));
}

// ijking_ decides by the unit's type whether there is a calibration; if it refuses, nothing is
// shown. The field then gets the stored calibration, or stays empty when none was stored.
void frm_helling_instant::Command1_Click() {
  if (!ijking_.openen(Module1::state().de_type)) return;
  Text93->setText(scherm(platform::GetSetting(kAppInstant, slope::kSectie, "ijking_tolm", "")));
  ijking_tonen();
}

// Passes the slope now on screen to ijking_ and carries out what comes back. The polling stops
// before the new step is shown, and `opgeslagen` has a value only when there is a calibration to
// show. A new phase starts last, because Command92_Click sets Text93 to 0 and restarts the
// polling.
void frm_helling_instant::Command911_Click() {
  const auto g = ijking_.verder(bytes(Text2[1]->text()));
  if (g.fase_eindigt) Timer4->stop();
  if (g.opgeslagen) Text93->setText(scherm(*g.opgeslagen));
  ijking_tonen();
  if (g.fase_begint) Command92_Click();
}

void frm_helling_instant::Command92_Click() {
  Text93->setText("0");
  // A length that reads as 0 is replaced by 1, so the measuring phase does not run with an empty
  // length.
  if (getal_instant(bytes(Text6->text())) == 0) Text6->setText("1");
  Text12->setText("10");
  Command9_Click(0);
  Command9_Click(2);
  Command9_Click(1);
  Command9_Click(4);
  Timer4->start();
}

void frm_helling_instant::Command97_Click() {
  // Stopped before the calibration is dropped, so that no further group is read out for it.
  Timer4->stop();
  ijking_.afbreken();
  ijking_tonen();
  // The stored calibration is in use again: an abort never leaves 0 behind.
  Text93->setText(scherm(platform::GetSetting(kAppInstant, slope::kSectie, "ijking_tolm", "")));
}
