// A new observation entered as a new user enters it: started from the pipe's popup in the
// inspection window on a copy of a field file, the distance asked by hand, the observation window
// worked with the keyboard alone. Each case compares the file's bytes before and after.
#include <gtest/gtest.h>

#include "geopend_venster.h"
#include "common/programmateksten.h"

#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingentabel.h"
#include "observation/beeldmeting.h"
#include "observation/codeboom.h"
#include "observation/codewandeling.h"
#include "observation/forms/frm_waar_data.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

const char* const kAfstandVraag = "Geef handmatig de afstand:";
const char* const kKleiner = "LET OP nieuwe afstand is kleiner dan vorige afstand";

// The window on a copy of the field file under a standard (0 NEN 3399, 1 NBN EN 13508-2), its
// first pipe with its observations read; the data unit off, so the distance is asked by hand.
struct Invullen : GeopendVenster {
  platform::Knoop* pijp = nullptr;
  int rijen_voor = 0;
  explicit Invullen(int systeem) {
    Module1::state().inspectiesysteem = systeem;
    frm.resize(1024, 768);
    pijp = rij("2200231");
    frm.TreeView1_NodeClick(pijp);
    boom().SetSelected(pijp->ItemId());
    rijen_voor = pijp->Count();
    voor = testsupport::lees_bestand(pad);  // as the operator finds it with the pipe selected
    o.dialogs().getoond.clear();
  }
  // The popup's "Nieuwe waarneming" on the pipe, the distance answered (nothing: cancelled).
  frm_waar_data* nieuw(std::deque<std::string> afstand) {
    o.dialogs().invoer = std::move(afstand);
    boom().SetSelected(pijp->ItemId());
    frm.menu("mnu_streng_nieuwe_waarneming")->trigger();
    frm_waar_data* w = frm_waar_data::venster();
    return w && w->isVisible() ? w : nullptr;
  }
  // Lets the completion timer run until it stops.
  void afwerken() {
    QElapsedTimer klok;
    klok.start();
    while (frm.waarneming_afwerken->isActive() && klok.elapsed() < 3000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  std::vector<std::string> berichten() {
    std::vector<std::string> uit;
    for (const auto& g : o.dialogs().getoond)
      if (g.tekst.rfind(Module1::voegijk_ontbreekt(), 0) != 0) uit.push_back(g.tekst);
    return uit;
  }
  // What the file holds beyond its bytes before the test; its earlier bytes must be untouched.
  std::string erbij() const {
    const std::string na = testsupport::lees_bestand(pad);
    EXPECT_EQ(na.compare(0, voor.size(), voor), 0) << "the file's earlier bytes changed";
    return na.size() > voor.size() ? na.substr(voor.size()) : std::string();
  }
};

// A key typed on the control that has the focus (the window keeps its focus widget even where the
// platform does not activate it).
QWidget* focus(frm_waar_data* w) { return w->focusWidget(); }
// The text the keyboard gives with a key that writes no letter: Tab, Return, Esc and Backspace
// come with their control characters, as the window system delivers them.
QString toetstekst(int key) {
  switch (key) {
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return {};
  }
}
void toets(frm_waar_data* w, int key, const QString& tekst = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* doel = focus(w);
  ASSERT_TRUE(doel);
  const QString t = tekst.isEmpty() && m == Qt::NoModifier ? toetstekst(key) : tekst;
  QKeyEvent in(QEvent::KeyPress, key, m, t);
  QApplication::sendEvent(doel, &in);
  QKeyEvent uit(QEvent::KeyRelease, key, m, t);
  QApplication::sendEvent(focus(w) ? focus(w) : doel, &uit);
}
// A key whose press brings up a message box: the operator releases it while the box is open, so
// the release reaches the control that was pressed, not the one the box gives the focus to.
void toets_met_melding(frm_waar_data* w, int key, const QString& tekst = {}) {
  QWidget* doel = focus(w);
  ASSERT_TRUE(doel);
  const QString t = tekst.isEmpty() ? toetstekst(key) : tekst;
  QKeyEvent in(QEvent::KeyPress, key, Qt::NoModifier, t);
  QApplication::sendEvent(doel, &in);
  QKeyEvent uit(QEvent::KeyRelease, key, Qt::NoModifier, t);
  QApplication::sendEvent(doel, &uit);
}
void typen(frm_waar_data* w, const std::string& tekst) {
  for (char c : tekst) {
    const QChar q = QChar::fromLatin1(c);
    const int key = q.isLetter() ? Qt::Key_A + (q.toUpper().unicode() - 'A') : q.isDigit() ? Qt::Key_0 + (c - '0') : c;
    toets(w, key, QString(q));
  }
}
// Tab until `doel` has the focus; false when a whole round did not reach it.
bool tab_naar(frm_waar_data* w, QWidget* doel) {
  for (int i = 0; i < 200 && focus(w) != doel; ++i) toets(w, Qt::Key_Tab);
  return focus(w) == doel;
}
// Tab to a box, wipe it and type.
void leeg_en_typen(frm_waar_data* w, QLineEdit* vak, const std::string& tekst) {
  ASSERT_TRUE(tab_naar(w, vak)) << vak->objectName().toStdString();
  toets(w, Qt::Key_End);
  for (qsizetype i = vak->text().size(); i > 0; --i) toets(w, Qt::Key_Backspace);
  typen(w, tekst);
}

Module1::Waarrecord ontleed(const std::string& regel) {
  Module1::Waarrecord r;
  (void)Module1::waarregel_ontleden(r, regel);
  return r;
}

// The arrow keys move through the inspection tree's rows while the window previews the keys, and
// Space then begins the new observation on the row reached, as a click on it does.
TEST(InvoerToetsenbord, TheArrowKeysMoveThroughTheTreeAndSpaceActsOnTheRowReached) {
  Invullen v(0);
  v.frm.show();
  v.frm.activateWindow();
  QApplication::processEvents();
  auto* boom = v.frm.TreeView1;
  boom->setFocus();
  QApplication::processEvents();
  platform::Knoop* bestand = v.boom().Top(0);
  v.boom().SetSelected(bestand->ItemId());
  auto toets = [&](int key, const QString& tekst = {}) {
    QKeyEvent in(QEvent::KeyPress, key, Qt::NoModifier, tekst);
    QApplication::sendEvent(boom, &in);
    QKeyEvent uit(QEvent::KeyRelease, key, Qt::NoModifier, tekst);
    QApplication::sendEvent(boom, &uit);
  };
  struct Stap {
    int key;
    platform::Knoop* rij;
  };
  const Stap stappen[] = {{Qt::Key_Down, bestand->Item(0)}, {Qt::Key_Down, bestand->Item(1)},
                          {Qt::Key_Up, bestand->Item(0)},   {Qt::Key_Home, bestand},
                          {Qt::Key_End, nullptr},           {Qt::Key_Home, bestand},
                          {Qt::Key_Down, bestand->Item(0)}};
  for (const Stap& s : stappen) {
    SCOPED_TRACE(s.key);
    toets(s.key);
    if (s.rij) EXPECT_EQ(v.boom().Selected(), s.rij->ItemId());
    else EXPECT_NE(v.boom().Selected(), bestand->ItemId());
  }
  v.o.dialogs().invoer = {"3.25"};
  toets(Qt::Key_Space, QStringLiteral(" "));
  frm_waar_data* w = frm_waar_data::venster();
  ASSERT_TRUE(w && w->isVisible()) << (v.o.dialogs().teksten().empty() ? "" : v.o.dialogs().teksten().back());
  EXPECT_EQ(v.erbij().rfind("*WAAR|3.25", 0), 0u);
  toets_met_melding(w, Qt::Key_Escape);
  v.afwerken();
}

TEST(InvoerToetsenbord, CancellingTheDistanceQuestionWritesAndAsksNothing) {
  for (const int systeem : {0, 1}) {
    Invullen v(systeem);
    // a distance left from a file opened before
    Module1::evaluatie().huidige_afstand = platform::Waarde(12.5);
    EXPECT_EQ(v.nieuw({}), nullptr) << systeem;
    EXPECT_EQ(v.berichten(), std::vector<std::string>{kAfstandVraag}) << systeem;
    EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor) << systeem;
    EXPECT_EQ(v.pijp->Count(), v.rijen_voor) << systeem;
    EXPECT_EQ(v.boom().Selected(), v.pijp->ItemId()) << systeem;
    EXPECT_FALSE(Module1::state().waarneming_invoer_bezig) << systeem;
    EXPECT_FALSE(v.frm.waarneming_afwerken->isActive()) << systeem;
    EXPECT_DOUBLE_EQ(Module1::huidige_afstand_getal(), 12.5) << systeem;
  }
}

TEST(InvoerToetsenbord, TheWarningComparesWithThePipesFarthestObservationAndTheLabelShowsTwoDecimals) {
  // The pipe's observations reach 8.64 m; a distance left from another file plays no part.
  struct Geval {
    std::string antwoord;
    bool gewaarschuwd;
    std::string label;
  };
  const Geval gevallen[] = {{"8.64", false, "Ltot:20.98 /L:8.64"}, {"2,5", true, "Ltot:14.84 /L:2.50"}};
  for (const auto& g : gevallen) {
    Invullen v(0);
    testsupport::programmameldingen_laden();
    Module1::evaluatie().huidige_afstand = platform::Waarde(12.5);
    Module1::state().afstand_correctie = static_cast<float>(12.34);
    frm_waar_data* w = v.nieuw({g.antwoord});
    ASSERT_TRUE(w) << g.antwoord;
    const auto b = v.berichten();
    EXPECT_EQ(std::count(b.begin(), b.end(), kKleiner), g.gewaarschuwd ? 1 : 0) << g.antwoord;
    EXPECT_EQ(platform::unicode_naar_cp1252(v.frm.Label7->text()), g.label);
    // Esc in the code tree leaves the entry; the completion marks the new line deleted.
    toets(w, Qt::Key_Escape);
    v.afwerken();
    const std::string erbij = v.erbij();
    ASSERT_EQ(erbij.size(), 401u) << g.antwoord;
    EXPECT_EQ(erbij.substr(0, 5), "$WAAR");
    EXPECT_EQ(v.pijp->Count(), v.rijen_voor);
  }
}

TEST(InvoerToetsenbord, ANumberFieldRefusesTextAndTheKeyboardFinishesTheEntryUnderBothStandards) {
  struct Geval {
    int systeem;
    std::string code;       // typed in the code tree
    std::string fout, goed;  // measured value 1 refused, then accepted
    std::string klokken;    // typed on the picker's "OK"
    std::string kwan1, klok1, klok2;
  };
  const Geval gevallen[] = {
      {0, "AB2", "abc", "1,5", "102", "1.5", "10", "2 "},
      {1, "ABAA", "x3", "2", "3", "2", "3 ", "  "},
  };
  for (const auto& g : gevallen) {
    Invullen v(g.systeem);
    frm_waar_data* w = v.nieuw({"8,5"});
    ASSERT_TRUE(w) << g.systeem;
    const std::string met_regel = v.erbij();
    ASSERT_EQ(met_regel.size(), 401u);
    EXPECT_EQ(met_regel.substr(0, 13), "*WAAR|8.5   |");
    ASSERT_EQ(focus(w), w->TreeView2);
    v.o.dialogs().getoond.clear();

    typen(w, g.code);
    // the field named as the window shows it: "Meetwaarde 1:" in the data boxes, "Q1" in the value frame
    const std::string veld = g.systeem == 0 ? "Meetwaarde 1" : platform::unicode_naar_cp1252(w->Label9[0]->text());
    const std::string melding = veld + ": \"" + g.fout + "\" " + Module1::melding(Module1::kMeldingGeenGetal);
    if (g.systeem == 0) {
      for (const auto& c : g.klokken) typen(w, std::string(1, c));
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command1[0]) << "Enter on the picker's OK moves on to Klaar";
      leeg_en_typen(w, w->Text1[4], g.fout);
      ASSERT_TRUE(tab_naar(w, w->Command1[0]));
      toets_met_melding(w, Qt::Key_Return);
      EXPECT_EQ(v.berichten(), std::vector<std::string>{melding});
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(focus(w), w->Text1[4]);
      EXPECT_EQ(v.erbij(), met_regel) << "a refused Klaar writes nothing";
      leeg_en_typen(w, w->Text1[4], g.goed);
      ASSERT_TRUE(tab_naar(w, w->Command1[0]));
    } else {
      ASSERT_EQ(focus(w), w->Text11[0]);
      typen(w, g.fout);
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command6);
      toets_met_melding(w, Qt::Key_Return);
      EXPECT_EQ(v.berichten(), std::vector<std::string>{melding});
      EXPECT_EQ(focus(w), w->Text11[0]);
      EXPECT_FALSE(w->Frame5->isHidden());
      EXPECT_EQ(v.erbij(), met_regel);
      leeg_en_typen(w, w->Text11[0], g.goed);
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command6);
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command2) << "the code wants its clock";
      typen(w, g.klokken);
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command1[0]);
    }
    toets(w, Qt::Key_Return);  // Klaar
    EXPECT_FALSE(w->isVisible()) << g.systeem;
    // Klaar has rewritten the new line in place, and nothing else
    const std::string erbij = v.erbij();
    ASSERT_EQ(erbij.size(), 401u) << g.systeem;
    // the completion's evaluation adds only lines of its own (the end of a continuous defect)
    v.afwerken();
    const std::string daarna = v.erbij();
    // and the continuous-defect marks of the new line (the marker and its number)
    auto zonder_marken = [](std::string l) {
      for (size_t i : {15u, 17u, 18u}) l[i] = ' ';
      return l;
    };
    ASSERT_EQ(zonder_marken(daarna.substr(0, 401)), erbij);
    for (size_t i = 401; i + 401 <= daarna.size(); i += 401)
      EXPECT_EQ(ontleed(daarna.substr(i, 399)).waar_opmerking.getrimd(), "Generated by programm") << g.systeem;
    const auto r = ontleed(erbij.substr(0, 399));
    EXPECT_EQ(erbij.substr(0, 5), "*WAAR");
    EXPECT_EQ(r.waar_afstand.str(), "8.5   ");
    EXPECT_EQ(r.waar_hoofdcode.str(), "BAB");
    EXPECT_EQ(r.waar_kwan1.getrimd(), g.kwan1);
    EXPECT_EQ(r.waar_klok1.str(), g.klok1);
    EXPECT_EQ(r.waar_klok2.str(), g.klok2);
    EXPECT_EQ(v.pijp->Count(), v.rijen_voor + static_cast<int>(daarna.size() / 401));
  }
}

TEST(InvoerToetsenbord, TabReachesEveryControlInReadingOrderAndThePickerSaysOk) {
  Invullen v(0);
  frm_waar_data* w = v.nieuw({"8.64"});
  ASSERT_TRUE(w);
  typen(w, "AB2");
  ASSERT_EQ(focus(w), w->Command2);
  EXPECT_EQ(w->Command2->text(), "OK");
  typen(w, "1");
  EXPECT_EQ(w->Command2->text(), "1");
  typen(w, "0");
  EXPECT_EQ(w->Command2->text(), "OK");
  toets(w, Qt::Key_Return);
  ASSERT_EQ(focus(w), w->Command1[0]);

  // Nothing overlaps the picker's box, and its labels and "OK" stay inside it.
  const QRect box = w->Picture1_0->geometry();
  for (QPushButton* k : w->Command1) EXPECT_FALSE(k->geometry().intersects(box)) << k->objectName().toStdString();
  EXPECT_FALSE(w->Command1[0]->geometry().intersects(w->Command1[1]->geometry()));
  for (QLabel* l : w->Label2) {
    EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(l->geometry())) << l->objectName().toStdString();
    EXPECT_FALSE(l->geometry().intersects(w->Command2->geometry())) << l->objectName().toStdString();
  }

  // One round of Tab from the code tree.
  w->TreeView2->setFocus();
  std::vector<QWidget*> rondgang{w->TreeView2};
  for (int i = 0; i < 300; ++i) {
    toets(w, Qt::Key_Tab);
    if (focus(w) == w->TreeView2) break;
    rondgang.push_back(focus(w));
  }
  ASSERT_EQ(focus(w), w->TreeView2) << "Tab comes round";
  auto plaats = [&](QWidget* c) { return std::find(rondgang.begin(), rondgang.end(), c) - rondgang.begin(); };
  // every control the operator can use now, once
  for (QWidget* c : w->findChildren<QWidget*>()) {
    bool deel = false;  // a part of a list, tree or grid, which Tab treats as the whole
    for (QWidget* a = c->parentWidget(); a && a != w; a = a->parentWidget()) deel = deel || a->inherits("QAbstractScrollArea");
    const bool bruikbaar = c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !deel &&
                           !c->inherits("QMenuBar");
    auto* radio = qobject_cast<QRadioButton*>(c);
    if (!bruikbaar || (radio && !radio->isChecked())) continue;
    EXPECT_EQ(std::count(rondgang.begin(), rondgang.end(), c), 1) << c->objectName().toStdString();
  }
  // reading order: the code tree where coding starts, beside it the position and the photo
  // buttons; then the row below: the picker, the data boxes from top to bottom, the remark, and
  // the finishing buttons under the picker
  EXPECT_EQ(rondgang.front(), w->TreeView2);
  EXPECT_LT(plaats(w->TreeView2), plaats(w->Option1[0]->isChecked() ? w->Option1[0] : w->Option1[1]));
  EXPECT_LT(plaats(w->Option1[0]->isChecked() ? w->Option1[0] : w->Option1[1]), plaats(w->Command2));
  EXPECT_LT(plaats(w->Text1[5]), plaats(w->Text2));
  EXPECT_LT(plaats(w->Command2), plaats(w->Text1[0]));
  for (size_t i = 1; i < w->Text1.size(); ++i) EXPECT_LT(plaats(w->Text1[i - 1]), plaats(w->Text1[i]));
  EXPECT_LT(plaats(w->Text1[5]), plaats(w->Command1[0]));
  EXPECT_EQ(plaats(w->Command1[0]) + 1, plaats(w->Command1[1]));
}

// The node of a full code in the window's code tree.
QTreeWidgetItem* knoop_van(frm_waar_data* w, const std::string& code) {
  const auto& b = Module1::codeboom();
  for (int r = 0; r <= b.codeboom_laatste; ++r)
    if (b.codeboom_knopen[static_cast<size_t>(r)][0] == code) return w->knoop(b.codeboom_knopen[static_cast<size_t>(r)][1]);
  return nullptr;
}

// The arrow keys alone, from the tree's current node down to `doel`: Right opens a node on the
// way, Down goes on.
bool met_pijltjes_naar(frm_waar_data* w, QTreeWidgetItem* doel) {
  for (int i = 0; i < 3000 && w->TreeView2->currentItem() != doel; ++i) {
    QTreeWidgetItem* nu = w->TreeView2->currentItem();
    if (!nu || focus(w) != w->TreeView2) return false;
    bool op_weg = false;
    for (QTreeWidgetItem* a = doel->parent(); a; a = a->parent()) op_weg = op_weg || a == nu;
    toets(w, op_weg && !nu->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
  }
  return w->TreeView2->currentItem() == doel;
}

// A click with the mouse on a node of the code tree, opened and scrolled to as the user does.
void klik(QTreeWidget* boom, QTreeWidgetItem* item) {
  for (QTreeWidgetItem* a = item->parent(); a; a = a->parent()) a->setExpanded(true);
  boom->scrollToItem(item);
  const QPoint p = boom->visualItemRect(item).center();
  for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, p, boom->viewport()->mapToGlobal(p), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(boom->viewport(), &e);
  }
}

// A crew member without a mouse: the window opens with the code tree in hand, the arrow keys walk
// to the code, Return chooses it and Return again finishes. The line is the one a click on the
// same node and on Klaar writes.
TEST(InvoerToetsenbord, ArrowKeysAndReturnAloneCodeAnObservationAsTheMouseDoes) {
  struct Geval {
    int systeem;
    std::string code;
    std::string afstand;
  };
  const Geval gevallen[] = {{0, "BAJA1", "4.25"}, {1, "BALA", "6,5"}, {0, "BDB", "7.75"}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.code);
    std::string met_muis, met_toetsen;
    {
      Invullen v(g.systeem);
      frm_waar_data* w = v.nieuw({g.afstand});
      ASSERT_TRUE(w);
      QTreeWidgetItem* doel = knoop_van(w, g.code);
      ASSERT_TRUE(doel);
      klik(w->TreeView2, doel);
      ASSERT_TRUE(w->Command1[0]->isEnabled());
      w->Command1[0]->click();
      ASSERT_FALSE(w->isVisible());
      met_muis = v.erbij();
    }
    {
      Invullen v(g.systeem);
      frm_waar_data* w = v.nieuw({g.afstand});
      ASSERT_TRUE(w);
      ASSERT_EQ(focus(w), w->TreeView2) << "coding starts in the code tree";
      QTreeWidgetItem* doel = knoop_van(w, g.code);
      ASSERT_TRUE(doel);
      ASSERT_TRUE(met_pijltjes_naar(w, doel));
      EXPECT_FALSE(w->Command1[0]->isEnabled()) << "walking chooses nothing";
      toets(w, Qt::Key_Return);
      EXPECT_EQ(Module1::state().waarnemingscode, g.code);
      EXPECT_EQ(platform::unicode_naar_cp1252(w->Label4->text()), g.code);
      EXPECT_TRUE(w->Command1[0]->isEnabled());
      EXPECT_EQ(w->TreeView2->currentItem(), doel);
      // the chosen code stays in sight: the nodes opened on the way stay open
      for (QTreeWidgetItem* a = doel->parent(); a; a = a->parent()) EXPECT_TRUE(a->isExpanded()) << a->text(0).toStdString();
      toets(w, Qt::Key_Return);
      ASSERT_EQ(focus(w), w->Command1[0]) << "Return on the chosen code moves on to Klaar";
      toets(w, Qt::Key_Return);
      ASSERT_FALSE(w->isVisible());
      met_toetsen = v.erbij();
    }
    ASSERT_EQ(met_muis.size(), 401u);
    EXPECT_EQ(met_toetsen, met_muis);
    EXPECT_EQ(ontleed(met_toetsen.substr(0, 399)).waar_hoofdcode.str(), g.code.substr(0, 3));
  }
}

// Space chooses the node the arrow keys reached, as Return does; on the code in hand it starts the
// walk afresh.
TEST(InvoerToetsenbord, SpaceChoosesTheNodeReachedAndOnTheCodeInHandStartsAfresh) {
  Invullen v(0);
  frm_waar_data* w = v.nieuw({"3"});
  ASSERT_TRUE(w);
  QTreeWidgetItem* doel = knoop_van(w, "BAJA1");
  ASSERT_TRUE(doel && met_pijltjes_naar(w, doel));
  toets(w, Qt::Key_Space);
  EXPECT_EQ(Module1::state().waarnemingscode, "BAJA1");
  EXPECT_TRUE(w->Command1[0]->isEnabled());
  toets(w, Qt::Key_Space);
  EXPECT_EQ(Module1::state().waarnemingscode, "");
  EXPECT_FALSE(w->Command1[0]->isEnabled());
  EXPECT_EQ(focus(w), w->TreeView2);
}

TEST(InvoerToetsenbord, TheMissingCalibrationIsSaidOnceASession) {
  Invullen v(0);
  for (int i = 0; i < 3; ++i) {
    frm_waar_data* w = v.nieuw({"8.64"});
    ASSERT_TRUE(w) << i;
    toets(w, Qt::Key_Escape);
    v.afwerken();
    // a file read or a switch of standard unloads the window: it loads afresh
    if (i == 1) frm_waar_data::ontladen();
  }
  int gezegd = 0;
  for (const auto& g : v.o.dialogs().getoond) gezegd += g.tekst.rfind(Module1::voegijk_ontbreekt(), 0) == 0;
  EXPECT_EQ(gezegd, 1);
  // three new lines, each marked deleted by its cancel
  const std::string erbij = v.erbij();
  ASSERT_EQ(erbij.size(), 3 * 401u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(erbij.substr(i * 401, 5), "$WAAR") << i;
}

}  // namespace

// A Belgian code that wants its values opens the "Q1 / Q2" frame under the code: its boxes and its
// "Ok" lie whole inside it and inside the window, where the operator reads and reaches them; with
// one value (BABAA) and with two (BCAAA).
TEST(InvoerToetsenbord, TheValueFrameShowsItsBoxesAndOkWhole) {
  for (const auto& [code, twee] : {std::pair{"ABAA", false}, std::pair{"CAAA", true}}) {
    SCOPED_TRACE(code);
    Invullen v(1);
    frm_waar_data* w = v.nieuw({"8.64"});
    ASSERT_TRUE(w);
    typen(w, code);
    ASSERT_FALSE(w->Frame5->isHidden());
    EXPECT_EQ(w->Text11[1]->isHidden(), !twee);
    ASSERT_EQ(focus(w), w->Text11[0]);
    const QRect binnen = w->Frame5->contentsRect();
    EXPECT_TRUE(w->rect().contains(QRect(w->Frame5->mapTo(w, QPoint(0, 0)), w->Frame5->size())));
    std::vector<QRect> gezien;
    for (QWidget* c : w->Frame5->findChildren<QWidget*>()) {
      if (c->isHidden()) continue;
      const QRect r = c->geometry();
      EXPECT_TRUE(binnen.contains(r)) << c->objectName().toStdString() << " " << r.x() << "," << r.y() << " " << r.width()
                                      << "x" << r.height() << " in " << binnen.width() << "x" << binnen.height();
      for (const QRect& ander : gezien) EXPECT_FALSE(r.intersects(ander)) << c->objectName().toStdString();
      gezien.push_back(r);
      // a label shows its whole text: the unit beside a box ("H in mm") above all
      if (auto* l = qobject_cast<QLabel*>(c)) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << c->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
      }
    }
    toets(w, Qt::Key_Escape);
  }
}
