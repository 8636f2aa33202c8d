/*
 * Checks how one observation becomes the texts of a row in the manhole table, and how the table's
 * captions land on paper. Most tests build a sparse row, pass it to putregel or the quantification
 * functions with the standard chosen, and compare the parts returned. The last one draws the
 * heading through the shared printer and sheet objects and reads the finished PDF back. The
 * fixture puts a decimal comma and three code table entries into shared state, on which the
 * expected texts rest.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/pdf_lezen.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "rapport_instellingen.h"
#include "reports/putrij.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"

namespace {

// Builds a table row from cell numbers and texts; cells that are not named keep their default
// value, so a test shows just the cells that matter to it.
Module1::Tabelrij rij(std::map<int, std::string> cellen) {
  Module1::Tabelrij r{};
  for (const auto& [c, t] : cellen) r[static_cast<std::size_t>(c)] = platform::Waarde(t);
  return r;
}

class Putrijtest : public ::testing::Test {
 protected:
  void SetUp() override {
    rapport_instellen();
    Module1::state().decimaalteken = ",";
    // Column 11 holds the code that is looked up, and the text column moves with its length: 3 for
    // the main code, 4 for the first characterisation, 5 for the second. DCIAB therefore needs all
    // three entries, DCI, DCIA and DCIAB.
    auto& ct = Module1::codetabel();
    ct.rijen[0][11] = "DCI";
    ct.rijen[0][3] = "xxInlaat";
    ct.rijen[1][11] = "DCIA";
    ct.rijen[1][4] = "A=Rond";
    ct.rijen[2][11] = "DCIAB";
    ct.rijen[2][5] = "B=Open";
  }
  testsupport::Omgeving o;
};

TEST_F(Putrijtest, AfstandenBijHetVerticaleReferentiepunt) {
  struct Geval {
    std::string veld9;
    bool nbn;
    std::string b, e;
    std::string pijl, begin;
    // Without a value when begin and end are equal, so that a single point prints one distance and
    // not the same one twice.
    std::optional<std::string> eind;
    double keer;
  };
  // With "A" under NBN the distances are counted from the other end: 7.5 becomes 10 - 7.5 = 2,50.
  // A stretch also swaps its ends, 1.5 to 4 giving 10 - 4 = 6,00 and 10 - 1.5 = 8,50, so the
  // smaller distance still comes first. The arrow follows field 9 alone, the reversal needs the
  // standard as well.
  const std::vector<Geval> gevallen = {
      {"A", true, "7.5", "7.5", "^", "2,50", std::nullopt, 10},
      {"A", true, "1.5", "4", "^", "6,00", "8,50", 10},
      // NEN 3399: reversing against 0 would print 0,00 for every row
      {"A", false, "7.5", "7.5", "^", "7,50", std::nullopt, 0},
      {"A", false, "1.5", "4", "^", "1,50", "4,00", 0},
      {"B", true, "7.5", "7.5", "v", "7,50", std::nullopt, 0},
      {"", false, "1.5", "4", "v", "1,50", "4,00", 0},
  };
  for (const auto& g : gevallen) {
    // No case expects 3, so the check on keer passes only when putregel has written it, also where
    // nothing is reversed.
    double keer = 3;
    const auto p = Rapport::putregel(rij({{0, g.b}, {1, g.e}, {2, "DCIAB"}}), g.veld9, g.nbn, "1", keer);
    EXPECT_EQ(p.pijl, g.pijl) << g.veld9 << g.nbn << g.b;
    EXPECT_EQ(p.afstand.begin, g.begin) << g.veld9 << g.nbn << g.b;
    EXPECT_EQ(p.afstand.eind, g.eind) << g.veld9 << g.nbn << g.b;
    EXPECT_EQ(keer, g.keer);
  }
}

TEST_F(Putrijtest, EenhedenVanDeKwantificeringen) {
  struct Geval {
    std::string code, v, w;
    std::optional<std::string> k1;
    std::string k2;  // under NBN on line 2
  };
  // The code picks the unit, sometimes down to its fourth character: DAJC prints 4 mm and DAJD
  // nothing. Two values share one text, as 150|200 mm, or each take their own unit, as 5 %|20 ppm.
  // DCO uses just the second value, so its first text is absent although v is filled. Empty values
  // give no bare unit, and an unlisted code such as DXX gives nothing.
  const std::vector<Geval> gevallen = {
      {"DAA", "5", "", "5 % B", ""},
      {"DDE", "5", "", "5 % H", ""},
      {"DBE", " 12 ", "", "12 mm", ""},
      {"DAI", "3", "", "3 % A", ""},
      {"DAJC", "4", "", "4 mm", ""},
      {"DAJD", "4", "", std::nullopt, ""},
      {"DAQ", "2", "", "2 st.", ""},
      {"DCA", "150", "200", "150|200 mm", "200"},
      {"DCG", "150", "200", "150|200 mm", "200 mm"},
      {"DCI", "600", "800", "B= 600| H= 800 mm", "800 mm"},
      {"DCO", "1", "9", std::nullopt, "9 mm"},
      {"DDF", "5", "20", "5 %|20 ppm", "20 ppm"},
      {"DDF", "", "", std::nullopt, ""},
      {"DXX", "5", "5", std::nullopt, ""},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(Rapport::put_kwantificering1(g.code, g.v, g.w), g.k1) << g.code;
    EXPECT_EQ(Rapport::put_kwantificering2(g.code, g.w), g.k2) << g.code;
  }
}

TEST_F(Putrijtest, KlasseOfKwantificeringOnderRegelEen) {
  // Filled with both a class (cell 3) and quantifications (cells 17 and 18), so that the setting
  // and the standard alone decide which of them is printed.
  const auto r = rij({{0, "1"}, {1, "1"}, {2, "DCIAB"}, {3, "2"}, {17, "600"}, {18, "800"}});
  double keer = 0;
  struct Geval {
    bool nbn;
    std::string putten_en;
    std::optional<Rapport::Putsubtekst> sub;
  };
  const std::vector<Geval> gevallen = {
      {false, "0", Rapport::Putsubtekst{33, true, "2"}},
      {false, "1", Rapport::Putsubtekst{42, true, "B= 600| H= 800 mm"}},
      {false, "7", std::nullopt},
      // under NBN on line 1, where the header captions it, whatever the setting
      {true, "0", Rapport::Putsubtekst{42, false, "B= 600| H= 800 mm"}},
  };
  for (const auto& g : gevallen) {
    const auto p = Rapport::putregel(r, "", g.nbn, g.putten_en, keer);
    // Must stop the test on a difference, since the lines below dereference p.sub.
    ASSERT_EQ(p.sub.has_value(), g.sub.has_value()) << g.putten_en;
    if (!g.sub) continue;
    EXPECT_EQ(p.sub->kolom, g.sub->kolom);
    EXPECT_EQ(p.sub->onder, g.sub->onder);
    EXPECT_EQ(p.sub->tekst, g.sub->tekst);
  }
  // a class code beginning with "A" gets its class too; class 0 prints nothing
  auto a = rij({{0, "1"}, {1, "1"}, {2, "AEC"}, {3, "3"}});
  EXPECT_EQ(Rapport::putregel(a, "", false, "0", keer).sub->tekst, "3");
  // Class 0 still returns a sub-text, but an empty one; that differs from the absent one an
  // unknown setting gives.
  a[3] = platform::Waarde("0");
  EXPECT_EQ(Rapport::putregel(a, "", false, "0", keer).sub->tekst, "");

  // The cases above pass the choice in directly; here it has to come back from the saved settings.
  platform::SaveSetting(Module1::kApp, "frm_waar_data", "Putten_en", "0");
  EXPECT_EQ(Rapport::putten_en(), "0");
}

TEST_F(Putrijtest, TekstenVanDeRegel) {
  auto r = rij({{0, "1"}, {1, "2"}, {2, "DCIAB"}, {3, "2"}, {4, "3"}, {5, "5"}, {10, "put1.mpg  "}, {11, "F1"},
                {12, " 2012-01-31_007xyz"}, {13, "C"}, {14, "00:01:02"}, {15, "los"}, {19, "A"}, {22, "F"}});
  double keer = 0;
  auto p = Rapport::putregel(r, "", false, "1", keer);
  EXPECT_EQ(p.hoofdcode, "DCI");
  EXPECT_EQ(p.omschrijving, "Inlaat");
  EXPECT_EQ(p.putdeel, "C-F");
  EXPECT_EQ(p.klok, "3-5");
  // The name goes to capitals and loses its extension, but the blanks behind it stay.
  EXPECT_EQ(p.video, "VS_PUT1  ");
  EXPECT_EQ(p.foto, "F1");
  // Both photo names are joined, each with its own prefix; the second loses its leading blank and
  // everything from the underscore on.
  EXPECT_EQ(p.fototekst, "PS_F1 - PS_2012-01-31");
  EXPECT_TRUE(p.voeg);
  EXPECT_EQ(p.tijd, "00:01:02");
  EXPECT_EQ(p.karakterisering, "Rond");
  EXPECT_EQ(p.klasseregel, "B=Open");
  EXPECT_EQ(p.regel4, Module1::melding(267) + " los");
  EXPECT_EQ(p.doorlopend, "");
  // NBN prints the characterisation whole; the continuous label is there
  r[6] = platform::Waarde("3");
  r[20] = platform::Waarde("A");
  EXPECT_EQ(Rapport::putregel(r, "", true, "1", keer).karakterisering, "A=Rond");
  // The letter of cell 20 comes before the number of cell 6, padded to two digits: "A" and "3"
  // give A03.
  EXPECT_EQ(Rapport::putregel(r, "", true, "1", keer).doorlopend, "A03");

  // missing texts, no video or photo, no class under NEN, one component
  auto leeg = rij({{0, "1"}, {1, "1"}, {2, "DZZZZ"}, {10, "   "}, {13, "D"}});
  p = Rapport::putregel(leeg, "", false, "1", keer);
  EXPECT_EQ(p.omschrijving, "????");
  EXPECT_FALSE(p.karakterisering);
  EXPECT_EQ(p.klasseregel, "??????");
  EXPECT_EQ(p.video, "");
  EXPECT_EQ(p.fototekst, "");
  EXPECT_EQ(p.putdeel, "D");
  EXPECT_FALSE(p.voeg);
  EXPECT_EQ(Rapport::putregel(leeg, "", true, "1", keer).karakterisering, "??????");
  // With a class the NEN row does have a characterisation, and its missing text now shows as four
  // question marks, against six under NBN.
  leeg[3] = platform::Waarde("1");
  EXPECT_EQ(Rapport::putregel(leeg, "", false, "1", keer).karakterisering, "????");
  // A code of three characters carries no characterisation, so these lines are absent and not
  // filled with question marks.
  leeg[2] = platform::Waarde("DAB");
  EXPECT_FALSE(Rapport::putregel(leeg, "", false, "1", keer).klasseregel);
  EXPECT_FALSE(Rapport::putregel(leeg, "", true, "1", keer).karakterisering);

  // a repaired row is printed, a generated one is not
  EXPECT_FALSE(Rapport::putrij_overslaan(rij({{15, "x"}, {23, "%"}})));
  EXPECT_TRUE(Rapport::putrij_overslaan(rij({{15, "Generated by programm 1"}})));
}

TEST_F(Putrijtest, KolomkoppenVanDePuttabel) {
  auto& s = Module1::state();
  for (const int systeem : {0, 1}) {
    s.inspectiesysteem = systeem;
    // A language other than Dutch, to show that the NEN captions do not follow it whereas the NBN
    // ones come from the message table.
    s.taal = 2;
    const std::string pdf = testsupport::pdf_pad(o.map(), "putkop" + std::to_string(systeem) + ".pdf");
    auto& pr = platform::printer();
    pr.job_openen(platform::Afdrukdoel{{}, pdf});
    if (systeem == 1) pr.Orientation(2);
    // The sheet draws on this shared pointer, so it is set before kopper and cleared after EndDoc;
    // otherwise later drawing would still aim at the finished job.
    Rapport::uitvoer().uitvoer_object = &pr;
    auto& sb = Rapport::strengblad();
    Rapport::vasten(sb);
    sb.tabel_links = sb.rand_lr;
    sb.regelhoogte = 250;
    sb.teken_breedte = 220;
    sb.tabel_y = 1000;
    Rapport::kopper(sb, Rapport::Bladsoort::put);
    // The heading moves the table down by 2.75 line heights, here from 1000 to 1687.5, which is
    // where the rows go on.
    EXPECT_DOUBLE_EQ(sb.tabel_y, 1000 + 2.75 * 250);
    pr.EndDoc();
    Rapport::uitvoer().uitvoer_object = nullptr;
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    const auto& pg = paginas[0];
    SCOPED_TRACE(pg.tekst());
    if (systeem == 0) {
      // the Dutch captions in every language, the two lines of a caption in one column
      for (const char* t : {"Begin", "Eind", "Omschrijving", "Videoteller", "Kwantificering", "Foto"})
        EXPECT_NE(pg.woord(t), nullptr) << t;
      for (auto [boven, onder] : {std::pair{"Co-", "de"}, {"Klas-", "se"}, {"Put-", "deel"}}) {
        const auto* a = pg.woord(boven);
        const auto* b = pg.woord(onder);
        ASSERT_TRUE(a && b) << boven;
        // The same left edge and a lower top prove that the two halves are stacked in one column
        // and not printed side by side.
        EXPECT_NEAR(a->links, b->links, 1) << boven;
        EXPECT_LT(a->boven, b->boven) << boven;
      }
    } else {
      // the manhole component between the quantifications and the continuous label
      const std::string tekst = pg.tekst();
      // Looked up in the text of the whole page, because a caption may consist of several words.
      for (int m : {315, 316, 312, 310, 282}) EXPECT_NE(tekst.find(Module1::melding(m)), std::string::npos) << m;
    }
  }
}

}  // namespace
