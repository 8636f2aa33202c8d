#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/toelichting.h"
#include "kleine_bestanden.h"
#include "platform/folders.h"

using namespace kleine_bestanden;

namespace {

// The shipped tables: NEN 3399 in Dutch or NBN EN 13508-2 in Flemish, crawler or stationary camera.
struct Tabellen {
  testsupport::Omgeving o;
  Tabellen(int systeem, const std::string& methode = "B") {
    platform::programmamap_instellen(KV_DATA_DIR);
    auto& s = Module1::state();
    s.inspectiesysteem = systeem;
    s.taal = systeem == 0 ? 1 : 5;
    s.taal_inspectie = s.taal;
    s.sufrib21 = true;
    Module1::records().alg_waarden[4] = methode;
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    Module1::labels_riool_laden();
  }
};

struct Waar {
  std::string code{}, kar1{}, kar2{}, kwan1{}, kwan2{}, deel{}, kar3{}, opmerking{}, foto{};
};

std::vector<std::string> regels(const Waar& w) {
  Module1::Waarrecord r;
  r.waar_regelsoort = "*WAAR";
  r.waar_afstand = "1.00";
  r.waar_putonderdeel = w.deel;
  r.waar_hoofdcode = w.code;
  r.waar_kar1 = w.kar1;
  r.waar_kar2 = w.kar2;
  r.waar_kwan1 = w.kwan1;
  r.waar_kwan2 = w.kwan2;
  r.waar_kar3 = w.kar3;
  r.waar_opmerking = w.opmerking;
  r.waar_foto = w.foto;
  const std::string regel = Module1::waarregel_samenstellen(r);
  const auto t = Inspectie::waarnemingtoelichting("1.00  : " + w.code + w.kar1 + w.kar2, regel);
  EXPECT_TRUE(t.getoond);
  std::vector<std::string> uit;
  for (std::string_view r : Module1::splitsen_views(t.tekst, '\n')) {
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    uit.emplace_back(r);
  }
  return uit;
}

using Regels = std::vector<std::string>;

TEST(Toelichting, ObservationsUnderNen) {
  Tabellen t(0);
  const std::string m166 = Module1::melding(166), m167 = Module1::melding(167);
  const Regels baj{"Leiding", "Structurele toestand", "J=Verschoven verbinding", "A=Axiale verschuiving (open voeg)"};
  auto plus = [](Regels a, const Regels& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // BAJA with a measured value: the value with its unit, trimmed; then the (blank) remark's empty line
  EXPECT_EQ(regels({"BAJ", "A", "", "12"}), plus(baj, {"Meetwaarde: 12 mm", ""}));
  // BAH "C" is read as "D"
  EXPECT_EQ(regels({"BAH", "C"})[3], "4=Beschadigde aansluitleiding");
  // BAF by its group letter: "B" stands for "A"; "K" for none
  EXPECT_EQ(regels({"BAF", "B", "A"}), (Regels{"Leiding", "Structurele toestand", "F=Oppervlakteschade",
                                               "2=Ruwheid, afschilfering, zichtbaar toeslagmateriaal of corrosieproducten",
                                               "A=Mechanische oorzaak", ""}));
  EXPECT_EQ(regels({"BAF", "K", "A"}), (Regels{"Leiding", "Structurele toestand", "F=Oppervlakteschade", ""}));
  // BAJC: the measured value without a unit after characterisation 3
  const Regels bajc = regels({"BAJ", "C", "", "5"});
  EXPECT_EQ(bajc[bajc.size() - 2], "Meetwaarde: 5");
  // BCA: both values
  const Regels bca = regels({"BCA", "A", "", "150", "100"});
  EXPECT_NE(std::find(bca.begin(), bca.end(), "Meetwaarde: 150/100 mm"), bca.end());
  // a blank or non-numeric value counts as 0: no measured-value line
  EXPECT_EQ(regels({"BCA", "A", "", "abc", "100"}), regels({"BCA", "A", "", "", "100"}));
  // a manhole part
  EXPECT_EQ(regels({"DAB", "A", "", "", "", "C"})[0], "Put: C= Schacht");
  EXPECT_EQ(regels({"DAB", "A", "", "", "", " "})[0], "Put");
  EXPECT_EQ(regels({"BAB", "A", "", "", "", "C"})[0], "Leiding");
  // a remark ends the text
  EXPECT_EQ(regels({"BAB", "A", "", "", "", "", "", "  scheur bij de voeg  "}).back(), "scheur bij de voeg");

  // a code that the table does not hold: the groups found
  EXPECT_EQ(regels({"BXX"}), (Regels{"Leiding", ""}));
  // no ":" in the caption: nothing to show
  EXPECT_FALSE(Inspectie::waarnemingtoelichting("geen dubbele punt", "*WAAR|1").getoond);
  // a short line reads its missing fields as empty
  EXPECT_EQ(Inspectie::waarnemingtoelichting("1: BAB", "*WAAR|1|1| |  |R|BAB").tekst,
            "Leiding\r\nStructurele toestand\r\nB=Scheur");
}

TEST(Toelichting, StationaryCameraClassTexts) {
  Tabellen t(0, "C");
  const std::string m166 = Module1::melding(166), m167 = Module1::melding(167);
  EXPECT_EQ(regels({"BAJ", "A", "", "12"})[4], m166);
  EXPECT_EQ(regels({"BAJ", "A", "", "0", "3"})[4], m166);
  EXPECT_EQ(regels({"BAJ", "A", "", "0", "0"})[4], m167);
}

TEST(Toelichting, ObservationsUnderNbn) {
  Tabellen t(1);
  // each letter has its own row: BAH "C" and BAF "B" stand as they are
  EXPECT_EQ(regels({"BAH", "C"})[3], "C=Volledig open aansluiting");
  EXPECT_EQ(regels({"BAF", "B", "A"})[3], "B=Afschilfering");
  EXPECT_EQ(regels({"BAF", "B", "A"})[4], "A=Mechanische oorzaak");
}

TEST(Toelichting, PipeAndManholeRows) {
  Tabellen t(0);
  std::string p = put("P1");
  auto velden = Module1::splitsen(p, '|');
  velden[19] = "B";
  velden[22] = "AG";
  velden[20] = " 800";
  velden[21] = "600 ";
  std::string regel = velden[0];
  for (size_t i = 1; i < velden.size(); ++i) regel += "|" + velden[i];
  const auto putregels = Module1::splitsen(Inspectie::rijtoelichting(regel), '\n');
  ASSERT_GE(putregels.size(), 7u);
  EXPECT_EQ(putregels[3], "Beton\r");
  EXPECT_EQ(putregels[4], "Rechthoekig\r");
  EXPECT_EQ(putregels[5], " 800 / 600 \r");
  EXPECT_EQ(putregels[6], " \r");  // a manhole always ends with a line holding one blank

  const std::string s = Inspectie::rijtoelichting(streng("R1", "P1", "P2"));
  EXPECT_TRUE(s.ends_with("Video: " + std::string(15, ' ') + "\r\n")) << s;  // a blank remark adds no line
  EXPECT_NE(s.find("\r\nLindelaan\r\n"), std::string::npos);
  EXPECT_NE(s.find(Module1::tabellen().label_streng + ": "), std::string::npos);

  // the whole list counts: an entry after the 26th shows its text
  auto& lijst = Module1::tabellen().codelijsten_riool[28];
  lijst[27] = {"Ander materiaal", "ZZ"};
  std::string z = streng("R1", "P1", "P2");
  auto zv = Module1::splitsen(z, '|');
  zv[29] = "ZZ";
  z = zv[0];
  for (size_t i = 1; i < zv.size(); ++i) z += "|" + zv[i];
  EXPECT_NE(Inspectie::rijtoelichting(z).find("\r\nAnder materiaal\r\n"), std::string::npos);

  // deleted rows: only the district, as it stands; short lines read as empty
  EXPECT_EQ(Inspectie::rijtoelichting("$PUT|P1|x|y|z|Noord   |q"), "Noord   ");
  EXPECT_EQ(Inspectie::rijtoelichting("$RIOO|R1"), "");
  EXPECT_EQ(Inspectie::rijtoelichting("*PUT|P1"), "\r\n\r\n\r\n\r\n\r\n / \r\n \r\n");
}

}  // namespace
