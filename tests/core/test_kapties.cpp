#include <gtest/gtest.h>

#include "common/kapties_controle.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/forms/kapties_vertalen.h"
#include "core/kapties.h"
#include "core/module1.h"

#include <QAction>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// A window with a single label, a text box, a three-element label array, a button, a frame and
// a menu item, as the windows of the program name their controls.
struct Venster {
  QWidget form;
  QLabel* Label1 = new QLabel("Naam", &form);
  QLineEdit* Text1 = new QLineEdit("ontwerp", &form);
  QLabel* Label2[3];
  QPushButton* Command1 = new QPushButton("Klaar", &form);
  QGroupBox* Frame1 = new QGroupBox("Gegevens", &form);
  QCheckBox* Check1 = new QCheckBox("Altijd", Frame1);
  QMenu* mnu_bestand = new QMenu("Bestand", &form);
  QAction* mnu_openen = mnu_bestand->addAction("Openen");
  Venster() {
    Label1->setObjectName("Label1");
    Text1->setObjectName("Text1");
    for (int i = 0; i < 3; ++i) {
      Label2[i] = new QLabel("L" + QString::number(i), &form);
      Label2[i]->setObjectName("Label2_" + QString::number(i));
    }
    Command1->setObjectName("Command1");
    Frame1->setObjectName("Frame1");
    Check1->setObjectName("Check1");
    mnu_bestand->setObjectName("mnu_bestand");
    mnu_openen->setObjectName("mnu_openen");
  }
};

void schrijf_kaptions(testsupport::Omgeving& o, const std::string& inhoud) {
  testsupport::schrijf_bestand(o.pad("prog/kaptions.txt"), inhoud);
}

const std::string kTabel =
    "******Ander\r\n"
    "Label1\t999\tFout\tFaux\tFalsch\tWrong\tMis\r\n"
    "*\r\n"
    "xx******Venster yy\r\n"
    "Label1\t999\tNaam\tNom\tName\tName\tNaam\r\n"
    "Text1\t999\tTekst\tFrancais\tDeutsch\tEnglish\tVlaams\r\n"
    "Label2\t999\tAlle\tTous\tAlle\tAll\tAlle\r\n"
    "Label2\t2\tTwee\tDeux\tZwei\tTwo\tTwee\r\n"
    "Command1\t999\tOpslaan\tFrancais\tDeutsch\tEnglish\tVlaams\r\n"
    "Frame1\t999\tKader\tCadre\tRahmen\tFrame\tKader\r\n"
    "Check1\t999\tAan\tMarche\tEin\tOn\tAan\r\n"
    "mnu_bestand\t999\tBestand\tFichier\tDatei\tFile\tBestand\r\n"
    "mnu_openen\t999\tOpenen\tOuvrir\tOeffnen\tOpen\tOpenen\r\n"
    "*einde\r\n"
    "Label1\t999\tNa het einde\tApres\tNach\tAfter\tNa\r\n";

}  // namespace

TEST(Kapties, FrenchCaptionsWithDutchFallbackForLabelsButNotForTextBoxes) {
  testsupport::Omgeving o;
  schrijf_kaptions(o, kTabel);
  Module1::state().taal_inspectie = 2;
  Venster v;
  Module1::kapties_vertalen(&v.form, "Venster");
  EXPECT_EQ(v.Label1->text(), "Nom");
  EXPECT_EQ(v.Command1->text(), "Opslaan");  // marker "Francais": the Dutch cell
  EXPECT_EQ(v.Text1->text(), "Francais");    // a text box shows the cell as it stands
  EXPECT_EQ(v.Frame1->title(), "Cadre");
  EXPECT_EQ(v.Check1->text(), "Marche");
  EXPECT_EQ(v.mnu_bestand->title(), "Fichier");
  EXPECT_EQ(v.mnu_openen->text(), "Ouvrir");
  // "999" sets every element, the later row with index 2 only element 2
  EXPECT_EQ(v.Label2[0]->text(), "Tous");
  EXPECT_EQ(v.Label2[1]->text(), "Tous");
  EXPECT_EQ(v.Label2[2]->text(), "Deux");
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

// A tab strip and a tab control both take row "name index" for their tab index; a tab without
// its row keeps its design text.
TEST(Kapties, TabsOfAStripAndOfATabControlByTheirIndex) {
  testsupport::Omgeving o;
  schrijf_kaptions(o,
                   "******Tabs\r\n"
                   "SSTab1\t1\tKaart\tCarte\tKarte\tMap\tKaart\r\n"
                   "SSTab2\t0\tMateriaal\tMat\xE9riau\tMaterial\tMaterial\tMateriaal\r\n"
                   "SSTab2\t2\tOverige\tAutres\tSonstige\tOther\tOverige\r\n"
                   "*einde\r\n");
  Module1::state().taal_inspectie = 2;
  QWidget form;
  auto* strook = new QTabBar(&form);
  strook->setObjectName("SSTab1");
  auto* tabs = new QTabWidget(&form);
  tabs->setObjectName("SSTab2");
  for (const char* t : {"a", "b", "c"}) {
    strook->addTab(t);
    tabs->addTab(new QWidget, t);
  }
  Module1::kapties_vertalen(&form, "Tabs");
  EXPECT_EQ(strook->tabText(0), "a");
  EXPECT_EQ(strook->tabText(1), "Carte");
  EXPECT_EQ(strook->tabText(2), "c");
  EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("Mat\u00e9riau"));
  EXPECT_EQ(tabs->tabText(1), "b");
  EXPECT_EQ(tabs->tabText(2), "Autres");
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(Kapties, EveryLanguageTakesItsOwnColumnAndFlemishFallsBackOnItsMarker) {
  testsupport::Omgeving o;
  schrijf_kaptions(o, kTabel);
  const std::vector<std::pair<int, std::string>> gevallen = {{1, "Naam"}, {3, "Name"}, {4, "Name"}, {5, "Naam"}};
  for (const auto& [taal, label1] : gevallen) {
    Module1::state().taal_inspectie = taal;
    Venster v;
    Module1::kapties_vertalen(&v.form, "Venster");
    EXPECT_EQ(v.Label1->text().toStdString(), label1) << taal;
    EXPECT_EQ(v.Command1->text(), "Opslaan") << taal;
  }
}

TEST(Kapties, AMissingSectionChangesNothingAndTheSectionEndsAtAStarLine) {
  testsupport::Omgeving o;
  schrijf_kaptions(o, kTabel);
  Venster v;
  Module1::kapties_vertalen(&v.form, "Bestaat niet");
  EXPECT_EQ(v.Label1->text(), "Naam");
  EXPECT_EQ(v.Text1->text(), "ontwerp");
  EXPECT_EQ(v.Label2[1]->text(), "L1");
  EXPECT_TRUE(o.dialogs().getoond.empty());

  // the row after "*einde" belongs to no section
  Module1::kapties_vertalen(&v.form, "Venster");
  EXPECT_EQ(v.Label1->text(), "Naam");
  EXPECT_EQ(v.Text1->text(), "Tekst");
}

TEST(Kapties, FaultsAreShownAndTheWindowKeepsWhatWasSet) {
  testsupport::Omgeving o;
  Venster v;
  Module1::kapties_vertalen(&v.form, "Venster");  // no kaptions.txt at all
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find("kaptions.txt"), std::string::npos);

  // a row without a cell for the language: rows before it stay applied
  schrijf_kaptions(o, "******Venster\r\nLabel1\t999\tEen\tUn\tEins\tOne\tEen\r\nCommand1\t999\tTwee\r\n*\r\n");
  Module1::state().taal_inspectie = 2;
  Module1::kapties_vertalen(&v.form, "Venster");
  EXPECT_EQ(v.Label1->text(), "Un");
  EXPECT_EQ(v.Command1->text(), "Klaar");
  EXPECT_EQ(o.dialogs().getoond.size(), 2u);

  // a section line at the very end of the file
  schrijf_kaptions(o, "******Venster");
  Module1::kapties_vertalen(&v.form, "Venster");
  EXPECT_EQ(o.dialogs().getoond.size(), 2u);
}

// A captions file that is missing or lacks a language is told in the user's language once the
// messages are read, and in Dutch before that.
TEST(Kapties, FaultsAreToldInTheUsersLanguageOnceTheMessagesAreRead) {
  struct Geval {
    const char* kaptions;  // nullptr: no file
    std::string nederlands, frans;
  };
  for (const Geval& g : {Geval{nullptr, "kaptions.txt: bestand niet gevonden", "kaptions.txt : fichier introuvable"},
                         Geval{"******Venster\r\nCommand1\t999\tTwee\r\n*\r\n",
                               "kaptions.txt: rij \"Command1\" heeft geen kolom voor taal 2",
                               "kaptions.txt : la ligne \"Command1\" n'a pas de colonne pour la langue 2"}}) {
    for (bool frans : {false, true}) {
      SCOPED_TRACE(std::string(g.kaptions ? "short row" : "no file") + (frans ? ", French" : ", Dutch"));
      testsupport::Omgeving o;
      Venster v;
      Module1::state().taal_inspectie = 2;
      if (frans) {
        Module1::state().taal = 1;
        testsupport::programmateksten_laden(o);
      }
      if (g.kaptions) schrijf_kaptions(o, g.kaptions);
      else std::filesystem::remove(o.pad("prog/kaptions.txt"));
      Module1::kapties_vertalen(&v.form, "Venster");
      ASSERT_EQ(o.dialogs().getoond.size(), 1u);
      const std::string& tekst = o.dialogs().getoond[0].tekst;
      const std::string verwacht = frans ? g.frans : g.nederlands;
      EXPECT_EQ(tekst.substr(tekst.size() - std::min(tekst.size(), verwacht.size())), verwacht) << tekst;
    }
  }
}

TEST(Kapties, NamesAndIndexesMatchByName) {
  using Module1::kaptierij_past;
  const Module1::Kaptierij alle = {"Text1", "999"};
  const Module1::Kaptierij twee = {"Text1", "2"};
  EXPECT_TRUE(kaptierij_past(alle, "Text1"));
  EXPECT_TRUE(kaptierij_past(alle, "Text1_7"));
  EXPECT_FALSE(kaptierij_past(alle, "Text10"));
  EXPECT_FALSE(kaptierij_past(alle, "Text1_x"));
  EXPECT_TRUE(kaptierij_past(twee, "Text1_2"));
  EXPECT_FALSE(kaptierij_past(twee, "Text1_12"));
  EXPECT_FALSE(kaptierij_past(twee, "Text1"));  // a single control is no element of an array
  EXPECT_TRUE(kaptierij_past({"layout_DE", "999"}, "layout_DE"));
}

TEST(Kapties, LookupOfOneCaptionUsesTheReportLanguageAndNumericIndexesOnly) {
  testsupport::Omgeving o;
  schrijf_kaptions(o,
                   "******Report\r\n"
                   "Check1\t999\tAlle\tTous\tAlle\tAll\tAlle\r\n"
                   "Check1\t4\tCoderingslijst\tFrancais\tCodeliste\tCode list\tCoderingslijst\r\n"
                   "Check1\t4\tTweede\tSecond\tZweite\tSecond\tTweede\r\n");
  Module1::state().taal = 2;
  Module1::state().taal_inspectie = 1;
  std::string caption = "ontwerp";
  Module1::kaptie_opzoeken("Report", "Check1_4", caption);
  EXPECT_EQ(caption, "Francais");  // first matching row, no fallback
  caption = "ontwerp";
  Module1::kaptie_opzoeken("Report", "Check1_3", caption);
  EXPECT_EQ(caption, "ontwerp");  // only a "999" row: nothing
  Module1::state().taal = 4;
  Module1::kaptie_opzoeken("Report", "Check1_4", caption);
  EXPECT_EQ(caption, "Code list");
}

TEST(Kapties, TheCheckNamesControlsWithoutARowAndRowsWithoutRealTexts) {
  testsupport::Omgeving o;
  schrijf_kaptions(o,
                   "******Venster\r\n"
                   "Label1\t999\tNaam\tNom\tDeutsch\tEnglish\tVlaams\r\n"
                   "Label2\t1\tEen\tUn\tDeutsch\tEnglish\tVlaams\r\n"
                   "Command1\t999\tOpslaan\tFrancais\tDeutsch\tEnglish\tVlaams\r\n"
                   "******Report\r\n"
                   "Label1\t999\tNaam\tNom\tName\tEnglish\tNaam\r\n");
  Venster v;
  const auto c = testsupport::kapties_controleren(&v.form, "Venster");
  EXPECT_TRUE(c.sectie_gevonden);
  // a text box needs a row too; menus, frames and check boxes as well; a list would not
  const std::vector<std::string> zonder = {"Text1", "Label2_0", "Label2_2", "Frame1", "Check1", "mnu_bestand", "mnu_openen"};
  std::vector<std::string> gevonden = c.zonder_rij;
  std::sort(gevonden.begin(), gevonden.end());
  std::vector<std::string> verwacht = zonder;
  std::sort(verwacht.begin(), verwacht.end());
  EXPECT_EQ(gevonden, verwacht);
  EXPECT_EQ(c.onvolledig, std::vector<std::string>{"Command1 999"});

  const auto r = testsupport::kapties_controleren(&v.form, "Report");
  EXPECT_EQ(r.onvolledig, std::vector<std::string>{"Label1 999"});  // report titles need all five
  EXPECT_FALSE(testsupport::kapties_controleren(&v.form, "Geen").sectie_gevonden);
}

// A window's captions are found by the control's name, not by holding every row against every
// control: the inspection window has some five hundred controls and its section hundreds of rows,
// and that product was a quarter of the program's start. Translating a window of three thousand
// controls (its table read and split included) costs some ten times what setting its texts one
// by one costs, not the thousands of times it costs where each row meets each control; every
// control, single or an element of an array, still gets its own row's text.
TEST(Kapties, AWindowTakesItsCaptionsAtTheCostOfSettingThem) {
  testsupport::Omgeving o;
  constexpr int n = 1500;
  QWidget form;
  std::string tabel = "******Groot\r\n";
  std::vector<QLabel*> enkel, reeks;
  for (int i = 0; i < n; ++i) {
    enkel.push_back(new QLabel(&form));
    enkel.back()->setObjectName("Label" + QString::number(i));
    // (an index of 999 would stand for every element)
    reeks.push_back(new QLabel(&form));
    reeks.back()->setObjectName("Reeks_" + QString::number(1000 + i));
    tabel += "Label" + std::to_string(i) + "\t999\tL" + std::to_string(i) + "\tF\tD\tE\tV\r\n";
    tabel += "Reeks\t" + std::to_string(1000 + i) + "\tR" + std::to_string(i) + "\tF\tD\tE\tV\r\n";
  }
  schrijf_kaptions(o, tabel + "*\r\n");
  Module1::state().taal_inspectie = 1;
  const auto snelste = [](const std::function<void()>& f) {
    double s = 1e9;
    for (int keer = 0; keer < 3; ++keer) {
      const auto begin = std::chrono::steady_clock::now();
      f();
      s = std::min(s, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    return s;
  };
  // the texts set one by one, each control found by its name, as the yardstick
  const double zetten = snelste([&] {
    for (QObject* c : form.findChildren<QLabel*>())
      if (auto* l = qobject_cast<QLabel*>(c)) l->setText(QString::fromStdString(c->objectName().toStdString() + "x"));
  });
  const double vertalen = snelste([&] { Module1::kapties_vertalen(&form, "Groot"); });
  for (int i = 0; i < n; i += 97) {
    EXPECT_EQ(enkel[i]->text().toStdString(), "L" + std::to_string(i));
    EXPECT_EQ(reeks[i]->text().toStdString(), "R" + std::to_string(i));
  }
  EXPECT_LT(vertalen / zetten, 150) << vertalen * 1000 << " ms to translate, " << zetten * 1000 << " ms to set the texts";
}
