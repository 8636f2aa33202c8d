#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tabellen.h"
#include "platform/boom.h"
#include "reports/dagrapport.h"

namespace {

using Rapport::Dagrij;

// A pipe line with the fields the day report reads; the rest empty.
std::string rioo(const std::map<int, std::string>& velden) {
  std::vector<std::string> alle(48);
  for (const auto& [nummer, tekst] : velden) alle[static_cast<std::size_t>(nummer)] = tekst;
  std::string r = "*RIOO";
  for (const std::string& v : alle) r += "|" + v;
  return r;
}

struct Streng {
  std::string id, datum, profiel, breedte, hoogte, lengte;
  double inspectie = 0;
  std::string straat = "Dorpsstraat", systeem = {}, tekening = {};
};

std::string regel(const Streng& s) {
  return rioo({{0, s.id}, {3, "P1"}, {5, "P2"}, {9, s.straat}, {13, s.systeem}, {15, s.tekening}, {17, s.datum},
               {24, s.lengte}, {25, s.profiel}, {26, s.hoogte}, {27, s.breedte}});
}

// An open file in a tree: the file row, its pipe rows (and a manhole row), each pipe's
// inspected length given by the stand-in for the window's distance lookup.
struct Boom {
  platform::Boom boom;
  platform::Knoop* wortel = nullptr;
  std::map<int, double> afstanden;  // by item id: greatest distance from the start
  std::vector<int> geladen;         // pipe rows whose observations were asked for

  explicit Boom(const std::vector<Streng>& strengen, const std::string& pad = "/data/dag.rib") {
    wortel = boom.ExtractNode(boom.Add(pad));
    int64_t positie = 100;
    for (const Streng& s : strengen) {
      platform::Knoop* k = boom.ExtractNode(wortel->Add(s.id));
      k->SetCell(1000, Module1::regel_sleutel(pad, positie += 500, regel(s)));
      afstanden[k->ItemId()] = s.inspectie;
    }
  }
  Rapport::Dagboom toegang() {
    Rapport::Dagboom t;
    t.lees_waarnemingen_in = [this](platform::Knoop* k) {
      geladen.push_back(k->ItemId());
      // a pipe with a length gets one observation row
      if (afstanden[k->ItemId()] > 0) k->Add("obs");
    };
    t.laatste_waarneming = [this](platform::Knoop* k, double& b, double& e) {
      b = afstanden[k->ItemId()];
      e = 0;
    };
    return t;
  }
  Rapport::Dagbestand verzamelen() {
    Rapport::Dagbestand d;
    EXPECT_EQ(Rapport::dagrijen_verzamelen(boom, toegang(), d), Rapport::Dagverzameling::gevonden);
    return d;
  }
};

class Dagrapport : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = Module1::state();
    s.decimaalteken = ",";
    s.taal = 1;
    s.huidig_inspectiebestand = "/data/dag.rib";
    auto& alg = Module1::records().alg_waarden;
    alg[1] = "Gemeente Oost";
    alg[2] = "Oostdorp";
    alg[5] = "Inspectiebureau";
    alg[7] = "ORD-7";
    alg[8] = "C";
    auto& profielen = Module1::tabellen().codelijsten_riool[25];
    profielen[0] = {"Rond", "A"};
    profielen[1] = {"Eivormig", "C"};
  }
  // The description after its opening part.
  static std::string dagen(const Rapport::Dagbestand& d, std::vector<bool> keuze) { return Rapport::dagrapport_dagen(d, keuze); }
};

TEST_F(Dagrapport, SomTeksten) {
  struct Geval {
    double som;
    const char* twee;    // in the description
    const char* locale;  // in the tab file, decimal comma
  };
  double twintig = 0;
  for (int i = 0; i < 20; ++i) twintig += 45.67;
  float enkel = 0;
  for (int i = 0; i < 20; ++i) enkel += 45.67f;
  for (const Geval& g : {Geval{20, "20.00", "20"}, Geval{12.5, "12.50", "12,5"}, Geval{0, "0.00", "0"},
                         Geval{0.009, "0.00", "0,009"}, Geval{-3, "0.00", "-3"}, Geval{3.456, "3.45", "3,456"},
                         Geval{0.7 + 0.1, "0.80", "0,8"}, Geval{twintig, "913.40", "913,4"},
                         Geval{1018.95, "1018.95", "1018,95"}}) {
    EXPECT_EQ(Rapport::som_twee_decimalen(g.som), g.twee) << g.som;
    EXPECT_EQ(Rapport::som_locale(g.som), g.locale) << g.som;
  }
  // the sum in single precision falls a centimetre short
  EXPECT_EQ(Rapport::som_twee_decimalen(enkel), "913.39");
  Module1::state().decimaalteken = ".";
  EXPECT_EQ(Rapport::som_twee_decimalen(12.5), "12.50");
  EXPECT_EQ(Rapport::som_locale(12.5), "12.5");
}

TEST_F(Dagrapport, EenStrengInKommaLocale) {
  Boom b({{"S1", "2008-05-21", "A", "300  ", "", "20", 12.5}});
  const auto d = b.verzamelen();
  ASSERT_EQ(d.rijen.size(), 1u);
  EXPECT_EQ(d.dagen, std::vector<std::string>{"2008-05-21"});
  EXPECT_EQ(dagen(d, {true, false}),
            "2008-05-21\r\nRond,300   , ,^20.00,^12.50\r\n,,,------------,-----------\r\nvetaan\r\n"
            ",Dagtotaal:,,^20.00,^12.50\r\nvetuit\r\n\r\n"
            "vetaan\r\nTotaal:,,,^20.00,^12.50\r\nvetuit\r\n"
            "\r\nvetaan\r\nOverzicht diameters\r\nvetuit\r\nRond,300   , ,^20.00,^12.50\r\n"
            ",,,------------,-----------\r\nvetaan\r\n,Totaal:,,^20.00,^12.50\r\nvetuit\r\n\r\n");
  const std::string tab = Rapport::dagrapport_tab(d, {true, false}, "14-12-2026");
  EXPECT_NE(tab.find("\r\nS1\tP1\tP2\tDorpsstraat\t300/300\t20\t12,5\r\n"), std::string::npos) << tab;
  EXPECT_NE(tab.find("\r\n\t\t\t\tTotaal 2008-05-21:\t20\t12,5\r\n\r\n"), std::string::npos);
  EXPECT_NE(tab.find("OPDRACHTGEVER:\tGemeente Oost\t\tDATUM:\t2008-05-21 t/m 2008-05-21\r\n"), std::string::npos);
}

TEST_F(Dagrapport, GroeperingPerProfielEnAfmeting) {
  // two circular pipes of one width form one row; an egg shape of 600 x 900; a profile the
  // list lacks shows as its code; a comma inside a value cannot shift the columns
  Boom b({{"S1", "2012-01-30", "A", "250", "", "10.5", 4},
          {"S2", "2012-01-30", "C", "600", "900", "7", 7},
          {"S3", "2012-01-30", "A", "250", "", "0.25", 0.25},
          {"S4", "2012-01-30", " Q ", "4,5", "", "1", 1},
          {"S5", "2012-01-30", "A", "315", "", "abc", 0}});
  const auto d = b.verzamelen();
  const std::string u = dagen(d, {false, true});
  EXPECT_NE(u.find("\r\nRond,250 , ,^10.75,^4.25\r\nRond,315 , ,^0.00,^0.00\r\nEivormig,600 , 900,^7.00,^7.00\r\nQ,4;5 , ,^1.00,^1.00\r\n"),
            std::string::npos)
      << u;
  EXPECT_NE(u.find(",Dagtotaal:,,^18.75,^12.25\r\n"), std::string::npos);
  EXPECT_EQ(u.find("Overzicht diameters"), std::string::npos);
  const std::string tab = Rapport::dagrapport_tab(d, {false, true}, "14-12-2026");
  EXPECT_NE(tab.find("\tDorpsstraat\t900/600\t7\t7\r\n"), std::string::npos);
  EXPECT_NE(tab.find("\tDorpsstraat\t315/315\t0\t0\r\n"), std::string::npos);
}

TEST_F(Dagrapport, DagkeuzeEnDatumvolgorde) {
  Boom b({{"S1", "2012-02-01", "A", "200", "", "1", 1, "Laan", "Noord", "T-1"},
          {"S2", "2012-01-30", "A", "200", "", "2", 2, "Laan", "Zuid", "T-2"},
          {"S3", "2012-02-01", "A", "200", "", "4", 4, "La\tan", "West", "T-3"}});
  const auto d = b.verzamelen();
  EXPECT_EQ(d.dagen, (std::vector<std::string>{"2012-01-30", "2012-02-01"}));
  // no entry ticked: the grand total only
  EXPECT_EQ(dagen(d, {false, false, false}), "vetaan\r\nTotaal:,,,^0.00,^0.00\r\nvetuit\r\n");
  const std::string niets = Rapport::dagrapport_tab(d, {false, false, false}, "14-12-2026");
  EXPECT_EQ(niets.find("Totaal 2012"), std::string::npos);
  EXPECT_NE(niets.find("\t\t\t\tTotaal generaal:\t0\t0\r\n"), std::string::npos);
  // the second day alone: the range spans both days, the grand total is that day's; the last
  // pipe of the file names the system and drawing though its day is one of those chosen or not
  const std::string tweede = Rapport::dagrapport_tab(d, {false, false, true}, "14-12-2026");
  EXPECT_EQ(tweede,
            "\r\nOPDRACHTGEVER:\tGemeente Oost\t\tDATUM:\t2012-01-30 t/m 2012-02-01\r\nOPDRACHTNUMMER:\tORD-7\r\n\r\n\r\n\r\n"
            "Datum: \t14-12-2026\t\tInspecteur:\tInspectiebureau\r\nPlaats: \tOostdorp\t\tAssistent:\t\r\n"
            "Bemalingsgebied: \tWest\t\tAan werk:\t\r\nStadskrt/tek.: \tT-3\t\tAf werk:\t\r\n\t\t\tSchafttijd:\t\r\n\r\n"
            "ID\tBeginknoop\tEindknoop\tStraat\tAfmeting\tLengte\tInspectie\r\n"
            "S1\tP1\tP2\tLaan\t200/200\t1\t1\r\nS3\tP1\tP2\tLa an\t200/200\t4\t4\r\n\t\t\t\tTotaal 2012-02-01:\t5\t5\r\n\r\n"
            "\t\t\t\tTotaal generaal:\t5\t5\r\n\r\nStortgegevens (tonnen, lokatie):\r\n\r\nKlachten omwonenden:\r\nMeerwerk:\r\n"
            "Stagnatie continu\xEFteit:\r\n\r\nOpmerking:\r\n\r\n");
  const auto eerste_dag = Rapport::dagrapport_tab(d, {false, true, false}, "x");
  EXPECT_NE(eerste_dag.find("Bemalingsgebied: \tWest\t"), std::string::npos);
  // some days without the first entry: those days only, no overview
  const std::string twee = dagen(d, {false, false, true});
  EXPECT_EQ(twee.find("2012-01-30"), std::string::npos);
  EXPECT_NE(twee.find("Totaal:,,,^5.00,^5.00"), std::string::npos);
  EXPECT_EQ(twee.find("Overzicht diameters"), std::string::npos);
  // the first entry: every day and the overview over all pipes
  const std::string alle = dagen(d, {true, false, false});
  EXPECT_LT(alle.find("2012-01-30\r\n"), alle.find("2012-02-01\r\n"));
  EXPECT_NE(alle.find("Totaal:,,,^7.00,^7.00"), std::string::npos);
  EXPECT_NE(alle.find("Overzicht diameters\r\nvetuit\r\nRond,200 , ,^7.00,^7.00\r\n"), std::string::npos);
}

TEST_F(Dagrapport, KopInTaalEnKlantmodus) {
  const std::string nl = Rapport::dagrapport_kop();
  EXPECT_EQ(nl,
            "layout\r\n1,8,0,139\r\nformkop\r\nInspectiebureau\r\n\r\nhoofd\r\nDAGPRODUCTIE\r\n\r\nhoofd2\r\n"
            "Selectiekriteria vaste gegevens\r\nkolommen\r\n32,32\r\nkolomtekst2\r\nOnderwerp,Selectie\r\n"
            "Bestand: ,/data/dag.rib  (Opdracht: C)\r\n\r\nkolommen\r\n20,10,10,15,15,\r\nkolomtekst2\r\n"
            "Profiel,Breedte,Hoogte,Leidinglengte,Inspectielengte\r\n");
  auto& s = Module1::state();
  s.taal = 2;
  s.dreskampbestand_aanwezig = true;
  const std::string fr = Rapport::dagrapport_kop();
  EXPECT_NE(fr.find("Bestand: ,/data/dag.rib  (Assignment: C)\r\n\r\nhoofd2\r\n"
                    "Crit\xE8re(s) de s\xE9lection par des donn\xE9" "es variables\r\n"
                    "Aucune s\xE9lection par des donn\xE9" "es variables\r\nkolommen\r\n"),
            std::string::npos)
      << fr;
  EXPECT_NE(fr.find("\r\nProfil,Largeur,Hauteur,Longueur de conduite,Longueur inspect\xE9" "e\r\n"), std::string::npos);
  EXPECT_NE(fr.find("\r\nhoofd\r\nLONGEUR INSPECTE PAR JOUR\r\n"), std::string::npos);
}

TEST_F(Dagrapport, VerzamelenLangsDeBoom) {
  {
    platform::Boom leeg;
    Rapport::Dagbestand d;
    EXPECT_EQ(Rapport::dagrijen_verzamelen(leeg, {}, d), Rapport::Dagverzameling::geen_bestand);
  }
  {
    Boom b(std::vector<Streng>{});
    Rapport::Dagbestand d;
    EXPECT_EQ(Rapport::dagrijen_verzamelen(b.boom, b.toegang(), d), Rapport::Dagverzameling::geen_kinderen);
    // a manhole, and a deleted pipe line whose remark names a pipe tag, are no pipes
    b.boom.ExtractNode(b.wortel->Add("put"))->SetCell(1000, Module1::regel_sleutel("/data/dag.rib", 10, "*PUT|P1|*RIOO"));
    b.boom.ExtractNode(b.wortel->Add("weg"))->SetCell(1000, Module1::regel_sleutel("/data/dag.rib", 20, "#RIOO|x|*RIOO"));
    EXPECT_EQ(Rapport::dagrijen_verzamelen(b.boom, b.toegang(), d), Rapport::Dagverzameling::geen_strengen);
  }
  // observations are loaded only where a pipe has none; a pipe without them measures 0
  Boom b({{"S1", "2012-01-30", "A", "200", "", "1", 3.5}, {"S2", "2012-01-30", "A", "200", "", "2", 0}});
  platform::Knoop* eerste = b.wortel->Item(0);
  eerste->Add("al geladen");
  const auto d = b.verzamelen();
  EXPECT_EQ(b.geladen, std::vector<int>{b.wortel->Item(1)->ItemId()});
  ASSERT_EQ(d.rijen.size(), 2u);
  EXPECT_EQ(d.rijen[0].inspectie, 3.5);
  EXPECT_EQ(d.rijen[1].inspectie, 0);
}

TEST_F(Dagrapport, LengteVeld) {
  // the locale's sign read as ".", blanks inside ignored, anything unreadable 0
  struct Geval {
    const char* tekst;
    const char* teken;
    double lengte;
  };
  for (const Geval& g : {Geval{"  12,5", ",", 12.5}, Geval{"12.5", ",", 12.5}, Geval{"1 2,5", ",", 12.5},
                         Geval{"12,5", ".", 12}, Geval{"", ",", 0}, Geval{"abc", ",", 0}, Geval{"7m", ",", 7}}) {
    Module1::state().decimaalteken = g.teken;
    EXPECT_DOUBLE_EQ(Rapport::dagrij_uit_regel(rioo({{24, g.tekst}}), 0).lengte, g.lengte) << g.tekst;
  }
}

}  // namespace
