#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QFont>

#include <filesystem>

#include "common/sorteer_regels.h"
#include "common/programmateksten.h"
#include "common/rijmaten.h"
#include "common/testsupport.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "exchange/forms/sufxml.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/sufxml_stappen.h"
#include "exchange/veldinvoer.h"
#include "platform/dialogs.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/mappenboom.h"

using namespace sorteer_regels;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

struct Stand {
  bool c6, c2, c1, c3, c4;
};
Stand stand_van(const Sufxml::Knoppen& k) { return {k.sorteer, k.lees_rib, k.schrijf_ribx, k.lees_ribx, k.schrijf_rib}; }
bool operator==(const Stand& a, const Stand& b) {
  return a.c6 == b.c6 && a.c2 == b.c2 && a.c1 == b.c1 && a.c3 == b.c3 && a.c4 == b.c4;
}

// The program's texts and the user's folder set up, and an empty data folder made: its path.
std::string datamap_maken(testsupport::Omgeving& omgeving) {
  testsupport::programmateksten_laden(omgeving);
  Module1::state().gebruikersbestanden = omgeving.pad("gebruiker") + "/";
  std::filesystem::create_directories(omgeving.pad("gebruiker"));
  const std::string map = omgeving.pad("data");
  std::filesystem::create_directories(map);
  return map;
}

// A key pressed and released on `doel`, as the keyboard gives it.
void toets_op(QWidget* doel, int sleutel, const QString& tekst) {
  QKeyEvent in(QEvent::KeyPress, sleutel, Qt::NoModifier, tekst);
  QApplication::sendEvent(doel, &in);
  QKeyEvent uit(QEvent::KeyRelease, sleutel, Qt::NoModifier, tekst);
  QApplication::sendEvent(doel, &uit);
}

TEST(SufxmlVenster, KnoppenVolgenDeRoute) {
  testsupport::programmameldingen_laden();
  Sufxml::Omzetter o;
  struct Klik {
    const char* naam;
    std::function<void()> doe;
    Stand na;
  };
  const std::vector<Klik> klikken = {
      {"rmb-lijst zonder gekozen bestand", [&] { o.bestand_geklikt(1, "/m", "a.RMB"); }, {false, false, false, false, false}},
      {"plan.rib", [&] { o.bestand_geklikt(0, "/m", "plan.rib"); }, {true, false, false, false, false}},
      {"is al gesorteerd", [&] { o.is_al_gesorteerd(); }, {true, true, false, false, false}},
      {"plan.ribx", [&] { o.bestand_geklikt(0, "/m", "plan.ribx"); }, {false, true, false, true, false}},
      {"ander bestand", [&] { o.bestand_geklikt(0, "/m", "plan.txt"); }, {false, true, false, false, false}},
      {"weer een rib", [&] { o.bestand_geklikt(0, "/m", "X.RIB"); }, {true, true, false, false, false}},
      {"rmb-lijst na een rib", [&] { o.bestand_geklikt(1, "/m", "X.RMB"); }, {true, true, false, false, false}},
  };
  for (const Klik& k : klikken) {
    k.doe();
    EXPECT_TRUE(stand_van(o.knoppen) == k.na) << k.naam;
  }
  EXPECT_EQ(o.gekozen_bestand, "/m/X.RIB");
}

// The observation lines the writer leaves out stand below the file's lines in the info list, once
// however often the RIBX is written, and the box counts them.
TEST(SufxmlVenster, WeggelatenWaarnemingenInDeLijst) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string map = omgeving.pad("data");
  std::filesystem::create_directories(map);
  schrijf_bestand(map + "/w.RIB", tekst({kop("2.1", 322), "*WAAR|0.50  |1| |  |" + vul("WEG", 30) + "|BAB", riool("R"), waar("R")}));
  Sufxml::Omzetter o;
  o.bestand_geklikt(0, map, "w.RIB");
  o.is_al_gesorteerd();
  EXPECT_EQ(o.rib_lezen().size(), 1u);
  for (int keer = 0; keer < 2; ++keer) {
    const std::vector<std::string> boxen = o.ribx_maken();
    ASSERT_EQ(o.lijst.size(), 5u);
    EXPECT_EQ(o.lijst.back(), "Waarneming zonder streng of put, niet in RIBX: WEG afstand 0.50 code BAB");
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].ends_with("\r\nWaarnemingen zonder streng of put, niet in RIBX: 1")) << boxen[0];
  }
}

// The window's steps hold the RIB's lines as read, not copied: each step leaves the same files
// (the sorted RIB, its .BAK, the RIBX), the same info list and the same boxes as the steps the
// tool runs, on every field file.
TEST(SufxmlVenster, DeStappenVanHetVensterZoalsDieVanDeProef) {
  testsupport::Omgeving omgeving;
  datamap_maken(omgeving);
  const auto regels = [](const platform::Lijstregels& lijst) {
    std::vector<std::string> v;
    for (size_t i = 0; i < lijst.size(); ++i) v.emplace_back(lijst[i]);
    return v;
  };
  int n = 0;
  for (const std::string& bron : exchange_test::veldinvoer()) {
    SCOPED_TRACE(bron);
    const std::string map = omgeving.pad("veld" + std::to_string(++n));
    const std::string rib = map + "/" + std::filesystem::path(bron).filename().string();
    struct Uitkomst {
      std::vector<std::vector<std::string>> lijsten, boxen;
      std::string rib, bak, ribx;
    };
    const auto klaarzetten = [&] {
      std::filesystem::remove_all(map);
      std::filesystem::create_directories(map);
      schrijf_bestand(rib, lees_bestand(bron));
      if (std::filesystem::exists(Module1::rmb_naam(bron))) schrijf_bestand(Module1::rmb_naam(rib), lees_bestand(Module1::rmb_naam(bron)));
    };
    const auto bestanden = [&](Uitkomst& u) {
      u.rib = lees_bestand(rib);
      u.bak = std::filesystem::exists(Module1::backup_naam(rib)) ? lees_bestand(Module1::backup_naam(rib)) : "(geen)";
      u.ribx = std::filesystem::exists(Sufxml::ribx_naam(rib)) ? lees_bestand(Sufxml::ribx_naam(rib)) : "(geen)";
    };

    klaarzetten();
    Uitkomst proef;
    const Sufxml::Stapuitkomst gesorteerd = Sufxml::rib_sorteren(rib);
    const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
    proef.lijsten = {gesorteerd.info, gelezen.info};
    proef.boxen = {gesorteerd.meldingen, gelezen.meldingen};
    // a file not read in is not written as a RIBX: the window's button stays off
    std::string titel;
    if (gelezen.gelukt) {
      const Sufxml::Stapuitkomst geschreven = Sufxml::ribx_schrijven(rib, gelezen.info, titel);
      proef.lijsten.push_back(gelezen.info);
      proef.lijsten.back().insert(proef.lijsten.back().end(), geschreven.info.begin(), geschreven.info.end());
      proef.boxen.push_back(geschreven.meldingen);
    }
    bestanden(proef);

    klaarzetten();
    Uitkomst venster;
    Sufxml::Omzetter o;
    o.bestand_geklikt(0, map, std::filesystem::path(rib).filename().string());
    venster.boxen.push_back(o.sorteren());
    venster.lijsten.push_back(regels(o.lijst));
    o.is_al_gesorteerd();
    venster.boxen.push_back(o.rib_lezen());
    venster.lijsten.push_back(regels(o.lijst));
    if (o.knoppen.schrijf_ribx) {
      venster.boxen.push_back(o.ribx_maken());
      venster.lijsten.push_back(regels(o.lijst));
    }
    bestanden(venster);
    EXPECT_EQ(o.titel, titel);

    EXPECT_EQ(venster.lijsten, proef.lijsten);
    EXPECT_EQ(venster.boxen, proef.boxen);
    EXPECT_TRUE(venster.rib == proef.rib);
    EXPECT_TRUE(venster.bak == proef.bak);
    EXPECT_TRUE(venster.ribx == proef.ribx);
  }
  EXPECT_GT(n, 1);
}

TEST(SufxmlVenster, DeRouteDoorHetVenster) {
  testsupport::Omgeving omgeving;
  const std::string map = datamap_maken(omgeving);
  schrijf_bestand(map + "/plan.rib", tekst({kop(), put("P"), riool("R"), waar("R")}));
  schrijf_bestand(map + "/plan.ribx", "");
  schrijf_bestand(map + "/plan.RMB", kop() + "\r\n");

  std::vector<std::string> herlezen;
  {
    SUFXML v([&](const std::string& p) { herlezen.push_back(p); });
    for (QPushButton* k : {v.Command6, v.Command2, v.Command1, v.Command3, v.Command4}) EXPECT_FALSE(k->isEnabled());
    EXPECT_TRUE(v.Command5->isEnabled());
    EXPECT_EQ(v.Command2->text(), "Lees RIB-bestand in in");
    for (auto* l : v.File1) l->setPath(map);
    EXPECT_EQ(v.File1[0]->ListCount(), 2);
    EXPECT_EQ(v.File1[1]->ListCount(), 1);

    ASSERT_TRUE(v.File1[0]->kies("plan.ribx"));
    v.File1_Click(0);
    EXPECT_FALSE(v.Command6->isEnabled());
    EXPECT_TRUE(v.omzetter().knoppen.lees_ribx);

    ASSERT_TRUE(v.File1[0]->kies("plan.rib"));
    v.File1_Click(0);
    EXPECT_TRUE(v.Command6->isEnabled());
    EXPECT_EQ(lees_bestand(SUFXML::setup_pad()), map + "\r\nplan.rib\r\n");

    v.Command6_Click();
    EXPECT_EQ(herlezen, std::vector<std::string>{map + "/plan.rib"});
    EXPECT_TRUE(v.Command2->isEnabled());
    EXPECT_FALSE(v.Command1->isEnabled());
    v.Command2_Click();
    EXPECT_EQ(v.List1->count(), 4);
    EXPECT_TRUE(v.Command1->isEnabled());
    EXPECT_EQ(omgeving.dialogs().getoond.size(), 1u);
    v.Command1_Click();
    EXPECT_NE(lees_bestand(map + "/plan.RIBX").find("<AAA>R</AAA>"), std::string::npos);
    EXPECT_EQ(v.List1->count(), 4);
    ASSERT_EQ(omgeving.dialogs().getoond.size(), 2u);
  }
  // A new window shows the folder of the last file chosen, and no file is chosen.
  SUFXML weer;
  EXPECT_EQ(weer.File1[0]->Path(), map);
  EXPECT_TRUE(weer.omzetter().gekozen_bestand.empty());
}

// The folder tree is the whole file system: it opens at the folder of the last file chosen, or
// without one at the folder of the file open in the program or else the user's folder, and a
// folder beside it is reached and shown in both lists.
TEST(SufxmlVenster, DeMappenboomBereiktElkeMap) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    bool setup, open_bestand;
    const char* start;
  };
  const Geval gevallen[] = {{"laatste bestand", true, true, "laatst"},
                            {"open bestand", false, true, "open"},
                            {"map van de gebruiker", false, false, "huidig"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving omgeving;
    testsupport::programmateksten_laden(omgeving);
    Module1::state().gebruikersbestanden = omgeving.pad("gebruiker") + "/";
    for (const char* m : {"gebruiker", "werk/laatst", "werk/open", "werk/huidig", "elders/ernaast"})
      std::filesystem::create_directories(omgeving.pad(m));
    if (g.setup) schrijf_bestand(SUFXML::setup_pad(), omgeving.pad("werk/laatst") + "\r\nplan.rib\r\n");
    if (g.open_bestand) Module1::state().huidig_inspectiebestand = omgeving.pad("werk/open") + "/plan.RIB";
    Module1::state().huidige_map = omgeving.pad("werk/huidig");

    SUFXML v;
    const std::string start = omgeving.pad(std::string("werk/") + g.start);
    EXPECT_EQ(v.FolderTreeview1->RootFolder(), "/");
    EXPECT_EQ(v.FolderTreeview1->SelectedFolder(), start);
    EXPECT_EQ(v.File1[0]->Path(), start);
    const std::string ernaast = omgeving.pad("elders/ernaast");
    ASSERT_TRUE(v.FolderTreeview1->setSelectedFolder(ernaast));
    v.FolderTreeview1_Click();
    EXPECT_EQ(v.File1[0]->Path(), ernaast);
    EXPECT_EQ(v.File1[1]->Path(), ernaast);
  }
}

// "Lees RIBX in" and "Schrijf RIB": the file's lines are not listed; the RIB's header and pipe
// lines are; a second write asks before it replaces the file.
TEST(SufxmlVenster, RibxTerugNaarRib) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  Module1::state().gebruikersbestanden = omgeving.pad("gebruiker") + "/";
  std::filesystem::create_directories(omgeving.pad("gebruiker"));
  const std::string map = omgeving.pad("data");
  std::filesystem::create_directories(map);
  schrijf_bestand(map + "/plan.ribx",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DATA>\r\n<ZA><A3>|</A3></ZA>\r\n"
                  "<ZB>\r\n<AAA>R</AAA>\r\n<ZC>\r\n<A>BAB</A>\r\n</ZC>\r\n</ZB>\r\n</DATA>\r\n");
  SUFXML v;
  for (auto* l : v.File1) l->setPath(map);
  ASSERT_TRUE(v.File1[0]->kies("plan.ribx"));
  v.File1_Click(0);
  EXPECT_TRUE(v.Command3->isEnabled());
  EXPECT_FALSE(v.Command4->isEnabled());
  v.Command3_Click();
  ASSERT_EQ(v.List1->count(), 1);
  EXPECT_EQ(v.List1->tekst(0), "Omdat RIBX bestanden erg lang zijn, worden de inhoud niet getoond");
  EXPECT_TRUE(v.Command4->isEnabled());
  v.Command4_Click();
  const std::string rib = lees_bestand(map + "/plan.RIB");
  EXPECT_TRUE(rib.starts_with("*ALGE|SUFRIB2.1"));
  // the header line, and where the list stands as text beside the RIB
  ASSERT_EQ(v.List1->count(), 3);
  EXPECT_EQ(v.List1->tekst(2), QString::fromStdString("De bevindingen staan ook in: " + map + "/plan_RIB.TXT"));
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
  EXPECT_TRUE(v.Command4->isEnabled());
  // again: asked, and "Nee" keeps the file
  schrijf_bestand(map + "/plan.RIB", "oud\r\n");
  omgeving.dialogs().antwoorden.push_back(platform::vbNo);
  v.Command4_Click();
  ASSERT_EQ(omgeving.dialogs().getoond.size(), 1u);
  EXPECT_EQ(omgeving.dialogs().getoond[0].tekst, map + "/plan.RIB bestaat al. Overschrijven?");
  EXPECT_EQ(lees_bestand(map + "/plan.RIB"), "oud\r\n");
  // another file turns both off
  ASSERT_TRUE(v.File1[0]->kies("plan.RIB"));
  v.File1_Click(0);
  EXPECT_FALSE(v.Command3->isEnabled());
  EXPECT_FALSE(v.Command4->isEnabled());
}

}  // namespace

// The lists follow the folder the user moves to by keyboard as by a click: an arrow down, the
// first letters of a folder's name, and Return on the folder chosen.
TEST(SufxmlVenster, DeLijstenVolgenHetToetsenbordInDeMappenboom) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  Module1::state().gebruikersbestanden = omgeving.pad("gebruiker") + "/";
  for (const char* m : {"gebruiker", "werk/aap", "werk/beer", "werk/cavia", "elders"}) std::filesystem::create_directories(omgeving.pad(m));
  schrijf_bestand(SUFXML::setup_pad(), omgeving.pad("werk/aap") + "\r\nplan.rib\r\n");
  SUFXML v;
  v.show();
  platform::Mappenboom* boom = v.FolderTreeview1;
  boom->setFocus();
  ASSERT_EQ(boom->SelectedFolder(), omgeving.pad("werk/aap"));
  // the folders beside it are read in the background: the row below is there once they are
  auto rij_eronder = [&] { return boom->indexBelow(boom->currentIndex()).data().toString(); };
  for (QDeadlineTimer grens(10000); rij_eronder() != "beer" && !grens.hasExpired();) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(rij_eronder().toStdString(), "beer");
  auto toets = [&](int sleutel, const QString& tekst) { toets_op(boom, sleutel, tekst); };
  struct Stap {
    const char* wat;
    int sleutel;
    QString tekst;
    const char* map;
  };
  const Stap stappen[] = {{"arrow down", Qt::Key_Down, {}, "werk/beer"}, {"type-ahead", Qt::Key_C, "c", "werk/cavia"}};
  for (const Stap& s : stappen) {
    SCOPED_TRACE(s.wat);
    toets(s.sleutel, s.tekst);
    EXPECT_EQ(boom->SelectedFolder(), omgeving.pad(s.map));
    EXPECT_EQ(v.File1[0]->Path(), omgeving.pad(s.map));
    EXPECT_EQ(v.File1[1]->Path(), omgeving.pad(s.map));
  }
  // Return shows the folder chosen in both lists, wherever they stood
  for (auto* l : v.File1) l->setPath(omgeving.pad("elders"));
  toets(Qt::Key_Return, "\r");
  EXPECT_EQ(v.File1[0]->Path(), omgeving.pad("werk/cavia"));
  EXPECT_EQ(v.File1[1]->Path(), omgeving.pad("werk/cavia"));
  v.hide();
}

// A file chosen with the keys in a file list is chosen as a click chooses it: an arrow or the
// first letter of its name enables the buttons of its route.
TEST(SufxmlVenster, AFileChosenWithTheKeysEnablesItsButtons) {
  testsupport::Omgeving omgeving;
  const std::string map = datamap_maken(omgeving);
  schrijf_bestand(map + "/aap.ribx", "");
  schrijf_bestand(map + "/plan.rib", tekst({kop(), put("P"), riool("R"), waar("R")}));
  SUFXML v;
  v.show();
  for (auto* l : v.File1) l->setPath(map);
  platform::Bestandslijst* lijst = v.File1[0];
  lijst->setFocus();

  struct Stap {
    const char* wat;
    int sleutel;
    QString tekst;
    const char* naam;
    bool sorteer, lees_ribx;
  };
  const Stap stappen[] = {{"Home", Qt::Key_Home, {}, "aap.ribx", false, true},
                          {"arrow down", Qt::Key_Down, {}, "plan.rib", true, false},
                          {"first letter", Qt::Key_A, "a", "aap.ribx", false, true}};
  for (const Stap& s : stappen) {
    SCOPED_TRACE(s.wat);
    toets_op(lijst, s.sleutel, s.tekst);
    EXPECT_EQ(lijst->FileName(), s.naam);
    EXPECT_EQ(v.Command6->isEnabled(), s.sorteer);
    EXPECT_EQ(v.Command3->isEnabled(), s.lees_ribx);
  }
  EXPECT_EQ(lees_bestand(SUFXML::setup_pad()), map + "\r\naap.ribx\r\n");
  v.hide();
}

// Every line of the info list can be scrolled to its end, whichever line is the longest: a file's
// pipe line is longer than the observation lines after it, and a finding below them all may be
// shorter or longer still.
TEST(SufxmlVenster, TheInfoListScrollsToTheEndOfItsLongestLine) {
  const std::string pijp = "*RIOO|" + std::string(600, 'R'), waar = "*WAAR|" + std::string(380, 'W');
  const std::vector<std::vector<std::string>> gevallen = {
      {pijp, waar, waar},
      {waar, pijp},
      {waar, waar, pijp + std::string(100, 'X'), "kort"},
  };
  for (const auto& regels : gevallen) {
    platform::Infolijst lijst;
    lijst.setFont(QFont("Courier New", 8));
    lijst.resize(400, 200);
    lijst.show();
    lijst.regels_tonen(regels);
    QCoreApplication::processEvents();
    lijst.viewport()->repaint();
    size_t langste = 0;
    for (const auto& r : regels) langste = std::max(langste, r.size());
    const int nodig = lijst.fontMetrics().horizontalAdvance(QString(static_cast<qsizetype>(langste), QLatin1Char('W')));
    EXPECT_GE(lijst.horizontalScrollBar()->maximum() + lijst.viewport()->width(), nodig) << regels.size() << " lines";
  }
}

// The info list takes tens of thousands of lines at once, each of one height, and copies the
// chosen ones, or all, one a line.
TEST(SufxmlVenster, TheInfoListTakesManyLinesAndCopiesThem) {
  platform::Infolijst lijst;
  EXPECT_TRUE(lijst.uniformItemSizes());
  std::vector<std::string> regels;
  for (int i = 0; i < 60000; ++i) regels.push_back("regel " + std::to_string(i) + " caf\xE9");
  lijst.regels_tonen(regels);
  ASSERT_EQ(lijst.count(), 60000);
  {
    lijst.show();
    testsupport::Rijmaatteller teller(&lijst);
    EXPECT_LE(teller.bij_opmaak(), 2);
  }
  EXPECT_EQ(lijst.tekst(59999), QString::fromUtf8("regel 59999 café"));
  lijst.selectionModel()->select(lijst.model()->index(59998, 0), QItemSelectionModel::Select);
  lijst.selectionModel()->select(lijst.model()->index(7, 0), QItemSelectionModel::Select);
  EXPECT_EQ(lijst.kopietekst(), QString::fromUtf8("regel 7 café\nregel 59998 café"));
  // lines added below those shown (the writer's findings) keep the rows chosen
  regels.push_back("weggelaten");
  lijst.regels_tonen(regels);
  ASSERT_EQ(lijst.count(), 60001);
  EXPECT_EQ(lijst.tekst(60000), "weggelaten");
  EXPECT_EQ(lijst.kopietekst(), QString::fromUtf8("regel 7 café\nregel 59998 café"));
  lijst.clearSelection();
  EXPECT_EQ(lijst.kopietekst().count(QLatin1Char('\n')), 60000);
  // other lines in their place: the list shows them alone
  lijst.regels_tonen({"een", "twee"});
  EXPECT_EQ(lijst.kopietekst(), "een\ntwee");
}
