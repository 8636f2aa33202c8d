#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/mappen.h"
#include "gbi_databank.h"
#include "inspection/geopend_venster.h"
#include "platform/databankwerk.h"
#include "platform/meldingen.h"
#include "platform/forms/boomweergave.h"
#include "reports/forms/frmrs_comm.h"
#include "reports/forms/gbi_menu.h"
#include "reports/werklijst.h"

namespace {

namespace fs = std::filesystem;

// The field file open in the inspection window, the GBI link chosen, the management database
// seeded and named by db_oracle.cfg in a program folder of the test's own.
struct GbiVenster {
  GeopendVenster v;
  std::unique_ptr<gbi::Databank> d;
  GbiVenster() {
    platform::programmamap_instellen(v.o.pad("prog"));
    // the program's own files stay where they are; the connection file is the test's
    for (const auto& e : fs::directory_iterator(KV_DATA_DIR))
      fs::create_symlink(e.path(), v.o.pad("prog/" + e.path().filename().string()));
    d = std::make_unique<gbi::Databank>(v.o);
    Module1::state().beheersysteem = 1;
    Rapport::gbi_koppelen(v.frm);
  }
  ~GbiVenster() { Rapport::werklijstvenster_sluiten(); }
  void kies(const char* item) {
    QAction* a = v.frm.menu(item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }
  std::vector<std::string> teksten() { return v.o.dialogs().teksten(); }
  int gridrijen() { return Rapport::werklijstvenster().grddatagrid->model()->rowCount(); }
  std::vector<std::string> tree_referenties() {
    std::vector<std::string> uit;
    const platform::Knoop* b = v.boom().GetNodeAtRow(0);
    for (int i = 0; i < b->Count(); ++i)
      if (Module_RScom::is_strengknoop(b->Item(i)))
        uit.push_back(Module1::bijsnijden(Module1::splitsen(b->Item(i)->Cells(1000).substr(265), '|')[1]));
    return uit;
  }
  // A made-up index of the open file's pipe lines, without the ones `weglaten` names.
  void index_schrijven(const std::vector<std::string>& weglaten = {}) {
    const std::string inhoud = testsupport::lees_bestand(v.pad);
    std::string index;
    size_t pos = 0;
    while (pos < inhoud.size()) {
      size_t eind = inhoud.find("\r\n", pos);
      if (eind == std::string::npos) eind = inhoud.size();
      const std::string regel = inhoud.substr(pos, eind - pos);
      if (regel.rfind("*RIOO", 0) == 0) {
        const std::string ref = Module1::bijsnijden(Module1::splitsen(regel, '|')[1]);
        if (std::find(weglaten.begin(), weglaten.end(), ref) == weglaten.end())
          index += v.pad + "\t" + std::to_string(pos + 1) + "\tEindhoven\t" + regel + "\t\r\n";
      }
      pos = eind + 2;
    }
    std::string map;
    Beheer_Module1::gebruikersmap_bepalen(map);
    fs::create_directories(map);
    testsupport::schrijf_bestand(platform::pad_samenvoegen(map, "inhoud.txt"), index);
  }
};

TEST(GbiMenu, HeleLijstSendsTheTreesPipesForTheAccountAlone) {
  GbiVenster g;
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  EXPECT_TRUE(g.teksten().empty()) << g.teksten().front();
  const auto refs = g.tree_referenties();
  ASSERT_EQ(refs.size(), 25u);
  EXPECT_EQ(g.d->codes("o'brien"), refs);
  EXPECT_EQ(g.d->rijen("anderen"), 3);
  EXPECT_EQ(g.gridrijen(), 25);
  g.d->bewaren("werklijst.sqlite");

  // "Deze naar GBI" on an observation sends its pipe alone
  platform::Knoop* pijp = g.v.rij(refs[4]);
  ASSERT_NE(pijp, nullptr);
  g.v.frm.lees_waarnemingen_in(pijp);
  ASSERT_GT(pijp->Count(), 0);
  g.v.boom().SetSelected(pijp->Item(0)->ItemId());
  g.kies("Mnu_GBI_deze_naar_GBI");
  EXPECT_EQ(g.d->codes("o'brien"), std::vector<std::string>{refs[4]});
  EXPECT_EQ(g.gridrijen(), 1);

  // a manhole is no pipe: "Deze" and "Alle geselecteerden" refuse and leave the list alone
  platform::Knoop* bestand = g.v.boom().GetNodeAtRow(0);
  for (int i = 0; i < bestand->Count(); ++i)
    if (!Module_RScom::is_strengknoop(bestand->Item(i))) g.v.boom().SetSelected(bestand->Item(i)->ItemId());
  g.kies("Mnu_GBI_deze_naar_GBI");
  g.kies("Mnu_GBI_geselecteerden_naar_Gbi");
  EXPECT_EQ(g.teksten(), (std::vector<std::string>{Module1::melding(28), Module1::melding(28)}));
  EXPECT_EQ(g.d->codes("o'brien"), std::vector<std::string>{refs[4]});

  // the selected pipe row
  g.v.boom().SetSelected(g.v.rij(refs[7])->ItemId());
  g.kies("Mnu_GBI_geselecteerden_naar_Gbi");
  EXPECT_EQ(g.d->codes("o'brien"), std::vector<std::string>{refs[7]});
  // and the next whole list is whole again
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  EXPECT_EQ(g.d->codes("o'brien").size(), 25u);
  // the items are given back after every run
  for (const char* item : {"Mnu_GBI_lees_GBI_uit", "Mnu_GBI_deze_naar_GBI", "Mnu_GBI_geselecteerden_naar_Gbi",
                           "Mnu_GBI_hele_lijst_naar_Gbi"})
    EXPECT_TRUE(g.v.frm.menu(item)->isEnabled()) << item;
}

TEST(GbiMenu, LeesGbiUitRebuildsTheTreeAndNamesThePipesMissingFromTheIndex) {
  GbiVenster g;
  const auto refs = g.tree_referenties();
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  ASSERT_TRUE(Module_RScom::werklijst_laden().verbonden);
  const auto lijst = Module_RScom::werklijst_lezen();
  Module_RScom::verbinding_opheffen();
  ASSERT_EQ(lijst.size(), 25u);
  // the first pipe by code is missing from the index
  g.index_schrijven({lijst[0].strengcode});
  g.kies("Mnu_GBI_lees_GBI_uit");
  ASSERT_EQ(g.teksten().size(), 1u);
  EXPECT_EQ(g.teksten()[0], Module1::melding(94) + "\n\n" + lijst[0].beginput + " - " + lijst[0].eindput);
  const platform::Knoop* wortel = g.v.boom().GetNodeAtRow(0);
  EXPECT_EQ(wortel->Text, "Kavorint");
  ASSERT_EQ(wortel->Count(), 24);
  // in the list's order, captioned with the manholes as the database holds them
  EXPECT_EQ(wortel->Item(0)->Text.rfind(lijst[1].beginput + " - " + lijst[1].eindput + "...", 0), 0u) << wortel->Item(0)->Text;

  // the rebuilt tree goes back as it shows
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  EXPECT_EQ(g.d->codes("o'brien").size(), 24u);
  EXPECT_EQ(g.teksten().size(), 1u);
}

// A database another program holds locked, through a driver whose own time-outs add up to several
// times the limit (it waits once while it connects and again in each statement): each command, from
// the GBI menu or from the list's window, is told once within the limit, and the windows go on
// running their timers meanwhile.
TEST(GbiMenu, ALockedDatabaseIsToldOnceWithinTheLimitWhileTheWindowGoesOn) {
  if (!QSqlDatabase::isDriverAvailable("QODBC")) GTEST_SKIP() << "no QODBC";
  const std::string driver = gbi::sqlite_odbc();
  if (driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver";
  GbiVenster g;
  constexpr int kLimiet = 1;
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", "QODBC");
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Wachttijd", std::to_string(kLimiet));
  gbi::verbindingsbestand("DRIVER=" + driver + ";Database=" + g.d->pad);
  // a list in the grid, so that a row can be deleted
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  ASSERT_EQ(g.gridrijen(), 25);
  g.d->db.sluiten();
  QProcess ander;
  ASSERT_TRUE(gbi::vastzetten(ander, g.d->pad)) << "python3 with sqlite3";
  frmRS_COMM& w = Rapport::werklijstvenster();
  w.grddatagrid->setCurrentIndex(w.grddatagrid->model()->index(3, 0));
  int tikken = 0;
  QTimer tik;
  QObject::connect(&tik, &QTimer::timeout, [&] { ++tikken; });
  tik.start(50);
  const std::string geen_antwoord = platform::invullen(Module1::melding(Module_RScom::kGeenAntwoord), {std::to_string(kLimiet)});
  const std::vector<std::pair<std::string, std::function<void()>>> opdrachten = {
      {"Hele lijst naar GBI", [&] { g.kies("Mnu_GBI_hele_lijst_naar_Gbi"); }},
      {"Lees GBI uit", [&] { g.kies("Mnu_GBI_lees_GBI_uit"); }},
      {"Deze naar GBI", [&] {
         g.v.boom().SetSelected(g.v.rij(g.tree_referenties()[2])->ItemId());
         g.kies("Mnu_GBI_deze_naar_GBI");
       }},
      {"Alles leeg", [&] {
         g.v.o.dialogs().antwoorden = {platform::vbYes};
         w.Command3[1]->click();
       }},
      {"Lees GBI in", [&] { w.Command3[2]->click(); }},
      {"Add", [&] { w.cmdAdd->click(); }},
      {"Delete", [&] { w.cmdDelete->click(); }},
      {"Refresh", [&] { w.cmdRefresh->click(); }},
  };
  for (const auto& [naam, opdracht] : opdrachten) {
    SCOPED_TRACE(naam);
    const size_t voor = g.teksten().size() + (naam == "Alles leeg" ? 1 : 0);  // its question first
    tikken = 0;
    QElapsedTimer klok;
    klok.start();
    opdracht();
    const qint64 ms = klok.elapsed();
    EXPECT_LT(ms, testsupport::tijdgrens(kLimiet + 1.0) * 1000);
    EXPECT_GE(tikken, ms / 50 / 3) << ms << " ms";
    const auto teksten = g.teksten();
    ASSERT_EQ(teksten.size(), voor + 1);
    EXPECT_TRUE(teksten.back() == geen_antwoord || teksten.back().find("locked") != std::string::npos) << teksten.back();
  }
  ander.kill();
  ander.waitForFinished();
  // nothing a command began was left behind: the list is as it was
  EXPECT_TRUE(platform::achtergelaten_werk_afwachten(10000));
  std::string fout;
  ASSERT_TRUE(g.d->db.openen({"QSQLITE", g.d->pad, {}, {}, 5}, fout)) << fout;
  EXPECT_EQ(g.d->codes("o'brien"), g.tree_referenties());
}

TEST(GbiMenu, AMissingConnectionFileIsToldAtEveryCommandAndTheLinkStays) {
  GbiVenster g;
  fs::remove(g.v.o.pad("prog/db_oracle.cfg"));
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  g.kies("Mnu_GBI_lees_GBI_uit");
  EXPECT_EQ(g.teksten(), (std::vector<std::string>{Module1::melding(141), Module1::melding(141)}));
  EXPECT_EQ(Module1::state().beheersysteem, 1);
  gbi::verbindingsbestand(g.d->pad);
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  EXPECT_EQ(g.teksten().size(), 2u);
  EXPECT_EQ(g.d->rijen("o'brien"), 25);

  // a link switched off elsewhere refuses
  Module1::state().beheersysteem = 0;
  g.kies("Mnu_GBI_lees_GBI_uit");
  EXPECT_EQ(g.teksten().back(), Module1::melding(143));
}

TEST(GbiMenu, TheWindowEmptiesAfterAskingAndSavesTheConnectionWithoutThePassword) {
  GbiVenster g;
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  frmRS_COMM& w = Rapport::werklijstvenster();
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.Label1[1]->text(), "Instance");
  EXPECT_EQ(w.findChild<QPushButton*>("Command3_0"), nullptr);

  g.v.o.dialogs().antwoorden = {platform::vbNo};
  w.Command3[1]->click();
  EXPECT_EQ(g.d->rijen("o'brien"), 25);
  g.v.o.dialogs().antwoorden = {platform::vbYes};
  w.Command3[1]->click();
  EXPECT_EQ(g.d->rijen("o'brien"), 0);
  EXPECT_EQ(g.d->rijen("anderen"), 3);
  EXPECT_EQ(g.gridrijen(), 0);
  EXPECT_EQ(g.teksten(), (std::vector<std::string>{Module1::melding(453), Module1::melding(453)}));

  // "Sla op" with a password full of separators
  const std::string geheim = "p,a'ss\"w0rd";
  EXPECT_TRUE(w.Frame1->isHidden());
  w.Command2->click();
  EXPECT_FALSE(w.Frame1->isHidden());
  w.Text1[0]->setText("GBI");
  w.Text1[1]->setText(QString::fromStdString(g.d->pad));
  w.Text1[2]->setText("schema");
  w.Text1[3]->setText(QString::fromStdString(geheim));
  w.Command1->click();
  EXPECT_TRUE(w.Text1[3]->text().isEmpty());
  const std::string cfg = g.v.o.pad("prog/db_oracle.cfg");
  EXPECT_EQ(testsupport::lees_bestand(cfg), "GBI\r\n" + g.d->pad + "\r\nschema\r\n\r\n");
  const std::string ini = g.v.o.pad("settings/Kavorint_GBI.ini");
  EXPECT_NE(testsupport::lees_bestand(ini).find("Wachtwoord=" + geheim), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // an empty box keeps the password
  w.Text1[0]->setText("GBI2");
  w.Command1->click();
  EXPECT_EQ(Module_RScom::wachtwoord({}), geheim);

  // the saved connection serves, and a failing one never shows the password
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  EXPECT_EQ(g.d->rijen("o'brien"), 25);
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", "QODBC");
  gbi::verbindingsbestand("DRIVER=/nergens/libgeen.so;Database=" + g.d->pad);
  g.kies("Mnu_GBI_hele_lijst_naar_Gbi");
  g.kies("Mnu_GBI_lees_GBI_uit");
  const auto teksten = g.teksten();
  EXPECT_EQ(teksten.size(), 4u);
  for (const auto& t : teksten) EXPECT_EQ(t.find(geheim), std::string::npos) << t;
  EXPECT_EQ(teksten[2].rfind(Module1::melding(454) + ": ", 0), 0u) << teksten[2];
  EXPECT_EQ(teksten[3].rfind(Module1::melding(402) + ": ", 0), 0u) << teksten[3];

  if (const char* m = std::getenv("KAV_GBI"); m && *m) {
    fs::create_directories(m);
    for (const std::string& bron : {cfg, ini}) {
      const std::string doel = std::string(m) + "/" + fs::path(bron).filename().string();
      fs::copy_file(bron, doel, fs::copy_options::overwrite_existing);
      fs::permissions(doel, fs::status(bron).permissions());
    }
  }
}

}  // namespace
