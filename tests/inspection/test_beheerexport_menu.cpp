// The Converteren exports for the management map driven through the inspection window's menu on
// the field file: the condition aspects, their pollution score in a made-up drawing's rio3.txt,
// and the repair file of the aspects the search selection picks. The outputs are kept in
// KAV_RAPPORTEN when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/beheer.h"
#include "core/getallen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "geopend_venster.h"
#include "inspection/reparatiebestand.h"
#include "platform/dialogs.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

struct Streng {
  std::string id, van, naar, lengte;
};

// The pipes of the open file in file order.
std::vector<Streng> strengen(const std::string& pad) {
  std::vector<Streng> uit;
  for (auto r : Module1::splitsen(lees_bestand(pad), '\n')) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    if (!r.starts_with("*RIOO")) continue;
    (void)Module1::rioolregel_splitsen(r);
    const auto& w = Module1::records().riool_waarden;
    uit.push_back({Module1::bijsnijden(w[0]), w[3], w[5], w[24]});
  }
  return uit;
}

// The rows of the fixture's observation tables per pipe: code, begin, end, side.
struct Tabelrij {
  std::string code, begin, eind, kant;
};
std::map<std::string, std::vector<Tabelrij>> tabellen() {
  std::map<std::string, std::vector<Tabelrij>> t;
  std::ifstream tsv(KV_FIXTURES_DIR "/waarnemingentabel/224-4_DWA.tsv");
  std::string regel;
  while (std::getline(tsv, regel)) {
    const auto v = Module1::splitsen(regel, '\t');
    t[v[0]].push_back({v[4], v[2], v[3], Module1::bijsnijden(v[15])});
  }
  return t;
}

void bewaren(const std::string& pad, const std::string& naam) {
  if (const char* uit = std::getenv("KAV_RAPPORTEN"); uit && *uit) {
    std::filesystem::create_directories(uit);
    std::filesystem::copy_file(pad, std::string(uit) + "/" + naam, std::filesystem::copy_options::overwrite_existing);
  }
}

struct Exportvenster : GeopendVenster {
  std::string gebruiker = o.pad("gebruiker") + "/";
  Exportvenster() {
    std::filesystem::create_directories(gebruiker);
    Module1::state().gebruikersbestanden = gebruiker;
    o.dialogs().getoond.clear();
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox") v.push_back(g.tekst);
    return v;
  }
};

// "Zet klaar voor kaart" without a drawing, then "Bereken vervuiling" with weights 1, 2 and 3 on a
// drawing whose row i is the file's i-th pipe.
TEST(BeheerexportMenu, ConditionAspectsThenPollutionScoreOfTheFieldFile) {
  Exportvenster v;
  QAction* kaart = v.frm.menu("mnu_converteren_toestandaspecten");
  ASSERT_TRUE(kaart->isEnabled());
  kaart->trigger();
  const std::string excel = lees_bestand(v.gebruiker + "Excel_EN.txt");
  const auto tabel = tabellen();
  const auto pijpen = strengen(v.pad);
  ASSERT_EQ(pijpen.size(), 25u);
  size_t rijen = 0;
  for (const auto& p : pijpen) rijen += tabel.count(p.id) ? tabel.at(p.id).size() : 0;
  EXPECT_EQ(std::count(excel.begin(), excel.end(), '\n'), static_cast<long>(rijen));
  bewaren(v.gebruiker + "Excel_EN.txt", "Excel_EN_224-4.txt");
  bewaren(v.gebruiker + "Excel_EN_gedaan.txt", "Excel_EN_gedaan_224-4.txt");
  bewaren(v.gebruiker + "Excel_EN_geweigerd.txt", "Excel_EN_geweigerd_224-4.txt");

  // the drawing: a node per manhole name, 25 blank rio3.txt records
  std::vector<std::array<std::string, 3>> putten;
  std::map<std::string, int> nummer;
  auto knoop = [&](const std::string& naam) {
    const std::string n = Module1::bijsnijden(naam);
    if (!nummer.count(n)) nummer[n] = static_cast<int>(putten.size()), putten.push_back({n, "0", "0"});
    return nummer[n];
  };
  std::vector<std::array<int, 2>> net;
  for (const auto& p : pijpen) net.push_back({knoop(p.van), knoop(p.naar)});
  Beheer_Module1::beheernet_zetten(net, putten);
  const std::string beheer = v.o.pad("beheer") + "/";
  std::filesystem::create_directories(beheer);
  Module1::state().beheermap = beheer;
  std::string rio3;
  for (size_t i = 0; i < pijpen.size(); ++i) rio3 += std::string(265, ' ') + "\r\n";
  schrijf_bestand(beheer + "rio3.txt", rio3);

  v.o.dialogs().getoond.clear();
  v.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes};
  v.o.dialogs().invoer = {"1", "2", "3"};
  v.frm.menu("mnu_converteren_vervuiling")->trigger();
  const std::string nieuw = lees_bestand(beheer + "rio3.txt");
  ASSERT_EQ(nieuw.size(), rio3.size());
  int teller = 0;
  for (size_t i = 0; i < pijpen.size(); ++i) {
    double score = 0;
    bool regels = false;
    if (tabel.count(pijpen[i].id))
      for (const auto& r : tabel.at(pijpen[i].id)) {
        regels = true;
        const std::string h = r.code.substr(0, 3);
        const int k = r.code.back() - '0';
        const double gewicht = h == "BBB" ? 1 : h == "BBC" ? 2 : h == "BDD" && k > 2 ? 3 : 0;
        if (gewicht > 0) score += gewicht * k, ++teller;
      }
    const std::string getal = Module1::getal_kale_vorm(score);
    const std::string vak = std::string(regels ? "1" : " ") + std::string(9 - getal.size(), ' ') + getal;
    EXPECT_EQ(nieuw.substr(i * 267 + 194, 10), vak) << pijpen[i].id;
    EXPECT_EQ(nieuw.substr(i * 267, 194) + nieuw.substr(i * 267 + 204, 63), std::string(255, ' ') + "\r\n");
  }
  EXPECT_GT(teller, 0);
  ASSERT_FALSE(v.meldingen().empty());
  EXPECT_EQ(v.meldingen().back(), std::to_string(teller));
  EXPECT_FALSE(std::filesystem::exists(beheer + "rio3.tmp"));
  bewaren(beheer + "rio3.txt", "rio3_224-4.txt");
}

// The repair file with criterion rows 1 "BAB", 2 "BDD" and 3 "BAJB" ticked from class 3, 2 and 2.
TEST(BeheerexportMenu, RepairFileOfTheSelectedAspectsOfTheFieldFile) {
  Exportvenster v;
  QAction* item = v.frm.menu("mnu_converteren_Maak_reparatie_bestand_Tarvelo");
  ASSERT_TRUE(item->isEnabled());
  const std::string uit = v.gebruiker + "overdracht_maatregelen.txt";

  // the search window not opened in this session: said, nothing written
  item->trigger();
  ASSERT_EQ(v.meldingen().size(), 2u);
  EXPECT_EQ(v.meldingen()[1], Module1::melding(440));
  EXPECT_FALSE(std::filesystem::exists(uit));

  auto& k = Module1::state().zoekkriteria;
  k[1][2] = "BAB", k[2][2] = "BDD", k[3][2] = "BAJB";
  // without the saved selection: said, a file of the header alone
  v.o.dialogs().getoond.clear();
  item->trigger();
  ASSERT_EQ(v.meldingen().size(), 2u);
  EXPECT_EQ(v.meldingen()[1], "Zorg dat het bestand aanwezig is:" + v.gebruiker + "overdracht_zoek.zuk");
  EXPECT_EQ(lees_bestand(uit), Inspectie::reparatiekop());

  auto groep = [](int klasse) {
    std::string t;
    for (int j = 2; j <= 5; ++j) t += j == klasse ? "True|" : "False|";
    return t;
  };
  schrijf_bestand(v.gebruiker + "overdracht_zoek.zuk", groep(3) + groep(2) + groep(2) + "\r\n");
  v.o.dialogs().getoond.clear();
  item->trigger();
  EXPECT_EQ(v.meldingen().size(), 1u);  // the question alone
  bewaren(uit, "overdracht_maatregelen_224-4.txt");

  const auto tabel = tabellen();
  const auto pijpen = strengen(v.pad);
  const auto regels = Module1::splitsen(lees_bestand(uit), '\n');
  ASSERT_EQ(regels.size(), pijpen.size() + 2);  // the header, a line per pipe, nothing after the last CR LF
  EXPECT_EQ(regels[0] + "\n", Inspectie::reparatiekop());
  bool zes_en_dertig = false;
  for (size_t i = 0; i < pijpen.size(); ++i) {
    const std::string& r = regels[i + 1];
    ASSERT_EQ(r.substr(r.size() - 2), "\t\r") << pijpen[i].id;
    auto f = Module1::splitsen(r.substr(0, r.size() - 2), '\t');
    ASSERT_GE(f.size(), 13u);
    EXPECT_EQ(Module1::bijsnijden(f[0]), pijpen[i].id);
    EXPECT_EQ(f[9] + f[10], "--");  // no drawing
    std::vector<Tabelrij> gekozen;
    if (tabel.count(pijpen[i].id))
      for (const auto& t : tabel.at(pijpen[i].id))
        if ((t.code.starts_with("BAB") && t.code[3] >= '3') || t.code.starts_with("BDD")) gekozen.push_back(t);
    ASSERT_EQ(f.size(), 13 + 7 * gekozen.size()) << pijpen[i].id;
    zes_en_dertig |= gekozen.size() >= 3;
    for (size_t a = 0; a < gekozen.size(); ++a) {
      const auto* v7 = &f[13 + 7 * a];
      const Tabelrij& t = gekozen[a];
      EXPECT_EQ(v7[1], t.code);
      EXPECT_NE(v7[2], "??????") << t.code;
      const double l = Module1::getal_lezen(pijpen[i].lengte);
      const double b = Module1::getal_lezen(t.begin), e = Module1::getal_lezen(t.eind);
      EXPECT_EQ(v7[0], t.kant == "1" ? pijpen[i].van : pijpen[i].naar);
      EXPECT_NEAR(Module1::getal_lezen(v7[5]), t.kant == "1" ? b : l - b, 0.005) << pijpen[i].id << " " << t.code;
      EXPECT_NEAR(Module1::getal_lezen(v7[6]), t.kant == "1" ? e : l - e, 0.005) << pijpen[i].id << " " << t.code;
    }
  }
  EXPECT_TRUE(zes_en_dertig);
  // the search selection went into the criterion rows
  EXPECT_EQ(k[1][1], "3");
  EXPECT_EQ(k[2][1], "2");
  EXPECT_EQ(k[4][1], "99");
  // the processed pipes lost their observation rows
  for (int i = 0; i < v.boom().Top(0)->Count(); ++i) {
    if (Module1::regel_uit_tekst(v.boom().Top(0)->Item(i)->Cells(1000)).starts_with("*RIOO")) {
      EXPECT_EQ(v.boom().Top(0)->Item(i)->Count(), 0);
    }
  }
}

}  // namespace
