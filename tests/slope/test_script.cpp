// The profile's script and table files without the window: their names, a measurement of one used
// sample, and a temporary folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "slope/helling.h"
#include "slope/proef.h"

namespace {

namespace fs = std::filesystem;

TEST(Profielbestanden, NamesStayInTheirFolder) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"P1                            ", "P1_7"},
      {"", "_7"},                   // a pipe record without id
      {"  P 1 ", "P 1_7"},         // blanks inside the id stay
      {"../x", "_._x_7"},          // a leading "." and the separators
      {"a\\b:c", "a_b_c_7"},
  };
  for (const auto& [id, naam] : gevallen) EXPECT_EQ(slope::profielbestand_naam(id, 7), naam) << id;
}

struct Profiel : ::testing::Test {
  testsupport::Omgeving omg;
  slope::Helling h;
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    // Only the last sample is used: the first lies far from the start, the second far from it.
    proef::monsters(h, {{5, 1}, {10, 1}, {10.2, 2}});
    h.rioolregel = proef::rioolrecord('B', {{1, "R7"}, {4, "K1"}, {6, "K2"}});
    h.meetlengte = 5.2;
    h.schaal_x = 100;
    h.schaal_y = 1000;
    h.linker_marge = 600;
    h.Text9 = {"2.5", "2"};
    h.Check7 = true;
  }
  std::string tijdelijk() const { return omg.pad("tmp"); }
};

TEST_F(Profiel, OneUsedSampleGivesOnePointAndTheTablesEnds) {
  ASSERT_EQ(h.eerste_gebruikt(), 3);
  h.profielbestanden_schrijven(3, 0.5, 12);
  std::string script, tabel;
  for (const auto& e : fs::directory_iterator(tijdelijk())) {
    if (e.path().extension() == ".scr") script = testsupport::lees_bestand(e.path().string());
    if (e.path().extension() == ".txt") tabel = testsupport::lees_bestand(e.path().string());
    EXPECT_EQ(e.path().filename().string().rfind("R7_", 0), 0u);
  }
  // x 10.2 m at 100 a metre: 1620; the height 0.5 + 2 % of 0.2 m at 1000 a metre: 504
  EXPECT_EQ(script, "pline \r\n1620,504 \r\r\nline \r\n1620,500 1620,504 \r\n\r\r\n");
  EXPECT_EQ(tabel, "K1\tK2\t 12\r\n12.0\t2.000\r\n.0\t2.500\r\n");
}

TEST_F(Profiel, AFolderThatCannotBeWrittenIsSaid) {
  // the temporary folder is a file
  testsupport::schrijf_bestand(omg.pad("geen_map"), "x");
  Module1::state().gebruikersbestanden = omg.pad("geen_map");
  h.profielbestanden_schrijven(3, 0.5, 12);
  const auto& getoond = omg.dialogs().getoond;
  ASSERT_EQ(getoond.size(), 2u);
  for (const auto& g : getoond) EXPECT_EQ(g.tekst.rfind(Module1::melding(448), 0), 0u) << g.tekst;
  EXPECT_EQ(testsupport::lees_bestand(omg.pad("geen_map")), "x");
}

}  // namespace
