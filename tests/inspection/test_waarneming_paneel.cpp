#include <gtest/gtest.h>

#include "inspection/waarnemingvenster.h"
#include "common/programmateksten.h"

#include "core/sneltoetsen.h"
#include "observation/codeboom.h"
#include "observation/waardata.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <filesystem>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using venstertest::nieuwe_waarneming;
using venstertest::typ;
using venstertest::Venster;

std::string paneel_tekst(const QString& t) { return platform::unicode_naar_cp1252(t); }

// Letters and digits typed into the code tree; the code label after them.
std::string paneel_typen(frm_waar_data* w, const std::string& tekens) {
  for (char c : tekens) typ(w->TreeView2, c, QString(QChar(c)));
  return paneel_tekst(w->Label4->text());
}

// Back to the root, as a blank typed in the tree does (not after a bare "B" or "D").
void opnieuw(frm_waar_data* w) { typ(w->TreeView2, Qt::Key_Space, " "); }

// No code, the tree's root selected: where a hotkey starts.
void naar_wortel(frm_waar_data* w) {
  Module1::state().waarnemingscode.clear();
  w->TreeView2->setCurrentItem(w->knoop(Module1::kWortelsleutel));
}

std::vector<std::string> items(const QListWidget* l) {
  std::vector<std::string> uit;
  for (int i = 0; i < l->count(); ++i) uit.push_back(paneel_tekst(l->item(i)->text()));
  return uit;
}

TEST(WaarnemingPaneel, OpenJointOpensThePanelAndTakesTheClassLimitsOfThePipe) {
  Venster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  // The pipe is PVC ("AX") of 315 mm.
  ASSERT_EQ(Module1::records().riool_waarden[28], "AX");
  EXPECT_EQ(paneel_typen(w, "AJA"), "BAJA");
  EXPECT_FALSE(w->Frame4->isHidden());
  EXPECT_TRUE(w->Label1011->isHidden());
  EXPECT_TRUE(w->Text1016->isHidden());
  EXPECT_TRUE(w->Frame3->isHidden());
  EXPECT_TRUE(w->List2->isHidden());
  EXPECT_TRUE(w->List1->isHidden());

  EXPECT_EQ(paneel_typen(w, "3"), "BAJA3");
  EXPECT_EQ(paneel_tekst(w->Text1[4]->text()), "30");
  EXPECT_EQ(paneel_tekst(w->Text1[5]->text()), "40");
  EXPECT_EQ(Module1::records().waar_kwan1.getrimd(), "30");
  EXPECT_EQ(Module1::records().waar_kwan2.getrimd(), "40");
  EXPECT_FALSE(w->List1->isHidden());
  EXPECT_EQ(items(w->List1), (std::vector<std::string>{" ", "A=Verbinding is kapot en open", "B=Openverbinding (mm): "}));
  // beside the tree, its bottom on the remark's top, at the foot of the panels' ground; the panel
  // shown there, the list stands clear of it, and goes back once the panel closes
  EXPECT_FALSE(w->List1->geometry().intersects(w->Frame4->geometry()));
  w->Frame4->hide();
  EXPECT_EQ(w->List1->y() + w->List1->height(), w->Frame2->y());
  EXPECT_EQ(w->List1->x(), w->TreeView2->width());
  w->Frame4->show();
  EXPECT_FALSE(w->List1->geometry().intersects(w->Frame4->geometry()));

  // A material without a class table: the code ends as "BAJA5" with any width, and a beep.
  Module1::records().riool_waarden[28] = "AE";
  opnieuw(w);
  paneel_typen(w, "BAJA");
  w->Frame4->hide();
  const int piepjes = v.o.dialogs().piepjes;
  paneel_typen(w, "3");
  EXPECT_EQ(Module1::state().waarnemingscode, "BAJA5");
  EXPECT_EQ(paneel_tekst(w->Label4->text()), "BAJA5");
  EXPECT_EQ(paneel_tekst(w->Text1[4]->text()), "0");
  EXPECT_EQ(paneel_tekst(w->Text1[5]->text()), "90");
  EXPECT_GT(v.o.dialogs().piepjes, piepjes);
  EXPECT_TRUE(w->Frame4->isHidden());
}

// The still of the joint is found in any letter case for the open joint, but only under its own
// name for a displaced joint.
TEST(WaarnemingPaneel, TheStillOfTheJointByItsName) {
  Venster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  const std::string map = v.o.pad("programma");
  std::filesystem::create_directories(map);
  QImage foto(8, 6, QImage::Format_RGB32);
  foto.fill(Qt::gray);
  ASSERT_TRUE(foto.save(QString::fromStdString(map + "/VOEG.JPG"), "JPG"));
  platform::programmamap_instellen(map);
  w->Image1->clear();
  EXPECT_EQ(paneel_typen(w, "AJC"), "BAJC");
  EXPECT_TRUE(w->Image1->pixmap().isNull());
  opnieuw(w);
  EXPECT_EQ(paneel_typen(w, "BAJA"), "BAJA");
  EXPECT_FALSE(w->Image1->pixmap().isNull());
}

TEST(WaarnemingPaneel, ConnectionsTakeTheLastValuesAndOfferTheirList) {
  Venster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  auto& wd = Module1::waardata();
  wd.laatste_kwan1 = "160";
  wd.laatste_kwan2 = "45";
  EXPECT_EQ(paneel_typen(w, "CA"), "BCA");
  ASSERT_EQ(w->List1->count(), 13);
  EXPECT_FALSE(w->List1->isHidden());
  // A pick stores the entry's first character; Delete blanks it again.
  w->List1->setCurrentRow(1);
  EXPECT_EQ(Module1::records().waar_kar3.str(), "1");
  w->List1->setCurrentRow(11);
  EXPECT_EQ(Module1::records().waar_kar3.str(), "C");
  typ(w->List1, Qt::Key_Delete);
  EXPECT_EQ(Module1::records().waar_kar3.str(), " ");
  EXPECT_EQ(w->List1->currentRow(), -1);
  EXPECT_TRUE(w->List1->selectedItems().isEmpty());

  EXPECT_EQ(paneel_typen(w, "AB"), "BCAAB");
  EXPECT_FALSE(w->Frame5->isHidden());
  EXPECT_EQ(paneel_tekst(w->Text11[0]->text()), "160");
  EXPECT_EQ(paneel_tekst(w->Text11[1]->text()), "45");
}

TEST(WaarnemingPaneel, StartNodeReferenceGoesIntoTheRemarkUnderTheBelgianStandard) {
  Venster v;
  Module1::state().inspectiesysteem = 1;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  // The reference is stored with its trailing blanks.
  ASSERT_EQ(Module1::records().riool_waarden[3], "22D0212                       ");
  EXPECT_EQ(paneel_typen(w, "CD"), "BCD");
  EXPECT_EQ(paneel_tekst(w->Text2->text()), "22D0212");
  EXPECT_EQ(paneel_tekst(w->Text1[4]->text()), "22D0212");
  EXPECT_EQ(paneel_tekst(w->Text11[0]->text()), "22D0212");

  // Deformation presets of quantification 1 under this standard, "." whatever the locale. (A
  // click keeps them; the key walk empties the boxes after the code is shown.)
  Module1::state().decimaalteken = ",";
  const int rij = Module1::codeboom_rij_van_code("BABAA");
  ASSERT_GE(rij, 0);
  w->TreeView2_NodeClick(Module1::codeboom().codeboom_knopen[static_cast<size_t>(rij)][1]);
  EXPECT_EQ(paneel_tekst(w->Label4->text()), "BABAA");
  EXPECT_EQ(paneel_tekst(w->Text11[0]->text()), "0.1");
}

TEST(WaarnemingPaneel, InfiltrationListsInTheCodingLanguageAndTheJointOption) {
  Venster v;
  Module1::state().taal = 2;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  EXPECT_EQ(paneel_typen(w, "BA2"), "BBA2");
  ASSERT_EQ(w->List1->count(), 8);
  EXPECT_EQ(paneel_tekst(w->List1->item(1)->text()), "A=Par joints entre tuyaux");
  w->List1->setCurrentRow(1);
  EXPECT_EQ(Module1::records().waar_kar3.str(), "A");
  EXPECT_TRUE(w->Option1[1]->isChecked());

  Module1::state().taal = 1;
  opnieuw(w);
  paneel_typen(w, "BBD2");
  ASSERT_EQ(paneel_tekst(w->List1->item(1)->text()), "A=Via voegen tussen buizen");
  w->List1->setCurrentRow(1);
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->Option1[1]->text(), "Waarneming aan de voeg");
  w->List1->setCurrentRow(2);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(Module1::records().waar_kar3.str(), "B");
}

TEST(WaarnemingPaneel, ManholePartsRemarksAndTheEnterRules) {
  Venster v;
  platform::Knoop* put = v.rij("*PUT|22D0201");
  ASSERT_TRUE(put);
  frm_waar_data* w = v.openen(v.waarneming(put, "|DCG|A    |B |"));
  ASSERT_TRUE(w);
  // A manhole connection to the bench selects the part "H".
  opnieuw(w);
  EXPECT_EQ(paneel_typen(w, "DCAA"), "DCAA");
  EXPECT_EQ(Module1::records().waar_putonderdeel.str(), "H");
  ASSERT_TRUE(w->List2->currentItem());
  EXPECT_EQ(paneel_tekst(w->List2->currentItem()->text()), "H= Banket");
  // A click on a part stores its letter.
  w->List2->setCurrentRow(9);
  Q_EMIT w->List2->itemClicked(w->List2->item(9));
  EXPECT_EQ(Module1::records().waar_putonderdeel.str(), "J");

  // Enter in the manhole-part list goes to a finishing button only while Klaar is enabled, and
  // never to a disabled Klaar+foto.
  auto& s = Module1::state();
  s.waarnemingscode = "BDD2";
  w->Command1[0]->setEnabled(false);
  w->Text2->setFocus();
  typ(w->List2, Qt::Key_Return, "\r");
  EXPECT_EQ(w->focusWidget(), w->Text2);
  w->Command1[0]->setEnabled(true);
  w->Command1[1]->setEnabled(true);
  typ(w->List2, Qt::Key_Return, "\r");
  EXPECT_EQ(w->focusWidget(), w->Command1[1]);
  w->Command1[1]->setEnabled(false);
  typ(w->List2, Qt::Key_Return, "\r");
  EXPECT_EQ(w->focusWidget(), w->Command1[0]);
  s.waarnemingscode = "BDD1";
  w->Command1[1]->setEnabled(true);
  typ(w->List2, Qt::Key_Return, "\r");
  EXPECT_EQ(w->focusWidget(), w->Command1[0]);

  // Enter in the remark box: nothing while it is empty, a single blank enables Klaar.
  w->Command1[0]->setEnabled(false);
  w->Text2->clear();
  typ(w->Text2, Qt::Key_Return, "\r");
  EXPECT_FALSE(w->Command1[0]->isEnabled());
  w->Text2->setText(" ");
  typ(w->Text2, Qt::Key_Return, "\r");
  EXPECT_TRUE(w->Command1[0]->isEnabled());
  EXPECT_EQ(w->focusWidget(), w->Command1[0]);
  w->Text2->setText("abc");
  w->Text2_GotFocus();
  EXPECT_EQ(w->Text2->selectedText(), "abc");

  // The own remarks: the list ends on the remark frame; a pick appends without a blank.
  ASSERT_EQ(w->List3->count(), 3);  // no opmerkingen.txt beside the program: how to make it
  w->Text2_DblClick();
  EXPECT_FALSE(w->List3->isHidden());
  EXPECT_EQ(w->List3->y() + w->List3->height(), w->Frame2->y());
  w->List3->setCurrentRow(0);
  w->List3_Click();
  EXPECT_EQ(paneel_tekst(w->Text2->text()), "abcMaak het bestand: ");
  EXPECT_TRUE(w->List3->isHidden());
}

// ---- hotkeys ----

struct PaneelToetsen : Venster {
  std::string bestand = o.pad("eigen/sneltoetsen.txt");
  PaneelToetsen() {
    Module1::state().gebruikersbestanden = o.pad("eigen/");
    std::filesystem::create_directories(o.pad("eigen"));
  }
  // A right click on the code label.
  static void rechts(frm_waar_data* w) {
    QMouseEvent uit(QEvent::MouseButtonRelease, QPointF(2, 2), w->Label4->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->Label4, &uit);
  }
};

// What the window shows after a code was entered.
std::string toestand(frm_waar_data* w) {
  QTreeWidgetItem* item = w->TreeView2->currentItem();
  return Module1::state().waarnemingscode + "|" + paneel_tekst(w->Label4->text()) + "|" + paneel_tekst(w->windowTitle()) + "|" +
         (item ? paneel_tekst(item->data(0, Qt::UserRole).toString()) : "") + "|" + (w->Picture1_0->isHidden() ? "" : "klok") +
         "|" + (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "");
}

TEST(WaarnemingSneltoetsen, CtrlAndAKeyTypeTheStoredCodeFromAnyControl) {
  PaneelToetsen v;
  testsupport::schrijf_bestand(v.bestand, "BAB\tA\r\nBAB\t1\r\n");
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  EXPECT_EQ(Module1::sneltoetsen()[0].code, "BAB");  // loaded with the window

  naar_wortel(w);
  paneel_typen(w, "BAB");
  const std::string getypt = toestand(w);
  naar_wortel(w);
  typ(w->TreeView2, Qt::Key_A, "A", Qt::ControlModifier);
  EXPECT_EQ(toestand(w), getypt);

  // From the remark box too; with Shift or on the keypad nothing is played.
  naar_wortel(w);
  typ(w->Text2, Qt::Key_A, "A", Qt::ControlModifier | Qt::ShiftModifier);
  typ(w->Text2, Qt::Key_1, "1", Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Module1::state().waarnemingscode, "");
  typ(w->Text2, Qt::Key_1, "1", Qt::ControlModifier);
  EXPECT_EQ(Module1::state().waarnemingscode, "BAB");
}

TEST(WaarnemingSneltoetsen, AssigningStoresTheKeyInCapitalsAndWritesTheFile) {
  PaneelToetsen v;
  testsupport::programmameldingen_laden();
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  paneel_typen(w, "AB");
  auto& d = v.o.dialogs();
  d.invoer = {"a"};
  PaneelToetsen::rechts(w);
  EXPECT_EQ(d.getoond.back().tekst, "Geef toets (cijfers en letters): <toets>");
  EXPECT_EQ(Module1::sneltoetsen()[0].toets, "A");
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), Module1::sneltoetsen_inhoud());
  EXPECT_EQ(testsupport::lees_bestand(v.bestand).substr(0, 7), "BAB\tA\r\n");

  // A cancelled prompt stores nothing.
  const std::string voor = testsupport::lees_bestand(v.bestand);
  PaneelToetsen::rechts(w);
  EXPECT_EQ(Module1::sneltoetsen()[1].code, "");
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), voor);

  // A full table: Klaar's key is not kept and asks nothing; the operator's key asks, and Yes
  // clears all.
  for (int i = 1; i < 101; ++i) Module1::sneltoetsen()[static_cast<size_t>(i)] = {"BAC", "K" + std::to_string(i)};
  Module1::waardata().toets_vooraf = "0";
  d.getoond.clear();
  w->Label4_MouseUp(2);
  EXPECT_TRUE(d.getoond.empty());
  EXPECT_TRUE(Module1::waardata().toets_vooraf.empty());
  d.invoer = {"Q"};
  d.antwoorden = {platform::vbYes};
  PaneelToetsen::rechts(w);
  EXPECT_EQ(d.getoond.back().tekst, "Alle honderd sneltoetsen bezet. Alles wissen ?");
  std::string leeg;
  for (int i = 0; i < 101; ++i) leeg += "\t\r\n";
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), leeg);
}

TEST(WaarnemingSneltoetsen, TheMenuListsEveryHotkeyAndClearsThem) {
  PaneelToetsen v;
  testsupport::schrijf_bestand(v.bestand, "BAB\tA\r\nBAC\t\r\nBDD\tD\r\n");
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  auto& d = v.o.dialogs();
  d.getoond.clear();
  d.antwoorden = {platform::vbOK, platform::vbNo};
  w->mnu_sneltoetsen->trigger();
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[0].tekst, Module1::melding(42) + "\rA: =  BAB\rD: =  BDD\r");
  EXPECT_EQ(d.getoond[1].tekst, Module1::melding(45));
  EXPECT_EQ(items(v.frm.List1), (std::vector<std::string>{"A: BAB", "D: BDD"}));
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), "BAB\tA\r\nBAC\t\r\nBDD\tD\r\n");

  d.antwoorden = {platform::vbOK, platform::vbYes};
  w->mnu_sneltoetsen->trigger();
  EXPECT_TRUE(Module1::sneltoetsen_in_gebruik().empty());
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), Module1::sneltoetsen_inhoud());

  // An empty table only shows the heading.
  d.getoond.clear();
  w->mnu_sneltoetsen->trigger();
  ASSERT_EQ(d.getoond.size(), 1u);
}

TEST(WaarnemingSneltoetsen, FileOnACdKeepsThemInMemoryAndAFileThatFailsIsReported) {
  PaneelToetsen v;
  testsupport::programmameldingen_laden();
  testsupport::schrijf_bestand(v.bestand, "BAB\tA\r\n");
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  auto& s = Module1::state();
  auto& d = v.o.dialogs();
  s.schijftype_bestand = 5;
  d.getoond.clear();
  d.invoer = {"B", "C"};
  PaneelToetsen::rechts(w);
  PaneelToetsen::rechts(w);
  EXPECT_EQ(Module1::sneltoetsen()[2].toets, "C");
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), "BAB\tA\r\n");
  ASSERT_EQ(d.getoond.size(), 3u);  // two prompts, said once
  EXPECT_EQ(d.getoond[1].tekst, Module1::melding(427));

  // With writing switched off the hotkey file is still written.
  s.schijftype_bestand = 0;
  s.geen_schrijfbewerkingen = true;
  d.invoer = {"D"};
  PaneelToetsen::rechts(w);
  EXPECT_EQ(testsupport::lees_bestand(v.bestand), Module1::sneltoetsen_inhoud());

  // A folder that is gone: the message, the table kept.
  s.gebruikersbestanden = v.o.pad("weg/");
  d.invoer = {"E"};
  PaneelToetsen::rechts(w);
  EXPECT_EQ(d.getoond.back().tekst.rfind("Fout bij: " + v.o.pad("weg/sneltoetsen.txt") + ": ", 0), 0u);
  EXPECT_EQ(Module1::sneltoetsen()[4].toets, "E");

  // An empty hotkey file is reported when the window loads.
  testsupport::schrijf_bestand(v.o.pad("weg/sneltoetsen.txt"), "");
  d.getoond.clear();
  w->laad_sneltoetsen();
  ASSERT_EQ(d.getoond.size(), 1u);
  EXPECT_EQ(d.getoond[0].tekst.rfind("Fout bij: ", 0), 0u);
}

}  // namespace
