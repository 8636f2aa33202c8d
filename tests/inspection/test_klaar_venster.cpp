/*
 * Drives the observation window through its Save buttons and compares the text file, the tree row
 * and the window after each path. A fixture sets up the main form with a report; coderen types a
 * code and clock times into the window, a click or key on Command1 starts the save, and the file
 * is read back and parsed with waarregel_ontleden. The program keeps its settings in shared state
 * (Module1::state(), records() and apparaten()), so that state has to be set before the click that
 * depends on it. The later tests add a recording photo card, and a repair window that calls back
 * into the main form.
 */
#include <gtest/gtest.h>

#include "inspection/waarnemingvenster.h"
#include "common/programmateksten.h"

#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/getal_invoer.h"
#include "core/sneltoetsen.h"
#include "inspection/forms/frm_waarneming_repareer.h"
#include "observation/waardata.h"
#include "platform/bestandsattributen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

namespace {

using venstertest::nieuwe_waarneming;
using venstertest::typ;

// A photo card that records what it is asked.
class KlaarFotokaart : public platform::fotokaart_stuurprogramma {
 public:
  // File names in the order they were requested, so a test can check both how many stills were
  // taken and where they went.
  std::vector<std::string> fotos;
  int previews = 0;
  void Preview(bool&) override { ++previews; }
  void Foto(std::string& bestand, int& status) override {
    fotos.push_back(bestand);
    // The caller has to pass 1 in status; this card leaves both arguments unchanged, so the caller
    // goes on with what it passed in.
    EXPECT_EQ(status, 1);
  }
  void settings() override {}
};

// Base fixture: the report window plus a user folder of its own, so that a hotkey file written by
// a save lands in the test directory.
struct Klaarvenster : venstertest::Venster {
  std::string toetsen = o.pad("eigen/sneltoetsen.txt");
  Klaarvenster() { eigen_map(); }
  explicit Klaarvenster(int inspectiesysteem) : venstertest::Venster(inspectiesysteem) { eigen_map(); }
  // Both constructors run this before a test opens the observation window. The state value ends in
  // a slash, as a folder prefix, while the directory itself must exist before anything can be
  // written into it.
  void eigen_map() {
    Module1::state().gebruikersbestanden = o.pad("eigen/");
    std::filesystem::create_directories(o.pad("eigen"));
  }
  // The code typed into the tree, the clock digits on the picker's "OK" and Enter.
  static void coderen(frm_waar_data* w, const std::string& code, const std::string& klokken) {
    // Each character doubles as its Qt key code, which works for digits and capital letters only:
    // Qt::Key_A equals 'A'. The tree supplies the leading B, so typing "AB2" gives code BAB2.
    for (char c : code) typ(w->TreeView2, c, QString(QChar(c)));
    // The digits run on without a separator: "102" is read as 10 and 2, while a lone "3" fills
    // just the first clock time.
    for (char c : klokken) typ(w->Command2, c, QString(QChar(c)));
    // With no clock digits Enter is left out too, so a code without a clock doesn't press the
    // picker's OK.
    if (!klokken.empty()) typ(w->Command2, Qt::Key_Return, "\r");
  }
  static std::string tekst(const QString& t) { return platform::unicode_naar_cp1252(t); }
  // The row of pipe 2200231 whose caption ends in `code`.
  platform::Knoop* rij_met(const std::string& code) {
    // Looks the row up again on each call, which lets a test find it without keeping a node
    // pointer across a save. The result is null when the pipe is missing or no caption matches;
    // with several matches the first one wins.
    platform::Knoop* pijp = rij("*RIOO|2200231");
    for (int i = 0; pijp && i < pijp->Count(); ++i)
      if (pijp->Item(i)->Text.ends_with(code)) return pijp->Item(i);
    return nullptr;
  }
};

TEST(KlaarVenster, ANewObservationIsStoredInItsLineAndUnderHotkeyZero) {
  Klaarvenster v;
  // The whole file is kept, since the test also proves that the existing bytes stay untouched.
  const std::string voor = testsupport::lees_bestand(v.pad);
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w && nieuw);
  Klaarvenster::coderen(w, "AB2", "102");
  w->Text1[0]->setText("12.50");
  w->Text2->setText("scheur");
  ASSERT_TRUE(w->Command1[0]->isEnabled());
  w->Command1[0]->click();

  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
  EXPECT_EQ(nieuw->Text, "12.50 : BAB2");
  const std::string na = testsupport::lees_bestand(v.pad);
  // A stored line takes 401 bytes: 399 characters plus CR LF. If the old file did not end in CR
  // LF, two more bytes are added first, so that the new line does not run on from the last one.
  ASSERT_EQ(na.size(), voor.size() + (voor.ends_with("\r\n") ? 0 : 2) + 401);
  EXPECT_EQ(na.substr(0, voor.size()), voor);
  // Starts 401 bytes from the end and takes 399, which leaves the closing CR LF out.
  const std::string regel = na.substr(na.size() - 401, 399);
  // File and row must hold the same line; a later edit that compares the two would otherwise find
  // a difference.
  EXPECT_EQ(regel, v.regel(nieuw).substr(0, 399));
  Module1::Waarrecord r;
  (void)Module1::waarregel_ontleden(r, regel);
  EXPECT_EQ(r.waar_hoofdcode.str(), "BAB");
  EXPECT_EQ(r.waar_kar1.getrimd(), "A");
  EXPECT_EQ(r.waar_klok1.str(), "10");
  // Clock fields are two characters wide, so a single digit is followed by a blank.
  EXPECT_EQ(r.waar_klok2.str(), "2 ");
  EXPECT_EQ(r.waar_afstand.getrimd(), "12.5");
  // The distance sits at offset 6 and is six wide. The raw line keeps "12.50 " as typed, while the
  // parsed record above gives 12.5.
  EXPECT_EQ(regel.substr(6, 6), "12.50 ");
  EXPECT_EQ(r.waar_opmerking.getrimd(), "scheur");
  // An entry in the hotkey file is the code, a tab and the key number, closed by CR LF.
  EXPECT_NE(testsupport::lees_bestand(v.toetsen).find("BAB2\t0\r\n"), std::string::npos);
}

// The editors that "Nieuw rapport" and "Nieuwe streng" open on what they made are closed as they come.
struct EditorSluiter {
  // Ticks keep arriving inside the nested event loop of a modal window, which is what lets a
  // window be closed while trigger() is still waiting for it.
  QTimer tik;
  EditorSluiter() {
    QObject::connect(&tik, &QTimer::timeout, [] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      // The ampersand that marks a button's access key is removed before comparing. Returning
      // straight after the click matters, because the click may destroy the window and with it the
      // buttons in this list.
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().remove('&') == "Annuleren") return b->click();
      // Reached when the modal window has no cancel button.
      w->close();
    });
    // The timer is a member, so ticking stops when the object leaves its scope. The test below
    // uses narrow blocks for this reason: a closer still alive later could cancel the observation
    // window as well.
    tik.start(10);
  }
};

TEST(KlaarVenster, ABelgianCodeWithItsQuantityAndClockInANewNbnFile) {
  Klaarvenster v(1);
  {
    EditorSluiter sluiter;
    // Answers the name prompt, which leads to the file Gent.RIB checked below.
    v.o.dialogs().invoer = {"Gent"};
    v.frm.FolderTreeview1->setRootFolder(v.map);
    v.frm.FolderTreeview1->setSelectedFolder(v.map);
    v.frm.bestandslijst_tonen(v.map);
    v.frm.menu("Mnu_nieuw_rapport")->trigger();
  }
  ASSERT_TRUE(std::filesystem::exists(v.map + "/Gent.RIB"));
  v.rapport_openen("Gent.RIB");
  platform::Knoop* bestand = v.boom().Top(0);
  ASSERT_TRUE(bestand);
  {
    EditorSluiter sluiter;
    // The new pipe is made under the selected row, so the report row has to be selected before the
    // menu item is triggered.
    v.boom().SetSelected(bestand->ItemId());
    v.frm.menu("mnu_rapportnaam_nieuwe_streng")->trigger();
  }
  ASSERT_EQ(bestand->Count(), 1);
  platform::Knoop* pijp = bestand->Item(0);
  // rfind with position 0 looks only at the start of the string, which makes this a prefix test.
  ASSERT_EQ(Klaarvenster::regel(pijp).rfind("*RIOO|", 0), 0u);
  const std::string voor = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(voor.rfind("*ALGB|", 0), 0u);

  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = venstertest::nieuwe_waarneming(v, pijp, nieuw);
  ASSERT_TRUE(w && nieuw);
  for (auto [key, t] : {std::pair{Qt::Key_A, "A"}, {Qt::Key_B, "B"}, {Qt::Key_A, "A"}, {Qt::Key_A, "A"}})
    typ(w->TreeView2, key, t);
  // Four keys, A B A A, give five letters because the tree supplies the first B.
  ASSERT_EQ(Module1::state().waarnemingscode, "BABAA");
  w->Text11[0]->setText("2");
  typ(w->Text11[0], Qt::Key_Return, "\r");
  w->Command6->click();
  // The code is already complete, so the empty string skips the tree and only clock time 3 and
  // Enter are sent.
  Klaarvenster::coderen(w, "", "3");
  w->Text1[0]->setText("4.20");
  ASSERT_TRUE(w->Command1[0]->isEnabled());
  w->Command1[0]->click();

  EXPECT_FALSE(w->isVisible());
  // The caption gives the distance six characters, so 4.20 is followed by two blanks before the
  // colon, where 12.50 has one.
  EXPECT_EQ(nieuw->Text, "4.20  : BABAA");
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_GT(na.size(), voor.size());
  EXPECT_EQ(na.substr(0, voor.size()), voor);
  // Everything past the old length is the addition. Taking it this way needs no fixed line length,
  // unlike the 401 used in the first test.
  std::string regel = na.substr(voor.size());
  ASSERT_TRUE(regel.ends_with("\r\n"));
  regel.resize(regel.size() - 2);
  // An inner line break would mean that a second line, or a break in front of the new one, had
  // been written.
  EXPECT_EQ(regel.find("\r\n"), std::string::npos) << "one line only";
  Module1::Waarrecord r;
  (void)Module1::waarregel_ontleden(r, regel);
  EXPECT_EQ(r.waar_hoofdcode.str(), "BAB");
  EXPECT_EQ(r.waar_kar1.getrimd(), "A");
  EXPECT_EQ(r.waar_kar2.getrimd(), "A");
  EXPECT_EQ(r.waar_kwan1.getrimd(), "2");
  EXPECT_EQ(r.waar_klok1.str(), "3 ");
  // One typed clock time leaves the second field blank rather than repeating the first.
  EXPECT_EQ(r.waar_klok2.getrimd(), "");
  EXPECT_EQ(r.waar_afstand.getrimd(), "4.2");
  // The row's text may be longer than the stored line, so the comparison stops at the length of
  // the line.
  EXPECT_EQ(regel, Klaarvenster::regel(nieuw).substr(0, regel.size()));
}

// The file refuses the line: file and row stay as they were, the user is told, the window stays.
TEST(KlaarVenster, ARefusedWriteLeavesFileRowAndWindow) {
  enum class Geval { gewijzigd, cd, gecomprimeerd };
  for (Geval g : {Geval::gewijzigd, Geval::cd, Geval::gecomprimeerd}) {
    Klaarvenster v;
    testsupport::programmameldingen_laden();
    platform::Knoop* nieuw = nullptr;
    frm_waar_data* w = nieuwe_waarneming(v, nieuw);
    ASSERT_TRUE(w && nieuw);
    Klaarvenster::coderen(w, "AB2", "102");
    std::string bestand = testsupport::lees_bestand(v.pad);
    if (g == Geval::gewijzigd) {
      // The last line begins 401 bytes from the end and its distance field 6 further on. Changing
      // one digit there after the window was opened makes the file differ from what the program
      // read. The changed text is also what the file must still contain afterwards.
      bestand[bestand.size() - 401 + 6] = '9';  // the distance changed by someone else
      testsupport::schrijf_bestand(v.pad, bestand);
    } else if (g == Geval::cd) {
      // Makes the drive report itself as a CD, so that the refusal can be tested on an ordinary
      // disk.
      platform::schijf_gegevens_instellen([](const std::string&) { return platform::SchijfGegevens{platform::schijf_cdrom, "CD", "/"}; });
    } else {
      platform::gecomprimeerd_instellen([](const std::string&) { return true; });
    }
    // Both the caption and cell 1000 are kept, as a refused write must leave neither of them half
    // updated.
    const std::string tekst = nieuw->Text, cel = nieuw->Cells(1000);
    // Emptied just before the click, so the last message looked at below can only come from the
    // save.
    v.o.dialogs().getoond.clear();
    w->Command1[0]->click();
    // Both hooks are taken away before the first check. They outlive this fixture, and a failing
    // ASSERT returns at once, which would leave them active for later tests.
    platform::schijf_gegevens_instellen(nullptr);
    platform::gecomprimeerd_instellen(nullptr);
    EXPECT_EQ(testsupport::lees_bestand(v.pad), bestand) << static_cast<int>(g);
    EXPECT_EQ(nieuw->Text, tekst);
    EXPECT_EQ(nieuw->Cells(1000), cel);
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(v.o.dialogs().getoond.empty());
    const std::string melding = v.o.dialogs().getoond.back().tekst;
    if (g == Geval::gewijzigd) {
      // For a file changed meanwhile the message has to name that file; the other two refusals
      // have fixed texts.
      EXPECT_NE(melding.find(v.pad), std::string::npos) << melding;
    } else {
      EXPECT_EQ(melding, g == Geval::cd ? "Niet vanaf CD/DVD" : "Niet toegestaan op gecomprimeerde bestanden");
    }
    // The refused save left the window open, so it is hidden here before the next case builds its
    // own fixture.
    w->hide();
  }
}

// Two rounds: first with the no-writing switch on, where the line must still be stored as *WAAR,
// then with program function "kavorint" and one Yes answer, where it is stored as %WAAR.
TEST(KlaarVenster, WritesWithWritingOffAndTheViewersRepairMarkReachesFileAndRow) {
  for (bool kijken : {false, true}) {
    Klaarvenster v;
    platform::Knoop* nieuw = nullptr;
    frm_waar_data* w = nieuwe_waarneming(v, nieuw);
    ASSERT_TRUE(w && nieuw);
    Klaarvenster::coderen(w, "AB2", "102");
    Module1::state().geen_schrijfbewerkingen = !kijken;
    if (kijken) {
      Module1::state().programmafunctie = "kavorint";
      v.o.dialogs().antwoorden = {platform::vbYes};
    }
    w->Command1[0]->click();
    const std::string na = testsupport::lees_bestand(v.pad);
    const std::string regel = na.substr(na.size() - 401, 399);
    EXPECT_EQ(regel.substr(0, 5), kijken ? "%WAAR" : "*WAAR");
    ASSERT_TRUE(v.rij_met("BAB2"));
    // The changed first character must be in the row as well, otherwise file and row would no
    // longer agree on the same line.
    EXPECT_EQ(v.regel(v.rij_met("BAB2")).substr(0, 399), regel);
    // The main code starts at offset 51, whichever mark the line begins with.
    EXPECT_EQ(regel.substr(51, 3), "BAB");
  }
}

TEST(KlaarVenster, ManholeCodeWithoutComponentIsRefused) {
  Klaarvenster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  Module1::state().waarnemingscode = "DAB";
  Module1::records().waar_putonderdeel = "";
  const std::string voor = testsupport::lees_bestand(v.pad);
  // Calls the handler directly, so the check is tested whether or not the button is enabled. Code
  // and component are set in the shared state instead of being typed.
  w->Command1_Click(0);
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(182));
  EXPECT_EQ(testsupport::lees_bestand(v.pad), voor);
}

// ---- Klaar+foto ----

struct Fotovenster : Klaarvenster {
  // Shared with the program's device table, so the test can read the names that the save passed to
  // the card.
  std::shared_ptr<KlaarFotokaart> kaart = std::make_shared<KlaarFotokaart>();
  Fotovenster() {
    Module1::apparaten().objfoto = kaart;
    auto& s = Module1::state();
    s.fotokaart_aanwezig = true;
    // The folder is named but not created. The first test relies on that; the overwrite test makes
    // it itself.
    s.fotomap = o.pad("fotos");
    s.fotonummering_soort = 0;
    // Number 7 is therefore next, provided the folder exists.
    s.foto_laatste_nummer = 6;
    s.foto_lijst.clear();
  }
};

TEST(KlaarFoto, TheStillGoesIntoTheNamedFileOfTheNewFolder) {
  Fotovenster v;
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w && nieuw);
  Klaarvenster::coderen(w, "AB2", "102");
  w->Command1[1]->click();
  // A missing folder is made and starts the numbering afresh.
  ASSERT_TRUE(std::filesystem::is_directory(v.o.pad("fotos")));
  // The last number was 6, yet the file is 1.jpg, as the folder was missing when the save began.
  EXPECT_EQ(v.kaart->fotos, std::vector<std::string>{v.o.pad("fotos") + "/1.jpg"});
  EXPECT_EQ(testsupport::lees_bestand(v.o.pad("fotos/fotonum.cfg")), " 0 \t 1 \r\n");
  // The record stores the bare number, without folder or extension.
  EXPECT_EQ(Module1::records().waar_foto.getrimd(), "1");
  ASSERT_TRUE(v.rij_met("BAB2"));
  const std::string na = testsupport::lees_bestand(v.pad);
  EXPECT_EQ(v.regel(v.rij_met("BAB2")).substr(0, 399), na.substr(na.size() - 401, 399));
  EXPECT_FALSE(w->isVisible());
}

TEST(KlaarFoto, AnExistingPhotoAsksOverwriteOrAnotherNumber) {
  // One case holds the queued answers and typed texts, followed by the outcome they must lead to.
  struct Geval {
    std::vector<int> antwoorden;
    std::vector<std::string> invoer;
    std::vector<std::string> fotos;  // names grabbed
    bool opgeslagen;
    int laatste;                     // the last number afterwards
  };
  const Geval gevallen[] = {
      {{platform::vbYes}, {}, {"7.jpg"}, true, 7},                                     // overwrite
      {{platform::vbNo, platform::vbYes}, {"x", "20"}, {"20.jpg"}, true, 20},  // a typed number after a refused one
      {{platform::vbNo, platform::vbNo}, {}, {}, false, 6},                           // nothing
      {{platform::vbNo, platform::vbYes}, {""}, {}, false, 6},                        // Cancel acts as No
  };
  for (const auto& g : gevallen) {
    Fotovenster v;
    std::filesystem::create_directories(v.o.pad("fotos"));
    // The last number is 6, so the next still would be 7.jpg, and this file makes that name
    // collide.
    testsupport::schrijf_bestand(v.o.pad("fotos/7.jpg"), "oud");
    frm_waar_data* w = nieuwe_waarneming(v);
    ASSERT_TRUE(w);
    Klaarvenster::coderen(w, "AB2", "102");
    auto& d = v.o.dialogs();
    d.antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    d.invoer.assign(g.invoer.begin(), g.invoer.end());
    // A typed number that is not whole asks again.
    if (g.invoer.size() == 2) d.antwoorden.push_back(platform::vbYes);
    // 70 is the key code of F and 2 the Ctrl mask, so this is Ctrl+F given straight to the
    // handler.
    w->Command1_KeyUp(0, 70, 2);
    std::vector<std::string> verwacht;
    for (const auto& f : g.fotos) verwacht.push_back(v.o.pad("fotos") + "/" + f);
    EXPECT_EQ(v.kaart->fotos, verwacht);
    EXPECT_EQ(w->isVisible(), !g.opgeslagen);
    // The number moves along only when a still was taken: 7 or 20 after a save, and still 6 when
    // the user backed out.
    EXPECT_EQ(Module1::state().foto_laatste_nummer, g.laatste);
    w->hide();
  }
}

TEST(KlaarFoto, CtrlShiftFDoesNothingAndCtrlFRunsTheSequence) {
  Fotovenster v;
  frm_waar_data* w = nieuwe_waarneming(v);
  ASSERT_TRUE(w);
  Klaarvenster::coderen(w, "AB2", "102");
  w->Command1[0]->setFocus();
  // Ctrl+F carries control character 6 as its text, F being the sixth letter. The Shift variant
  // has to come first, because the plain one saves and closes the window.
  typ(w->Command1[0], Qt::Key_F, QString(QChar(6)), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(v.kaart->fotos.empty());
  EXPECT_TRUE(w->isVisible());
  typ(w->Command1[0], Qt::Key_F, QString(QChar(6)), Qt::ControlModifier);
  EXPECT_EQ(v.kaart->fotos.size(), 1u);
  EXPECT_FALSE(w->isVisible());
}

// ---- repair and delete ----

struct Repareren : Klaarvenster {
  bool bewerkt = false;
  // Builds the callbacks through which the repair window reaches the main form: one edits the
  // selected observation, the other reads a file's contents again. Both capture this, so the
  // fixture must outlive the window, as it does when declared first.
  Inspectie::Reparatievenster venster() {
    Inspectie::Reparatievenster r;
    r.waarneming_bewerken = [this] { frm.Mnu_waarneming_bewerken_Click(); };
    r.inhoud_lezen = [this](const std::string& p) { frm.ZoekInhoudBestand(p); };
    return r;
  }
};

TEST(Repareren, VerwijderMarksOneByteAndTheObservationIsGone) {
  Repareren v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  ASSERT_TRUE(pijp);
  v.frm.TreeView1_NodeClick(pijp);
  ASSERT_GT(pijp->Count(), 0);
  platform::Knoop* k = pijp->Item(0);
  // The text of the line is kept by value, since it is compared after the file has been read again
  // and the node k may be gone by then.
  const std::string regel = v.regel(k).substr(0, 399);
  const int aantal = pijp->Count();
  ::chmod(v.pad.c_str(), 0640);
  const std::string voor = testsupport::lees_bestand(v.pad);
  v.boom().SetSelected(k->ItemId());
  Frm_waarneming_repareer venster(v.boom(), v.venster());
  // Index 1 deletes, index 0 repairs and index 2 cancels.
  venster.Command1_Click(1);
  EXPECT_EQ(venster.result(), QDialog::Accepted);
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.size(), voor.size());
  // Counts the differing bytes and remembers the last position. With a count of 1 that position is
  // the only change: the line's leading '*' has become '$', so the line stays in the file and no
  // other line moves.
  size_t verschil = 0, waar = 0;
  for (size_t i = 0; i < na.size(); ++i)
    if (na[i] != voor[i]) ++verschil, waar = i;
  EXPECT_EQ(verschil, 1u);
  EXPECT_EQ(voor[waar], '*');
  EXPECT_EQ(na[waar], '$');
  struct stat st{};
  ::stat(v.pad.c_str(), &st);
  // The mode was set to 0640 before the delete; replacing the file by one with default permissions
  // would lose it.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The pipe is looked up anew and clicked, so its children are counted from what was read after
  // the delete.
  platform::Knoop* weer = v.rij("*RIOO|2200231");
  ASSERT_TRUE(weer);
  v.frm.TreeView1_NodeClick(weer);
  EXPECT_EQ(weer->Count(), aantal - 1);
  for (int i = 0; i < weer->Count(); ++i) EXPECT_NE(v.regel(weer->Item(i)).substr(0, 399), regel);
}

TEST(Repareren, APipeRowIsRefusedCancelChangesNothingAndRepareerOpensTheObservation) {
  Repareren v;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  ASSERT_TRUE(pijp);
  const std::string voor = testsupport::lees_bestand(v.pad);
  v.boom().SetSelected(pijp->ItemId());
  {
    Frm_waarneming_repareer venster(v.boom(), v.venster());
    venster.show();
    // The selected row is a pipe, not an observation, so deleting is refused with message 198 and
    // the window stays open for another choice.
    venster.Command1_Click(1);
    EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(198));
    EXPECT_TRUE(venster.isVisible());
    venster.Command1_Click(2);
    EXPECT_FALSE(venster.isVisible());
  }
  EXPECT_EQ(testsupport::lees_bestand(v.pad), voor);

  platform::Knoop* k = v.waarneming(pijp, "*WAAR");
  ASSERT_TRUE(k);
  const std::string tekst = k->Text;
  v.boom().SetSelected(k->ItemId());
  Frm_waarneming_repareer venster(v.boom(), v.venster());
  venster.Command1_Click(0);
  frm_waar_data* w = frm_waar_data::venster();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  // The edit must be tied to the row that was selected, as a later save goes by this id.
  EXPECT_EQ(Module1::state().geselecteerde_rij, k->ItemId());
  EXPECT_EQ(k->Text, tekst);
  // Opening an observation for repair writes nothing yet.
  EXPECT_EQ(testsupport::lees_bestand(v.pad), voor);
}

TEST(Repareren, TheMenuItemOpensTheWindow) {
  Repareren v;
  bool gezien = false;
  QTimer klikker;
  QObject::connect(&klikker, &QTimer::timeout, [&] {
    // The timer searches the top-level windows, because the menu item creates the repair window
    // itself and the test has no pointer to it. Clicking cancel lets trigger() return.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<Frm_waarneming_repareer*>(w); d && d->isVisible()) {
        // Records the title check as well, so a window with another title fails the test too.
        gezien = d->windowTitle() == "Waarneming";
        d->Command1[2]->click();
      }
  });
  klikker.start(10);
  v.frm.menu("mnu_converteren_repareer_waarneming")->trigger();
  EXPECT_TRUE(gezien);
}

}  // namespace

// A measured value typed into Meetwaarde 1 is stored as the number typed, with "." as the decimal
// sign whichever the locale writes, or refused with a box that names the field: never cut to the
// width of its field, never the leading digits of a longer text. What the row holds reads back
// as the number typed.
TEST(KlaarVenster, AMeasuredValueIsTheNumberTypedOrRefusedNamingItsField) {
  struct Geval {
    const char* getypt;
    const char* bewaard;  // nullptr: refused
    double waarde;
  };
  // A comma is stored as a point and "-0" as plain 0. Twenty digits and "12abc" are refused whole
  // instead of being shortened to something that fits.
  const Geval gevallen[] = {
      {"12345678901234567890", nullptr, 0}, {"12abc", nullptr, 0}, {"12,5", "12.5", 12.5},
      {"0,5", "0.5", 0.5},                  {"-0", "0", 0},        {"7.25", "7.25", 7.25},
  };
  for (const char* decimaal : {".", ","})
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string("\"") + g.getypt + "\" with \"" + decimaal + "\" as the locale's decimal sign");
      frm_waar_data::ontladen();  // a window of its own for each value
      Klaarvenster v;
      Module1::state().decimaalteken = decimaal;
      platform::Knoop* nieuw = nullptr;
      frm_waar_data* w = nieuwe_waarneming(v, nieuw);
      ASSERT_TRUE(w && nieuw);
      Klaarvenster::coderen(w, "AB2", "102");
      // Makes sure the code was accepted before any value is typed, so a later failure points to
      // the measured value.
      ASSERT_EQ(w->Label4->text(), "BAB2");
      const std::string voor = testsupport::lees_bestand(v.pad);
      w->Text1[0]->setText("12.50");
      w->Text1[4]->setText(QString::fromLatin1(g.getypt));
      ASSERT_TRUE(w->Command1[0]->isEnabled());
      v.o.dialogs().getoond.clear();
      w->Command1[0]->click();
      const auto teksten = v.o.dialogs().teksten();
      if (!g.bewaard) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(testsupport::lees_bestand(v.pad), voor);
        ASSERT_EQ(teksten.size(), 1u);
        // The message begins with the field name and the quoted input, for example Meetwaarde 1:
        // "12abc", and the focus check below expects the cursor back in that field.
        EXPECT_EQ(teksten[0].rfind(std::string("Meetwaarde 1: \"") + g.getypt + "\" ", 0), 0u) << teksten[0];
        EXPECT_EQ(w->focusWidget(), w->Text1[4]);
        w->hide();
        // Nothing was stored, so the checks on the saved line don't apply.
        continue;
      }
      EXPECT_TRUE(teksten.empty()) << teksten.front();
      EXPECT_FALSE(w->isVisible());
      EXPECT_NE(testsupport::lees_bestand(v.pad), voor);
      Module1::Waarrecord r;
      (void)Module1::waarregel_ontleden(r, v.regel(nieuw));
      EXPECT_EQ(r.waar_kwan1.getrimd(), g.bewaard);
      // Read back while the locale's sign is still set: 12.5 has to give 12.5 even when that sign
      // is a comma.
      EXPECT_EQ(Module1::getal_ingetypt(r.waar_kwan1.getrimd()), g.waarde);
    }
}

// Esc on Klaar leads back: to the clock picker's OK where the code has a clock, to the code tree
// where it has none (BAJA1).
TEST(KlaarVenster, EscOnKlaarLeadsBackWithOrWithoutTheClock) {
  struct Geval {
    const char* code;
    const char* klokken;
    bool klok;
  };
  for (const Geval& g : {Geval{"AB2", "102", true}, Geval{"AJA1", "", false}}) {
    SCOPED_TRACE(g.code);
    Klaarvenster v;
    frm_waar_data* w = nieuwe_waarneming(v);
    ASSERT_NE(w, nullptr);
    Klaarvenster::coderen(w, g.code, g.klokken);
    // The picker is shown for BAB2 and stays hidden for BAJA1, which is what decides where Esc
    // leads.
    ASSERT_EQ(w->Picture1_0->isVisible(), g.klok);
    ASSERT_TRUE(w->Command1[0]->isEnabled());
    w->Command1[0]->setFocus();
    ASSERT_EQ(w->focusWidget(), w->Command1[0]);
    typ(w->Command1[0], Qt::Key_Escape);
    // The two branches have different widget types, so both are cast to the common base to give
    // the conditional one type.
    EXPECT_EQ(w->focusWidget(), g.klok ? static_cast<QWidget*>(w->Command2) : static_cast<QWidget*>(w->TreeView2));
    w->hide();
  }
}
