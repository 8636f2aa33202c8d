/*
 * Gathers search criteria from six tabs, runs them against the index file and puts the hits in the
 * tree of the inspection window. Command1_Click leads the search: it reads the conditions through
 * stand(), may wait in a nested event loop for a further choice, adds the fields of opdracht() and
 * hands callbacks to Zoeken::zoeken that fill the tree. The flags bezig_, afgebroken_, ga_verder
 * and sluiten_na_run_ tie that wait to the button and close events that end it. The tab for
 * measures stands apart: it selects rows from a management table loaded on the first visit.
 */
#include "search/forms/frm_zoeken.h"

#include "core/forms/kaptie_soort.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QScrollBar>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "core/codetabel.h"
#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/boom_lezen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "search/beheerselectie.h"
#include "search/maatregelplanning.h"
#include "search/indexeren.h"
#include "search/zoekboom.h"
#include "search/zoekfilter.h"
#include "search/zoekkapties.h"

using Zoeken::Reeks;

namespace {

QString tekst_zoeken(const std::string& s) { return platform::cp1252_naar_unicode(s); }
// The way back from tekst_zoeken: what the user types goes to the search logic as cp1252 bytes.
std::string bytes(const QString& s) { return platform::unicode_naar_cp1252(s); }

// Creates a child owned by ouder and names it. The caption is set where the type has a setText,
// which is tested at compile time; a group box has none, so its title is set apart with setTitle.
template <class T>
T* maak_zoeken(QWidget* ouder, const QString& naam, const QString& kaptie = {}) {
  auto* w = new T(ouder);
  w->setObjectName(naam);
  if constexpr (requires { w->setText(kaptie); })
    if (!kaptie.isEmpty()) w->setText(kaptie);
  return w;
}

// Builds names such as "Option2_13" from an array name and an index.
QString element(const char* naam, int index) { return QString("%1_%2").arg(naam).arg(index); }

// The rows of each condition tab, top to bottom, with whether they have class options.
struct Tabrij {
  // The row's number, not its place on the tab: it is the key of the label and, times ten, the
  // base of the indices of the row's controls.
  int rij;
  // True gives four class options and three comparisons, false a single check box.
  bool klassen;
};
// The order here is the order on screen: on the first tab row 32 stands seventh, between rows 6
// and 7. The controls built from this table must cover the indices that Zoeken::elementen gives,
// since stand() and stand_zetten() look them up with at(), which throws on a missing key.
const std::array<std::vector<Tabrij>, 4> kTabrijen = {{
    {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {32, true}, {7, true}, {8, true}, {30, true},
     {31, true}, {27, true}, {28, true}, {29, true}, {11, true}, {12, true}, {13, true}, {14, true}, {15, true}},
    {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}},
    {{1, false}, {2, false}, {10, false}, {11, false}, {12, false}, {13, false}, {14, false}, {15, false}, {3, false},
     {16, false}, {17, false}, {4, false}, {5, false}, {18, false}, {19, false}, {20, false}, {21, false}, {22, false},
     {23, false}, {24, false}},
    {{4, true}, {1, false}, {2, false}, {3, false}, {20, false}, {21, false}, {22, false}, {23, false}, {5, false},
     {10, false}, {11, false}, {6, false}, {12, false}, {13, false}, {14, false}, {15, false}, {7, false}, {16, false},
     {17, false}, {18, false}, {19, false}},
}};

}  // namespace

// Creates one radio button, files it in its array under index and joins it to the group of its
// row. Without groups of their own, the radio buttons of a page would exclude one another across
// rows, as they share a parent.
QRadioButton* frm_zoeken::optie(std::map<int, QRadioButton*>& reeks, QWidget* ouder, const char* naam, int index) {
  auto* b = maak_zoeken<QRadioButton>(ouder, element(naam, index));
  reeks[index] = b;
  // One group per array and row: one class and one comparison per row.
  QButtonGroup*& g = groepen_[{&reeks, index / 10}];
  if (!g) g = new QButtonGroup(this);
  g->addButton(b);
  return b;
}

// Gives the radio button array of a series, or null for the check box series; stand() and
// stand_zetten() choose their branch by that null. The const_cast lets the const reader and the
// writer share this one lookup.
std::map<int, QRadioButton*>* frm_zoeken::optiereeks(Reeks r) const {
  auto* self = const_cast<frm_zoeken*>(this);
  switch (r) {
    case Reeks::Option2: return &self->Option2;
    case Reeks::Option3: return &self->Option3;
    case Reeks::Option21: return &self->Option21;
    case Reeks::Option31: return &self->Option31;
    case Reeks::Option23: return &self->Option23;
    case Reeks::Option33: return &self->Option33;
    default: return nullptr;
  }
}

// Builds the six tabs and the right-hand column first, then connects the signals, and loads texts
// and lists last. The loading fills labels and combo boxes that must exist by then.
frm_zoeken::frm_zoeken(Frm_inspectie* inspectie, QWidget* parent) : QWidget(parent, Qt::Window), inspectie_(inspectie) {
  setObjectName("frm_zoeken");
  setWindowTitle("Zoeken");
  auto* hoofd = new QVBoxLayout(this);
  auto* menubalk = new QMenuBar(this);
  auto* bestand = menubalk->addMenu("Bestand");
  bestand->setObjectName("mnu_bestand");
  mnu_bestand_openen = bestand->addAction("Openen");
  mnu_bestand_openen->setObjectName("mnu_bestand_openen");
  mnu_bestand_opslaan = bestand->addAction("Opslaan");
  mnu_bestand_opslaan->setObjectName("mnu_bestand_opslaan");
  hoofd->setMenuBar(menubalk);

  auto* rij = new QHBoxLayout;
  hoofd->addLayout(rij);
  auto* links = maak_zoeken<QGroupBox>(this, "Frame1");
  links->setTitle("Selectie op gegevens");
  auto* linksl = new QVBoxLayout(links);
  SSTab1 = maak_zoeken<QTabWidget>(links, "SSTab1");
  List1 = maak_zoeken<QListWidget>(links, "List1");
  List1->setMaximumHeight(90);
  linksl->addWidget(SSTab1, 1);
  linksl->addWidget(List1);
  rij->addWidget(links, 1);

  // Tabs 0 to 3: the condition rows.
  const std::array<const char*, 4> tabnamen = {"Materiaal", "Functioneren", "Inventarisatie", "Overige"};
  const std::array<const char*, 4> labelnamen = {"Label2", "Label21", "Label22", "Label23"};
  std::array<std::map<int, QLabel*>*, 4> labels = {&Label2, &Label21, &Label22, &Label23};
  // These counters run on across the tabs, and the third tab has no class heads. So the Text2
  // boxes of the tabs are numbered 0 to 3, 4 to 7 and, on the fourth tab, 8 to 11.
  int text2 = 0, text3 = 0, label4 = 0;
  for (int tab = 0; tab < 4; ++tab) {
    auto* blad = new QWidget;
    auto* rooster = new QGridLayout(blad);
    rooster->addWidget(maak_zoeken<QLabel>(blad, element("Label3", tab), "Toestandsaspect"), 0, 0);
    if (tab != 2) {
      rooster->addWidget(maak_zoeken<QLabel>(blad, element("Label4", label4++), "Klasse"), 0, 1, 1, 4);
      for (int j = 0; j < 4; ++j) {
        // The class heads read 2 to 5, above option columns 1 to 4.
        auto* t = maak_zoeken<QLineEdit>(blad, element("Text2", text2++), QString::number(j + 2));
        t->setReadOnly(true);
        t->setMaximumWidth(28);
        rooster->addWidget(t, 1, 1 + j);
      }
      for (const char* kop : {"<=", "=", ">="}) {
        auto* t = maak_zoeken<QLineEdit>(blad, element("Text3", text3++), kop);
        t->setReadOnly(true);
        t->setMaximumWidth(28);
        // The counter has already moved on, hence the minus one: for the first head of the second
        // tab it is 4, and (4 - 1) % 3 = 0 gives column 6.
        rooster->addWidget(t, 1, 6 + (text3 - 1) % 3);
      }
    }
    // Grid rows 0 and 1 hold the heads.
    int y = 2;
    for (const Tabrij& r : kTabrijen[static_cast<size_t>(tab)]) {
      auto* label = maak_zoeken<QLabel>(blad, element(labelnamen[static_cast<size_t>(tab)], r.rij),
                                 tekst_zoeken(Zoeken::ontwerpkaptie(tab, r.rij)));
      (*labels[static_cast<size_t>(tab)])[r.rij] = label;
      rooster->addWidget(label, y, 0);
      if (r.klassen) {
        const bool ba = tab == 0, bb = tab == 1;
        // Row 32 gets base 320: classes 320 to 323 and comparisons 320 to 322. On the fourth tab
        // row 4 is the one row with classes, so its base is 40.
        const int basis = tab == 3 ? 40 : 10 * r.rij;
        auto& klassen = ba ? Option2 : bb ? Option21 : Option23;
        auto& vergelijk = ba ? Option3 : bb ? Option31 : Option33;
        const char* kn = ba ? "Option2" : bb ? "Option21" : "Option23";
        const char* vn = ba ? "Option3" : bb ? "Option31" : "Option33";
        for (int j = 0; j < 4; ++j) {
          QRadioButton* b = optie(klassen, blad, kn, basis + j);
          // The filter lets a double click clear the class again.
          b->installEventFilter(this);
          rooster->addWidget(b, y, 1 + j);
        }
        // Left at most, middle exactly, right at least.
        const std::array<int, 3> kolom = {6, 8, 7};
        // The index of a comparison is not its column order: element 0 stands under "<=", element
        // 1 under ">=" and element 2 under "=".
        for (int m = 0; m < 3; ++m) rooster->addWidget(optie(vergelijk, blad, vn, basis + m), y, kolom[static_cast<size_t>(m)]);
        // So a row starts with ">=", and its class options start with none chosen.
        vergelijk[basis + 1]->setChecked(true);
      } else {
        // Check boxes use the same numbering in tens as the options: row 16 becomes index 160.
        auto& boxen = tab == 2 ? Check12 : Check13;
        auto* c = maak_zoeken<QCheckBox>(blad, element(tab == 2 ? "Check12" : "Check13", 10 * r.rij));
        boxen[10 * r.rij] = c;
        rooster->addWidget(c, y, 1);
      }
      ++y;
    }
    if (tab == 0) {
      // This panel stays hidden until bah_wachten shows it in the middle of a search.
      Frame7 = maak_zoeken<QGroupBox>(blad, "Frame7");
      Frame7->setTitle("Filtering op karakteristiek 3 bij BAH");
      auto* f = new QVBoxLayout(Frame7);
      Option5[0] = maak_zoeken<QRadioButton>(Frame7, "Option5_0", "Filter niet");
      Option5[1] = maak_zoeken<QRadioButton>(Frame7, "Option5_1", "Filter wel");
      Option5[0]->setChecked(true);
      for (auto* o : Option5) {
        // eventFilter shows or hides Frame8 when the mouse is released on one of these two.
        o->installEventFilter(this);
        f->addWidget(o);
      }
      Frame8 = maak_zoeken<QFrame>(Frame7, "Frame8");
      auto* f8 = new QVBoxLayout(Frame8);
      const std::array<const char*, 4> k4 = {"A= <=10% doorsnede", "B= 10% < doorsnede <=25%", "C= 25% < doorsnede <=50%",
                                             "D= > 50% doorsnede"};
      for (size_t i = 0; i < 4; ++i) {
        Check4[i] = maak_zoeken<QCheckBox>(Frame8, element("Check4", static_cast<int>(i)), k4[i]);
        f8->addWidget(Check4[i]);
      }
      f->addWidget(Frame8);
      Command5 = maak_zoeken<QPushButton>(Frame7, "Command5", "Ga verder");
      f->addWidget(Command5);
      Frame7->hide();
      // Spans the condition rows beside it: the first tab has 19, so y is 21 here and the span is
      // 19 from grid row 2.
      rooster->addWidget(Frame7, 2, 9, y - 2, 1);
    }
    // The empty last row takes the spare height, so the conditions stay together at the top.
    rooster->setRowStretch(y, 1);
    auto* rol = new QScrollArea;
    rol->setWidget(blad);
    rol->setWidgetResizable(true);
    SSTab1->addTab(rol, tabnamen[static_cast<size_t>(tab)]);
  }

  // Tab 4 "Riool".
  {
    auto* blad = new QWidget;
    auto* rooster = new QGridLayout(blad);
    const std::array<const char*, 5> namen = {"Straat", "Kern", "Tekening", "Bemalingsgebied", "Plaats"};
    int y = 0;
    for (int k = 0; k < 5; ++k, ++y) {
      Label6[static_cast<size_t>(k)] = maak_zoeken<QLabel>(blad, element("Label6", k), namen[static_cast<size_t>(k)]);
      Combo1[static_cast<size_t>(k)] = maak_zoeken<QComboBox>(blad, element("Combo1", k));
      // Editable, so text that is not in the list can be searched for as well; opdracht() reads
      // the text and not the index.
      Combo1[static_cast<size_t>(k)]->setEditable(true);
      rooster->addWidget(Label6[static_cast<size_t>(k)], y, 0);
      rooster->addWidget(Combo1[static_cast<size_t>(k)], y, 1);
    }
    // Label7 and Combo2 are keyed by field number, not by place on the tab.
    for (int n : Zoeken::kCodevelden) {
      Label7[n] = maak_zoeken<QLabel>(blad, element("Label7", n));
      Combo2[n] = maak_zoeken<QComboBox>(blad, element("Combo2", n));
      Combo2[n]->setEditable(true);
      rooster->addWidget(Label7[n], y, 0);
      rooster->addWidget(Combo2[n], y++, 1);
    }
    auto* frame = maak_zoeken<QGroupBox>(blad, "Frame5");
    auto* f = new QGridLayout(frame);
    f->addWidget(maak_zoeken<QLabel>(frame, "Label8", "Putnummer"), 0, 0);
    Text5 = maak_zoeken<QLineEdit>(frame, "Text5");
    Text5->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(557)));
    f->addWidget(Text5, 0, 1);
    Check1 = maak_zoeken<QCheckBox>(frame, "Check1", "Letterlijk");
    f->addWidget(Check1, 0, 2);
    f->addWidget(maak_zoeken<QLabel>(frame, "Label9", "Inspectiejaar"), 1, 0);
    Text6 = maak_zoeken<QLineEdit>(frame, "Text6");
    f->addWidget(Text6, 1, 1);
    const std::array<const char*, 3> teken = {"=", ">", "<"};
    // The order "=", ">", "<" gives the values 0, 1 and 2 that opdracht() puts in
    // jaar_vergelijking. The three share a parent, so Qt keeps one of them chosen without a button
    // group.
    for (int i = 0; i < 3; ++i) {
      Option4[static_cast<size_t>(i)] = maak_zoeken<QRadioButton>(frame, element("Option4", i), teken[static_cast<size_t>(i)]);
      f->addWidget(Option4[static_cast<size_t>(i)], 1, 2 + i);
    }
    Option4[0]->setChecked(true);
    rooster->addWidget(frame, y++, 0, 1, 2);
    rooster->setRowStretch(y, 1);
    SSTab1->addTab(blad, "Riool");
  }

  // Tab 5 "Maatregelen".
  {
    auto* blad = new QWidget;
    auto* rooster = new QGridLayout(blad);
    Label12 = maak_zoeken<QLabel>(blad, "Label12",
                           "Deze selectie staat geheel los van de andere selecties. In Rioo5_sel.txt staat altijd de "
                           "deelverzameling van de selectie. Indien geen voorwaarden worden ingevuld is Rioo5_sel.txt "
                           "gelijk aan Rioo5.txt");
    Label12->setWordWrap(true);
    rooster->addWidget(Label12, 0, 0, 1, 3);
    const std::array<const char*, 5> namen = {"Project", "Straat", "Planjaar", "Uitvoeringsjaar", "Maatregelen"};
    // Check box i stands in grid row 2 + i, which puts it beside its combo box or its pair of
    // limits.
    for (int i = 0; i < 5; ++i) {
      Check2[static_cast<size_t>(i)] = maak_zoeken<QCheckBox>(blad, element("Check2", i), namen[static_cast<size_t>(i)]);
      rooster->addWidget(Check2[static_cast<size_t>(i)], 2 + i, 0);
    }
    Combo3 = maak_zoeken<QComboBox>(blad, "Combo3");
    Combo4 = maak_zoeken<QComboBox>(blad, "Combo4");
    rooster->addWidget(Combo3, 2, 1, 1, 2);
    rooster->addWidget(Combo4, 3, 1, 1, 2);
    rooster->addWidget(maak_zoeken<QLabel>(blad, "Label10", "Van (incl.)"), 1, 1);
    rooster->addWidget(maak_zoeken<QLabel>(blad, "Label11", "Tot (incl.)"), 1, 2);
    // The pairs of limits belong to the last three check boxes: Text7 lands in row 4 beside
    // "Planjaar", Text8 in row 5 and Text9 in row 6.
    const std::array<std::pair<std::array<QLineEdit*, 2>*, const char*>, 3> paren = {
        {{&Text7, "Text7"}, {&Text8, "Text8"}, {&Text9, "Text9"}}};
    for (size_t p = 0; p < paren.size(); ++p) {
      for (int i = 0; i < 2; ++i) {
        // The limits start as 0 and 9999, the left one being the lower.
        auto* t = maak_zoeken<QLineEdit>(blad, element(paren[p].second, i), i == 0 ? "0" : "9999");
        (*paren[p].first)[static_cast<size_t>(i)] = t;
        rooster->addWidget(t, 4 + static_cast<int>(p), 1 + i);
      }
    }
    auto* lijst = maak_zoeken<QGroupBox>(blad, "Frame9");
    lijst->setTitle("Lijst van");
    auto* l = new QVBoxLayout(lijst);
    const std::array<const char*, 6> k3 = {"Projecten", "Straten", "Planjaar", "Uitvoeringsjaar", "Maatregelen", "Reserve"};
    for (int i = 0; i < 6; ++i) {
      Check3[static_cast<size_t>(i)] = maak_zoeken<QCheckBox>(lijst, element("Check3", i), k3[static_cast<size_t>(i)]);
      l->addWidget(Check3[static_cast<size_t>(i)]);
    }
    rooster->addWidget(lijst, 7, 0, 1, 3);
    Command4 = maak_zoeken<QPushButton>(blad, "Command4", "Selecteer");
    rooster->addWidget(Command4, 8, 0);
    List2 = maak_zoeken<QListWidget>(blad, "List2");
    rooster->addWidget(List2, 9, 0, 1, 3);
    SSTab1->addTab(blad, "Maatregelen");
  }

  // The right side: how criteria combine, the buttons.
  auto* rechts = maak_zoeken<QGroupBox>(this, "Frame2");
  rechts->setTitle("Selectie wijze");
  auto* r = new QVBoxLayout(rechts);
  auto* riool = maak_zoeken<QGroupBox>(rechts, "Frame3");
  riool->setTitle("Riool");
  auto* rl = new QVBoxLayout(riool);
  // Element 0 means that the criteria combine with "and"; opdracht() reads that one. This pair and
  // the one for quality sit in separate group boxes, so a choice in one leaves the other alone.
  Optionr[0] = maak_zoeken<QRadioButton>(riool, "Optionr_0", "Én selectie");
  Optionr[1] = maak_zoeken<QRadioButton>(riool, "Optionr_1", "Óf selectie");
  Optionr[1]->setChecked(true);
  rl->addWidget(Optionr[0]);
  rl->addWidget(Optionr[1]);
  r->addWidget(riool);
  Command3 = maak_zoeken<QPushButton>(rechts, "Command3", "Reset selectie");
  r->addWidget(Command3);
  // the note between the two ways of combining: its lines wrap in the column, whole in each language
  Text4 = maak_zoeken<QLabel>(rechts, "Text4", "Pas als aan riool selectie wordt voldaan, toetsing op kwaliteit");
  Text4->setWordWrap(true);
  Text4->setFrameShape(QFrame::StyledPanel);
  Text4->setMargin(2);
  r->addWidget(Text4);
  auto* kwaliteit = maak_zoeken<QGroupBox>(rechts, "Frame4");
  kwaliteit->setTitle("Kwaliteit");
  auto* kl = new QVBoxLayout(kwaliteit);
  Option1[0] = maak_zoeken<QRadioButton>(kwaliteit, "Option1_0", "Én selectie");
  Option1[1] = maak_zoeken<QRadioButton>(kwaliteit, "Option1_1", "Óf selectie");
  Option1[1]->setChecked(true);
  kl->addWidget(Option1[0]);
  kl->addWidget(Option1[1]);
  r->addWidget(kwaliteit);
  Command2 = maak_zoeken<QPushButton>(rechts, "Command2", "Reset selectie");
  r->addWidget(Command2);
  Command1 = maak_zoeken<QPushButton>(rechts, "Command1", "Zoek");
  r->addWidget(Command1);
  ProgressBar1 = maak_zoeken<QProgressBar>(rechts, "ProgressBar1");
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  r->addWidget(ProgressBar1);
  Command8 = maak_zoeken<QPushButton>(rechts, "Command8", "Buren lekkage");
  Command9 = maak_zoeken<QPushButton>(rechts, "Command9", "Maatregelenmodule \"Multicriteria\"");
  r->addWidget(Command8);
  r->addWidget(Command9);
  r->addStretch(1);
  rij->addWidget(rechts);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(mnu_bestand_openen, &QAction::triggered, this, [this] { mnu_bestand_openen_Click(); });
  connect(mnu_bestand_opslaan, &QAction::triggered, this, [this] { mnu_bestand_opslaan_Click(); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

  // Form_Load
  Module1::kapties_vertalen(this, "Zoeken");
  // The two loaders come after the translation, so the code texts they set replace the captions
  // and are not translated in turn.
  laad_selectie_hokken();
  laad_RIOOL_lijsten();
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  Text5->setToolTip(tekst_zoeken(Module1::schermmelding(154)));
  // The order must match the first four labels of the tab: Straat, Kern, Tekening and
  // Bemalingsgebied. The list for Plaats is read apart below, with another flag.
  const std::array<const char*, 4> lijsten = {Zoeken::kStraten, Zoeken::kKernen, Zoeken::kTekeningen, Zoeken::kRioolnamen};
  for (size_t i = 0; i < lijsten.size(); ++i)
    for (const auto& l : Zoeken::keuzelijst_lezen(map + lijsten[i], true)) Combo1[i]->addItem(tekst_zoeken(l));
  for (const auto& l : Zoeken::keuzelijst_lezen(map + Zoeken::kPlaatsen, false)) Combo1[4]->addItem(tekst_zoeken(l));
  // Qt selects the first item added to an empty combo box. Without this reset the first street and
  // the others would count as criteria.
  for (auto* c : Combo1) c->setCurrentIndex(-1);
  bladen_passen();
}

// The condition pages scroll down, never sideways: each is as wide as its codes' texts and the
// class columns beside them need, as far as the screen leaves room beside the right-hand side.
void frm_zoeken::bladen_passen() {
  // Finds the four condition pages; the last two tabs are not in a scroll area and so do not take
  // part.
  const QList<QScrollArea*> rollen = SSTab1->findChildren<QScrollArea*>();
  int nodig = 0;
  for (const QScrollArea* rol : rollen)
    if (rol->widget())
      nodig = std::max(nodig, rol->widget()->minimumSizeHint().width() + 2 * rol->frameWidth() +
                                  rol->verticalScrollBar()->sizeHint().width());
  // Without a screen to measure, the needed width is the limit itself.
  int ruimte = nodig;
  if (const QScreen* scherm = screen())
    ruimte = scherm->availableGeometry().width() - sizeHint().width() + SSTab1->sizeHint().width();
  for (QScrollArea* rol : rollen) rol->setMinimumWidth(std::min(nodig, ruimte));
}

// Refreshes the code table before reading the texts from it, then puts each text on the label with
// the same tab and row. A text for a row without a label is skipped.
void frm_zoeken::laad_selectie_hokken() {
  SSTab1->setCurrentIndex(0);
  (void)Module1::codetabel_bijwerken();
  std::array<std::map<int, QLabel*>*, 4> labels = {&Label2, &Label21, &Label22, &Label23};
  for (const auto& k : Zoeken::selectie_hokken_laden()) {
    auto& m = *labels[static_cast<size_t>(k.tab)];
    // a code's text, in the language of the codes (the reports'), as the code tree shows it
    if (auto it = m.find(k.rij); it != m.end()) {
      it->second->setText(tekst_zoeken(k.tekst));
      it->second->setProperty(Module1::kGegevensvak, true);
    }
  }
}

// The field labels are loaded first, because the loop reads them from the shared tables. Lists and
// labels both go by field number.
void frm_zoeken::laad_RIOOL_lijsten() {
  Module1::labels_riool_laden();
  const int taal = Module1::state().taal;
  for (int n : Zoeken::kCodevelden) {
    Label7[n]->setText(tekst_zoeken(Module1::tabellen().veldlabels[static_cast<size_t>(n)]));
    for (const auto& item : Zoeken::codelijst_items(n, taal)) Combo2[n]->addItem(tekst_zoeken(item));
    // As with the other combo boxes: no first item may stand as a criterion.
    Combo2[n]->setCurrentIndex(-1);
  }
}

// Reads the condition rows of the first four tabs into a value of their own: 0 for off, 1 for on
// and, for check boxes, 2 for partly checked. The search, the saved filter and the reset all start
// from this; the fields of the "Riool" tab are not in it.
Zoeken::Criteriastand frm_zoeken::stand() const {
  Zoeken::Criteriastand s;
  for (int k = 0; k < Zoeken::kReeksen; ++k) {
    const auto r = static_cast<Reeks>(k);
    for (int i : Zoeken::elementen(r)) {
      int w = 0;
      if (auto* reeks = optiereeks(r)) {
        w = reeks->at(i)->isChecked() ? 1 : 0;
      } else {
        const auto* c = (r == Reeks::Check12 ? Check12 : Check13).at(i);
        w = c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
      }
      // Writes just the differences from the fresh state.
      if (w != s.waarde(r, i)) (void)s.zetten(r, i, w);
    }
  }
  return s;
}

// The reverse of stand(): with the same series and elements it puts the values back on the
// controls, including those that are off.
void frm_zoeken::stand_zetten(const Zoeken::Criteriastand& s) {
  for (int k = 0; k < Zoeken::kReeksen; ++k) {
    const auto r = static_cast<Reeks>(k);
    for (int i : Zoeken::elementen(r)) {
      if (auto* reeks = optiereeks(r)) {
        QRadioButton* b = reeks->at(i);
        // A row may have no option chosen: its group lets go while one is cleared.
        QButtonGroup* g = b->group();
        // An exclusive group refuses to uncheck its chosen button, so setChecked(false) would do
        // nothing here.
        if (g) g->setExclusive(false);
        b->setChecked(s.gekozen(r, i));
        if (g) g->setExclusive(true);
      } else {
        // The same coding as in stand(): 2 is partly checked.
        const int w = s.waarde(r, i);
        (r == Reeks::Check12 ? Check12 : Check13).at(i)->setCheckState(w == 1 ? Qt::Checked : w == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      }
    }
  }
}

// Collects the "Riool" fields and the two ways of combining. The quality criteria and straat_exact
// are not set here; Command1_Click adds them, as they need questions to the user.
Zoeken::Zoekopdracht frm_zoeken::opdracht() const {
  Zoeken::Zoekopdracht op;
  op.kwaliteit_en = Option1[0]->isChecked();
  op.riool_en = Optionr[0]->isChecked();
  op.putnummer = bytes(Text5->text());
  op.letterlijk = Check1->isChecked();
  op.jaar = bytes(Text6->text());
  op.jaar_vergelijking = Option4[1]->isChecked() ? 1 : Option4[2]->isChecked() ? 2 : 0;
  for (size_t i = 0; i < Combo1.size(); ++i) op.keuzelijsten[i] = bytes(Combo1[i]->currentText());
  // The result goes by position in kCodevelden, the combo boxes by the field number found there.
  for (size_t i = 0; i < Zoeken::kCodevelden.size(); ++i) op.codelijsten[i] = bytes(Combo2.at(Zoeken::kCodevelden[i])->currentText());
  return op;
}

// Shows the filter panel and keeps the event loop running until Command5_Click sets ga_verder or
// closeEvent sets afgebroken_. The result has three cases: no value when the window was closed,
// true for "Filter niet" and false for "Filter wel".
std::optional<bool> frm_zoeken::bah_wachten() {
  Frame7->show();
  while (!ga_verder && !afgebroken_) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  if (afgebroken_) return std::nullopt;
  return Option5[0]->isChecked();
}

// Runs one search from start to end: criteria, checks, questions, tree, summary and measures. The
// tree is not touched before Zoeken::zoeken starts, so the early returns leave the former one in
// place.
void frm_zoeken::Command1_Click() {
  // The wait in bah_wachten lets clicks through, so a second start has to be turned away here.
  if (bezig_ || !inspectie_) return;
  auto& s = Module1::state();
  bezig_ = true;
  afgebroken_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Command1->setEnabled(false);
  s.restlevensduur_berekend = false;
  s.huidig_filmpje.clear();
  if (Module1::haken().LaadFilmpje) Module1::haken().LaadFilmpje();
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  List1->clear();
  const QString put = Text5->text().trimmed();
  // Written back to the box because opdracht() reads it from there later: " a12 " becomes "A12".
  if (!put.isEmpty()) Text5->setText(put.toUpper());

  // A value left over from an earlier search would end the wait in bah_wachten at once.
  ga_verder = false;
  // The hourglass goes off while the user may have to choose in the filter panel, and on again
  // afterwards.
  QApplication::restoreOverrideCursor();
  const Zoeken::Kwaliteitskriteria kwaliteit = Zoeken::kwaliteit_lezen([this] { return stand(); }, [this] { return bah_wachten(); });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Shared end of each path from here. It takes one override cursor off, so the hourglass must be
  // on when it is called; paths that lifted it for a message set it again first.
  auto einde = [this] {
    QApplication::restoreOverrideCursor();
    Command1->setEnabled(true);
    bezig_ = false;
    // A close during the search was put off by closeEvent and is carried out now. bezig_ has to be
    // false by then, or closeEvent would refuse again.
    if (sluiten_na_run_) close();
  };
  // The window was closed during the wait.
  if (kwaliteit.afgebroken) return einde();
  for (const auto& k : kwaliteit.regels) List1->addItem(tekst_zoeken(k.tekst()));
  Zoeken::Zoekopdracht op = opdracht();
  op.kwaliteit = kwaliteit;

  const std::string index = map + Zoeken::kIndex;
  if (!platform::bestand_bestaat(index)) {
    QApplication::restoreOverrideCursor();
    platform::MsgBox(Module1::schermmelding(91), platform::vbOKOnly);
    // Set again for einde(), which removes it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return einde();
  }
  // Asked when a street is part of the criteria. "No" is the default button, and nothing but "Yes"
  // makes the match exact.
  if (op.straat_actief())
    op.straat_exact = platform::MsgBox(Module1::schermmelding(693), platform::vbYesNo | platform::vbDefaultButton2) == platform::vbYes;

  platform::Boom& boom = inspectie_->TreeView1->boom();
  // Stays empty unless the filter was chosen. The treffer callback refers to it, so it must live
  // until Zoeken::zoeken returns.
  std::optional<Zoeken::Bahcontrole> controle;
  if (kwaliteit.bah_filter && kwaliteit.bah) {
    controle.emplace();
    controle->criterium = *kwaliteit.bah;
    // The boxes A to D fill positions 0 to 3.
    for (size_t i = 0; i < 4; ++i) controle->toegelaten[i] = Check4[i]->isChecked();
    Frm_inspectie* insp = inspectie_;
    // Lets the check read the observations below a node at the moment it needs them.
    controle->waarnemingen_lezen = [insp](platform::Knoop* k) { insp->boomrijen().lees_waarnemingen_in(k); };
  }
  Zoeken::Zoekstappen st;
  // First step that changes the tree: the loaded mark and the diagram are reset before the tree is
  // prepared for hits.
  st.voorbereiden = [&s, &boom] {
    s.waarnemingen_geladen = false;
    if (Module1::haken().diagram_wissen) Module1::haken().diagram_wissen();
    Zoeken::zoekboom_voorbereiden(boom);
  };
  st.treffer = [&](const std::string& sleutel, std::string_view regel) {
    return Zoeken::treffer_toevoegen(boom, sleutel, regel, controle,
                                     [](const std::string& f) { platform::MsgBox(f, platform::vbOKOnly); });
  };
  st.afronden = [&boom] { Zoeken::zoekboom_afronden(boom); };
  st.voortgang = [this](int64_t positie, int64_t lengte) {
    const auto nu = std::chrono::steady_clock::now();
    // Redraws at most once per 100 ms, so a long index does not spend its time on the bar.
    if (nu - laatst_ < std::chrono::milliseconds(100)) return;
    laatst_ = nu;
    // The bar counts in kilobytes, so a large index stays within its range.
    ProgressBar1->setRange(0, static_cast<int>(lengte / 1024 + 1));
    ProgressBar1->setValue(static_cast<int>(positie / 1024));
  };
  const Zoeken::Zoekuitkomst u = Zoeken::zoeken(index, op, st);
  // The last progress report may have been skipped by the 100 ms limit, so the bar is filled here.
  ProgressBar1->setValue(ProgressBar1->maximum());
  QApplication::restoreOverrideCursor();
  platform::MsgBox(u.samenvatting(), platform::vbOKOnly);

  // The measures of the hits, when the management table is there.
  if (!s.beheermap.empty()) {
    const std::string rioo5 = platform::bestaand_pad(s.beheermap, "rioo5.txt");
    // The question is asked only when the table exists; a "No" leaves the tree as the search made
    // it.
    if (platform::bestand_bestaat(rioo5) &&
        platform::MsgBox(Module1::schermmelding(694), platform::vbYesNo) == platform::vbYes)
      Inspectie::beheer_aantallen_zetten(boom, rioo5, true);
  }
  // zoekresultaat_tonen
  if (inspectie_->SSTab1) inspectie_->SSTab1->setCurrentIndex(2);
  s.foto_preview_aan = true;
  // Without hits the search window keeps the front, so the criteria can be changed.
  if (u.geselecteerd > 0) inspectie_->activateWindow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  einde();
}

// Takes the state off the window, clears its quality part and puts it back, so the clearing rule
// lives in the search logic.
void frm_zoeken::Command2_Click() {
  Zoeken::Criteriastand s = stand();
  Zoeken::kwaliteit_wissen(s);
  stand_zetten(s);
}

// Empties the edit texts; the list items remain and can be chosen again.
void frm_zoeken::Command3_Click() {
  for (auto* c : Combo1) c->setEditText({});
  for (auto& [n, c] : Combo2) c->setEditText({});
}

void frm_zoeken::Command5_Click() {
  // Ends the loop in bah_wachten, which tests this flag after handling the click.
  ga_verder = true;
  Frame7->hide();
}

void frm_zoeken::mnu_bestand_opslaan_Click() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  (void)Zoeken::filter_opslaan(stand(), map);
}

// Starts from the current state, so what filter_openen leaves alone keeps its value. When it
// returns false the window is not changed.
void frm_zoeken::mnu_bestand_openen_Click() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  Zoeken::Criteriastand s = stand();
  if (Zoeken::filter_openen(s, map)) stand_zetten(s);
}

// Looks for the management table at each activation, so the tab for measures follows a table that
// appears or goes while the window is open. Without it the first tab comes to the front.
void frm_zoeken::Form_Activate() {
  auto& s = Module1::state();
  const bool beheer = !s.beheermap.empty() && platform::bestand_bestaat(platform::bestaand_pad(s.beheermap, "rioo5.txt"));
  SSTab1->setTabEnabled(5, beheer);
  if (!beheer) SSTab1->setCurrentIndex(0);
}

// Loads the management table on the first visit to the last tab and keeps it in beheertabel, which
// Command4_Click selects from. Later visits do nothing until closeEvent resets the mark.
void frm_zoeken::SSTab1_Click() {
  if (SSTab1->currentIndex() != 5 || beheertabel_geladen) return;
  Combo3->clear();
  Combo4->clear();
  beheertabel.clear();
  const std::string rioo5 = platform::bestaand_pad(Module1::state().beheermap, "rioo5.txt");
  for (const auto& l : Zoeken::keuzelijst_lezen(rioo5, false)) beheertabel.push_back(Module1::splitsen(l, '\t'));
  // The sets drop doubles and sort the names by their bytes.
  std::set<std::string> projecten, straten;
  for (const auto& rij : beheertabel) {
    // Trimming serves the test for blank alone; the name goes into the list untrimmed, as it
    // stands in the table. Rows that are too short for a column are passed over.
    if (!rij.empty() && !Module1::bijsnijden(rij[0]).empty()) projecten.insert(rij[0]);
    if (rij.size() > 1 && !Module1::bijsnijden(rij[1]).empty()) straten.insert(rij[1]);
  }
  for (const auto& p : projecten) Combo3->addItem(tekst_zoeken(p));
  for (const auto& p : straten) Combo4->addItem(tekst_zoeken(p));
  beheertabel_geladen = true;
}

// Copies the tab into a Beheerkeuze and lets the logic select from the loaded table. The checks go
// over by position, so check box i must stay condition or list i.
void frm_zoeken::Command4_Click() {
  Zoeken::Beheerkeuze k;
  for (size_t i = 0; i < k.voorwaarde.size(); ++i) k.voorwaarde[i] = Check2[i]->isChecked();
  for (size_t i = 0; i < k.lijst_van.size(); ++i) k.lijst_van[i] = Check3[i]->isChecked();
  k.project = bytes(Combo3->currentText());
  k.straat = bytes(Combo4->currentText());
  // The first index is the pair (plan year, execution year, measures), the second 0 for from and 1
  // for up to. The limits go over as text.
  const std::array<const std::array<QLineEdit*, 2>*, 3> grenzen = {&Text7, &Text8, &Text9};
  for (size_t b = 0; b < grenzen.size(); ++b)
    for (size_t i = 0; i < 2; ++i) k.grenzen[b][i] = bytes((*grenzen[b])[i]->text());
  const Zoeken::Beheerselectie sel = Zoeken::beheer_selecteren(beheertabel, k);
  List2->clear();
  for (const auto& item : sel.lijst) List2->addItem(tekst_zoeken(item));
  // A file that cannot be written is shown by the writer; the list still holds the selection.
  Zoeken::beheerselectie_schrijven(Module1::state().beheermap, sel);
}

namespace {
// The hourglass while a planning works, after its questions.
void zandloper(bool aan) {
  // Calls have to come in pairs, since each true stacks another cursor in Qt.
  if (aan)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
}  // namespace

// Both plannings get the same schaderijen member, so what one leaves in it is there for the other.
void frm_zoeken::Command8_Click() { Zoeken::lekkage_plannen(schaderijen, zandloper); }

void frm_zoeken::Command9_Click() { Zoeken::maatregelen_plannen(schaderijen, zandloper); }

bool frm_zoeken::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(e);
}

// Receives the events of the class options and of the two filter options, on which the constructor
// installed it.
bool frm_zoeken::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    // A double click clears a class choice: the only way to leave a row without a class.
    for (auto* reeks : {&Option2, &Option21, &Option23})
      for (auto& [i, b] : *reeks)
        if (b == o) {
          QButtonGroup* g = b->group();
          // As in stand_zetten: while the group is exclusive, its chosen button cannot be
          // unchecked.
          if (g) g->setExclusive(false);
          b->setChecked(false);
          if (g) g->setExclusive(true);
          // Swallowed, because the button would take the double click as a press and check itself
          // again on release.
          return true;
        }
  }
  // The release is not swallowed, so the option itself still changes as usual.
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == Option5[0]) Frame8->hide();
    if (o == Option5[1]) Frame8->show();
  }
  return QWidget::eventFilter(o, e);
}

// During a search the close is refused and the window just hidden, since Command1_Click is still
// running on its members; einde() closes it for good.
void frm_zoeken::closeEvent(QCloseEvent* e) {
  if (bezig_) {
    // Closing ends the wait for "Ga verder": the search stops and leaves the tree as it was.
    afgebroken_ = true;
    sluiten_na_run_ = true;
    e->ignore();
    hide();
    return;
  }
  // Makes the next visit to the last tab read the table again.
  beheertabel_geladen = false;
  QWidget::closeEvent(e);
}
