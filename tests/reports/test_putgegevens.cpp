/*
 * Compares the lines of a manhole's data block as plain values, without printing a sheet. Each
 * test fills manhole fields and header fields, passes both to putgegevens_regels with the choice
 * of standard, and checks the order, codes, labels and values that come back. The result depends
 * on the report language in the shared Module1 state, so the checks in another language come last.
 */
#include <gtest/gtest.h>

#include "core/meldingen.h"
#include "core/module1.h"
#include <algorithm>
#include "rapport_instellingen.h"
#include "reports/putgegevens.h"
#include "reports/strengblad.h"

namespace {

using Rapport::Putgegevensregel;

std::vector<std::string> codes(const std::vector<Putgegevensregel>& regels) {
  std::vector<std::string> c;
  for (const auto& r : regels) c.push_back(r.code);
  return c;
}

class Putgegevenstest : public ::testing::Test {
 protected:
  void SetUp() override {
    rapport_instellen();
    // The blanks around the standard and around A7 must be gone in the printed lines; of "K1/K2"
    // only the part before the slash ends up in a file reference.
    alg[0] = " NBN EN 13508-2 ";
    alg[5] = "K1/K2";
    alg[7] = " A7 ";
  }
  testsupport::Omgeving o;
  Rapport::Putvelden put{};
  Rapport::Algvelden alg{};
};

TEST_F(Putgegevenstest, LegeVeldenInBeideStandaarden) {
  // The text that stands for an empty field, so a line is kept and not left out when its field has
  // no value.
  const std::string leeg = Module1::melding(317);
  const auto nbn = Rapport::putgegevens_regels(put, alg, true);
  ASSERT_EQ(nbn.size(), 40u);
  const std::vector<std::string> begin = {"CAA", "CAB", "CAJ", "CAL", "CAO", "CAP", "CAQ", "CAR", "CAS", "CBA", "CBC"};
  const auto nbn_codes = codes(nbn);
  EXPECT_EQ(std::vector<std::string>(nbn_codes.begin(), nbn_codes.begin() + 11), begin);
  EXPECT_EQ(nbn.back().code, "CCU");
  EXPECT_EQ(nbn[38].code, "CDE");
  // the standard line after the drawing number: the file's standard, no empty rule
  EXPECT_EQ(nbn[9].waarde, "NBN EN 13508-2");
  EXPECT_EQ(nbn[9].label, Rapport::veldlabel("@labels_rapport", 0));
  for (std::size_t i = 0; i < nbn.size(); ++i) {
    if (i == 9) continue;
    EXPECT_EQ(nbn[i].waarde, leeg) << nbn[i].code;
  }
  EXPECT_EQ(nbn[0].label, "Knooppunt referentie");

  // Under NEN the standard's own line and 25 others drop out, 40 lines becoming 14, while the
  // order of the remaining codes is unchanged.
  const auto nen = Rapport::putgegevens_regels(put, alg, false);
  const std::vector<std::string> nen_codes = {"CAA", "CBC", "CBF", "CCA", "CCB", "CCC", "CCD",
                                              "CCM", "CCO", "CCP", "CCQ", "CCR", "CDE", "CCU"};
  EXPECT_EQ(codes(nen), nen_codes);
  for (const auto& r : nen) EXPECT_EQ(r.waarde, leeg) << r.code;
}

TEST_F(Putgegevenstest, WaardenKeuzelijstenEnVerwijzingen) {
  put[0] = "22D0210   ";
  put[1] = "999.999/999";
  put[3] = "A";
  put[6] = "Q";  // not in its list
  put[9] = "Z ";
  put[16] = " 12 ";
  put[17] = "3";
  put[24] = "xxxxxx";
  struct Geval {
    bool nbn;
    std::string code, waarde;
  };
  // Both filler values, "999.999/999" in field 1 and "xxxxxx" in field 24, are printed as this one
  // text.
  const std::string nieuw = Module1::melding(318);
  const std::vector<Geval> gevallen = {
      {true, "CAA", "22D0210"},
      {true, "CAB", nieuw},
      {true, "CAL", "A-Weg"},
      {true, "CAQ", "Q"},
      {true, "CBC", "Z-Anders gevolgd door CDE"},
      {false, "CBC", "Anders gevolgd door CDE"},
      {true, "CBN", "PS_A7_K1_12"},
      {true, "CBO", "VS_A7_K1_3"},
      {true, "CCL", nieuw},
  };
  const auto nbn = Rapport::putgegevens_regels(put, alg, true);
  const auto nen = Rapport::putgegevens_regels(put, alg, false);
  for (const auto& g : gevallen) {
    const auto& regels = g.nbn ? nbn : nen;
    const auto it = std::find_if(regels.begin(), regels.end(), [&](const auto& r) { return r.code == g.code; });
    ASSERT_NE(it, regels.end()) << g.code;
    EXPECT_EQ(it->waarde, g.waarde) << g.code << g.nbn;
  }
  // an empty inspector and company code leaves its part of the reference empty
  alg[5] = "";
  EXPECT_EQ(Rapport::putgegevens_regels(put, alg, true)[17].waarde, "PS_A7__12");
  // the report language's text and label
  Module1::state().taal = 2;
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" would
  // become part of the number.
  EXPECT_EQ(Rapport::put_keuzewaarde(3, "A", false), "Chauss\xE9" "e");
  EXPECT_EQ(Rapport::putgegevens_regels(put, alg, false)[0].label, "R\xE9" "f\xE9" "rence du n\x9C" "ud");
}

}  // namespace
