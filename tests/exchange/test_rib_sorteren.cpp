#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "common/sorteer_regels.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "exchange/veldinvoer.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/schrijffout.h"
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

// The converter looks at every line of the file before it sorts it: the sort takes the bytes of
// that look, the file is read once (and copied once by the kernel for its .BAK).
TEST_F(RibSorteren, HetBestandWordtEenmaalGelezenVoorBlikEnSortering) {
  std::vector<std::string> in = {kop()};
  for (int i = 0; i < 4000; ++i) in.push_back(waar("R" + std::to_string(i)));
  for (int i = 0; i < 4000; ++i) in.push_back(riool("R" + std::to_string(i)));
  const std::string p = bestand("a.RIB", tekst(in));
  const auto grootte = static_cast<int64_t>(lees_bestand(p).size());
  const int64_t voor = testsupport::bytes_gelezen_tot_nu();
  ASSERT_GE(voor, 0);
  const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p);
  const int64_t gelezen = testsupport::bytes_gelezen_tot_nu() - voor;
  ASSERT_TRUE(u.gelukt);
  EXPECT_NE(lees_bestand(p), tekst(in));
  EXPECT_EQ(lees_bestand(Module1::backup_naam(p)), tekst(in));
  EXPECT_EQ(gelezen / grootte, 2) << gelezen << " bytes read of a file of " << grootte;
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

namespace {

// Rewrites a file in place, one version and then the other, a piece at a time, from its start
// until told to stop: another program that saves the file while the converter reads it.
class Herschrijver {
 public:
  Herschrijver(const std::string& pad, const std::string& a, const std::string& b) : a_(a), b_(b) {
    fd_ = ::open(pad.c_str(), O_WRONLY);
    draad_ = std::thread([this] {
      while (!stop_) {
        for (const std::string* v : {&a_, &b_}) {
          constexpr size_t kStuk = 64 * 1024;
          for (size_t o = 0; o < v->size() && !stop_; o += kStuk)
            if (::pwrite(fd_, v->data() + o, std::min(kStuk, v->size() - o), static_cast<off_t>(o)) < 0) return;
        }
        ++rondes_;
      }
    });
  }
  ~Herschrijver() {
    stop_ = true;
    draad_.join();
    ::close(fd_);
  }
  long rondes() const { return rondes_; }

 private:
  std::string a_, b_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> rondes_{0};
  std::thread draad_;
};

// One version of a file of some megabytes: `merk` in every pipe line's ID and tail, so that a
// line of the one version is in no line of the other; both of the same size.
std::string versie(char merk, int riolen) {
  std::vector<std::string> regels = {kop()};
  for (int i = 0; i < riolen; ++i) regels.push_back(riool(std::string(1, merk) + std::to_string(i), std::string(580, merk)));
  return tekst(regels);
}

// The marks of the pipe lines of `regels`: one mark when they are all of one version.
std::set<char> merken(const std::vector<std::string>& regels) {
  std::set<char> m;
  for (const std::string& r : regels)
    if (r.starts_with("*RIOO") && r.size() > 6) m.insert(r[6]);
  return m;
}

// A RIB and an RMB rewritten in place while the converter reads them (during its read, not after
// it): what a step takes is one version whole, or the file is refused as changing; a mixture of
// both is never taken as a file.
TEST_F(RibSorteren, EenBestandDatTijdensHetLezenVerandertIsEenVersieOfGeweigerd) {
  const std::string veranderd = Module1::schermmelding(Module1::kVeranderdBijLezen);
  ASSERT_FALSE(veranderd.empty());
  const std::string a = versie('A', 6000), b = versie('B', 6000);
  ASSERT_EQ(a.size(), b.size());
  const std::string rib = bestand("HERSCHREVEN.RIB", a);
  {
    int gemengd = 0, genomen = 0;
    Herschrijver h(rib, a, b);
    for (int i = 0; i < 6; ++i) {
      const long voor = h.rondes();
      const Sufxml::Stapuitkomst u = Sufxml::rib_inlezen(rib);
      if (u.gelukt) {
        ++genomen;
        if (merken(u.info).size() != 1) ++gemengd;
      } else {
        ASSERT_FALSE(u.meldingen.empty());
        EXPECT_NE(u.meldingen[0].find(veranderd), std::string::npos) << u.meldingen[0];
      }
      // the writer went on while the step read
      while (h.rondes() == voor) std::this_thread::yield();
    }
    EXPECT_EQ(gemengd, 0) << "of " << genomen << " taken";
  }

  // The measurements of 3000 pipes: the RIBX of either version whole, or no RIBX.
  const auto rmb_versie = [](char merk) {
    std::vector<std::string> regels = {kop()};
    for (int i = 0; i < 3000; ++i) {
      regels.push_back(riool("R" + std::to_string(i), std::string(580, ' ')));
      for (int j = 0; j < 8; ++j) {
        std::vector<std::string> v(13);
        v[0] = std::to_string(j) + ".00";
        v[10] = "C";
        v[12] = std::string(9, merk) + std::to_string(j);
        std::string m = "*MRIO";
        for (const auto& veld : v) m += "|" + veld;
        regels.push_back(m);
      }
    }
    return tekst(regels);
  };
  std::vector<std::string> riolen = {kop()};
  for (int i = 0; i < 3000; ++i) riolen.push_back(riool("R" + std::to_string(i), std::string(580, ' ')));
  const std::string rmb_a = rmb_versie('A'), rmb_b = rmb_versie('B');
  ASSERT_EQ(rmb_a.size(), rmb_b.size());
  const std::string metingen = bestand("METINGEN.RIB", tekst(riolen));
  const std::string rmb = Module1::rmb_naam(metingen), ribx = Sufxml::ribx_naam(metingen);
  std::string titel;
  std::set<std::string> versies;
  for (const std::string* v : {&rmb_a, &rmb_b}) {
    schrijf_bestand(rmb, *v);
    ASSERT_TRUE(Sufxml::ribx_schrijven(metingen, riolen, titel).gelukt);
    versies.insert(lees_bestand(ribx));
  }
  ASSERT_EQ(versies.size(), 2u);
  {
    int gemengd = 0, genomen = 0;
    Herschrijver h(rmb, rmb_a, rmb_b);
    for (int i = 0; i < 6; ++i) {
      const long voor = h.rondes();
      std::filesystem::remove(ribx);
      const Sufxml::Stapuitkomst u = Sufxml::ribx_schrijven(metingen, riolen, titel);
      if (u.gelukt) {
        ++genomen;
        if (!versies.count(lees_bestand(ribx))) ++gemengd;
      } else {
        ASSERT_FALSE(u.meldingen.empty());
        EXPECT_NE(u.meldingen[0].find(veranderd), std::string::npos) << u.meldingen[0];
        EXPECT_FALSE(std::filesystem::exists(ribx));
      }
      while (h.rondes() == voor) std::this_thread::yield();
    }
    EXPECT_EQ(gemengd, 0) << "of " << genomen << " taken";
  }
}

// The sort reads the file whole and writes it anew: a rewrite by another program after its read
// and before its new file takes the name is not lost under the sorted old content, and no backup
// is made of it. The sort refuses as the file changed, and writes nothing.
TEST_F(RibSorteren, EenHerschrijvingTijdensHetSorterenGaatNietVerloren) {
  const std::string veranderd = Module1::schermmelding(Module1::kVeranderdBijLezen);
  const std::string a = tekst({kop(), waar("R1"), put("P"), riool("R1")});
  const std::string b = tekst({kop(), riool("R2"), waar("R2"), riool("R3"), waar("R3")});
  for (const char* punt : {"kopie", "nieuw"}) {
    SCOPED_TRACE(punt);
    const std::string p = bestand(std::string("tijdens_") + punt + ".RIB", a);
    bool herschreven = false;
    Module1::schrijfstap_instellen([&](std::string_view s) {
      if (s != punt || herschreven) return;
      herschreven = true;
      schrijf_bestand(p, b);
    });
    const Sufxml::Stapuitkomst u = Sufxml::rib_sorteren(p);
    Module1::schrijfstap_instellen(nullptr);
    EXPECT_TRUE(herschreven);
    EXPECT_FALSE(u.gelukt);
    const std::string gemeld = u.meldingen.empty() ? std::string() : u.meldingen.back();
    EXPECT_NE(gemeld.find(veranderd.substr(veranderd.find_first_not_of(" :"))), std::string::npos) << gemeld;
    EXPECT_EQ(lees_bestand(p), b);
    EXPECT_FALSE(std::filesystem::exists(Module1::backup_naam(p)));
    EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(p)));
    EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(Module1::backup_naam(p))));
  }
}

// A crew's RIB as its program writes it: a first line of blanks with one "|", observations before
// their pipe's line, then pipes and their observations, and no header line. The converter takes
// it as a RIB and names what it passed over; sorted first, the observations join their pipe.
TEST_F(RibSorteren, EenRibMetLegeEersteRegelEnWaarnemingenVoorHunStrengWordtOmgezet) {
  const std::string veld = lees_bestand(testsupport::veldmap() + "/232-2_DWA.RIB");
  std::vector<std::string> regels;
  Module1::regels_doorlopen(veld, [&](int64_t, std::string_view r) { regels.emplace_back(r); });
  ASSERT_TRUE(regels.at(0).starts_with("*ALGE"));
  ASSERT_TRUE(regels.at(1).starts_with("*RIOO"));
  // the first pipe's observations stand before it
  size_t eind = 2;
  while (eind < regels.size() && regels[eind].starts_with("*WAAR")) ++eind;
  ASSERT_GT(eind, 3u);
  std::vector<std::string> ploeg = {std::string(5, ' ') + "|" + std::string(251, ' ')};
  ploeg.insert(ploeg.end(), regels.begin() + 2, regels.begin() + static_cast<std::ptrdiff_t>(eind));
  ploeg.push_back(regels[1]);
  ploeg.insert(ploeg.end(), regels.begin() + static_cast<std::ptrdiff_t>(eind), regels.end());
  const std::string inhoud = tekst(ploeg);
  ASSERT_EQ(inhoud.substr(0, 261), std::string(5, ' ') + "|" + std::string(251, ' ') + "\r\n*W");
  const size_t voor_de_streng = eind - 2;
  const auto tel = [](const std::string& t, const std::string& el) {
    size_t n = 0;
    for (size_t q = t.find(el); q != std::string::npos; q = t.find(el, q + 1)) ++n;
    return n;
  };
  const std::string met_kop = bestand("232-2_DWA.RIB", veld);
  ASSERT_EQ(proef_apart({"ribx", met_kop}).status, 0);
  const std::string heel = lees_bestand(Sufxml::ribx_naam(met_kop));

  // as it is: every block, the observations before the first record passed over and named
  const std::string p = bestand("ploeg.RIB", inhoud);
  const Proefuitkomst u = proef_apart({"ribx", p});
  EXPECT_EQ(u.status, 0) << u.uit;
  const std::string ribx = lees_bestand(Sufxml::ribx_naam(p));
  EXPECT_EQ(tel(ribx, "<ZB>"), tel(heel, "<ZB>"));
  EXPECT_EQ(tel(ribx, "<ZC>") + voor_de_streng, tel(heel, "<ZC>"));
  EXPECT_NE(u.uit.find(Module1::schermmelding(324) + " 1" + Module1::schermmelding(326) + "1"), std::string::npos) << u.uit;
  EXPECT_EQ(tel(u.uit, Module1::schermmelding(327) + Module1::schermmelding(538)), voor_de_streng) << u.uit;
  EXPECT_NE(u.uit.find(Module1::schermmelding(328) + " " + std::to_string(voor_de_streng)), std::string::npos) << u.uit;

  // sorted first: the observations stay before their pipe (the sort keeps a group's lines in
  // their order), the blank line goes last; both named as passed over
  const std::string q = bestand("ploeg_gesorteerd.RIB", inhoud);
  const Proefuitkomst s = proef_apart({"sorteer", q});
  EXPECT_EQ(s.status, 0) << s.uit;
  const Proefuitkomst v = proef_apart({"ribx", q});
  EXPECT_EQ(v.status, 0) << v.uit;
  const std::string gesorteerd = lees_bestand(Sufxml::ribx_naam(q));
  EXPECT_EQ(tel(gesorteerd, "<ZB>"), tel(heel, "<ZB>"));
  EXPECT_EQ(tel(gesorteerd, "<ZC>") + voor_de_streng, tel(heel, "<ZC>"));
  EXPECT_NE(v.uit.find(Module1::schermmelding(324) + " 1" + Module1::schermmelding(326) + std::to_string(ploeg.size())), std::string::npos)
      << v.uit;
  EXPECT_EQ(tel(v.uit, Module1::schermmelding(327) + Module1::schermmelding(538)), voor_de_streng) << v.uit;

  // only a file with no line of the format at all is no RIB
  const std::string leeg = bestand("leeg.RIB", tekst({std::string(5, ' ') + "|", "", "hallo"}));
  const Proefuitkomst w = proef_apart({"ribx", leeg});
  EXPECT_EQ(w.status, 1);
  EXPECT_NE(w.uit.find("Geen SUF-RIB- of RIBX-bestand"), std::string::npos) << w.uit;
}

// What stands under an output's name or beside the input and is not what it seems is refused by
// every step, in the user's words, and nothing is written: a backup's name taken by a pipe or a
// read-only file, a socket under the RIB's name, a measurement file that is a loop of links.
TEST_F(RibSorteren, WatOnderEenNaamStaatEnGeenBestandIsWordtGeweigerd) {
  const std::string rib = tekst({kop(), waar("R1"), riool("R1")});
  const std::string bak_pijp = bestand("BAKPIJP.RIB", rib);
  ASSERT_EQ(::mkfifo(Module1::backup_naam(bak_pijp).c_str(), 0644), 0);
  const std::string bak_alleen_lezen = bestand("BAKLEZEN.RIB", rib);
  schrijf_bestand(Module1::backup_naam(bak_alleen_lezen), "oude backup\r\n");
  ::chmod(Module1::backup_naam(bak_alleen_lezen).c_str(), 0444);
  // a RIBX whose RIB's name a socket holds
  const std::string bron = bestand("S.RIB", tekst({kop(), riool("R1"), waar("R1")}));
  ASSERT_EQ(proef_apart({"ribx", bron}).status, 0);
  std::filesystem::remove(bron);
  const int sok = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adres{};
  adres.sun_family = AF_UNIX;
  ASSERT_LT(bron.size(), sizeof adres.sun_path);
  std::strncpy(adres.sun_path, bron.c_str(), sizeof adres.sun_path - 1);
  ASSERT_EQ(::bind(sok, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
  // a RIB whose measurement file is a link to itself
  const std::string lus = bestand("LUS.RIB", tekst({kop(), riool("R1"), waar("R1")}));
  std::filesystem::create_symlink(Module1::rmb_naam(lus), Module1::rmb_naam(lus));

  struct Geval {
    const char* naam;
    std::string stap, pad;
    std::string reden;        // found in the output
    std::string blijft;       // the path that keeps what it was
  };
  const std::string geen_gewoon = Module1::schermmelding(Module1::kGeenGewoonDoel);
  const std::vector<Geval> gevallen = {
      {".BAK een pijp", "sorteer", bak_pijp, geen_gewoon, Module1::backup_naam(bak_pijp)},
      {".BAK alleen-lezen", "sorteer", bak_alleen_lezen, Module1::schrijffout_tekst(EACCES), Module1::backup_naam(bak_alleen_lezen)},
      {"RIB-naam een socket", "rib", Sufxml::ribx_naam(bron), geen_gewoon, bron},
      {"RMB een lus van links", "ribx", lus, Module1::schermmelding(500) + platform::pad_als_tekst(Module1::rmb_naam(lus)),
       Module1::rmb_naam(lus)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const auto soort = std::filesystem::symlink_status(g.blijft).type();
    const std::string voor = lees_bestand(g.pad);
    const Proefuitkomst u = proef_apart({g.stap, g.pad});
    EXPECT_EQ(u.status, 1) << u.uit;
    EXPECT_NE(u.uit.find(g.reden), std::string::npos) << u.uit;
    EXPECT_EQ(u.uit.find("No such"), std::string::npos) << u.uit;
    EXPECT_EQ(lees_bestand(g.pad), voor);
    EXPECT_EQ(std::filesystem::symlink_status(g.blijft).type(), soort);
    EXPECT_FALSE(std::filesystem::exists(Sufxml::ribx_naam(lus)));
  }
  EXPECT_EQ(lees_bestand(Module1::backup_naam(bak_alleen_lezen)), "oude backup\r\n");
  ::close(sok);
}

}  // namespace
