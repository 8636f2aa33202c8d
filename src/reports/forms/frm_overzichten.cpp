/*
 * Builds the window in which a report is composed, and makes its lists one at a time or as a
 * printed batch. The controls hold the choices: when a list is made, opties() and bron() turn them
 * into plain values and callbacks, and lijst_bouwen picks the maker by row number. Command7_Click
 * gives the same controls to the batch through Setadapter. Form_Load reads the stored settings and
 * afsluiten writes them back on the way out. Events run while a list is being made, so bezig_ and
 * wachtlus_ decide whether a close goes through, is refused or waits for the batch to end.
 */
#include "reports/forms/frm_overzichten.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/apparaten.h"
#include "core/forms/frm_bestek.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/kapties.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/open_venster.h"
#include "platform/lange_actie.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/rapportblad.h"
#include "reports/rapportset.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"

namespace {

const char* const kApp = "Kartodeel_EN";
const char* const kSectie = "frm_inspectie";

// Rows whose lists are not made: shown, read and saved, but disabled.
bool nog_niet_gebouwd(int i) {
  // The manhole summary has no Belgian form.
  if (i == 11) return Module1::state().inspectiesysteem == 1;
  // Row 11 has already returned above, so it depends on the inspection system while row 7 is off
  // in each of them. lijst_bouwen answers false for such a row, also when a stored tick brings it
  // into a batch.
  return i == 7;
}

std::string instelling(const std::string& sleutel, const std::string& standaard) {
  return platform::GetSetting(kApp, kSectie, sleutel, standaard);
}
void bewaren(const std::string& sleutel, const std::string& waarde) { platform::SaveSetting(kApp, kSectie, sleutel, waarde); }
// Text that does not start with a number gives 0 and trailing text is dropped, so a damaged
// setting reads as "off" or as the first choice.
int geheel(const std::string& t) { return static_cast<int>(std::strtol(t.c_str(), nullptr, 10)); }

// Strings outside the widgets are in code page 1252 and Qt holds Unicode. This pair converts at
// that border; text that skips it would lose its accented letters.
std::string tekst(const QLineEdit* e) { return platform::unicode_naar_cp1252(e->text()); }
void tekst_zetten(QLineEdit* e, const std::string& t) { e->setText(platform::cp1252_naar_unicode(t)); }

// The one slot for the open window. As a QPointer it turns null by itself when the window is
// destroyed.
QPointer<frm_overzichten>& open_overzichten() { return platform::open_venster<frm_overzichten>(); }

}  // namespace

// Makes the controls and registers the window as the list composer, but reads no settings and no
// pipes. The caller must run Form_Load, and heed its result, before showing the window.
frm_overzichten::frm_overzichten(Frm_inspectie* inspectie, QWidget* parent) : QWidget(parent, Qt::Window), inspectie_(inspectie) {
  setObjectName("frm_overzichten");
  setWindowTitle("Report");
  setAttribute(Qt::WA_DeleteOnClose);
  bouwen();
  // as large as the composition needs; a small screen takes what it has room for
  resize(Frame1->sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0));
  Rapport::lijstsamensteller_zetten(this);
  // The contract data's "Hellingmeting" writes back into "Ook hellinggrafieken".
  QPointer<frm_overzichten> zelf(this);
  // The hook lives outside the window, so it holds a QPointer and does nothing once the window is
  // gone. setChecked does not emit clicked, so Check4_Click is not run from here and the value
  // does not bounce back.
  Module1::haken().ook_hellinggrafieken = [zelf](bool aan) {
    if (zelf && zelf->Check4[1]->isChecked() != aan) zelf->Check4[1]->setChecked(aan);
  };
}

frm_overzichten::~frm_overzichten() {
  // Qt deletes a closed window later, so a newer one may have registered itself by now. The
  // comparison keeps that registration intact.
  if (&Rapport::lijstsamensteller() == this) Rapport::lijstsamensteller_zetten(nullptr);
  Rapport::uitvoer().totaal_paginas.clear();
}

// Lays out the list rows on the left and the shared options on the right. The object names are
// more than labels: the batch looks up a list's caption by the name of its check box, such as
// Check1_4, so renaming one breaks that lookup.
void frm_overzichten::bouwen() {
  auto gegevens = [](QWidget* w) {
    w->setProperty(Module1::kGegevensvak, true);
    return w;
  };
  auto* hoofd = new QVBoxLayout(this);
  hoofd->setContentsMargins(0, 0, 0, 0);
  // The composition is taller than a small screen: it scrolls within the window there.
  auto* vlak = new QScrollArea(this);
  vlak->setObjectName("samenstelling");
  vlak->setFrameShape(QFrame::NoFrame);
  vlak->setWidgetResizable(true);
  hoofd->addWidget(vlak);
  Frame1 = new QGroupBox("Samenstelling rapport", this);
  Frame1->setObjectName("Frame1");
  vlak->setWidget(Frame1);
  auto* rooster = new QHBoxLayout(Frame1);

  // The list rows.
  auto* rijen = new QGridLayout;
  rooster->addLayout(rijen);
  auto* kop1 = new QLabel("+/- letter grootte", Frame1);
  kop1->setObjectName("Label1");
  auto* kop2 = new QLabel("Volgorde", Frame1);
  kop2->setObjectName("Label2");
  kop2->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(559)));
  rijen->addWidget(kop1, 0, 1);
  rijen->addWidget(kop2, 0, 2);
  // Makes one row's three fields and stores them through the references. index names the controls
  // and r places them; they differ by one because grid row 0 holds the headings, so list 3 is
  // Check1_3 in grid row 4.
  auto rij = [&](int index, int r, QCheckBox*& vink, QLineEdit*& grootte, QLineEdit*& volgorde) {
    const std::string n = "_" + std::to_string(index);
    vink = new QCheckBox(Frame1);
    vink->setObjectName(QString::fromStdString("Check1" + n));
    grootte = new QLineEdit("0", Frame1);
    grootte->setObjectName(QString::fromStdString("Text4" + n));
    gegevens(grootte);
    grootte->setMaximumWidth(50);
    grootte->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(560)));
    volgorde = new QLineEdit(Frame1);
    volgorde->setObjectName(QString::fromStdString("Text5" + n));
    gegevens(volgorde);
    volgorde->setMaximumWidth(50);
    rijen->addWidget(vink, r, 0);
    rijen->addWidget(grootte, r, 1);
    rijen->addWidget(volgorde, r, 2);
  };
  for (int i = 0; i < Rapport::kLijstrijen; ++i) {
    const auto u = static_cast<std::size_t>(i);
    rij(i, i + 1, Check1[u], Text4[u], Text5[u]);
    Command6[u] = new QPushButton("Alleen deze lijst", Frame1);
    Command6[u]->setObjectName(QString::fromStdString("Command6_" + std::to_string(i)));
    // The filter sees the mouse press before the button emits clicked, so Command6_MouseDown has
    // switched numbering off by the time Command6_Click builds the list.
    Command6[u]->installEventFilter(this);
    connect(Command6[u], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    rijen->addWidget(Command6[u], i + 1, 3);
  }
  // The contents page has members of its own outside the arrays, so the loops over kLijstrijen
  // pass it by. That goes for reading and saving the settings too.
  rij(Rapport::kInhoudsrij, Rapport::kLijstrijen + 1, Check1_100, Text4_100, Text5_100);
  // The rows whose lists come later, and the list never made.
  for (int i = 0; i < Rapport::kLijstrijen; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (nog_niet_gebouwd(i)) {
      for (QWidget* w : {static_cast<QWidget*>(Check1[u]), static_cast<QWidget*>(Text4[u]), static_cast<QWidget*>(Text5[u]),
                         static_cast<QWidget*>(Command6[u])})
        w->setEnabled(false);
    }
  }
  // The contents page always comes last: its order is not read.
  Text5_100->setEnabled(false);

  // The shared options.
  auto* rechts = new QVBoxLayout;
  rooster->addLayout(rechts);
  auto* titel = new QHBoxLayout;
  Text9 = new QLineEdit("titelregel", Frame1);
  Text9->setObjectName("Text9");
  gegevens(Text9);
  Check3 = new QCheckBox("Boven elk blad", Frame1);
  Check3->setObjectName("Check3");
  titel->addWidget(Text9);
  titel->addWidget(Check3);
  rechts->addLayout(titel);
  Check7 = new QCheckBox("Printdatum op lijsten", Frame1);
  Check7->setObjectName("Check7");
  rechts->addWidget(Check7);

  auto* nummering = new QGroupBox("Pagina nummering", Frame1);
  nummering->setObjectName("Frame2");
  auto* nl = new QGridLayout(nummering);
  Check2 = new QCheckBox("Nummer de pagina's", nummering);
  Check2->setObjectName("Check2");
  auto* start = new QLabel("Start met:", nummering);
  start->setObjectName("Label3");
  Text7 = new QLineEdit("1", nummering);
  Text7->setObjectName("Text7");
  gegevens(Text7);
  auto* totaal = new QLabel("Totaal:", nummering);
  totaal->setObjectName("Label4");
  Text1 = new QLineEdit(nummering);
  Text1->setObjectName("Text1");
  gegevens(Text1);
  // Runs on each change of the text, by the user or by code. The total that Command7_Click fills
  // in after a batch therefore reaches the shared output state as well.
  connect(Text1, &QLineEdit::textChanged, this, [this] { Rapport::uitvoer().totaal_paginas = tekst(Text1); });
  Text8 = new QLabel("Alleen nummering bij het tegelijk printen van de lijsten", nummering);
  Text8->setObjectName("Text8");
  Text8->setWordWrap(true);
  Text8->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
  nl->addWidget(Check2, 0, 0, 1, 2);
  nl->addWidget(start, 1, 0);
  nl->addWidget(Text7, 1, 1);
  nl->addWidget(totaal, 2, 0);
  nl->addWidget(Text1, 2, 1);
  nl->addWidget(Text8, 3, 0, 1, 2);
  rechts->addWidget(nummering);

  auto* sortering = new QGroupBox("Sortering", Frame1);
  sortering->setObjectName("Frame3");
  auto* sl = new QVBoxLayout(sortering);
  const char* sorteringen[] = {"Ongesorteerd", "Op straat", "Op streng ID"};
  for (int i = 0; i < 3; ++i) {
    const auto u = static_cast<std::size_t>(i);
    Option1[u] = new QRadioButton(sorteringen[i], sortering);
    Option1[u]->setObjectName(QString::fromStdString("Option1_" + std::to_string(i)));
    // clicked comes from the user and not from setChecked, so code that ticks a button must call
    // Option1_Click itself to have the choice stored. Form_Load does so.
    connect(Option1[u], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    sl->addWidget(Option1[u]);
  }
  rechts->addWidget(sortering);

  auto* welke = new QGroupBox("Welke strengen printen", Frame1);
  welke->setObjectName("Frame4");
  auto* wl = new QVBoxLayout(welke);
  Option3[0] = new QRadioButton("Hele lijst", welke);
  Option3[0]->setObjectName("Option3_0");
  Option3[1] = new QRadioButton("Geselecteerden", welke);
  Option3[1]->setObjectName("Option3_1");
  Option3[0]->setChecked(true);
  List6 = new QListWidget(welke);
  List6->setObjectName("List6");
  List6->setSelectionMode(QAbstractItemView::ExtendedSelection);
  wl->addWidget(Option3[0]);
  wl->addWidget(Option3[1]);
  wl->addWidget(List6);
  rechts->addWidget(welke);

  // The one-to-one sheets of list 6.
  auto* bladen = new QGroupBox("Streng(en)rapport + put", Frame1);
  bladen->setObjectName("Frame5");
  auto* bl = new QGridLayout(bladen);
  const char* vinkjes[] = {"Ook fotobladen", "Ook hellinggrafieken", "+ tabellen"};
  for (int i = 0; i < 3; ++i) {
    const auto u = static_cast<std::size_t>(i);
    Check4[u] = new QCheckBox(vinkjes[i], bladen);
    Check4[u]->setObjectName(QString::fromStdString("Check4_" + std::to_string(i)));
    connect(Check4[u], &QCheckBox::clicked, this, [this, i] { Check4_Click(i); });
    bl->addWidget(Check4[u], i, 0);
  }
  // Radio buttons exclude each other within one parent. This plain widget, and the one for the
  // scale below, keep the two choices apart; directly in the group box they would act as one set
  // of four.
  auto* fotos = new QWidget(bladen);
  auto* fl = new QVBoxLayout(fotos);
  Option2[0] = new QRadioButton("2 foto's per blad", fotos);
  Option2[0]->setObjectName("Option2_0");
  Option2[1] = new QRadioButton("3 foto's per blad", fotos);
  Option2[1]->setObjectName("Option2_1");
  fl->addWidget(Option2[0]);
  fl->addWidget(Option2[1]);
  bl->addWidget(fotos, 0, 1, 2, 1);
  auto* schaal = new QWidget(bladen);
  auto* schl = new QVBoxLayout(schaal);
  Option4[0] = new QRadioButton("Vaste schaal", schaal);
  Option4[0]->setObjectName("Option4_0");
  Option4[1] = new QRadioButton("Vaste stappen", schaal);
  Option4[1]->setObjectName("Option4_1");
  Option4[0]->setChecked(true);
  schl->addWidget(Option4[0]);
  schl->addWidget(Option4[1]);
  bl->addWidget(schaal, 2, 1, 2, 1);
  Check5 = new QCheckBox("Grafiek op even pag.", bladen);
  Check5->setObjectName("Check5");
  Check6 = new QCheckBox("Met opschot", bladen);
  Check6->setObjectName("Check6");
  bl->addWidget(Check5, 3, 0);
  bl->addWidget(Check6, 4, 0);
  // The slope graphs' options stand where the program prints slope graphs.
  const bool helling = static_cast<bool>(Rapport::strengrapporthaken().hellinggrafiek_afdrukken);
  for (QWidget* w : {static_cast<QWidget*>(Check4[2]), static_cast<QWidget*>(schaal), static_cast<QWidget*>(Check5),
                     static_cast<QWidget*>(Check6)})
    w->setEnabled(helling);
  rechts->addWidget(bladen);

  auto* marge = new QGroupBox("Marge", Frame1);
  marge->setObjectName("Frame6");
  auto* ml = new QVBoxLayout(marge);
  auto* margetekst = new QLabel("Geef marge in procenten van hoogte papier. De marge wordt rondom gehanteerd 2.5", marge);
  margetekst->setObjectName("Label5");
  margetekst->setWordWrap(true);
  Text11 = new QLineEdit(marge);
  Text11->setObjectName("Text11");
  gegevens(Text11);
  ml->addWidget(margetekst);
  ml->addWidget(Text11);
  rechts->addWidget(marge);

  Text6 = new QTextEdit(Frame1);
  Text6->setObjectName("Text6");
  gegevens(Text6);
  Text6->setReadOnly(true);
  Text6->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
  Text6->setMaximumHeight(60);
  // Stays out of sight until a progress text is shown; afsluiten hides it again.
  Text6->hide();
  rechts->addWidget(Text6);

  auto knop = [&](QPushButton*& k, const char* naam, const char* kaptie) {
    k = new QPushButton(kaptie, Frame1);
    k->setObjectName(naam);
    rechts->addWidget(k);
  };
  knop(Command7, "Command7", "Alle aangevinkte lijsten direct naar de printer");
  knop(Command10, "Command10", "Aanvullende gegevens");
  knop(Command9, "Command9", "Maak lijst");
  knop(Command8, "Command8", "Sluit venster");
  // Form_Load brings Command10 back when the customer file is present. Command9 stays hidden, and
  // its handler is run by Form_Load to fill the pipe list.
  Command10->hide();
  Command9->hide();
  connect(Command7, &QPushButton::clicked, this, &frm_overzichten::Command7_Click);
  connect(Command10, &QPushButton::clicked, this, [this] { (void)Command10_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { (void)Command9_Click(); });
  connect(Command8, &QPushButton::clicked, this, &frm_overzichten::Command8_Click);
}

// The order of the steps counts. Captions are translated first, so that the profile's name is
// added to the translated text of rows 14 and 15; then come the stored settings, and last the
// customer preset, which overwrites them. A false result means that the window has already closed
// itself and must not be shown.
bool frm_overzichten::Form_Load() {
  const auto& s = Module1::state();
  Module1::kapties_vertalen(this, "Report");
  // The profile's name as the user reads it: its caption row, in the window's language.
  std::string woord = Module1::klantprofiel::rapport_voettekst_1_naam();
  // The profile's own name stays in use when the caption section cannot be read or has no
  // Profielnaam_A row.
  try {
    for (const auto& rij : Module1::kaptiesectie_lezen("Report").rijen)
      if (!rij.empty() && rij[0] == "Profielnaam_A") woord = Module1::kaptietekst(rij, Module1::Kaptiesoort::opschrift, s.taal_inspectie);
  } catch (const Module1::Kaptiefout&) {
  }
  for (int i : {14, 15}) {
    QCheckBox* c = Check1[static_cast<std::size_t>(i)];
    c->setText(c->text() + " " + platform::cp1252_naar_unicode(woord));
  }
  Option4[1]->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(162)));
  // Comes from another section than the other settings, and afsluiten does not write it back: a
  // change made here lasts as long as the window.
  Check6->setChecked(geheel(platform::GetSetting(kApp, "frm_helling", "Opschot tonen", "1")) != 0);
  tekst_zetten(Text9, instelling("Titelregel", "titelregel"));
  Check3->setChecked(geheel(instelling("Titelregel_zetten", "0")) != 0);
  const int sortering = geheel(instelling("Sortering", "0"));
  // The test guards the array index. With a stored value outside 0 to 2 no button is ticked by
  // this step, and opties() reads that as 0, unsorted.
  if (sortering >= 0 && sortering <= 2) {
    Option1[static_cast<std::size_t>(sortering)]->setChecked(true);
    Option1_Click(sortering);
  }
  const int p = geheel(instelling("foto_per_blad", "0"));
  if (p >= 0 && p <= 1) Option2[static_cast<std::size_t>(p)]->setChecked(true);
  Check4[0]->setChecked(geheel(instelling("fotobladen", "0")) != 0);
  Check4[1]->setChecked(geheel(instelling("helling", "0")) != 0);
  // setChecked has not run the click handler, so it is called by hand to bring an open contract
  // window into line.
  Check4_Click(1);
  Check2->setChecked(geheel(instelling("nummering", "1")) != 0);
  for (int i = 0; i < Rapport::kLijstrijen; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    Check1[u]->setChecked(geheel(instelling("Lijst_printen" + n, "0")) != 0);
    tekst_zetten(Text4[u], instelling("Lijst_lettergrootte" + n, "0"));
    // Without a stored order a list gets its own row number, so list 3 starts with order 3.
    tekst_zetten(Text5[u], instelling("Lijst_volgorde" + n, n));
  }
  tekst_zetten(Text11, Module1::getal_naar_locale_tekst(Rapport::marge_procent_uit(instelling("Overzichten_marge", "2.5")) / 2));
  // The start page is not stored: a newly loaded window begins at 1.
  Text7->setText("1");
  if (s.dreskampbestand_aanwezig) {
    Text11->setText("2.5");
    Command10->show();
    // Clears rows 0 to 9 before the preset ticks its own. Rows 2 and 7 are not in the preset and
    // so stay unticked; row 11 is set by the preset itself, and rows beyond 9 that it does not
    // name keep their stored values.
    for (int i = 0; i <= 9; ++i) {
      const auto u = static_cast<std::size_t>(i);
      Check1[u]->setChecked(false);
      Text4[u]->setText("0");
      Text5[u]->setText("0");
    }
    // Each triple is list row, letter size change and order. {8, 4, 2} ticks row 8, four sizes
    // larger, in second place. Read by the third number, the rows run 3, 8, 0, 1, 5, 11, 6, 9, 4.
    const std::array<std::array<int, 3>, 9> preset = {{{3, 0, 1}, {8, 4, 2}, {0, 0, 3}, {1, 0, 4}, {4, -1, 9}, {9, -1, 8}, {5, 0, 5}, {11, 0, 6}, {6, 0, 7}}};
    for (const auto& [i, grootte, volgorde] : preset) {
      const auto u = static_cast<std::size_t>(i);
      Check1[u]->setChecked(true);
      Text4[u]->setText(QString::number(grootte));
      Text5[u]->setText(QString::number(volgorde));
    }
    Check1_100->setChecked(true);
    Text4_100->setText("0");
    Text5_100->setText("99");
    Check3->setChecked(true);
    Text9->setText(QStringLiteral("Dreskamp rioleringsbeheer"));
    Option1[2]->setChecked(true);
    Option1_Click(2);
    Check2->setChecked(true);
    Text7->setText("1");
    Check7->setChecked(false);
    Check4[0]->setChecked(true);
    Option2[1]->setChecked(true);
    Check4[1]->setChecked(true);
    Check4_Click(1);
    Check4[2]->setChecked(false);
    Option3[0]->setChecked(true);
    // Replaces the size 0 that the preset gave row 6, so it has to come after that loop.
    Text4[6]->setText("-1");
    Check6->setChecked(false);
  }
  return Command9_Click();
}

// Fills the pipe list with the direct children of the tree's root and returns whether the window
// can be used. Without a tree, or with an empty root, it gives a message and closes the window.
bool frm_overzichten::Command9_Click() {
  List6->clear();
  platform::Knoop* wortel = inspectie_ && inspectie_->TreeView1 ? inspectie_->TreeView1->boom().GetNodeAtRow(0) : nullptr;
  if (!wortel || wortel->Count() == 0) {
    platform::MsgBox(Module1::schermmelding(58), platform::vbOKOnly);
    // The window is not shown: the inspection window gets its film and video box back.
    Module1::state().overzicht_bezig = false;
    if (inspectie_ && inspectie_->picVideoWindow) inspectie_->picVideoWindow->setVisible(true);
    // Set before close(), so that closeEvent passes over afsluiten and no settings are written for
    // a window that was not shown.
    gesloten_ = true;
    close();
    return false;
  }
  Frame1->setVisible(true);
  for (int k = 0; k < wortel->Count(); ++k) {
    const platform::Knoop* n = wortel->Item(k);
    auto* item = new QListWidgetItem(platform::cp1252_naar_unicode(n->Text), List6);
    // The node's id travels with the item, because geselecteerd finds a pipe by id. Two pipes with
    // the same text are thus kept apart.
    item->setData(Qt::UserRole, n->ItemId());
  }
  return true;
}

void frm_overzichten::Command6_MouseDown(int index) {
  // A single list is never numbered; the start page is kept for when numbering is ticked again.
  Check2->setChecked(false);
  // Replaces whatever choice stood here, 99 included. At 99 Command6_Click would leave the report
  // window closed.
  Module1::state().overzicht_keuze = index;
}

// The event is passed on after the check, so the button still gets its press and its click
// follows. The filter runs before the button's own handling, which is why it has to test isEnabled
// itself.
bool frm_overzichten::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < Rapport::kLijstrijen; ++i)
      if (o == Command6[static_cast<std::size_t>(i)] && Command6[static_cast<std::size_t>(i)]->isEnabled()) Command6_MouseDown(i);
  return QWidget::eventFilter(o, e);
}

// Takes a copy of the controls as plain values. lijst_bouwen asks for it once a list, so changes
// made while that list is at work do not reach it.
Rapport::Lijstopties frm_overzichten::opties() const {
  Rapport::Lijstopties o;
  o.nummeren = Check2->isChecked();
  o.hele_lijst = Option3[0]->isChecked();
  o.sortering = Option1[1]->isChecked() ? 1 : Option1[2]->isChecked() ? 2 : 0;
  o.titel_boven = Check3->isChecked();
  o.titel = tekst(Text9);
  o.datum = Check7->isChecked();
  for (std::size_t i = 0; i < o.lettergrootte.size(); ++i) o.lettergrootte[i] = tekst(Text4[i]);
  o.fotobladen = Check4[0]->isChecked();
  o.hellinggrafieken = Check4[1]->isChecked();
  o.tabellen = Check4[2]->isChecked();
  o.grafiek_even = Check5->isChecked();
  o.opschot = Check6->isChecked();
  // Here and for the photos, -1 says that neither button is ticked.
  o.schaal = Option4[0]->isChecked() ? 0 : Option4[1]->isChecked() ? 1 : -1;
  o.fotos_per_blad = Option2[0]->isChecked() ? 0 : Option2[1]->isChecked() ? 1 : -1;
  return o;
}

// Counts nested work, so each true needs its false. A batch raises the counter to 1 and a list
// within it to 2; when the list ends it drops to 1 and the buttons stay off until the batch itself
// is done. Qt stacks the override cursors, so they pair up in the same way.
void frm_overzichten::bezig(bool ja) {
  bezig_ += ja ? 1 : -1;
  // While a list or a batch is at work its events run: no second list, batch or close may
  // start under it.
  const bool vrij = bezig_ == 0;
  for (int i = 0; i < Rapport::kLijstrijen; ++i)
    Command6[static_cast<std::size_t>(i)]->setEnabled(vrij && !nog_niet_gebouwd(i));
  for (QPushButton* k : {Command7, Command8, Command10}) k->setEnabled(vrij);
  if (ja)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// Gives the list makers the tree and a few callbacks instead of the window. The callbacks hold
// this and the plain pointer v, so the result must not outlive either window. Without an
// inspection window the tree is null, reading observations answers false and the other calls on
// that window do nothing.
Rapport::Lijstbron frm_overzichten::bron() {
  Rapport::Lijstbron b;
  Frm_inspectie* v = inspectie_.data();
  b.boom = v && v->TreeView1 ? &v->TreeView1->boom() : nullptr;
  b.geselecteerd = [this](int id) { return geselecteerd(id); };
  b.lees_waarnemingen_in = [v](platform::Knoop* k) { return v ? v->lees_waarnemingen_in(k) : false; };
  b.laatste_waarneming = [v](platform::Knoop* k, float& begin, float& eind) {
    if (v) v->laatste_waarneming_bepalen(k, begin, eind);
  };
  b.boom_tonen = [v](bool zichtbaar) {
    if (v && v->TreeView1) v->TreeView1->setVisible(zichtbaar);
  };
  b.voortgang = [this](const std::string& t) { voortgang(t); };
  return b;
}

// Makes one list, for a row's own button as well as for the batch, and returns whether it was
// made. For row 6 the answer is true whatever was printed, so Setadapter counts the pages itself.
bool frm_overzichten::lijst_bouwen(int index) {
  auto& s = Module1::state();
  // The value 99 is left standing, so that Command6_Click can still see it after the list is made.
  if (s.overzicht_keuze != 99) s.overzicht_keuze = index;
  // Without numbering each list starts its page counter afresh; with numbering the counter runs on
  // from list to list.
  if (!Check2->isChecked()) Rapport::uitvoer().pagina_teller = 0;
  // Selecting all items makes geselecteerd answer true for each pipe in the list, so "Hele lijst"
  // agrees with what the selection shows.
  if (Option3[0]->isChecked()) List6->selectAll();
  // Row 6 leaves before bezig(true), because lijst6 raises and lowers the counter itself.
  if (index == 6) {
    lijst6();
    return true;
  }
  if (nog_niet_gebouwd(index)) return false;
  bezig(true);
  Rapport::Lijstbron b = bron();
  const Rapport::Lijstopties o = opties();
  bool gemaakt = false;
  // Four rows have makers of their own, and of these only row 3 needs the data source. The other
  // rows share one maker, which is told the row number and works with bouwer_.
  switch (index) {
    case 3:
      gemaakt = Rapport::schutblad_maken(o, b);
      break;
    case 4:
      gemaakt = Rapport::codelijst_maken(o);
      break;
    case 8:
      gemaakt = Rapport::voorwoord_maken(o);
      break;
    case 9:
      gemaakt = Rapport::bijlage_b_maken(o);
      break;
    default:
      gemaakt = Rapport::lijst_maken(bouwer_, index, o, b);
  }
  // Clicks that piled up while the list was made are delivered now, with the buttons still off,
  // and so start nothing. After bezig(false) they would.
  QApplication::processEvents();
  bezig(false);
  return gemaakt;
}

// Makes one list and brings up the report window with it. Nothing is shown for row 6, whose sheets
// have their own windows, for a list that was not made, or while the choice is 99.
void frm_overzichten::Command6_Click(int index) {
  if (bezig_) return;
  const bool gemaakt = lijst_bouwen(index);
  if (index == 6 || !gemaakt || Module1::state().overzicht_keuze == 99) return;
  auto& r = Rapport::rapportvenster();
  r.mnu_scherm_Click();
  r.show();
  r.raise();
  r.activateWindow();
}

void frm_overzichten::lijst6() {
  Module1::state().rapport_selectie = 0;
  frm_tekst* blad = Rapport::geladen_strengblad();
  // The sheet is opened through its own menu command and then asked for again. It can still be
  // null after that, hence the tests on blad further on.
  if (!blad && inspectie_) {
    Rapport::mnu_rapportage_inspectierapport_Click(*inspectie_);
    blad = Rapport::geladen_strengblad();
  }
  frm_tekst_put* putblad = inspectie_ ? &Rapport::putblad_laden(*inspectie_) : nullptr;
  // The ticks of both sheets are read into one plain value, adjusted to this window's options and
  // written back. A tick that bladvinkjes_zetten leaves alone keeps the state the user gave it.
  Rapport::Bladvinkjes v;
  if (blad) {
    for (std::size_t i = 0; i < 4; ++i) v.tekst_check1[i] = blad->Check1[i]->isChecked();
    v.tekst_opschot = blad->Check2->isChecked();
    v.tekst_per_straat = blad->Check3->isChecked();
    v.tekst_grafiek_even = blad->Check5->isChecked();
    v.tekst_schaal = blad->Option4[1]->isChecked() ? 1 : 0;
  }
  if (putblad)
    for (std::size_t i = 0; i < 2; ++i) v.put_check1[i] = putblad->Check1[i]->isChecked();
  Rapport::bladvinkjes_zetten(opties(), v);
  if (blad) {
    for (std::size_t i = 0; i < 4; ++i) blad->Check1[i]->setChecked(v.tekst_check1[i]);
    blad->Check2->setChecked(v.tekst_opschot);
    blad->Check3->setChecked(v.tekst_per_straat);
    blad->Check5->setChecked(v.tekst_grafiek_even);
    blad->Option4[static_cast<std::size_t>(v.tekst_schaal)]->setChecked(true);
  }
  if (putblad)
    for (std::size_t i = 0; i < 2; ++i) putblad->Check1[i]->setChecked(v.put_check1[i]);
  // A negative value leaves the photo sheet alone, and its window is then not loaded for this.
  if (v.fotoblad_option1 >= 0) Rapport::fotoblad_laden().Option1[v.fotoblad_option1]->setChecked(true);
  bezig(true);
  // The pipe sheets first, then the manhole sheets.
  if (blad) blad->Command2_Click();
  if (putblad) putblad->Command2_Click();
  bezig(false);
}

void frm_overzichten::Option1_Click(int index) { bewaren("Sortering", std::to_string(index)); }

// Only the slope graph box has a counterpart, in the contract window; the other boxes are read
// when a list is made. Setting the counterpart only when it differs keeps the two windows from
// setting each other in turn.
void frm_overzichten::Check4_Click(int index) {
  if (index != 1) return;
  // The contract data's "Hellingmeting" follows while its window is open.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* bestek = qobject_cast<frm_bestek*>(w); bestek && bestek->Check1[3] && bestek->Check1[3]->isChecked() != Check4[1]->isChecked())
      bestek->Check1[3]->setChecked(Check4[1]->isChecked());
}

// Saves first and then sets gesloten_, so that the closeEvent set off by close() does not run
// afsluiten a second time.
void frm_overzichten::Command8_Click() {
  afsluiten();
  gesloten_ = true;
  close();
}

// Undoes what the menu command did to film and capture preview, and stores the choices. It must
// run while the controls still exist, thus before the window is deleted.
void frm_overzichten::afsluiten() {
  auto& s = Module1::state();
  // The video box comes back only when the inspection window stands on tab 2.
  if (inspectie_ && inspectie_->SSTab1 && inspectie_->SSTab1->currentIndex() == 2 && inspectie_->picVideoWindow)
    inspectie_->picVideoWindow->setVisible(true);
  Text6->hide();
  s.overzicht_keuze = 0;
  bewaren("Titelregel", tekst(Text9));
  bewaren("Titelregel_zetten", Check3->isChecked() ? "1" : "0");
  bewaren("nummering", Check2->isChecked() ? "1" : "0");
  bewaren("fotobladen", Check4[0]->isChecked() ? "1" : "0");
  bewaren("helling", Check4[1]->isChecked() ? "1" : "0");
  // The same reading of the buttons as in opties(): 1 or 2 for the second or third button,
  // otherwise 0.
  bewaren("Sortering", std::to_string(Option1[1]->isChecked() ? 1 : Option1[2]->isChecked() ? 2 : 0));
  bewaren("foto_per_blad", Option2[1]->isChecked() ? "1" : "0");
  for (int i = 0; i < Rapport::kLijstrijen; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    bewaren("Lijst_printen" + n, Check1[u]->isChecked() ? "1" : "0");
    bewaren("Lijst_lettergrootte" + n, tekst(Text4[u]));
    bewaren("Lijst_volgorde" + n, tekst(Text5[u]));
  }
  if (s.fotokaart_aanwezig) Module1::fotokaart_voorbeeld(true);
  if (s.digitale_videokaart_aanwezig) {
    Module1::apparaat_aanroepen("objdigvid.Preview True: ", [] {
      const auto& a = Module1::apparaten();
      if (!a.objdigvid) throw Module1::Apparaatfout("Object variable or With block variable not set: objdigvid");
      bool aan = true;
      a.objdigvid->Preview(aan);
    });
    if (inspectie_ && inspectie_->Picture4) inspectie_->Picture4->setVisible(true);
  }
  s.overzicht_bezig = false;
}

// Gives one of three answers: during the wait for the contract data the close is remembered,
// during other work it is refused, and otherwise it goes through. The wait must be tested first,
// since bezig_ is raised then too and would turn the request away without remembering it.
void frm_overzichten::closeEvent(QCloseEvent* e) {
  if (wachtlus_) {
    // The batch waits for the contract data: closing ends the wait, the batch, then the window.
    sluiten_na_set_ = true;
    wachtlus_->quit();
    e->ignore();
    return;
  }
  if (bezig_) {
    e->ignore();
    return;
  }
  // The window's own close box (or the window manager) closes as its close button does, in this
  // same close: a second close asked from within this one would not reach the window system, and
  // the window would stay as a frame the menu cannot show again.
  if (!gesloten_) {
    afsluiten();
    gesloten_ = true;
  }
  QWidget::closeEvent(e);
  // Gone for the program at once, though Qt deletes it later.
  if (&Rapport::lijstsamensteller() == this) Rapport::lijstsamensteller_zetten(nullptr);
  // Emptying the slot now lets the menu command make a new window before Qt has deleted this one.
  if (open_overzichten() == this) open_overzichten() = nullptr;
  // An empty function takes the hook's place rather than a null one, since calling a null
  // std::function throws.
  Module1::haken().ook_hellinggrafieken = [](bool) {};
}

// The batch's view of the window.
class frm_overzichten::Setadapter : public Rapport::Setvenster {
 public:
  explicit Setadapter(frm_overzichten& w) : w_(w) {}
  bool aangevinkt(int lijst) override { return w_.Check1[static_cast<std::size_t>(lijst)]->isChecked(); }
  std::string volgorde(int lijst) override { return tekst(w_.Text5[static_cast<std::size_t>(lijst)]); }
  std::string kaptie(int lijst) override {
    const QCheckBox* c = w_.Check1[static_cast<std::size_t>(lijst)];
    std::string k = platform::unicode_naar_cp1252(c->text());
    // The text on the check box is the starting value. A lookup that throws is passed over, so a
    // caption problem does not stop the batch.
    try {
      Module1::kaptie_opzoeken("Report", c->objectName().toStdString(), k);
    } catch (const std::exception&) {
    }
    return k;
  }
  bool lijst_maken(int lijst) override {
    if (lijst != 6) return w_.lijst_bouwen(lijst);
    // The pipe sheets print themselves: a page of theirs is what counts.
    auto& pr = platform::printer();
    // Pages are counted before and after. With 12 pages before, 15 after means that the sheets
    // printed, while 12 after gives false. Without an open job the count starts from 0.
    const int voor = pr.job_open() ? pr.paginas() : 0;
    (void)w_.lijst_bouwen(6);
    return pr.job_open() && pr.paginas() > voor;
  }
  bool afdrukken() override {
    auto& r = Rapport::rapportblad();
    r.mnu_printer_Click();
    // The print command returns nothing; whether it printed is read from the sheet afterwards.
    return r.afgedrukt;
  }
  // Opens the contract data and holds the batch until the user is done with them. True means go
  // on, false means stop. When no contract window comes up there is nothing to wait for, and the
  // batch goes on at once.
  bool bestek_afwachten() override {
    // Held as a QPointer because the window may be deleted during the wait; the timer below then
    // sees null.
    QPointer<frm_bestek> b = w_.Command10_Click();
    if (!b || w_.sluiten_na_set_) return !w_.sluiten_na_set_;
    // Every way of closing the contract window ends the wait (its buttons set `bestek_klaar`).
    QEventLoop lus;
    QTimer kijken;
    QObject::connect(&kijken, &QTimer::timeout, &lus, [&] {
      if (!b || !b->isVisible() || Module1::state().bestek_klaar || platform::lange_actie_stoppen()) lus.quit();
    });
    // Looks every 50 ms, because the wait can end through several states that are polled rather
    // than signalled.
    kijken.start(50);
    // Tells closeEvent which loop to end. The loop is a local object, so the pointer must be null
    // again before this method returns.
    w_.wachtlus_ = &lus;
    lus.exec();
    w_.wachtlus_ = nullptr;
    return !w_.sluiten_na_set_ && !platform::lange_actie_stoppen();
  }
  bool stoppen() override { return platform::lange_actie_stoppen(); }
  void voortgang(const std::string& t, bool tonen) override {
    w_.Text6->setPlainText(platform::cp1252_naar_unicode(t));
    if (tonen) w_.Text6->show();
    // Draws at once, since the batch may keep the event loop from getting its turn. With tonen
    // false the text changes but a hidden field stays hidden.
    w_.Text6->repaint();
  }
  void strengblad_sluiten() override {
    if (frm_tekst* blad = Rapport::geladen_strengblad()) blad->close();
    if (frm_tekst_put* blad = Rapport::geladen_putblad()) blad->close();
  }

 private:
  frm_overzichten& w_;
};

frm_bestek* frm_overzichten::Command10_Click() { return besteksgegevens(); }

namespace {
const platform::Actiesoort kRapportset("Alle aangevinkte lijsten");
}  // namespace

// Copies the options, prints the ticked lists as one batch and puts the window back in order. The
// batch runs within this call, so the window must stay alive until it returns; closeEvent sees to
// that by refusing to close meanwhile.
void frm_overzichten::Command7_Click() {
  if (bezig_) return;
  const auto& s = Module1::state();
  Rapport::Setopties o;
  o.nummeren = Check2->isChecked();
  o.startpagina = tekst(Text7);
  o.inhoudsopgave = Check1_100->isChecked();
  o.inhoud_lettergrootte = tekst(Text4_100);
  // The title goes along only when it is to stand above each sheet; otherwise formkop keeps its
  // initial value.
  if (Check3->isChecked()) o.formkop = tekst(Text9);
  o.datum = Check7->isChecked();
  o.klantmodus = s.dreskampbestand_aanwezig;
  o.inspectiesysteem = s.inspectiesysteem;
  Setadapter venster(*this);
  // A close of this window, of the program, or its end stops the batch before its next list or
  // sheet, or at its next full page; the job ends with the pages printed whole, and the window
  // closes after the batch.
  platform::LangeActie actie(kRapportset, this);
  bezig(true);
  // The report window stays out of sight: the batch prints without it.
  if (auto* r = Rapport::geladen_rapportvenster()) r->hide();
  const Rapport::Setuitkomst uit = Rapport::rapportset_afdrukken(venster, o);
  Rapport::rapportvenster_sluiten();
  bezig(false);
  if (uit.gestopt) platform::afgebroken_melden(static_cast<int>(uit.afgedrukt.size()), uit.gevraagd);
  // The total is optional, and when it is absent the field keeps what it showed.
  if (uit.totaal) Text1->setText(QString::fromStdString(*uit.totaal));
  // Carries out a close that closeEvent put off. It has to follow bezig(false), because closeEvent
  // would refuse it while the counter is raised.
  if (sluiten_na_set_) Command8_Click();
}

// Finds the pipe by its node id. An id that is not in the list, such as that of a node added after
// the list was filled, counts as not selected.
bool frm_overzichten::geselecteerd(int item_id) {
  for (int i = 0; i < List6->count(); ++i) {
    const QListWidgetItem* it = List6->item(i);
    if (it->data(Qt::UserRole).toInt() == item_id) return it->isSelected();
  }
  return false;
}

bool frm_overzichten::inhoudsopgave() { return Check1_100->isChecked(); }

void frm_overzichten::voortgang(const std::string& t) {
  Text6->setPlainText(platform::cp1252_naar_unicode(t));
  Text6->show();
  Text6->repaint();
}

namespace Rapport {

frm_overzichten* geladen_overzichten() { return open_overzichten().data(); }

// Stops preview and film before the window appears; afsluiten starts the preview again. A window
// that is already open is brought forward with its choices as they stand, and its settings and
// pipe list are not read again.
void mnu_rapportage_overzichten_Click(Frm_inspectie& inspectie) {
  auto& s = Module1::state();
  if (s.fotokaart_aanwezig) Module1::fotokaart_voorbeeld(false);
  if (s.digitale_videokaart_aanwezig) {
    Module1::apparaat_aanroepen("objdigvid.Preview False: ", [] {
      const auto& a = Module1::apparaten();
      if (!a.objdigvid) throw Module1::Apparaatfout("Object variable or With block variable not set: objdigvid");
      bool uit = false;
      a.objdigvid->Preview(uit);
    });
    // the recorded-size labels belong to the capture card's picture
    if (inspectie.Picture4) inspectie.Picture4->setVisible(false);
  }
  s.overzicht_bezig = true;
  Module1::haken().film_stoppen();
  if (inspectie.picVideoWindow) inspectie.picVideoWindow->setVisible(false);
  if (inspectie.Picture10) inspectie.Picture10->setVisible(false);
  // A reference to the slot itself, so the assignment below makes the window known before
  // Form_Load runs.
  auto& v = open_overzichten();
  if (!v) {
    v = new frm_overzichten(&inspectie);
    // A failed load has already closed the window, and closeEvent has emptied the slot that v
    // refers to. Going on would use a null pointer.
    if (!v->Form_Load()) return;
  }
  // Also brings back a window that was minimised, which raise() alone would not do.
  v->showNormal();
  v->raise();
  v->activateWindow();
  v->setFocus();
}

// The menu action keeps a reference to the inspection window, which must therefore live as long as
// the action can be chosen.
void overzichten_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("mnu_rapportage_overzichten", [&inspectie] { mnu_rapportage_overzichten_Click(inspectie); });
}

}  // namespace Rapport
