#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "platform/boom.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "reports/maatregeladvies.h"

namespace {

using namespace Rapport;

// A matrix row: main code letters, characterisations 1-3, lowest class, and the cell at column 17.
std::vector<std::string> mrij(std::string a, std::string b, std::string c, std::string k1, std::string k2,
                              std::string k3, std::string klasse, std::string maatregel) {
  std::vector<std::string> r(kMatrixKolommen);
  r[0] = a, r[1] = b, r[2] = c, r[3] = k1, r[4] = k2, r[5] = k3, r[6] = klasse, r[17] = maatregel;
  return r;
}

TEST(Maatregeladvies, MatrixRowsAgainstAnObservation) {
  Beslismatrix m;
  m.push_back(mrij("B", "A", "F", "A", "-", "*", "3", "X"));  // 0: no "x"
  m.push_back(mrij("B", "A", "F", "A", "-", "", "3", " x"));  // 1: no "x" either
  m.push_back(mrij("B", "A", "F", " A ", "", "*", "3", "x"));  // 2
  m.push_back(mrij("B", "A", "F", "-", "-", "-", "-", "x"));   // 3: every BAF
  m.push_back(mrij("B", "A", "", "*", "*", "*", "2", "x"));    // 4: a two-letter code
  m.push_back(mrij("B", "B", "A", "C", "D", "E", "4", "x"));   // 5
  struct Geval {
    const char *code, *kar1, *kar2, *kar3, *klasse;
    int rij;
  } gevallen[] = {
      {"BAF", "A    ", "  ", " ", "3", 2},  // rows 0 and 1 fail on their measure cells
      {"BAF", "A    ", "  ", " ", "4", 2},  // class above the lowest
      {"BAF", "A    ", "  ", " ", "2", 3},  // class too low for row 2, wildcards catch it
      {"BAF", "AB   ", "  ", " ", "", 3},   // a longer characterisation only passes a wildcard
      {"BA ", "Z    ", "  ", " ", "2", 4},  {"BA ", "Z    ", "  ", " ", "", -1},  // no class is 0
      {"BBA", "C    ", "D ", "E", "4", 5},  {"BBA", "C    ", "D ", "E", "3", -1},
      {"BBA", "C    ", "X ", "E", "4", -1}, {"BXX", "A    ", "  ", " ", "4", -1},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(beslismatrix_zoeken(m, g.code, g.kar1, g.kar2, g.kar3, g.klasse), g.rij) << g.code << " " << g.kar1 << " " << g.klasse;
  // Rows beyond 150 are never consulted.
  Beslismatrix lang(kMatrixRijen, std::vector<std::string>{});
  lang.push_back(mrij("B", "A", "F", "-", "-", "-", "-", "x"));
  EXPECT_EQ(beslismatrix_zoeken(lang, "BAF", "A", "", "", "3"), -1);
  lang[150] = mrij("B", "A", "F", "-", "-", "-", "-", "x");
  EXPECT_EQ(beslismatrix_zoeken(lang, "BAF", "A", "", "", "3"), 150);
}

TEST(Maatregeladvies, MatrixFileFoundInAnyLetterCase) {
  testsupport::Omgeving o;
  EXPECT_EQ(beslismatrix_pad(), "");  // no management folder
  Module1::state().beheermap = o.map();
  EXPECT_FALSE(beslismatrix_lezen(beslismatrix_pad()).has_value());
  std::string regel = "B\tA\tF\t-\t-\t-\t-";
  for (int k = 7; k <= 110; ++k) regel += k == 17 ? "\tx" : "\t";
  testsupport::schrijf_bestand(o.pad("BeslisMatrix.TXT"), "X\r\n" + regel + "\r\n");
  const auto m = beslismatrix_lezen(beslismatrix_pad());
  ASSERT_TRUE(m.has_value());
  ASSERT_EQ(m->size(), 2u);
  EXPECT_EQ((*m)[1].size(), static_cast<size_t>(kMatrixKolommen));
  EXPECT_EQ(beslismatrix_zoeken(*m, "BAF", "", "", "", ""), 1);
}

// The advice reads the rows it consults and no more: a matrix with 30 MB of rows after them takes
// a few MB of memory and no time; rows ending in a line feed alone are rows; what is no file or no
// matrix is named.
TEST(Maatregeladvies, TheMatrixIsReadAsFarAsTheAdviceUsesIt) {
  testsupport::Omgeving o;
  std::string regel = "B\tA\tF\t-\t-\t-\t-";
  for (int k = 7; k <= 100; ++k) regel += k == 17 ? "\tx" : "\tmaatregel";
  const std::string groot = o.pad("groot.txt");
  {
    std::ofstream f(groot, std::ios::binary);
    for (long long n = 0; n < (30LL << 20); n += static_cast<long long>(regel.size()) + 2) f << regel << "\r\n";
  }
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    rusage voor{}, na{};
    getrusage(RUSAGE_SELF, &voor);
    const auto m = beslismatrix_lezen(groot);
    getrusage(RUSAGE_SELF, &na);
    const bool goed = m && m->size() == static_cast<size_t>(kMatrixRijen) && na.ru_maxrss - voor.ru_maxrss < 8 * 1024;
    _exit(goed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "151 rows, within 8 MB of the memory before";

  testsupport::schrijf_bestand(o.pad("lf.txt"), "X\n" + regel + "\n\nY\n");
  const auto lf = beslismatrix_lezen(o.pad("lf.txt"));
  ASSERT_TRUE(lf.has_value());
  ASSERT_EQ(lf->size(), 4u);
  EXPECT_EQ(beslismatrix_zoeken(*lf, "BAF", "", "", "", ""), 1);
  EXPECT_EQ((*lf)[3], std::vector<std::string>{"Y"});

  ASSERT_EQ(mkfifo(o.pad("fifo.txt").c_str(), 0600), 0);
  std::string melding;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(beslismatrix_lezen(o.pad("fifo.txt"), &melding).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(melding.find(o.pad("fifo.txt")), std::string::npos) << melding;
  melding.clear();
  EXPECT_FALSE(beslismatrix_lezen(o.pad("weg.txt"), &melding).has_value());
  EXPECT_EQ(melding, "");  // the caller says the matrix was not found
}

TEST(Maatregeladvies, ClassFromTheCaption) {
  EXPECT_EQ(adviesklasse("BAF3A", "BAF"), "3");
  EXPECT_EQ(adviesklasse("BAFA3", "BAF"), "");
  EXPECT_EQ(adviesklasse("BAJA3", "BAJ"), "3");  // one character further
  EXPECT_EQ(adviesklasse("BAJ", "BAJ"), "");
}

TEST(Maatregeladvies, ManagementRowByNodeNamesEitherOrderAndPipeLength) {
  Beheer_Module1::beheernet_zetten({{0, Beheer_Module1::kGeenKnoop}, {2, 1}, {0, 1}, {0, 3}},
                                   {{"P1", "0", "0"}, {" P2 ", "30", "40"}, {"P3", "", ""}, {"P4", "0", "40"}});
  EXPECT_EQ(beheerrij_zoeken("P1 ", "P2"), 2);
  EXPECT_EQ(beheerrij_zoeken("P2", "P1"), 2);
  EXPECT_EQ(beheerrij_zoeken("p1", "P2"), -1);
  EXPECT_EQ(beheerrij_zoeken("P1", "P9"), -1);
  EXPECT_EQ(advies_strenglengte(3, "45,30"), "45.30");  // nodes 40 apart: the recorded length wins
  EXPECT_EQ(advies_strenglengte(2, "45,30"), "50");     // 50 apart
  EXPECT_EQ(advies_strenglengte(-1, "45,30"), "45.30");
}

std::string waarregel(const std::string& afstand, const std::string& zijde, const std::string& code, const std::string& kar1) {
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = afstand;
  w.waar_putonderdeel = zijde;
  w.waar_hoofdcode = code;
  w.waar_kar1 = kar1;
  w.waar_opmerking = "scheur";
  return Module1::waarregel_samenstellen(w);
}

TEST(Maatregeladvies, ObservationRowsFoundByTheirNode) {
  Module1::Evaluatiestaat t;
  // rows as the evaluation makes them: from and to along the pipe, the node's id in column 8; a
  // defect measured from the end node runs from its end (column 0) to its start (column 1)
  auto rij = [&](int i, double van, double tot, const char* kaptie, const char* ind, int id) {
    auto& r = t.waarnemingentabel[static_cast<size_t>(i)];
    r[0] = van, r[1] = tot, r[2] = kaptie, r[13] = ind, r[8] = id;
  };
  rij(0, 12.30, 13.00, "BAF3A", "1", 7);
  rij(1, 49.50, 49.70, "BAF3A", "2", 8);
  std::array<std::string, 48> riool{};
  riool[3] = "P1", riool[5] = "P2", riool[24] = "50.00";
  Beslismatrix m{mrij("B", "A", "F", "-", "-", "-", "-", "x")};

  // From the end manhole: 0.30 to 0.50 from P2.
  auto a = waarneming_adviseren(m, 8, "3: BAF3A", waarregel("0.30", "2", "BAF", "A"), riool, t, false);
  EXPECT_TRUE(a.gevonden);
  ASSERT_TRUE(a.rij.has_value());
  EXPECT_EQ((*a.rij)[0], "BAF");
  EXPECT_EQ(Module1::bijsnijden((*a.rij)[9]), "0.30");
  EXPECT_EQ((*a.rij)[10], "0.2");
  EXPECT_EQ((*a.rij)[11], "3");
  EXPECT_EQ((*a.rij)[12], "P2");
  EXPECT_EQ(Module1::bijsnijden((*a.rij)[8]), "scheur");

  a = waarneming_adviseren(m, 7, "3: BAF3A", waarregel("12.30", "1", "BAF", "A"), riool, t, false);
  EXPECT_EQ((*a.rij)[10], "0.7");
  EXPECT_EQ((*a.rij)[12], "P1");

  // A node without a row of its caption: no length and no indicator, not another row's.
  a = waarneming_adviseren(m, 9, "3: BAF3A", waarregel("12.30", "1", "BAF", "A"), riool, t, false);
  EXPECT_EQ((*a.rij)[10], "");
  EXPECT_EQ((*a.rij)[12], "");
  a = waarneming_adviseren(m, 7, "3: BAF4A", waarregel("12.30", "1", "BAF", "A"), riool, t, false);
  EXPECT_EQ((*a.rij)[10], "");

  // Without a measure: listed only when asked to list always.
  a = waarneming_adviseren(m, 7, "3: BBA3A", waarregel("12.30", "1", "BBA", "A"), riool, t, false);
  EXPECT_FALSE(a.gevonden);
  EXPECT_FALSE(a.rij.has_value());
  a = waarneming_adviseren(m, 7, "3: BBA3A", waarregel("12.30", "1", "BBA", "A"), riool, t, true);
  EXPECT_FALSE(a.gevonden);
  EXPECT_TRUE(a.rij.has_value());
}

// A pipe with three observations: two the matrix holds a measure for, one it does not.
struct AdviesGeval {
  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* streng = nullptr;
  std::array<std::string, 48> riool{};
  Module1::Evaluatiestaat t;
  Beslismatrix m{mrij("B", "A", "F", "-", "-", "-", "-", "x")};

  AdviesGeval() {
    Module1::state().beheermap = o.map();
    streng = boom.ExtractNode(boom.Add("R1"));
    streng->SetCell(1000, Module1::regel_sleutel("/x/a.RIB", 0, "*RIOO|R1"));
    const std::pair<const char*, const char*> w[] = {{"1.00", "BAF"}, {"2.00", "BBA"}, {"3.00", "BAF"}};
    for (const auto& [afstand, code] : w) {
      auto* k = boom.ExtractNode(streng->Add(std::string(afstand) + ": " + code + "2A"));
      k->SetCell(1000, Module1::regel_sleutel("/x/a.RIB", 1, waarregel(afstand, "1", code, "A")));
    }
    riool[0] = "R1", riool[3] = "P1", riool[5] = "P2", riool[9] = "Dorp", riool[17] = "20240312";
    riool[24] = "45,30", riool[41] = "2";
  }
};

TEST(Maatregeladvies, APipeListsTheObservationsWithAMeasure) {
  AdviesGeval a;
  Beheer_Module1::beheernet_zetten({{1, 0}}, {{"P1", "0", "0"}, {"P2", "30", "40"}});
  std::string rio2(265, ' ');
  rio2.replace(0, 5, "*RIO2").replace(5, 6, "ABC123").replace(15, 4, "1975");
  testsupport::schrijf_bestand(a.o.pad("RIO2.TXT"), rio2 + "\r\n");
  const auto u = maatregel_bepalen(*a.streng, a.m, a.riool, a.t, "/x/a.RIB", "03-12-2024");
  EXPECT_EQ(u.soort, "Streng");
  ASSERT_EQ(u.rijen.size(), 2u);
  EXPECT_EQ(Module1::bijsnijden(u.rijen[1][9]), "3.00");
  EXPECT_FALSE(u.geen_maatregel);
  EXPECT_EQ(u.text1[2], "R1");
  EXPECT_EQ(u.text5, "2024");
  EXPECT_EQ(u.text3, "ABC123");
  EXPECT_EQ(u.text4, "1975");
  EXPECT_EQ(u.text6, "50");  // nodes in reverse order, 50 apart
  EXPECT_FALSE(u.bouwjaar_onbekend);
}

TEST(Maatregeladvies, OneObservationListedAlwaysAndAPipeWithoutManagementRow) {
  AdviesGeval a;
  const auto u = maatregel_bepalen(*a.streng->Item(1), a.m, a.riool, a.t, "/x/a.RIB", "03-12-2024");
  EXPECT_EQ(u.soort, "Waarneming");
  ASSERT_EQ(u.rijen.size(), 1u);
  EXPECT_EQ(u.rijen[0][0], "BBA");
  EXPECT_TRUE(u.geen_maatregel);
  // No management row: nothing read, the recorded length as it stands, no invented year.
  EXPECT_EQ(u.text3, "");
  EXPECT_EQ(u.text4, "");
  EXPECT_EQ(u.text6, "45,30");
  EXPECT_TRUE(u.bouwjaar_onbekend);
  // More than 20 observations are all listed.
  for (int i = 0; i < 24; ++i) {
    auto* k = a.boom.ExtractNode(a.streng->Add("9.00: BAF2A"));
    k->SetCell(1000, Module1::regel_sleutel("/x/a.RIB", 1, waarregel("9.00", "1", "BAF", "A")));
  }
  EXPECT_EQ(maatregel_bepalen(*a.streng, a.m, a.riool, a.t, "", "").rijen.size(), 26u);
}

}  // namespace
