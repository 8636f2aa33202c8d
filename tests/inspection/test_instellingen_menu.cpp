/*
 * Drives the settings menu of Frm_inspectie and the code behind it with scripted dialogs. A
 * typical test builds an InstellingenVenster, then the form, queues the answers in o.dialogs(),
 * triggers a menu item by name and compares three places: the stored settings, Module1::state()
 * and the list of dialogs shown. The answers have to be queued before the trigger, because the
 * dialogs take them while the menu item runs; where none is queued the dialog counts as cancelled.
 * Module1::state() and the printer source are shared by the whole program, so the tests set the
 * fields they depend on themselves.
 */
#include <gtest/gtest.h>

#include "common/printserver.h"
#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/instellingen_menu.h"
#include "inspection/programmaversie.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <regex>

using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

// The surroundings of one settings test: a temporary environment, a small message table and the
// function "inspecteren". It is declared before the form in each test that has one, so the form is
// built with the messages loaded and is destroyed first.
struct InstellingenVenster {
  testsupport::Omgeving o;
  InstellingenVenster() {
    // Each message is a number, a tab and its text. The numbers matter: the tests expect these
    // short texts back, such as "Geen printer" for 55. The file must be written before
    // meldingen_laden reads it.
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 testsupport::met_programmameldingen(
                                     "49\tNiet in de kijkfunctie\r\n55\tGeen printer\r\n126\tKavorint\r\n127\tVersie: \r\n"
                                     "163\tFoto's?\r\n164\tVideo's?\r\n165\tGa naar de map\r\n246\tAndere map?\r\n"
                                     "309\tBeheer?\r\n"));
    Module1::meldingen_laden();
    Module1::state().programmafunctie = "inspecteren";
  }
  // Takes away the printer list a test may have installed; without this the next test would still
  // see "Kantoor" and "Werkplaats" instead of the computer's own printers.
  ~InstellingenVenster() { platform::printers_instellen(nullptr); }
  // The default "<geen>" tells a key that was never stored from one stored as an empty text.
  // Answering No to a folder question gives "", a cancelled one leaves "<geen>".
  std::string lees(const std::string& k) { return platform::GetSetting("Kartodeel_EN", "frm_inspectie", k, "<geen>"); }
  // Keeps the message boxes only. getoond also holds the printer and font dialogs, so an index
  // into this list is not an index into getoond.
  std::vector<std::string> boxen() {
    std::vector<std::string> t;
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox") t.push_back(g.tekst);
    return t;
  }
  std::string maak_map(const std::string& naam) {
    std::filesystem::create_directories(o.pad(naam));
    return o.pad(naam);
  }
};

// The enabled check is needed because Qt ignores trigger() on a disabled action, which would look
// like a menu item that did nothing. A failed ASSERT leaves this helper only; the calling test
// goes on.
void instellingen_klik(Frm_inspectie& frm, const std::string& naam) {
  QAction* a = frm.menu(naam);
  ASSERT_NE(a, nullptr) << naam;
  ASSERT_TRUE(a->isEnabled()) << naam;
  a->trigger();
}

// The browser on the test's folder with "a" selected, "b" to pick and the per-user base present.
struct Browser {
  // begin and doel come first because the initialiser list creates both folders before the body
  // points the tree at their parent.
  std::string begin, doel, patroon_voor;
  Browser(InstellingenVenster& v, Frm_inspectie& frm) : begin(v.maak_map("a")), doel(v.maak_map("b")) {
    v.maak_map("home/.local/share");
    // The root goes before the selection: setting a root drops the selected folder. The pattern is
    // read last, as the value the form must return to after a pick.
    EXPECT_TRUE(frm.FolderTreeview1->setRootFolder(v.o.map()));
    EXPECT_TRUE(frm.FolderTreeview1->setSelectedFolder(begin));
    patroon_voor = frm.File1_Pattern();
  }
};

// One kind of folder the menu can set, with what differs between the kinds, so that the same test
// body runs for each of them.
struct Soortgeval {
  const char* item;
  const char* sleutel;
  // A pointer to member rather than an address, so the row can be a constant and is applied to the
  // current state when the test reads it.
  std::string Module1::State::*globaal;  // null: none
  const char* patroon;
  // True when Yes is followed by a second box, message 165, before the browser is ready: two boxes
  // in all instead of one.
  bool bericht_165;
};

// The item names and keys are looked up literally, so their spelling has to match the form's, odd
// or not. The last row has no field in the state, and the tests skip that check for it.
const Soortgeval kSoorten[] = {
    {"mnu_instellingen_kavorint_locatie_fotos", "Foto_pad", &Module1::State::foto_pad, "*.jpg;*.bmp", true},
    {"mnu_instellingen_kavorint_locatie_digitale_videos", "Video_pad", &Module1::State::video_pad, "*.mpg;*.avi", true},
    {"mnu_instellingen_kavorint_locatie_gebruikersbestanden", "Gebruikersbestanden",
     &Module1::State::gebruikersbestanden, "*.*", false},
    {"mnu_instelling_koppleing_beheersysteem_locatie_beheerrsc", "Beheersysteem_pad", nullptr, "*.rsc", false},
};

}  // namespace

// The whole path of a Yes: the question, the browser made ready with the kind's own pattern, a
// folder selected, Command14 pressed, the folder stored and the browser back where it was.
TEST(Mapkeuze, YesPicksTheFolderAndPutsTheBrowserBack) {
  for (const auto& g : kSoorten) {
    SCOPED_TRACE(g.item);
    InstellingenVenster v;
    Frm_inspectie frm;
    const Browser b(v, frm);
    const std::string &begin = b.begin, &doel = b.doel, &patroon_voor = b.patroon_voor;
    // Starts on another tab, so that tab 0 after the menu item proves the item switched to the
    // browser itself.
    frm.tab_kiezen(1);

    // OK answers message 165. For the two kinds without that message it stays in the queue unused.
    v.o.dialogs().antwoorden = {vbYes, vbOK};
    instellingen_klik(frm, g.item);
    EXPECT_EQ(frm.huidige_tab(), 0);
    EXPECT_FALSE(frm.Command14->isHidden());
    const QRect boom = frm.FolderTreeview1->geometry();
    // The button is centred on the tree at its top edge: with a tree 300 wide and a button 100
    // wide it stands (300 - 100) / 2 = 100 to the right of the tree's left side.
    EXPECT_EQ(frm.Command14->x(), boom.left() + (boom.width() - frm.Command14->width()) / 2);
    EXPECT_EQ(frm.Command14->y(), boom.top());
    EXPECT_EQ(frm.File1_Pattern(), g.patroon);
    // the browser starts at the stored folder or its standard place
    const std::string start = frm.folder_geselecteerd();
    // Nothing is stored yet, so each kind falls back on its own place: the program folder, the
    // per-user base, or for photos and videos the folder already selected.
    if (std::string(g.sleutel) == "Beheersysteem_pad")
      EXPECT_EQ(start, platform::programmamap());
    else if (std::string(g.sleutel) == "Gebruikersbestanden")
      EXPECT_EQ(start, v.o.pad("home/.local/share"));
    else
      EXPECT_EQ(start, begin);
    EXPECT_EQ(v.boxen().size(), g.bericht_165 ? 2u : 1u);

    ASSERT_TRUE(frm.FolderTreeview1->setSelectedFolder(doel));
    frm.Command14->click();
    // Only the user files folder is stored with a closing slash: ".../b" becomes ".../b/". The
    // other kinds keep the path as the tree gives it.
    const std::string verwacht = std::string(g.sleutel) == "Gebruikersbestanden" ? doel + "/" : doel;
    EXPECT_EQ(v.lees(g.sleutel), verwacht);
    // The guard is required, as applying a null pointer to member is undefined behaviour.
    if (g.globaal) {
      EXPECT_EQ(Module1::state().*g.globaal, verwacht);
    }
    EXPECT_TRUE(frm.Command14->isHidden());
    EXPECT_EQ(frm.folder_geselecteerd(), begin);
    EXPECT_EQ(frm.File1_Pattern(), patroon_voor);
  }
}

// Cancel and No are different answers: Cancel keeps the old location, No empties it. Neither opens
// the browser, so Command14 stays hidden throughout.
TEST(Mapkeuze, NoClearsTheLocationAndCancelChangesNothing) {
  for (const auto& g : kSoorten) {
    SCOPED_TRACE(g.item);
    InstellingenVenster v;
    Frm_inspectie frm;
    // An old value is put in both the settings and the state, so that an untouched value can be
    // told from one that was cleared.
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", g.sleutel, "/oud");
    if (g.globaal) Module1::state().*g.globaal = "/oud";
    const std::string patroon_voor = frm.File1_Pattern();

    v.o.dialogs().antwoorden = {vbCancel};
    instellingen_klik(frm, g.item);
    EXPECT_EQ(v.lees(g.sleutel), "/oud");
    v.o.dialogs().antwoorden = {};  // the default button is Cancel
    instellingen_klik(frm, g.item);
    EXPECT_EQ(v.lees(g.sleutel), "/oud");
    EXPECT_TRUE(frm.Command14->isHidden());
    EXPECT_EQ(frm.File1_Pattern(), patroon_voor);

    v.o.dialogs().antwoorden = {vbNo};
    instellingen_klik(frm, g.item);
    // The key is still there with an empty text; had it been removed, lees would give "<geen>".
    EXPECT_EQ(v.lees(g.sleutel), "");
    if (g.globaal) {
      EXPECT_EQ(Module1::state().*g.globaal, "");
    }
    EXPECT_TRUE(frm.Command14->isHidden());
  }
}

// The question shows the current folder, message 246 and the standard place in one text. Cancel is
// enough as an answer, since only the wording is compared.
TEST(Mapkeuze, UserFilesQuestionNamesCurrentAndStandardPlace) {
  InstellingenVenster v;
  Frm_inspectie frm;
  // the start-up's folder, in another letter case
  v.maak_map("home/.local/share/KAVORINT");
  Module1::state().gebruikersbestanden = "/ergens/";
  v.o.dialogs().antwoorden = {vbCancel};
  instellingen_klik(frm, "mnu_instellingen_kavorint_locatie_gebruikersbestanden");
  EXPECT_EQ(v.boxen(), std::vector<std::string>{"Huidige map met de gebruikersgegevens:/ergens/\r\nAndere map?\r\n"
                                                "Indien u nee ingeeft, wordt de standaard locatie gebruikt: " +
                                                v.o.pad("home/.local/share/KAVORINT/")});
}

// A second menu item chosen before Command14 is pressed replaces the first. The video choice must
// leave no trace in the settings or the state.
TEST(Mapkeuze, SecondPreparationStoresOnlyTheLastKind) {
  InstellingenVenster v;
  Frm_inspectie frm;
  const Browser b(v, frm);
  const std::string &begin = b.begin, &doel = b.doel, &patroon_voor = b.patroon_voor;

  // Yes and OK are for the videos, the last Yes for the user files, which have no message 165.
  v.o.dialogs().antwoorden = {vbYes, vbOK, vbYes};
  instellingen_klik(frm, "mnu_instellingen_kavorint_locatie_digitale_videos");
  instellingen_klik(frm, "mnu_instellingen_kavorint_locatie_gebruikersbestanden");
  EXPECT_EQ(frm.File1_Pattern(), "*.*");
  ASSERT_TRUE(frm.FolderTreeview1->setSelectedFolder(doel));
  frm.Command14->click();
  EXPECT_EQ(v.lees("Gebruikersbestanden"), doel + "/");
  EXPECT_EQ(v.lees("Video_pad"), "<geen>");
  EXPECT_EQ(Module1::state().video_pad, "");
  EXPECT_EQ(frm.folder_geselecteerd(), begin);
  // The browser returns to what it showed before the first preparation. If the second one saved
  // the pattern anew, "*.mpg;*.avi" would come back here.
  EXPECT_EQ(frm.File1_Pattern(), patroon_voor);
}

// Pressing Command14 with no folder selected only gives a message. The pick stays open with its
// button and pattern, so selecting a folder and pressing again finishes it without a new trip
// through the menu.
TEST(Mapkeuze, PressWithoutSelectedFolderStoresNothingAndThePickGoesOn) {
  InstellingenVenster v;
  Frm_inspectie frm;
  const std::string doel = v.maak_map("b");
  ASSERT_TRUE(frm.FolderTreeview1->setRootFolder(v.o.map()));
  v.o.dialogs().antwoorden = {vbYes, vbOK};
  instellingen_klik(frm, "mnu_instellingen_kavorint_locatie_fotos");
  ASSERT_TRUE(frm.FolderTreeview1->setRootFolder(v.o.map()));  // drops the selection
  frm.Command14->click();
  EXPECT_EQ(v.boxen().back(), "SVP op de geselecteerde folder klikken");
  EXPECT_EQ(v.lees("Foto_pad"), "<geen>");
  EXPECT_FALSE(frm.Command14->isHidden());
  EXPECT_EQ(frm.File1_Pattern(), "*.jpg;*.bmp");
  ASSERT_TRUE(frm.FolderTreeview1->setSelectedFolder(doel));
  frm.Command14->click();
  EXPECT_EQ(v.lees("Foto_pad"), doel);
}

// One form goes through the four choices in turn, so each step also has to undo the one before.
// Choice 3 shows mnu_bremolt and runs the timer; the closing 0 must hide both menus and stop the
// timer.
TEST(Beheersysteem, MarksMenusAndReadingTimerFollowTheChoice) {
  InstellingenVenster v;
  Frm_inspectie frm;
  for (int systeem : {1, 2, 3, 0}) {
    SCOPED_TRACE(systeem);
    instellingen_klik(frm, "mnu_instelling_koppleing_beheersysteem_x_" + std::to_string(systeem));
    EXPECT_EQ(v.lees("Beheersysteem"), std::to_string(systeem));
    EXPECT_EQ(Module1::state().beheersysteem, systeem);
    for (int i = 0; i <= 3; ++i)
      EXPECT_EQ(frm.menu("mnu_instelling_koppleing_beheersysteem_x_" + std::to_string(i))->isChecked(), i == systeem);
    EXPECT_EQ(frm.menu("Mnu_GBI")->isVisible(), systeem == 1);
    EXPECT_EQ(frm.menu("mnu_bremolt")->isVisible(), systeem == 2 || systeem == 3);
    EXPECT_EQ(frm.Timer_lees_beheer->isActive(), systeem == 3);
  }
}

// Opening the submenu sets the marks from bus_nummer. "3" marks item 3; "7", for which there is no
// item of its own, marks item 5 and becomes its text; "0", an empty text and "x" mark nothing.
TEST(Bus, StoredNumberMarksItsItem) {
  struct Geval {
    std::string nummer;
    int item;  // 0: none
  };
  for (const Geval& g : {Geval{"7", 5}, Geval{"3", 3}, Geval{"0", 0}, Geval{"", 0}, Geval{"x", 0}}) {
    SCOPED_TRACE(g.nummer);
    InstellingenVenster v;
    Frm_inspectie frm;
    // The first opening with "2" leaves a mark behind, so the cases that expect no mark also prove
    // that the old one is removed.
    Module1::state().bus_nummer = "2";
    // The signal is emitted by hand, which runs the handler without putting a real menu on the
    // screen.
    Q_EMIT frm.submenu("mnu_instellingen_bus")->aboutToShow();
    Module1::state().bus_nummer = g.nummer;
    Q_EMIT frm.submenu("mnu_instellingen_bus")->aboutToShow();
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(frm.menu("mnu_instellingen_nummerbus_x_" + std::to_string(i))->isChecked(), i == g.item) << i;
    if (g.nummer == "7") {
      EXPECT_EQ(frm.menu("mnu_instellingen_nummerbus_x_5")->text(), "7");
    }
  }
}

// The choice goes to the state at once but reaches the settings only through
// apparaatinstellingen_opslaan, hence "<geen>" between the two steps.
TEST(Bus, ChoiceIsKeptAndTheUnloadStoresIt) {
  InstellingenVenster v;
  Frm_inspectie frm;
  instellingen_klik(frm, "mnu_instellingen_nummerbus_x_4");
  EXPECT_EQ(Module1::state().bus_nummer, "4");
  EXPECT_EQ(v.lees("Bus_nummer"), "<geen>");
  Inspectie::apparaatinstellingen_opslaan(0);
  EXPECT_EQ(v.lees("Bus_nummer"), "4");

  // In this function both choosing a number and opening the submenu are refused with message 49,
  // which makes two boxes, and the number stays "4".
  Module1::state().programmafunctie = "kavorint";
  instellingen_klik(frm, "mnu_instellingen_nummerbus_x_2");
  Q_EMIT frm.submenu("mnu_instellingen_bus")->aboutToShow();
  EXPECT_EQ(Module1::state().bus_nummer, "4");
  EXPECT_EQ(v.boxen(), (std::vector<std::string>{"Niet in de kijkfunctie", "Niet in de kijkfunctie"}));
}

namespace {
struct MenuFotokaart : Inspectie::fotokaart_stuurprogramma {
  std::vector<std::string>* log;
  explicit MenuFotokaart(std::vector<std::string>* l) : log(l) {}
  // Makes Preview throw before it logs, so a failed switch leaves no entry.
  bool faalt = false;
  void Preview(bool& aan) override {
    if (faalt) throw Inspectie::Apparaatfout("kapot");
    log->push_back(aan ? "preview aan" : "preview uit");
  }
  void settings() override {}
};
}  // namespace

// The general layout opens modally, with the preview off before and on again after it. The start
// block opens without waiting and leaves the preview alone.
TEST(Layout, GeneralLayoutWaitsWithThePreviewOffStartBlockDoesNot) {
  InstellingenVenster v;
  std::vector<std::string> log;
  auto& s = Module1::state();
  s.fotokaart_aanwezig = true;
  s.foto_preview_aan = true;
  auto kaart = std::make_shared<MenuFotokaart>(&log);
  Inspectie::apparaten().objfoto = kaart;
  // Replaces the editor by a log entry. It reads de_layout at the moment of opening, so it also
  // proves that the layout's name was set before the editor was called.
  Inspectie::layouteditor_instellen([&](bool modaal) {
    log.push_back(std::string(modaal ? "modaal " : "zonder wachten ") + s.de_layout);
  });
  Inspectie::layout_openen(true);
  EXPECT_EQ(log, (std::vector<std::string>{"preview uit", "modaal Algemeen", "preview aan"}));
  log.clear();
  Inspectie::layout_openen(false);
  EXPECT_EQ(log, std::vector<std::string>{"zonder wachten Z1"});

  // a failing switch is reported and does not stop the editor
  log.clear();
  kaart->faalt = true;
  Inspectie::layout_openen(true);
  EXPECT_EQ(log, std::vector<std::string>{"modaal Algemeen"});
  // An ASSERT, because the next lines index the list. One box comes from switching off and one
  // from switching on; rfind with position 0 compares only the start, as the text of the error
  // follows it.
  ASSERT_EQ(v.boxen().size(), 2u);
  EXPECT_EQ(v.boxen()[0].rfind("objfoto.Preview False: ", 0), 0u) << v.boxen()[0];
  EXPECT_EQ(v.boxen()[1].rfind("objfoto.Preview True: ", 0), 0u) << v.boxen()[1];

  log.clear();
  // The boxes of the failed switches have to go first, since boxen() reads the whole list of
  // dialogs.
  v.o.dialogs().getoond.clear();
  s.programmafunctie = "kavorint";
  Inspectie::layout_openen(true);
  Inspectie::layout_openen(false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(v.boxen(), (std::vector<std::string>{"Niet in de kijkfunctie", "Niet in de kijkfunctie"}));
}

namespace {
// Installs a printer list of the test's own. The lambda copies its names, because it is called
// long after this function has returned.
void printers_zetten(std::vector<std::string> namen, std::string standaard) {
  platform::printers_instellen([=] { return platform::PrinterOverzicht{namen, standaard}; });
}
}  // namespace

// Choosing a printer changes the program's printer and the stored name, while the default of the
// list stays "Kantoor". The second half imitates the next start.
TEST(Printer, ChosenPrinterIsTheProgramsOnlyAndSelectedAtTheNextStart) {
  InstellingenVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  printers_zetten({"Kantoor", "Werkplaats"}, "Kantoor");
  s.printer_aanwezig = !Module1::standaard_printer_bepalen().empty();
  v.o.dialogs().printerkeuzes = {"Werkplaats"};
  v.o.dialogs().lettertypen = {{"Courier New", 11}};
  instellingen_klik(frm, "mnu_instellingen_printer");
  EXPECT_EQ(s.printer_object, "Werkplaats");
  EXPECT_EQ(v.lees("printernaam"), "Werkplaats");
  EXPECT_EQ(platform::printers().standaard, "Kantoor");  // the computer's default stays
  EXPECT_EQ(v.boxen(), (std::vector<std::string>{"Default printer is: Kantoor", "Default printer is: Werkplaats"}));
  // getoond holds the dialogs of each sort in order: box, printer set-up, box, font. That puts the
  // set-up at 1 and the font dialog at 3.
  ASSERT_EQ(v.o.dialogs().getoond[1].soort, "printer");
  EXPECT_EQ(v.o.dialogs().getoond[1].tekst, "Kantoor");  // opened on the program's printer
  EXPECT_EQ(v.lees("fontnaamprinter"), "Courier New");
  EXPECT_EQ(v.lees("fontgrootteprinter"), "11");
  EXPECT_EQ(s.fontnaam_printer, "Courier New");
  EXPECT_EQ(s.fontgrootte_printer, 11);

  // the next start: the stored printer although the list's default is another one
  Module1::standaard_printer_bepalen();
  EXPECT_EQ(s.printer_object, "Kantoor");
  Module1::printer_instellen();
  EXPECT_EQ(s.printer_object, "Werkplaats");

  // a stored printer no longer installed: the default stays
  printers_zetten({"Kantoor"}, "Kantoor");
  Module1::standaard_printer_bepalen();
  Module1::printer_instellen();
  EXPECT_EQ(s.printer_object, "Kantoor");
}

// Without a queued choice a dialog is cancelled. Cancel in the set-up stores nothing; Cancel in
// the font dialog keeps the printer, which was stored before that dialog opened, but leaves the
// font as it was.
TEST(Printer, CancelInEachDialog) {
  InstellingenVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  printers_zetten({"Kantoor", "Werkplaats"}, "Kantoor");
  Module1::standaard_printer_bepalen();
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
  instellingen_klik(frm, "mnu_instellingen_printer");  // Cancel in the set-up
  EXPECT_EQ(v.boxen(), std::vector<std::string>{"Default printer is: Kantoor"});
  EXPECT_EQ(v.lees("printernaam"), "<geen>");
  EXPECT_EQ(s.printer_object, "Kantoor");

  v.o.dialogs().printerkeuzes = {"Werkplaats"};
  instellingen_klik(frm, "mnu_instellingen_printer");  // Cancel in the font dialog
  EXPECT_EQ(v.lees("printernaam"), "Werkplaats");
  EXPECT_EQ(v.lees("fontnaamprinter"), "<geen>");
  EXPECT_EQ(s.fontnaam_printer, "Arial");
  EXPECT_EQ(s.fontgrootte_printer, 10);

  s.fontnaam_scherm = "Tahoma";
  s.fontgrootte_scherm = 8;
  instellingen_klik(frm, "mnu_instellingen_scherm");
  EXPECT_EQ(v.lees("fontnaamscherm"), "<geen>");
  EXPECT_EQ(s.fontnaam_scherm, "Tahoma");
  EXPECT_EQ(s.fontgrootte_scherm, 8);
}

// With the customer's file present and its profile set, name and size are refused separately, each
// with its own box, and Verdana 9 is stored in place of Arial 10.
TEST(Printer, CustomerModeRefusesOtherFontsAndKeepsVerdana9) {
  InstellingenVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  printers_zetten({"Kantoor"}, "Kantoor");
  Module1::standaard_printer_bepalen();
  s.dreskampbestand_aanwezig = true;
  s.klantprofiel = "Dreskamp";
  v.o.dialogs().printerkeuzes = {"Kantoor"};
  v.o.dialogs().lettertypen = {{"Arial", 10}};
  instellingen_klik(frm, "mnu_instellingen_printer");
  EXPECT_EQ(v.o.dialogs().getoond[3].tekst, "Verdana");  // the font dialog opened on Verdana
  const auto b = v.boxen();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[2], "Arial niet toegestaan bij Dreskamp");
  // The size is written with a space in front, so the text starts with " 10".
  EXPECT_EQ(b[3], " 10 niet toegestaan bij Dreskamp");
  EXPECT_EQ(v.lees("fontnaamprinter"), "Verdana");
  EXPECT_EQ(v.lees("fontgrootteprinter"), "9");
  EXPECT_EQ(s.fontnaam_printer, "Verdana");
  EXPECT_EQ(s.fontgrootte_printer, 9);
}

// The computer's print layer without a print queue: the PDF printer is the program's printer at
// the start, and the settings' list offers it.
TEST(Printer, WithoutPrintQueueThePdfPrinterIsOffered) {
  InstellingenVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  // No list of the test's own: the names now come from the computer's print layer.
  platform::printers_instellen(nullptr);
  EXPECT_EQ(platform::printers().namen, std::vector<std::string>{platform::kPdfPrinter});
  s.printer_aanwezig = !Module1::standaard_printer_bepalen().empty();
  EXPECT_TRUE(s.printer_aanwezig);
  EXPECT_EQ(s.printer_object, platform::kPdfPrinter);
  v.o.dialogs().printerkeuzes = {platform::kPdfPrinter};
  v.o.dialogs().lettertypen = {{"Arial", 10}};
  instellingen_klik(frm, "mnu_instellingen_printer");
  EXPECT_EQ(v.boxen()[0], std::string("Default printer is: ") + platform::kPdfPrinter);
  EXPECT_EQ(v.lees("printernaam"), platform::kPdfPrinter);
  // the print dialog opens on it
  EXPECT_EQ(platform::printer().DeviceName, platform::kPdfPrinter);
}

// A computer with a print server: the settings' list offers its queues and the PDF printer, and a
// queue chosen there is the one the print dialog opens on.
TEST(Printer, TheSettingsOfferTheQueuesAndThePdfPrinter) {
  // Declared before the fixture and the form, so the queue outlives both. When it cannot be set
  // up, reden() says why and the test is skipped instead of failing.
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  InstellingenVenster v;
  Frm_inspectie frm;
  platform::printers_instellen(nullptr);
  EXPECT_EQ(platform::printers().namen,
            (std::vector<std::string>{testsupport::PdfWachtrij::kNaam, platform::kPdfPrinter}));
  v.o.dialogs().printerkeuzes = {testsupport::PdfWachtrij::kNaam};
  v.o.dialogs().lettertypen = {{"Arial", 10}};
  instellingen_klik(frm, "mnu_instellingen_printer");
  EXPECT_EQ(v.lees("printernaam"), testsupport::PdfWachtrij::kNaam);
  EXPECT_EQ(platform::printer().DeviceName, testsupport::PdfWachtrij::kNaam);
}

// An empty list ends the menu item at message 55: no set-up dialog follows and no name is stored.
TEST(Printer, WithoutPrinterMessage55AndNothingStored) {
  InstellingenVenster v;
  Frm_inspectie frm;
  printers_zetten({}, "");
  instellingen_klik(frm, "mnu_instellingen_printer");
  EXPECT_EQ(v.boxen(), std::vector<std::string>{"Geen printer"});
  EXPECT_EQ(v.lees("printernaam"), "<geen>");
}

// The settings hold the size as text with the user's decimal sign, "8,5", while the state holds
// the number 8.5.
TEST(Schermlettertype, SizeIsStoredInTheLocaleForm) {
  InstellingenVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  s.decimaalteken = ",";
  s.fontnaam_scherm = "Tahoma";
  s.fontgrootte_scherm = 8;
  v.o.dialogs().lettertypen = {{"Verdana", 8.5}};
  instellingen_klik(frm, "mnu_instellingen_scherm");
  EXPECT_EQ(v.o.dialogs().getoond[0].tekst, "Tahoma");
  EXPECT_EQ(v.lees("fontnaamscherm"), "Verdana");
  EXPECT_EQ(v.lees("fontgroottescherm"), "8,5");
  EXPECT_EQ(s.fontnaam_scherm, "Verdana");
  EXPECT_EQ(s.fontgrootte_scherm, 8.5);
}

// The two numbers change places: 15360 is passed first and written last. The fields are separated
// by tabs and each starts with a space.
TEST(Info, ManagementWindowPositionHasHeightBeforeWidth) {
  EXPECT_EQ(Inspectie::beheer_positie(15360, 11520), " 0\t 0\t 11520\t 15360");
}

TEST(Info, ResetPutsTheMainWindowNormalAtTheCornerAndStoresThePosition) {
  InstellingenVenster v;
  QMainWindow hoofd;
  // Made with new because setCentralWidget hands the form to the main window, which deletes it.
  auto* frm = new Frm_inspectie;
  hoofd.setCentralWidget(frm);
  // Moved and maximised first, so that the reset has a position and a window state to undo.
  hoofd.move(40, 30);
  hoofd.showMaximized();
  instellingen_klik(*frm, "mnu_info_reset_schermen");
  EXPECT_FALSE(hoofd.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(hoofd.pos(), QPoint(0, 0));
  EXPECT_EQ(hoofd.size(), hoofd.screen()->geometry().size());
  // Read directly, since this position is kept under another program name and section than lees
  // uses. The key is spelled as it is stored.
  const std::string p = platform::GetSetting("Kavorint_beheer", "Form2", "Posisite");
  EXPECT_TRUE(std::regex_match(p, std::regex(" 0\t 0\t [0-9]+\t [0-9]+"))) << p;
}

// The expected version is taken from the project file, so a new version number needs no change
// here.
TEST(Info, VersionBoxShowsTheProjectVersion) {
  InstellingenVenster v;
  Frm_inspectie frm;
  instellingen_klik(frm, "mnu_info_versie");
  // the project's VERSION, as the project file writes it
  std::ifstream cm(std::string(KV_SOURCE_DIR) + "/CMakeLists.txt");
  // The text needs a name of its own: the match keeps iterators into it, which are used after the
  // search. The extra parentheses keep the line from being read as a function declaration.
  const std::string tekst((std::istreambuf_iterator<char>(cm)), std::istreambuf_iterator<char>());
  std::smatch m;
  // Minor and patch are optional. A group that is absent gives an empty text, which versie_opmaken
  // turns into 0, as in "2.0.0"; leading zeros drop out, so "03" becomes 3.
  ASSERT_TRUE(std::regex_search(tekst, m, std::regex(R"(project\(\w+ VERSION ([0-9]+)(?:\.([0-9]+))?(?:\.([0-9]+))?)")));
  EXPECT_EQ(v.boxen(), std::vector<std::string>{"Kavorint\nVersie: " +
                                                Inspectie::versie_opmaken(m[1].str(), m[2].str(), m[3].str())});
  EXPECT_EQ(Inspectie::versie_opmaken("1", "03", "0298"), "1.3.298");
  EXPECT_EQ(Inspectie::versie_opmaken("2", "", ""), "2.0.0");
}
