#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "platform/folders.h"
#include "slope/helling.h"
#include "slope/proef.h"
#include "slope/waterstand.h"

namespace {

using slope::Helling;

// Rows 1 on at 0, 0.1, 0.2 ... m on a level bottom of 100 cm with the water depths given (cm).
void diepten(Helling& h, const std::vector<double>& diepte) {
  h.waarden_legen();
  for (std::size_t i = 0; i < diepte.size(); ++i) {
    slope::Rij r{};
    r[1] = static_cast<double>(i) * 0.1;
    r[5] = 100.0;
    r[6] = 100.0 + diepte[i];
    h.waarden.push_back(r);
  }
  h.aantal_waarden = static_cast<long>(diepte.size());
}

TEST(Waterstand, BandsOfTheFillingKeepTheirLimitsBelow) {
  struct Geval {
    double f;
    int band;
  };
  for (const auto& g : {Geval{0, 1}, Geval{0.05, 1}, Geval{0.10, 1}, Geval{0.1001, 2}, Geval{0.25, 2}, Geval{0.2501, 3},
                        Geval{0.50, 3}, Geval{0.75, 4}, Geval{0.7501, 5}, Geval{3, 5}})
    EXPECT_EQ(slope::vullingsband(g.f), g.band) << g.f;
  // the mean of eleven samples standing exactly on a limit stays on it
  for (const auto& g : {Geval{0.10, 1}, Geval{0.25, 2}, Geval{0.50, 3}, Geval{0.75, 4}}) {
    Helling h;
    diepten(h, std::vector<double>(30, 25 * g.f));
    const auto w = slope::bandwisselingen(h, 25);
    if (g.band == 1) {
      EXPECT_TRUE(w.empty());
    } else {
      ASSERT_EQ(w.size(), 1u) << g.f;
      EXPECT_EQ(w[0].second, g.band);
    }
  }
}

TEST(Waterstand, ObservationsRunFromTheFarEndWhereTheBandChanges) {
  Helling h;
  // 0.05 of the height all along: band 1 throughout, nothing to report
  diepten(h, std::vector<double>(51, 1.25));
  EXPECT_TRUE(slope::bandwisselingen(h, 25).empty());
  // band 3 over the last metre, dry before: the window's mean steps down through band 2
  std::vector<double> d(51, 0.0);
  for (std::size_t i = 40; i < 51; ++i) d[i] = 10;  // rows 41 to 51: 0.4 of 25 cm
  diepten(h, d);
  const auto w = slope::bandwisselingen(h, 25);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(w[0].first, 5.0, 1e-9);
  EXPECT_EQ(w[0].second, 3);
  EXPECT_NEAR(w[1].first, 4.5, 1e-9);
  EXPECT_EQ(w[1].second, 2);
  EXPECT_NEAR(w[2].first, 4.1, 1e-9);
  EXPECT_EQ(w[2].second, 1);
  // water below the bottom gives nothing and leaves the band as it was; no height, no bands
  diepten(h, std::vector<double>(20, -3));
  EXPECT_TRUE(slope::bandwisselingen(h, 25).empty());
  diepten(h, std::vector<double>(20, 10));
  EXPECT_TRUE(slope::bandwisselingen(h, 0).empty());
  // fewer samples than a window
  diepten(h, {10, 10, 10});
  ASSERT_EQ(slope::bandwisselingen(h, 25).size(), 1u);
}

TEST(Waterstand, TheObservationLineHasItsFixedWidths) {
  struct Geval {
    double afstand;
    const char* tekst;
  };
  for (const auto& g : {Geval{12.347, "12.34 "}, Geval{0.5, ".5    "}, Geval{0.29, ".29   "}, Geval{123.456, "123.45"},
                        Geval{1234.56, "1234.5"}, Geval{0, "0     "}}) {
    const std::string r = slope::bdd_regel(g.afstand, "P1", 3);
    ASSERT_EQ(r.size(), 399u) << g.afstand;
    EXPECT_EQ(r.substr(0, 20), std::string("*WAAR|") + g.tekst + "|1| |  |") << g.afstand;
  }
  const std::string r = slope::bdd_regel(1, "P1", 5);
  EXPECT_EQ(r.substr(20, 30), "P1" + std::string(28, ' '));
  EXPECT_EQ(r.substr(50, 49), "|BDD|     |  |75             |100            |  |");
  EXPECT_EQ(r.substr(369), "Gegenereerd uit Kavorint ZQ   ");
  EXPECT_EQ(std::count(r.begin(), r.end(), '|'), 22);
}

TEST(Waterstand, TheListKeepsOneLinePerPipeInEitherOrder) {
  struct Geval {
    const char* voor;
    double top;
    const char* na;
  };
  for (const auto& g : {
           Geval{"a\ta\t100\r\n", 100, "a\ta\t100\r\nK1\tK2\t 1\r\n"},
           Geval{"a\ta\t100\r\nK2\tK1\t 2\r\nK3\tK4\t 3\r\n", 50, "a\ta\t100\r\nK1\tK2\t .5\r\nK3\tK4\t 3\r\n"},
           Geval{"K1\r\nK1\tK2\r\n", 115.00000000000001, "K1\r\nK1\tK2\t 1.15\r\n"},
           Geval{"K1\tK2\t 1\r\n", 100 * 1.15, "K1\tK2\t 1.15\r\n"},  // a level on the millimetre stays on it
           Geval{"", -12.3456, "K1\tK2\t-.124\r\n"},
       })
    EXPECT_EQ(slope::toplijst_bijwerken(g.voor, "K1", "K2", g.top), g.na) << g.voor;
}

TEST(Waterstand, TheHeaderTakesTheOpenFilesFieldsInTheNarrowWidths) {
  testsupport::Omgeving omg;
  auto& alg = Module1::records().alg_waarden;
  alg[1] = "Gemeente Proef" + std::string(16, ' ');
  alg[2] = "Proefstad";
  alg[3] = "oud";
  alg[4] = "A";
  alg[5] = "Inspecteur";
  alg[6] = std::string(50, 'x');  // a Belgian header's wider field
  alg[7] = "opdracht";
  alg[8] = "Z";
  const std::string r = slope::export_kopregel();
  ASSERT_EQ(r.size(), 257u);
  const auto v = slope::velden(r, '|');
  ASSERT_EQ(v.size(), 11u);
  EXPECT_EQ(v[0], "*ALGE");
  EXPECT_EQ(v[1], "SUFRIB2.0      ");
  EXPECT_EQ(v[2], "Gemeente Proef" + std::string(16, ' '));
  EXPECT_EQ(v[3], "Proefstad" + std::string(21, ' '));
  EXPECT_EQ(v[4], "oud" + std::string(12, ' '));
  EXPECT_EQ(v[5], "B");
  EXPECT_EQ(v[6], "Inspecteur" + std::string(50, ' '));
  EXPECT_EQ(v[7], std::string(15, 'x'));
  EXPECT_EQ(v[8], "opdracht" + std::string(7, ' '));
  EXPECT_EQ(v[9], "C");
  EXPECT_EQ(v[10], "Diepteberekening uit hellinggrafiek" + std::string(24, ' ') + "@");
}

// The office with a management folder and a list of two pipes whose runs the test gives.
struct Export {
  testsupport::Omgeving omg;
  Helling h;
  std::string beheer = omg.pad("beheer");
  struct Pijp {
    std::string record;
    std::vector<double> diepten;
    std::string bob1, bob2;
  };
  std::vector<Pijp> pijpen;

  Export() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    std::filesystem::create_directories(beheer);
    Module1::state().beheermap = beheer;
  }
  slope::WaterstandUitkomst draaien() {
    h.List1.leeg();
    for (std::size_t i = 0; i < pijpen.size(); ++i) h.List1.toevoegen("*HELL,,,,P" + std::to_string(i));
    h.List1.items[0].gekozen = true;
    return slope::waterstanden_exporteren(h, [this](int i) {
      EXPECT_TRUE(Module1::state().met_max_waterstand);
      EXPECT_TRUE(h.List1.items[static_cast<std::size_t>(i)].gekozen);
      const auto& p = pijpen[static_cast<std::size_t>(i)];
      h.rioolregel = p.record;
      diepten(h, p.diepten);
      h.Text9 = {p.bob1, p.bob2};
    });
  }
  std::string lees(const char* naam) { return testsupport::lees_bestand(beheer + "/" + naam); }
};

std::string pijp(const std::string& id, const std::string& begin, const std::string& eind, const std::string& hoogte) {
  return proef::rioolrecord('E', {{1, id}, {4, begin}, {6, eind}, {27, hoogte}, {45, std::string(120, ' ')}});
}

TEST(WaterstandExport, ASecondExportReplacesThePipesLinesAndTheDump) {
  Export e;
  e.pijpen = {{pijp("P1", "k1", "K2", "250"), std::vector<double>(20, 10), "1.00", ".80"},
              {pijp("P2", "K3", "K4", "  0"), std::vector<double>(20, 10), "", ""},
              {"|||", {}, "", ""}};  // a pipe not in the file, no samples
  auto u = e.draaien();
  EXPECT_TRUE(u.geschreven);
  EXPECT_FALSE(Module1::state().met_max_waterstand);
  EXPECT_EQ(u.zonder_hoogte, std::vector<std::string>{"P2"});
  EXPECT_NE(e.omg.dialogs().teksten().back().find("P2"), std::string::npos);
  const auto regels = Module1::tekstregels(e.lees(slope::kOpschotBestand));
  ASSERT_EQ(regels.size(), 4u);
  EXPECT_EQ(regels[0].size(), 257u);
  EXPECT_EQ(regels[1].substr(0, 8), "*RIOO|P1");
  EXPECT_EQ(regels[2].substr(0, 20), "*WAAR|1.9   |1| |  |");
  EXPECT_NE(regels[2].find("|25             |50             |"), std::string::npos);
  EXPECT_EQ(regels[3].substr(0, 8), "*RIOO|P2");  // no height: the pipe without observations
  // the water stands at 1.10 above the bottom of 1.00: above both inverts
  EXPECT_EQ(e.lees(slope::kMaximaleTopLijst), "a\ta\t100\r\nK1\tK2\t 1.1\r\nK3\tK4\t 1.1\r\n\t\t 0\r\n");
  EXPECT_EQ(Module1::tekstregels(e.lees(slope::kHellingDump)).size(), 19u + 19u);

  // nodes stored the other way round, an invert above the water: the invert is the top; the
  // management system's own spelling of the list's name is kept
  e.pijpen = {{pijp("P1", "K2", "K1", "250"), std::vector<double>(20, 0), "1.234", "0"}};
  e.omg.dialogs().getoond.clear();
  std::filesystem::rename(e.beheer + "/" + slope::kMaximaleTopLijst, e.beheer + "/MAXIMALE_TOP_IN_HELLINGGRAFIEK.TXT");
  u = e.draaien();
  EXPECT_TRUE(u.zonder_hoogte.empty());
  EXPECT_TRUE(e.omg.dialogs().getoond.empty());
  EXPECT_FALSE(std::filesystem::exists(e.beheer + "/" + slope::kMaximaleTopLijst));
  EXPECT_EQ(e.lees("MAXIMALE_TOP_IN_HELLINGGRAFIEK.TXT"), "a\ta\t100\r\nK2\tK1\t 1.234\r\nK3\tK4\t 1.1\r\n\t\t 0\r\n");
  EXPECT_EQ(Module1::tekstregels(e.lees(slope::kHellingDump)).size(), 19u);
  EXPECT_EQ(Module1::tekstregels(e.lees(slope::kOpschotBestand)).size(), 2u);
}

TEST(WaterstandExport, NothingIsWrittenFromADiscOrWithoutAManagementFolder) {
  {
    Export e;
    testsupport::programmameldingen_laden();
    Module1::state().schijftype_bestand = 5;
    e.pijpen = {{pijp("P1", "K1", "K2", "250"), std::vector<double>(20, 10), "", ""}};
    EXPECT_FALSE(e.draaien().geschreven);
    EXPECT_EQ(e.omg.dialogs().teksten(), std::vector<std::string>{"Niet vanaf CD/DVD"});
    EXPECT_TRUE(std::filesystem::is_empty(e.beheer));
  }
  {
    Export e;
    Module1::state().beheermap.clear();
    e.pijpen = {{pijp("P1", "K1", "K2", "250"), std::vector<double>(20, 10), "", ""}};
    EXPECT_FALSE(e.draaien().geschreven);
    EXPECT_EQ(e.omg.dialogs().teksten(), std::vector<std::string>{Module1::melding(295)});
    EXPECT_TRUE(std::filesystem::is_empty(e.beheer));
    // the entries are taken out of the selection all the same
    EXPECT_FALSE(e.h.List1.items[0].gekozen);
  }
}

// The files an export could not write are named in one message, not in a box per file.
TEST(WaterstandExport, FilesNotWrittenAreNamedInOneMessage) {
  Export e;
  e.pijpen = {{pijp("P1", "K1", "K2", "250"), std::vector<double>(20, 10), "1.00", ".80"}};
  ::chmod(e.beheer.c_str(), 0555);
  const auto u = e.draaien();
  ::chmod(e.beheer.c_str(), 0755);
  EXPECT_FALSE(u.geschreven);
  const std::vector<std::string> teksten = e.omg.dialogs().teksten();
  ASSERT_EQ(teksten.size(), 1u);
  EXPECT_TRUE(teksten[0].starts_with(Module1::melding(460) + "\r\n")) << teksten[0];
  for (const char* naam : {slope::kOpschotBestand, slope::kMaximaleTopLijst, slope::kHellingDump})
    EXPECT_NE(teksten[0].find(e.beheer + "/" + naam + ": "), std::string::npos) << naam << "\n" << teksten[0];
}

}  // namespace

namespace {

// The dump holds the measurements in the list's order however long each takes to write out: large
// measurements among small and empty ones, each with a water depth of its own, give the dumps of
// the measurements run one by one, joined.
TEST(WaterstandExport, TheDumpKeepsTheListsOrderWhateverTheMeasurementsSizes) {
  Export e;
  std::vector<Export::Pijp> pijpen;
  for (int i = 0; i < 40; ++i) {
    const std::size_t monsters = i % 4 == 0 ? 20000 : i % 4 == 1 ? 1 : i % 4 == 2 ? 0 : 150;
    pijpen.push_back({pijp("P" + std::to_string(i), "K" + std::to_string(i), "K" + std::to_string(i + 1), "250"),
                      std::vector<double>(monsters, 0.25 * i), "", ""});
  }
  std::string los;
  for (const auto& p : pijpen) {
    e.pijpen = {p};
    ASSERT_TRUE(e.draaien().geschreven);
    los += e.lees(slope::kHellingDump);
  }
  e.pijpen = pijpen;
  ASSERT_TRUE(e.draaien().geschreven);
  const std::string samen = e.lees(slope::kHellingDump);
  EXPECT_GT(samen.size(), 10u * 20000u);
  EXPECT_TRUE(samen == los) << "the dump of the run differs from its measurements' dumps joined";
}


// A file the export may not replace stays as it was and does not keep the others from being written.
TEST(WaterstandExport, AFileThatMayNotBeReplacedLeavesTheOthersWritten) {
  Export e;
  e.pijpen = {{pijp("P1", "K1", "K2", "250"), std::vector<double>(20, 10), "1.00", ".80"}};
  const std::string lijst = e.beheer + "/" + slope::kMaximaleTopLijst;
  testsupport::schrijf_bestand(lijst, "K7\tK8\t 2\r\n");
  ::chmod(lijst.c_str(), 0444);
  const auto u = e.draaien();
  EXPECT_FALSE(u.geschreven);
  EXPECT_EQ(e.lees(slope::kMaximaleTopLijst), "K7\tK8\t 2\r\n");
  EXPECT_EQ(Module1::tekstregels(e.lees(slope::kOpschotBestand)).size(), 3u);
  EXPECT_EQ(Module1::tekstregels(e.lees(slope::kHellingDump)).size(), 19u);
  const std::vector<std::string> teksten = e.omg.dialogs().teksten();
  ASSERT_EQ(teksten.size(), 1u);
  EXPECT_NE(teksten[0].find(lijst + ": "), std::string::npos) << teksten[0];
  EXPECT_EQ(teksten[0].find(slope::kOpschotBestand), std::string::npos) << teksten[0];
  EXPECT_EQ(teksten[0].find(slope::kHellingDump), std::string::npos) << teksten[0];
}

}  // namespace
