/*
 * Drives the observation window the way an operator does, with keys, clicks and menu commands, and
 * checks the outcome in its controls, in the program's shared data and in the inspection file on
 * disk. The fixture opens a report and, through a line of its tree, the window; since the window
 * is a single instance, later steps ask for it again through frm_waar_data::venster(). Standard,
 * language, camera method and running entry live in Module1's state and records, which the window
 * reads when it is shown, so a test sets these before showing it. The last test turns to the
 * reverse-driving panel of the inspection window itself.
 */
#include <gtest/gtest.h>

#include "common/kapties_controle.h"
#include "core/forms/kapties_vertalen.h"
#include "inspection/waarnemingvenster.h"
#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/waarnemingentabel.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "observation/codeboom.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/forms/wielen_kavu.h"
#include "observation/waardata.h"
#include "observation/wielstellen.h"
#include "core/codetabel.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "platform/settings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

// The program keeps its texts as Windows-1252 bytes, so a widget's text is brought to that code
// page before it is compared with a record or a code.
std::string venster_tekst(const QString& t) { return platform::unicode_naar_cp1252(t); }

using venstertest::Venster;
using venstertest::typ;
using venstertest::nieuwe_waarneming;

// A pipe observation with an arc of clocks, a remark-free line and both quantifications empty.
TEST(WaarnemingVenster, OpensThePipeObservationWithItsBoxesTreeAndClocks) {
  Venster v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  ASSERT_TRUE(pijp);
  platform::Knoop* k = v.waarneming(pijp, "|5.46  |1| |  |2200231                       |BBF");
  ASSERT_TRUE(k);
  frm_waar_data* w = v.openen(k);
  ASSERT_TRUE(w);
  const auto& r = Module1::records();
  EXPECT_EQ(venster_tekst(w->Text1[0]->text()), r.waar_afstand.str());
  EXPECT_EQ(venster_tekst(w->Text1[1]->text()), r.waar_foto.str());
  EXPECT_EQ(venster_tekst(w->Text1[2]->text()), r.waar_digitale_video.str());
  EXPECT_EQ(venster_tekst(w->Text1[3]->text()), r.waar_videotijd.str());
  EXPECT_EQ(venster_tekst(w->Text2->text()), r.waar_opmerking.getrimd());
  EXPECT_TRUE(w->windowTitle().startsWith("BBF")) << w->windowTitle().toStdString();  // the code and its node key
  // This flag asks for an existing observation to be edited; the stationary-camera test raises it
  // by hand before showing the window. Once the window is open it has to be down again.
  EXPECT_FALSE(Module1::state().waarneming_bewerken);
  EXPECT_TRUE(w->Frame5->isHidden());
  EXPECT_TRUE(w->List2->isHidden());
  EXPECT_EQ(venster_tekst(w->Label4->text()), Module1::state().waarnemingscode);
  // The NEN tree, its code selected, the picker showing clocks 8 to 5.
  ASSERT_TRUE(w->knoop("XXX"));
  EXPECT_TRUE(w->knoop("BBF"));
  ASSERT_TRUE(w->TreeView2->currentItem());
  const std::string sleutel = venster_tekst(w->TreeView2->currentItem()->data(0, Qt::UserRole).toString());
  // The key in the item's user data can be longer than the code, so its first three characters are
  // compared.
  EXPECT_EQ(sleutel.substr(0, 3), "BBF");
  EXPECT_FALSE(w->Picture1_0->isHidden());
  const auto& klok = Module1::waardata().klok;
  // The indices count from zero: 7 is clock 8 and 4 is clock 5. The arc runs over the top, 8 to 12
  // and then 1 to 5, which makes the ten red clocks below.
  EXPECT_EQ(klok.klok1_index, 7);
  EXPECT_EQ(klok.klok2_index, 4);
  EXPECT_EQ(klok.aantal_rood(), 10);
  // The joint-width panel took the pipe's diameter, connection and material.
  EXPECT_EQ(venster_tekst(w->Text101->text()), Module1::records().riool_waarden[26]);
  EXPECT_EQ(venster_tekst(w->Text105->text()), Module1::records().riool_waarden[28]);

  const auto c = testsupport::kapties_controleren(w, "Waardata", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.sectie_gevonden);
  // The text after << is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty()) << c.onvolledig.front();

  // Reading a file unloads the window.
  v.frm.menu("Mnu_open_rapport")->trigger();
  // The window object is gone here, so w may not be used any more; the static pointer tells that
  // it was unloaded.
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
}

// Takes the window through a manhole observation, where the list of manhole parts joins the boxes,
// and then through two menus whose choices outlive the window because they are stored as settings.
TEST(WaarnemingVenster, ManholeObservationShowsTheManholePartsAndTheMenusRebuild) {
  Venster v;
  platform::Knoop* put = v.rij("*PUT|22D0201");
  ASSERT_TRUE(put);
  platform::Knoop* k = v.waarneming(put, "|DCG|A    |B |");
  ASSERT_TRUE(k);
  frm_waar_data* w = v.openen(k);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->List2->isHidden());
  EXPECT_TRUE(Module1::waardata().putonderdeel_lijst);
  EXPECT_EQ(w->List2->count(), static_cast<int>(frm_bestanden::lijst("Onderdelen_put").size()));
  EXPECT_FALSE(w->Frame5->isHidden());  // a quantification is filled
  EXPECT_EQ(venster_tekst(w->Text11[0]->text()), "250");
  EXPECT_EQ(venster_tekst(w->Text101->text()), Module1::records().put_waarden[19]);
  EXPECT_EQ(venster_tekst(w->Text103->text()), "A");

  // The manhole standard: the menu shows the saved choice; choosing saves it and rebuilds.
  w->Mnu_putten_Click();
  EXPECT_TRUE(w->Mnu_putten_x[1]->isChecked());
  // The old root is kept for its address alone. Rebuilding the tree makes new items, so a
  // different address proves the rebuild, and the old pointer must not be followed after it.
  QTreeWidgetItem* wortel = w->knoop("XXX");
  w->Mnu_putten_x[0]->trigger();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "Putten_en"), "0");
  EXPECT_NE(w->knoop("XXX"), wortel);
  w->Mnu_putten_Click();
  EXPECT_TRUE(w->Mnu_putten_x[0]->isChecked());
  w->Mnu_putten_x[1]->trigger();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "Putten_en"), "1");

  // The data unit's delay: a number is stored, Cancel keeps it, a text is refused.
  v.o.dialogs().invoer = {"0.5"};
  w->Mnu_vertraging->trigger();
  EXPECT_EQ(Module1::vertraging_lezen(), "0.5");
  // The prompt was filled before the answer came, so it offered the earlier 0.2 and not the 0.5
  // just typed.
  EXPECT_EQ(v.o.dialogs().getoond.back().standaard, "0.2");
  // The first prompt used up the one prepared answer; a prompt that finds none left counts as
  // cancelled.
  w->Mnu_vertraging->trigger();  // cancelled
  EXPECT_EQ(Module1::vertraging_lezen(), "0.5");
  v.o.dialogs().invoer = {"snel"};
  w->Mnu_vertraging->trigger();
  EXPECT_EQ(Module1::vertraging_lezen(), "0.5");
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(425) + " snel");
}

// A stationary-camera file: the codes that a stationary camera cannot see are not offered.
TEST(WaarnemingVenster, StationaryMethodDropsTheRowsNotFlaggedForIt) {
  Venster v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  platform::Knoop* k = v.waarneming(pijp, "|BBF");
  ASSERT_TRUE(k);
  frm_waar_data* w = v.openen(k);
  ASSERT_TRUE(w);
  const auto& t = Module1::codetabel();
  std::string weg;
  // Looks for the first row that has 0 in the column for the stationary method and a filled column
  // 3, and takes its node key from column 11. The loop ends as soon as a key is found.
  for (int r = 0; r < t.aantal && weg.empty(); ++r)
    if (Module1::bijsnijden(t.rijen[static_cast<size_t>(r)][14]) == "0" && !Module1::bijsnijden(t.rijen[static_cast<size_t>(r)][3]).empty())
      weg = t.rijen[static_cast<size_t>(r)][11];
  // Without such a row the checks below would say nothing about the filter.
  ASSERT_FALSE(weg.empty());
  // The node has to be there under the file's own method first, so that its absence later can be
  // put down to the change of method.
  EXPECT_TRUE(w->knoop(weg));
  // The method is changed in memory only; the window picks it up at its next showing, which is why
  // it is hidden and shown again through the hook.
  Module1::records().alg_waarden[4] = "C";
  w->hide();
  Module1::state().waarneming_bewerken = true;
  Module1::haken().waarneming_venster_tonen(Module1::state().waarnemingscode);
  // The same window is reused, so w stays valid and its tree was rebuilt in place.
  EXPECT_EQ(frm_waar_data::venster(), w);
  EXPECT_FALSE(w->knoop(weg)) << weg;
  EXPECT_EQ(Module1::waardata().codeboom_methode, "C");
}

// Follows a height from the wheel window to the joint panel. The stored options 1 and 0 give 96
// for a pipe of 200; with the second option at 2 the calculation gives 150, which goes into the
// panel along with one press of its button, and the new pair is stored.
TEST(WaarnemingVenster, WheelSetWindowHandsItsHeightToTheJointPanel) {
  Venster v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  frm_waar_data* w = v.openen(v.waarneming(pijp, "|BBF"));
  ASSERT_TRUE(w);
  w->Text101->setText("200");
  // Stored before the window is made, since it reads its starting options while being built.
  Module1::wielopties_opslaan(1, 0);
  auto* wiel = new wielen_Kavu;
  EXPECT_EQ(wiel->windowTitle(), "Wielen Kavu");
  EXPECT_TRUE(wiel->Option1[1]->isChecked());
  EXPECT_EQ(wiel->Text2->text(), "96");
  const auto c = testsupport::kapties_controleren(wiel, "Wielen Kavu", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty()) << c.onvolledig.front();
  int neer = 0;
  // Counts the presses the wheel window makes on the panel's button: handing over the height has
  // to do it once, not merely fill the box.
  QObject::connect(w->Command101_2, &QPushButton::clicked, [&] { ++neer; });
  wiel->Option2[2]->setChecked(true);
  wiel->Command1_Click();
  EXPECT_EQ(wiel->Text2->text(), "150");
  wiel->Command2_Click();
  EXPECT_EQ(w->Text104->text(), "150");
  EXPECT_EQ(neer, 1);
  EXPECT_EQ(Module1::wielopties_lezen(), std::make_pair(1, 2));
}

// Codes an observation from the keyboard under the Dutch standard up to the clock, then cancels
// with Esc and follows the clean-up through to the file.
TEST(WaarnemingVenster, DutchKeysCodeANewObservationAndEscCancelsIt) {
  Venster v;
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w);
  // The new line already ends in B, so the keys A, B and 2 complete it to BAB2.
  ASSERT_EQ(Module1::bijsnijden(nieuw->Text).substr(Module1::bijsnijden(nieuw->Text).size() - 3), ": B");
  // Read after the new line was added, so the comparison at the end shows just what the cancelling
  // changed.
  const std::string voor = testsupport::lees_bestand(v.pad);
  for (auto [key, t] : {std::pair{Qt::Key_A, "A"}, {Qt::Key_B, "B"}, {Qt::Key_2, "2"}}) typ(w->TreeView2, key, t);
  EXPECT_EQ(Module1::state().waarnemingscode, "BAB2");
  EXPECT_EQ(venster_tekst(w->Label4->text()), "BAB2");
  EXPECT_TRUE(w->windowTitle().startsWith("BAB2: BAB")) << w->windowTitle().toStdString();
  EXPECT_FALSE(w->Picture1_0->isHidden());
  // Both finishing buttons stay off until the clock is confirmed; Enter on its OK enables the
  // first one below.
  EXPECT_FALSE(w->Command1[0]->isEnabled());
  EXPECT_FALSE(w->Command1[1]->isEnabled());
  // Without an active window the application reports no focus widget, so the window's own record
  // of its focus is accepted as well.
  EXPECT_EQ(QApplication::focusWidget() == w->Command2 || w->focusWidget() == w->Command2, true);
  // The digits 1, 0, 2 are read as clock 10 and clock 2, hence the indices 9 and 1.
  for (auto [key, t] : {std::pair{Qt::Key_1, "1"}, {Qt::Key_0, "0"}, {Qt::Key_2, "2"}}) typ(w->Command2, key, t);
  typ(w->Command2, Qt::Key_Return, "\r");
  const auto& klok = Module1::waardata().klok;
  EXPECT_EQ(klok.klok1_index, 9);
  EXPECT_EQ(klok.klok2_index, 1);
  EXPECT_TRUE(w->Command1[0]->isEnabled());

  // Esc in the tree: the entry is cancelled and the completion deletes the new line.
  Module1::state().waarneming_invoer_bezig = true;
  typ(w->TreeView2, Qt::Key_Escape);
  // Esc adds a q to the code; the completion that runs afterwards finds the cancelled entry in
  // this state and removes its line.
  EXPECT_EQ(Module1::state().waarnemingscode, "BAB2q");
  EXPECT_TRUE(w->isHidden());
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
  // The id is taken now because the completion deletes the node, after which nieuw may not be
  // followed.
  const int id = nieuw->ItemId();
  QTimer* afwerken = v.frm.findChild<QTimer*>("waarneming_afwerken");
  ASSERT_TRUE(afwerken);
  // The completion runs on a timer of the inspection window, so events are processed until it
  // stops, for three seconds at most.
  afwerken->start();
  QElapsedTimer klok_tijd;
  klok_tijd.start();
  while (afwerken->isActive() && klok_tijd.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(afwerken->isActive());
  const std::string na = testsupport::lees_bestand(v.pad);
  // Deleting does not shorten the file: the first character of the line becomes a $ and the other
  // bytes keep their place. One differing byte is therefore expected, and since there is one, waar
  // holds its position.
  ASSERT_EQ(na.size(), voor.size());
  size_t verschil = 0, waar = 0;
  for (size_t i = 0; i < na.size(); ++i)
    if (na[i] != voor[i]) ++verschil, waar = i;
  EXPECT_EQ(verschil, 1u);
  EXPECT_EQ(na.substr(waar, 5), "$WAAR");
  EXPECT_EQ(v.boom().ExtractNode(id), nullptr);
}

// The window has no close box: its buttons and keys end the entry. A close from the window manager
// (Alt+F4) leaves it open with the entry running, so the inspection window is not left waiting for
// an entry that can no longer end; the program's own unloading still closes it.
TEST(WaarnemingVenster, TheWindowManagersCloseLeavesTheEntryOpen) {
  Venster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  w->show();
  // The native window exists once the window has been shown; windowHandle() is null before that.
  QApplication::processEvents();
  Module1::state().waarneming_invoer_bezig = true;
  const std::string code = Module1::state().waarnemingscode;
  ASSERT_TRUE(w->windowHandle());
  // Closing the QWindow goes through the platform's window, as a close from outside does, while
  // QWidget::close would be the program's own call.
  w->windowHandle()->close();
  QApplication::processEvents();
  // An ASSERT, because the next lines use w and it must still be alive.
  ASSERT_EQ(frm_waar_data::venster(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(Module1::state().waarneming_invoer_bezig);
  EXPECT_EQ(Module1::state().waarnemingscode, code);
  frm_waar_data::ontladen();
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
}

// While the window is being destroyed no key reaches it any more: a hotkey released on one of its
// last controls then plays nothing on a window that is no longer whole.
TEST(WaarnemingVenster, AKeyReleasedWhileTheWindowIsDestroyedPlaysNothing) {
  Venster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  w->KeyPreview = true;
  auto* eerst = new QWidget(w);  // the window's parts go in the order they were made
  auto* laatst = new QWidget(w);
  const std::string code = Module1::state().waarnemingscode;
  // The signal comes from the first child while the last one still exists. By then the destructor
  // of frm_waar_data has run and only the base classes remain, so a key passed on to the window's
  // own handler would meet members that are gone.
  QObject::connect(eerst, &QObject::destroyed, laatst, [laatst] {
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(laatst, &los);
  });
  delete w;
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
  EXPECT_EQ(Module1::state().waarnemingscode, code);
}

// Under the Belgian standard the walk stops at the value frame first: the clock opens after the
// quantification is confirmed, whereas the Dutch code BAB2 goes straight to it.
TEST(WaarnemingVenster, BelgianKeysHoldTheWalkInTheValueFrame) {
  Venster v;
  // Standard and language are set before the window opens, because the code tree is built from
  // them at that moment.
  Module1::state().inspectiesysteem = 1;
  Module1::state().taal = 5;
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w);
  // The line starts with B, so A, B, A, A lead to BABAA.
  for (auto [key, t] : {std::pair{Qt::Key_A, "A"}, {Qt::Key_B, "B"}, {Qt::Key_A, "A"}, {Qt::Key_A, "A"}})
    typ(w->TreeView2, key, t);
  EXPECT_EQ(Module1::state().waarnemingscode, "BABAA");
  EXPECT_FALSE(w->Frame5->isHidden());
  EXPECT_FALSE(w->Text11[0]->isHidden());
  EXPECT_EQ(w->Label10[0]->text(), "mm");
  EXPECT_TRUE(w->Picture1_0->isHidden());
  w->Text11[0]->setText("2");
  // Enter in the value box does not confirm yet; it moves the focus to the button. Pressing that
  // opens the clock and copies the 2 into the quantification box of the main form.
  typ(w->Text11[0], Qt::Key_Return, "\r");
  EXPECT_EQ(w->focusWidget(), w->Command6);
  w->Command6->click();
  EXPECT_FALSE(w->Picture1_0->isHidden());
  EXPECT_EQ(w->focusWidget(), w->Command2);
  EXPECT_EQ(venster_tekst(w->Text1[4]->text()), "2");
}

}  // namespace

namespace {

// An item such as "1: BAB2" carries the key before the colon and the code after it. Clicking it
// has to add one line under the selected pipe and walk the code as if it were typed.
TEST(WaarnemingVenster, AHotkeyListItemOpensANewObservationAtTheLevelItsLettersReach) {
  Venster v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  ASSERT_TRUE(pijp);
  v.frm.TreeView1_NodeClick(pijp);
  v.boom().SetSelected(pijp->ItemId());
  const int voor = pijp->Count();
  v.frm.List1->addItem(QStringLiteral("1: BAB2"));
  v.frm.List1->setCurrentRow(0);
  v.o.dialogs().invoer = {"7"};  // the data unit is off: the distance is typed
  v.frm.List1_Click();
  // The list click opened the window, so the test has to fetch it here.
  frm_waar_data* w = frm_waar_data::venster();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->isHidden());
  EXPECT_EQ(pijp->Count(), voor + 1);
  EXPECT_EQ(Module1::state().waarnemingscode, "BAB2");
  EXPECT_EQ(venster_tekst(w->Label4->text()), "BAB2");
  // the walk reached the clock: its OK has the focus
  EXPECT_FALSE(w->Picture1_0->isHidden());
  EXPECT_EQ(QApplication::focusWidget() == w->Command2 || w->focusWidget() == w->Command2, true);
}

}  // namespace

namespace {

// Opens the panel from each menu in turn and closes it with its button; the second round also
// shows that closing leaves the panel and its timer ready to start again.
TEST(WaarnemingVenster, ReverseDrivingPanelFromBothMenusAndItsCloseButton) {
  Venster v;
  auto& s = Module1::state();
  s.de_poort_open = false;  // no data unit: the last distance stays and nobody is asked
  Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("12.5"));
  s.afstand_correctie = 3;
  Module1::kapties_vertalen(&v.frm, "Inspectie");
  EXPECT_EQ(venster_tekst(v.frm.Frame9->title()), "Terugrijden");
  EXPECT_EQ(venster_tekst(v.frm.Command13->text()), "Sluit venster");
  for (const char* menu : {"Mnu_streng_terugrijden", "mnu_waarneming_terugrijden"}) {
    v.frm.menu(menu)->trigger();
    EXPECT_FALSE(v.frm.Frame9->isHidden()) << menu;
    EXPECT_TRUE(v.frm.Terugrijden->isActive()) << menu;
    EXPECT_EQ(v.frm.Terugrijden->interval(), 500);
    // Called directly, so the test need not wait the 500 ms. The label shows the last distance
    // plus the correction, 12.5 + 3, with two decimals: 15.50.
    v.frm.Terugrijden_Timer();
    EXPECT_EQ(venster_tekst(v.frm.Label11->text()), "15.50") << menu;
    v.frm.Command13->click();
    EXPECT_TRUE(v.frm.Frame9->isHidden()) << menu;
    EXPECT_FALSE(v.frm.Terugrijden->isActive()) << menu;
  }
  // With the data unit off the distance could have been asked for; the last known one has to
  // serve, so no dialog may have appeared.
  EXPECT_TRUE(v.o.dialogs().getoond.empty());
  // the slope command waits for its windows
  EXPECT_FALSE(v.frm.menu("mnu_hellingmeting_start")->isEnabled());
}

}  // namespace
