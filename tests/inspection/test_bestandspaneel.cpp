#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/werkfunctie.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/sufrib_regels.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/boomweergave.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using platform::vbYes;

namespace {

// The inspection window loaded on a folder given on the command line, as scripts/run starts it.
struct Paneel {
  testsupport::Omgeving o;
  std::unique_ptr<Frm_inspectie> frm;
  explicit Paneel(const std::string& map) {
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 testsupport::met_programmameldingen("49\tKijkfunctie\r\n296\tMap niet gemaakt: \r\n"));
    o.env["XDG_DATA_HOME"] = o.pad("data");
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    Inspectie::programma_beeindigen_instellen([] {});
    Module1::state().startmap = map;
    frm = std::make_unique<Frm_inspectie>();
    frm->resize(800, 600);
    frm->Form_Load();
    o.dialogs().getoond.clear();
  }
  ~Paneel() {
    frm.reset();
    Inspectie::programma_beeindigen_instellen(nullptr);
    Inspectie::apparaten_reset();
    platform::printers_instellen(nullptr);
  }
  bool aan(const char* naam) const { return frm->menu(naam)->isEnabled(); }
};

// The window on a folder holding a copy of the example file and an empty file beside it, in the
// inspecting function under SUF-RIB 2.1.
struct PaneelMetVoorbeeld {
  testsupport::Omgeving tmp;
  std::string map = tmp.pad("m");
  std::unique_ptr<Paneel> p;
  PaneelMetVoorbeeld() {
    fs::create_directories(map);
    fs::copy_file(std::string(KV_DATA_DIR) + "/voorbeeld/Lindelaan.RIB", map + "/Lindelaan.RIB");
    testsupport::schrijf_bestand(map + "/ander.RIB", "");
    p = std::make_unique<Paneel>(map);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
  }
};

std::vector<bool> rapportmenu(const Paneel& p) {
  std::vector<bool> r;
  for (const char* n : {"Mnu_bewerk_rapport", "Mnu_nieuw_rapport", "Mnu_kopieer_rapport", "Mnu_verwijder_rapport",
                        "Mnu_open_rapport", "Mnu_inspectierapport_naamwijzigen"})
    r.push_back(p.aan(n));
  return r;
}

}  // namespace

TEST(FilePanel, ShowsTheExampleFolderOfTheCommandLine) {
  const std::string voorbeeld = std::string(KV_DATA_DIR) + "/voorbeeld";
  Paneel p(voorbeeld);
  EXPECT_EQ(p.frm->FolderTreeview1->RootFolder(), voorbeeld);
  EXPECT_EQ(p.frm->FolderTreeview1->SelectedFolder(), voorbeeld);
  EXPECT_EQ(p.frm->File1->Path(), voorbeeld);
  ASSERT_EQ(p.frm->File1->ListCount(), 1);
  EXPECT_EQ(p.frm->File1->List(0), "Lindelaan.RIB");
  EXPECT_EQ(Module1::state().huidige_map, voorbeeld);

  // A press on the entry makes it the current file and shows its first line.
  p.frm->File1->setListIndex(0);
  p.frm->File1_MouseDown(1, 0, 0, 0);
  EXPECT_EQ(Module1::state().huidig_inspectiebestand, voorbeeld + "/Lindelaan.RIB");
  EXPECT_TRUE(p.frm->File1->toolTip().startsWith("*ALG"));
}

TEST(FilePanel, FileMenuEnablingAndTheItemsWithoutCommand) {
  testsupport::Omgeving tmp;
  const std::string m = tmp.pad("m");
  testsupport::schrijf_bestand(m + "/a.RIB", "");
  Paneel p(m);
  p.frm->File1->setListIndex(0);
  p.frm->File1_MouseDown(2, 0, 5, 5);
  EXPECT_TRUE(p.frm->submenu("mnu_rapport")->isVisible());
  // Copying and renaming have no command: they stay off. Opening and the header editor come
  // with their own windows.
  EXPECT_EQ(rapportmenu(p)[1], true);
  EXPECT_EQ(rapportmenu(p)[2], false);
  EXPECT_EQ(rapportmenu(p)[3], true);
  EXPECT_EQ(rapportmenu(p)[5], false);
  EXPECT_EQ(p.frm->File1->toolTip(), "Leeg bestand");
  p.frm->submenu("mnu_rapport")->hide();

  Module1::state().examenmodus = true;
  p.frm->File1->setListIndex(-1);
  p.frm->File1_MouseDown(2, 0, 5, 5);
  EXPECT_EQ(rapportmenu(p), std::vector<bool>(6, false));
  p.frm->submenu("mnu_rapport")->hide();
  for (const char* n : {"Mnu_Bestand_Kopieer", "Mnu_Bestand_verwijderfolder"}) EXPECT_FALSE(p.aan(n)) << n;
}

TEST(FilePanel, FolderTreeMouseAndClick) {
  testsupport::Omgeving tmp;
  const std::string m = tmp.pad("m");
  fs::create_directories(m + "/week");
  testsupport::schrijf_bestand(m + "/week/b.SUF", "");
  Paneel p(m);
  auto* boom = p.frm->FolderTreeview1;
  // Ctrl alone or Ctrl+Alt: no menu.
  p.frm->FolderTreeview1_MouseDown(2, 2, 5, 5);
  EXPECT_FALSE(p.frm->submenu("mnu_bestand")->isVisible());
  p.frm->FolderTreeview1_MouseDown(2, 0, 5, 5);
  EXPECT_TRUE(p.frm->submenu("mnu_bestand")->isVisible());
  p.frm->submenu("mnu_bestand")->hide();

  ASSERT_TRUE(boom->setSelectedFolder(m + "/week"));
  EXPECT_EQ(p.frm->File1->Path(), m + "/week");  // the folder change
  p.frm->FolderTreeview1_Click();
  EXPECT_EQ(Module1::state().huidige_map, m + "/week");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "opstartmap_i"), m + "/week");

  boom->selectionModel()->clear();
  p.frm->FolderTreeview1_MouseDown(2, 0, 5, 5);
  EXPECT_EQ(p.o.dialogs().teksten(), std::vector<std::string>{"SVP op de geselecteerde folder klikken"});

  // "Een map omhoog" and "Zet als basismap Inspecteren".
  boom->setSelectedFolder(m);
  p.frm->menu("mnu_bestand_map_omhoog")->trigger();
  EXPECT_EQ(boom->RootFolder(), tmp.map());
  boom->setSelectedFolder(m + "/week");
  p.frm->menu("mnu_bestand_zet_als_opstartmap_Inspecteren")->trigger();
  EXPECT_EQ(boom->RootFolder(), m + "/week");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "rootfolder_i"), m + "/week");
}

TEST(FilePanel, NewFolderAndDeleteKey) {
  testsupport::Omgeving tmp;
  const std::string m = tmp.pad("m");
  fs::create_directories(m + "/vol/sub");
  Paneel p(m);
  testsupport::programmateksten_laden(p.o);
  auto& d = p.o.dialogs();
  d.invoer = {"Dag 1"};
  p.frm->menu("Mnu_Bestand_Nieuwefolder")->trigger();
  EXPECT_TRUE(fs::is_directory(m + "/Dag 1"));
  EXPECT_EQ(p.frm->FolderTreeview1->SelectedFolder(), m + "/Dag 1");

  d.antwoorden = {vbYes};
  p.frm->FolderTreeview1_KeyDown(46, 0);
  EXPECT_FALSE(fs::exists(m + "/Dag 1"));
  EXPECT_EQ(p.frm->FolderTreeview1->SelectedFolder(), "");

  p.frm->FolderTreeview1->setSelectedFolder(m + "/vol");
  d.getoond.clear();
  d.antwoorden = {vbYes};
  p.frm->FolderTreeview1_KeyDown(46, 0);
  EXPECT_TRUE(fs::exists(m + "/vol/sub"));
  EXPECT_EQ(d.teksten().back(), "Kan gevraagde bewerking niet waaropen");
}

TEST(FilePanel, NewReportAndDeleteThroughTheMenus) {
  testsupport::Omgeving tmp;
  const std::string m = tmp.pad("m");
  testsupport::schrijf_bestand(m + "/new.suf", "werk");
  Paneel p(m);
  auto& d = p.o.dialogs();
  d.invoer = {"New"};
  // The header editor opens on the new file; it is closed as it comes.
  std::string editor, titel;
  QTimer wachter;
  QObject::connect(&wachter, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      editor = w->objectName().toStdString();
      titel = w->windowTitle().toStdString();
      w->close();
      wachter.stop();
    }
  });
  wachter.start(10);
  p.frm->menu("Mnu_nieuw_rapport")->trigger();
  const std::string nieuw = m + "/New1.SUF";
  EXPECT_EQ(editor, "Frm_rapport_data");
  EXPECT_EQ(titel, nieuw);
  ASSERT_TRUE(fs::exists(nieuw));
  EXPECT_EQ(testsupport::lees_bestand(nieuw).size(), 257u + 2);
  EXPECT_EQ(testsupport::lees_bestand(m + "/new.suf"), "werk");
  EXPECT_EQ(p.frm->File1->FileName(), "New1.SUF");
  EXPECT_EQ(Module1::state().huidig_inspectiebestand, nieuw);

  // The file shown in the inspection tree is not deleted; another one is, after two Yes.
  p.frm->TreeView1->boom().Add(nieuw);
  d.antwoorden = {vbYes, vbYes};
  p.frm->menu("Mnu_verwijder_rapport")->trigger();
  EXPECT_TRUE(fs::exists(nieuw));
  p.frm->File1->kies("new.suf");
  d.antwoorden = {vbYes, vbYes};
  p.frm->menu("Mnu_verwijder_rapport")->trigger();
  EXPECT_FALSE(fs::exists(m + "/new.suf"));
  EXPECT_EQ(p.frm->File1->ListCount(), 1);
}

TEST(FilePanel, DoubleClickOpensTheFileIntoTheTree) {
  PaneelMetVoorbeeld v;
  Paneel& p = *v.p;
  const std::string& m = v.map;
  auto* lijst = p.frm->File1;
  ASSERT_TRUE(lijst->kies("Lindelaan.RIB"));
  const QPoint punt = lijst->visualItemRect(lijst->item(lijst->ListIndex())).center();
  QMouseEvent dubbel(QEvent::MouseButtonDblClick, punt, lijst->viewport()->mapToGlobal(punt), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(lijst->viewport(), &dubbel);
  const platform::Knoop* wortel = p.frm->TreeView1->boom().GetNodeAtRow(0);
  ASSERT_NE(wortel, nullptr);
  EXPECT_EQ(wortel->Text, m + "/Lindelaan.RIB");
  EXPECT_GT(wortel->Count(), 0);
  EXPECT_EQ(p.frm->huidige_tab(), 2);
  // "Open rapport" does the same.
  p.frm->TreeView1->boom().Clear();
  lijst->kies("Lindelaan.RIB");
  p.frm->menu("Mnu_open_rapport")->trigger();
  ASSERT_NE(p.frm->TreeView1->boom().GetNodeAtRow(0), nullptr);
  EXPECT_EQ(p.frm->TreeView1->boom().GetNodeAtRow(0)->Text, m + "/Lindelaan.RIB");
}

// The keys reach a file as the mouse does: Return and the keypad's Enter on the chosen file open
// it as a double click does; the menu key and Shift+F10 open the file list's menu at it, as the
// right button does, whose "Open rapport" opens it.
TEST(FilePanel, ReturnOpensTheChosenFileAndTheMenuKeyOpensItsMenu) {
  PaneelMetVoorbeeld v;
  Paneel& p = *v.p;
  const std::string& m = v.map;
  auto* lijst = p.frm->File1;
  struct Geval {
    const char* wat;
    int sleutel;
    Qt::KeyboardModifiers shift;
    bool menu;
  };
  const Geval gevallen[] = {{"Return", Qt::Key_Return, Qt::NoModifier, false},
                            {"Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
                            {"menu key", Qt::Key_Menu, Qt::NoModifier, true},
                            {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    p.frm->TreeView1->boom().Clear();
    lijst->setFocus();
    ASSERT_TRUE(lijst->kies("Lindelaan.RIB"));
    QKeyEvent toets(QEvent::KeyPress, g.sleutel, g.shift);
    QApplication::sendEvent(lijst, &toets);
    QMenu* menu = p.frm->submenu("mnu_rapport");
    EXPECT_EQ(menu->isVisible(), g.menu);
    if (g.menu) {
      EXPECT_EQ(p.frm->TreeView1->boom().GetNodeAtRow(0), nullptr);
      ASSERT_TRUE(p.frm->menu("Mnu_open_rapport")->isEnabled());
      menu->hide();
      p.frm->menu("Mnu_open_rapport")->trigger();
    }
    const platform::Knoop* wortel = p.frm->TreeView1->boom().GetNodeAtRow(0);
    ASSERT_NE(wortel, nullptr);
    EXPECT_EQ(wortel->Text, m + "/Lindelaan.RIB");
    EXPECT_GT(wortel->Count(), 0);
  }
}

// What took the place of a listed inspection file and is no regular file (a pipe nobody writes, a
// device that never ends a line) holds the window for no moment: a press on it and a double
// click on it each answer at once with a message that says what it is, nothing is opened, and
// the header check that runs on the current file every few seconds passes it by.
TEST(FilePanel, APipeOrDeviceInPlaceOfAListedFileAnswersAtOnceWithAMessage) {
  testsupport::Omgeving tmp;
  const std::string m = tmp.pad("m");
  fs::create_directories(m);
  const std::string x = m + "/X.RIB";
  const std::string voorbeeld = std::string(KV_DATA_DIR) + "/voorbeeld/Lindelaan.RIB";
  const std::function<void()> soorten[] = {[&] { ASSERT_EQ(::mkfifo(x.c_str(), 0600), 0); },
                                           [&] { fs::create_symlink("/dev/zero", x); }};
  for (const auto& maak : soorten) {
    fs::copy_file(voorbeeld, x);
    Paneel p(m);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    ASSERT_TRUE(p.frm->File1->kies("X.RIB"));
    fs::remove(x);
    maak();
    // A reader held in the pipe is let go after a while, so that a failure ends.
    std::atomic<bool> klaar{false};
    std::thread loslaten([&] {
      for (int i = 0; i < 300 && !klaar; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (klaar) return;
      const int fd = ::open(x.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    QElapsedTimer klok;
    klok.start();
    p.frm->File1_MouseDown(1, 0, 0, 0);
    const qint64 klik = klok.restart();
    p.frm->File1_DblClick();
    const qint64 dubbel = klok.restart();
    // the check of the current file's header that runs every few seconds
    Module1::alge_regel_controleren();
    const qint64 controle = klok.elapsed();
    klaar = true;
    loslaten.join();
    const std::string melding = Module1::schermmelding(Module1::kGeenGewoonBestand);
    EXPECT_LT(klik, 1000);
    EXPECT_LT(dubbel, 1000);
    EXPECT_LT(controle, 1000);
    EXPECT_NE(platform::unicode_naar_cp1252(p.frm->File1->toolTip()).find(melding), std::string::npos)
        << p.frm->File1->toolTip().toStdString();
    ASSERT_EQ(p.o.dialogs().getoond.size(), 1u);
    EXPECT_NE(p.o.dialogs().getoond[0].tekst.find(melding), std::string::npos) << p.o.dialogs().getoond[0].tekst;
    EXPECT_EQ(p.frm->TreeView1->boom().GetNodeAtRow(0), nullptr);
    fs::remove(x);
  }
}
