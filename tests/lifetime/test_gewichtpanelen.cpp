/*
 * Checks how the code table becomes the four weight panels BA, BB, BC and BD, and how a damage
 * code with its class finds its weight there. panelen_bouwen turns table rows into panel rows and
 * numbered cells, and gewicht_van uses those cells to look up a weight map per panel. A small
 * handmade table covers the special cases; the shipped tree then pins the full BA layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "lifetime/tabelrij.h"
#include "core/codetabel.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "lifetime/gewichtpanelen.h"

namespace {

using Module1::Codetabelrij;

constexpr auto paneelrij = testsupport::tabelrij;

// BAB2C stands before BAB2B on purpose: the extra row after BAB takes its caption from the B
// entry, wherever that stands among its neighbours. There is no BC group, so panel 2 must come out
// empty.
std::vector<Codetabelrij> kleine_tabel() {
  return {
      paneelrij("BA", 2, "Leidingen"),   paneelrij("BAA", 3, "Deformatie"), paneelrij("BAA2", 4, "2=licht"),  paneelrij("BAA3", 4, "3=matig"),
      paneelrij("BAA1", 4, "1=geen"),    paneelrij("BAAA", 4, "A=anders"),  paneelrij("BAB", 3, "Scheur"),    paneelrij("BAB2", 4, "2=opp"),
      paneelrij("BAB2A", 5, "A=lengte"), paneelrij("BAB2C", 5, "C=complex"), paneelrij("BAB2B", 5, "B=omtrek"), paneelrij("BAB4", 4, "4=scheur"),
      paneelrij("BAI", 3, "Ingroei"),    paneelrij("BAIA", 4, "A=voeg"),     paneelrij("BAIA2", 5, "2=x"),      paneelrij("BAIA1", 5, " =y"),
      paneelrij("BAK", 3, "Knik"),       paneelrij("BAK3", 4, "3=k"),        paneelrij("BB", 2, "Bedrijf"),     paneelrij("BBA", 3, "Wortels"),
      paneelrij("BBA2", 4, "2=w"),       paneelrij("BD", 2, "Overig"),       paneelrij("BDD", 3, "Water"),      paneelrij("BDD5", 4, "5=v"),
      paneelrij("C", 2, "Einde"),
  };
}

std::vector<int> indexen(const Restlevensduur::Paneel& p) {
  std::vector<int> v;
  for (const auto& c : p.cellen) v.push_back(c.index);
  return v;
}

TEST(Gewichtpanelen, RowsAndCellsFromTheCodeTable) {
  const auto p = Restlevensduur::panelen_bouwen(kleine_tabel());
  ASSERT_EQ(p[0].rijen.size(), 6u);
  EXPECT_EQ(p[0].knop, "Leidingen");
  EXPECT_EQ(p[0].rijen[0].kaptie, "DeformatieBAA");
  EXPECT_EQ(p[0].rijen[1].kaptie, "ScheurBAB");
  EXPECT_EQ(p[0].rijen[2].kaptie, "   BABB=omtrek");  // the extra row after BAB
  EXPECT_EQ(p[0].rijen[3].kaptie, "IngroeiBAI");
  EXPECT_EQ(p[0].rijen[4].kaptie, "   A=voegBAIA");
  EXPECT_EQ(p[0].rijen[5].kaptie, "KnikBAK");
  // A cell index is 1000 + 100 * panel + 10 * row position + class: BAK is the sixth row of panel
  // 0, so its class 3 is 1053, and BDD class 5 is 1305. The extra row gets all four classes, 1022
  // to 1025, whatever the table lists.
  EXPECT_EQ(p[0].rijen[5].nummer, 105);
  // class texts beginning "1", a letter or a blank give no cell; the BAI main row has none
  EXPECT_EQ(indexen(p[0]), (std::vector<int>{1002, 1003, 1012, 1014, 1022, 1023, 1024, 1025, 1042, 1053}));
  EXPECT_EQ(p[0].cellen[0].tooltip, "2=licht");
  EXPECT_EQ(indexen(p[1]), std::vector<int>{1102});
  EXPECT_TRUE(p[2].rijen.empty());
  EXPECT_EQ(indexen(p[3]), std::vector<int>{1305});
}

TEST(Gewichtpanelen, WeightOfACodeAndClass) {
  const auto p = Restlevensduur::panelen_bouwen(kleine_tabel());
  // Only BAB class 2 has a stored weight. Any other existing cell falls back to (class - 1) *
  // 0.25, so class 3 gives 0.5 and class 5 gives 1; a code or class without a cell weighs 0.
  std::array<std::map<int, double>, 4> w;
  w[0][1012] = 0.7;
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BAB", 2), 0.7);
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BABB", 3), 0.5);  // its own row, default weight
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BAB", 3), 0);     // no box for the class
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BAIA", 2), 0.25);
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BDD", 5), 1);
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BAX", 2), 0);
  EXPECT_EQ(Restlevensduur::gewicht_van(p, w, "BEA", 2), 0);
}

}  // namespace

namespace {

// The shipped Dutch NEN tree: the BA panel has rows 100 to 122 and 64 weight cells.
TEST(Gewichtpanelen, TheShippedDutchTree) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  // Standard and language must be set before the load, which takes no arguments.
  Module1::state().inspectiesysteem = 0;
  Module1::state().taal = 1;
  Module1::codetabel_laden();
  const auto p = Restlevensduur::panelen_bouwen(Module1::codetabel().rijen);
  ASSERT_FALSE(p[0].rijen.empty());
  EXPECT_EQ(p[0].rijen.front().nummer, 100);
  EXPECT_EQ(p[0].rijen.back().nummer, 122);
  EXPECT_EQ(p[0].cellen.size(), 64u);
  // the rows in the order of the code-tree contract, each with the classes it has cells for
  const std::vector<std::pair<std::string, std::string>> verwacht = {
      {"BAA", "2345"}, {"BAB", "245"}, {"BABB", "2345"}, {"BAC", "245"},  {"BAD", "2345"}, {"BAE", "245"},
      {"BAF", "2345"}, {"BAFA", "2345"}, {"BAG", "35"},  {"BAH", "2345"}, {"BAI", ""},     {"BAIA", "2345"},
      {"BAIZ", "345"}, {"BAJ", ""},     {"BAJA", "2345"}, {"BAJB", "2345"}, {"BAJC", "5"},  {"BAK", "2345"},
      {"BAL", "235"},  {"BAM", "235"},  {"BAN", "5"},    {"BAO", "5"},     {"BAP", "5"},
  };
  // The loop below indexes both lists by the expected size, so a difference must end the test
  // here.
  ASSERT_EQ(p[0].rijen.size(), verwacht.size());
  for (size_t i = 0; i < verwacht.size(); ++i) {
    const auto& paneelrij = p[0].rijen[i];
    // This is a substring match, and "BAB" also occurs in the caption of BABB; the class list
    // below tells such rows apart, "245" against "2345".
    EXPECT_NE(paneelrij.kaptie.find(verwacht[i].first), std::string::npos) << paneelrij.kaptie;
    std::string klassen;
    for (const auto& c : p[0].cellen)
      if (c.rij == paneelrij.nummer) klassen += static_cast<char>('0' + c.klasse);
    EXPECT_EQ(klassen, verwacht[i].second) << paneelrij.kaptie;
  }
}

}  // namespace
