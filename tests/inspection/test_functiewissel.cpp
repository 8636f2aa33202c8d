/*
 * Drives the inspection window through its menu items and click handlers, and checks what a switch
 * between the functions "inspecteren" and "kavorint" leaves behind; the choices of coding
 * standard, language and viewer settings are tried the same way. A test first builds an
 * environment with its own folder, message texts and device hooks, then usually a loaded window on
 * top of it. Results are read back from three places: the session state in Module1, the settings
 * store and the list of dialogs shown. State, devices and hooks are global, so set-up comes before
 * the window loads and the destructors put devices and hooks back.
 */
#include <gtest/gtest.h>

#include "inspection/boom_bediening.h"

#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/forms/mdiform1.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/functiewissel.h"
#include "inspection/programmaversie.h"
#include "inspection/werkfunctie.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

namespace {

// The default "<leeg>" tells a key that was not stored from one that holds a value, so a test can
// also prove that nothing was written.
std::string lees(const std::string& k) { return platform::GetSetting("Kartodeel_EN", "frm_inspectie", k, "<leeg>"); }
// Writes to the store alone and leaves the session state as it is, so a test can make the two
// differ.
void zet(const std::string& k, const std::string& v) { platform::SaveSetting("Kartodeel_EN", "frm_inspectie", k, v); }

// A video recorder that counts its stops and can be told to fail.
struct Recorder : Inspectie::videorecorder_stuurprogramma {
  int gestopt = 0;
  bool fout = false;
  void video_stop(platform::Waarde&) override {
    // Counted before the throw, so gestopt shows that the stop was asked for even when it failed.
    ++gestopt;
    if (fout) throw Inspectie::Apparaatfout("band vast");
  }
};

// A photo card whose preview fails at each call, to show that a faulty card does not hold up the
// switch.
struct WisselFotokaart : Inspectie::fotokaart_stuurprogramma {
  void Preview(bool&) override { throw Inspectie::Apparaatfout("geen beeld"); }
  void settings() override {}
};

// The program folder with the messages and code tables these settings use, no printer, and a
// recorded program end and restart.
struct Omgeving {
  // As a member, this environment is destroyed after the body of ~Omgeving has run, so the resets
  // there still find it in place.
  testsupport::Omgeving o;
  int beeindigd = 0;
  int herstart = 0;
  Omgeving() {
    // A line is a message number, a tab and the text. The dialog texts the tests expect are put
    // together from these lines, such as 529 for a refused switch, so a change here must be
    // followed there.
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 "55\tGeen printer\r\n67\tOpname\r\n126\tKavorint\r\n127\tVersie \r\n"
                                 "128\tGeen DE\r\n129\tHandmatig\r\n130\tKavorint viewer\r\n138\tHerstarten?\r\n"
                                 "199\tAlleen op tab 0\r\n420\tBij de volgende start\r\n"
                                 "495\tWerken vanaf CD bij de functie inspecteren niet toegestaan.\r\n496\tFunctie = kavorint\r\n"
                                 "529\tStop eerst de opname; de functie wordt niet gewisseld.\r\n");
    // The two tables differ in their second column, "nen" against "nbn", so that a test can tell
    // from one cell which of them was loaded.
    testsupport::schrijf_bestand(o.pad("prog/code_EN_tree_NW_2.csv"), "A|nen\r\n");
    testsupport::schrijf_bestand(o.pad("prog/Code_NBN_EN_tree_nw_2.csv"), "B|nbn\r\n");
    // Keeps the user's data folder inside the test's own folder.
    o.env["XDG_DATA_HOME"] = o.pad("data");
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    // Counting takes the place of really ending or restarting, which would take the test program
    // down with it.
    Inspectie::programma_beeindigen_instellen([this] { ++beeindigd; });
    Inspectie::programma_herstarten_instellen([this] { ++herstart; });
  }
  // Devices, printers and disk data are global. The tests that play a CD leave their disk function
  // installed and rely on this reset, or the next test would still run from a CD.
  ~Omgeving() {
    Inspectie::apparaten_reset();
    platform::printers_instellen(nullptr);
    platform::schijf_gegevens_instellen(nullptr);
  }
};

// The inspection window loaded in a working function.
struct WisselVenster : Omgeving {
  std::unique_ptr<Frm_inspectie> frm;
  // The function is set before the window is made, so that the constructor and Form_Load already
  // run in it.
  explicit WisselVenster(const std::string& functie) {
    Module1::state().programmafunctie = functie;
    frm = std::make_unique<Frm_inspectie>();
    frm->resize(800, 600);
    frm->Form_Load();
    Module1::state().opgestart = true;  // as the main window sets it after the load
    // Drops the dialogs of the load itself, so that a test finds just those of its own actions and
    // may compare the full list.
    o.dialogs().getoond.clear();
  }
  // The window goes first, while the devices, hooks and folders of the base are still there.
  ~WisselVenster() { frm.reset(); }
  // Asks the menu item for its own visible flag, which does not depend on the menu being open.
  bool zichtbaar(const char* naam) const { return frm->menu(naam)->isVisible(); }
};

}  // namespace

// Switches in both directions and also picks the function already in force, which must end in the
// same state as a real change.
TEST(WorkingFunctionSwitch, BothSwitchesFromBothFunctions) {
  struct Geval {
    const char* van;
    bool naar_inspecteren;
    bool wortels;  // root-folder keys present
  };
  // Both targets occur once with stored root folders and once without. The first row, for example,
  // picks inspecteren while it is in force and must end in wortel_i, the second goes to kavorint
  // with no root stored and must end in the program folder.
  const Geval gevallen[] = {
      {"inspecteren", true, true},  {"inspecteren", false, false}, {"kavorint", true, false},
      {"kavorint", false, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.van) + (g.naar_inspecteren ? " -> inspecteren" : " -> kavorint") +
                 (g.wortels ? " with roots" : ""));
    // A new window and environment for each row, so that no stored key or open file passes from
    // one case to the next.
    WisselVenster v(g.van);
    auto& s = Module1::state();
    const std::string wortel_i = v.o.pad("inspecteren"), wortel_r = v.o.pad("kijken");
    // Both folders must exist on disk, because a stored root that is gone is passed over, as the
    // next test shows.
    fs::create_directories(wortel_i);
    fs::create_directories(wortel_r);
    if (g.wortels) {
      // The key ending in _i belongs to inspecteren, the one ending in _r to kavorint. Both are
      // stored, so taking the wrong one would show.
      zet("rootfolder_i", wortel_i);
      zet("rootfolder_r", wortel_r);
    }
    // an open file with its read-only mark, and the session's device values
    const std::string bestand = v.o.pad("a.SUF");
    testsupport::schrijf_bestand(bestand, "*ALG\r\n");
    ::chmod(bestand.c_str(), 0444);
    s.huidig_inspectiebestand = bestand;
    // The file is put in the tree as well, so that the check below can see whether the switch
    // emptied it.
    v.frm->TreeView1->boom().Add(bestand);
    // These two values are set in the session alone. They can reach the store only if the unload
    // writes them.
    s.bus_nummer = "7";
    s.de_type = 3;
    s.inspecteren_actief = std::string(g.van) == "inspecteren";

    if (g.naar_inspecteren)
      v.frm->menu("mnu_instellingen_inspecteren_functie")->trigger();
    else
      v.frm->menu("mnu_instellingen_kavorint_functie_kavorint")->trigger();

    const bool inspecteren = g.naar_inspecteren;
    EXPECT_EQ(s.programmafunctie, inspecteren ? "inspecteren" : "kavorint");
    // the unload stored the device keys only when leaving the inspecting function
    EXPECT_EQ(lees("Bus_nummer"), std::string(g.van) == "inspecteren" ? "7" : "<leeg>");
    EXPECT_EQ(lees("DE"), std::string(g.van) == "inspecteren" ? "3" : "<leeg>");
    // The write permission must be back after a switch in either direction, also when the file
    // stays open in the viewer.
    EXPECT_NE(fs::status(bestand).permissions() & fs::perms::owner_write, fs::perms::none);
    // Comparing with the flag checks both sides at once: going to inspecteren closes the file and
    // empties the tree, going to kavorint keeps both.
    EXPECT_EQ(s.huidig_inspectiebestand.empty(), inspecteren);
    EXPECT_EQ(v.frm->TreeView1->boom().Count() == 0, inspecteren);
    // With no root stored and no other folder picked, the expected root is the program folder.
    const std::string wortel = g.wortels ? (inspecteren ? wortel_i : wortel_r) : platform::programmamap();
    // The tree's root, the file list and the current folder are three separate values, and the
    // switch has to bring them to the same place.
    EXPECT_EQ(v.frm->folder_wortel(), wortel);
    EXPECT_EQ(v.frm->File1_Path(), wortel);
    EXPECT_EQ(s.huidige_map, wortel);
    // The switch unloads and loads the window again. Both flags must end as after a normal start,
    // or later code would take the program to be still starting or already closing.
    EXPECT_TRUE(s.opgestart);
    EXPECT_FALSE(s.afsluiten_bezig);
    // The hardware and new report items go with the inspecting function, while the choice of
    // coding standard stays visible in both.
    EXPECT_EQ(v.zichtbaar("mnu_instelling_instellen_hardware"), inspecteren);
    EXPECT_EQ(v.zichtbaar("Mnu_nieuw_rapport"), inspecteren);
    EXPECT_TRUE(v.zichtbaar("mnu_instellingen_Inspectiesysteem"));
  }
}

TEST(WorkingFunctionSwitch, AGoneRootFolderGivesTheProgramFolder) {
  WisselVenster v("inspecteren");
  // The folder "weg" is stored but not created, so the key is there and its folder is not.
  zet("rootfolder_r", v.o.pad("weg"));
  v.frm->mnu_instellingen_kavorint_functie_kavorint_Click();
  EXPECT_EQ(v.frm->File1_Path(), platform::programmamap());
}

// The folder the user works in (here the start folder of the command line) stays the tree's root
// when the viewer function has no base folder of its own, so that a switch does not leave the user
// in the program's own folder.
TEST(WorkingFunctionSwitch, TheViewerKeepsTheUsersFolderWithoutABaseFolderOfItsOwn) {
  WisselVenster v("inspecteren");
  const std::string eigen = v.o.pad("voorbeeld");
  fs::create_directories(eigen);
  // No rootfolder_r is stored here, so the root set on the tree is the one thing that can lead to
  // this folder after the switch.
  v.frm->FolderTreeview1->setRootFolder(eigen);
  v.frm->mnu_instellingen_kavorint_functie_kavorint_Click();
  EXPECT_EQ(v.frm->folder_wortel(), eigen);
  EXPECT_EQ(v.frm->File1_Path(), eigen);
  EXPECT_EQ(Module1::state().huidige_map, eigen);
}

// Without a base folder of the function switched to, the user stays where they were, either way:
// the tree keeps its root and the file list the folder chosen below it.
TEST(WorkingFunctionSwitch, BothSwitchesKeepTheUsersFolderWithoutABaseFolder) {
  for (const bool naar_inspecteren : {true, false}) {
    SCOPED_TRACE(naar_inspecteren ? "to inspecteren" : "to kavorint");
    WisselVenster v(naar_inspecteren ? "kavorint" : "inspecteren");
    const std::string eigen = v.o.pad(naar_inspecteren ? "werk" : "kantoor");
    // The chosen folder lies one level below the root, for example werk/2005 under werk, so that a
    // switch that falls back to the root itself would be noticed.
    const std::string gekozen = eigen + (naar_inspecteren ? "/2005" : "/Lindelaan");
    fs::create_directories(gekozen);
    v.frm->FolderTreeview1->setRootFolder(eigen);
    ASSERT_TRUE(v.frm->FolderTreeview1->setSelectedFolder(gekozen));
    // Selecting a folder from code is followed by the click handler here, and the assertion below
    // makes sure that the choice has become the current folder before the switch is tried.
    v.frm->FolderTreeview1_Click();
    ASSERT_EQ(Module1::state().huidige_map, gekozen);
    v.frm->menu(naar_inspecteren ? "mnu_instellingen_inspecteren_functie" : "mnu_instellingen_kavorint_functie_kavorint")
        ->trigger();
    EXPECT_EQ(Module1::state().programmafunctie, naar_inspecteren ? "inspecteren" : "kavorint");
    // The root stays at the upper folder, while the list, the current folder and the tree's
    // selection stay at the lower one.
    EXPECT_EQ(v.frm->folder_wortel(), eigen);
    EXPECT_EQ(v.frm->File1_Path(), gekozen);
    EXPECT_EQ(Module1::state().huidige_map, gekozen);
    EXPECT_EQ(v.frm->FolderTreeview1->SelectedFolder(), gekozen);
  }
}

TEST(WorkingFunctionSwitch, TheViewerSwitchStopsTheRecorderAndReportsDeviceFaults) {
  WisselVenster v("inspecteren");
  auto& s = Module1::state();
  auto recorder = std::make_shared<Recorder>();
  // The stop will throw, so the switch has to get past a fault at its first device and still deal
  // with the photo card.
  recorder->fout = true;
  Inspectie::apparaten().objvid = recorder;
  Inspectie::apparaten().objfoto = std::make_shared<WisselFotokaart>();
  // The flags say that the port is open and the preview runs, so that the switch has something to
  // shut down.
  s.video_poort_open = true;
  s.fotokaart_aanwezig = true;
  s.foto_preview_aan = true;
  v.frm->fotopreview_gestart = true;
  v.frm->Picture5->show();
  v.frm->mnu_instellingen_kavorint_functie_kavorint_Click();
  // One stop and no second try, although the first one failed.
  EXPECT_EQ(recorder->gestopt, 1);
  EXPECT_FALSE(v.frm->Picture5->isVisible());
  EXPECT_FALSE(v.frm->fotopreview_gestart);
  EXPECT_EQ(s.programmafunctie, "kavorint");
  const auto t = v.o.dialogs().teksten();
  // The card fails at two separate steps, and both faults are reported under their own name beside
  // that of the recorder. The order of the messages is left open.
  for (const char* m : {"objvid.video_stop: band vast", "objfoto.Preview False: geen beeld", "objfoto.preview: geen beeld"})
    EXPECT_NE(std::find(t.begin(), t.end(), m), t.end()) << m;
  EXPECT_FALSE(v.frm->menu_gevraagd("mnu_streng"));
  EXPECT_TRUE(s.opgestart);
}

TEST(WorkingFunctionSwitch, RefusedWhileRecordingOrEntering) {
  for (int geval = 0; geval < 4; ++geval) {
    SCOPED_TRACE(geval);
    WisselVenster v("inspecteren");
    auto& s = Module1::state();
    // The icon's file name stands for the state of the recording here. Case 0 is a running digital
    // film, and case 1 shows that a paused recorder blocks the switch as well.
    if (geval == 0) v.frm->digvid_icoon = "film_camera_rec.gif";
    if (geval == 1) v.frm->recorder_icoon = "recorder_pauze.gif";
    if (geval == 2) s.waarneming_invoer_bezig = true;
    // the window has closed, the completion has not yet run
    if (geval == 3) v.frm->bediening().invoer_loopt = true;
    s.huidig_inspectiebestand = v.o.pad("a.SUF");
    v.frm->menu("mnu_instellingen_kavorint_functie_kavorint")->trigger();
    v.frm->menu("mnu_instellingen_inspecteren_functie")->trigger();
    // Two clicks give the refusal twice: picking the function already in force is refused too,
    // since it would also unload the window.
    EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>(2, "Stop eerst de opname; de functie wordt niet gewisseld."));
    EXPECT_EQ(s.programmafunctie, "inspecteren");
    EXPECT_EQ(s.huidig_inspectiebestand, v.o.pad("a.SUF"));
    EXPECT_FALSE(s.afsluiten_bezig);
    // An unload from inspecteren stores this key, so its absence shows that the refusal came
    // before the unload began.
    EXPECT_EQ(lees("DE"), "<leeg>");
  }
}

// A file that can only be viewed (on a CD, or with lines ending in LF alone) would switch to the
// viewer function and so release the capture card and its film: while a recording runs the
// opening is refused as the switch itself is, and the film and the open file stay as they were.
TEST(WorkingFunctionSwitch, OpeningAFileForViewingIsRefusedWhileRecording) {
  for (const bool cd : {true, false}) {
    SCOPED_TRACE(cd ? "cd" : "lf");
    WisselVenster v("inspecteren");
    auto& s = Module1::state();
    // Set to go with the header of kop21 that is written to the file below.
    s.sufrib21 = true;
    v.frm->digvid_icoon = "film_camera_rec.gif";
    s.huidig_inspectiebestand = v.o.pad("open.SUF");
    const std::string map = v.o.pad(cd ? "cd" : "lf");
    // The two cases keep their causes apart: the file on the CD has normal CR LF line ends, and
    // the file with LF alone lies on an ordinary disk.
    testsupport::schrijf_bestand(map + "/a.RIB", kleine_bestanden::kop21() + (cd ? "\r\n" : "\n"));
    if (cd)
      platform::schijf_gegevens_instellen([](const std::string&) {
        // The path is ignored, so whatever folder is asked about appears to be on a CD until
        // ~Omgeving removes the function.
        platform::SchijfGegevens g;
        g.type = platform::schijf_cdrom;
        g.wortel = "/";
        return g;
      });
    // The folder has to be listed before a file in it can be picked by name.
    v.frm->bestandslijst_tonen(map);
    ASSERT_TRUE(v.frm->File1->kies("a.RIB"));
    v.frm->File1_DblClick();
    EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>{"Stop eerst de opname; de functie wordt niet gewisseld."});
    EXPECT_EQ(s.programmafunctie, "inspecteren");
    EXPECT_EQ(s.huidig_inspectiebestand, v.o.pad("open.SUF"));
    EXPECT_EQ(v.frm->digvid_icoon, "film_camera_rec.gif");
    // The refused file must not have been added to the tree either.
    EXPECT_EQ(v.frm->TreeView1->boom().TopCount(), 0);
  }
}

TEST(WorkingFunctionSwitch, FromACdTheInspectingFunctionIsRefused) {
  for (const char* van : {"inspecteren", "kavorint"}) {
    SCOPED_TRACE(van);
    WisselVenster v(van);
    // Installed after the window has loaded, so that the load itself still ran from an ordinary
    // disk.
    platform::schijf_gegevens_instellen([](const std::string&) {
      platform::SchijfGegevens g;
      g.type = platform::schijf_cdrom;
      g.wortel = "/";
      return g;
    });
    v.frm->menu("mnu_instellingen_inspecteren_functie")->trigger();
    const auto t = v.o.dialogs().teksten();
    ASSERT_FALSE(t.empty());
    // Messages 495 and 496 joined by a line break and a space. This one has to come first, ahead
    // of the start message of the viewer.
    EXPECT_EQ(t[0], "Werken vanaf CD bij de functie inspecteren niet toegestaan.\n Functie = kavorint");
    // The refusal ends in the viewer function from both starting points, so from inspecteren it is
    // a real change of function.
    EXPECT_EQ(Module1::state().programmafunctie, "kavorint");
    // the viewer function is started only when it was not already in force
    const bool gestart = std::find(t.begin(), t.end(), "Kavorint viewer\nVersie " +
                                                            Inspectie::programmaversie()) != t.end();
    EXPECT_EQ(gestart, std::string(van) == "inspecteren");
    EXPECT_TRUE(Module1::state().opgestart);
    EXPECT_FALSE(Module1::state().afsluiten_bezig);
  }
}

TEST(CodingStandard, OnlyTheBelgianStandardSetsTheBelgianPhotoScheme) {
  Omgeving omg;
  // No window is loaded in this test, so the messages have to be read by hand before one is shown.
  Module1::meldingen_laden();
  auto& s = Module1::state();
  int ontladen = 0;
  Module1::haken().waarneming_venster_ontladen = [&] { ++ontladen; };
  // Starts at a value other than 4, the number of the Belgian scheme, so that both keeping and
  // changing it can be seen.
  s.fotonummering_soort = 2;

  // The first argument is the standard, the second the tab that is open. Standard 0 stores itself
  // but leaves the photo numbering alone, in the session and in the store.
  EXPECT_TRUE(Inspectie::inspectiesysteem_kiezen(0, 0));
  EXPECT_EQ(s.fotonummering_soort, 2);
  EXPECT_EQ(lees("foto_nummering"), "<leeg>");
  EXPECT_EQ(lees("inspectie_systeem"), "0");
  // The second cell of the first row tells which table was read: "A|nen" gives nen.
  EXPECT_EQ(Module1::codetabel().rijen[0][1], "nen");

  EXPECT_TRUE(Inspectie::inspectiesysteem_kiezen(1, 0));
  EXPECT_EQ(s.inspectiesysteem, 1);
  EXPECT_EQ(s.fotonummering_soort, 4);
  EXPECT_EQ(lees("foto_nummering"), "4");
  EXPECT_EQ(lees("inspectie_systeem"), "1");
  EXPECT_EQ(Module1::codetabel().rijen[0][1], "nbn");
  // Both accepted choices unloaded the observation window once. The refused one below must leave
  // the count at 2.
  EXPECT_EQ(ontladen, 2);

  // off the first tab nothing changes
  EXPECT_FALSE(Inspectie::inspectiesysteem_kiezen(0, 2));
  EXPECT_EQ(omg.o.dialogs().teksten().back(), "Alleen op tab 0");
  EXPECT_EQ(s.inspectiesysteem, 1);
  EXPECT_EQ(lees("inspectie_systeem"), "1");
  EXPECT_EQ(ontladen, 2);
}

TEST(CodingStandard, TheMenuMarksTheStoredStandardWhenItOpens) {
  WisselVenster v("kavorint");
  auto gevinkt = [&](int i) {
    return v.frm->menu("mnu_instellingen_Inspectiesysteem_x_" + std::to_string(i))->isChecked();
  };
  zet("inspectie_systeem", "1");
  // Sends the signal a menu gives just before it opens, so the marks are brought up to date
  // without a menu on the screen.
  Q_EMIT v.frm->submenu("mnu_instellingen_Inspectiesysteem")->aboutToShow();
  EXPECT_FALSE(gevinkt(0));
  EXPECT_TRUE(gevinkt(1));
  // a value that is no standard leaves the marks
  zet("inspectie_systeem", "7");
  Q_EMIT v.frm->submenu("mnu_instellingen_Inspectiesysteem")->aboutToShow();
  EXPECT_TRUE(gevinkt(1));
  // choosing on the first tab marks the choice and the Belgian photo scheme
  v.frm->menu("mnu_instellingen_Inspectiesysteem_x_0")->trigger();
  EXPECT_TRUE(gevinkt(0));
  EXPECT_FALSE(gevinkt(1));
  v.frm->menu("mnu_instellingen_Inspectiesysteem_x_1")->trigger();
  // The Belgian standard sets numbering 4, so item 4 of the numbering menu has to carry the mark.
  EXPECT_TRUE(v.frm->menu("mnu_instelleingen_instellen_hardware_foto_nummering_x_4")->isChecked());
}

TEST(Languages, TheKeyIsStoredAndARestartIsOfferedOnlyWhenItIsSafe) {
  struct Geval {
    const char* item;
    const char* sleutel;
    bool opname;
    std::vector<int> antwoorden;
    std::vector<std::string> teksten;
    int herstart;
  };
  // The first two rows answer No: the key is stored and nothing restarts. Picking the language in
  // force asks nothing, and during a recording a notice takes the place of the question, so that
  // no restart can break off the film.
  const Geval gevallen[] = {
      {"Mnu_taalx_2", "Taal", false, {vbNo}, {"Herstarten?"}, 0},
      {"mnu_instellingen_inspecteren_Taalx_1", "taal_inspectie", false, {vbNo}, {"Herstarten?"}, 0},
      {"Mnu_taalx_0", "Taal", false, {}, {}, 0},  // the language in force
      {"Mnu_taalx_3", "Taal", true, {}, {"Bij de volgende start"}, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.item);
    WisselVenster v("inspecteren");
    if (g.opname) v.frm->recorder_icoon = "recorder_rec.gif";
    v.o.dialogs().antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    v.frm->menu(g.item)->trigger();
    EXPECT_EQ(v.o.dialogs().teksten(), g.teksten);
    EXPECT_TRUE(v.frm->menu(g.item)->isChecked());
    // The digit at the end of the item's name is the value stored: Mnu_taalx_2 gives "2".
    EXPECT_EQ(lees(g.sleutel), std::string(1, g.item[std::strlen(g.item) - 1]));
    // The session keeps its languages until the restart. Item 0 is the language in force while
    // taal is 1, so the two do not count from the same number.
    EXPECT_EQ(Module1::state().taal, 1);
    EXPECT_EQ(Module1::state().taal_inspectie, 1);
    EXPECT_EQ(v.herstart, g.herstart);
    EXPECT_FALSE(Module1::state().afsluiten_bezig);
  }
}

TEST(Languages, YesRestartsOnlyAfterTheMainWindowUnloaded) {
  Omgeving omg;
  std::string bus_bij_herstart, de_bij_herstart;
  // Replaces the counter of the environment and reads the store at the moment of the restart. The
  // values are there only if the unload has already written them, which proves the order and not
  // just the end result.
  Inspectie::programma_herstarten_instellen([&] {
    bus_bij_herstart = lees("Bus_nummer");
    de_bij_herstart = lees("DE");
  });
  MDIForm1 hoofd([] { return new Frm_inspectie; });
  ASSERT_TRUE(hoofd.laden(""));
  hoofd.show();
  QApplication::processEvents();
  auto* frm = dynamic_cast<Frm_inspectie*>(hoofd.Frm_inspectie());
  ASSERT_NE(frm, nullptr);
  // Set in the session alone, after the load, so "12" and "5" can reach the store only through the
  // unload.
  Module1::state().bus_nummer = "12";
  Module1::state().de_type = 5;
  omg.o.dialogs().antwoorden = {vbYes};
  frm->menu("Mnu_taalx_1")->trigger();
  EXPECT_EQ(bus_bij_herstart, "12");
  EXPECT_EQ(de_bij_herstart, "5");
  EXPECT_EQ(lees("Taal"), "1");
  EXPECT_FALSE(hoofd.isVisible());
  // A restart must not also run the plain program end.
  EXPECT_EQ(omg.beeindigd, 0);
}

TEST(Languages, TheRestartQuestionIsAQuestionInEveryLanguage) {
  // Reads the real message file. Binary mode keeps the CR at the end of a line, which is taken off
  // below so that the last column can end in a question mark.
  std::ifstream in(std::string(KV_DATA_DIR) + "/meldingen.txt", std::ios::binary);
  std::string regel;
  bool gevonden = false;
  while (std::getline(in, regel)) {
    // The tab is part of the comparison, so that a number such as 1380 does not match.
    if (regel.rfind("138\t", 0) != 0) continue;
    gevonden = true;
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    std::vector<std::string> kolommen;
    size_t van = 0;
    // Cuts at the tabs, with van moving to just past the last one found. The piece after the final
    // tab is added after the loop.
    for (size_t tab; (tab = regel.find('\t', van)) != std::string::npos; van = tab + 1)
      kolommen.push_back(regel.substr(van, tab - van));
    kolommen.push_back(regel.substr(van));
    ASSERT_EQ(kolommen.size(), 6u);
    // Column 0 is the message number, so the five texts start at 1.
    for (size_t k = 1; k < kolommen.size(); ++k) EXPECT_EQ(kolommen[k].back(), '?') << kolommen[k];
  }
  // Without this the test would pass if the line were gone from the file.
  EXPECT_TRUE(gevonden);
}

TEST(ViewerSettings, TheNoWritesQuestionStoresItsAnswer) {
  struct Geval {
    int antwoord;
    const char* opgeslagen;
    bool vinkje;
  };
  // The question asks whether the program may write, while the setting says that it may not, so
  // the answer is turned round: No stores "True" and Yes stores "False".
  for (const auto& g : {Geval{vbNo, "True", true}, Geval{vbYes, "False", false}, Geval{vbCancel, "<leeg>", true}}) {
    SCOPED_TRACE(g.antwoord);
    WisselVenster v("kavorint");
    // Removes the key first, so that what is found afterwards comes from the answer or from the
    // line below.
    platform::DeleteSetting("Kartodeel_EN", "frm_inspectie", "Geen schrijfbewerkingen sufbestand");
    // what the store holds wins over the session's value on Cancel
    if (g.antwoord == vbCancel) zet("Geen schrijfbewerkingen sufbestand", "True");
    // Set against the stored "True" in the Cancel case, so that the mark at the end shows which of
    // the two was followed.
    Module1::state().geen_schrijfbewerkingen = false;
    v.o.dialogs().antwoorden = {g.antwoord};
    v.frm->menu("mnu_instellingen_kavorint_niet_schrijven")->trigger();
    ASSERT_EQ(v.o.dialogs().getoond.size(), 1u);
    EXPECT_EQ(v.o.dialogs().getoond[0].tekst, Module1::schermmelding(Inspectie::kSchrijvenVraag));
    EXPECT_EQ(v.o.dialogs().getoond[0].stijl, platform::vbYesNoCancel);
    if (g.antwoord != vbCancel) {
      EXPECT_EQ(lees("Geen schrijfbewerkingen sufbestand"), g.opgeslagen);
    }
    EXPECT_EQ(Module1::state().geen_schrijfbewerkingen, g.vinkje);
    EXPECT_EQ(v.frm->menu("mnu_instellingen_kavorint_niet_schrijven")->isChecked(), g.vinkje);
  }
  // the question in the user's language, French here with Dutch reports
  WisselVenster v("kavorint");
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 2;
  // The texts are read again once the folder points to the real message file, or the short texts
  // of the environment would still be in use.
  Module1::meldingen_laden();
  v.o.dialogs().antwoorden = {vbCancel};
  v.frm->menu("mnu_instellingen_kavorint_niet_schrijven")->trigger();
  // The expected text holds é as the single byte E9. The literal is split after it because the c
  // or f that follows would be read as another hex digit.
  ASSERT_EQ(v.o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(v.o.dialogs().getoond[0].tekst,
            "Le programme peut-il \xE9" "crire dans les fichiers d'inspection ? (Oui = par d\xE9" "faut)");
}

TEST(ViewerSettings, MarksAtOpeningAndTheChoicesOfVideoScannerAndPanoramicMenu) {
  WisselVenster v("kavorint");
  auto vinkjes = [&](const std::string& reeks) {
    return std::vector<bool>{v.frm->menu(reeks + "_0")->isChecked(), v.frm->menu(reeks + "_1")->isChecked()};
  };
  const std::string video = "mnu_instellingen_kavorint_digitale_videos_spelen_x";
  const std::string rpp = "mnu_instellingen_kavorint_RPP_x";
  Q_EMIT v.frm->submenu("mnu_instellingen_kavorint")->aboutToShow();
  EXPECT_EQ(vinkjes(video), (std::vector<bool>{false, true}));  // plays by default
  EXPECT_EQ(vinkjes(rpp), (std::vector<bool>{true, false}));

  int geladen = 0;
  // Counts how often the film is loaded: a change of the video choice must load it once, so that
  // the new choice takes effect at once.
  Module1::haken().LaadFilmpje = [&] { ++geladen; };
  v.frm->menu(video + "_0")->trigger();
  EXPECT_EQ(lees("digitale_videos_spelen"), "0");
  EXPECT_EQ(geladen, 1);
  EXPECT_EQ(vinkjes(video), (std::vector<bool>{true, false}));

  v.frm->menu(rpp + "_1")->trigger();
  EXPECT_EQ(lees("RPP_online_view"), "1");
  EXPECT_EQ(Module1::state().rpp_online_view, 1);
  // Opening the menu again sets the marks from what is in force, which checks the choice apart
  // from the click that made it.
  Q_EMIT v.frm->submenu("mnu_instellingen_kavorint")->aboutToShow();
  EXPECT_EQ(vinkjes(rpp), (std::vector<bool>{false, true}));

  // the panoramic viewer's menu: enabled only while a panoramic film is loaded, and its handler
  // adds the viewer's menu (every item) to the video box only then
  EXPECT_FALSE(v.frm->menu("mnu_instellingen_kavorint_kavu")->isEnabled());
  // Calls the handler directly, so that its own check on the loaded film is tried and not just the
  // disabled menu item.
  v.frm->mnu_instellingen_kavorint_kavu_Click();
  EXPECT_TRUE(v.frm->picVideoWindow->actions().isEmpty());
  v.frm->pano_film_geladen = true;
  v.frm->mnu_instellingen_kavorint_kavu_Click();
  // Stops the test here if the count is wrong, because the next line takes the first action from
  // the list.
  ASSERT_EQ(v.frm->picVideoWindow->actions().size(), 1);
  QMenu* pano = v.frm->picVideoWindow->actions()[0]->menu();
  ASSERT_TRUE(pano);
  EXPECT_EQ(pano->title(), "Panoramische viewer");
  for (const char* item : {"mnu_panoramo_terug", "mnu_panoramo_beeldhoek", "mnu_panoramo_ontrold"})
    EXPECT_TRUE(pano->findChild<QObject*>(item)) << item;
}
