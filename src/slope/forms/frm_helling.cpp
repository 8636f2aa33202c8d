/*
 * Lists the slope measurements of the current inspection file, draws the chosen one as a graph,
 * and prints or exports them. The logic object h_ holds the entries, texts and options:
 * naar_logica copies the controls into it, van_logica and lijsten_tonen copy it back. List1_Click
 * is the central path, as it looks up the data of one entry, calculates and draws; scaling,
 * printing and the right mouse button go through it too. Drawing goes to whatever
 * h_.uitvoer_object points at, so printing has to hand the target back to the screen afterwards.
 * The functions at the end keep one shared viewer, activate it, and tie it to the inspection
 * window's menu and to report printing.
 */
#include "slope/forms/frm_helling.h"

#include "platform/forms/invoer_dicht.h"
#include "platform/lange_actie.h"
#include "slope/forms/besturing.h"
#include "slope/forms/hel_form3.h"
#include "slope/forms/waterstand_export.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/rapportuitvoer.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/forms/regelmaat.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/open_venster.h"
#include "platform/forms/tekenbox.h"
#include "platform/printer.h"
#include "platform/settings.h"

namespace {

// The entry of the most characters, which the list takes for its widest.
std::size_t breedste_rij(const std::vector<std::string>& teksten) {
  // An empty list gives 0 as well, so a caller must test for empty before using the result as an
  // index. Of equally long entries the first wins: lengths 3, 7, 7 give 1.
  std::size_t b = 0;
  for (std::size_t i = 1; i < teksten.size(); ++i)
    if (teksten[i].size() > teksten[b].size()) b = i;
  return b;
}

}  // namespace

namespace {

// Number of the screen message shown when there is no current inspection file.
constexpr int kGeenBestand = 79;

using slope::bytes;
using slope::maak;
using slope::scherm;

// The rows selected in a list, read from its selection's ranges at once: asking each row would
// go through every range for each of them.
std::vector<bool> gekozen_rijen(const QListWidget* lijst) {
  // One flag per row of the list. The bounds in the loop below keep a range that reaches outside
  // the rows from writing past the end of the flags.
  std::vector<bool> uit(static_cast<std::size_t>(lijst->count()), false);
  for (const QItemSelectionRange& r : lijst->selectionModel()->selection())
    for (int i = std::max(r.top(), 0); i <= r.bottom() && i < lijst->count(); ++i) uit[static_cast<std::size_t>(i)] = true;
  return uit;
}

}  // namespace

// The inspection window must already have its TreeView1, because h_ keeps the address of that
// tree. The settings are read after the controls are made, and the captions are translated after
// that.
frm_helling::frm_helling(Frm_inspectie& inspectie, QWidget* parent) : QWidget(parent), inspectie_(inspectie) {
  setObjectName("frm_helling");
  setWindowTitle("Hellingmeting");
  auto* hoofd = new QHBoxLayout(this);
  menubalk = new QMenuBar(this);
  hoofd->setMenuBar(menubalk);
  stop = menubalk->addAction("Sluiten");
  stop->setObjectName("stop");
  connect(stop, &QAction::triggered, this, [this] { stop_Click(); });
  auto* links = new QVBoxLayout;
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(553)));
  List2 = new QListWidget(this);
  List2->setObjectName("List2");
  // tens of thousands of measurements lay out at once: every entry is one line
  platform::rijen_als_regels(List1, [this] { return static_cast<int>(breedste_rij(getoond1_)); });
  // The widest row is looked up in the texts last shown, so getoond1_ and getoond2_ must stay in
  // step with the rows of their lists; lijsten_tonen keeps them so.
  platform::rijen_als_regels(List2, [this] { return static_cast<int>(breedste_rij(getoond2_)); });
  auto drukknop = [this](const char* naam, const char* tekst) { return maak<QPushButton>(this, naam, tekst); };
  Command9 = drukknop("Command9", "Het gewenste ID");
  Command2 = drukknop("Command2", "Naar printer");
  Command5 = drukknop("Command5", "Alles printen");
  Command4 = drukknop("Command4", "Automatisch uitschalen");
  stoppen = drukknop("stoppen", "Sluit venster");
  Option2[0] = maak<QRadioButton>(this, "Option2_0", "Alle hellingen");
  Option2[1] = maak<QRadioButton>(this, "Option2_1", "Laatste helling");
  Option2[1]->setChecked(true);
  links->addWidget(List1, 3);
  links->addWidget(List2, 1);
  links->addWidget(Command9);
  auto* afdruk = new QGridLayout;
  afdruk->addWidget(Command2, 0, 0);
  afdruk->addWidget(Command5, 0, 1);
  afdruk->addWidget(Option2[0], 1, 0);
  afdruk->addWidget(Option2[1], 1, 1);
  afdruk->addWidget(Command4, 2, 0);
  afdruk->addWidget(stoppen, 2, 1);
  links->addLayout(afdruk);

  auto* schaal = new QGroupBox(this);
  auto* schaalvak = new QGridLayout(schaal);
  const char* opties[] = {"Deze grafiek schalen", "Uitgeschaald", "Vaste stappen", "Vaste schaal"};
  auto vak = [this](const char* naam, const char* tekst) { return maak<QLineEdit>(this, naam, tekst); };
  Text2 = vak("Text2", "");
  Text3 = vak("Text3", "");
  Text5 = vak("Text5", "500");
  Text4 = vak("Text4", "500");
  // Row i pairs a scale option with the box of its range. Mind the order: option 2, the fixed
  // steps, goes with Text5 and option 3, the fixed scale, with Text4.
  const std::array<QLineEdit*, 4> bereik{Text2, Text3, Text5, Text4};
  for (int i = 0; i < 4; ++i) {
    // Radio buttons exclude each other among children of one parent. These four have the group box
    // as parent, which keeps them apart from the print choice in Option2.
    Option1[static_cast<std::size_t>(i)] = maak<QRadioButton>(schaal, QString("Option1_%1").arg(i), opties[i]);
    schaalvak->addWidget(Option1[static_cast<std::size_t>(i)], i, 0);
    schaalvak->addWidget(bereik[static_cast<std::size_t>(i)], i, 1);
  }
  Option1[2]->setChecked(true);
  links->addWidget(schaal);

  auto* instellingen = new QGridLayout;
  Text11 = vak("Text11", "0.05");
  Text12 = vak("Text12", "1");
  Text9_0 = vak("Text9_0", "");
  Text9_1 = vak("Text9_1", "");
  Text1 = vak("Text1", "");
  // The next free row, shared by reference with vink and knop below, so the order of the calls is
  // the order on screen: the five boxes take rows 0 to 4, the nine check boxes 5 to 13 and the
  // buttons 14 to 18.
  int rij = 0;
  for (auto [naam, label, t] : {std::tuple{"Label3", "Kantlijn", Text11}, std::tuple{"Label4", "Lijndikte", Text12},
                                std::tuple{"Label2_0", "BOB knoop 1", Text9_0}, std::tuple{"Label2_1", "BOB knoop 2", Text9_1},
                                std::tuple{"Label1", "Buislengte", Text1}}) {
    instellingen->addWidget(maak<QLabel>(this, naam, label), rij, 0);
    instellingen->addWidget(t, rij++, 1);
  }
  auto vink = [this, instellingen, &rij](const char* naam, const char* tekst, bool aan) {
    auto* c = maak<QCheckBox>(this, naam, tekst);
    c->setChecked(aan);
    instellingen->addWidget(c, rij++, 0, 1, 2);
    return c;
  };
  Check5 = vink("Check5", "Vooruit gemeten", false);
  Check4 = vink("Check4", "Horizontaal", false);
  Check6 = vink("Check6", "Ruwe data", false);
  Check8 = vink("Check8", "Lengte=lengte meting ipv streng", false);
  Check9 = vink("Check9", "Opschot tonen", true);
  Check3 = vink("Check3", "Tabel printen", false);
  Check7 = vink("Check7", "Script voor AutoCad 14+", false);
  Check1 = vink("Check1", "Voeglijnen", false);
  Check2 = vink("Check2", "Hoek buizen", false);
  // A button made here starts disabled; the three enabled below are the ones connected to a
  // handler further on.
  auto knop = [this, instellingen, &rij](const char* naam, const char* tekst) {
    auto* k = maak<QPushButton>(this, naam, tekst);
    k->setEnabled(false);
    instellingen->addWidget(k, rij++, 0, 1, 2);
    return k;
  };
  Command1 = knop("Command1", "Voeglijnen");
  Command3 = knop("Command3", "Hoek buizen");
  Command10 = knop("Command10", "Edit");
  Command7 = knop("Command7", "Grafieken aan elkaar");
  Command6 = knop("Command6", "RMB-bestand");
  Command6->setEnabled(true);
  Command1->setEnabled(true);
  Command10->setEnabled(true);
  // The edit strip belongs to no layout. Command10_Click places it over its own button, so it
  // needs a size set by hand and a filled background that hides the controls beneath it.
  Picture3 = new QFrame(this);
  Picture3->setObjectName("Picture3");
  static_cast<QFrame*>(Picture3)->setFrameShape(QFrame::Box);
  Picture3->setAutoFillBackground(true);
  auto* bewerk = new QHBoxLayout(Picture3);
  Text13 = maak<QLineEdit>(Picture3, "Text13", "");
  Command11 = maak<QPushButton>(Picture3, "Command11", "Sla op");
  bewerk->addWidget(Text13, 1);
  bewerk->addWidget(Command11);
  Picture3->resize(520, Picture3->sizeHint().height());
  Picture3->hide();
  links->addLayout(instellingen);
  // The column of lists, buttons and settings scrolls where the screen is lower than it: every
  // control stays reachable and is seen when the focus comes to it, on the smallest screen too.
  auto* kolom = new QWidget;
  kolom->setObjectName("kolom");
  // Setting the layout makes kolom the parent of the controls in it, which were made as children
  // of this window. From here on they scroll with the column.
  kolom->setLayout(links);
  auto* kolomvlak = new QScrollArea(this);
  kolomvlak->setObjectName("kolomvlak");
  kolomvlak->setFrameShape(QFrame::NoFrame);
  kolomvlak->setWidgetResizable(true);
  kolomvlak->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kolomvlak->setWidget(kolom);
  // as wide as the column needs in the language shown, its captions translated after it is made
  struct Breedte : QObject {
    QScrollArea* vlak;
    explicit Breedte(QScrollArea* v) : QObject(v), vlak(v) {}
    // A layout request reaches the column when the size its controls need has changed, for
    // instance by a longer caption. Room for the vertical scroll bar is always added, as sideways
    // scrolling is off and the bar would otherwise cover the controls. Returning false lets the
    // event go on to the column.
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)
        vlak->setMinimumWidth(static_cast<QWidget*>(o)->minimumSizeHint().width() + vlak->verticalScrollBar()->sizeHint().width());
      return false;
    }
  };
  // The filter is a child of the scroll area and is deleted with it. The width is also set once
  // directly below, for the time before the first event arrives.
  kolom->installEventFilter(new Breedte(kolomvlak));
  kolomvlak->setMinimumWidth(kolom->minimumSizeHint().width() + kolomvlak->verticalScrollBar()->sizeHint().width());
  hoofd->addWidget(kolomvlak, 1);

  Picture1 = new platform::Tekenbox(this, platform::RGB(255, 255, 255));
  Picture1->setObjectName("Picture1");
  Picture1->setMinimumSize(400, 300);
  hoofd->addWidget(Picture1, 3);

  // The logic keeps pointers and callbacks into the inspection window here, so that window has to
  // outlive the use of h_.
  h_.boom = &inspectie_.TreeView1->boom();
  h_.boomrijen = [this](platform::Knoop* k) { inspectie_.boomrijen().lees_waarnemingen_in(k); };
  h_.bytemonsters_verversen = [](const std::string& pad) { slope::bytemonsters_via_venster(pad); };
  slope::waterstand_export_koppelen(*this);

  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { List1_Click(List1->row(i)); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { automatisch_uitschalen(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(stoppen, &QPushButton::clicked, this, [this] { sluiten(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  // The new state must be in h_ before the measurements are listed again, hence naar_logica first.
  connect(Check8, &QCheckBox::clicked, this, [this] {
    naar_logica();
    h_.Command8_Click_HEL();
    lijsten_tonen();
  });
  // The clicked signal comes from the user and not from setChecked, so a report that sets this box
  // for its own run does not change the stored setting. This is also the one place that stores it:
  // instellingen_bewaren leaves it out.
  connect(Check9, &QCheckBox::clicked, this, [](bool aan) {
    platform::SaveSetting("Kartodeel_EN", "frm_helling", "Opschot tonen", aan ? "1" : "0");
  });
  // Choosing the common range while none is filled in works it out first. The setChecked at the
  // end of automatisch_uitschalen gives no clicked signal, so this does not call itself again.
  connect(Option1[1], &QRadioButton::clicked, this, [this] {
    if (Module1::locale_tekst_naar_getal(bytes(Text3->text())) == 0) automatisch_uitschalen();
  });
  List1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(List1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (auto* i = List1->itemAt(p)) List1_rechts(List1->row(i), QGuiApplication::keyboardModifiers());
  });
  instellingen_lezen();
  Module1::kapties_vertalen(this, "Presentatie metingen");
  connect(Picture1, &platform::Tekenbox::MouseUp, this, [this](int, double x, double) { Picture1_MouseUp(x); });
}

namespace {
// Both settings methods use this application and section; a key renamed in the one must be renamed
// in the other, or the stored value is lost.
constexpr const char* kApp = "Kartodeel_EN";
constexpr const char* kSectie = "frm_helling";
}  // namespace

void frm_helling::instellingen_lezen() {
  auto lees = [](const char* sleutel, const char* standaard) { return platform::GetSetting(kApp, kSectie, sleutel, standaard); };
  // a box's setting other than 0 or 1 reads 0
  auto vinkje = [&](QCheckBox* c, const char* sleutel, const char* standaard) { c->setChecked(lees(sleutel, standaard) == "1"); };
  const std::string keuze = lees("Helling_Uitschalen", "2");
  // Only a single character from 0 to 3 counts, so it can serve as an index into Option1. An empty
  // text, "7" or "12" falls back to 2, the fixed steps. The customer profile on the next line
  // overrules the stored choice.
  int optie = keuze.size() == 1 && keuze[0] >= '0' && keuze[0] <= '3' ? keuze[0] - '0' : 2;
  if (Module1::klantprofiel::helling_uitgeschaald()) optie = 1;
  Option1[static_cast<std::size_t>(optie)]->setChecked(true);
  vinkje(Check5, "Helling_check5", "0");
  vinkje(Check3, "Helling_check3", "0");
  vinkje(Check4, "Helling_check4", "0");
  vinkje(Check6, "Helling_check6", "0");
  vinkje(Check7, "Helling_check7", "0");
  vinkje(Check9, "Opschot tonen", "1");
  Text11->setText(scherm(lees("Helling_text11", "0.05")));
  Text4->setText(scherm(lees("Helling_text4", "500")));
  // Reading the number and writing it out again puts the stored text into the program's own number
  // form before it is shown.
  Text12->setText(scherm(Module1::getal_naar_tekst(Module1::getal_lezen(lees("Hel_lijndikte", "1")))));
  Option2[0]->setChecked(lees("Helling_option2_0", "False") == "True");
  Option2[1]->setChecked(lees("Helling_option2_1", "True") == "True");
  h_.marge_boven = Module1::getal_lezen(platform::GetSetting(kApp, "frm_tekst", "1 op 1 marge boven", "2.5"));
}

void frm_helling::instellingen_bewaren() {
  auto bewaar = [](const char* sleutel, const std::string& waarde) { platform::SaveSetting(kApp, kSectie, sleutel, waarde); };
  std::string optie;
  for (int i = 0; i < 4 && optie.empty(); ++i)
    if (Option1[static_cast<std::size_t>(i)]->isChecked()) optie = std::to_string(i);
  bewaar("Hel_lijndikte", bytes(Text12->text()));
  bewaar("Helling_Uitschalen", optie);
  bewaar("Helling_check5", Check5->isChecked() ? "1" : "0");
  bewaar("Helling_check3", Check3->isChecked() ? "1" : "0");
  bewaar("Helling_check4", Check4->isChecked() ? "1" : "0");
  bewaar("Helling_check6", Check6->isChecked() ? "1" : "0");
  bewaar("Helling_check7", Check7->isChecked() ? "1" : "0");
  bewaar("Helling_text11", bytes(Text11->text()));
  bewaar("Helling_text5", bytes(Text5->text()));
  bewaar("Helling_text4", bytes(Text4->text()));
  bewaar("Helling_option2_0", Option2[0]->isChecked() ? "True" : "False");
  bewaar("Helling_option2_1", Option2[1]->isChecked() ? "True" : "False");
}

// Clearing uitgeschaald makes the next automatic scaling calculate afresh. The selected row of the
// inspection tree is shown again, as it is when the viewer loses the focus.
void frm_helling::closeEvent(QCloseEvent* e) {
  h_.uitgeschaald = false;
  instellingen_bewaren();
  boomknoop_tonen();
  QWidget::closeEvent(e);
}

void frm_helling::sluiten() {
  // Its frame in the main window closes with it, which would otherwise stay behind empty.
  if (auto* blad = qobject_cast<QMdiSubWindow*>(parentWidget())) blad->close();
  else close();
}

// The menu entry does more than the button "Sluit venster", which just closes: it also clears the
// program-wide opgestart.
void frm_helling::stop_Click() {
  h_.uitgeschaald = false;
  sluiten();
  Module1::state().opgestart = false;
}

void frm_helling::boomknoop_tonen() {
  // While the program shuts down the inspection tree may already be half torn down.
  if (Module1::state().afsluiten_bezig) return;
  if (!inspectie_.TreeView1) return;
  platform::Boom& boom = inspectie_.TreeView1->boom();
  // Acts as a click on the selected node, so that the inspection window reads its own row again.
  // With nothing selected nothing happens.
  if (platform::Knoop* k = boom.ExtractNode(boom.Selected())) inspectie_.TreeView1_NodeClick(k);
}

void frm_helling::gedeactiveerd() {
  boomknoop_tonen();
  // The image viewer returns only if Form_Activate was what hid it; the flag is cleared first, so
  // it is brought back once.
  if (rpp_verborgen_) {
    rpp_verborgen_ = false;
    Module1::haken().rpp_view_zetten(true);
  }
}

void frm_helling::automatisch_uitschalen() {
  // A common range already worked out stays in force until a close clears the flag.
  if (h_.uitgeschaald) return;
  Text2->clear();
  Text3->clear();
  if (h_.List1.items.empty()) return;
  // The common range is the largest of all: a smaller one would let the others overflow it.
  double grootste = 0;
  for (int i = 0; i < static_cast<int>(h_.List1.items.size()); ++i) {
    // Each entry in turn becomes the only chosen one. lijsten_tonen has to pass that to the list
    // widget before List1_Click, whose naar_logica reads the selection back from the widget and
    // would otherwise restore the old one.
    for (auto& e : h_.List1.items) e.gekozen = false;
    h_.List1.items[static_cast<std::size_t>(i)].gekozen = true;
    lijsten_tonen();
    List1_Click(i);
    // After the click h_.Text2 holds the range of this one entry. Ranges of 120, 300 and 250 leave
    // 300 for Text3. The flag goes up after the loop, so the entries are measured with it off.
    grootste = std::max(grootste, slope::helling_getal(h_.Text2));
  }
  Text3->setText(scherm(Module1::getal_naar_tekst(grootste)));
  h_.uitgeschaald = true;
  Option1[1]->setChecked(true);
}

void frm_helling::List1_rechts(int index, Qt::KeyboardModifiers toetsen) {
  auto& s = Module1::state();
  // The flag is program-wide and holds for this one click, so a later normal click draws without
  // it.
  s.met_max_waterstand = true;
  List1_Click(index);
  s.met_max_waterstand = false;
  // The keypad bit is dropped because the comparisons below are exact: Shift alone or Ctrl alone
  // does something, the two together do nothing.
  toetsen &= ~Qt::KeypadModifier;
  if (toetsen == Qt::ShiftModifier) {
    if (h_.vlak_trekken()) {
      lijsten_tonen();
      if (h_.List1.huidig >= 0) List1_Click(h_.List1.huidig);
    }
  } else if (toetsen == Qt::ControlModifier) {
    if (h_.origineel_terugzetten()) lijsten_tonen();
  }
}

void frm_helling::Command1_Click() {
  if (List1->count() == 0) return;
  // The shift adds up and is not set back here: three clicks move it by 150 from where it was.
  h_.voeglijn_verschuiving += 50;
  tekenen();
}

void frm_helling::Command10_Click() {
  naar_logica();
  const auto kop = h_.kopregel();
  // Without a header line the text of the current entry is offered for editing instead.
  Text13->setText(scherm(kop ? *kop : h_.List1.huidige_tekst()));
  // The button lies in a scrolling column, so its place in the window is worked out at each click.
  Picture3->move(Command10->mapTo(this, QPoint(0, 0)));
  Picture3->raise();
  Picture3->show();
}

void frm_helling::Command11_Click() {
  naar_logica();
  Picture3->hide();
  // The strip has gone by now, whether or not the saving succeeds; the lists are refreshed just
  // when the header line was stored.
  if (h_.kopregel_opslaan(bytes(Text13->text()))) lijsten_tonen();
}

// The controls win over h_: whatever the logic changed and did not show first is overwritten here.
// A method that changes texts or choices in h_ must therefore call van_logica or lijsten_tonen
// before the next call of this one.
void frm_helling::naar_logica() {
  for (int i = 0; i < 4; ++i)
    if (Option1[static_cast<std::size_t>(i)]->isChecked()) h_.Option1 = i;
  h_.Text2 = bytes(Text2->text());
  h_.Text3 = bytes(Text3->text());
  h_.Text4 = bytes(Text4->text());
  h_.Text5 = bytes(Text5->text());
  h_.Text11 = bytes(Text11->text());
  h_.Text12 = bytes(Text12->text());
  h_.Text9[0] = bytes(Text9_0->text());
  h_.Text9[1] = bytes(Text9_1->text());
  h_.Check4 = Check4->isChecked();
  h_.Check5 = Check5->isChecked();
  h_.Check6 = Check6->isChecked();
  h_.Check8 = Check8->isChecked();
  h_.Check9 = Check9->isChecked();
  h_.Check3 = Check3->isChecked();
  h_.Check1 = Check1->isChecked();
  h_.Check2 = Check2->isChecked();
  h_.Check7 = Check7->isChecked();
  h_.Text1 = bytes(Text1->text());
  // The selection is copied by position, which relies on the rows of List1 standing in the order
  // of h_.List1.items. The loop stops at the shorter of the two.
  const std::vector<bool> gekozen = gekozen_rijen(List1);
  for (std::size_t i = 0; i < gekozen.size() && i < h_.List1.items.size(); ++i) h_.List1.items[i].gekozen = gekozen[i];
}

// Shows the fields listed here and the lists. Text3 and Text4 are not written back, so a range
// typed there stays.
void frm_helling::van_logica() {
  Text2->setText(scherm(h_.Text2));
  Text5->setText(scherm(h_.Text5));
  Text9_0->setText(scherm(h_.Text9[0]));
  Text9_1->setText(scherm(h_.Text9[1]));
  Text1->setText(scherm(h_.Text1));
  Check4->setChecked(h_.Check4);
  lijsten_tonen();
}

void frm_helling::lijsten_tonen() {
  // Silences the list widget until the method returns; lijst_bezig in addition makes List1_Click
  // return at once if it is reached meanwhile.
  const QSignalBlocker stil(List1);
  // The list is brought up to date with its selection: no entry runs meanwhile. Each
  // measurement of a run over all of them changes one entry, so only what changed is redone.
  lijst_bezig = true;
  const std::size_t breedte_voor = getoond1_.empty() ? 0 : getoond1_[breedste_rij(getoond1_)].size();
  // A list shown anew takes all its entries in one insertion: one at a time, the list would take
  // in, signal and lay out each of them on its own.
  const bool opnieuw = List1->count() != static_cast<int>(getoond1_.size()) || getoond1_.size() != h_.List1.items.size();
  // The list is rebuilt when the number of entries has changed. With an equal number the rows
  // stay, and the loop below replaces just the texts that differ.
  if (opnieuw) {
    List1->clear();
    getoond1_.clear();
    getoond1_.reserve(h_.List1.items.size());
    QStringList rijen;
    rijen.reserve(static_cast<qsizetype>(h_.List1.items.size()));
    for (const auto& e : h_.List1.items) {
      rijen.push_back(scherm(e.tekst));
      getoond1_.push_back(e.tekst);
    }
    List1->addItems(rijen);
  }
  // Read after a possible rebuild, which leaves no row selected; the chosen entries then count as
  // changed and are selected again.
  const std::vector<bool> gekozen = gekozen_rijen(List1);
  bool keuze_anders = false;
  for (int i = 0; i < List1->count(); ++i) {
    const auto& e = h_.List1.items[static_cast<std::size_t>(i)];
    if (!opnieuw && getoond1_[static_cast<std::size_t>(i)] != e.tekst) {
      List1->item(i)->setText(scherm(e.tekst));
      getoond1_[static_cast<std::size_t>(i)] = e.tekst;
    }
    keuze_anders = keuze_anders || gekozen[static_cast<std::size_t>(i)] != e.gekozen;
  }
  // An entry grown wider than the widest before it widens every row, so that it can be scrolled to
  // its end.
  if (!getoond1_.empty() && getoond1_[breedste_rij(getoond1_)].size() != breedte_voor) List1->doItemsLayout();
  // The selection set at once, one range per run of chosen entries: selected one by one, each
  // entry would stay a range of its own, and every later look at the selection goes through them.
  if (keuze_anders) {
    QItemSelection keuze;
    const int n = List1->count();
    // Walks from one run of chosen entries to the next. With 1, 2, 3 and 6 chosen, i and j give
    // the ranges 1 to 3 and 6 to 6.
    for (int i = 0; i < n;) {
      if (!h_.List1.items[static_cast<std::size_t>(i)].gekozen) {
        ++i;
        continue;
      }
      int j = i;
      while (j + 1 < n && h_.List1.items[static_cast<std::size_t>(j + 1)].gekozen) ++j;
      keuze.select(List1->model()->index(i, 0), List1->model()->index(j, 0));
      i = j + 1;
    }
    // Replaces the whole selection, so an empty one clears it.
    List1->selectionModel()->select(keuze, QItemSelectionModel::ClearAndSelect);
  }
  // Moves the current row without touching the selection just set.
  if (h_.List1.huidig >= 0 && h_.List1.huidig < List1->count()) List1->setCurrentRow(h_.List1.huidig, QItemSelectionModel::NoUpdate);
  // The pipe lines only grow while the list stays; anything else is shown anew.
  const auto& regels = h_.List2.items;
  // The length is tested before the texts are compared, since std::equal reads as many elements
  // from regels as getoond2_ has.
  if (List2->count() != static_cast<int>(getoond2_.size()) || getoond2_.size() > regels.size() ||
      !std::equal(getoond2_.begin(), getoond2_.end(), regels.begin(), [](const std::string& a, const slope::Lijst::Item& b) { return a == b.tekst; })) {
    List2->clear();
    getoond2_.clear();
  }
  QStringList nieuwe_regels;
  for (std::size_t i = getoond2_.size(); i < regels.size(); ++i) {
    nieuwe_regels.push_back(scherm(regels[i].tekst));
    getoond2_.push_back(regels[i].tekst);
  }
  if (!nieuwe_regels.isEmpty()) List2->addItems(nieuwe_regels);
  lijst_bezig = false;
}

void frm_helling::Form_Activate() {
  // venster_activeren compares this count before and after, to learn whether the window system
  // already ran the activation.
  ++activaties;
  if (Module1::state().overzicht_keuze == 99) return uit_zicht();
  if (Module1::state().huidig_inspectiebestand.empty()) {
    platform::MsgBox(Module1::schermmelding(kGeenBestand), platform::vbOKOnly);
    sluiten();
    return;
  }
  naar_logica();
  h_.Command8_Click_HEL();
  // The scanner's image viewer would lie over the graph; it comes back when the viewer is left.
  if (auto& b = Module1::haken(); b.rpp_view_zichtbaar && b.rpp_view_zichtbaar()) {
    b.rpp_view_zetten(false);
    rpp_verborgen_ = true;
  }
  h_.Command9_Click();
  lijsten_tonen();
  // The first chosen entry is opened and drawn. With none chosen, the graph stays as it is.
  for (int i = 0; i < static_cast<int>(h_.List1.items.size()); ++i)
    if (h_.List1.items[static_cast<std::size_t>(i)].gekozen) {
      List1_Click(i);
      break;
    }
}

void frm_helling::Command9_Click() {
  naar_logica();
  h_.Command9_Click();
  lijsten_tonen();
}

// The route from an entry to its graph. The controls are copied in before the index is tested, so
// an index outside the list still refreshes h_ but draws nothing.
void frm_helling::List1_Click(int index) {
  if (lijst_bezig) return;
  naar_logica();
  if (index < 0 || index >= static_cast<int>(h_.List1.items.size())) return;
  h_.List1.huidig = index;
  // The lookup uses huidig, so that is set first, and hellalg comes after the lookup. van_logica
  // must precede tekenen, which starts by copying the boxes into h_ and would put the old texts
  // over the calculated ones.
  h_.gegevens_rioo_zoeken();
  h_.hellalg();
  van_logica();
  tekenen();
}

void frm_helling::tekenen() {
  naar_logica();
  auto& vlak = Picture1->vlak();
  vlak.Cls();
  // The target is set at each drawing, because prienter leaves it on the printer. lijn can change
  // the two ranges, so their boxes are filled again afterwards.
  h_.uitvoer_object = &vlak;
  h_.uitvoer_doel = "scherm1";
  h_.hoogte_factor = 1;
  h_.grafiek_boven = 0;
  h_.lijn();
  Text2->setText(scherm(h_.Text2));
  Text5->setText(scherm(h_.Text5));
  Picture1->update();
}

void frm_helling::Command2_Click() {
  naar_logica();
  std::vector<int> indices;
  // "Alle hellingen" prints the selected entries in list order, not the whole list; the other
  // option prints the current entry, if it still lies within the list.
  if (Option2[0]->isChecked()) {
    for (int i = 0; i < static_cast<int>(h_.List1.items.size()); ++i)
      if (h_.List1.items[static_cast<std::size_t>(i)].gekozen) indices.push_back(i);
  } else if (h_.List1.huidig >= 0 && h_.List1.huidig < static_cast<int>(h_.List1.items.size())) {
    indices.push_back(h_.List1.huidig);
  }
  afdrukken(indices);
}

void frm_helling::Command5_Click() {
  naar_logica();
  std::vector<int> indices;
  for (int i = 0; i < static_cast<int>(h_.List1.items.size()); ++i) indices.push_back(i);
  afdrukken(indices);
}

// The index must lie within the list: List1_Click would pass over a wrong one, but the lines after
// it use it directly.
void frm_helling::prienter(int index) {
  auto& pr = platform::printer();
  // Each graph ends its page with a new one; whoever opened the job ends it. A graph stands on a
  // portrait page, in whatever job it prints.
  h_.pagina_einde = [&pr] { pr.NewPage(); };
  pr.Orientation(1);
  // This click also draws on the screen and sets the target to it, so the printer is set as target
  // afterwards. Calculation and drawing then run once more, for the page.
  List1_Click(index);
  h_.List1.items[static_cast<std::size_t>(index)].gekozen = true;
  h_.uitvoer_object = &pr;
  h_.uitvoer_doel = "printer";
  h_.hoogte_factor = 0.55;
  h_.hellalg();
  h_.lijn();
}

// Has to follow a print run. tekenen resets the target and the heights but not pagina_einde, which
// would still start new printer pages if it were left set.
void frm_helling::scherm_terug() {
  h_.pagina_einde = nullptr;
  h_.uitvoer_object = &Picture1->vlak();
  h_.uitvoer_doel = "scherm1";
  h_.hoogte_factor = 1;
  h_.grafiek_boven = 0;
}

// Prints the first chosen entry and no other. The print job is neither opened nor ended here.
void frm_helling::reeks_afdrukken() {
  naar_logica();
  for (int i = 0; i < static_cast<int>(h_.List1.items.size()); ++i)
    if (h_.List1.items[static_cast<std::size_t>(i)].gekozen) {
      prienter(i);
      break;
    }
  scherm_terug();
}

namespace {
const platform::Actiesoort kRmbMaken("RMB-bestand maken");
}  // namespace

QWidget* frm_helling::eigen_venster() {
  // in the main window, its frame there takes the close
  if (auto* blad = qobject_cast<QMdiSubWindow*>(parentWidget())) return blad;
  return this;
}

void frm_helling::Command6_Click() {
  naar_logica();
  // Events run during the export, so the button is shut off first to keep a second export from
  // starting inside this one.
  Command6->setEnabled(false);
  {
    // The window is painted between measurements; its controls wait for the end of the export. A
    // close of this window (its frame takes it meanwhile), of the program, or its end stops it
    // after the measurement in hand, with nothing written; the window closes after it.
    platform::LangeActie actie(kRmbMaken, eigen_venster());
    const platform::InvoerDicht dicht(eigen_venster());
    // Both callbacks serve this run alone. The second refers to actie, so they are cleared below
    // before that object goes; catching the exception makes sure that point is reached.
    h_.gebeurtenissen = [] { QCoreApplication::processEvents(); };
    h_.stoppen = [&actie] { return actie.stoppen(); };
    try {
      h_.rmb_bestand_maken();
    } catch (const std::exception& e) {
      platform::MsgBox(Module1::schermmelding(906) + ": " + e.what(), platform::vbOKOnly);
    }
    h_.gebeurtenissen = nullptr;
    h_.stoppen = nullptr;
    Command6->setEnabled(true);
    // When a close was asked for meanwhile, the lists are left alone, as the window is about to
    // go.
    if (actie.sluiten_na_afloop()) return;
  }
  // After a run every entry is chosen and the last one is shown.
  lijsten_tonen();
  const auto& items = h_.List1.items;
  // A run that was stopped or failed can leave entries not chosen, and then no graph is opened.
  // all_of is also true for an empty list, hence the test before it.
  if (!items.empty() && std::all_of(items.begin(), items.end(), [](const slope::Lijst::Item& e) { return e.gekozen; }))
    List1_Click(static_cast<int>(items.size()) - 1);
}

void frm_helling::Picture1_MouseUp(double x) {
  // The surface is set again because the logic may have drawn elsewhere since. A message appears
  // only if the logic returns a text for this place.
  h_.uitvoer_object = &Picture1->vlak();
  if (const auto tekst = h_.Picture1_MouseUp(x)) platform::MsgBox(*tekst, platform::vbOKOnly);
  Picture1->update();
}

namespace slope {

// Gives the viewer as it is, null when there is none; making one is left to venster_maken.
frm_helling* venster() { return platform::open_venster<frm_helling>().data(); }

namespace {

// The viewer, made on first use as a child of the main window beside the inspection window (or a
// window of its own); not shown yet.
frm_helling& venster_maken(Frm_inspectie& inspectie) {
  // A reference to the shared slot, so the assignment below keeps the new window for later calls.
  auto& v = platform::open_venster<frm_helling>();
  if (!v) {
    v = new frm_helling(inspectie);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(inspectie.parentWidget()); sub && sub->mdiArea()) {
      QMdiSubWindow* blad = sub->mdiArea()->addSubWindow(v);
      // Inside the main window the frame is what gets deleted on closing, taking the viewer along
      // as its child. Without a frame the viewer carries the attribute itself.
      blad->setAttribute(Qt::WA_DeleteOnClose);
      // Coming to the viewer lists the measurements anew; leaving it shows the inspection
      // window's own row again.
      QObject::connect(blad, &QMdiSubWindow::windowStateChanged, v, [v](Qt::WindowStates oud, Qt::WindowStates nieuw) {
        // Only a change of the active bit counts, so maximising a window that stays active runs
        // neither of the two.
        if (!(oud & Qt::WindowActive) && (nieuw & Qt::WindowActive)) v->Form_Activate();
        if ((oud & Qt::WindowActive) && !(nieuw & Qt::WindowActive)) v->gedeactiveerd();
      });
    } else {
      v->setAttribute(Qt::WA_DeleteOnClose);
    }
  }
  return *v;
}

void venster_tonen(frm_helling& v) {
  if (auto* blad = qobject_cast<QMdiSubWindow*>(v.parentWidget())) blad->show();
  v.show();
}

// The viewer shown and made the active window, its activation run once: by the window system
// when the window was not the active one yet, else here.
void venster_activeren(frm_helling& v) {
  const int voor = v.activaties;
  venster_tonen(v);
  v.raise();
  v.activateWindow();
  v.setFocus();
  if (auto* blad = qobject_cast<QMdiSubWindow*>(v.parentWidget()); blad && blad->mdiArea())
    blad->mdiArea()->setActiveSubWindow(blad);
  // If the count was 4 and is now 5, the activation has already run; if it is still 4, the window
  // was active before and the lists are refreshed here.
  if (v.activaties == voor) v.Form_Activate();
}

}  // namespace

void tonen(Frm_inspectie& inspectie) {
  // Tested before the window is made, so no empty viewer appears. Form_Activate tests again, for a
  // viewer that is already open.
  if (Module1::state().huidig_inspectiebestand.empty()) {
    platform::MsgBox(Module1::schermmelding(kGeenBestand), platform::vbOKOnly);
    return;
  }
  venster_activeren(venster_maken(inspectie));
}

void menu_koppelen(Frm_inspectie& inspectie) {
  // The local name hides the function, hence the qualified call. The callback keeps a reference to
  // the inspection window, and both menu entries do the same.
  auto tonen = [&inspectie] { slope::tonen(inspectie); };
  inspectie.menu_koppelen("mnu_rapportage_hellinggrafiek_geselecteerde", tonen);
  inspectie.menu_koppelen("mnu_rapportage_hellinggrafiek_alle", tonen);
}

bool hellingbestand_aanwezig() {
  // Looks with an object of its own, so the answer does not need an open viewer. One file with any
  // of the five endings is enough.
  const Helling h;
  for (const char* staart : {".HEL", "_VLG.HEL", "_ALG.HEL", ".i32", ".RMB"})
    if (h.slope_bestand(staart)) return true;
  return false;
}

void hellinggrafiek_afdrukken(Frm_inspectie& inspectie, bool opschot, bool vaste_schaal, bool eerste, bool tabel) {
  frm_helling& v = venster_maken(inspectie);
  // These boxes are the viewer's own. Closing it stores the table box and the scale as set here,
  // while the box of Check9 is stored only when a user clicks it.
  v.Check3->setChecked(tabel);
  v.Check9->setChecked(opschot);
  v.Option1[vaste_schaal ? 3 : 2]->setChecked(true);
  // The first graph of a series activates the viewer and lists the measurements. Later ones merely
  // show it and rely on the list that is already there.
  if (eerste) {
    venster_activeren(v);
    // In a batch of the composer the activation lists nothing: the run lists once itself.
    if (Module1::state().overzicht_keuze == 99) v.metingen_lezen();
  } else {
    venster_tonen(v);
  }
  // The choice of entries comes first, because reeks_afdrukken prints the first one marked as
  // chosen.
  v.Command9_Click();
  v.reeks_afdrukken();
}

}  // namespace slope
