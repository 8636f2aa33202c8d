#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "slope/helling.h"
#include "slope/kantoor.h"
#include "slope/proef.h"
#include "slope/rmb.h"
#include "slope/waterstand.h"

namespace {

using slope::Helling;

// Positions (from 1) of the separators of a line.
std::vector<std::size_t> scheidingen(std::string_view regel) {
  std::vector<std::size_t> uit;
  for (std::size_t i = 0; i < regel.size(); ++i)
    if (regel[i] == '|') uit.push_back(i + 1);
  return uit;
}

// Characters `van` to `tot` of a line, counted from 1.
std::string posities(const std::string& regel, std::size_t van, std::size_t tot) { return regel.substr(van - 1, tot - van + 1); }

// The lines of a text, each without its line end.
std::vector<std::string> regels(const std::string& inhoud) { return Module1::tekstregels(inhoud); }

TEST(RmbRegels, TheRecordOfASample) {
  std::string r = slope::mrio_sjabloon("P 7", "2012-01-30");
  ASSERT_EQ(r.size(), 270u);
  EXPECT_EQ(scheidingen(r), (std::vector<std::size_t>{6, 15, 17, 48, 51, 54, 61, 68, 74, 85, 97, 99, 101, 112, 116, 147, 178, 209, 240}));
  EXPECT_EQ(posities(r, 1, 5), "*MRIO");
  EXPECT_EQ(posities(r, 16, 16), "2");
  EXPECT_EQ(posities(r, 18, 47), "P 7" + std::string(27, ' '));  // the id as it stands, blanks and all
  EXPECT_EQ(posities(r, 75, 84), "2012-01-30");
  EXPECT_EQ(posities(r, 98, 98) + posities(r, 100, 100) + posities(r, 113, 115), "CB-3 ");
  struct Geval {
    double afstand, niveau_m;
    const char* afstandtekst;  // positions 7-12
    const char* niveautekst;   // positions 102-111
  };
  for (const auto& g : {Geval{0.25, 0, "   .25", "         0"}, Geval{12.346, -0.12345, " 12.35", "   -123.45"},
                        Geval{999.994, 1.5, "999.99", "      1500"}, Geval{3, 0.00001, "  3.00", "      0.01"}}) {
    ASSERT_TRUE(slope::mrio_invullen(r, g.afstand, g.niveau_m)) << g.afstand;
    EXPECT_EQ(posities(r, 7, 14), std::string(g.afstandtekst) + "  ") << g.afstand;
    EXPECT_EQ(posities(r, 102, 111), g.niveautekst) << g.niveau_m;
    EXPECT_EQ(r.size(), 270u);
  }
  // 1000 m and more would lose its leading digits: refused, the record as it was
  const std::string voor = r;
  for (double ver : {999.996, 1000.0, 12345.6}) {
    EXPECT_FALSE(slope::mrio_invullen(r, ver, 0)) << ver;
    EXPECT_EQ(r, voor);
  }
}

TEST(RmbRegels, TheSeparatorsStandWhereTheFieldFilesHaveThem) {
  const std::vector<std::size_t> ons = scheidingen(slope::mrio_sjabloon("", ""));
  int gezien = 0;
  for (const std::string& pad : testsupport::alle_veldbestanden()) {
    if (!Module1::eindigt_op(pad, ".rmb")) continue;
    for (const auto& regel : Module1::tekstregels(testsupport::lees_bestand(pad)))
      if (regel.rfind("*MRIO", 0) == 0) {
        ++gezien;
        ASSERT_EQ(regel.size(), 270u) << pad;
        ASSERT_EQ(scheidingen(regel), ons) << pad;
      }
  }
  if (!gezien) GTEST_SKIP() << "no measurement files in the field folder";
}

TEST(RmbRegels, HeaderLineAndFileName) {
  const std::string alge = "*ALGE|SUFRIB2.1" + std::string(300, 'x');
  struct Geval {
    std::string eerste, pad, staart;
    std::size_t lengte;
  };
  const Geval gevallen[] = {
      {alge, "/data/X.RIB", std::string(59, ' ') + "X.RIB", 322},
      {alge, "C:\\data\\X.RIB", std::string(59, ' ') + "X.RIB", 322},
      {"*ALGE|kort", "/d/Y.RIB", std::string(59, ' ') + "Y.RIB", 75},  // a short first line as it is
      {alge, "/d/" + std::string(70, 'n') + ".RIB", std::string(60, 'n') + ".RIB", 322},  // its last 64
  };
  for (const auto& g : gevallen) {
    const std::string k = slope::rmb_kopregel(g.eerste, g.pad);
    EXPECT_EQ(k.size(), g.lengte) << g.pad;
    EXPECT_EQ(k.substr(k.size() - 65), "|" + g.staart) << g.pad;
    EXPECT_EQ(k.substr(0, std::min<std::size_t>(257, g.eerste.size())), g.eerste.substr(0, 257));
  }
  EXPECT_EQ(slope::rmb_bestandsnaam("/d/X.HEL"), "/d/X.RMB");
  EXPECT_EQ(slope::rmb_bestandsnaam("/d/X_ALG.HEL"), "/d/X_ALG.RMB");
}

// A measurement whose bottom levels (cm) are given, pipe P1 of 2.1 with inverts 1.00 and 1.50,
// the export's block open.
Helling met_bodem(const std::vector<double>& bodem, const std::string& lengte = "10") {
  Module1::state().sufrib21 = true;
  Helling h;
  h.rioolregel = proef::rioolrecord('B', {{1, "P1"}, {18, "2012-01-30"}, {25, lengte}, {47, "1.00"}, {48, "1.50"}});
  std::vector<std::pair<double, double>> rijen;
  for (std::size_t i = 0; i < bodem.size(); ++i) rijen.push_back({10.0 - 0.1 * static_cast<double>(i), 0});
  proef::monsters(h, rijen);
  for (std::size_t i = 0; i < bodem.size(); ++i) h.waarden[i + 1][5] = bodem[i];
  h.meetlengte = 0.1 * static_cast<double>(bodem.size() - 1);
  h.Check3 = h.Check4 = true;
  h.uitvoer_doel.clear();
  h.rmb_blok.emplace();
  return h;
}

TEST(Tabel, TheRecordsOfTheExport) {
  testsupport::Omgeving omg;
  {
    // sample 1 gives none, each other one record; the level truncated to hundredths of a mm
    std::vector<double> bodem(100, 0.0);
    bodem[1] = -12.3456;
    Helling h = met_bodem(bodem);
    h.tabel();
    const auto r = regels(h.rmb_blok->regels);
    ASSERT_EQ(r.size(), 99u);
    for (const auto& regel : r) ASSERT_EQ(regel.size(), 270u);
    EXPECT_EQ(posities(r[0], 7, 12), "  9.90");
    EXPECT_EQ(posities(r[0], 102, 115), "   -123.45|-3 ");
    EXPECT_EQ(posities(r[98], 7, 12), "   .10");
    EXPECT_EQ(posities(r[0], 18, 47), "P1" + std::string(28, ' '));
    EXPECT_EQ(posities(r[0], 75, 84), "2012-01-30");
  }
  struct Geval {
    const char* wat;
    std::function<void(Helling&)> zetten;
    int piepjes;
  };
  const Geval geen[] = {
      {"not ticked", [](Helling& h) { h.Check3 = false; }, 0},
      {"on the screen", [](Helling& h) { h.uitvoer_doel = "scherm1"; }, 0},
      {"two samples", [](Helling& h) { h.aantal_waarden = 2; }, 1},
      {"no length in the pipe nor the entry", [](Helling& h) { h.rioolregel = proef::rioolrecord('B', {{1, "P1"}, {25, " x"}}); }, 0},
  };
  for (const auto& g : geen) {
    testsupport::Omgeving o;
    Helling h = met_bodem({0, 1, 2, 3});
    g.zetten(h);
    h.tabel();
    EXPECT_TRUE(h.rmb_blok->regels.empty()) << g.wat;
    EXPECT_EQ(o.dialogs().piepjes, g.piepjes) << g.wat;
  }
  // a pipe record cut short: its missing fields are empty, the entry's length stands in
  {
    Helling h = met_bodem({0, 1, 2});
    h.rioolregel = "*RIOB|P1";
    h.List1.toevoegen("*HEL,,,5,P1");
    h.List1.huidig = 0;
    h.tabel();
    const auto r = regels(h.rmb_blok->regels);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(posities(r[1], 75, 84), std::string(10, ' '));
    EXPECT_EQ(posities(r[1], 102, 111), "        20");
  }
}

// Pipe P1 of the made-up file "kuil.RIB" with its slope file, copied into a folder and read into a
// tree; the viewer's logic on it with the measurements listed.
struct Kuil {
  proef::Kantoor kantoor;
  testsupport::Omgeving& omg = kantoor.omg;
  std::string map = omg.pad("kuil");
  platform::Boom boom;
  Helling h;
  Kuil() {
    proef::kuil_kopieren(map);
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {map, "kuil.RIB", {"kuil.RIB"}}).geopend);
    h.boom = &boom;
    h.Command8_Click_HEL();
  }
  std::string rmb() const { return map + "/kuil.RMB"; }
};

// A run over every measurement reads the slope file once; what it writes is what each measurement
// gives when it runs alone in a viewer of its own: the export files one after the other, joined.
TEST(HellingReeks, AnExportOfEveryMeasurementEqualsItsMeasurementsRunAlone) {
  Kuil k;
  // a second measurement of P1 with a hollow that holds water, and a pipe that is not in the file
  std::string meer = "*HELL,P9\r\n0.1,0\r\n0.2,1\r\n0.3,-1\r\n*HELL,P1\r\n";
  for (int i = 1; i <= 100; ++i) meer += std::to_string(i / 10) + "." + std::to_string(i % 10) + (i <= 50 ? ",1.5\r\n" : ",-2.25\r\n");
  testsupport::schrijf_bestand(k.map + "/kuil.HEL", testsupport::lees_bestand(k.map + "/kuil.HEL") + meer);
  const std::string beheer = k.omg.pad("beheer"), los = k.omg.pad("los");
  std::filesystem::create_directories(beheer);
  std::filesystem::create_directories(los);
  auto lees = [](const std::string& map, const char* naam) { return testsupport::lees_bestand(map + "/" + naam); };
  // the file's own first line aside
  auto romp = [](const std::string& t) { return t.substr(t.find("\r\n") + 2); };

  Module1::state().beheermap = beheer;
  k.h.Command8_Click_HEL();
  const auto ingangen = k.h.List1.items;
  ASSERT_EQ(ingangen.size(), 3u);
  ASSERT_TRUE(slope::waterstanden_exporteren(k.h).geschreven);
  Helling r;
  r.boom = &k.boom;
  r.Command8_Click_HEL();
  ASSERT_TRUE(r.rmb_bestand_maken());
  const std::string rmb = testsupport::lees_bestand(k.rmb());

  std::string opschot = slope::export_kopregel() + "\r\n", dump, rmb_los = rmb.substr(0, rmb.find("\r\n") + 2);
  Module1::state().beheermap = los;
  for (const auto& ingang : ingangen) {
    Helling alleen;
    alleen.boom = &k.boom;
    alleen.Command8_Click_HEL();
    alleen.List1.items = {ingang};
    ASSERT_TRUE(slope::waterstanden_exporteren(alleen).geschreven);
    opschot += romp(lees(los, slope::kOpschotBestand));
    dump += lees(los, slope::kHellingDump);
    Helling alleen_rmb;
    alleen_rmb.boom = &k.boom;
    alleen_rmb.Command8_Click_HEL();
    alleen_rmb.List1.items = {ingang};
    ASSERT_TRUE(alleen_rmb.rmb_bestand_maken());
    rmb_los += romp(testsupport::lees_bestand(k.rmb()));
  }
  EXPECT_NE(opschot.find("|BDD|"), std::string::npos);  // the hollow gives observations
  EXPECT_EQ(lees(beheer, slope::kOpschotBestand), opschot);
  EXPECT_EQ(lees(beheer, slope::kHellingDump), dump);
  EXPECT_EQ(lees(beheer, slope::kMaximaleTopLijst), lees(los, slope::kMaximaleTopLijst));
  EXPECT_EQ(rmb, rmb_los);
  EXPECT_EQ(regels(rmb).size(), 1u + 2 * 100u);
}

// The dump and the export written byte for byte as the management system has always read them: a
// hollow of P1 whose levels take all fifteen digits, the same pipe measured again the other way,
// and a pipe that is not in the file, with the system's highest water levels at P1's ends.
TEST(HellingReeks, TheDumpAndTheExportKeepTheirBytes) {
  Kuil k;
  std::string hel = "*HELL,P1\r\n";
  const char* hellingen[] = {"0", "-13.7", "29.15", "-.333", "40", "45.5", "22.5", "37", "-0.05", "-16", "-41", "-59", "-33.3", "-25"};
  for (int i = 1; i <= 14; ++i) hel += std::to_string(i / 10) + "." + std::to_string(i % 10) + "," + hellingen[i - 1] + "\r\n";
  hel += "*HELL,P9\r\n0.1,0\r\n0.2,1\r\n0.3,-1\r\n*HELL,P1\r\n0.5,2\r\n0.6,-2.5\r\n0.7,3,x\r\n0.8\r\n0.9,-1.25\r\n";
  testsupport::schrijf_bestand(k.map + "/kuil.HEL", hel);
  const std::string beheer = k.omg.pad("beheer");
  std::filesystem::create_directories(beheer);
  testsupport::schrijf_bestand(beheer + "/verloren_berging_max_waterstand.txt", "K2\tK1\t1.004\t.9931\r\n");
  Module1::state().beheermap = beheer;
  k.h.Command8_Click_HEL();
  ASSERT_EQ(k.h.List1.items.size(), 3u);
  ASSERT_TRUE(slope::waterstanden_exporteren(k.h).geschreven);
  auto lees = [&](const char* naam) { return testsupport::lees_bestand(beheer + "/" + naam); };
  // After the run the viewer holds the last measurement, worked out as when it is run alone.
  {
    Helling alleen;
    alleen.boom = &k.boom;
    alleen.Command8_Click_HEL();
    alleen.List1.huidig = 2;
    alleen.List1.items[2].gekozen = true;
    alleen.gegevens_rioo_zoeken();
    alleen.hellalg();
    Module1::state().met_max_waterstand = true;
    alleen.opschot_bepalen();
    Module1::state().met_max_waterstand = false;
    EXPECT_EQ(k.h.aantal_waarden, 5);
    EXPECT_EQ(k.h.aantal_waarden, alleen.aantal_waarden);
    EXPECT_EQ(k.h.waarden, alleen.waarden);
  }
  // The dump's levels are worked outside the program from the rules of the standing water: each
  // sample stands at the pipe's 10 m less its own distance, its inclination negated; the bottom
  // starts at the inverts' 100 cm, falls by inclination times step, and its closing difference is
  // spread over the distance; the system's highest levels (100.4 cm at K2, 99.31 at K1) take the
  // first dumped and the last sample; the water stands at the lower of the highest bottoms on
  // either side. P9, not in the file, runs over its own 0.3 m without inverts: its bottom sums to
  // nothing but the binary rounding of the distances 0.3 - 0.1 and 0.3 - 0.2 (-3.08148791101958E-33).
  // The second measurement of P1 repeats the sample 0.7 for the line without a comma. Numbers in
  // the short form of at most fifteen digits.
  EXPECT_EQ(lees(slope::kHellingDump),
            "\t 9.7\t-29.15\t\t\t 100.4\t 100.4\r\n"
            "\t 9.6\t .333\t\t\t 98.2510833333333\t 99.31\r\n"
            "\t 9.5\t-40\t\t\t 94.132475\t 99.31\r\n"
            "\t 9.4\t-45.5\t\t\t 89.4638666666667\t 99.31\r\n"
            "\t 9.3\t-22.5\t\t\t 87.0952583333334\t 99.31\r\n"
            "\t 9.2\t-37\t\t\t 83.27665\t 99.31\r\n"
            "\t 9.1\t .05\t\t\t 83.1630416666666\t 99.31\r\n"
            "\t 9\t 16\t\t\t 84.6444333333333\t 99.31\r\n"
            "\t 8.9\t 41\t\t\t 88.625825\t 99.31\r\n"
            "\t 8.8\t 59\t\t\t 94.4072166666666\t 99.31\r\n"
            "\t 8.7\t 33.3\t\t\t 97.6186083333333\t 99.31\r\n"
            "\t 8.6\t 25\t\t\t 99.31\t 99.31\r\n"
            "\t .1\t-1\t\t\t-.1\t-.1\r\n"
            "\t 0\t 1\t\t\t-3.08148791101958E-33\t-3.08148791101958E-33\r\n"
            "\t 9.3\t-3\t\t\t 100.4\t 100.4\r\n"
            "\t 9.3\t-3\t\t\t 99.8833333333333\t 99.8833333333333\r\n"
            "\t 9.1\t 1.25\t\t\t 99.31\t 99.31\r\n");
  EXPECT_EQ(lees(slope::kMaximaleTopLijst), "a\ta\t100\r\nK1\tK2\t 1.004\r\n\t\t 0\r\n");
  // The export is a SUF-RIB 2.0 file: a header whose fields are those of the inspection file's
  // own header, then for each measurement of a pipe the file holds (P1 twice, P9 not) its pipe
  // line in the 2.0 length (561), each followed by the BDD observations of its water: one band of
  // the filling table to the next, at a distance inside the pipe.
  const std::string uitvoer = lees(slope::kOpschotBestand);
  ASSERT_EQ(uitvoer.substr(uitvoer.size() - 2), "\r\n");
  auto regels = Module1::splitsen(uitvoer, '\n');
  regels.pop_back();  // after the last line end
  std::string rib_kop, p1;
  for (const auto& r : Module1::splitsen(testsupport::lees_bestand(k.map + "/kuil.RIB"), '\n')) {
    if (r.starts_with("*ALGE")) rib_kop = r.substr(0, r.size() - 1);
    if (r.starts_with("*RIOO|P1 ")) p1 = r.substr(0, 561);
  }
  ASSERT_FALSE(rib_kop.empty());
  ASSERT_EQ(p1.size(), 561u);
  ASSERT_GE(regels.size(), 3u) << uitvoer;
  for (auto& r : regels) {
    ASSERT_EQ(r.back(), '\r');
    r.pop_back();
  }
  const auto kop = Module1::splitsen(regels[0], '|'), eigen = Module1::splitsen(rib_kop, '|');
  EXPECT_EQ(regels[0].size(), 257u);
  ASSERT_EQ(kop.size(), 11u);
  EXPECT_EQ(kop[1], "SUFRIB2.0      ");
  for (size_t i : {2u, 3u, 4u, 6u, 7u, 8u}) EXPECT_EQ(kop[i], eigen[i]) << i;
  EXPECT_EQ(kop[5], "B");
  EXPECT_EQ(kop[9], "C");
  EXPECT_TRUE(kop[10].starts_with("Diepteberekening uit hellinggrafiek") && kop[10].ends_with("@")) << kop[10];
  const std::vector<std::string> grenzen = {"0", "10", "25", "50", "75", "100"};
  int pijpen = 0, bdd = 0;
  for (size_t i = 1; i < regels.size(); ++i) {
    const std::string& r = regels[i];
    if (r.starts_with("*RIOO")) {
      EXPECT_EQ(r, p1);
      ++pijpen;
      continue;
    }
    ++bdd;
    EXPECT_GT(pijpen, 0) << "an observation before its pipe";
    const auto v = Module1::splitsen(r, '|');
    ASSERT_EQ(r.size(), 399u);
    ASSERT_EQ(v.size(), 23u);
    EXPECT_EQ(v[0], "*WAAR");
    EXPECT_EQ(Module1::bijsnijden(v[5]), "P1");
    EXPECT_EQ(v[6], "BDD");
    const auto band = std::find(grenzen.begin(), grenzen.end(), Module1::bijsnijden(v[9]));
    ASSERT_NE(band, grenzen.end()) << r;
    ASSERT_NE(band + 1, grenzen.end()) << r;
    EXPECT_EQ(Module1::bijsnijden(v[10]), *(band + 1)) << r;
    const double afstand = std::strtod(Module1::bijsnijden(v[1]).c_str(), nullptr);
    EXPECT_GE(afstand, 0.0) << r;
    EXPECT_LE(afstand, 9.7) << r;
  }
  EXPECT_EQ(pijpen, 2);
  EXPECT_GT(bdd, 0);
}

TEST(RmbBestand, TheMeasurementFileOfTheKuil) {
  Kuil k;
  Helling& h = k.h;
  ASSERT_EQ(h.List1.items.size(), 1u);
  h.Check3 = false;
  h.Check5 = true;
  h.Check6 = true;
  ASSERT_TRUE(h.rmb_bestand_maken());
  for (const auto& m : k.omg.dialogs().getoond) ADD_FAILURE() << m.tekst;
  // the viewer's boxes as they were, the entry chosen and current
  EXPECT_FALSE(h.Check3);
  EXPECT_FALSE(h.Check4);
  EXPECT_TRUE(h.Check5);
  EXPECT_TRUE(h.Check6);
  EXPECT_TRUE(h.List1.items[0].gekozen);
  EXPECT_EQ(h.List1.huidig, 0);

  const auto r = regels(testsupport::lees_bestand(k.rmb()));
  ASSERT_EQ(r.size(), 101u);
  EXPECT_EQ(r[0].size(), 322u);
  EXPECT_EQ(r[0].substr(r[0].size() - 9), " kuil.RIB");
  EXPECT_EQ(r[1].size(), 635u);
  EXPECT_EQ(r[1].substr(0, 8), "*RIOO|P1");
  const auto mrio = scheidingen(slope::mrio_sjabloon("", ""));
  double vorige = 1e9;
  for (std::size_t i = 2; i < r.size(); ++i) {
    ASSERT_EQ(r[i].size(), 270u);
    EXPECT_EQ(scheidingen(r[i]), mrio);
    const auto v = Module1::splitsen(r[i], '|');
    EXPECT_EQ(v[2] + v[11] + v[12] + v[14], "2CB-3 ");
    EXPECT_EQ(v[9], "2012-01-30");
    const double d = slope::helling_getal(v[1]);
    EXPECT_LT(d, vorige);
    vorige = d;
  }

  // read back as the slope data: one entry of P1 over 9.8 m with 99 samples
  std::filesystem::remove(k.map + "/kuil.HEL");
  Helling terug;
  terug.boom = &k.boom;
  terug.Command8_Click_HEL();
  EXPECT_TRUE(terug.rmb_bron);
  ASSERT_EQ(terug.List1.items.size(), 1u);
  EXPECT_EQ(Module1::bijsnijden(slope::velden(terug.List1.items[0].tekst, ',')[4]), "P1");
  EXPECT_DOUBLE_EQ(slope::helling_getal(slope::velden(terug.List1.items[0].tekst, ',')[3]), 9.8);
  terug.List1.huidig = 0;
  terug.List1.items[0].gekozen = true;
  terug.hellalg();
  EXPECT_EQ(terug.aantal_waarden, 99);
}

TEST(RmbBestand, MeasurementsWithoutRecordsAreNamed) {
  Kuil k;
  Helling& h = k.h;
  // a pipe that is not in the file, and one measured beyond 999.99 m
  testsupport::schrijf_bestand(k.map + "/kuil.HEL", testsupport::lees_bestand(k.map + "/kuil.HEL") +
                                                         "*HELL,P9\r\n0.1,0\r\n0.2,0\r\n0.3,0\r\n*HELL,P1\r\n1000,0\r\n1000.5,0\r\n1001,0\r\n");
  h.Command8_Click_HEL();
  ASSERT_EQ(h.List1.items.size(), 3u);
  ASSERT_TRUE(h.rmb_bestand_maken());
  const auto r = regels(testsupport::lees_bestand(k.rmb()));
  // the header, the measured P1 with its 99 records, nothing of the other two
  ASSERT_EQ(r.size(), 101u);
  EXPECT_EQ(r[1].substr(0, 8), "*RIOO|P1");
  ASSERT_EQ(k.omg.dialogs().getoond.size(), 1u);
  EXPECT_EQ(k.omg.dialogs().getoond[0].tekst, Module1::melding(449) + "\r\nP9\r\nP1");
}

TEST(RmbBestand, WhatIsNotWrittenStaysAsItWas) {
  {
    // the .RMB is the slope data in use: left byte for byte
    Kuil k;
    std::filesystem::remove(k.map + "/kuil.HEL");
    testsupport::schrijf_bestand(k.rmb(), "*RIOO|P1\r\n*MRIO| 1.00 |1|P1|||||||||A|F|  2|0 |\r\n");
    k.h.Command8_Click_HEL();
    ASSERT_TRUE(k.h.rmb_bron);
    const std::string voor = testsupport::lees_bestand(k.rmb());
    EXPECT_FALSE(k.h.rmb_bestand_maken());
    EXPECT_EQ(testsupport::lees_bestand(k.rmb()), voor);
    ASSERT_EQ(k.omg.dialogs().getoond.size(), 1u);
    EXPECT_EQ(k.omg.dialogs().getoond[0].tekst, Module1::melding(450));
  }
  {
    // the inspection file gone, then a measurement file that cannot be written
    Kuil k;
    testsupport::schrijf_bestand(k.rmb(), "oud\r\n");
    std::filesystem::rename(k.map + "/kuil.RIB", k.map + "/weg.RIB");
    EXPECT_FALSE(k.h.rmb_bestand_maken());
    ASSERT_EQ(k.omg.dialogs().getoond.size(), 1u);
    EXPECT_EQ(k.omg.dialogs().getoond[0].tekst.rfind(Module1::melding(435) + " " + k.map + "/kuil.RIB: ", 0), 0u);
    std::filesystem::rename(k.map + "/weg.RIB", k.map + "/kuil.RIB");
    std::filesystem::remove(k.rmb());
    std::filesystem::create_directory(k.rmb());
    EXPECT_FALSE(k.h.rmb_bestand_maken());
    EXPECT_EQ(k.omg.dialogs().getoond.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(k.rmb()));
  }
  {
    // the inspection file's name taken by a pipe nobody writes, or a gigabyte of zeros in its
    // place: its header line is not waited for nor read past the longest line, and the message
    // says why at once
    for (const bool pijp : {true, false}) {
      SCOPED_TRACE(pijp ? "pipe" : "zeros");
      Kuil k;
      testsupport::schrijf_bestand(k.rmb(), "oud\r\n");
      const std::string rib = k.map + "/kuil.RIB";
      std::filesystem::remove(rib);
      if (pijp) {
        ASSERT_EQ(::mkfifo(rib.c_str(), 0600), 0);
      } else {
        testsupport::schrijf_bestand(rib, "");
        std::filesystem::resize_file(rib, std::uintmax_t{1} << 30);
      }
      // a reader held in the pipe is let go after a while, so that a failure ends
      std::atomic<bool> klaar{false};
      std::thread loslaten([&] {
        for (int i = 0; i < 300 && !klaar; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = klaar || !pijp ? -1 : ::open(rib.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      });
      const auto begin = std::chrono::steady_clock::now();
      const bool gemaakt = k.h.rmb_bestand_maken();
      const auto duur = std::chrono::steady_clock::now() - begin;
      klaar = true;
      loslaten.join();
      EXPECT_FALSE(gemaakt);
      EXPECT_LT(duur, std::chrono::seconds(1));
      EXPECT_EQ(testsupport::lees_bestand(k.rmb()), "oud\r\n");
      ASSERT_EQ(k.omg.dialogs().getoond.size(), 1u);
      const std::string waarom = pijp ? Module1::schermmelding(Module1::kGeenGewoonBestand) : Module1::schermmelding(Module1::kTeLangeRegel);
      EXPECT_EQ(k.omg.dialogs().getoond[0].tekst, Module1::melding(435) + " " + rib + waarom);
    }
  }
  {
    // an empty list: the header line alone
    Kuil k;
    k.h.List1.leeg();
    ASSERT_TRUE(k.h.rmb_bestand_maken());
    EXPECT_EQ(regels(testsupport::lees_bestand(k.rmb())).size(), 1u);
  }
}

}  // namespace
