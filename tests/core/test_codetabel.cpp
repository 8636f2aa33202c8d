/*
 * Checks how the code table is chosen and loaded. The standard and language in state() and the
 * method in records() decide which csv file is read from the program folder; codetabel_laden fills
 * the one shared table from it and may adjust the language, and codetabel_bijwerken does so only
 * when one of those inputs has changed. Tests therefore set the inputs first, load, and then look
 * at the table, the language and the dialogs shown.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/folders.h"

using Module1::codetabel;
using Module1::state;

namespace {

// The base class sets up its surroundings first; after that the program folder is turned to the
// small fixture tables.
struct CodeOmgeving : testsupport::Omgeving {
  CodeOmgeving() { platform::programmamap_instellen(KV_FIXTURES_DIR "/codetabel"); }
};

}  // namespace

TEST(Codetabel, ReadsTheDutchTreeRowByRow) {
  CodeOmgeving o;
  Module1::codetabel_laden();
  const auto& t = codetabel();
  EXPECT_TRUE(o.dialogs().getoond.empty());
  EXPECT_EQ(t.aantal, 12);
  EXPECT_EQ(t.rijen[0][1], "Buis");
  EXPECT_EQ(t.rijen[3][11], "BAAA");
  EXPECT_EQ(t.rijen[3][17], "0");
  EXPECT_EQ(t.rijen[5][0], "C");  // a short line: the other cells stay empty
  EXPECT_EQ(t.rijen[5][1], "Knooppunt");
  EXPECT_EQ(t.rijen[5][2], "");
  for (const auto& cel : t.rijen[6]) EXPECT_EQ(cel, "");  // an empty line is an empty row
  // \xEB is a single byte, as in Latin-1, so the text must not have been converted to UTF-8 while
  // loading.
  EXPECT_EQ(t.rijen[10][4], "C Kijkgat \xEBn meer");      // bytes as in the file
  // aantal counts rows from 0, so the twelve rows are 0 to 11 and this is the first one past them.
  EXPECT_EQ(t.rijen[12][0], "");
}

TEST(Codetabel, TheStandardLanguageAndMethodChooseTheFile) {
  // taal_na is the language after loading, which the load itself may change, and a null melding
  // means that no dialog may appear.
  struct Geval {
    int systeem, taal;
    const char* methode;
    const char* rij0;  // text of row 0, naming the file read
    int taal_na;
    const char* melding;
  };
  // With system 1, method C selects the stationary table, also when written with spaces around it,
  // but French has one table for both methods. Language 1 under that system turns into 5.
  // Languages 3 and 4 load a substitute table and say so in a message.
  const std::vector<Geval> gevallen = {
      {0, 1, "", "Buis", 1, nullptr},
      {0, 2, "", "Code_EN_tree_nw_2_wal.csv", 2, nullptr},
      {0, 3, "", "Code_EN_tree_nw_2.csv", 3, "Deutsch noch nicht fertig"},
      {0, 4, "C", "Code_EN_tree_nw_2.csv", 4, "English not yet available"},
      {0, 5, "", "Buis", 5, "De toestandsaspecten volgens NEN3399, maar de overige teksten Vlaams"},
      {1, 1, "C", "Code_NBN_EN_tree_nw_2_stationair.csv", 5, nullptr},
      {1, 5, " C ", "Code_NBN_EN_tree_nw_2_stationair.csv", 5, nullptr},
      {1, 1, "B", "Code_NBN_EN_tree_nw_2.csv", 5, nullptr},
      {1, 2, "C", "Code_NBN_EN_tree_nw_2_fr.csv", 2, nullptr},
      {1, 4, "", "Code_NBN_EN_tree_nw_2.csv", 4, "English not yet available"},
  };
  for (const auto& g : gevallen) {
    // A new environment for each case, so the dialogs counted below belong to this case alone.
    CodeOmgeving o;
    state().inspectiesysteem = g.systeem;
    state().taal = g.taal;
    Module1::records().alg_waarden[4] = g.methode;
    Module1::codetabel_laden();
    EXPECT_EQ(codetabel().rijen[0][1], g.rij0) << g.systeem << " " << g.taal << " " << g.methode;
    EXPECT_EQ(state().taal, g.taal_na);
    const auto teksten = o.dialogs().teksten();
    if (g.melding) {
      ASSERT_EQ(teksten.size(), 1u);
      EXPECT_EQ(teksten[0], g.melding);
    } else {
      // The text after << is evaluated only when the check fails, and then the list has a first
      // element.
      EXPECT_TRUE(teksten.empty()) << teksten[0];
    }
  }
}

TEST(Codetabel, LoadsAgainWhenTheStandardMethodOrLanguageChanges) {
  CodeOmgeving o;
  EXPECT_TRUE(Module1::codetabel_bijwerken());
  EXPECT_FALSE(Module1::codetabel_bijwerken());
  EXPECT_EQ(codetabel().rijen[0][1], "Buis");

  state().inspectiesysteem = 1;  // Belgian standard, crawler camera
  EXPECT_TRUE(Module1::codetabel_bijwerken());
  EXPECT_EQ(codetabel().rijen[0][1], "Code_NBN_EN_tree_nw_2.csv");
  EXPECT_EQ(state().taal, 5);
  // The load above changed the language to 5 by itself; that must not count as a new change, or
  // the table would be read again on each call.
  EXPECT_FALSE(Module1::codetabel_bijwerken());

  Module1::records().alg_waarden[4] = "C";  // a stationary-camera file is opened
  EXPECT_TRUE(Module1::codetabel_bijwerken());
  EXPECT_EQ(codetabel().rijen[0][1], "Code_NBN_EN_tree_nw_2_stationair.csv");

  // The method is still C here, so this also shows the French table being chosen regardless of the
  // method.
  state().taal = 2;
  EXPECT_TRUE(Module1::codetabel_bijwerken());
  EXPECT_EQ(codetabel().rijen[0][1], "Code_NBN_EN_tree_nw_2_fr.csv");
  EXPECT_EQ(codetabel().aantal, 2);
}

TEST(Codetabel, AMissingOrOverlongFileIsShownNamingTheFile) {
  testsupport::Omgeving o;  // an empty program folder
  Module1::codetabel_laden();
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_NE(o.dialogs().teksten()[0].find("code_EN_tree_NW_2.csv"), std::string::npos);
  // A failed load leaves an empty table, not rows from an earlier one.
  EXPECT_EQ(codetabel().aantal, 0);

  std::string lang;
  for (int i = 0; i < 1205; ++i) lang += "A|rij " + std::to_string(i) + "|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|extra\r\n";
  testsupport::schrijf_bestand(o.pad("prog/code_EN_tree_NW_2.csv"), lang);
  Module1::codetabel_laden();
  // Of the 1205 rows written, 0 to 1200 fit and the last four are dropped. That gives one more
  // dialog, the second in this test.
  EXPECT_EQ(codetabel().aantal, 1201);
  EXPECT_EQ(codetabel().rijen[1200][1], "rij 1200");
  EXPECT_EQ(codetabel().rijen[0][20], "x");  // the 22nd item has no column
  EXPECT_EQ(o.dialogs().teksten().size(), 2u);
}

TEST(Codetabel, TheShippedTreesFitTheTable) {
  struct Geval {
    int systeem, taal;
    const char* methode;
  };
  // Only combinations that load without a message are listed; languages 3 and 4 would show one
  // even when their file is read well.
  for (const Geval& g : {Geval{0, 1, "B"}, Geval{0, 2, "B"}, Geval{1, 5, "B"}, Geval{1, 5, "C"}, Geval{1, 2, "B"}}) {
    testsupport::Omgeving o;
    // Replaces the environment's own program folder with the real data, so this must come after
    // the environment is made and before the load.
    platform::programmamap_instellen(KV_DATA_DIR);
    state().inspectiesysteem = g.systeem;
    state().taal = g.taal;
    Module1::records().alg_waarden[4] = g.methode;
    Module1::codetabel_laden();
    EXPECT_TRUE(o.dialogs().getoond.empty()) << g.systeem << g.taal << g.methode;
    EXPECT_GT(codetabel().aantal, 100) << g.systeem << g.taal << g.methode;
    EXPECT_FALSE(codetabel().rijen[0][0].empty());
  }
}
