#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "common/sorteer_regels.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "exchange/ribx_proef.h"
#include "exchange/sufxml_stappen.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

using namespace sorteer_regels;

class RibSorteren : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::programmateksten_laden(omgeving);
    platform::schijf_gegevens_instellen([this](const std::string&) {
      platform::SchijfGegevens g;
      g.type = schijftype;
      return g;
    });
  }
  void TearDown() override {
    platform::schijf_gegevens_instellen(nullptr);
    Module1::schrijfstap_instellen(nullptr);
  }
  std::string bestand(const std::string& naam, const std::string& inhoud) {
    const std::string p = omgeving.pad(naam);
    schrijf_bestand(p, inhoud);
    return p;
  }
  testsupport::Omgeving omgeving;
  int schijftype = platform::schijf_vast;
};

const std::string kMapnaam = "Gemeente \u00C6r\u00F8";  // UTF-8, as the file system names it
const QString kMapnaamScherm = QString::fromUtf8("Gemeente \u00C6r\u00F8");

struct Geval {
  const char* naam;
  std::vector<std::string> in, uit;
  std::vector<std::string> info;  // with "%p" for the file's path
};

std::vector<std::string> met_pad(std::vector<std::string> v, const std::string& p) {
  for (auto& r : v)
    if (const size_t i = r.find("%p"); i != std::string::npos) r.replace(i, 2, p);
  return v;
}

TEST_F(RibSorteren, GroepeertElkeRegelEenmaalEnMeldtInDeInfolijst) {
  const std::string k = kop(), km = kop("2.0", 257, '@');
  const std::vector<Geval> gevallen = {
      {"al geordend: alleen het merkteken", {k, riool("R1"), waar("R1"), riool("R2"), put("P"), waar("P"), "*XYZ", ""},
       {km, riool("R1"), waar("R1"), riool("R2"), put("P"), waar("P"), "*XYZ", ""}, {}},
      {"waarnemingen voor hun streng blijven ervoor", {k, waar("R1", "a"), put("P"), waar("P"), riool("R1"), waar("R1", "b")},
       {km, waar("R1", "a"), riool("R1"), waar("R1", "b"), put("P"), waar("P")}, {}},
      {"dubbel en hoofdletter-ID in een groep", {k, riool("12-14", "1"), riool("R2"), riool("12-14", "2"), riool("ab"), waar("AB"), riool("AB", "3")},
       {km, riool("12-14", "1"), riool("12-14", "2"), riool("R2"), riool("ab"), waar("AB"), riool("AB", "3")},
       {"Dubbel ID: 12-14 in bestand:%p", "Dubbel ID: AB in bestand:%p"}},
      {"verwijderde streng met haar waarnemingen", {k, put("P"), riool("R1", "", '$'), waar("R1")}, {km, riool("R1", "", '$'), waar("R1"), put("P")}, {}},
      {"waarneming zonder streng of put direct na de kop", {k, riool("R1"), put("P"), waar("X9")}, {km, waar("X9"), riool("R1"), put("P")},
       {"Waarneming zonder streng of put: X9 in bestand:%p"}},
      {"2.1-putten met dezelfde eerste tien tekens", {kop("2.1", 322), put("0123456789A", 30), put("0123456789B", 30), waar("0123456789A")},
       {kop("2.1", 322, '@'), put("0123456789A", 30), waar("0123456789A"), put("0123456789B", 30)}, {}},
      {"kopregel van 256 krijgt het merkteken op 257", {kop("2.0", 256), riool("R")}, {km, riool("R")},
       {"Foute lengte ALGE-regel in bestand: %p AANPASSEN"}},
      {"een gemerkt bestand wordt toch gesorteerd", {km, put("P"), riool("R")}, {km, riool("R"), put("P")}, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // a folder named with letters outside ASCII: the info list names it as the file system does
    const std::string p = bestand(kMapnaam + "/a.rib", tekst(g.in));
    const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p);
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(lees_bestand(p), tekst(g.uit));
    EXPECT_EQ(u.info, met_pad(g.info, platform::pad_als_tekst(p)));
    for (const std::string& regel : u.info) EXPECT_EQ(platform::schermtekst(regel).contains(kMapnaamScherm), !g.info.empty()) << regel;
    EXPECT_TRUE(u.meldingen.empty());
    // A second sort finds it in order and writes nothing.
    const Sufxml::Stapuitkomst tweede = Sufxml::rib_sorteren(p);
    EXPECT_TRUE(tweede.gelukt);
    EXPECT_EQ(lees_bestand(p), tekst(g.uit));
  }
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
}

TEST_F(RibSorteren, GeweigerdLaatHetBestandZoalsHetWasEnZegtWaarom) {
  struct Weigering {
    const char* naam;
    std::string inhoud;
    int schijf;
    std::string reden;  // found in the info list and the box
  };
  const std::vector<Weigering> gevallen = {
      {"alleen LF", kop() + "\n" + put("P") + "\n" + riool("R") + "\n", platform::schijf_vast, "Regeleinden zijn geen CR LF: "},
      {"kopregel vol met gegevens op het eind", tekst({kop("2.0", 257, 'x'), put("P"), riool("R")}), platform::schijf_vast,
       "Laatste teken ALGE-regel is geen spatie"},
      {"cd", tekst({kop(), put("P"), riool("R")}), platform::schijf_cdrom, "Niet gesorteerd: "},
  };
  for (const Weigering& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string p = bestand(kMapnaam + "/a.rib", g.inhoud);
    schijftype = g.schijf;
    const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p, [](const std::string&) { ADD_FAILURE() << "herlezen"; });
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(lees_bestand(p), g.inhoud);
    ASSERT_FALSE(u.info.empty());
    ASSERT_EQ(u.meldingen.size(), 1u);
    EXPECT_NE(u.meldingen[0].find(g.reden), std::string::npos) << u.meldingen[0];
    EXPECT_TRUE(platform::schermtekst(u.meldingen[0]).contains(QString::fromStdString(p))) << u.meldingen[0];
    EXPECT_EQ(u.info.back(), u.meldingen[0]);
    EXPECT_FALSE(std::filesystem::exists(Module1::backup_naam(p)));
  }
  // A file that is not there, and an empty one: nothing is made.
  const Sufxml::Stapuitkomst weg = Sufxml::rib_sorteren(omgeving.pad("weg.rib"));
  EXPECT_FALSE(weg.gelukt);
  EXPECT_EQ(weg.meldingen.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(omgeving.pad("weg.rib")));
  schijftype = platform::schijf_vast;
  const std::string leeg = bestand("leeg.rib", "");
  Sufxml::rib_sorteren(leeg);
  EXPECT_EQ(lees_bestand(leeg), "");
}

TEST_F(RibSorteren, BewaartHetOudeAlsBakEnLeestDeBoomOpnieuw) {
  const std::string oud = tekst({kop(), put("P"), riool("R"), waar("R")});
  const std::string p = bestand("a.rib", oud);
  ::chmod(p.c_str(), 0640);
  auto& st = Module1::state();
  st.huidig_inspectiebestand = omgeving.pad("ander.rib");
  st.schijftype_bestand = platform::schijf_netwerk;
  std::vector<std::string> herlezen;
  const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p, [&](const std::string& pad) { herlezen.push_back(pad); });
  ASSERT_TRUE(u.gelukt);
  EXPECT_EQ(lees_bestand(p), tekst({kop("2.0", 257, '@'), riool("R"), waar("R"), put("P")}));
  EXPECT_EQ(lees_bestand(Module1::backup_naam(p)), oud);
  EXPECT_EQ(platform::bestandsmodus(p).value_or(0), 0640u);
  EXPECT_EQ(herlezen, std::vector<std::string>{p});
  // The window's file stays the one the tree shows.
  EXPECT_EQ(st.huidig_inspectiebestand, omgeving.pad("ander.rib"));
  EXPECT_EQ(st.schijftype_bestand, platform::schijf_netwerk);
  for (const auto& e : std::filesystem::directory_iterator(omgeving.map())) {
    if (!e.is_regular_file()) continue;
    const std::string naam = e.path().filename().string();
    EXPECT_TRUE(naam == "a.rib" || naam == "a.BAK") << naam;
  }
  // Already in order: nothing written, nothing to read again.
  Sufxml::rib_sorteren(p, [&](const std::string& pad) { herlezen.push_back(pad); });
  EXPECT_EQ(herlezen.size(), 1u);
}

TEST_F(RibSorteren, EenAfgebrokenSchrijfstapLaatHetBestandHeel) {
  const std::string oud = tekst({kop(), put("P"), waar("P"), riool("R"), waar("R")});
  const std::string nieuw = tekst({kop("2.0", 257, '@'), riool("R"), waar("R"), put("P"), waar("P")});
  const std::string p = omgeving.pad("a.rib");
  for (const char* punt : {"half", "backup", "nieuw", "hernoemd"}) {
    SCOPED_TRACE(punt);
    schrijf_bestand(p, oud);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      Module1::schrijfstap_instellen([punt](std::string_view s) {
        if (s == punt) ::raise(SIGKILL);
      });
      Sufxml::rib_sorteren(p);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "not reached";
    Module1::onderbroken_schrijven_afronden(p);
    EXPECT_EQ(lees_bestand(p), std::string(punt) == "hernoemd" ? nieuw : oud);
    // The next run sorts it as if nothing had happened.
    ASSERT_TRUE(Sufxml::rib_sorteren(p).gelukt);
    EXPECT_EQ(lees_bestand(p), nieuw);
  }
}

// Every real file keeps its lines, its header marked; the repository's own files, already in
// their order, differ in the mark alone.
TEST_F(RibSorteren, VeldbestandenHoudenHunRegelsEnVolgorde) {
  for (const std::string& naam : testsupport::veldbestanden()) {
    SCOPED_TRACE(naam);
    const std::string p = testsupport::kopieer_veldbestand(naam, omgeving.pad("veld"));
    ::chmod(p.c_str(), 0644);
    const std::string oud = lees_bestand(p);
    const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p);
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(testsupport::zelfde_regels_gemerkt(oud, lees_bestand(p)), "");
    if (naam.rfind(testsupport::veldmap() + "/", 0) == 0) {
      EXPECT_EQ(testsupport::alleen_merkteken_anders(oud, lees_bestand(p)), "");
    }
  }
}

}  // namespace

namespace {

TEST_F(RibSorteren, ProefDruktInfolijstEnMeldingenAf) {
  const std::string p = bestand("a.rib", tekst({kop("2.0", 256), riool("R"), riool("R")}));
  std::ostringstream uit;
  EXPECT_EQ(Sufxml::ribx_proef({"sorteer", p}, uit), 0);
  EXPECT_EQ(uit.str(), "Dubbel ID: R in bestand:" + p + "\nFoute lengte ALGE-regel in bestand: " + p + " AANPASSEN\n");
  const std::string q = bestand("b.rib", kop() + "\n");
  uit.str("");
  EXPECT_EQ(Sufxml::ribx_proef({"sorteer", q}, uit), 1);
  EXPECT_EQ(uit.str(), "Regeleinden zijn geen CR LF: " + q + "\nmelding: Regeleinden zijn geen CR LF: " + q + "\n");
  EXPECT_EQ(Sufxml::ribx_proef({"sorteer"}, uit), 2);
}

}  // namespace
