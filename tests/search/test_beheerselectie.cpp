/*
 * Checks how rows of a tab-separated management table are chosen, written to a selection file and
 * shown in a list. The first two tests call beheer_selecteren directly on tables in memory and
 * compare its two results, the file text and the list texts. The window tests go the whole way:
 * they put rioo5.txt in a temporary management folder, open the search window on its tab, click
 * the button and read back rioo5_sel.txt and the list. Expected file text is built from one shared
 * heading, so both levels hold the output to the same bytes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/folders.h"
#include "search/beheerselectie.h"
#include "search/forms/frm_zoeken.h"

namespace fs = std::filesystem;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
using namespace Zoeken;

namespace {

// Holds 27 names and its own CR LF, while a data line in the selection has 31 fields. kTabel is
// built from this string during start-up, so it must stay defined above that table.
const std::string kKop =
    "Project\tStraat\tRiool_ID\tPut_van\tPut_naar\tAfstand\tGemeten uit put\tLengte schade\tHoofdcode\tKlasse\t"
    "Kar1\tKar2\tKar3\tKwan1\tKwan2\tKlok1\tKlok2\tOpmerking\tVerharding\tMaatregel\tPlanjaar aut.\tPlanjaar\t"
    "Uitgevoerd\tKosten\tToelichting\tInspectiebestand\tMutatiedatum\r\n";

// A row of the management table with project, street, measure (19), plan year (21) and executed
// year (22); the other fields carry their number so that a shifted field shows.
std::vector<std::string> rij(const std::string& project, const std::string& straat, const std::string& maatregel,
                             const std::string& planjaar, const std::string& uitgevoerd) {
  // As many fields as the heading has names; lijn adds the four empty ones that complete a line.
  std::vector<std::string> r(27);
  for (size_t i = 0; i < r.size(); ++i) r[i] = "v" + std::to_string(i);
  r[0] = project;
  r[1] = straat;
  r[19] = maatregel;
  r[21] = planjaar;
  r[22] = uitgevoerd;
  return r;
}

// The line rioo5_sel.txt holds for `r`: 31 fields, CR LF.
std::string lijn(std::vector<std::string> r) {
  // Works both ways: a 27-field row gains four empty fields, and a 36-field row loses its fields
  // 31 to 35. The row is taken by value, so the caller's table keeps its own length.
  r.resize(31);
  std::string s;
  for (size_t i = 0; i < r.size(); ++i) s += (i ? "\t" : "") + r[i];
  return s + "\r\n";
}

}  // namespace

// The management program's own heading line sits on top and is a record like any other.
const std::vector<std::vector<std::string>> kTabel = {
    Module1::splitsen(kKop.substr(0, kKop.size() - 2), '\t'),
    rij("Noord", "Kerkstraat", "3", "2024", ""),
    rij("Noord", "kerkstraat", "12", "", "2023"),
    rij("", "Dorpsweg ", "7.5", "abc", "x"),
    rij("Zuid", "Dorpsweg", "-1", "10000", "2021.9"),
    rij("Noord ", "Kerkstraat", "0", "-2", "2022"),
};

TEST(Beheerselectie, CriteriaKiezenDeRijen) {
  struct Geval {
    const char* naam;
    Beheerkeuze keuze;
    std::vector<size_t> rijen;
  };
  // Each case starts from a default Beheerkeuze and changes only what it names, so criteria that
  // are not ticked cannot influence its rows.
  auto keuze = [](auto zet) {
    Beheerkeuze k;
    zet(k);
    return k;
  };
  // Row numbers are positions in kTabel, where 0 is the heading record. Text is compared exactly:
  // "Noord " with a trailing space does not match "Noord". Numbers are read from the front of the
  // field, and a field without one counts as 0, so with the default plan year limits "abc" and ""
  // stay in while 10000 and -2 fall out.
  const std::vector<Geval> gevallen = {
      {"niets aangevinkt", {}, {0, 1, 2, 3, 4, 5}},
      {"project exact, ook de kop",
       keuze([](Beheerkeuze& k) { k.voorwaarde[0] = true, k.project = "Noord"; }), {1, 2}},
      {"kop byte voor byte", keuze([](Beheerkeuze& k) { k.voorwaarde[0] = true, k.project = "Project"; }), {0}},
      {"leeg project: alleen lege projecten", keuze([](Beheerkeuze& k) { k.voorwaarde[0] = true; }), {3}},
      {"straat met hoofdletters", keuze([](Beheerkeuze& k) { k.voorwaarde[1] = true, k.straat = "Kerkstraat"; }),
       {1, 5}},
      {"planjaar op de standaardgrenzen: leeg en tekst tellen als 0",
       keuze([](Beheerkeuze& k) { k.voorwaarde[2] = true; }), {0, 1, 2, 3}},
      {"uitvoeringsjaar: beide grenzen tellen mee, met punt",
       keuze([](Beheerkeuze& k) { k.voorwaarde[3] = true, k.grenzen[1] = {"2021.9", "2023"}; }), {2, 4, 5}},
      {"maatregelen: het voorloopgetal",
       keuze([](Beheerkeuze& k) { k.voorwaarde[4] = true, k.grenzen[2] = {" 3", "7.5 m"}; }), {1, 3}},
      {"ondergrens boven bovengrens", keuze([](Beheerkeuze& k) { k.voorwaarde[2] = true, k.grenzen[0] = {"5", "4"}; }),
       {}},
      {"alle voorwaarden samen",
       keuze([](Beheerkeuze& k) {
         // Only row 2 passes all five: its empty plan year counts as 0 within 0 to 0, 2023 meets
         // both its limits, and measure 12 equals the upper limit.
         k.voorwaarde = {true, true, true, true, true};
         k.project = "Noord", k.straat = "kerkstraat";
         k.grenzen = {{{"0", "0"}, {"2023", "2023"}, {"10", "12"}}};
       }),
       {2}},
  };
  for (const auto& g : gevallen) {
    const Beheerselectie s = beheer_selecteren(kTabel, g.keuze);
    // The heading is expected even when no row matches. When row 0 is chosen as well, the heading
    // text therefore appears twice, the second time padded to 31 fields.
    std::string verwacht = kKop;
    for (size_t r : g.rijen) verwacht += lijn(kTabel[r]);
    EXPECT_EQ(s.bestand, verwacht) << g.naam;
    // With no list column ticked, each chosen row still gives one list entry, an empty text, so
    // list and file keep the same number of rows.
    EXPECT_EQ(s.lijst, std::vector<std::string>(g.rijen.size())) << g.naam;
  }
}

// Covers a row that is too short, one that is too long and one without any fields. "P", "S" needs
// 30 tabs to make 31 fields: one between the two and 29 after them.
TEST(Beheerselectie, RijenWorden31VeldenEnDeLijstDeAangevinkteVelden) {
  std::vector<std::string> lang(36);
  for (size_t i = 0; i < lang.size(); ++i) lang[i] = std::to_string(i);
  const std::vector<std::vector<std::string>> tabel = {{"P", "S"}, lang, {}};
  Beheerkeuze k;
  k.lijst_van = {true, true, true, true, true, true};  // "Reserve" shows nothing
  const Beheerselectie s = beheer_selecteren(tabel, k);
  EXPECT_EQ(s.bestand, kKop + "P\tS" + std::string(29, '\t') + "\r\n" + lijn(lang) + std::string(30, '\t') + "\r\n");
  // Every ticked column ends in a tab, the last one too. The order is that of the tick boxes, not
  // of the table: measure (19) comes after plan year (21) and executed year (22).
  EXPECT_EQ(s.lijst, (std::vector<std::string>{"P\tS\t\t\t\t", "0\t1\t21\t22\t19\t", "\t\t\t\t\t"}));
  k.lijst_van = {false, true, false, false, true, false};
  EXPECT_EQ(beheer_selecteren(tabel, k).lijst[1], "1\t19\t");

  const Beheerselectie leeg = beheer_selecteren({}, k);
  EXPECT_EQ(leeg.bestand, kKop);
  EXPECT_TRUE(leeg.lijst.empty());
}

class BeheerVenster : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    beheer = o.map() + "/beheer";
    fs::create_directories(beheer);
    fs::create_directories(o.map() + "/gebruiker");
    Module1::state().gebruikersbestanden = o.map() + "/gebruiker/";
    Module1::state().beheermap = beheer;
  }
  testsupport::Omgeving o;
  std::string beheer;
};

TEST_F(BeheerVenster, SelecteerVultDeLijstEnSchrijftRioo5Sel) {
  // A heading line and five rows, as the management program hands them over.
  const std::string rioo5 =
      "Project\tStraat\tRiool_ID\r\n"
      "Noord\tKerkstraat\tR1\tP1\tP2\t12.5\t\t\tBAB\tB\t\t\t\t\t\t\t\t\t\t3\t\t2024\t\r\n"
      "Noord\tDorpsweg\tR2\tP2\tP3\r\n"
      "Zuid\tKerkstraat\tR3\tP3\tP4\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t12\t\t2030\t2031\t\t\t\t\tx27\tx28\tx29\tx30\tx31\r\n"
      "\t\r\n"
      "Zuid\tMarkt\tR5\r\n";
  // The table file has to be in place before the window is activated and its tab chosen, since the
  // table must be loaded by then.
  schrijf_bestand(beheer + "/rioo5.txt", rioo5);
  Frm_inspectie inspectie;
  frm_zoeken z(&inspectie);
  z.Form_Activate();
  z.SSTab1->setCurrentIndex(5);
  ASSERT_TRUE(z.beheertabel_geladen);
  ASSERT_TRUE(z.Command4->isEnabled());

  z.Command4->click();
  const std::string sel = lees_bestand(beheer + "/rioo5_sel.txt");
  EXPECT_EQ(sel.substr(0, kKop.size()), kKop);
  // Seven lines: the heading of the selection itself, then the six lines of rioo5.txt, whose own
  // heading counts as a record. The list has no added heading and so holds six.
  EXPECT_EQ(std::count(sel.begin(), sel.end(), '\n'), 7);
  // The third data row has 32 fields, x31 being the last; the cut at 31 fields keeps x30 and drops
  // x31.
  EXPECT_NE(sel.find("\tx30\r\n"), std::string::npos);
  EXPECT_EQ(sel.find("x31"), std::string::npos);
  EXPECT_EQ(z.List2->count(), 6);
  // When KAV_BEHEER names a folder, a copy of the selection is left there to look at; without it
  // the test writes only in its own folder.
  if (const char* m = std::getenv("KAV_BEHEER"); m && *m) {
    fs::create_directories(m);
    schrijf_bestand(std::string(m) + "/rioo5_sel.txt", sel);
  }

  // Project "Zuid" with the plan years 2025 to 2030; the list shows streets and plan years.
  z.Check2[0]->setChecked(true);
  z.Combo3->setCurrentIndex(z.Combo3->findText("Zuid"));
  z.Check2[2]->setChecked(true);
  z.Text7[0]->setText("2025");
  z.Text7[1]->setText("2030");
  z.Check3[1]->setChecked(true);
  z.Check3[2]->setChecked(true);
  z.Command4->click();
  // Two rows belong to "Zuid", but the one for Markt has no plan year, which counts as 0 and lies
  // below 2025.
  ASSERT_EQ(z.List2->count(), 1);
  EXPECT_EQ(z.List2->item(0)->text(), "Kerkstraat\t2030\t");
  // The second click replaces the earlier selection instead of adding to it. The list columns
  // affect only the list: the file line keeps all its 31 fields.
  EXPECT_EQ(lees_bestand(beheer + "/rioo5_sel.txt"),
            kKop + "Zuid\tKerkstraat\tR3\tP3\tP4" + std::string(15, '\t') + "12\t\t2030\t2031\t\t\t\t\tx27\tx28\tx29\tx30\r\n");
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST_F(BeheerVenster, EenOnschrijfbareSelectieWordtGemeldEnDeLijstBlijft) {
  schrijf_bestand(beheer + "/rioo5.txt", "A\tB\r\nC\tD\r\n");
  // A folder of that name makes opening the file for writing fail, whatever rights the user
  // running the test has.
  fs::create_directories(beheer + "/rioo5_sel.txt");  // a folder in the file's place
  Frm_inspectie inspectie;
  frm_zoeken z(&inspectie);
  z.Form_Activate();
  z.SSTab1->setCurrentIndex(5);
  z.Check3[0]->setChecked(true);
  z.Command4->click();
  ASSERT_FALSE(o.dialogs().getoond.empty());
  EXPECT_NE(o.dialogs().getoond.back().tekst.find("rioo5_sel.txt"), std::string::npos);
  // The failed write does not cost the user the list: both rows are there, "A\tB" being a record
  // too, each showing just the ticked project column.
  ASSERT_EQ(z.List2->count(), 2);
  EXPECT_EQ(z.List2->item(1)->text(), "C\t");
}
