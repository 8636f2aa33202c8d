// The Dutch code-tree files (NEN 3399), read as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "codeboom.h"
#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "codetabel_data.h"

namespace {

using codeboom::Rij;
using codeboom_test::lees_tabel;
using codeboom_test::Tabel;

const Tabel& nederlands() {
  static const Tabel t = lees_tabel("code_EN_tree_NW_2.csv");
  return t;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

double getal(const std::string& s) { return s.empty() ? 0 : std::atof(s.c_str()); }

TEST(CodeboomNen, FixedRowsAfterTheirMainCode) {
  const Tabel& t = nederlands();
  const std::vector<std::tuple<std::string, int, std::string>> vast = {
      {"BAB", 4, "BAB2B"}, {"BAF", 3, "BAF2A"}, {"BAI", 1, "BAIA"},  {"BAI", 7, "BAIZ"},  {"BAJ", 1, "BAJA"},
      {"BAJ", 7, "BAJB"},  {"BAJ", 13, "BAJC"}, {"BCB", 1, "BCBA"},  {"BCB", 6, "BCBZ"},  {"BCC", 1, "BCCH"},
      {"BCC", 2, "BCCHA"}, {"BCC", 3, "BCCHB"}, {"BCC", 4, "BCCV"},  {"BCC", 5, "BCCVA"}, {"BCC", 6, "BCCVB"},
      {"BCD", 1, "BCDA"},  {"BCD", 6, "BCDF"},  {"BCD", 7, "BCDZ"},  {"BCE", 1, "BCEA"},  {"BCE", 7, "BCEZ"},
      {"BDC", 1, "BDCA"},  {"BDC", 4, "BDCZ"},  {"BDE", 1, "BDEA"},  {"BDE", 2, "BDEAA"}, {"BDE", 4, "BDEAC"},
      {"BDE", 5, "BDEB"},  {"BDF", 4, "BDFZ"},  {"BDG", 1, "BDGA"},  {"BDG", 4, "BDGZ"},
  };
  for (const auto& [hoofd, plus, code] : vast) {
    const int h = t.rij_van(hoofd);
    ASSERT_GE(h, 0) << hoofd;
    EXPECT_EQ(t.rijen[h + plus][11], code) << hoofd << " +" << plus;
  }
  // The lifetime panel and the search read the characterisation-2 text of these rows.
  EXPECT_EQ(t.rijen[t.rij_van("BAB") + 4][5].substr(0, 2), "B=");
  EXPECT_EQ(t.rijen[t.rij_van("BAF") + 3][5].substr(0, 2), "A=");
  for (const char* hoofd : {"BCD", "BCE"})
    for (int i = t.rij_van(hoofd) + 1; t.rijen[i][11].compare(0, 3, hoofd) == 0; ++i)
      EXPECT_EQ(codeboom::niveau_van(t.rijen[i]), 4) << t.rijen[i][11];
}

// The weight panel of the structural codes, built from the table as the lifetime window does.
struct Gewichtsrij {
  int nummer;
  std::string code;
  std::string klassen;
};

std::vector<Gewichtsrij> paneel_ba(const std::vector<Rij>& tab) {
  auto kolom = [&](int i, int k) -> std::string {
    return (i >= 0 && i < static_cast<int>(tab.size()) && tab[i].size() == 21) ? tab[i][k] : std::string();
  };
  auto leeg = [&](int i, int k) { return trim(kolom(i, k)).empty(); };
  std::vector<Gewichtsrij> rijen;
  int g = -1;
  for (int i = 0; i < static_cast<int>(tab.size()); ++i)
    if (kolom(i, 11) == "BA") g = i;
  if (g < 0) return rijen;
  int i = g + 1, r = 100, s = 0;
  std::string extra;
  auto maak = [&](int nummer, const std::string& code) { rijen.push_back({nummer, code, ""}); };
  while (true) {
    if (!leeg(i, 3)) {
      maak(r, kolom(i, 11));
      s = 0;
      if (kolom(i, 11) == "BAI" || kolom(i, 11) == "BAJ") {
        ++i;
        ++r;
        maak(r, kolom(i, 11));
        s = 1;
      }
      if (kolom(i, 11) == "BAF") extra = kolom(i + 3, 11).substr(0, 3) + kolom(i + 3, 5).substr(0, 1);
      if (kolom(i, 11) == "BAB") extra = kolom(i + 4, 11).substr(0, 3) + kolom(i + 4, 5).substr(0, 1);
      while (true) {
        ++i;
        do {
          if (!leeg(i, 4 + s)) {
            const char c = kolom(i, 4 + s)[0];
            if (c >= '2' && c <= '5') rijen.back().klassen += c;
          }
          ++i;
        } while (leeg(i, 3 + s) && i < 1201);
        --i;  // the row at which the scan stopped
        ++i;
        if (!extra.empty()) {
          ++r;
          maak(r, extra);
          rijen.back().klassen = "2345";
          extra.clear();
        }
        const std::string c = kolom(i, 11);
        if (c == "BAIZ" || c == "BAJB" || c == "BAJC") {
          ++r;
          maak(r, c);
          s = 1;
          continue;
        }
        break;
      }
      i -= 2;
      ++r;
    }
    ++i;
    if (!leeg(i, 2) || i >= 1200) break;
  }
  return rijen;
}

TEST(CodeboomNen, StructuralWeightPanelHasItsRowsAndSixtyFourCells) {
  const std::vector<std::pair<std::string, std::string>> verwacht = {
      {"BAA", "2345"}, {"BAB", "245"}, {"BABB", "2345"}, {"BAC", "245"},  {"BAD", "2345"}, {"BAE", "245"},
      {"BAF", "2345"}, {"BAFA", "2345"}, {"BAG", "35"},  {"BAH", "2345"}, {"BAI", ""},     {"BAIA", "2345"},
      {"BAIZ", "345"}, {"BAJ", ""},     {"BAJA", "2345"}, {"BAJB", "2345"}, {"BAJC", "5"},  {"BAK", "2345"},
      {"BAL", "235"},  {"BAM", "235"},  {"BAN", "5"},    {"BAO", "5"},     {"BAP", "5"},
  };
  const auto rijen = paneel_ba(nederlands().rijen);
  ASSERT_EQ(rijen.size(), verwacht.size());
  size_t cellen = 0;
  for (size_t k = 0; k < rijen.size(); ++k) {
    EXPECT_EQ(rijen[k].nummer, static_cast<int>(100 + k));
    EXPECT_EQ(rijen[k].code, verwacht[k].first) << "row " << 100 + k;
    EXPECT_EQ(rijen[k].klassen, verwacht[k].second) << verwacht[k].first;
    cellen += rijen[k].klassen.size();
  }
  EXPECT_EQ(cellen, 64u);
}

// The Dutch search of the classification: first row whose main code, characterisations and
// quantification range fit the observation.
bool past(const Rij& r, const std::string& hoofd, std::string k1, const std::string& k2, const std::string& q1,
          const std::string& q2) {
  if (r.size() != 21 || r[11].compare(0, 3, hoofd) != 0 || r[11].size() < 3) return false;
  if (!k1.empty()) {
    if (hoofd == "BAF") {
      static const std::map<std::string, std::string> groep = {{"A", "ABCJ"}, {"D", "DF"}, {"E", "EG"}, {"I", "IHZ"}};
      auto g = groep.find(r[7]);
      if (g == groep.end() || g->second.find(k1) == std::string::npos) return false;
    } else {
      if (hoofd == "BAH" && k1 == "C") k1 = "D";
      if (k1 != trim(r[7])) return false;
    }
  }
  if (!k2.empty() && k2 != trim(r[8])) return false;
  static const std::set<std::string> gemeten = {"BAA", "BAE", "BAG", "BAI", "BAJ", "BBA", "BBB",
                                                "BBC", "BBD", "BBE", "BDD", "DBA", "DBD"};
  if (gemeten.count(hoofd)) {
    if (!q1.empty() && !q2.empty()) return getal(r[9]) == getal(q1) && getal(r[10]) == getal(q2);
    if (!q1.empty()) return getal(r[9]) <= getal(q1) && getal(q1) <= getal(r[10]);
  }
  return true;
}

// Every observation line of the repository's own field files finds a row of the Dutch tree, and a
// coded class is that of a complete node. A crew's file from beyond that folder may hold
// observations the tree has no row for (a characterisation lettered after another edition of the
// standard, quantities in classes of their own: "BAA A 0/5", "BAL C", "BBA C 50/100", "DBA C");
// the program opens such a file, shows, classifies and names each observation by its main code
// (the inspection window's sweep over the same files asks it), so here such an observation's main
// code must have its row in the tree, and a line that does fit a row fits a complete node.
// Quantities written with a decimal comma read as the program reads them, with a point.
TEST(CodeboomNen, EveryFieldObservationFitsARow) {
  const Tabel& t = nederlands();
  std::vector<std::string> paden = testsupport::alle_veldbestanden();
  const auto ploegen = testsupport::ploegbestanden();
  paden.insert(paden.end(), ploegen.begin(), ploegen.end());
  int regels = 0, zonder_rij = 0;
  for (const auto& pad : paden) {
    SCOPED_TRACE(pad);
    const bool eigen_bestand = testsupport::eigen_veldbestand(pad);
    const std::string inhoud = codeboom_test::lees_bytes(pad);
    std::string::size_type begin = 0;
    while (begin < inhoud.size()) {
      auto eind = inhoud.find('\n', begin);
      std::string regel = inhoud.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
      begin = eind == std::string::npos ? inhoud.size() : eind + 1;
      if (regel.compare(0, 5, "*WAAR") != 0) continue;
      std::vector<std::string> v;
      for (std::string::size_type p = 0, q; p <= regel.size(); p = q + 1) {
        q = regel.find('|', p);
        if (q == std::string::npos) q = regel.size();
        v.push_back(trim(regel.substr(p, q - p)));
      }
      if (v.size() <= 10u) {
        EXPECT_FALSE(eigen_bestand) << "a short observation line";
        continue;
      }
      ++regels;
      for (size_t i : {9u, 10u}) std::replace(v[i].begin(), v[i].end(), ',', '.');
      const std::string &hoofd = v[6], &k1 = v[7], &k2 = v[8], &q1 = v[9], &q2 = v[10];
      const std::string waarneming = hoofd + " " + k1 + " " + k2 + " " + q1 + "/" + q2;
      if (hoofd == "BAJ" && k1 == "A") {
        // The joint-width rule picks BAJA1 to BAJA5 by width, material and pipe height.
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(t.compleet("BAJA" + std::to_string(k)));
        continue;
      }
      const auto gevonden = std::find_if(t.rijen.begin(), t.rijen.end(),
                                         [&](const Rij& r) { return past(r, hoofd, k1, k2, q1, q2); });
      if (gevonden == t.rijen.end()) {
        EXPECT_FALSE(eigen_bestand) << waarneming << ": no row";
        EXPECT_GE(t.rij_van(hoofd), 0) << waarneming << ": its main code has no row to name it by";
        ++zonder_rij;
        continue;
      }
      // A coded class must be that of a complete node.
      const Rij& r = *gevonden;
      EXPECT_TRUE(r[11].size() == 3 || r[13] == "1") << waarneming << " fits intermediate " << r[11];
    }
  }
  EXPECT_GT(regels, 500);
  // the crews' fixture's five
  EXPECT_GE(zonder_rij, 5);
}

// Observations met in real files beyond the field folder: each must find a complete row.
TEST(CodeboomNen, CharacterisedDepositsFitARow) {
  const Tabel& t = nederlands();
  struct Geval {
    const char *hoofd, *k1, *q1, *q2;
  } gevallen[] = {{"BBB", "B", "0", "5"}, {"BBB", "A", "25", "50"}, {"BBB", "Z", "50", "100"}, {"BBB", "", "5", "10"}};
  for (const auto& g : gevallen) {
    const auto r = std::find_if(t.rijen.begin(), t.rijen.end(), [&](const Rij& r) { return past(r, g.hoofd, g.k1, "", g.q1, g.q2); });
    ASSERT_NE(r, t.rijen.end()) << g.hoofd << " " << g.k1 << " " << g.q1 << "/" << g.q2;
    EXPECT_EQ((*r)[13], "1") << (*r)[11];
  }
}

TEST(CodeboomNen, CodesNamedByThePanelsExist) {
  const Tabel& t = nederlands();
  std::vector<std::string> codes = {"BAH5", "BAK4B", "BAM3", "BDB", "BAJA", "DAJA", "BAJC5", "DAJC",
                                    "BBB1", "BBC1", "BDD1", "BAE2"};
  for (const char* hoofd : {"BBA", "BBD", "BBF", "BDD"})
    for (int k = 2; k <= 5; ++k) codes.push_back(hoofd + std::to_string(k));
  for (int k = 1; k <= 5; ++k) {
    codes.push_back("BAJA" + std::to_string(k));
    codes.push_back("BAJB" + std::to_string(k));
  }
  for (int k = 3; k <= 5; ++k) codes.push_back("BAIZ" + std::to_string(k));
  for (char k1 : std::string("ABCDEFGZ"))
    for (char k2 : std::string("AB")) codes.push_back(std::string("BCA") + k1 + k2);
  for (char k1 : std::string("ABCDEFXZ"))
    for (char k2 : std::string("ABC")) codes.push_back(std::string("DCG") + k1 + k2);
  for (char k1 : std::string("ABCDEFZ")) codes.push_back(std::string("DCA") + k1);
  for (const auto& c : codes) EXPECT_GE(t.rij_van(c), 0) << c;
  // Limits of the classes that the field files and the classification fix.
  const std::vector<std::tuple<std::string, std::string, std::string>> grenzen = {
      {"BDD1", "0", "10"}, {"BDD2", "10", "25"}, {"BDD3", "25", "50"}, {"BDD4", "50", "75"}, {"BDD5", "75", "100"},
      {"BDD3B", "25", "50"}, {"BBB1", "0", "5"}, {"BBC1", "0", "5"}, {"BAJC5", "0", "90"}};
  for (const auto& [code, onder, boven] : grenzen) {
    const auto& r = t.rijen[t.rij_van(code)];
    EXPECT_EQ(r[9] + "/" + r[10], onder + "/" + boven) << code;
  }
  for (int k = 1; k <= 5; ++k) {
    const auto& r = t.rijen[t.rij_van("BAJA" + std::to_string(k))];
    EXPECT_NE(r[5].find("bijlage B"), std::string::npos);
  }
}

TEST(CodeboomNen, StationaryFlagsKeepOnlyWhatAStationaryCameraTells) {
  const std::set<std::string> verborgen = {"BAA2", "BAA3", "BAA4", "BAD2", "BAD3", "BAD4", "BAE2", "BAE4", "BAH2",
                                           "BAH3", "BAH4", "BAL2", "BAL3", "BAM2", "BAM3", "BAJA2", "BAJA3", "BAJA4",
                                           "BAJB1", "BAJB2", "BAJB4"};
  for (const auto& r : nederlands().rijen) {
    bool verbergen = r[11][0] == 'D';
    for (const auto& v : verborgen) verbergen = verbergen || r[11].compare(0, v.size(), v) == 0;
    EXPECT_EQ(r[14], verbergen ? "0" : "1") << r[11];
  }
}

TEST(CodeboomNen, LanguageFilesAlign) {
  const Tabel wal = lees_tabel("Code_EN_tree_nw_2_wal.csv");
  for (const auto& f : codeboom::controleer_uitlijning(nederlands().bytes, wal.bytes)) ADD_FAILURE() << codeboom::beschrijf(f);
  EXPECT_TRUE(lees_tabel("Code_EN_tree_nw_2.csv").bytes == nederlands().bytes);
  for (const auto& r : wal.rijen)
    if (r[11].size() == 5 && r[11].compare(0, 4, "BAJA") == 0) {
      EXPECT_NE(r[5].find("annexe B"), std::string::npos);
    }
}

}  // namespace
