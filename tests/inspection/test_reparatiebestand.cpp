/*
 * Checks the building blocks of the repair file one at a time: which observation codes a set of
 * criteria selects, how a saved selection fills those criteria, and which distances, texts and
 * header come out. The criteria form a table of rows with a code in column 2 and its lowest class
 * in column 1. The distance and text tests walk through a table of cases and print the input of a
 * case that fails. They lean on shared Module1 state, so the decimal sign, the messages and the
 * code table are set before the first call that is checked.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/reparatiebestand.h"
#include "platform/folders.h"

namespace {

using Inspectie::Zoekkriteria;

// Fills the rows from 1 in list order and leaves row 0 as it was constructed. The order matters to
// the caller: for a code listed twice, the earlier row decides.
Zoekkriteria kriteria(std::initializer_list<std::pair<std::string, std::string>> rijen) {
  Zoekkriteria k;
  size_t i = 1;
  for (const auto& [code, klasse] : rijen) {
    k[i][2] = code;
    k[i][1] = klasse;
    ++i;
  }
  return k;
}

TEST(Reparatiebestand, SelectionByLowestClassOfTheFirstMatchingCode) {
  // BAB4B meets row 1, where its class 4 is at least 3. BAB2A meets the same row and fails,
  // although the last row, with class 2, would let it through.
  const Zoekkriteria k = kriteria({{"BAB", "3"}, {"BAJB", "2"}, {"BAF", "99"}, {"BDD", ""}, {"BAB", "2"}});
  struct Geval {
    std::string code;
    bool gekozen;
  } gevallen[] = {
      {"BAB4B", true},  {"BAB5", true},   {"BAB2A", false},  // class 3 ticked selects 3-5, not 2
      {"BAB3", true},                                       // the later BAB row never decides
      {"BAJB2", true},  {"BAJB1", false},                   // a four-letter code takes character 5
      {"BAF5", false},  {"BAJA5", false},                  // no class ticked (99); a code no row has
      {"BDD1", true},   {"BDD", true},                      // an empty lowest class selects every class
      {"BCA3", false},  {"BA", false},  {"", false},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Inspectie::aspect_geselecteerd(g.code, k), g.gekozen) << g.code;
  const Zoekkriteria leeg;
  EXPECT_FALSE(Inspectie::aspect_geselecteerd("BAB4", leeg));
  EXPECT_FALSE(Inspectie::kriteria_geladen(leeg));
  EXPECT_TRUE(Inspectie::kriteria_geladen(k));
}

TEST(Reparatiebestand, SavedSelectionFillsTheLowestClassOfItsRows) {
  // Line 1: group 0 (row 1) class 3, group 8 (row 11) nothing, group 13 (row 27) class 5, and
  // the line ends after group 13; line 3: group 7 (row 43) class 2; line 7: row 49 class 4.
  auto groep = [](int klasse) {
    std::string t;
    // One flag for each of the classes 2 to 5: groep(3) gives "False|True|False|False|". A klasse
    // of 0 equals no j, so all four flags are False, which is read back as "99".
    for (int j = 2; j <= 5; ++j) t += (j == klasse ? "True|" : "False|");
    return t;
  };
  std::string regel1;
  for (int g = 0; g <= 13; ++g) regel1 += groep(g == 0 ? 3 : g == 13 ? 5 : 0);
  std::string regel3;
  for (int g = 0; g <= 7; ++g) regel3 += groep(g == 7 ? 2 : 0);
  const std::string zuk = regel1 + "\r\n1|2|\r\n" + regel3 + "\r\n\r\n\r\n\r\n" + groep(4) + "\r\n";
  Zoekkriteria k;
  k[0][1] = "oud";
  k[50][1] = "oud";
  Inspectie::selectie_inlezen(zuk, k);
  EXPECT_EQ(k[1][1], "3");
  EXPECT_EQ(k[11][1], "99");
  EXPECT_EQ(k[27][1], "5");
  EXPECT_EQ(k[32][1], "99");  // beyond the line's end: every value False
  EXPECT_EQ(k[43][1], "2");
  EXPECT_EQ(k[49][1], "4");
  EXPECT_EQ(k[0][1], "oud");  // rows the selection does not name keep theirs
  EXPECT_EQ(k[50][1], "oud");

  // a file of one short line: the rows it lacks count as no class ticked
  Inspectie::selectie_inlezen("True|", k);
  // The single flag is the class 2 flag of row 1. Since k still holds the first selection, this
  // also shows that row 49 loses its "4" and does not keep it.
  EXPECT_EQ(k[1][1], "2");
  EXPECT_EQ(k[2][1], "99");
  EXPECT_EQ(k[49][1], "99");
}

TEST(Reparatiebestand, DistancesFromTheManholeMeasuredFrom) {
  Module1::state().decimaalteken = ",";
  struct Geval {
    std::string begin, eind, kant, lengte;
    std::string vanaf, b, e;
  } gevallen[] = {
      {"12.30", "13.00", "2", "  50.00", "P2", "37.7", "37"},
      {"12,30", "13", "1", "50.00", "P1", "12.3", "13"},
      {"400.5", "1000.25", "1", "", "P1", "400.5", "1000.25"},  // beyond 327.67 m
      {"0.5", "50.00", "2", "50.00", "P2", "49.5", "0"},
      {"0.125", "0.375", "1", "", "P1", "0.12", "0.38"},        // whole centimetres, half to even
      {"12.30", "13.00", "", "50.00", "", "12.3", "13"},        // no side: no manhole, as recorded
      {"12.30", "13.00", "3", "50.00", "", "12.3", "13"},
  };
  for (const auto& g : gevallen) {
    // For side 2 the distances count back from the pipe length: 50.00 - 12.30 gives 37.7 and 50.00
    // - 13.00 gives 37. Begin and end are not swapped, so the begin may be the larger one. The
    // results have a point and no trailing zeros, even with a comma as decimal sign.
    const auto v = Inspectie::aspectvelden("BDD2", g.begin, g.eind, g.kant, "", "", "P1", "P2", g.lengte, false);
    EXPECT_EQ(v[0], g.vanaf) << g.begin << " " << g.kant;
    EXPECT_EQ(v[1], "BDD2");
    EXPECT_EQ(v[5], g.b) << g.begin << " " << g.kant;
    EXPECT_EQ(v[6], g.e) << g.eind << " " << g.kant;
  }
}

TEST(Reparatiebestand, TextsFromTheCodeTable) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  auto& t = Module1::codetabel().rijen;
  // Column 11 holds the code and columns 3, 4 and 5 the texts for main code, explanation and
  // class. BAJA5 thus draws on three rows: BAJ, BAJA and BAJA5.
  auto rij = [&](size_t i, const std::string& code, const std::string& k3, const std::string& k4, const std::string& k5) {
    t[i][11] = code, t[i][3] = k3, t[i][4] = k4, t[i][5] = k5;
  };
  rij(0, "BAJ", "Verschuiving", "", "");
  rij(1, "BAJA", "", "Axiaal", "");
  rij(2, "BAJA5", "", "", "5=Open");
  rij(3, "BAJC", "", "Hoekverdraaiing", "");
  rij(4, "BAJC3", "", "", "3=Hoek");
  rij(5, "BCA", "Aansluiting", "", "");
  rij(6, "BCAEA", "", "Inlaat", "A=klein");
  rij(7, "AEA", "Leidingnaam", "", "");
  struct Geval {
    std::string code, kwant1, kwant2;
    bool stationair;
    std::string hoofd, toelichting, klasse;
  } gevallen[] = {
      {"BAJA5", " 12 ", "", true, "Verschuiving", "Axiaal", "5=" + Module1::melding(166) + " Meetwaarde: 12 mm"},
      {"BAJA5", "0", "", true, "Verschuiving", "Axiaal", "5=" + Module1::melding(166)},
      {"BAJA5", "12", "", false, "Verschuiving", "Axiaal", "5=Open Meetwaarde: 12 mm"},
      {"BAJC3", "7", "", false, "Verschuiving", "Hoekverdraaiing", "3=Hoek Meetwaarde: 7"},
      {"BCAEA", " 150", "200 ", false, "Aansluiting  150 / 200 mm", "Inlaat", "A=klein"},  // the five-letter row
      {"BCAEA", " ", "200", false, "Aansluiting", "Inlaat", "A=klein"},
      {"AEAX", "Riool 3", "", false, "Leidingnaam", "Riool 3", "??????"},
      {"XYZ1", "", "", false, "??????", "??????", "??????"},
  };
  for (const auto& g : gevallen) {
    // With a stationary camera, message 166 replaces the table's class text after "5=". A value of
    // 0 adds no measured value, and for BCAEA a blank first value drops the second as well.
    const auto a = Inspectie::aspectteksten(g.code, g.kwant1, g.kwant2, g.stationair);
    EXPECT_EQ(a.hoofdcode, g.hoofd) << g.code;
    EXPECT_EQ(a.toelichting, g.toelichting) << g.code;
    EXPECT_EQ(a.klasse, g.klasse) << g.code << " " << g.kwant1;
  }
}

TEST(Reparatiebestand, HeaderOfTwentyFieldsWithoutAClosingTab) {
  const std::string kop = Inspectie::reparatiekop();
  // A tab after the last name would make splitsen return a 21st, empty field.
  EXPECT_EQ(Module1::splitsen(kop, '\t').size(), 20u);
  EXPECT_EQ(kop.rfind("ID\tBeginknoop\t", 0), 0u);
  EXPECT_EQ(kop.substr(kop.size() - 14), "\tAspect eind\r\n");
}

}  // namespace
