#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "common/sorteer_regels.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "exchange/veldinvoer.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "exchange/ribx_proef.h"
#include "exchange/ribx_schrijven.h"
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

// Every real file the sort takes keeps its lines, its header marked; the repository's own files,
// already in their order, differ in the mark alone. A crew's file it does not take it refuses
// with a message naming the file, and leaves the file as it was; a crews' file of a known shape is
// taken or refused as the table of shapes says.
TEST_F(RibSorteren, VeldbestandenHoudenHunRegelsEnVolgorde) {
  for (const std::string& naam : exchange_test::veldinvoer()) {
    SCOPED_TRACE(naam);
    const std::string p = testsupport::kopieer_veldbestand(naam, omgeving.pad("veld"));
    ::chmod(p.c_str(), 0644);
    const std::string oud = lees_bestand(p);
    const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p);
    if (!u.gelukt) {
      EXPECT_EQ(exchange_test::weigering_fout(naam, p, oud, u), "");
      continue;
    }
    EXPECT_EQ(testsupport::zelfde_regels_gemerkt(oud, lees_bestand(p)), "");
    EXPECT_EQ(exchange_test::genomen_fout(naam, lees_bestand(p)), "");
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

// ribx-proef run in a process of its own: its exit status, what it printed, how long it took and
// the most memory it held. A run that waits on its input is ended after 10 s.
struct Proefuitkomst {
  int status = -1;
  std::string uit;
  double seconden = 0;
  long max_kb = 0;
};
Proefuitkomst proef_apart(const std::vector<std::string>& args) {
  Proefuitkomst u;
  int buis[2];
  if (::pipe(buis) != 0) return u;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(buis[0]);
    std::ostringstream uit;
    const int rc = Sufxml::ribx_proef(args, uit);
    const std::string t = uit.str();
    (void)!::write(buis[1], t.data(), t.size());
    ::_exit(rc);
  }
  ::close(buis[1]);
  pollfd p{buis[0], POLLIN, 0};
  char buf[4096];
  for (;;) {
    const auto verstreken = std::chrono::steady_clock::now() - begin;
    const int wacht = 10000 - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(verstreken).count());
    if (wacht <= 0 || ::poll(&p, 1, wacht) <= 0) {
      ::kill(kind, SIGKILL);
      break;
    }
    const ssize_t n = ::read(buis[0], buf, sizeof buf);
    if (n <= 0) break;
    u.uit.append(buf, static_cast<size_t>(n));
  }
  ::close(buis[0]);
  int status = 0;
  rusage gebruik{};
  ::wait4(kind, &status, 0, &gebruik);
  u.seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  u.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  u.max_kb = gebruik.ru_maxrss;
  return u;
}

// The converter takes only regular files of its own format: a pipe or a device named as its
// input, a text that is no RIB or no RIBX, a first line of 300 MB or a line too long further on
// each get a message at once, with the memory of a few lines, nothing is written, and the exit
// status is not 0. Every step of the route refuses them alike.
TEST_F(RibSorteren, ProefNeemtAlleenGewoneBestandenVanZijnSoort) {
  const std::string fifo_rib = omgeving.pad("X.RIB"), fifo_ribx = omgeving.pad("Y.RIBX");
  ASSERT_EQ(::mkfifo(fifo_rib.c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(fifo_ribx.c_str(), 0644), 0);
  const std::string apparaat = omgeving.pad("nul.RIB");
  std::filesystem::create_symlink("/dev/zero", apparaat);
  const std::string groot = omgeving.pad("groot.RIB");
  {
    const int fd = ::open(groot.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{300} << 20), 0);  // 300 MB of zeros, no line end
    ::close(fd);
  }
  const std::string lang = bestand("lang.RIB", tekst({kop(), riool("R"), std::string(20000, 'x'), riool("S")}));
  const std::string rommel = bestand("rommel.RIB", "hello world\r\n");
  const std::string rommel_x = bestand("onzin.RIBX", "hello world\r\n");
  const std::string vreemd_x = bestand("vreemd.RIBX", "<?xml version=\"1.0\"?>\r\n<ZB><AAA>R1</AAA></ZB>\r\n");
  // a RIBX larger than any the converter takes: its root, then 300 MB of zeros (no disk)
  const std::string groot_x = bestand("reus.RIBX", "<?xml version=\"1.0\"?>\r\n<DATA>");
  std::filesystem::resize_file(groot_x, std::uintmax_t{300} << 20);
  // a RIB whose RIBX's name a pipe takes, and one whose RIBX's name a folder takes
  const std::string naar_pijp = bestand("Z.RIB", tekst({kop(), riool("R")}));
  ASSERT_EQ(::mkfifo(Sufxml::ribx_naam(naar_pijp).c_str(), 0644), 0);
  const std::string naar_map = bestand("M.RIB", tekst({kop(), riool("R")}));
  std::filesystem::create_directory(Sufxml::ribx_naam(naar_map));
  // folders under an input's name
  const std::string map_rib = omgeving.pad("K.RIB"), map_ribx = omgeving.pad("L.RIBX");
  std::filesystem::create_directory(map_rib);
  std::filesystem::create_directory(map_ribx);
  struct Geval {
    const char* naam;
    std::string stap, pad;
    std::string reden;  // found in the output
  };
  const std::vector<Geval> gevallen = {
      {"pijp RIB", "ribx", fifo_rib, "geen gewoon bestand"},
      {"pijp RIB sorteren", "sorteer", fifo_rib, "geen gewoon bestand"},
      {"pijp RIBX", "rib", fifo_ribx, "geen gewoon bestand"},
      {"apparaat", "ribx", apparaat, "geen gewoon bestand"},
      {"apparaat sorteren", "sorteer", apparaat, "geen gewoon bestand"},
      {"eerste regel van 300 MB", "ribx", groot, "langer dan een regel"},
      {"eerste regel van 300 MB sorteren", "sorteer", groot, "langer dan een regel"},
      {"lange regel verderop", "ribx", lang, "langer dan een regel"},
      {"geen RIB", "ribx", rommel, "Geen SUF-RIB- of RIBX-bestand"},
      {"geen RIB sorteren", "sorteer", rommel, "Geen SUF-RIB- of RIBX-bestand"},
      {"geen XML", "rib", rommel_x, "Geen SUF-RIB- of RIBX-bestand"},
      {"XML zonder DATA", "rib", vreemd_x, "Geen SUF-RIB- of RIBX-bestand"},
      {"RIBX van 300 MB", "rib", groot_x, "groter dan een bestand van deze soort"},
      {"RIBX-naam een pijp", "ribx", naar_pijp, "geen gewoon bestand"},
      {"RIBX-naam een map", "ribx", naar_map, "geen gewoon bestand"},
      {"map als RIB", "ribx", map_rib, "geen gewoon bestand"},
      {"map als RIB sorteren", "sorteer", map_rib, "geen gewoon bestand"},
      {"map als RIBX", "rib", map_ribx, "geen gewoon bestand"},
  };
  // What the program takes refusing a line of text, whatever the build adds (an address checker
  // takes hundreds of megabytes of its own): a refusal takes no more than that and a little,
  // where taking a 300 MB line whole takes 300 MB more.
  const long basis_kb = proef_apart({"ribx", rommel}).max_kb;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const bool gewoon = g.pad == lang || g.pad == rommel || g.pad == naar_pijp || g.pad == naar_map;
    const std::string voor = gewoon ? lees_bestand(g.pad) : std::string();
    const Proefuitkomst u = proef_apart({g.stap, g.pad});
    EXPECT_EQ(u.status, 1) << u.uit;
    EXPECT_LT(u.seconden, 2.0);
    EXPECT_LT(u.max_kb, basis_kb + 64 * 1024) << u.max_kb << " kB against " << basis_kb << " kB";
    EXPECT_NE(u.uit.find(g.reden), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("melding: "), std::string::npos) << u.uit;
    // nothing written beside it, and a file of its own left as it was
    const std::string doel = g.stap == "rib" ? Sufxml::rib_naam(g.pad) : Sufxml::ribx_naam(g.pad);
    EXPECT_TRUE(g.pad == naar_pijp  ? std::filesystem::is_fifo(doel)
                : g.pad == naar_map ? std::filesystem::is_directory(doel)
                                    : !std::filesystem::exists(doel))
        << doel;
    EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(doel))) << doel;
    EXPECT_FALSE(std::filesystem::exists(Module1::backup_naam(g.pad)));
    if (gewoon) {
      EXPECT_EQ(lees_bestand(g.pad), voor);
    }
  }
}

// A crew's RIB without its header line is converted as the program opens it, the header's
// fields blank: only what begins with no line of the format is refused.
TEST_F(RibSorteren, EenRibZonderKopregelWordtOmgezet) {
  const std::string veld = lees_bestand(testsupport::veldmap() + "/232-2_DWA.RIB");
  const std::string zonder_kop = veld.substr(veld.find("\r\n") + 2);
  ASSERT_TRUE(zonder_kop.starts_with("*RIOO"));
  const std::string pad = bestand("253-0_DWA.RIB", zonder_kop);
  const std::string met_kop = bestand("232-2_DWA.RIB", veld);
  for (const std::string& p : {pad, met_kop}) {
    const Proefuitkomst u = proef_apart({"ribx", p});
    EXPECT_EQ(u.status, 0) << u.uit;
  }
  // the blocks of every pipe and manhole and of their observations, as with the header
  const auto blokken = [](const std::string& ribx, const std::string& el) {
    size_t n = 0;
    for (size_t p = ribx.find(el); p != std::string::npos; p = ribx.find(el, p + 1)) ++n;
    return n;
  };
  const std::string zonder = lees_bestand(Sufxml::ribx_naam(pad)), met = lees_bestand(Sufxml::ribx_naam(met_kop));
  EXPECT_GT(blokken(met, "<ZB>"), 0u);
  EXPECT_EQ(blokken(zonder, "<ZB>"), blokken(met, "<ZB>"));
  EXPECT_EQ(blokken(zonder, "<ZC>"), blokken(met, "<ZC>"));
}

}  // namespace
