/*
 * Pins down the text Dxf_schrijver produces, group by group, and the number conversions beneath
 * it. A drawing runs from doelbestand and begin_tekening through the drawing calls to
 * sluit_tekening; inhoud() shows what has gathered before the close, and dxf_test::records cuts it
 * into entities whose group codes the checks address. Each test has its own Omgeving, whose pad()
 * gives the paths written to. The decimal sign is a function handed to
 * platform::locale_decimaalteken_instellen, so a test sets it before the calls whose conversion it
 * checks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "platform/locale.h"
#include "tools/kb_naar_acad/dxf_schrijver.h"
#include "tools/kb_naar_acad/tekening.h"
#include "tools/dxf_lezen.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// Everything before the first entity, compared byte for byte. Some codes stand between blanks and
// others do not; both forms belong to the expected text.
const std::string kKop =
    "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$LIMMIN\r\n10\r\n0\r\n20\r\n0\r\n9\r\n$LIMMAX\r\n10\r\n0\r\n20\r\n0\r\n0\r\n"
    "ENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLTYPE\r\n70\r\n2\r\n"
    "0\r\nLTYPE\r\n2\r\nCONTINUOUS\r\n70\r\n0\r\n3\r\nSolid line\r\n72\r\n65\r\n73\r\n0\r\n40\r\n0.0\r\n"
    "0\r\nLTYPE\r\n2\r\nACAD_ISO07W100\r\n70\r\n0\r\n3\r\nISO dot . . . . . . . . . . . . . . . . . . . .\r\n"
    "72\r\n65\r\n73\r\n2\r\n40\r\n3.0\r\n49\r\n0.0\r\n49\r\n-3.0\r\n0\r\nENDTAB\r\n0\r\nENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nBLOCKS\r\n"
    " 0 \r\nBLOCK\r\n 8 \r\n 0 \r\n 2 \r\n*D0\r\n 70 \r\n 1 \r\n 10 \r\n 0 \r\n 20 \r\n 0 \r\n 30 \r\n 0 \r\n 3 \r\n"
    "*D0\r\n 1 \r\n\r\n 0 \r\nENDBLK\r\n 8 \r\n 0 \r\n0\r\nENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
const std::string kEinde = " 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n";

void komma() {
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
}

TEST(DxfSchrijver, LegeTekeningEnTesttekening) {
  testsupport::Omgeving omgeving;
  kb_naar_acad::Dxf_schrijver d;
  d.doelbestand = omgeving.pad("leeg.dxf");
  d.begin_tekening();
  d.sluit_tekening();
  const std::string leeg = lees_bestand(d.doelbestand);
  EXPECT_EQ(leeg, kKop + kEinde);
  // 96 lines of kKop and 4 of kEinde; regels() yields no empty line after the last line break.
  EXPECT_EQ(dxf_test::regels(leeg).size(), 100u);

  // The test drawing lies in the user's temporary folder and shows nothing.
  kb_naar_acad::clsKBnaarDXF c;
  c.SchrijfTest();
  EXPECT_EQ(kb_naar_acad::clsKBnaarDXF::testbestand(), omgeving.pad("tmp/test.dxf"));
  EXPECT_EQ(lees_bestand(omgeving.pad("tmp/test.dxf")),
            kKop + " 0 \r\nLINE\r\n 8 \r\nTestLaag\r\n 10 \r\n15\r\n 20 \r\n150\r\n 11 \r\n150\r\n 21 \r\n250\r\n 62 \r\n 3 \r\n" +
                kEinde);
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
}

TEST(DxfSchrijver, Getallen) {
  testsupport::Omgeving omgeving;
  struct Geval {
    double waarde;
    const char* regel;
  };
  // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2. Without a minus
  // sign a blank takes its place, and a blank follows in both cases.
  for (const Geval& g : std::vector<Geval>{{7, " 7 "}, {62, " 62 "}, {-1, "-1 "}, {0, " 0 "}, {2.5, " 2 "}, {3.5, " 4 "},
                                           {-1.5, "-2 "}, {255, " 255 "}})
    EXPECT_EQ(kb_naar_acad::getal_regel(g.waarde), g.regel) << g.waarde;
  // At most 15 significant digits, without trailing zeros: 123456789012345 just fits and stays
  // plain, while 1E+15 would need sixteen and takes the exponent form.
  for (const Geval& g : std::vector<Geval>{{1E-05, "1E-05"}, {1.4210854715202E-14, "1.4210854715202E-14"},
                                           {1E+15, "1E+15"}, {0.5, "0.5"}, {155000.50, "155000.5"}, {-0.25, "-0.25"},
                                           {123456789012345, "123456789012345"}})
    EXPECT_EQ(kb_naar_acad::berekend(g.waarde), g.regel) << g.waarde;
  // With a comma as the locale's sign berekend must still write a point, since its text goes into
  // the drawing; locale_getal reads text in the locale and so refuses 3.7.
  komma();
  EXPECT_EQ(kb_naar_acad::berekend(2.5), "2.5");
  EXPECT_EQ(*kb_naar_acad::locale_getal(" 3,7 "), 3.7);
  EXPECT_FALSE(kb_naar_acad::locale_getal("3.7"));
  for (const char* nee : {"", "x", "3,7a", "--1"}) EXPECT_FALSE(kb_naar_acad::locale_getal(nee)) << nee;
  EXPECT_EQ(kb_naar_acad::GetUserLocaleInfo(0, 14), ",");
  EXPECT_EQ(kb_naar_acad::GetUserLocaleInfo(0, 3), "");
}

TEST(DxfSchrijver, KommaWordtPunt) {
  testsupport::Omgeving omgeving;
  for (const char* teken : {","}) {
    platform::locale_decimaalteken_instellen([teken] { return std::string(teken); });
    kb_naar_acad::Dxf_schrijver d;
    d.doelbestand = omgeving.pad("k.dxf");
    d.begin_tekening();
    // Named variables, because schrijf_lijn converts the coordinates in place; x1 is read back
    // below.
    std::string x1 = "12,5", y1 = "1", x2 = "2", y2 = "3";
    d.schrijf_lijn("L", x1, y1, x2, y2, 7);
    std::string x = "1,5", y = "2", h = "0,5", draai = "0";
    d.schrijf_tekst("T", x, y, h, 1, "3,5 m", draai, 0, 1);
    d.sluit_tekening();
    const auto rs = dxf_test::records(lees_bestand(d.doelbestand));
    ASSERT_EQ(rs.size(), 2u);
    const std::string verwacht = std::string(teken) == "," ? "12.5" : "12,5";
    EXPECT_EQ(rs[0].waarde(10), verwacht);
    EXPECT_EQ(x1, verwacht);
    EXPECT_EQ(rs[1].waarde(1), "3,5 m");  // a text is never converted
    EXPECT_EQ(rs[1].waarde(40), std::string(teken) == "," ? "0.5" : "0,5");
  }
}

// A value the drawing cannot hold (a coordinate that is no finite number, a line break in a text or
// a layer) ends the drawing before anything is written: a reader would not open it, or would find
// records in it that the drawing never had.
TEST(DxfSchrijver, EenWaardeDieGeenRegelKanZijnMaaktGeenTekening) {
  testsupport::Omgeving omgeving;
  platform::locale_decimaalteken_instellen([] { return std::string("."); });
  struct Geval {
    std::string laag, x, tekst;
  };
  // Each case has one bad value among usable ones. The first is a comma number under a point
  // locale, and the layer with line breaks would read as a CIRCLE record of its own. The last text
  // is given its length of 3, since a plain literal would end at the zero byte.
  const std::vector<Geval> gevallen = {
      {"L", "12,5", "t"}, {"L", "abc", "t"}, {"L", "12abc", "t"}, {"L", "", "t"},      {"L", "nan", "t"},
      {"L", "inf", "t"},  {"L", "1\n0", "t"}, {"L\n0\nCIRCLE", "1", "t"}, {"L", "1", "be\ngin"},
      {"L", "1", std::string("a\0b", 3)}};
  for (const Geval& g : gevallen) {
    schrijf_bestand(omgeving.pad("w.dxf"), "oud");
    kb_naar_acad::Dxf_schrijver d;
    d.doelbestand = omgeving.pad("w.dxf");
    d.begin_tekening();
    std::string x = g.x, y = "2", h = "1", draai = "0";
    const std::string fout = testsupport::foutmelding([&] { d.schrijf_tekst(g.laag, x, y, h, 1, g.tekst, draai, 0, 1); });
    EXPECT_FALSE(fout.empty()) << g.laag << " " << g.x << " " << g.tekst;
    // Gives up the drawing begun above. The target must still hold its old text, so begin_tekening
    // may not empty it.
    d.afbreken();
    EXPECT_EQ(lees_bestand(d.doelbestand), "oud");
  }
}

TEST(DxfSchrijver, BuitenTekeningEnTweemaalSluiten) {
  testsupport::Omgeving omgeving;
  komma();
  kb_naar_acad::Dxf_schrijver d;
  d.doelbestand = omgeving.pad("b.dxf");
  std::string x1 = "1,5", y1 = "1", x2 = "2", y2 = "3", h = "1", draai = "0";
  // Without an open drawing these calls must do nothing at all, conversion included: x1 would
  // otherwise come back as 1.5.
  d.schrijf_lijn("L", x1, y1, x2, y2, 7);
  d.schrijf_tekst("T", x1, y1, h, 1, "t", draai, 0, 1);
  d.vul_putsymbool("V", x1, y1, 8, 1, 2);
  d.teken_putsymbool("S", x1, y1, 2, 7, 3);
  d.sluit_tekening();
  EXPECT_EQ(x1, "1,5");
  EXPECT_TRUE(d.inhoud().empty());
  EXPECT_FALSE(std::filesystem::exists(d.doelbestand));

  d.begin_tekening();
  EXPECT_FALSE(testsupport::foutmelding([&] { d.begin_tekening(); }).empty());  // one drawing at a time
  std::string x = "5", y = "6";
  d.schrijf_tekst("Laag", x, y, h, 2, "tekst", draai, 2, 3);
  d.sluit_tekening();
  d.sluit_tekening();
  d.schrijf_lijn("L", x1, y1, x2, y2, 7);
  const std::string inhoud = lees_bestand(d.doelbestand);
  // The 2 after the height in the call is the colour (62); its closing 2 and 3 become the
  // alignment groups 72 and 73. The place is written twice, as 10/20 and as 11/21.
  EXPECT_EQ(inhoud, kKop +
                        " 0 \r\nTEXT\r\n 1 \r\ntekst\r\n 8 \r\nLaag\r\n 10 \r\n5\r\n 20 \r\n6\r\n 11 \r\n5\r\n 21 \r\n6\r\n"
                        " 40 \r\n1\r\n 50 \r\n0\r\n 62 \r\n 2 \r\n 72 \r\n 2 \r\n 73 \r\n 3 \r\n" +
                        kEinde);
}

TEST(DxfSchrijver, DoelDatNietKan) {
  testsupport::Omgeving omgeving;
  kb_naar_acad::Dxf_schrijver d;
  d.doelbestand = omgeving.pad("weg/x.dxf");
  EXPECT_FALSE(testsupport::foutmelding([&] { d.begin_tekening(); }).empty());
  EXPECT_FALSE(d.bestand_open());
  // A target that cannot be replaced keeps what it was; the failure reaches the caller.
  std::filesystem::create_directories(omgeving.pad("map.dxf"));
  d.doelbestand = omgeving.pad("map.dxf");
  // A folder in the target's place stops the drawing only at the close, when the finished file has
  // to take that name.
  d.begin_tekening();
  EXPECT_FALSE(testsupport::foutmelding([&] { d.sluit_tekening(); }).empty());
  EXPECT_TRUE(std::filesystem::is_directory(d.doelbestand));
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
}

TEST(DxfSchrijver, Vulling) {
  testsupport::Omgeving omgeving;
  kb_naar_acad::Dxf_schrijver d;
  d.doelbestand = omgeving.pad("v.dxf");
  d.begin_tekening();
  std::string x = "100", y = "200";
  // Size 8 puts the rim 4 from the centre. The point at 45 degrees lies 4 × 0.7071 = 2.828 along
  // both axes, hence 97.17 and 202.83. Each band has eight traces in its own colour.
  d.vul_putsymbool("Vul", x, y, 8, 1, 2);
  auto rs = dxf_test::records(d.inhoud());
  ASSERT_EQ(rs.size(), 16u);
  // A trace has four corners, groups 10 to 13 with 20 to 23; a triangle repeats its third corner
  // as the fourth.
  const auto hoeken = [](const dxf_test::Record& r) {
    std::vector<std::string> h;
    for (int i = 0; i < 4; ++i) h.push_back(r.waarde(10 + i) + "," + r.waarde(20 + i));
    return h;
  };
  EXPECT_EQ(hoeken(rs[0]), (std::vector<std::string>{"100,200", "96,200", "97.1715728752538,202.828427124746",
                                                     "97.1715728752538,202.828427124746"}));
  EXPECT_EQ(rs[0].waarde(8), "Vul");
  EXPECT_EQ(rs[0].waarde(30), " 0 ");
  EXPECT_EQ(hoeken(rs[8])[0], "96,200");
  // the second band lists its corners from the other side: P3, P2, P1
  EXPECT_EQ(hoeken(rs[9]), (std::vector<std::string>{"102.828427124746,202.828427124746", "100,204",
                                                     "97.1715728752538,202.828427124746",
                                                     "97.1715728752538,202.828427124746"}));
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(rs[i].waarde(62), i < 8 ? " 1 " : " 2 ") << i;

  // No disc, no band; the centre is converted all the same. A centre's own text stays as written.
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  std::string kx = "155000,50", ky = "1";
  const size_t voor = d.inhoud().size();
  d.vul_putsymbool("Vul", kx, ky, 8, 999, 999);
  EXPECT_EQ(d.inhoud().size(), voor);
  EXPECT_EQ(kx, "155000.50");
  // 999 in place of a colour leaves out that band alone, so eight records join the sixteen already
  // there and start at index 16.
  d.vul_putsymbool("Vul", kx, ky, 8, 999, 5);
  rs = dxf_test::records(d.inhoud());
  ASSERT_EQ(rs.size(), 24u);
  // P0, P1, P2: computed coordinates drop the trailing zero, P2 lies on the centre's line
  EXPECT_EQ(rs[16].waarde(10), "154996.5");
  EXPECT_EQ(rs[16].waarde(20), "1");
  EXPECT_EQ(rs[16].waarde(11), "154997.671572875");
  EXPECT_EQ(rs[16].waarde(12), "155000.50");
  EXPECT_EQ(rs[23].waarde(62), " 5 ");
}

TEST(DxfSchrijver, Symbolen) {
  testsupport::Omgeving omgeving;
  struct Geval {
    double soort;
    std::vector<std::string> records;
  };
  // The call below passes colour 4, yet it shows only for kinds outside 1 to 12: the numbered
  // kinds have fixed colours. 2.5 is not rounded to a neighbouring kind.
  const std::vector<Geval> gevallen = {
      {1, {"LINE 7", "LINE 7", "LINE 7", "CIRCLE 5"}},
      {2, {"LINE 7", "LINE 7", "LINE 7", "LINE 7", "TRACE 7"}},
      {3, {"CIRCLE 7", "TRACE 7"}},
      {4, {"LINE 7", "LINE 7", "LINE 7"}},
      {5, {"LINE 7", "LINE 7", "LINE 7", "LINE 7"}},
      {6, {"CIRCLE 6"}},
      {7, {"CIRCLE 3"}},
      {8, {"LINE 7", "LINE 7", "LINE 7", "CIRCLE 5"}},
      {9, {"CIRCLE 2"}},
      {10, {"CIRCLE 3"}},
      {11, {"LINE 1", "LINE 1", "LINE 1", "LINE 1"}},
      {12, {"CIRCLE 1"}},
      {999, {"CIRCLE 4"}},
      {0, {"CIRCLE 4"}},
      {13, {"CIRCLE 4"}},
      {2.5, {"CIRCLE 4"}},
  };
  for (const Geval& g : gevallen) {
    kb_naar_acad::Dxf_schrijver d;
    d.doelbestand = omgeving.pad("s.dxf");
    d.begin_tekening();
    d.teken_putsymbool("S", "100", "200", 2, 4, g.soort);
    const auto rs = dxf_test::records(d.inhoud());
    EXPECT_EQ(dxf_test::soorten(rs), g.records) << g.soort;
    const bool gestippeld = g.soort == 3 || g.soort == 999 || g.soort == 0 || g.soort == 13 || g.soort == 2.5;
    for (const auto& r : rs)
      if (r.soort == "CIRCLE") {
        EXPECT_EQ(r.waarde(6), gestippeld ? "ACAD_ISO07W100" : "") << g.soort;
        // The line type (6) comes before the layer (8), so the first group tells a dotted circle
        // from a plain one.
        EXPECT_EQ(r.groepen.front().first, gestippeld ? 6 : 8);
      }
  }

  kb_naar_acad::Dxf_schrijver d;
  d.doelbestand = omgeving.pad("s.dxf");
  d.begin_tekening();
  // Size 2 gives kind 1 a radius of 5: the upper corners lie 5 × cos 30° = 4.33 to either side and
  // 5 × sin 30° = 2.5 up, the lowest point 5 down at 195.
  d.teken_putsymbool("S", "100", "200", 2, 7, 1);
  auto rs = dxf_test::records(d.inhoud());
  const auto lijn = [](const dxf_test::Record& r) {
    return r.waarde(10) + "," + r.waarde(20) + "-" + r.waarde(11) + "," + r.waarde(21);
  };
  EXPECT_EQ(lijn(rs[0]), "95.6698729810778,202.5-104.330127018922,202.5");
  EXPECT_EQ(lijn(rs[1]), "95.6698729810778,202.5-100,195");
  EXPECT_EQ(lijn(rs[2]), "100,195-104.330127018922,202.5");
  EXPECT_EQ(rs[3].waarde(40), "5");
  // The drawing is still open, so this symbol's records start at index 4. Kind 8 has the shape of
  // kind 1, but radius 1 for the same size.
  d.teken_putsymbool("S", "155000.50", "200", 2, 7, 8);
  rs = dxf_test::records(d.inhoud());
  EXPECT_EQ(lijn(rs[4]), "154999.633974596,200.5-155001.366025404,200.5");
  EXPECT_EQ(lijn(rs[5]), "154999.633974596,200.5-155000.5,199");
  EXPECT_EQ(rs[7].waarde(10), "155000.50");
  EXPECT_EQ(rs[7].waarde(40), "1");
  d.teken_putsymbool("S", "0", "0", 2, 7, 2);
  rs = dxf_test::records(d.inhoud());
  // The trace of kind 2 comes last: it starts 5 left of the centre and reaches 0.2 above and below
  // it.
  EXPECT_EQ(rs.back().waarde(10) + " " + rs.back().waarde(21) + " " + rs.back().waarde(23), "-5 0.2 -0.2");
}

}  // namespace
