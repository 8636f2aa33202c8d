#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <set>
#include <atomic>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/testsupport.h"
#include "inspection/veldweigering.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/meldingen_scherm.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/records.h"
#include "core/registers.h"
#include "core/regel_sleutel.h"
#include "inspection/bestand_openen.h"
#include "core/haken.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/statistiek.h"
#include "inspection/tekst.h"
#include "kleine_bestanden.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/settings.h"

using namespace kleine_bestanden;
using Inspectie::bestanden_openen;

namespace {

namespace fs = std::filesystem;

// What the start dialog leaves: the inspecting function with SUF-RIB 2.1 and NEN 3399.
void inspecteren_21() {
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  s.inspectiesysteem = 0;
}

std::string regel_van(const platform::Knoop* k) { return std::string(Module1::regel_uit_tekst(k->Cells(1000))); }

TEST(Openen, EveryFieldFileOpensWithItsRowsObservationsAndCounts) {
  const auto namen = testsupport::veldbestanden();
  ASSERT_FALSE(namen.empty()) << testsupport::veldmap();
  for (const std::string& bron : namen) {
    SCOPED_TRACE(bron);
    testsupport::Omgeving o;
    const std::string map = o.pad("veld");
    const std::string pad = testsupport::kopieer_veldbestand(bron, map);
    const std::string naam = std::filesystem::path(pad).filename().string();
    const std::string voor = testsupport::lees_bestand(pad);
    inspecteren_21();
    Module1::state().sufrib21 = testsupport::sufrib21_voor(voor);
    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    const auto u = bestanden_openen(boom, {map, naam, {naam}});
    if (!u.geopend) {
      // a crew's file the opening does not take (one that does not begin with its header line)
      // is refused with a message that names it, untouched
      EXPECT_EQ(inspection_test::weigering_fout(bron, pad, voor, u.melding), "");
      continue;
    }
    EXPECT_TRUE(voor.starts_with("*ALG")) << "opened without its header line";
    EXPECT_EQ(boom.TopCount(), 1);
    if (boom.TopCount() != 1) continue;
    platform::Knoop* wortel = boom.Top(0);
    EXPECT_EQ(wortel->Text, pad);
    EXPECT_EQ(wortel->Cells(1000), pad);

    // The file's own pipes, manholes and observations, counted apart from the program.
    struct Rij {
      std::string id;
      int64_t positie;
      std::string regel;
    };
    // A pipe or manhole the file holds again has a row of its own, whose line the tree marks "$"
    // and which shows no observation when selected: those after it stand under its first row.
    std::vector<Rij> verwacht;
    std::vector<std::pair<int64_t, std::string>> waarnemingen;
    std::set<std::string> gezien;
    const auto rij = [&](std::string_view soort, std::string id, int64_t p, std::string_view r) {
      std::string regel(r);
      if (!gezien.insert(std::string(soort) + id).second) regel[0] = '$';
      verwacht.push_back({std::move(id), p, std::move(regel)});
    };
    // The rows show the live observations and the repaired ones ("%"); the file's statistics count
    // the lines of each kind whatever their mark. A manhole's ID is as wide as its version makes it.
    int objectregels = 0, waarregels = 0;
    for (const auto& [p, r] : testsupport::regels_van(voor)) {
      if (r.substr(0, 5) == "*RIOO") rij("RIOO", Module1::bijsnijden(r.substr(6, 30)), p, r);
      if (r.substr(0, 4) == "*PUT") rij("PUT", Module1::bijsnijden(r.substr(5, r.find('|', 5) - 5)), p, r);
      if (r.substr(0, 5) == "*WAAR" || r.substr(0, 5) == "%WAAR") waarnemingen.emplace_back(p, Module1::bijsnijden(r.substr(20, 30)));
      if (r.size() > 4 && Module1::is_markering(r[0])) {
        objectregels += r.substr(1, 3) == "RIO" || r.substr(1, 3) == "PUT";
        waarregels += r.substr(1, 3) == "WAA";
      }
    }
    EXPECT_EQ(wortel->Count(), static_cast<int>(verwacht.size()));
    if (wortel->Count() != static_cast<int>(verwacht.size())) continue;
    int alle = 0;
    for (int i = 0; i < wortel->Count(); ++i) {
      platform::Knoop* k = wortel->Item(i);
      const auto sleutel = Module1::regel_sleutel_lezen(k->Cells(1000));
      EXPECT_TRUE(sleutel);
      if (!sleutel) break;
      EXPECT_EQ(sleutel->positie, verwacht[i].positie);
      EXPECT_EQ(sleutel->rest, verwacht[i].regel + "|" + std::to_string(k->ItemId()));
      boom.SetSelected(k->ItemId());
      int eigen = 0;
      if (verwacht[i].regel[0] != '$')
        for (const auto& [p, ref] : waarnemingen) eigen += p > verwacht[i].positie && ref == verwacht[i].id;
      EXPECT_EQ(k->Count(), eigen) << verwacht[i].id;
      alle += k->Count();
      for (int j = 0; j < k->Count(); ++j) {
        const auto w = Module1::regel_sleutel_lezen(k->Item(j)->Cells(1000));
        EXPECT_EQ(voor.substr(static_cast<size_t>(w->positie - 1), w->rest.size()), w->rest);
      }
    }
    // Observations of no pipe or manhole of the file (another program may leave them) are in no
    // row, but still counted in the file's statistics.
    int wezen = 0;
    for (const auto& w : waarnemingen)
      wezen += std::none_of(verwacht.begin(), verwacht.end(),
                            [&](const Rij& r) { return w.first > r.positie && w.second == r.id; });
    EXPECT_EQ(alle + wezen, static_cast<int>(waarnemingen.size()));

    const auto stat = Inspectie::statistiek_bestand(pad);
    ASSERT_TRUE(stat.gelukt);
    EXPECT_EQ(stat.statistiek.regels[Inspectie::Statistiek::rio] + stat.statistiek.regels[Inspectie::Statistiek::put], objectregels);
    EXPECT_EQ(stat.statistiek.regels[Inspectie::Statistiek::waa], waarregels);
    EXPECT_EQ(stat.statistiek.regels[Inspectie::Statistiek::alg], 1);
    EXPECT_EQ(testsupport::lees_bestand(Inspectie::fouten_log_pad()).empty(), stat.statistiek.log.empty());

    // Nothing written to the file; it carries the read-only mark while open; the opening copy lies beside it.
    EXPECT_EQ(testsupport::lees_bestand(pad), voor);
    EXPECT_TRUE(platform::alleen_lezen(pad));
    int kopieen = 0;
    for (const auto& e : fs::directory_iterator(map))
      kopieen += e.path().extension() == ".BAK" && testsupport::lees_bestand(e.path().string()) == voor;
    EXPECT_EQ(kopieen, 1);
  }
}

struct Weigering {
  const char* wat;
  std::string functie;
  bool sufrib21;
  std::string inhoud;
  std::string naam;
  int geselecteerd;
  std::vector<std::string> meldingen;
};

TEST(Openen, RefusalsLeaveTheTreeAsItWas) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  auto& m = Module1::schermtabel();
  m[76] = "Slechts een bestand";
  m[109] = "SUFRIB 1.0";
  m[110] = "Converteer eerst";
  m[414] = "UTF-8";
  m[415] = "Leeg bestand";
  m[416] = "Geen kopregel";
  m[417] = "Pad te lang";
  const std::string kop20 = "*ALGE|SUFRIB2.0" + std::string(242, ' ');
  const std::string kop10 = "*ALGE|SUFRIB1.0" + std::string(242, ' ');
  const std::vector<Weigering> gevallen = {
      {"several files while inspecting", "inspecteren", true, kop21(), "a.RIB", 2, {"Slechts een bestand"}},
      {"old 1.0 file", "inspecteren", true, kop10, "a.SUF", 1, {"SUFRIB 1.0", "@/a.SUF\r\nConverteer eerst"}},
      {"2.0 file under 2.1", "inspecteren", true, kop20, "b.SUF", 1,
       {"@/b.SUF\r\nIs een SUFRIB2.0 bestand. Kan niet geopend worden als SUFRIB2.1 bestand"}},
      {"2.1 file under 2.0", "inspecteren", false, kop21(), "c.RIB", 1,
       {"@/c.RIB\r\nIs een SUFRIB2.1 bestand. Kan niet geopend worden als SUFRIB2.0 bestand"}},
      {"no header", "inspecteren", true, streng("R1", "P1", "P2"), "a.RIB", 1, {"@/a.RIB\r\nGeen kopregel"}},
      {"empty file", "kavorint", true, "", "a.RIB", 1, {"@/a.RIB\r\nLeeg bestand"}},
      {"UTF-8 byte-order mark", "kavorint", true, "\xEF\xBB\xBF" + kop21(), "a.RIB", 1, {"@/a.RIB\r\nUTF-8"}},
      {"path longer than a key holds", "kavorint", true, kop21(), std::string(250, 'n') + ".RIB", 1,
       {"@/" + std::string(250, 'n') + ".RIB\r\nPad te lang"}},
      {"XML without its import", "kavorint", true, "<xml/>", "route 7.xml", 1, {"Geen ge\xEFmporteerd SUF-bestand gevonden"}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    o.dialogs().getoond.clear();
    auto& s = Module1::state();
    s.programmafunctie = g.functie;
    s.sufrib21 = g.sufrib21;
    const std::string map = o.pad(std::string("w") + std::to_string(&g - gevallen.data()));
    testsupport::schrijf_bestand(map + "/" + g.naam, g.inhoud + (g.inhoud.empty() ? "" : "\r\n"));
    platform::Boom boom;
    boom.Add("vorige");
    std::vector<std::string> keuze(static_cast<size_t>(g.geselecteerd), g.naam);
    const auto u = bestanden_openen(boom, {map, g.naam, keuze});
    EXPECT_FALSE(u.geopend);
    ASSERT_EQ(boom.TopCount(), 1);
    EXPECT_EQ(boom.Top(0)->Text, "vorige");
    std::vector<std::string> getoond;
    for (const auto& d : o.dialogs().getoond) getoond.push_back(d.tekst);
    std::vector<std::string> verwacht = g.meldingen;
    for (auto& v : verwacht)
      if (v.starts_with("@")) v = map + v.substr(1);
    EXPECT_EQ(getoond, verwacht);
    EXPECT_EQ(s.sufrib21, g.sufrib21);
  }
}

TEST(Openen, AFileWithLinesEndingInLfAloneIsShownForViewingOnly) {
  testsupport::Omgeving o;
  inspecteren_21();
  // the box is read on the screen: in the user's language, not the reports'
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"), "413\tGeen CR LF\tPas de CR LF\tKein CR LF\tNo CR LF\tGeen CR LF\r\n");
  Module1::state().taal = 4;
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  const std::string map = o.pad("lf");
  std::string inhoud = bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1", "BAB"), streng("R2", "P2", "P3"));
  std::erase(inhoud, '\r');
  testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
  int gestart = 0;
  Inspectie::OpenVenster venster;
  venster.vanallesladen = [&] { ++gestart; };
  platform::Boom boom;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}, venster).geopend);
  EXPECT_EQ(Module1::state().programmafunctie, "kavorint");
  EXPECT_EQ(gestart, 1);
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, map + "/a.RIB\r\nPas de CR LF");
  // Nothing written, no opening copy.
  EXPECT_EQ(testsupport::lees_bestand(map + "/a.RIB"), inhoud);
  EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1);
}

TEST(Openen, ViewerReadsSeveralFilesUnderOneRowAndTakesTheirVersion) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  const std::string map = o.pad("kijk");
  testsupport::schrijf_bestand(map + "/a.RIB", bestand(kop21(), streng("R1", "P1", "P2"), put("P1")));
  testsupport::schrijf_bestand(map + "/b.RIB", bestand(kop21(), streng("R1", "P2", "P3")));
  s.sufrib21 = false;
  platform::Boom boom;
  const auto u = bestanden_openen(boom, {map, "b.RIB", {"a.RIB", "b.RIB"}});
  ASSERT_TRUE(u.geopend);
  EXPECT_EQ(u.bestanden, 2);
  EXPECT_TRUE(s.sufrib21);
  ASSERT_EQ(boom.TopCount(), 1);
  platform::Knoop* wortel = boom.Top(0);
  EXPECT_EQ(wortel->Text, map + "/b.RIB");
  ASSERT_EQ(wortel->Count(), 3);
  EXPECT_EQ(wortel->Item(0)->Text, "P1 - P2...R1");
  EXPECT_EQ(wortel->Item(1)->Text, "P1");
  EXPECT_EQ(wortel->Item(2)->Text, "P2 - P3...R1");
  EXPECT_EQ(Module1::regel_sleutel_lezen(wortel->Item(2)->Cells(1000))->pad, map + "/b.RIB");
  // the pipe ID met again in the second file is a duplicate: a beep, and its row is a row like
  // any other, selectable with its own observations
  EXPECT_EQ(regel_van(wortel->Item(0)).substr(0, 5), "*RIOO");
  EXPECT_EQ(regel_van(wortel->Item(2)).substr(0, 5), "*RIOO");
  EXPECT_EQ(o.dialogs().piepjes, 1);
  // the viewer function makes no copy
  for (const auto& e : fs::directory_iterator(map)) EXPECT_NE(e.path().extension(), ".BAK");
}

// A duplicate ID beeps (unless the file list names a "fouten.suf"); each line keeps a row of its
// own, unmarked, and the file is left as it was.
TEST(Openen, DuplicatesBeepAndKeepARowEach) {
  testsupport::Omgeving o;
  for (const char* naam : {"a.RIB", "mijn_fouten.suf.RIB"}) {
    SCOPED_TRACE(naam);
    inspecteren_21();
    o.dialogs().piepjes = 0;
    const std::string map = o.pad(std::string("d") + naam);
    const std::string inhoud = bestand(kop21(), streng("R12", "P1", "P2"), put("K1"), streng("R12", "P2", "P3"), put("K1"));
    testsupport::schrijf_bestand(map + "/" + naam, inhoud);
    platform::Boom boom;
    ASSERT_TRUE(bestanden_openen(boom, {map, naam, {naam}}).geopend);
    platform::Knoop* w = boom.Top(0);
    ASSERT_EQ(w->Count(), 4);
    EXPECT_EQ(regel_van(w->Item(2)).substr(0, 5), "*RIOO");
    EXPECT_EQ(regel_van(w->Item(3)).substr(0, 4), "*PUT");
    EXPECT_EQ(o.dialogs().piepjes, std::string(naam) == "a.RIB" ? 1 : 0);
    EXPECT_EQ(testsupport::lees_bestand(map + "/" + naam), inhoud);
  }
}

// The opening's check is counted while the file is read, under the version in force: it says what
// the check of the whole file says, whichever function opens it, and nothing while switched off.
TEST(Openen, TheOpeningsCheckSaysWhatTheWholeFilesCheckSays) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  // a pipe twice, one pipe line short, a manhole, an empty line, and observations of a reference
  // with no pipe or manhole on both sides of a pipe line, the same line each time
  const std::string los = waar("R8", "0", "BAB");
  std::string kort = streng("R2", "P2", "P3");
  kort.pop_back();
  const std::string inhoud = bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "1.00", "BAB"), los, kort, los,
                                     put("P1"), los, "", streng("R1", "P1", "P2"), waar("R2", "2.00", "BAC"));
  for (const char* functie : {"inspecteren", "kavorint"})
    for (const int integriteit : {0, 1}) {
      SCOPED_TRACE(std::string(functie) + " " + std::to_string(integriteit));
      const std::string map = o.pad(std::string(functie) + std::to_string(integriteit));
      testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
      inspecteren_21();
      auto& s = Module1::state();
      s.programmafunctie = functie;
      s.integriteit = integriteit;
      o.dialogs().getoond.clear();
      platform::Boom boom;
      ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
      std::vector<std::string> getoond;
      for (const auto& d : o.dialogs().getoond) getoond.push_back(d.tekst);
      const auto meldingen = Inspectie::integriteit_meldingen(Inspectie::integriteit_tellen(inhoud, s.sufrib21));
      ASSERT_EQ(meldingen.size(), 5u);  // lengths, doubles, empty line, loose observations, the hint
      EXPECT_EQ(getoond, integriteit == 1 ? std::vector<std::string>{} : meldingen);
    }
  Module1::state().integriteit = 0;
}

// Every pipe line short of fields is noted in foutesuffers.txt as the file is read, each note whole
// and in the order of the file; the notes of one opening go to that file together, which it opens
// once for them all (a note of its own each looked the folder up and opened, wrote and closed the
// file: a crews' archive has hundreds of such lines).
TEST(Openen, TheNotesOfAnOpeningsShortPipeLinesGoToTheirFileTogether) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  std::string notitiemap;
  Beheer_Module1::gebruikersmap_bepalen(notitiemap);
  fs::create_directories(notitiemap);
  const std::string notities = notitiemap + "foutesuffers.txt";
  testsupport::schrijf_bestand(notities, "");
  const std::string map = o.pad("kort");
  const std::string pad = map + "/a.RIB";
  std::string inhoud = kop21() + "\r\n", verwacht;
  for (int i = 0; i < 5; ++i) {
    const std::string heel = streng("R" + std::to_string(i), "P1", "P2");
    const std::string kort = heel.substr(0, heel.rfind('|'));
    inhoud += heel + "\r\n" + kort + "\r\n";
    verwacht += pad + "\t" + std::to_string(std::count(kort.begin(), kort.end(), '|')) + "\t" + kort + "\r\n";
  }
  testsupport::schrijf_bestand(pad, inhoud);
  const int wachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(wachter, 0);
  // its closes watched too: the same event twice in a row is told once
  ASSERT_GE(::inotify_add_watch(wachter, notities.c_str(), IN_OPEN | IN_CLOSE), 0);
  platform::Boom boom;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  int geopend = 0;
  alignas(inotify_event) char buf[4096];
  for (ssize_t n; (n = ::read(wachter, buf, sizeof buf)) > 0;)
    for (ssize_t p = 0; p < n; p += static_cast<ssize_t>(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buf + p)->len))
      geopend += (reinterpret_cast<inotify_event*>(buf + p)->mask & IN_OPEN) != 0;
  ::close(wachter);
  EXPECT_EQ(geopend, 1) << "times the notes' file was opened";
  EXPECT_EQ(testsupport::lees_bestand(notities), verwacht);
}

TEST(Openen, ACdSwitchesTheInspectingFunctionToTheViewer) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("cd");
  const std::string pad = map + "/a.RIB";
  testsupport::schrijf_bestand(pad, bestand(kop21(), streng("R1", "P1", "P2")));
  platform::schijf_gegevens_instellen([](const std::string&) {
    platform::SchijfGegevens g;
    g.type = platform::schijf_cdrom;
    return g;
  });
  std::vector<std::pair<bool, bool>> check5;
  int gestart = 0;
  Inspectie::OpenVenster venster;
  venster.Check5 = [&](bool z, bool a) { check5.emplace_back(z, a); };
  venster.vanallesladen = [&] { ++gestart; };
  platform::Boom boom;
  const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}, venster);
  platform::schijf_gegevens_instellen(nullptr);
  ASSERT_TRUE(u.geopend);
  EXPECT_EQ(Module1::state().programmafunctie, "kavorint");
  EXPECT_EQ(gestart, 1);
  ASSERT_FALSE(o.dialogs().getoond.empty());
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Werken vanaf CD bij de functie inspecteren niet toegestaan.\n Functie = kavorint");
  EXPECT_EQ(check5, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  EXPECT_FALSE(platform::alleen_lezen(pad));
  EXPECT_EQ(boom.Top(0)->Count(), 1);
}

TEST(Openen, AFileAnotherCopyOfTheProgramHoldsIsOnlyViewedAndSaysWhy) {
  testsupport::Omgeving o;
  inspecteren_21();
  // the box is read on the screen: in the user's language, not the reports'
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                               "410\tAl geopend in een ander venster\tD\xE9j\xE0 ouvert ailleurs\tSchon offen\tAlready open\tAl open\r\n");
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  const std::string map = o.pad("gedeeld");
  const std::string pad = map + "/a.RIB";
  const std::string inhoud = bestand(kop21(), streng("R1", "P1", "P2"));
  testsupport::schrijf_bestand(pad, inhoud);
  // The first copy: holds the file and marks it read-only, as its opening does.
  testsupport::AnderProgramma eerste([&] { return Module1::bij_openen_herstellen(pad); });
  ASSERT_TRUE(eerste.gelukt());

  int gestart = 0;
  Inspectie::OpenVenster venster;
  venster.vanallesladen = [&] { ++gestart; };
  platform::Boom boom;
  const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}, venster);
  ASSERT_TRUE(u.geopend);
  EXPECT_EQ(Module1::state().programmafunctie, "kavorint");
  EXPECT_EQ(gestart, 1);
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, pad + "\r\nD\xE9j\xE0 ouvert ailleurs");
  EXPECT_EQ(boom.Top(0)->Count(), 1);
  // The first copy's mark stays, and the window's closing here leaves it too.
  EXPECT_TRUE(platform::alleen_lezen(pad));
  EXPECT_FALSE(Module1::markering_opheffen(pad));
  EXPECT_TRUE(platform::alleen_lezen(pad));
  EXPECT_EQ(testsupport::lees_bestand(pad), inhoud);
}

TEST(Openen, PhotoNumberingAndFolders) {
  testsupport::Omgeving o;
  inspecteren_21();
  const std::string map = o.pad("foto");
  testsupport::schrijf_bestand(map + "/a.RIB", bestand(kop21()));
  testsupport::schrijf_bestand(map + "/a/fotonum.cfg", "3\t127\r\n");
  platform::Boom boom;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  auto& s = Module1::state();
  EXPECT_EQ(s.fotomap, map + "/a");
  EXPECT_EQ(s.videomap, map + "/a");
  EXPECT_EQ(s.fotonummering_soort, 3);
  EXPECT_EQ(s.foto_laatste_nummer, 127);
  testsupport::schrijf_bestand(map + "/a/fotonum.cfg", "x\t5\r\n");
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  EXPECT_EQ(s.foto_laatste_nummer, 127);
  fs::remove(map + "/a/fotonum.cfg");
  s.dreskampbestand_aanwezig = true;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  EXPECT_EQ(s.foto_laatste_nummer, 0);
  EXPECT_EQ(s.fotonummering_soort, 2);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "foto_nummering"), "2");
}

TEST(Openen, TheCodingStandardFollowsTheHeader) {
  testsupport::Omgeving o;
  inspecteren_21();
  Module1::schermtabel()[190] = "Nu NEN3399";
  const std::string map = o.pad("nl");
  testsupport::schrijf_bestand(map + "/a.RIB", bestand(kop21()));
  Module1::state().inspectiesysteem = 1;
  int aangevinkt = -1;
  Module1::haken().inspectiesysteem_aanvinken = [&](int i) { aangevinkt = i; };
  platform::Boom boom;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  Module1::haken_herstellen();
  EXPECT_EQ(Module1::state().inspectiesysteem, 0);
  EXPECT_EQ(aangevinkt, 0);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "inspectie_systeem"), "0");
  ASSERT_FALSE(o.dialogs().getoond.empty());
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Nu NEN3399");
}

TEST(Openen, AnOldBelgianHeaderIsRepairedWhileInspectingAndKeptWhileViewing) {
  for (const char* functie : {"inspecteren", "kavorint"}) {
    SCOPED_TRACE(functie);
    testsupport::Omgeving o;
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    s.inspectiesysteem = 1;
    Module1::schermtabel()[301] = "Oude kop";
    std::string kop = "*ALGB|";
    while (kop.size() < 382) kop += static_cast<char>('a' + kop.size() % 26);
    const std::string map = o.pad("be");
    const std::string pad = map + "/a.SUF";
    const std::string oud = bestand(kop, streng("R1", "P1", "P2"));
    testsupport::schrijf_bestand(pad, oud);
    platform::Boom boom;
    ASSERT_TRUE(bestanden_openen(boom, {map, "a.SUF", {"a.SUF"}}).geopend);
    ASSERT_FALSE(o.dialogs().getoond.empty());
    EXPECT_EQ(o.dialogs().getoond[0].tekst, "Oude kop");
    const std::string nu = testsupport::lees_bestand(pad);
    if (std::string(functie) == "inspecteren") {
      EXPECT_EQ(testsupport::lees_bestand(Module1::backup_naam(pad)), oud);
      EXPECT_EQ(nu.substr(0, nu.find('\r')), kop.substr(0, 208) + std::string(35, ' ') + kop.substr(208));
      EXPECT_EQ(nu.substr(nu.find('\r')), oud.substr(oud.find('\r')));
      EXPECT_EQ(o.dialogs().piepjes, 1);  // the 417 header of the second reading
      EXPECT_TRUE(platform::alleen_lezen(pad));
    } else {
      EXPECT_EQ(nu, oud);
      EXPECT_EQ(o.dialogs().piepjes, 1);
    }
    ASSERT_EQ(boom.Top(0)->Count(), 1);
    // the row's key names the line where it now stands
    const auto sl = Module1::regel_sleutel_lezen(boom.Top(0)->Item(0)->Cells(1000));
    EXPECT_EQ(nu.substr(static_cast<size_t>(sl->positie - 1), 5), "*RIOO");
  }
}

TEST(Openen, FilmsAndManagementCounts) {
  testsupport::Omgeving o;
  inspecteren_21();
  const std::string map = o.pad("film");
  auto& s = Module1::state();
  s.beheermap = o.pad("beheer");
  std::string rioo5;
  auto rij = [](const std::string& van, const std::string& naar, const std::string& gedaan) {
    std::vector<std::string> k(23);
    k[3] = van;
    k[4] = naar;
    k[22] = gedaan;
    std::string r;
    for (const auto& c : k) r += c + "\t";
    return r + "\r\n";
  };
  testsupport::schrijf_bestand(s.beheermap + "/rioo5.txt", rij("P2", "P1", "") + rij("P2", "P1", "2024") + rij("P1", "P2", "") + "kort\tregel\r\n");
  testsupport::schrijf_bestand(map + "/a.RIB", bestand(kop21(), streng("R1", "P1", "P2", "7"), streng("R2", "P3", "P4", "../a.RIB"),
                                                        streng("R3", "P5", "P6", "film3"), put("K1")));
  testsupport::schrijf_bestand(map + "/a/Video007.mpg", "");
  testsupport::schrijf_bestand(map + "/a/film3.MPG", "");
  platform::Boom boom;
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  platform::Knoop* w = boom.Top(0);
  EXPECT_EQ(w->Item(0)->Cells(1), "Video");
  EXPECT_EQ(w->Item(0)->Cells(2), "P: 2 / U: 1");
  EXPECT_EQ(w->Item(1)->Cells(1), "");  // a name that leaves its folder is never looked up
  EXPECT_EQ(w->Item(1)->Cells(2), "");
  EXPECT_EQ(w->Item(2)->Cells(1), "Video");
  EXPECT_EQ(w->Item(3)->Cells(1), "");
  EXPECT_FALSE(s.bestand_zonder_video);
  EXPECT_TRUE(s.bestand_heeft_putten);
  EXPECT_EQ(Module1::bijsnijden(s.putnummer_teller), "7");
}

// The film mark of each pipe by how its film lies beside the file: a named film is found in any
// letter case, a numbered one ("Video" and the reference's last three characters) only in its
// own; the same in the inspecting and the viewer function.
TEST(Openen, FilmMarkByLetterCaseAndNumberedNames) {
  const struct {
    const char* veld;  // pipe field 23
    const char* schijf;  // the film in the folder named after the file; empty: none
    bool video;
  } gevallen[] = {
      {"2200001_0.mpg", "2200001_0.mpg", true}, {"2200002_0.mpg", "2200002_0.MPG", true},
      {"2200003_0.MPG", "2200003_0.mpg", true}, {"2200004_0.mpg", "", false},
      {"5", "Video005.mpg", true},               {"6", "Video006.MPG", false},
      {"1012", "Video012.mpg", true},            {"p9_0", "P9_0.Mpg", true},
      {"p10_0", "p10_0.avi", true},              {"p11_0.avi", "P11_0.AVI", true},
  };
  for (const char* functie : {"inspecteren", "kavorint"}) {
    SCOPED_TRACE(functie);
    testsupport::Omgeving o;
    inspecteren_21();
    Module1::state().programmafunctie = functie;
    const std::string map = o.pad("films");
    std::vector<std::string> regels{kop21()};
    int n = 0;
    for (const auto& g : gevallen) {
      const std::string id = "R" + std::to_string(++n);
      regels.push_back(streng(id, "P" + std::to_string(n), "Q" + std::to_string(n), g.veld));
      if (*g.schijf) testsupport::schrijf_bestand(map + "/a/" + g.schijf, "");
    }
    std::string inhoud;
    for (const auto& r : regels) inhoud += r + "\r\n";
    testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
    platform::Boom boom;
    ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
    ASSERT_EQ(boom.Top(0)->Count(), static_cast<int>(std::size(gevallen)));
    for (size_t i = 0; i < std::size(gevallen); ++i)
      EXPECT_EQ(boom.Top(0)->Item(static_cast<int>(i))->Cells(1), gevallen[i].video ? "Video" : "") << gevallen[i].veld;
  }
}

}  // namespace

namespace {

// The records as a split of every pipe and manhole line in turn leaves them, and the rows, and the
// file's registers as they follow from those splits: a pipe row reads "from - to...ID", a manhole
// row its ID; IDs and node names count once whatever their blanks (the first spelling stays),
// street names once as trimmed.
struct InTurn {
  Module1::Records records;
  std::vector<std::string> kapties, strengen, putten, knopen, straten;
};

InTurn in_turn(const std::string& inhoud) {
  const Module1::Records voor = Module1::records();
  Module1::records() = Module1::Records{};
  auto& r = Module1::records();
  InTurn u;
  std::set<std::string> ids, put_ids, knoop_ids;
  auto eens = [](std::vector<std::string>& lijst, std::set<std::string>& gezien, const std::string& waarde) {
    const std::string sleutel = Module1::bijsnijden(waarde);
    if (!waarde.empty() && gezien.insert(sleutel).second) lijst.push_back(waarde);
  };
  auto straat = [&u](const std::string& naam) {
    const std::string s = Module1::bijsnijden(naam);
    if (!s.empty() && std::find(u.straten.begin(), u.straten.end(), s) == u.straten.end()) u.straten.push_back(s);
  };
  testsupport::elke_regel(inhoud, [&](int64_t, std::string_view regel) {
    std::string lijn(regel);
    if (lijn.starts_with("*RIO")) {
      (void)Module1::rioolregel_splitsen(lijn);
      const auto& w = r.riool_waarden;
      straat(w[9]);
      eens(u.strengen, ids, Module1::bijsnijden(w[0]));
      eens(u.knopen, knoop_ids, w[3]);
      eens(u.knopen, knoop_ids, w[5]);
      u.kapties.push_back(Module1::bijsnijden(w[3]) + " - " + Module1::bijsnijden(w[5]) + "..." + Module1::bijsnijden(w[0]));
    } else if (lijn.starts_with("*PUT")) {
      (void)Module1::putregel_splitsen(lijn);
      const auto& w = r.put_waarden;
      straat(w[2]);
      eens(u.putten, put_ids, w[0]);
      u.kapties.push_back(Module1::bijsnijden(w[0]));
    }
  });
  u.records = Module1::records();
  Module1::records() = voor;
  return u;
}

void zoals_in_turn(const platform::Boom& boom, const InTurn& v) {
  const auto& r = Module1::records();
  EXPECT_EQ(r.riool_gelezen.regel, v.records.riool_gelezen.regel);
  EXPECT_EQ(r.riool_gelezen.velden, v.records.riool_gelezen.velden);
  EXPECT_EQ(r.riool_gelezen.uitgegeven, v.records.riool_gelezen.uitgegeven);
  EXPECT_EQ(r.put_gelezen.regel, v.records.put_gelezen.regel);
  EXPECT_EQ(r.put_gelezen.velden, v.records.put_gelezen.velden);
  EXPECT_EQ(r.put_gelezen.uitgegeven, v.records.put_gelezen.uitgegeven);
  EXPECT_EQ(r.put_waarden, v.records.put_waarden);
  std::vector<std::string> kapties;
  for (int i = 0; i < boom.Top(0)->Count(); ++i) kapties.push_back(boom.Top(0)->Item(i)->Text);
  EXPECT_EQ(kapties, v.kapties);
  const auto& reg = Module1::registers();
  EXPECT_EQ(reg.riool_ids.waarden(), v.strengen);
  EXPECT_EQ(reg.put_ids.waarden(), v.putten);
  EXPECT_EQ(reg.knooppunt_lijst.waarden(), v.knopen);
  EXPECT_EQ(reg.straat_lijst.waarden(), v.straten);
}

// Whatever stands between and around the pipes and manholes: a pipe line short of fields (split
// in turn, and noted), a manhole line that lacks the separator before its last field (mended), a
// manhole line of a few fields, last lines of either tag of another kind, which leave the record
// before them, duplicates (their mark in the row is not in the record), IDs and names with blanks
// around them.
TEST(Openen, TheRecordsRowsAndRegistersAreThoseOfEveryLineSplitInTurn) {
  inspecteren_21();
  const std::string a = streng("A1", "P1", "P2", "film_a.mpg"), b = streng("B2", "P3", "P4", "film_b.mpg");
  const std::string kort = "*RIOO|K3|x|y|P5|z|P6", ander = "*RIOX|" + b.substr(6), dubbel = streng("A1", "P7", "P8");
  const std::string m1 = put("M1"), m2 = put("  M2"), put_kort = "*PUT|M9|x|Beukenlaan";
  std::string zonder_scheiding = put("M5");
  zonder_scheiding.erase(zonder_scheiding.rfind('|'), 1);
  const std::string put_ander = "*PUTX" + m2.substr(4), put_dubbel = put("M1 ");
  const std::string gevallen[] = {
      bestand(kop21(), a, waar("A1", "1", "BAB"), b, waar("B2", "2", "BAC")),
      bestand(kop21(), b, a, m1, m2),
      bestand(kop21(), a, kort, b, m1),
      bestand(kop21(), b, kort),
      bestand(kop21(), b, a, ander, m2),
      bestand(kop21(), b, a, dubbel),
      bestand(kop21(), m1, a, zonder_scheiding),
      bestand(kop21(), m1, m2, put_ander, b),
      bestand(kop21(), m2, put_kort),
      bestand(kop21(), put_kort, m1, put_dubbel, streng(" A1 ", "  P2", "P9 ", "", "B")),
  };
  int nummer = 0;
  for (const auto& inhoud : gevallen) {
    SCOPED_TRACE(++nummer);
    testsupport::Omgeving o;
    inspecteren_21();
    const InTurn verwacht = in_turn(inhoud);
    const std::string map = o.pad("laatste" + std::to_string(nummer));
    testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
    platform::Boom boom;
    ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
    zoals_in_turn(boom, verwacht);
  }
}

TEST(Openen, EveryFieldFileReadsAsItsLinesSplitInTurn) {
  for (const std::string& bron : testsupport::veldbestanden()) {
    SCOPED_TRACE(bron);
    testsupport::Omgeving o;
    const std::string pad = testsupport::kopieer_veldbestand(bron, o.pad("veld"));
    const std::string inhoud = testsupport::lees_bestand(pad);
    inspecteren_21();
    Module1::state().sufrib21 = testsupport::sufrib21_voor(inhoud);
    const InTurn verwacht = in_turn(inhoud);
    platform::Boom boom;
    const std::string naam = std::filesystem::path(pad).filename().string();
    const auto u = bestanden_openen(boom, {std::filesystem::path(pad).parent_path().string(), naam, {naam}});
    if (!u.geopend) {
      EXPECT_EQ(inspection_test::weigering_fout(bron, pad, inhoud, u.melding), "");
      continue;
    }
    zoals_in_turn(boom, verwacht);
  }
}

TEST(Openen, BadInputOpensIsReportedAndIsNeverWritten) {
  testsupport::Omgeving o;
  inspecteren_21();
  const std::string map = o.pad("slecht");
  const std::string pad = map + "/a.RIB";
  // unknown tag, blank line, observation before any pipe, a pipe line cut short in its fields,
  // and a last line without its line end
  const std::string inhoud = bestand(kop21(), "#XYZ onbekend", "", waar("R1", "1", "BAB"), streng("R1", "P1", "P2"),
                                     "*RIOO|R2|x|y|P3|z|P4", waar("R2", "2", "BAC")) +
                             streng("R3", "P5", "P6").substr(0, 200);
  testsupport::schrijf_bestand(pad, inhoud);
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  std::vector<std::string> getoond;
  for (const auto& d : o.dialogs().getoond) getoond.push_back(d.tekst);
  // wrong pipe lengths; blank lines; the observation of the cut pipe, whose ID is not at its place;
  // the hint
  EXPECT_EQ(getoond.size(), 4u) << ::testing::PrintToString(getoond);
  ASSERT_EQ(boom.Top(0)->Count(), 3);
  EXPECT_EQ(boom.Top(0)->Item(1)->Text, "P3 - P4...R2");
  for (int i = 0; i < 3; ++i) boom.SetSelected(boom.Top(0)->Item(i)->ItemId());
  EXPECT_EQ(boom.Top(0)->Item(0)->Count(), 0);  // its observation stands before it
  EXPECT_EQ(boom.Top(0)->Item(1)->Count(), 1);
  EXPECT_EQ(testsupport::lees_bestand(pad), inhoud);
}

}  // namespace

// The window is given its events while a large file is read, but not once per row: each turn of
// the window's event loop looks at all its sources, and a turn per row took more time than the
// rows themselves. Turns come at most every few hundredths of a second, and a reading that
// lasts longer than that has at least one.
TEST(Openen, TheWindowGetsItsEventsNowAndThenWhileTheRowsAreMade) {
  testsupport::Omgeving o;
  inspecteren_21();
  std::string inhoud = kop21() + "\r\n";
  constexpr int kRijen = 6000;
  for (int i = 0; i < kRijen; ++i) inhoud += streng("S" + std::to_string(i), "K" + std::to_string(i), "K" + std::to_string(i + 1)) + "\r\n";
  const std::string map = o.pad("veel");
  testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
  int beurten = 0;
  Module1::haken().gebeurtenissen = [&beurten] { ++beurten; };
  platform::Boom boom;
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_TRUE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  const auto duur = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(boom.Top(0)->Count(), kRijen);
  // Two turns of the opening itself, before and after the rows, and one per 20 ms of reading.
  EXPECT_LE(beurten, 3 + static_cast<int>(duur / std::chrono::milliseconds(20))) << "in " << std::chrono::duration<double>(duur).count() << " s";
  if (duur > std::chrono::milliseconds(100)) {
    EXPECT_GE(beurten, 3);
  }
}

namespace {

// A file of `strengen` pipe lines after its header, some 640 bytes each.
std::string veel_strengen(int strengen, int van = 0) {
  std::string inhoud = kop21() + "\r\n";
  for (int i = van; i < van + strengen; ++i)
    inhoud += streng("S" + std::to_string(i), "K" + std::to_string(i), "K" + std::to_string(i + 1)) + "\r\n";
  return inhoud;
}

// The copies of openings in `map`, under their own names or the hidden ones they are written under.
std::vector<std::string> kopieen_in(const std::string& map) {
  std::vector<std::string> k;
  for (const auto& e : fs::directory_iterator(map)) {
    const std::string n = e.path().filename().string();
    if (n.find(".BAK") != std::string::npos) k.push_back(e.path().string());
  }
  return k;
}

long piek_kb() {
  struct rusage r {};
  ::getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;
}

// What `werk` says, run in a process of its own (with its heap set up as the program's start sets
// it up, which a test must not leave behind in its own process); empty where it said nothing.
std::string in_eigen_proces(const std::function<std::string()>& werk) {
  int pijp[2];
  if (::pipe(pijp) != 0) return {};
  const pid_t kind = ::fork();
  if (kind < 0) return {};
  if (kind == 0) {
    ::close(pijp[0]);
    const std::string uit = werk();
    [[maybe_unused]] const ssize_t r = ::write(pijp[1], uit.data(), uit.size());
    ::_exit(0);
  }
  ::close(pijp[1]);
  std::string uit(64, '\0');
  const ssize_t n = ::read(pijp[0], uit.data(), uit.size());
  ::close(pijp[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  uit.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return uit;
}

}  // namespace

// A file with a line longer than any line of an inspection file (a gigabyte of zeros from its
// first byte; real lines and then a tail of zeros) is not opened: the crew is told the file and
// the line, no copy of it stays, and the reading never takes the memory of that line.
TEST(Openen, ALineLongerThanAnyInspectionLineIsNamedAndNothingOfItIsKept) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string begin = veel_strengen(3000);
  const struct {
    const char* naam;
    std::string inhoud;
    off_t staart;
    int regel;
  } gevallen[] = {{"nul.RIB", "", off_t{1} << 30, 1}, {"staart.RIB", begin, off_t{64} << 20, 3002}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string map = o.pad(std::string("lang_") + g.naam);
    const std::string pad = map + "/" + g.naam;
    testsupport::schrijf_bestand(pad, g.inhoud);
    ASSERT_EQ(::truncate(pad.c_str(), static_cast<off_t>(g.inhoud.size()) + g.staart), 0);
    o.dialogs().getoond.clear();
    const long voor = piek_kb();
    platform::Boom boom;
    const auto u = bestanden_openen(boom, {map, g.naam, {g.naam}});
    EXPECT_LT(piek_kb() - voor, 128 * 1024) << "kB more at the peak";
    EXPECT_EQ(u.bestanden, 0);
    const std::string melding = Module1::te_lange_regel_melding(pad, g.regel);
    bool gezegd = false;
    for (const auto& d : o.dialogs().getoond) gezegd = gezegd || d.tekst.find(melding) != std::string::npos;
    EXPECT_TRUE(gezegd) << melding;
    EXPECT_EQ(kopieen_in(map), std::vector<std::string>{});
  }
}

// A program killed while it opens a file leaves no copy under the copy's name that is not the
// file: the copy takes its name only once it is whole. The kills fall all over the opening.
TEST(Openen, AProgramKilledWhileItOpensLeavesNoCopyThatIsNotTheFile) {
  testsupport::Omgeving o;
  inspecteren_21();
  const std::string map = o.pad("gedood");
  const std::string inhoud = veel_strengen(40000);
  testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
  const auto openen = [&map] {
    platform::Boom boom;
    return bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).bestanden;
  };
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(openen(), 1);
  const auto duur = std::chrono::steady_clock::now() - begin;
  for (const auto& k : kopieen_in(map)) fs::remove(k);
  constexpr int kKeer = 20;
  int gedood = 0;
  for (int i = 0; i < kKeer; ++i) {
    SCOPED_TRACE(i);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      // The copy's name counts the seconds since midnight: every opening makes a copy of its own.
      openen();
      ::_exit(0);
    }
    std::this_thread::sleep_for(duur * i / kKeer);
    gedood += ::kill(kind, SIGKILL) == 0;
    int status = 0;
    ::waitpid(kind, &status, 0);
    for (const auto& k : kopieen_in(map)) {
      if (fs::path(k).filename().string().starts_with(".")) continue;  // not under the copy's name
      EXPECT_TRUE(testsupport::lees_bestand(k) == inhoud) << k << ": " << fs::file_size(k) << " of " << inhoud.size() << " bytes";
      fs::remove(k);
    }
  }
  EXPECT_GT(gedood, 0);
}

// A file whose lines end in LF alone and whose first line would run past the length of any line
// of the formats is named for its line ends, not for a line too long, and is not opened.
TEST(Openen, ALargeFileWithLinesEndingInLfAloneIsNamedForItsLineEnds) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("lf");
  std::string inhoud = veel_strengen(100);
  std::erase(inhoud, '\r');
  ASSERT_GT(inhoud.size(), Module1::kLangsteRegel);
  testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
  platform::Boom boom;
  EXPECT_FALSE(bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
  std::vector<std::string> getoond;
  for (const auto& d : o.dialogs().getoond) getoond.push_back(d.tekst);
  EXPECT_EQ(getoond, std::vector<std::string>{map + "/a.RIB" + Module1::schermmelding(Module1::kRegeleindenLf)});
  EXPECT_EQ(testsupport::lees_bestand(map + "/a.RIB"), inhoud);
}

// A refused file leaves the process as large as before it: a file of real lines with a gigabyte
// of zeros after them is refused at the line where the zeros begin, and the heap room made ready
// for its rows (half its size) goes back to the system. In a process of its own with its heap set up as the
// program's start sets it up.
TEST(Openen, ARefusedFileLeavesTheProcessAsLargeAsBeforeIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address check keeps a heap of its own";
#endif
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("nullen");
  const std::string pad = map + "/a.RIB";
  const std::string regels = veel_strengen(300);
  testsupport::schrijf_bestand(pad, regels);
  fs::resize_file(pad, regels.size() + (std::uintmax_t{1} << 30));
  const std::string uit = in_eigen_proces([&map] {
    // as the program's start: the heap set up, its room made ready while the window waits
    platform::geheugen_inrichten();
    platform::heap_klaarzetten(Module1::kOpeningsheap, true);
    const auto aanwezig = [] {
      long long totaal = 0, pagina_s = 0;
      std::ifstream("/proc/self/statm") >> totaal >> pagina_s;
      return pagina_s * ::sysconf(_SC_PAGESIZE);
    };
    const long long voor = aanwezig();
    platform::Boom boom;
    const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}});
    const long long na = aanwezig();
    return std::to_string(u.bestanden) + " " + std::to_string((na - voor) >> 20);
  });
  ASSERT_FALSE(uit.empty());
  int bestanden = -1;
  long long groei = -1;
  std::istringstream(uit) >> bestanden >> groei;
  EXPECT_EQ(bestanden, 0) << "refused";
  EXPECT_LE(groei, 8) << "MB more than before the opening";
}

// An opening stops the thread that makes the start's heap room as it begins: it asks for the
// room it needs once it knows the file's size, and the thread would go on making room beside it,
// which the processor pays for while the crew waits. The threads of the process are counted as the
// opening shows its hourglass, before the file is read; in a process of its own with its heap set
// up as the program's start sets it up, the thread given a room it takes long to make.
TEST(Openen, AnOpeningStopsTheThreadThatMakesTheHeapRoomAsItBegins) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address check keeps a heap of its own";
#endif
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("draad");
  testsupport::schrijf_bestand(map + "/a.RIB", veel_strengen(30));
  const std::string uit = in_eigen_proces([&map] {
    // the threads of the process that make heap room
    const auto draden = [] {
      long n = 0;
      for (const auto& e : fs::directory_iterator("/proc/self/task")) {
        std::string naam;
        std::getline(std::ifstream(e.path() / "comm"), naam);
        n += naam == platform::kDraadnaam;
      }
      return n;
    };
    platform::geheugen_inrichten();
    platform::heap_klaarzetten(std::size_t{512} << 20, false);
    const long eerst = draden();
    long bij_zandloper = -1;
    Module1::haken().zandloper = [&](bool bezig) {
      if (bezig && bij_zandloper < 0) bij_zandloper = draden();
    };
    platform::Boom boom;
    const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}});
    return std::to_string(u.bestanden) + " " + std::to_string(eerst) + " " + std::to_string(bij_zandloper);
  });
  ASSERT_FALSE(uit.empty());
  int bestanden = -1;
  long eerst = -1, bij_zandloper = -1;
  std::istringstream(uit) >> bestanden >> eerst >> bij_zandloper;
  EXPECT_EQ(bestanden, 1);
  EXPECT_EQ(eerst, 1) << "the thread making room before the opening";
  EXPECT_EQ(bij_zandloper, 0) << "threads making room as the opening shows its hourglass";
}

// A file that another program writes anew as `cat new > file` does, emptied and written again,
// while it is opened: at every moment of that write the opening keeps no copy that is not the
// file, and tells the crew when it keeps none. The write begins after the header is read and ends
// after the rows are read, or begins and ends between the two reads.
TEST(Openen, AFileWrittenAnewBetweenItsReadsKeepsNoCopyThatIsNotTheFile) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("opnieuw");
  const std::string pad = map + "/a.RIB";
  const std::string oud = veel_strengen(3000), nieuw = veel_strengen(3001);
  struct Geval {
    const char* naam;
    bool ten_einde;  // the write ends after the rows are read
  };
  for (const Geval g : {Geval{"across the rows' read", true}, Geval{"between the reads", false}}) {
    SCOPED_TRACE(g.naam);
    testsupport::schrijf_bestand(pad, oud);
    const auto schrijven = [&](size_t van, size_t tot, bool leegmaken) {
      ::chmod(pad.c_str(), 0644);
      const int fd = ::open(pad.c_str(), O_WRONLY | (leegmaken ? O_TRUNC : 0));
      ASSERT_GE(fd, 0);
      EXPECT_EQ(::pwrite(fd, nieuw.data() + van, tot - van, static_cast<off_t>(van)), static_cast<ssize_t>(tot - van));
      ::close(fd);
    };
    const size_t half = nieuw.size() / 2;
    Module1::haken().diagram_wissen = [&] { schrijven(0, g.ten_einde ? half : nieuw.size(), true); };
    bool rest = g.ten_einde;
    Module1::haken().LaadFilmpje = [&] {
      if (std::exchange(rest, false)) schrijven(half, nieuw.size(), false);
    };
    o.dialogs().getoond.clear();
    platform::Boom boom;
    const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}});
    Module1::haken().diagram_wissen = nullptr;
    Module1::haken().LaadFilmpje = nullptr;
    ASSERT_EQ(u.bestanden, 1);
    bool gezegd = false;
    for (const auto& d : o.dialogs().getoond)
      gezegd = gezegd || d.tekst.find(Module1::schermmelding(Module1::kKopieVeranderd)) != std::string::npos;
    const auto kopieen = kopieen_in(map);
    ASSERT_LE(kopieen.size(), 1u);
    if (g.ten_einde) {
      // the rows are of half the file: no copy of them is the file
      EXPECT_TRUE(kopieen.empty());
      EXPECT_TRUE(gezegd);
    } else {
      // read again whole: the copy and the rows are the new file's
      ASSERT_EQ(kopieen.size(), 1u);
      EXPECT_EQ(testsupport::lees_bestand(kopieen[0]), nieuw);
      EXPECT_EQ(boom.Top(0)->Count(), 3001);
      EXPECT_FALSE(gezegd);
    }
    for (const auto& k : kopieen) fs::remove(k);
  }
}

// A file that another program rewrites while it is opened: the copy kept is the file the rows were
// read from, or none is kept and the crew is told.
TEST(Openen, AFileRewrittenWhileItIsOpenedKeepsOnlyTheCopyOfTheRowsFile) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  inspecteren_21();
  const std::string map = o.pad("herschreven");
  const std::string pad = map + "/a.RIB";
  testsupport::schrijf_bestand(pad, veel_strengen(12000));
  // The other program's texts are made before it runs: they are built with the records' state,
  // which the opening uses on this thread, and another program has none of ours.
  std::vector<std::string> teksten;
  for (int extra = 0; extra < 7; ++extra) teksten.push_back(veel_strengen(12000 + extra));
  int gezegd = 0, bewaard = 0;
  for (int keer = 0; keer < 12; ++keer) {
    SCOPED_TRACE(keer);
    std::atomic<bool> stoppen{false};
    // The other program writes the file anew, one pipe more each time, in place.
    std::thread ander([&] {
      for (int extra = 1; !stoppen; ++extra) {
        ::chmod(pad.c_str(), 0644);
        const std::string& nieuw = teksten[static_cast<size_t>(extra % 7)];
        const int fd = ::open(pad.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) continue;
        [[maybe_unused]] const ssize_t r = ::write(fd, nieuw.data(), nieuw.size());
        ::close(fd);
      }
    });
    o.dialogs().getoond.clear();
    platform::Boom boom;
    const auto u = bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}});
    stoppen = true;
    ander.join();
    const int rijen = u.bestanden == 1 && boom.Top(0) ? boom.Top(0)->Count() : -1;
    bool veranderd = false;
    for (const auto& d : o.dialogs().getoond)
      veranderd = veranderd || d.tekst.find(Module1::schermmelding(Module1::kKopieVeranderd)) != std::string::npos;
    const auto kopieen = kopieen_in(map);
    ASSERT_LE(kopieen.size(), 1u);
    if (kopieen.empty()) {
      // Refused (caught empty or half written before it was read), or read with the copy given up.
      if (u.bestanden == 1) {
        EXPECT_TRUE(veranderd);
      }
      ++gezegd;
      continue;
    }
    ++bewaard;
    EXPECT_FALSE(veranderd);
    const std::string kopie = testsupport::lees_bestand(kopieen[0]);
    int strengen = 0;
    for (size_t p = kopie.find("\r\n*RIOO"); p != std::string::npos; p = kopie.find("\r\n*RIOO", p + 1)) ++strengen;
    EXPECT_EQ(strengen, rijen) << kopie.size() << " bytes";
    fs::remove(kopieen[0]);
  }
  EXPECT_EQ(gezegd + bewaard, 12);
}
