#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "platform/componenten.h"
#include "platform/conversie.h"
#include "platform/dialogs.h"
#include "tools/slope_import/forms/frm_main.h"
#include "tools/slope_import/slope_import.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

const std::string E(1, slope_import::kScheiding);

// A pipe line: the key in field 1, the length in field 30.
std::string haltung(const std::string& sleutel, const std::string& lengte, const std::string& soort = "HALTUNG") {
  std::string s = soort + E + sleutel;
  for (int i = 2; i < 30; ++i) s += E + "x";
  return s + E + lengte + E + "rest";
}
std::string punt(const std::string& sleutel, const std::string& cm, const std::string& helling, const std::string& soort = "NEIGEDAT") {
  return soort + E + sleutel + E + cm + E + helling;
}
std::string import_regels(const std::vector<std::string>& r) {
  std::string s;
  for (const auto& x : r) s += x + "\r\n";
  return s;
}

TEST(SlopeImport, PijpMetDriePunten) {
  const auto o = slope_import::omzetten(import_regels({haltung("P1", "45.20"), punt("P1", "0", "150"), punt("P1", "10", "120"), punt("P1", "20", "100")}));
  EXPECT_EQ(o.hel, "*HELL, P1\r\n45.00, 1\r\n45.10, 1.2\r\n45.20, 1.5\r\n");
  EXPECT_EQ(o.overgeslagen, 0);
}

TEST(SlopeImport, GetallenAlsTekst) {
  struct Geval {
    const char* cm;
    const char* helling;
    const char* regel;  // the value line
  };
  const std::vector<Geval> gevallen = {
      {"0.001", "50", "10.00, 0.5"},                          // 1E-05 m from the end
      {"0", "1.4210854715202E-12", "10.00, 1.4210854715202E-14"},
      {"0", "1E17", "10.00, 1E+15"},
      {"0", "1,5", "10.00, 0.01"},                            // "," ends the number
      {" 5 0", "- 25", "9.50, -0.25"},                        // blanks anywhere are skipped
      {"abc", "", "10.00, 0"},
  };
  for (const Geval& g : gevallen) {
    const auto o = slope_import::omzetten(import_regels({haltung("P", "10"), punt("P", g.cm, g.helling)}));
    EXPECT_EQ(o.hel, std::string("*HELL, P\r\n") + g.regel + "\r\n") << g.cm << " " << g.helling;
  }
  // the distance text itself is 1E-05: a second point at 0.001 cm is a repeat
  EXPECT_EQ(slope_import::omzetten(import_regels({haltung("P", "10"), punt("P", "0.001", "1"), punt("p", "0.0010", "2")})).overgeslagen, 1);
}

TEST(SlopeImport, RegelsDieNietGebruiktWorden) {
  const std::string i32 = import_regels({
      haltung("A", "20"),
      "",                                // empty line
      "HALTUNG" + E + "kort",            // too few fields
      haltung("", "5"),                  // no key: skipped, the pipes after it still count
      haltung("a", "99"),                // a repeat, letter case ignored
      haltung("B", "30", "haltung"),     // kind in any case
      punt("A", "100", "1", "Neigedat"),
      punt("A", "100", "9"),             // a repeated point
      "NEIGEDAT" + E + "A" + E + "1",    // too few fields
      punt("", "0", "1"),                // a point without pipe key
      punt("X", "0", "1"),               // a pipe the file lacks
      punt("B", "0", "2"),
      punt("A", "0", "3"),               // A again, after B: a block of its own
      "ANDERS" + E + "x",                // another kind: ignored, not counted
  });
  const auto o = slope_import::omzetten(i32);
  EXPECT_EQ(o.hel, "*HELL, A\r\n20.00, 0.03\r\n*HELL, B\r\n30.00, 0.02\r\n*HELL, A\r\n19.00, 0.01\r\n");
  EXPECT_EQ(o.overgeslagen, 8);
  // A CR alone ends a line too; the line count reaches the file bar.
  long long laatste = 0, alle = 0;
  const auto cr = slope_import::omzetten(haltung("P", "1") + "\r" + punt("P", "0", "100"),
                                        [&](long long n, long long totaal) {
                                          laatste = n;
                                          alle = totaal;
                                        });
  EXPECT_EQ(cr.hel, "*HELL, P\r\n1.00, 1\r\n");
  EXPECT_EQ(laatste, 2);
  EXPECT_EQ(alle, 2);
  EXPECT_EQ(slope_import::omzetten("").hel, "");
}

// A key with a line break would put lines of its own into the slope file, a header of a pipe the
// export never had among them: its line is skipped and counted.
TEST(SlopeImport, EenSleutelMetRegeleindeMaaktGeenKop) {
  for (const std::string& vals : {std::string("P1\n*HELL, X"), std::string("P1\n"), std::string("P\0" "1", 3)}) {
    const auto pijp = slope_import::omzetten(import_regels({haltung(vals, "10"), punt(vals, "0", "100"), haltung("Q", "5"), punt("Q", "0", "200")}));
    EXPECT_EQ(pijp.hel, "*HELL, Q\r\n5.00, 2\r\n");
    EXPECT_EQ(pijp.overgeslagen, 2);
    const auto punt_alleen = slope_import::omzetten(import_regels({haltung("P1", "10"), punt(vals, "0", "100"), punt("P1", "0", "300")}));
    EXPECT_EQ(punt_alleen.hel, "*HELL, P1\r\n10.00, 3\r\n");
    EXPECT_EQ(punt_alleen.overgeslagen, 1);
  }
}

TEST(SlopeImport, Namen) {
  for (const char* ja : {"a.I32", "b.i32", "abcdi32", "x.I32"}) EXPECT_TRUE(slope_import::is_i32(ja)) << ja;
  for (const char* nee : {"a.i32x", "i3", "a.HEL", ""}) EXPECT_FALSE(slope_import::is_i32(nee)) << nee;
  EXPECT_EQ(slope_import::hel_naam("/m/abcdi32"), "/m/abc.HEL");
  EXPECT_EQ(slope_import::hel_naam("/m/put.I32"), "/m/put.HEL");
}

TEST(SlopeImport, MapOmzetten) {
  testsupport::Omgeving omgeving;
  testsupport::programmameldingen_laden();
  const std::string map = omgeving.pad("werk");
  std::filesystem::create_directories(map);
  schrijf_bestand(map + "/a.I32", import_regels({haltung("P", "2"), punt("P", "0", "100")}));
  schrijf_bestand(map + "/b.i32", import_regels({haltung("Q", "3"), punt("Z", "0", "100")}));
  schrijf_bestand(map + "/a.HEL", "oud\r\n");
  // exports that give no slope measurement: nothing is written, an old slope file stays
  schrijf_bestand(map + "/c.I32", "");
  schrijf_bestand(map + "/d.I32", haltung("R", "4") + "\n" + punt("R", "0", "100") + "\n");
  schrijf_bestand(map + "/d.HEL", "oud d\r\n");
  schrijf_bestand(map + "/notities.txt", "x");
  std::string gegeven = map;
  std::vector<std::pair<long long, long long>> bestanden;
  const auto u = slope_import::voer_uit(gegeven, {[&](long long n, long long alle) { bestanden.emplace_back(n, alle); }, {}});
  EXPECT_EQ(gegeven, map + "/");
  EXPECT_EQ(u.titel, "Klaar!");
  const std::string geen_meting = " gaf geen hellingmeting; er is geen hellingbestand geschreven";
  EXPECT_EQ(u.melding, "1 bestand(en) verwerkt\r\nWerkmap = " + map + "/\r\nb.i32: 1 regel(s) overgeslagen\r\nb.i32" +
                           geen_meting + "\r\nc.I32" + geen_meting + "\r\nd.I32" + geen_meting);
  EXPECT_EQ(lees_bestand(map + "/a.HEL"), "*HELL, P\r\n2.00, 1\r\n");
  EXPECT_EQ(lees_bestand(map + "/a.HEL.BAK"), "oud\r\n");
  EXPECT_FALSE(std::filesystem::exists(map + "/b.HEL"));
  EXPECT_FALSE(std::filesystem::exists(map + "/c.HEL"));
  EXPECT_EQ(lees_bestand(map + "/d.HEL"), "oud d\r\n");
  EXPECT_EQ(bestanden, (std::vector<std::pair<long long, long long>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {3, 4}, {4, 4}, {4, 4}}));

  // No exports, and a folder that cannot be listed.
  std::filesystem::create_directories(omgeving.pad("leeg"));
  std::string leeg = omgeving.pad("leeg/");
  const auto niets = slope_import::voer_uit(leeg);
  EXPECT_EQ(niets.melding, "Geen bestanden gevonden!");
  EXPECT_TRUE(niets.titel.empty());
  std::string weg = omgeving.pad("weg");
  EXPECT_FALSE(slope_import::voer_uit(weg).lijst_gelezen);
}

// A slope file the user made read-only is not replaced: the converter says why and leaves it,
// without a backup, as every writer does.
TEST(SlopeImport, EenAlleenLezenHellingbestandBlijftStaan) {
  testsupport::Omgeving omgeving;
  testsupport::programmameldingen_laden();
  const std::string map = omgeving.pad("werk");
  std::filesystem::create_directories(map);
  schrijf_bestand(map + "/a.I32", import_regels({haltung("P", "2"), punt("P", "0", "100")}));
  schrijf_bestand(map + "/a.HEL", "oud\r\n");
  ::chmod((map + "/a.HEL").c_str(), 0444);
  std::string gegeven = map;
  const auto u = slope_import::voer_uit(gegeven);
  EXPECT_EQ(lees_bestand(map + "/a.HEL"), "oud\r\n");
  EXPECT_FALSE(std::filesystem::exists(map + "/a.HEL.BAK"));
  struct stat st {};
  ASSERT_EQ(::stat((map + "/a.HEL").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_NE(u.melding.find(map + "/a.HEL"), std::string::npos) << u.melding;
}

TEST(SlopeImport, Venster) {
  testsupport::Omgeving omgeving;
  testsupport::programmameldingen_laden();
  platform::componentenmap_instellen(omgeving.map());
  schrijf_bestand(omgeving.pad("p.i32"), import_regels({haltung("P", "2"), punt("P", "0", "100")}));
  slope_import::frmMain v;
  EXPECT_EQ(v.Label2->text().toStdString(), omgeving.map() + "/");
  v.Command1->click();
  ASSERT_EQ(omgeving.dialogs().getoond.size(), 1u);
  EXPECT_EQ(omgeving.dialogs().getoond[0].titel, "Klaar!");
  EXPECT_EQ(omgeving.dialogs().getoond[0].stijl, platform::vbInformation);
  EXPECT_EQ(lees_bestand(omgeving.pad("p.HEL")), "*HELL, P\r\n2.00, 1\r\n");
  EXPECT_EQ(v.Shape4->width(), v.Shape3->width());
  v.Label4_Click();
  ASSERT_EQ(omgeving.dialogs().getoond.size(), 2u);
  EXPECT_EQ(omgeving.dialogs().getoond[1].titel, "Informatie");
}

// The component beside the program, as the slope viewer creates it.
TEST(SlopeImport, Component) {
  platform::componentenmap_instellen(KV_BIN_DIR);
  std::string waarom;
  const auto c = platform::component_maken("slope_import.Conversie_slope_import", &waarom);
  EXPECT_NE(std::dynamic_pointer_cast<platform::Conversie_slope_import>(c), nullptr) << waarom;
  EXPECT_EQ(platform::component_maken("slope_import.Anders"), nullptr);
}

}  // namespace
