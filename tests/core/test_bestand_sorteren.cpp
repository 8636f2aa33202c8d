/*
 * Checks the sort of an inspection file at two levels. First inspectiebestand_ordenen works on
 * text in memory and hands back the new contents with a status and messages; then
 * inspectiebestand_sorteren applies it to files on disk, where it may also leave a file alone,
 * refuse it or fail. The header's last character is the link between runs: a sort puts '@' there,
 * and a later sort that finds it stops early unless told to sort always. The fixture supplies the
 * drive type through a hook, so a test can present its folder as a CD. The last test runs the same
 * rules over copies of field files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/sorteer_regels.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/bestand_sorteren.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"

using namespace Module1;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

using namespace sorteer_regels;
// Copies each line out of the view it is handed, so the result stays valid after the text it came
// from is gone. The position that comes with each line is not used.
std::vector<std::string> regels_van(std::string_view inhoud) {
  std::vector<std::string> v;
  testsupport::elke_regel(inhoud, [&v](int64_t, std::string_view r) { v.emplace_back(r); });
  return v;
}

// One ordering case: lines in, lines expected out and the messages in the order they must appear.
// Both line lists go through tekst(), so the cases themselves carry no line ends.
struct Geval {
  const char* naam;
  std::vector<std::string> in;
  std::vector<std::string> uit;  // the header lines as marked
  std::vector<std::string> meldingen;
};

// The text to order comes from the case, and the path is expected back inside the messages.
// Besides the exact output, each case is checked for lost or doubled lines.
TEST(Sorteren, OrdeningVolgtDeGroepenEnHoudtElkeRegel) {
  testsupport::programmameldingen_laden();
  const std::string pad = "/map/a.suf";
  // k is the plain header and km the same header marked; k21 and k21m are the pair for version
  // 2.1, 322 characters long instead of 257. Most cases differ in the header only by this step
  // from k to km.
  const std::string k = kop(), km = kop("2.0", 257, '@');
  const std::string k21 = kop("2.1", 322), k21m = kop("2.1", 322, '@');
  const auto dubbel = [&](const std::string& id) { return "Dubbel ID: " + id + " in bestand:" + pad; };
  // Lines of one ID, compared without regard to case, end up together, pipes before wells. With R1
  // deleted, an observation on R1, R2 and then a living R1, the second R1 moves up before R2 and
  // is reported as a duplicate. The width of the ID depends on the version: 0123456789A and
  // 0123456789B are two wells in 2.1, while in 2.0 the ID ends after ten characters, so 0123456789
  // followed by A or by B counts as a duplicate.
  const std::vector<Geval> gevallen = {
      {"putten voor strengen", {k, put("P1"), waar("P1", "a"), riool("R1"), waar("R1", "b")},
       {km, riool("R1"), waar("R1", "b"), put("P1"), waar("P1", "a")}, {}},
      {"waarneming voor haar streng blijft ervoor", {k, waar("R1", "a"), riool("R1"), waar("R1", "b")},
       {km, waar("R1", "a"), riool("R1"), waar("R1", "b")}, {}},
      {"lege en andere regels naar het eind", {k, "", "*XYZ|1", riool("R1"), "ab", waar("R1")},
       {km, riool("R1"), waar("R1"), "", "*XYZ|1", "ab"}, {}},
      {"meer kopregels eerst, elk gemerkt", {riool("R1"), k, waar("R1"), kop("2.0", 257, '@')},
       {km, km, riool("R1"), waar("R1")}, {}},
      {"verwijderde en levende streng met hetzelfde ID", {k, riool("R1", "oud", '$'), waar("R1", "a"), riool("R2"), riool("R1", "nieuw")},
       {km, riool("R1", "oud", '$'), waar("R1", "a"), riool("R1", "nieuw"), riool("R2")}, {dubbel("R1")}},
      {"ID's die alleen in hoofdletters verschillen", {k, riool("abc", "1"), riool("R2"), riool("ABC", "2"), waar("Abc")},
       {km, riool("abc", "1"), riool("ABC", "2"), waar("Abc"), riool("R2")}, {dubbel("ABC")}},
      {"dubbele putten na dubbele strengen gemeld", {k, put("p"), put("P"), riool("r"), riool("R")},
       {km, riool("r"), riool("R"), put("p"), put("P")}, {dubbel("R"), dubbel("P")}},
      {"waarneming zonder streng of put direct na de kop", {k, riool("R1"), waar("X9", "a"), put("P1"), waar("P1")},
       {km, waar("X9", "a"), riool("R1"), put("P1"), waar("P1")},
       {"Waarneming zonder streng of put: X9 in bestand:" + pad}},
      {"exact gelijk gaat voor hoofdletters; streng voor put", {k, riool("aa"), put("AA"), put("BB"), riool("bb"), waar("AA", "1"), waar("bb", "2"), waar("BB", "3")},
       {km, riool("aa"), riool("bb"), waar("bb", "2"), put("AA"), waar("AA", "1"), put("BB"), waar("BB", "3")}, {}},
      {"referentie met spaties gelijk aan getrimd ID", {k, riool("  R1"), waar("R1 ")}, {km, riool("  R1"), waar("R1 ")}, {}},
      {"2.1 putten met dezelfde eerste tien tekens", {k21, put("0123456789A", 30), put("0123456789B", 30), waar("0123456789B")},
       {k21m, put("0123456789A", 30), put("0123456789B", 30), waar("0123456789B")}, {}},
      {"2.0 put-ID is tien tekens", {k, put("0123456789", 10, "A"), put("0123456789", 10, "B")},
       {km, put("0123456789", 10, "A"), put("0123456789", 10, "B")}, {dubbel("0123456789")}},
      {"al geordend: alleen het merkteken", {k, riool("R1"), waar("R1"), riool("R2"), put("P"), waar("P"), "*XYZ"},
       {km, riool("R1"), waar("R1"), riool("R2"), put("P"), waar("P"), "*XYZ"}, {}},
      {"korte kopregel aangevuld", {kop("2.0", 100), riool("R")}, {km, riool("R")},
       {"Foute lengte ALGE-regel in bestand: " + pad + " AANPASSEN"}},
      {"korte 2.1-kopregel naar 322", {kop("2.1", 300), riool("R")}, {k21m, riool("R")},
       {"Foute lengte ALGE-regel in bestand: " + pad + " AANPASSEN"}},
      {"*ALGB naar 417", {vul("*ALGB|NBN EN 13508-2:2003", 417), riool("R")}, {vul("*ALGB|NBN EN 13508-2:2003", 416) + "@", riool("R")}, {}},
      {"laatste regel zonder regeleinde", {k, riool("R")}, {km, riool("R")}, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::string in = tekst(g.in);
    // This case is recognised by its name, so renaming it in the table alone would stop it testing
    // anything special. The last two characters, the line end, are cut off; the expected text
    // still has them, so the sort has to supply them.
    if (std::string(g.naam) == "laatste regel zonder regeleinde") in.resize(in.size() - 2);
    const Ordening o = inspectiebestand_ordenen(in, pad);
    EXPECT_EQ(o.uitkomst.status, SorteerStatus::gesorteerd);
    EXPECT_EQ(o.inhoud, tekst(g.uit));
    EXPECT_EQ(o.uitkomst.meldingen, g.meldingen);
    // Looks at the first message only. That works because no case mixes duplicate messages with
    // others; a case that did would need its own expected value here.
    EXPECT_EQ(o.uitkomst.dubbel, !g.meldingen.empty() && g.meldingen[0].starts_with("Dubbel"));
    // Every line kept exactly once: the same lines but for the headers' mark.
    auto zonder_kop = [](std::vector<std::string> v) {
      // Header lines are left out because padding and marking change them. The length test comes
      // first since substr(1, 3) throws on an empty line, and the cases contain empty lines.
      std::erase_if(v, [](const std::string& r) { return r.size() > 3 && r.substr(1, 3) == "ALG"; });
      std::sort(v.begin(), v.end());
      return v;
    };
    // Both sides are sorted, so equal lines count as often as they occur. This also guards the
    // table itself: an expected output that dropped a line would pass the comparison above but
    // fail here.
    EXPECT_EQ(zonder_kop(regels_van(o.inhoud)), zonder_kop(g.in));
  }
}

// The header already has its full 257 characters and an X in the place of the mark, so marking it
// would destroy data. The whole sort is refused, although the well before the pipe would need
// moving, and no contents are returned that a caller could write.
TEST(Sorteren, KopregelDieGegevensInHetLaatsteTekenHeeftWordtNietGemerkt) {
  const std::string in = tekst({kop("2.0", 257, 'X'), put("P"), riool("R")});
  const Ordening o = inspectiebestand_ordenen(in, "/a.suf");
  EXPECT_EQ(o.uitkomst.status, SorteerStatus::geweigerd);
  EXPECT_TRUE(o.inhoud.empty());
  ASSERT_EQ(o.uitkomst.meldingen.size(), 1u);
  EXPECT_NE(o.uitkomst.meldingen[0].find("/a.suf"), std::string::npos);
}

// Gives each test its own folder and a drive type it can change while it runs.
class SorteerBestand : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::programmateksten_laden(omgeving);
    // The hook captures this and reads schijftype at each call, so a change made halfway through a
    // test counts from the next sort on.
    platform::schijf_gegevens_instellen([this](const std::string&) {
      platform::SchijfGegevens g;
      g.type = schijftype;
      return g;
    });
  }
  // The hook refers to this fixture object and must be gone before the object is, or a later query
  // would reach a destroyed fixture.
  void TearDown() override { platform::schijf_gegevens_instellen(nullptr); }
  std::string bestand(const std::string& naam, const std::string& inhoud) {
    const std::string p = omgeving.pad(naam);
    schrijf_bestand(p, inhoud);
    return p;
  }
  testsupport::Omgeving omgeving;
  int schijftype = platform::schijf_vast;
};

TEST_F(SorteerBestand, MerktekenAltijdSorterenEnTweedeRonde) {
  // The well stands before the pipe, so the first sort has to move lines and cannot pass by
  // setting the mark alone.
  const std::string onge = tekst({kop(), put("P"), riool("R"), waar("R")});
  const std::string p = bestand("a.suf", onge);
  ::chmod(p.c_str(), 0640);
  SorteerUitkomst u = inspectiebestand_sorteren(p);
  EXPECT_EQ(u.status, SorteerStatus::gesorteerd);
  EXPECT_TRUE(u.herschreven);
  const std::string gesorteerd = tekst({kop("2.0", 257, '@'), riool("R"), waar("R"), put("P")});
  EXPECT_EQ(lees_bestand(p), gesorteerd);
  // The rewritten file must keep the permissions set above. If the mode cannot be read, value_or
  // turns it into 0 and the comparison fails.
  EXPECT_EQ(platform::bestandsmodus(p).value_or(0), 0640u);
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());

  // Marked: left alone, unless always sorting; then nothing changes either.
  u = inspectiebestand_sorteren(p);
  EXPECT_EQ(u.status, SorteerStatus::al_gemarkeerd);
  EXPECT_TRUE(u.bruikbaar());
  // Status and herschreven are separate answers: the file was sorted, but the result equals what
  // was there, so it was not written again.
  u = inspectiebestand_sorteren(p, {.altijd_sorteren = true});
  EXPECT_EQ(u.status, SorteerStatus::gesorteerd);
  EXPECT_FALSE(u.herschreven);
  EXPECT_EQ(lees_bestand(p), gesorteerd);

  // A marked first line on an unordered file: it is left so unless "Altijd sorteren".
  const std::string gemerkt_onge = tekst({kop("2.0", 257, '@'), put("P"), riool("R")});
  const std::string q = bestand("b.suf", gemerkt_onge);
  EXPECT_EQ(inspectiebestand_sorteren(q).status, SorteerStatus::al_gemarkeerd);
  EXPECT_EQ(lees_bestand(q), gemerkt_onge);
  EXPECT_TRUE(inspectiebestand_sorteren(q, {.altijd_sorteren = true}).herschreven);
  EXPECT_EQ(lees_bestand(q), tekst({kop("2.0", 257, '@'), riool("R"), put("P")}));
}

TEST_F(SorteerBestand, GeweigerdOfMisluktLaatHetBestandZoalsHetWas) {
  const std::string onge = tekst({kop(), put("P"), riool("R")});
  const std::string p = bestand("a.suf", onge);
  // One refusal: voor prepares the surroundings after the file is written, and inhoud must still
  // be in the file afterwards.
  struct Weigering {
    const char* naam;
    std::function<void()> voor;
    std::string inhoud;
    SorteerStatus status;
  };
  // The order matters: the first case switches the drive to CD and the second switches it back to
  // fixed, which the third relies on.
  const std::vector<Weigering> gevallen = {
      {"cd", [&] { schijftype = platform::schijf_cdrom; }, onge, SorteerStatus::geweigerd},
      {"alleen LF", [&] { schijftype = platform::schijf_vast; }, kop() + "\n" + put("P") + "\n" + riool("R") + "\n", SorteerStatus::geweigerd},
      {"merkteken zou gegevens overschrijven", [] {}, tekst({kop("2.0", 257, 'X'), put("P"), riool("R")}), SorteerStatus::geweigerd},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    schrijf_bestand(p, g.inhoud);
    g.voor();
    const SorteerUitkomst u = inspectiebestand_sorteren(p);
    EXPECT_EQ(u.status, g.status);
    EXPECT_FALSE(u.bruikbaar());
    ASSERT_FALSE(u.meldingen.empty());
    EXPECT_NE(u.meldingen.back().find(p), std::string::npos);
    EXPECT_EQ(lees_bestand(p), g.inhoud);
  }
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());

  // A folder the user may not write in: the new file cannot be made beside it.
  schrijf_bestand(p, onge);
  const std::string map = omgeving.pad("ro");
  std::filesystem::create_directories(map);
  // The file itself is made writable for everybody and only its folder is closed, so a failure
  // must come from the folder. The test's top folder is opened for reading, so that another user
  // can reach the file at all.
  const std::string q = map + "/b.suf";
  schrijf_bestand(q, onge);
  ::chmod(q.c_str(), 0666);
  ::chmod(map.c_str(), 0555);
  ::chmod(omgeving.map().c_str(), 0755);
  // Returns a bool instead of using EXPECT, because it may run in a child process, whose recorded
  // test failures would never reach the parent.
  const auto proef = [&q] {
    const SorteerUitkomst u = inspectiebestand_sorteren(q);
    return u.status == SorteerStatus::mislukt && !u.meldingen.empty() && u.meldingen.back().find(q) != std::string::npos;
  };
  if (::geteuid() == 0) {
    // Root writes anywhere: the sort runs as another user.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // The group is changed before the user, since after giving up root the process may no longer
    // change its group. Exit code 2 separates a failed switch from a failed check, which gives 1.
    // Using _exit skips the exit handlers and destructors the child inherited from the test
    // program.
    if (kind == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(proef() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  } else {
    EXPECT_TRUE(proef());
  }
  EXPECT_EQ(lees_bestand(q), onge);
  ::chmod(map.c_str(), 0755);
}

// Every real file: the sort keeps every line once, the header lines marked; the repository's own
// files, already in their order, differ in the mark alone. A file that begins with its header is
// left alone by the next sort; one without a header line stays in its order and is never marked.
// A file whose lines end in LF alone is refused and left as it was; an empty file stays empty.
TEST_F(SorteerBestand, VeldbestandenKrijgenAlleenHetMerkteken) {
  // The branches below each end in continue, so the code after them can count on a file with at
  // least one line, not ended by LF alone, whose first line is unmarked. The test for an empty
  // list must stay before the use of oude_regels[0].
  for (const std::string& naam : testsupport::veldbestanden()) {
    SCOPED_TRACE(naam);
    // Sorts a copy, made writable, so the field file itself keeps its contents for other tests and
    // later runs.
    const std::string p = testsupport::kopieer_veldbestand(naam, omgeving.pad("veld"));
    ::chmod(p.c_str(), 0644);
    const std::string oud = lees_bestand(p);
    const std::vector<std::string> oude_regels = regels_van(oud);
    const SorteerUitkomst u = inspectiebestand_sorteren(p);
    const std::string nieuw = lees_bestand(p);
    if (Module1::regeleinden_alleen_lf(oud)) {
      EXPECT_EQ(u.status, SorteerStatus::geweigerd);
      EXPECT_EQ(nieuw, oud);
      continue;
    }
    if (oude_regels.empty()) {
      // Only failure is ruled out here; the exact status for an empty file is left open.
      EXPECT_NE(u.status, SorteerStatus::mislukt);
      EXPECT_EQ(nieuw, oud);
      continue;
    }
    if (oude_regels[0].ends_with('@')) {
      EXPECT_EQ(u.status, SorteerStatus::al_gemarkeerd);
      EXPECT_EQ(nieuw, oud);
      continue;
    }
    EXPECT_EQ(u.status, SorteerStatus::gesorteerd);
    EXPECT_EQ(testsupport::zelfde_regels_gemerkt(oud, nieuw), "");
    // rfind with position 0 tests for a prefix, here the repository's own folder. Only those files
    // are known to be in order; in others lines may move, so they get just the check above.
    if (naam.rfind(testsupport::veldmap() + "/", 0) == 0) {
      EXPECT_EQ(testsupport::alleen_merkteken_anders(oud, nieuw), "");
      EXPECT_NE(oud, nieuw);
    }
    // the header lines go first
    const bool met_kop = regels_van(nieuw)[0].ends_with('@');
    // Without a header line there is nothing to mark, so the new first line ends in '@' exactly
    // when the old file had an ALGE or ALGB line anywhere. The length is tested first because
    // substr(1, 4) throws on an empty line.
    EXPECT_EQ(met_kop, std::any_of(oude_regels.begin(), oude_regels.end(), [](const std::string& r) {
      return r.size() > 4 && (r.substr(1, 4) == "ALGE" || r.substr(1, 4) == "ALGB");
    }));
    // A file without a header carries no sign of the earlier sort and is sorted again, which must
    // give the same bytes.
    EXPECT_EQ(inspectiebestand_sorteren(p).status, met_kop ? SorteerStatus::al_gemarkeerd : SorteerStatus::gesorteerd);
    EXPECT_EQ(lees_bestand(p), nieuw);
  }
}

}  // namespace
