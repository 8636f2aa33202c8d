#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/kaartexport.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/vervuiling.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"

using testsupport::lees_bestand;

namespace {

TEST(Kaartexport, PrintZonesStartEachValueAtTheNextZone) {
  struct Geval {
    std::vector<std::string> waarden;
    std::string verwacht;
  } gevallen[] = {
      {{"A", "B"}, "A" + std::string(13, ' ') + "B"},
      {{"", "B"}, std::string(14, ' ') + "B"},  // an empty value writes nothing, the zone still moves
      {{std::string(14, 'x'), "B"}, std::string(14, 'x') + std::string(14, ' ') + "B"},
      {{std::string(15, 'x'), "B", ""}, std::string(15, 'x') + std::string(13, ' ') + "B" + std::string(13, ' ')},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Inspectie::printzones(g.waarden), g.verwacht);
}

TEST(Kaartexport, ExcelLinesEndEveryFieldWithATabAndKeepTheirColumns) {
  EXPECT_EQ(Inspectie::excel_regel({"a", "", "b"}), "a\t\tb\t\r\n");
  EXPECT_EQ(Inspectie::excel_regel({"a\tb\r\nc"}), "a b  c\t\r\n");
}

TEST(Kaartexport, DrawingTestAgainstConstructionYearAndLastLinking) {
  struct Geval {
    std::string datum, a, b;
    bool genomen, piep;
  } gevallen[] = {
      {"2020-01-01", "2020", "", true, false},          // inspected in its construction year
      {"2019-12-31", "2020", "", false, false},
      {"2020-05-01", "", "00000000", true, false},      // zeros count 0
      {"2020-05-01", "", "        ", true, false},      // blank counts 0
      {"2020-05-01", "", "02052020", false, false},     // linked later
      {"2020-05-02", "", "02052020", true, false},
      {"2020-05-01", "", "0205202", true, false},       // not eight characters: 0
      {"20200501  ", "2030", "", true, true},           // no date form: a beep, later than anything
  };
  for (const auto& g : gevallen) {
    bool piep = false;
    EXPECT_EQ(Inspectie::kaart_genomen(g.datum, g.a, g.b, piep), g.genomen) << g.datum << " " << g.a << " " << g.b;
    EXPECT_EQ(piep, g.piep);
  }
  bool piep = false;
  EXPECT_TRUE(Inspectie::vervuiling_genomen("2020-05-01", "2020", "2020", piep));
  EXPECT_FALSE(Inspectie::vervuiling_genomen("2019-05-01", "2020", "", piep));
  EXPECT_TRUE(Inspectie::vervuiling_genomen("mei 2019  ", "2020", "", piep));
  EXPECT_TRUE(piep);
}

// A copy of the field file opened in the tree, writing into a per-user folder of its own.
struct Veld {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  std::string pad, map;
  Veld() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = "kavorint";
    s.sufrib21 = true;
    s.inspectiesysteem = 0;
    Module1::waarneming_haken_installeren();
    std::filesystem::create_directories(o.pad("gebruiker"));
    map = o.pad("gebruiker") + "/";
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", o.pad("werk"));
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    Inspectie::evaluatie_installeren(rijen);
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("werk"), "224-4_DWA.rib", {"224-4_DWA.rib"}}).geopend);
    o.dialogs().getoond.clear();
  }
  Inspectie::KaartUitkomst draai(Inspectie::Kaartsoort soort) {
    return Inspectie::klaarzetten_voor_kaart(soort, boom, rijen, {}, map);
  }
};

// Without a drawing every pipe is taken; its lines are the rows of its observation table.
TEST(Kaartexport, FieldFileWithoutDrawingWritesEveryTableRow) {
  Veld v;
  const auto u = v.draai(Inspectie::Kaartsoort::kaart);
  ASSERT_TRUE(u.geschreven);
  // the fixture holds the manholes' tables too; the export is of pipes only
  std::set<std::string> strengen;
  for (const auto& r : Module1::splitsen(lees_bestand(v.pad), '\n'))
    if (r.starts_with("*RIOO")) strengen.insert(Module1::bijsnijden(Module1::splitsen(r, '|').at(1)));
  std::ifstream tsv(KV_FIXTURES_DIR "/waarnemingentabel/224-4_DWA.tsv");
  std::string regel, verwacht;
  while (std::getline(tsv, regel)) {
    const auto v2 = Module1::splitsen(regel, '\t');
    if (strengen.count(v2[0])) verwacht += v2[4] + "\t" + v2[2] + "\t" + v2[3] + "\n";
  }
  std::string gekregen;
  for (const auto& r : Module1::splitsen(lees_bestand(v.map + "Excel_EN.txt"), '\n')) {
    if (r.empty()) continue;
    ASSERT_EQ(r.substr(r.size() - 2), "\t\r");
    const auto f = Module1::splitsen(r, '\t');
    ASSERT_EQ(f.size(), 12u);
    gekregen += f[7] + "\t" + f[9] + "\t" + f[10] + "\n";
  }
  EXPECT_EQ(gekregen, verwacht);
  const std::string gedaan = lees_bestand(v.map + "Excel_EN_gedaan.txt");
  EXPECT_EQ(std::count(gedaan.begin(), gedaan.end(), '\n'), 25);
  EXPECT_EQ(lees_bestand(v.map + "Excel_EN_geweigerd.txt"), "");
  // the processed pipes lose their observation rows, and nothing stays selected on one
  for (int i = 0; i < v.boom.Top(0)->Count(); ++i) {
    if (Module1::regel_uit_tekst(v.boom.Top(0)->Item(i)->Cells(1000)).starts_with("*RIOO")) {
      EXPECT_EQ(v.boom.Top(0)->Item(i)->Count(), 0);
    }
  }
  EXPECT_EQ(v.o.dialogs().getoond.size(), 3u);  // the notice and the two without a drawing

  // the pollution variant replaces all three and keeps the rows it read
  const auto p = v.draai(Inspectie::Kaartsoort::vervuiling);
  ASSERT_TRUE(p.geschreven);
  for (const auto& r : p.excel) {
    const auto f = Module1::splitsen(r, '\t');
    ASSERT_EQ(f.size(), 12u);
    const std::string hoofd = f[7].substr(0, 3);
    EXPECT_TRUE(hoofd == "BBB" || hoofd == "BBC" || hoofd == "BDD") << r;
    EXPECT_EQ(f[9] + f[10], "0.000.00");
  }
  EXPECT_EQ(lees_bestand(v.map + "Excel_EN.txt"), [&] {
    std::string t;
    for (const auto& r : p.excel) t += r;
    return t;
  }());
  EXPECT_EQ(lees_bestand(v.map + "Excel_EN_gedaan.txt").rfind(" 0 ", 0), 0u);
}

// With a drawing: a pipe is found with its names swapped and in the lower of two rows; one the
// drawing lacks is passed over; one the drawing was built after is refused.
TEST(Kaartexport, DrawingMatchesEitherOrderAndRefusesOlderInspections) {
  Veld v;
  std::vector<std::array<std::string, 3>> putten;
  std::vector<std::array<int, 2>> strengen;
  std::vector<std::pair<std::string, std::string>> paren;
  for (int i = 0; i < v.boom.Top(0)->Count(); ++i) {
    std::string regel(Module1::regel_uit_tekst(v.boom.Top(0)->Item(i)->Cells(1000)));
    if (!regel.starts_with("*RIOO")) continue;
    (void)Module1::rioolregel_splitsen(regel);
    paren.emplace_back(Module1::bijsnijden(Module1::records().riool_waarden[3]),
                       Module1::bijsnijden(Module1::records().riool_waarden[5]));
  }
  ASSERT_GE(paren.size(), 3u);
  // row 0: the first pipe, swapped; row 1: the second; row 2: the second again (not used);
  // the third pipe is not in the drawing
  auto knoop = [&](const std::string& naam) {
    putten.push_back({naam, "0", "0"});
    return static_cast<int>(putten.size()) - 1;
  };
  strengen.push_back({knoop(paren[0].second), knoop(paren[0].first)});
  strengen.push_back({knoop(paren[1].first), knoop(paren[1].second)});
  strengen.push_back({knoop(paren[1].first), knoop(paren[1].second)});
  Beheer_Module1::beheernet_zetten(strengen, putten);
  auto& net = Beheer_Module1::beheernet();
  net.beheer_aantal = 2;
  net.beheer_tabel[2][2] = "2999";  // the unused row would refuse the second pipe
  net.beheer_tabel[0][2] = "2999";  // the first pipe's drawing is newer than its inspection
  const auto u = v.draai(Inspectie::Kaartsoort::kaart);
  ASSERT_TRUE(u.geschreven);
  ASSERT_EQ(u.gedaan.size(), 1u);
  ASSERT_EQ(u.geweigerd.size(), 1u);
  EXPECT_EQ(u.gedaan[0].rfind(paren[1].first, 0), 0u);
  EXPECT_EQ(u.geweigerd[0].rfind(paren[0].first, 0), 0u);
  EXPECT_NE(u.geweigerd[0].find("2999"), std::string::npos);
  for (const auto& r : u.excel) EXPECT_EQ(Module1::splitsen(r, '\t')[1], Module1::splitsen(u.excel[0], '\t')[1]);
}

}  // namespace

namespace {

// Two drawing pipes P1-P2 and P3-P4, rio3.txt records of 265 characters.
TEST(Vervuiling, ScoresClassTimesWeightPerPipe) {
  Beheer_Module1::beheernet_zetten({{0, 1}, {2, 3}}, {{{"P1", "0", "0"}}, {{"P2", "0", "0"}}, {{"p3", "0", "0"}}, {{"P4", "0", "0"}}});
  Beheer_Module1::beheernet().beheer_aantal = 1;
  const std::string record = "*RIO3" + std::string(260, '.');
  const std::string rio3 = record + "\r\n" + record + "\r\n";
  const std::string excel = Inspectie::excel_regel({"s", "P1", "P2", "", "1", "", "P1", "BBB3", "", "0.00", "0.00"}) +
                            Inspectie::excel_regel({"s", "P2", "P1", "", "1", "", "P1", "BBC2", "", "0.00", "0.00"}) +
                            Inspectie::excel_regel({"s", "P1", "P2", "", "1", "", "P1", "BDD4", "", "0.00", "0.00"}) +
                            Inspectie::excel_regel({"s", "P1", "P2", "", "1", "", "P1", "BDD2", "", "0.00", "0.00"}) +
                            Inspectie::excel_regel({"s", "P4", "P3", "", "1", "", "P1", "BDD1", "", "0.00", "0.00"}) +
                            "s\tP1\tP2\r\n";  // too few fields
  auto u = Inspectie::vervuiling_rekenen(rio3, excel, {1, 1, 1});
  ASSERT_TRUE(u.gelukt) << u.fout;
  EXPECT_EQ(u.teller, 3);
  EXPECT_EQ(u.rio3.substr(194, 10), "1        9");
  EXPECT_EQ(u.rio3.substr(267 + 194, 10), "1        0");  // flagged by a BDD of class 1 that adds nothing
  EXPECT_EQ(u.rio3.substr(204, 61), record.substr(204));

  u = Inspectie::vervuiling_rekenen(rio3, "", {1, 1, 1});
  EXPECT_EQ(u.rio3.substr(194, 10), "         0");  // no lines: a blank flag, eight blanks and "0"

  // a fraction keeps its point whatever the locale
  Module1::state().decimaalteken = ",";
  u = Inspectie::vervuiling_rekenen(rio3, excel, {0.5, 0, 0});
  EXPECT_EQ(u.rio3.substr(194, 10), "1      1.5");
  double w = 0;
  EXPECT_TRUE(Inspectie::weegfactor_lezen(" 2,5 ", w));
  EXPECT_EQ(w, 2.5);
  EXPECT_FALSE(Inspectie::weegfactor_lezen("twee", w));

  // a short record: said, nothing written
  u = Inspectie::vervuiling_rekenen(record + "\r\n*RIO3\r\n", excel, {1, 1, 1});
  EXPECT_FALSE(u.gelukt);
  EXPECT_NE(u.fout.find("record 2"), std::string::npos);
}

}  // namespace
