/*
 * Runs the start of the inspection program and its main window without a user.
 * Inspectie::vanallesladen asks its questions through recorded dialogs, which take their answers
 * from a queue, and leaves the chosen function in Module1::state(). The window tests then build a
 * Frm_inspectie on that same global state and follow its menus, tabs, hotkeys, loading, unloading
 * and captions. State and stored settings have to be filled in before the call that reads them,
 * and a Start has to exist first because it supplies the folder, the messages and the hooks.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/programmaversie.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/menu_opbouw.h"
#include "core/sneltoetsen.h"
#include "inspection/werkfunctie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "platform/vensterplaats.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <filesystem>
#include <sys/stat.h>

using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

// A program folder with the messages the start needs, no printer, and a recorded program end.
struct Start {
  testsupport::Omgeving o;
  int beeindigd = 0;
  Start() {
    // A row is a message number, a TAB and the text, closed by CR LF. Only one language column is
    // given, which is enough for tests that do not look at the language.
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 "55\tGeen printer\r\n67\tOpname\r\n126\tKavorint\r\n127\tVersie \r\n"
                                 "128\tGeen DE\r\n129\tHandmatig\r\n130\tKavorint viewer\r\n"
                                 "461\tProgramma instellen op SUFRIB2.1 ?\r\n468\tBij inspecteren moet decimaal teken een punt zijn\r\n"
                                 "469\tBij Kavorint mag het een komma zijn\r\n470\tNu als kavorint verder\r\n");
    // Points the data folder into the test's own folder, so that nothing is written to the real
    // user's files.
    o.env["XDG_DATA_HOME"] = o.pad("data");
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    // Counts instead of ending the process, which would take the test run with it. The hook holds
    // this pointer, so a Start must stay where it was built.
    Inspectie::programma_beeindigen_instellen([this] { ++beeindigd; });
  }
  ~Start() {
    // The hooks are global and the first one points to this object, so they are cleared here,
    // before the members are destroyed.
    Inspectie::programma_beeindigen_instellen(nullptr);
    Inspectie::apparaten_reset();
    platform::printers_instellen(nullptr);
  }
};

std::string lees_venster(const std::string& k) { return platform::GetSetting("Kartodeel_EN", "frm_inspectie", k, "<leeg>"); }

}  // namespace

TEST(StartDialoog, EachAnswerSetsTheWorkingFunction) {
  struct Geval {
    const char* naam;
    std::string functie_voor;
    int standaard;
    std::vector<int> antwoorden;
    bool sufrib21;
    std::string functie;
    bool actief;
    bool einde;
  };
  // The answers stand in the order the questions come. Standard 0 first asks for SUFRIB2.1, then
  // the start dialog follows; standard 1 and the viewer skip the first question. After Cancel, No
  // ends the program with the settings kept, while Yes leads to one more confirmation, and No to
  // that goes on to inspecting after all.
  const Geval gevallen[] = {
      {"NEN, 2.1, OK", "", 0, {vbYes, vbOK}, true, "inspecteren", true, false},
      {"NEN, 2.0, OK", "", 0, {vbNo, vbOK}, false, "inspecteren", true, false},
      {"NBN asks no version", "", 1, {vbOK}, false, "inspecteren", true, false},
      {"viewer", "kavorint", 0, {vbOK}, false, "kavorint", false, false},
      {"cancel, keep settings", "", 1, {vbCancel, vbNo}, false, "inspecteren", false, true},
      {"cancel, not sure", "", 1, {vbCancel, vbYes, vbNo}, false, "inspecteren", true, false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Start st;
    auto& s = Module1::state();
    s.programmafunctie = g.functie_voor;
    s.inspectiesysteem = g.standaard;
    // Starts from the opposite value, so that the expected one can only have been set by the
    // answer.
    s.sufrib21 = !g.sufrib21;
    for (int a : g.antwoorden) st.o.dialogs().antwoorden.push_back(a);
    const auto u = Inspectie::vanallesladen();
    EXPECT_EQ(u.programma_beeindigd, g.einde);
    EXPECT_EQ(st.beeindigd, g.einde ? 1 : 0);
    EXPECT_EQ(s.programmafunctie, g.functie);
    // When the program ends, inspecteren_actief has no meaning for the outcome and is not
    // compared.
    if (!g.einde) {
      EXPECT_EQ(s.inspecteren_actief, g.actief);
    }
    // The version is asked only with standard 0 and no function chosen beforehand; in the other
    // cases sufrib21 says nothing about the dialog.
    if (g.standaard == 0 && g.functie_voor.empty()) {
      EXPECT_EQ(s.sufrib21, g.sufrib21);
    }
    // An answer left over would mean that a question was skipped.
    EXPECT_TRUE(st.o.dialogs().antwoorden.empty());
  }
}

TEST(StartDialoog, ShowsVersionStandardAndTheNoDataUnitNotice) {
  Start st;
  auto& s = Module1::state();
  st.o.dialogs().antwoorden = {vbYes, vbOK};
  Inspectie::vanallesladen();
  const auto t = st.o.dialogs().teksten();
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[0], "Programma instellen op SUFRIB2.1 ?");
  // The second button, No, is the default, so just pressing Enter does not choose SUFRIB2.1.
  EXPECT_EQ(st.o.dialogs().getoond[0].stijl, platform::vbYesNo + platform::vbDefaultButton2);
  // The text is message 126, a line break, message 127 with the version number behind it, and then
  // a line with the standards in force.
  EXPECT_EQ(t[1], std::string("Kavorint\nVersie ") + Inspectie::programmaversie() + "\r\nNEN3399 EN13508-2 SUFRIB2.1");
  EXPECT_EQ(t[2], "Geen DE\nHandmatig");
  EXPECT_EQ(t[3], "Geen printer");
  EXPECT_FALSE(s.de_poort_open);

  // no notice in exam mode
  Start examen;
  // This second Start lives next to the first, and the hooks now belong to it. It is destroyed
  // first, being built last.
  Module1::state().examenmodus = true;
  Module1::state().inspectiesysteem = 1;
  Inspectie::vanallesladen();
  for (const auto& tekst : examen.o.dialogs().teksten()) EXPECT_EQ(tekst.find("Geen DE"), std::string::npos);
}

// The start dialog is read on the screen only: it speaks the language the crew chose for the
// program, whichever language their reports are written in.
TEST(StartDialoog, SpeaksTheUsersLanguageNotTheReportLanguage) {
  struct Geval {
    const char* naam;
    std::string functie;
    int taal, taal_inspectie;
    std::string verwacht;
  };
  const std::string v = Inspectie::programmaversie();
  // The two language settings differ in all three rows, so a text taken by taal_inspectie would
  // show up as the wrong language. The viewer text has no line with the standard; the inspecting
  // text does.
  const Geval gevallen[] = {
      {"viewer, French user, Dutch reports", "kavorint", 1, 2, "Kavorint - consultation\nVersion : " + v},
      {"viewer, Dutch user, French reports", "kavorint", 2, 1, "Kavorint - kijkfunctie\nVersie: " + v},
      {"inspecting, French user, English reports", "", 4, 2, "Kavorint inspection\nVersion : " + v + "\r\nNBN EN13508-2:2003"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Start st;
    // Replaces the messages of the fixture by rows with five language columns. The first and the
    // last hold the same Dutch text, so this test does not tell them apart.
    testsupport::schrijf_bestand(st.o.pad("prog/meldingen.txt"),
                                 "55\tGeen printer\tPas d'imprimante\tKein Drucker\tNo printer\tGeen printer\r\n"
                                 "126\tKavorint inspectie\tKavorint inspection\tKavorint Inspektion\tKavorint inspecting\tKavorint inspectie\r\n"
                                 "127\tVersie: \tVersion : \tVersion: \tVersion: \tVersie: \r\n"
                                 "130\tKavorint - kijkfunctie\tKavorint - consultation\tKavorint - Ansicht\tKavorint - viewer\tKavorint - kijkfunctie\r\n");
    auto& s = Module1::state();
    s.programmafunctie = g.functie;
    // Standard 1 avoids the SUFRIB2.1 question, which would otherwise be the first dialog instead
    // of the one compared below.
    s.inspectiesysteem = 1;
    // Exam mode leaves out the notice about the missing data unit, for which this message file has
    // no row.
    s.examenmodus = true;
    s.taal = g.taal;
    s.taal_inspectie = g.taal_inspectie;
    st.o.dialogs().antwoorden = {vbOK};
    Inspectie::vanallesladen();
    const auto t = st.o.dialogs().teksten();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], g.verwacht);
  }
}

TEST(StartDialoog, CommaDecimalSignSwitchesToTheViewerFunction) {
  Start st;
  auto& s = Module1::state();
  s.decimaalteken = ",";
  s.inspectiesysteem = 1;
  int afgewerkt = 0;
  Inspectie::vanallesladen({{}, [&] { ++afgewerkt; }});
  EXPECT_EQ(s.programmafunctie, "kavorint");
  EXPECT_FALSE(s.inspecteren_actief);
  EXPECT_FALSE(s.de_poort_open);
  EXPECT_EQ(afgewerkt, 2);  // the inner run finishes the window, then the outer one again
  const auto t = st.o.dialogs().teksten();
  // Searched for in the whole list because other dialogs may come before it. The text is messages
  // 468, 469 and 470 joined by a bare CR.
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "Bij inspecteren moet decimaal teken een punt zijn\rBij Kavorint mag het een komma zijn\r"
                      "Nu als kavorint verder"),
            t.end());
}

TEST(StartDialoog, ResetRegistryWipesOnlyAfterTheCopyIsWritten) {
  Start st;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", "4");
  // A second section, with a backslash and quotes in the value, shows that the copy covers more
  // than the window's own section and escapes its text.
  platform::SaveSetting("Kartodeel_EN", "MDIform", "Opslaan", "C:\\a \"b\"");
  Module1::state().inspectiesysteem = 1;
  // Cancel at the start dialog, Yes to wiping the settings and Yes to the confirmation.
  st.o.dialogs().antwoorden = {vbCancel, vbYes, vbYes};
  Inspectie::vanallesladen();
  EXPECT_EQ(st.beeindigd, 1);
  const std::string reg = testsupport::lees_bestand(st.o.pad("prog/Kavorint_EN.reg"));
  EXPECT_NE(reg.find("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Kartodeel_EN\\frm_inspectie]\r\n"
                     "\"DE\"=\"4\"\r\n"),
            std::string::npos);
  // In the copy a backslash is doubled and a quote gets a backslash before it, so C:\a "b" is
  // written as C:\\a \"b\".
  EXPECT_NE(reg.find("\"Opslaan\"=\"C:\\\\a \\\"b\\\"\""), std::string::npos);
  EXPECT_EQ(lees_venster("DE"), "<leeg>");

  // a copy that cannot be written keeps the settings
  Start mislukt;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", "4");
  Module1::state().inspectiesysteem = 1;
  // Opening a file for writing fails when a folder has that name, which works for any user,
  // whereas a read-only file would not stop root.
  std::filesystem::create_directories(mislukt.o.pad("prog/Kavorint_EN.reg/x"));  // a folder in the way
  mislukt.o.dialogs().antwoorden = {vbCancel, vbYes, vbYes};
  Inspectie::vanallesladen();
  // The program still ends after the failed copy; only the wiping is left out.
  EXPECT_EQ(mislukt.beeindigd, 1);
  EXPECT_EQ(lees_venster("DE"), "4");
}

TEST(MenuZichtbaarheid, FollowsTheWorkingFunction) {
  Start st;
  Frm_inspectie frm;
  // Goes to inspecting and back to the viewer, so items must be hidden again as well as shown.
  for (const char* functie : {"kavorint", "inspecteren", "kavorint"}) {
    SCOPED_TRACE(functie);
    Module1::state().programmafunctie = functie;
    frm.menu_zichtbaar();
    for (const auto& naam : Inspectie::werkfunctie_items()) {
      SCOPED_TRACE(naam);
      ASSERT_NE(frm.menu(naam), nullptr);
      // QAction::isVisible tells the action's own flag, so the window need not be on the screen
      // for this.
      EXPECT_EQ(frm.menu(naam)->isVisible(), *Inspectie::zichtbaar_in_werkfunctie(naam, functie));
    }
  }
  Module1::state().programmafunctie = "kavorint";
  frm.menu_zichtbaar();
  EXPECT_FALSE(frm.menu("mnu_instelling_instellen_hardware")->isVisible());
  EXPECT_FALSE(frm.menu("mnu_instellingen_bus")->isVisible());
  EXPECT_FALSE(frm.menu("mnu_instelling_layout_DE")->isVisible());
  EXPECT_TRUE(frm.menu("mnu_instellingen_Inspectiesysteem")->isVisible());
  EXPECT_TRUE(frm.menu("mnu_bestand_instellen_verkennerboom")->isVisible());

  // every command is a named item; one whose command is not built is disabled, never dead
  for (const auto& r : Inspectie::menu_opbouw()) {
    SCOPED_TRACE(r.naam);
    QAction* a = frm.menu(r.naam);
    ASSERT_NE(a, nullptr);
    // (the file panel's popups are built: test_bestandspaneel.cpp)
    if (r.soort != Inspectie::Menusoort::menu && r.ouder != "mnu_bestand" && r.ouder != "mnu_rapport" &&
        !frm.menu_gekoppeld(r.naam)) {
      EXPECT_FALSE(a->isEnabled());
    }
  }
  bool geklikt = false;
  // Linking a command also enables its item, so that it can be triggered at once.
  frm.menu_koppelen("mnu_info_versie", [&] { geklikt = true; });
  EXPECT_TRUE(frm.menu("mnu_info_versie")->isEnabled());
  frm.menu("mnu_info_versie")->trigger();
  EXPECT_TRUE(geklikt);

  // the marks of "Instellingen" follow the globals
  auto& s = Module1::state();
  s.beheersysteem = 3;
  s.inspectiesysteem = 1;
  s.geen_schrijfbewerkingen = true;
  // The marks are set when the menu opens, so the globals have to be changed before this call. The
  // number at the end of an item's name is the value it stands for: beheersysteem 3 checks the
  // item ending in _x_3 and clears _x_0.
  frm.Instellingen_Click();
  EXPECT_TRUE(frm.menu("mnu_instelling_koppleing_beheersysteem_x_3")->isChecked());
  EXPECT_FALSE(frm.menu("mnu_instelling_koppleing_beheersysteem_x_0")->isChecked());
  EXPECT_TRUE(frm.menu("mnu_instellingen_Inspectiesysteem_x_1")->isChecked());
  EXPECT_FALSE(frm.menu("mnu_instellingen_Inspectiesysteem_x_0")->isChecked());
  EXPECT_TRUE(frm.menu("mnu_instellingen_kavorint_niet_schrijven")->isChecked());
}

TEST(Tabstrook, InspectionTabNeedsAFileOrAResultList) {
  Start st;
  Frm_inspectie frm;
  auto& s = Module1::state();
  s.inspecteren_actief = true;
  frm.tab_kiezen(2);
  EXPECT_EQ(frm.huidige_tab(), 0);  // nothing open: back to the file browser
  // The window is never shown in this test, so isVisible would be false for any widget.
  // isVisibleTo asks whether the widget would appear if the window did.
  EXPECT_FALSE(frm.Frame8[2]->isVisibleTo(&frm));

  // One heading in the tree is enough to open the tab, even with no inspection file chosen.
  frm.TreeView1->boom().Add("Kavorint");  // a search result list
  frm.tab_kiezen(2);
  EXPECT_EQ(frm.huidige_tab(), 2);
  EXPECT_TRUE(frm.Frame8[2]->isVisibleTo(&frm));
  EXPECT_FALSE(frm.Frame8[0]->isVisibleTo(&frm));
  EXPECT_TRUE(frm.picVideoWindow->isVisibleTo(&frm));
  EXPECT_FALSE(frm.Picture3->isVisibleTo(&frm));  // no capture card
  EXPECT_FALSE(frm.File1->isVisibleTo(frm.Frame8[0]));
  EXPECT_TRUE(frm.Timer_camerapositie->isActive());
  EXPECT_FALSE(frm.Picture11->isVisibleTo(&frm));
  // The window keeps apart which items the tab asked for, and that is what is compared here, not
  // what the working function finally lets through.
  for (const auto& m : Inspectie::inspectietab_menus()) EXPECT_TRUE(frm.menu_gevraagd(m)) << m;

  frm.tab_kiezen(0);
  EXPECT_FALSE(frm.Timer_camerapositie->isActive());
  EXPECT_TRUE(frm.menu_gevraagd("mnu_rapportage_inspectierapport_put"));  // keeps its state
  EXPECT_TRUE(frm.menu_gevraagd("mnu_rapportage_schadeadvies"));
  EXPECT_FALSE(frm.menu_gevraagd("mnu_rapportage_dagrapport"));
  EXPECT_FALSE(frm.menu_gevraagd("mnu_streng"));
  EXPECT_FALSE(frm.Picture2->isVisibleTo(&frm));

  // a heading "VOro" is no file
  frm.TreeView1->boom().Clear();
  // A file is set, yet the tab still falls back, because the tree's first heading and not this
  // path decides.
  s.huidig_inspectiebestand = st.o.pad("a.suf");
  frm.TreeView1->boom().Add("VOroNode");
  frm.tab_kiezen(2);
  EXPECT_EQ(frm.huidige_tab(), 0);

  // while a recording runs only the strip's tab changes
  frm.TreeView1->boom().Clear();
  frm.TreeView1->boom().Add(st.o.pad("a.suf"));
  // The icon's name doubles as the recording flag: with "dcrood" the tab index moves to 2 while
  // the frames stay as they were.
  frm.digvid_icoon = "dcrood";
  frm.tab_kiezen(2);
  EXPECT_EQ(frm.huidige_tab(), 2);
  EXPECT_FALSE(frm.Frame8[2]->isVisibleTo(&frm));

  // hotkey panel only while inspecting with "sneltoets" 1
  frm.digvid_icoon = "film_camera.gif";
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "sneltoets", "1");
  frm.tab_kiezen(2);
  EXPECT_TRUE(frm.Picture11->isVisibleTo(&frm));
  s.inspecteren_actief = false;
  // Leaves the tab and enters it again, because the hotkey panel is decided at the tab change and
  // not when inspecteren_actief changes.
  frm.tab_kiezen(0);
  frm.tab_kiezen(2);
  EXPECT_FALSE(frm.Picture11->isVisibleTo(&frm));
}

// On the live tab the distance label and the observation line stand clear of the film buttons, and
// a capture card's picture window goes over the video area under them; on another tab there is no
// video area to go over.
TEST(Tabstrook, TheLiveVideoAreaKeepsTheLabelInSight) {
  Start st;
  Frm_inspectie frm;
  frm.resize(1280, 1000);
  // Shown for real, unlike in the other tests, because positions on the screen are compared below.
  frm.show();
  Module1::state().inspecteren_actief = true;
  frm.TreeView1->boom().Add("Kavorint");
  EXPECT_FALSE(platform::live_beeldvlak());
  frm.tab_kiezen(2);
  // Set after the tab change, so that these sizes are the ones in force when the area is asked
  // for.
  frm.picVideoWindow->setGeometry(768, 45, 512, 483);  // as the window's layout puts it on that screen
  Module1::haken().Label7_zetten("Ltot:12.34 /L:12.34");
  const auto vlak = platform::live_beeldvlak();
  // Stops the test when there is no area, since the value is dereferenced below.
  ASSERT_TRUE(vlak);
  for (QPushButton* knop : frm.Command3) {
    EXPECT_FALSE(knop->geometry().intersects(frm.Label7->geometry())) << knop->objectName().toStdString();
    EXPECT_FALSE(knop->geometry().intersects(frm.Text3->geometry())) << knop->objectName().toStdString();
  }
  EXPECT_FALSE(frm.Label7->geometry().intersects(frm.Text3->geometry()));
  const QRect video(frm.picVideoWindow->mapToGlobal(QPoint(0, 0)), frm.picVideoWindow->size());
  EXPECT_TRUE(video.contains(*vlak));
  // height() - 1 is the last pixel row of the observation line, so the picture must start strictly
  // below it.
  EXPECT_GT(vlak->top(), frm.Text3->mapToGlobal(QPoint(0, frm.Text3->height() - 1)).y());
  EXPECT_EQ(vlak->width(), video.width());
  // The video area is 483 pixels high, so the label and the line may take at most 195 of them.
  EXPECT_GE(vlak->height(), 288);  // half a picture, as on a 1280x1024 screen
  frm.tab_kiezen(0);
  EXPECT_FALSE(platform::live_beeldvlak());
}

TEST(Sneltoetsen, ListFromTheHotkeyFile) {
  Start st;
  Module1::state().gebruikersbestanden = st.o.pad("eigen/");
  Frm_inspectie frm;
  // The row with only blanks ends the list: BAD after it is not read, which leaves two hotkeys.
  testsupport::schrijf_bestand(st.o.pad("eigen/sneltoetsen.txt"), "BAB\tF2\r\nBAC\tF3\r\n \t \r\nBAD\tF4\r\n");
  frm.Form_Activate();
  frm.Form_Activate();  // twice: each hotkey once
  ASSERT_EQ(frm.List1->count(), 2);
  EXPECT_EQ(frm.List1->item(0)->text(), "F2: BAB");
  EXPECT_EQ(frm.List1->item(1)->text(), "F3: BAC");

  // the last line a hotkey, no end line; a line without TAB keeps its row but counts
  auto items = Module1::sneltoetsen_lezen("BAB\tF2\r\nzonder tab\r\nBAE\tF6");
  ASSERT_EQ(items.size(), 3u);
  // The row without a TAB still shows BAC from the file read above, because the rows outlive a
  // single call. This check therefore depends on the earlier Form_Activate.
  EXPECT_EQ(items[1], "F3: BAC");
  EXPECT_EQ(items[2], "F6: BAE");
  std::string honderd;
  for (int i = 0; i < 105; ++i) honderd += "C" + std::to_string(i) + "\tK\r\n";
  // The list holds rows 0 to 100, so of these 105 lines the last four are dropped.
  EXPECT_EQ(Module1::sneltoetsen_lezen(honderd).size(), 101u);
}

TEST(Afsluiten, StoresTheDeviceKeysAndGivesTheOpenFileItsWritePermissionBack) {
  Start st;
  auto& s = Module1::state();
  const std::string bestand = st.o.pad("werk/a.suf");
  testsupport::schrijf_bestand(bestand, "*ALGE|\r\n");
  ::chmod(bestand.c_str(), 0444);
  s.huidig_inspectiebestand = bestand;
  s.programmafunctie = "inspecteren";
  s.de_type = 4;
  s.fotkaart_type = 2;
  s.digitale_videokaart_aanwezig = true;  // its object is missing: the release fails and is told
  {
    Frm_inspectie frm;
    // The timer's interval is what gets stored as standtijd_waarneming at unloading, hence the
    // "3000" below.
    frm.Waarneming_poetsen->setInterval(3000);
    frm.ontladen();
  }
  struct stat info {};
  ASSERT_EQ(::stat(bestand.c_str(), &info), 0);
  // Looks at the permission bits instead of trying to write, since root can write to a read-only
  // file anyway.
  EXPECT_TRUE(info.st_mode & S_IWUSR);
  EXPECT_EQ(lees_venster("DE"), "4");
  EXPECT_EQ(lees_venster("foto"), "2");
  EXPECT_EQ(lees_venster("fotkaart_type"), "2");
  EXPECT_EQ(lees_venster("standtijd_waarneming"), "3000");
  EXPECT_TRUE(s.afsluiten_bezig);
  EXPECT_FALSE(s.opgestart);
  ASSERT_EQ(st.o.dialogs().teksten().size(), 1u);
  // rfind with position 0 finds the text only at the very start, so this tests a prefix and leaves
  // the rest of the error text free.
  EXPECT_EQ(st.o.dialogs().teksten()[0].rfind("objdigvid.stopkaart: ", 0), 0u);

  // viewer function: no device keys; writes switched off: the attributes stay
  Start kijk;
  Module1::state().programmafunctie = "kavorint";
  Module1::state().geen_schrijfbewerkingen = true;
  Module1::state().huidig_inspectiebestand = bestand;
  ::chmod(bestand.c_str(), 0444);
  {
    Frm_inspectie frm;
    frm.ontladen();
  }
  // The viewer did not set up the devices, so storing their keys would overwrite the inspecting
  // setup with values that were never chosen.
  EXPECT_EQ(lees_venster("DE"), "<leeg>");
  ASSERT_EQ(::stat(bestand.c_str(), &info), 0);
  EXPECT_FALSE(info.st_mode & S_IWUSR);
  ::chmod(bestand.c_str(), 0644);
}

TEST(Laden, CommandLineFolderAndExamFile) {
  Start st;
  auto& s = Module1::state();
  const std::string map = st.o.pad("opdracht");
  // The extension is in capitals, and the file still has to appear in the list.
  testsupport::schrijf_bestand(map + "/x.SUF", "");
  s.startmap = map;
  s.inspectiesysteem = 1;
  // The standard is put in the store as well as in the state, so loading finds 1 whichever of the
  // two it takes.
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "inspectie_systeem", "1");
  {
    Frm_inspectie frm;
    frm.Form_Load();
    EXPECT_EQ(frm.folder_wortel(), map);
    EXPECT_EQ(frm.File1_Path(), map);
    EXPECT_EQ(s.huidige_map, map);
    ASSERT_EQ(frm.File1->count(), 1);
    EXPECT_EQ(frm.huidige_tab(), 0);
    EXPECT_EQ(lees_venster("Geen schrijfbewerkingen sufbestand"), "False");
  }

  // a file on the command line: the program folder
  Start bestand;
  testsupport::schrijf_bestand(bestand.o.pad("b.suf"), "");
  Module1::state().startmap = bestand.o.pad("b.suf");
  Module1::state().inspectiesysteem = 1;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "inspectie_systeem", "1");
  {
    Frm_inspectie frm;
    frm.Form_Load();
    EXPECT_EQ(frm.File1_Path(), platform::programmamap());
  }

  // exam mode: the exam file is made once and highlighted
  Start examen;
  Module1::state().examenmodus = true;
  Module1::state().startmap = map;  // does not count in exam mode
  // The second round finds the exam file already there. The same 982 bytes are expected both
  // times, so loading again may not append to it.
  for (int keer = 0; keer < 2; ++keer) {
    Frm_inspectie frm;
    frm.Form_Load();
    const std::string pad = Inspectie::examenmap() + "/" + Inspectie::kExamenBestand;
    EXPECT_EQ(frm.File1_Path(), Inspectie::examenmap());
    ASSERT_NE(frm.File1->currentItem(), nullptr);
    EXPECT_EQ(frm.File1->currentItem()->text().toStdString(), Inspectie::kExamenBestand);
    const std::string inhoud = testsupport::lees_bestand(pad);
    EXPECT_EQ(inhoud.size(), 417u + 2 + 561 + 2);
    EXPECT_EQ(inhoud.rfind("*ALGB|NBN EN 13508-2:2003", 0), 0u);
    EXPECT_TRUE(platform::map_bestaat(Inspectie::examenmap() + "/" + Inspectie::kExamenRapportmap));
  }
}

#include "common/kapties_controle.h"
#include "core/forms/kapties_vertalen.h"

TEST(Kapties, EveryCaptionOfTheWindowHasItsRowInBothLanguages) {
  Start st;
  Frm_inspectie frm;
  const auto c = testsupport::kapties_controleren(&frm, "Inspectie", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.sectie_gevonden);
  // Calling front() on an empty list would be undefined, but the streamed text is evaluated only
  // when the expectation fails, and then the list has an entry.
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.size() << " zonder rij, bv. " << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty()) << c.onvolledig.front();

  // French captions at load
  std::filesystem::copy_file(std::string(KV_DATA_DIR) + "/kaptions.txt", st.o.pad("prog/kaptions.txt"));
  // Must be set before the translation runs. Here 2 selects the French captions.
  Module1::state().taal_inspectie = 2;
  Module1::kapties_vertalen(&frm, "Inspectie");
  EXPECT_EQ(frm.submenu("Instellingen")->title(), QString::fromUtf8("Paramètres"));
  EXPECT_EQ(frm.menu("Mnu_taalx_1")->text(), QString::fromUtf8("Français"));
  EXPECT_EQ(frm.menu("mnu_instelleingen_instellen_hardware_DE_x_4")->text(), "Tolm");
}
