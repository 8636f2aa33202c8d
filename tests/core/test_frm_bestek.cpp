/*
 * Drives the window for the contract data and checks what it leaves on disk. besteksgegevens opens
 * it for the current inspection file, filled from the settings and from a record already kept for
 * that file; a click on Command1[0] writes the record and the settings and sets bestek_klaar. The
 * tests then read the record file back and compare it by position. Each one makes a BestekVenster
 * first, because the window depends on the folders, messages and hook set there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/kapties_controle.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestek.h"
#include "core/forms/frm_bestek.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// Gives each test its own user folder and an inspection file that exists. hellinggrafieken holds
// the last value passed to the hook, and -1 as long as it was not called.
struct BestekVenster : testsupport::Omgeving {
  BestekVenster() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    std::filesystem::create_directories(pad("gebruiker"));
    Module1::state().gebruikersbestanden = pad("gebruiker") + "/";
    bestand = pad("werk/224-4_DWA.rib");
    schrijf_bestand(bestand, "*ALGE|\r\n");
    Module1::state().huidig_inspectiebestand = bestand;
    Module1::haken().ook_hellinggrafieken = [this](bool aan) { hellinggrafieken = aan ? 1 : 0; };
  }
  // The hook captures this, so it must be gone before the fixture is.
  ~BestekVenster() { Module1::haken_herstellen(); }
  std::string bestand;
  int hellinggrafieken = -1;
};

// sendEvent delivers the key before it returns, so the focus can be checked on the next line.
void toets(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QKeyEvent druk(QEvent::KeyPress, key, mod);
  QApplication::sendEvent(w, &druk);
}

TEST(FrmBestek, WithoutAnOpenFileOnlyMessage79) {
  BestekVenster o;
  Module1::state().huidig_inspectiebestand.clear();
  EXPECT_EQ(besteksgegevens(), nullptr);
  ASSERT_EQ(o.dialogs().teksten(), std::vector<std::string>{Module1::melding(79)});
}

TEST(FrmBestek, NewRecordAppendedThenSavedOverItsOwn689Characters) {
  BestekVenster o;
  testsupport::programmameldingen_laden();
  // The setting's name is "Text1" followed by the line's index: Text18 fills Text1[8], and Text19
  // below belongs to Text1[9].
  platform::SaveSetting("Kartodeel_EN", "frm_bestek", "Text18", "J. de Vries");
  // another file's record stands first
  Module1::Bestekrecord ander;
  ander.sleutel = "ander";
  schrijf_bestand(Module1::bestek_pad(), Module1::bestekrecord_bouwen(ander) + "\r\n");
  const std::string voor = lees_bestand(Module1::bestek_pad());

  frm_bestek* v = besteksgegevens();
  ASSERT_NE(v, nullptr);
  // no slope file: message 74, both ticks off
  EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{Module1::melding(74)});
  EXPECT_FALSE(v->Check1[3]->isChecked());
  EXPECT_EQ(o.hellinggrafieken, 0);
  EXPECT_EQ(v->Text3->text(), "224-4_DWA");
  EXPECT_EQ(v->Text1[8]->text(), "J. de Vries");  // lines 8 to 16 from the settings
  EXPECT_EQ(v->Text4->text(), "Model 1");
  EXPECT_EQ(v->Text1[0]->toolTip(), "Enter=volgende; ctrl+Enter=vorige");

  v->Text1[0]->setText(QString::fromUtf8("Gemeente Almere, Stad"));
  v->Text1[9]->setText("P. Bakker");
  v->Check1[0]->setChecked(true);
  // Becomes null once the window is destroyed. No event loop runs here, so the deferred delete has
  // to be sent by hand before that can be checked.
  QPointer<frm_bestek> weg(v);
  v->Command1[0]->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(weg.isNull());
  EXPECT_TRUE(Module1::state().bestek_klaar);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_bestek", "Text19"), "P. Bakker");
  const std::string na = lees_bestand(Module1::bestek_pad());
  // 689 characters of record plus carriage return and line feed.
  ASSERT_EQ(na.size(), voor.size() + 691);
  EXPECT_EQ(na.substr(0, voor.size()), voor);
  // A field is 30 characters, right-aligned, and a closing comma. The comma typed in the text
  // becomes a space, as it would end the field early: 9 spaces and 21 characters make the 30.
  EXPECT_EQ(na.substr(voor.size() + 31, 31), std::string(9, ' ') + "Gemeente Almere  Stad,");

  // opened again: the record fills the window and a save writes the same 689 characters only
  schrijf_bestand(o.pad("werk/224-4_dwa.hel"), "");
  Module1::state().bestek_klaar = false;
  o.dialogs().getoond.clear();
  v = besteksgegevens();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(o.dialogs().getoond.empty());  // the slope file is found whatever its letter case
  EXPECT_EQ(o.hellinggrafieken, 0);          // the record's tick wins after the window's own
  // The record's start, counted from 1, with a space in front.
  EXPECT_EQ(v->Text2->text(), QString(" %1").arg(voor.size() + 1));
  EXPECT_EQ(v->Text1[0]->text(), "Gemeente Almere  Stad");
  EXPECT_TRUE(v->Check1[0]->isChecked());
  v->Text1[5]->setText("Almere");
  v->Command1[0]->click();
  std::string verwacht = na;
  // Text1[n] stands at (n + 1) * 31 in the record, so Text1[5] starts at 186. Comparing the whole
  // file also shows that no second record was added.
  verwacht.replace(voor.size() + 6 * 31, 31, std::string(24, ' ') + "Almere,");
  EXPECT_EQ(lees_bestand(Module1::bestek_pad()), verwacht);
}

TEST(FrmBestek, LinesCutAt30WithABeepAndEnterWraps) {
  BestekVenster o;
  frm_bestek v;
  v.show();
  v.activateWindow();
  v.Text1[2]->setText(QString(30, 'a'));
  EXPECT_EQ(o.dialogs().piepjes, 0);
  v.Text1[2]->setText(QString(30, 'a') + "b");
  EXPECT_EQ(v.Text1[2]->text(), QString(30, 'a'));
  EXPECT_EQ(v.Text1[2]->cursorPosition(), 30);
  EXPECT_EQ(o.dialogs().piepjes, 1);

  // Index 16 is the last line: Enter goes on to 0, and Ctrl+Enter on 0 comes back. The cursor then
  // stands behind the three letters of "Fax".
  v.Text1[16]->setText("Fax");
  v.Text1[16]->setFocus();
  toets(v.Text1[16], Qt::Key_Return);
  EXPECT_EQ(v.focusWidget(), v.Text1[0]);
  // The keypad's Enter carries its own modifier, which must not count as another shift state.
  toets(v.Text1[0], Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(v.focusWidget(), v.Text1[16]);
  EXPECT_EQ(v.Text1[16]->cursorPosition(), 3);
  toets(v.Text1[16], Qt::Key_Return, Qt::ShiftModifier);  // any other shift state does nothing
  EXPECT_EQ(v.focusWidget(), v.Text1[16]);
}

TEST(FrmBestek, ClosingByTheFrameCountsAsCancel) {
  BestekVenster o;
  frm_bestek v;
  v.show();
  v.Text1[0]->setText("niet bewaard");
  v.close();
  // Cancel too reports the window as done; only the missing record file tells it from a save.
  EXPECT_TRUE(Module1::state().bestek_klaar);
  EXPECT_FALSE(std::filesystem::exists(Module1::bestek_pad()));
}

TEST(FrmBestek, UnwritableFolderKeepsTheWindowWithEverythingTyped) {
  BestekVenster o;
  // No file can be made below a plain file, so the save fails whatever rights the test runs with.
  testsupport::schrijf_bestand(o.pad("geen_map"), "");  // a file where the per-user folder should be
  Module1::state().gebruikersbestanden = o.pad("geen_map") + "/";
  frm_bestek v;
  v.show();
  v.Text3->setText("224-4_DWA");
  v.Text1[0]->setText("Gemeente Almere");
  o.dialogs().getoond.clear();
  v.Command1[0]->click();
  EXPECT_TRUE(v.isVisible());
  EXPECT_FALSE(Module1::state().bestek_klaar);
  EXPECT_EQ(v.Text1[0]->text(), "Gemeente Almere");
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  // Only the path and colon are compared, not the reason that follows.
  EXPECT_EQ(o.dialogs().getoond[0].tekst.rfind(Module1::bestek_pad() + ": ", 0), 0u);
}

TEST(FrmBestek, CaptionsComeFromItsSection) {
  BestekVenster o;
  // Set before the window is made, as the captions are checked straight after its construction.
  Module1::state().taal_inspectie = 2;
  frm_bestek v;
  EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Données du cahier des charges"));
  EXPECT_EQ(v.Label1[10]->text(), QString::fromUtf8("Entreprise exécutante"));
  const auto c = testsupport::kapties_controleren(&v, "Besteksgegevens");
  EXPECT_TRUE(c.sectie_gevonden);
  // the text boxes keep what the window and the record put in them
  for (const auto& naam : c.zonder_rij) EXPECT_EQ(naam.rfind("Text", 0), 0u) << naam;
  EXPECT_TRUE(c.onvolledig.empty());
}

}  // namespace
