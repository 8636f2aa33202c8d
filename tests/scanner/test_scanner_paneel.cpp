/*
 * Drives the scanner panel through its button handlers and checks what ends up on disk, in the
 * dialogs and in the settings. The inspection file, the pipe's record and the drive type live in
 * shared Module1 state, so a test sets these before it clicks. A log is written beside the
 * inspection file, copied to the share, and fetched from there with the strips into the pipe's own
 * folder. Most tests call the handlers and timer ticks by hand on a virtual clock; the last goes
 * through the real menu, timer and a simulated scanner.
 */
#include "core/meldingen.h"
#include "common/programmateksten.h"
#include "scanner/opstelling.h"

#include "core/records.h"
#include "core/tekst.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/geopend_venster.h"
#include "platform/folders.h"
#include "scanner/forms/rpp_vensters.h"
#include "scanner/rpp_bestanden.h"
#include "scanner/rpp_client.h"
#include "scanner/rpp_paneel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// A file open in a folder of the test, a pipe selected, and the share beside it.
struct Paneelopstelling {
  // Members are initialised in this order: the paths need o, and the panel needs klok, which the
  // tests move on under it.
  testsupport::Omgeving o;
  std::string bestand = o.pad("insp/job.RIB");
  std::string deel = o.pad("deel");
  proef::VirtueleKlok klok;
  Scanner::Paneel paneel{klok};
  Paneelopstelling() {
    fs::create_directories(o.pad("insp"));
    fs::create_directories(deel);
    schrijf_bestand(bestand, "");
    // The output paths follow from this one: the log is insp/cdat.txt and the pipe folder
    // insp/job/P12.
    Module1::state().huidig_inspectiebestand = bestand;
    Module1::records().riool_waarden[0] = "P12";
    Module1::records().riool_waarden[26] = "300";
    paneel.Text3 = deel;
    testsupport::programmameldingen_laden();
  }
  // Splits on CR LF. A rest without that ending is marked, so a line cut short or ended by a bare
  // LF fails the comparison; an empty file gives no lines.
  std::vector<std::string> regels(const std::string& pad) {
    std::vector<std::string> v;
    const std::string inhoud = lees_bestand(pad);
    for (std::size_t p = 0; p < inhoud.size();) {
      const auto e = inhoud.find("\r\n", p);
      if (e == std::string::npos) {
        v.push_back(inhoud.substr(p) + "<geen CR LF>");
        break;
      }
      v.push_back(inhoud.substr(p, e - p));
      p = e + 2;
    }
    return v;
  }
};

// The pixels are left unset: only the file's presence counts, and that it differs from the text
// "oud". The folder must exist already.
void strook(const std::string& pad) { QImage(4, 2, QImage::Format_RGB32).save(QString::fromStdString(pad), "BMP"); }

}  // namespace

TEST(ScannerPaneel, EveryButtonChecksTheDriveAndThePipeFirst) {
  Paneelopstelling f;
  for (int knop = 0; knop < Scanner::kKnoppen; ++knop) {
    f.o.dialogs().getoond.clear();
    // One condition is broken at a time: first the drive with a valid pipe, then the pipe with a
    // valid drive. Three spaces count as no pipe. Two clicks must give exactly these two messages,
    // in this order.
    Module1::state().schijftype_bestand = platform::schijf_cdrom;
    f.paneel.Command1_Click(knop);
    Module1::state().schijftype_bestand = 0;
    Module1::records().riool_waarden[0] = "   ";
    f.paneel.Command1_Click(knop);
    Module1::records().riool_waarden[0] = "P12";
    EXPECT_EQ(f.o.dialogs().teksten(), (std::vector<std::string>{"Niet vanaf CD/DVD", "Eerst streng kiezen"}))
        << knop;
  }
  // The refusal comes before any side effect: no log is begun and no client is made.
  EXPECT_FALSE(fs::exists(f.o.pad("insp/cdat.txt")));
  EXPECT_FALSE(Scanner::frmMain_bestaat());
}

TEST(ScannerPaneel, TheLogCountsOnTheMonotonicClockWithDistancesWhileThePortIsOpen) {
  struct Geval {
    const char* hoogte;
    const char* eerste;
  };
  // The height in millimetres becomes the log's first line in metres: 315 gives 0.315. Empty or
  // non-numeric text gives 0.000, and the log still starts.
  for (const Geval g : {Geval{"300", "0.300"}, {"315", "0.315"}, {"", "0.000"}, {"abc", "0.000"}}) {
    Paneelopstelling f;
    Module1::records().riool_waarden[26] = g.hoogte;
    f.paneel.cdat_pad = f.o.pad("insp/cdat.txt");
    std::string fout;
    ASSERT_TRUE(f.paneel.log.starten(f.paneel.cdat_pad, g.hoogte, fout)) << fout;
    EXPECT_EQ(f.regels(f.paneel.cdat_pad), std::vector<std::string>{g.eerste});
  }

  Paneelopstelling f;
  // the log starts a moment before midnight; the monotonic clock does not care
  f.klok.nu = 86'399'700;
  // One entry for each read with the port open; nullopt stands for a read not finished yet. A
  // fourth read would run past the end, so ticks with the port closed or the log stopped must not
  // read.
  std::vector<std::optional<std::string>> afstanden = {"1,5", std::nullopt, "2.25"};
  std::size_t gelezen = 0;
  f.paneel.afstand_lezer = [&] { return afstanden[gelezen++]; };
  f.paneel.Command1_Click(0);  // "a" goes nowhere (no client link): the log starts all the same
  EXPECT_TRUE(f.paneel.Timer1->isActive());
  // The real timer is stopped so that only the calls below make ticks.
  f.paneel.Timer1->stop();
  f.klok.nu += 500;
  f.paneel.Timer1_Timer();
  Module1::state().de_poort_open = true;
  for (int i = 0; i < 3; ++i) {
    f.klok.nu += 500;
    f.paneel.Timer1_Timer();  // the second read is under way: no line
  }
  f.paneel.Command1_Click(1);
  f.klok.nu += 500;
  f.paneel.Timer1_Timer();  // stopped: nothing more
  // At 0.5 s the port is closed and the elapsed time fills both columns. At 1.0 s "1,5" is written
  // with a point, at 1.5 s there is no distance and so no line, at 2.0 s comes 2.25. The tick at
  // 2.5 s follows the stop.
  EXPECT_EQ(f.regels(f.o.pad("insp/cdat.txt")),
            (std::vector<std::string>{"0.300", "0.50000 0.50000", "1.00000 1.50000", "2.00000 2.25000"}));
}

TEST(ScannerPaneel, TheSharePathIsStoredOnlyWhenItExists) {
  Paneelopstelling f;
  platform::programmamap_instellen(f.o.pad("prog"));
  f.paneel.Text3 = f.o.pad("nergens");
  f.paneel.Command3_Click();
  EXPECT_EQ(f.o.dialogs().teksten(), std::vector<std::string>{"Pad bestaat niet"});
  // A refused path is replaced in the box by the program folder, while the setting stays
  // unwritten, so the default "leeg" comes back.
  EXPECT_EQ(f.paneel.Text3, f.o.pad("prog"));
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_RPP", "Netwerkpad_RPP", "leeg"), "leeg");
  f.paneel.Text3 = f.deel + "\\";
  f.paneel.Command3_Click();
  // Stored as typed, with its backslash; deelpad makes both spellings the same path when it is
  // used.
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_RPP", "Netwerkpad_RPP", "leeg"), f.deel + "\\");
  EXPECT_EQ(Scanner::deelpad(f.deel), Scanner::deelpad(f.deel + "\\"));
}

TEST(ScannerPaneel, TheLogGoesToTheShareAndAMissingShareIsSaid) {
  Paneelopstelling f;
  schrijf_bestand(f.o.pad("insp/cdat.txt"), "0.300\r\n");
  f.paneel.Command1_Click(14);
  EXPECT_EQ(lees_bestand(f.deel + "/cdat.txt"), "0.300\r\n");
  EXPECT_TRUE(f.o.dialogs().teksten().empty());
  f.paneel.Text3 = f.o.pad("weg");
  f.paneel.Command1_Click(14);
  ASSERT_EQ(f.o.dialogs().teksten().size(), 1u);
  EXPECT_NE(f.o.dialogs().teksten()[0].find(f.o.pad("weg")), std::string::npos);
}

TEST(ScannerPaneel, TheFetchTakesTheCountedStripsIntoThePipesFolder) {
  struct Geval {
    const char* naam;
    const char* teller;      // corr_bwwarp.txt; nullptr: none
    int in_deel;             // strips present in the share
    int eerder;              // strips of an earlier fetch in the pipe folder
    const char* id;
    std::vector<int> daarna;  // strips in the pipe folder afterwards
    bool log_gehaald;
    const char* melding;      // part of the box; nullptr: none
  };
  // A bad counter stops the fetch before any strip or log is taken. A missing strip does not: with
  // 3 counted and 2 present, 000 and 001 and the log still arrive and the box names 002. After an
  // earlier fetch of five, strips 003 and 004 must go, or they would pass for part of this one.
  // Without a counter file nothing is fetched and nothing is said.
  const Geval gevallen[] = {
      {"three", "x=3\r\n", 3, 0, "P12", {0, 1, 2}, true, nullptr},
      {"none", "=0\r\n", 0, 0, "P12", {}, true, nullptr},
      {"not a number", "=abc\r\n", 3, 0, "P12", {}, false, "corr_bwwarp.txt"},
      {"too many", "=5000\r\n", 3, 0, "P12", {}, false, "corr_bwwarp.txt"},
      {"negative", "=-1\r\n", 3, 0, "P12", {}, false, "corr_bwwarp.txt"},
      {"no equals sign", "3\r\n", 3, 0, "P12", {}, false, "corr_bwwarp.txt"},
      {"missing strip", "=3\r\n", 2, 0, "P12", {0, 1}, true, "corr_bwwarp002.bmp: ontbreekt"},
      {"earlier five", "=3\r\n", 3, 5, "P12", {0, 1, 2}, true, nullptr},
      {"id leaving its folder", "=3\r\n", 3, 0, "../x", {}, false, "Streng-ID is geen geldige mapnaam: ../x"},
      {"no counter file", nullptr, 3, 0, "P12", {}, false, nullptr},
  };
  for (const Geval& g : gevallen) {
    Paneelopstelling f;
    Module1::records().riool_waarden[0] = g.id;
    if (g.teller) schrijf_bestand(f.deel + "/corr_bwwarp.txt", g.teller);
    schrijf_bestand(f.deel + "/cdat.txt", "nieuw");
    for (int i = 0; i < g.in_deel; ++i) strook(f.deel + "/" + Scanner::strooknaam(i));
    const std::string map = f.o.pad("insp/job/P12");
    if (g.eerder) {
      fs::create_directories(map);
      for (int i = 0; i < g.eerder; ++i) schrijf_bestand(map + "/" + Scanner::strooknaam(i), "oud");
    }
    f.paneel.Command1_Click(15);
    std::vector<int> daarna;
    // Looks past the highest strip number any case creates, so leftovers show up too.
    for (int i = 0; i < 10; ++i)
      if (fs::exists(map + "/" + Scanner::strooknaam(i))) daarna.push_back(i);
    EXPECT_EQ(daarna, g.daarna) << g.naam;
    for (int i : daarna) {
      if (i < g.in_deel) {
        EXPECT_NE(lees_bestand(map + "/" + Scanner::strooknaam(i)), "oud") << g.naam;
      }
    }
    EXPECT_EQ(fs::exists(map + "/cdat.txt") && lees_bestand(map + "/cdat.txt") == "nieuw", g.log_gehaald) << g.naam;
    const auto t = f.o.dialogs().teksten();
    if (g.melding) {
      ASSERT_EQ(t.size(), 1u) << g.naam;
      EXPECT_NE(t[0].find(g.melding), std::string::npos) << g.naam << ": " << t[0];
    } else {
      EXPECT_TRUE(t.empty()) << g.naam;
    }
    // From insp/job the id "../x" would lead to insp/x.
    EXPECT_FALSE(fs::exists(f.o.pad("insp/x"))) << g.naam;
    // no temporary copy stays behind, and the pipe folder is made where there was none
    for (const auto& e : fs::directory_iterator(f.o.pad("insp")))
      EXPECT_EQ(e.path().string().find(".nieuw"), std::string::npos) << e.path();
  }
}

TEST(ScannerPaneel, PipeFolderNames) {
  // The extension is dropped and the id trimmed; an id with a separator, colon, tab or "..", or an
  // empty one, gives no folder at all.
  EXPECT_EQ(Scanner::strengmap("/insp/job.SUF", " P12 "), "/insp/job/P12");
  for (const char* id : {"../x", "a/b", "a\\b", "..", "c:x", "a\tb", ""})
    EXPECT_FALSE(Scanner::strengmap("/insp/job.SUF", id)) << id;
}

// A reverse drive from the pipe menu on a copy of a field file, against the simulated scanner.
TEST(ScannerPaneel, AReverseDriveFromThePipeMenu) {
  GeopendVenster v;
  testsupport::programmameldingen_laden();
  const std::string deel = v.o.pad("deel");
  fs::create_directories(deel);
  std::vector<std::string> log;
  sim::RppOpties opties;
  opties.deel = deel;
  // The simulator's callback writes to log, so log is declared first and outlives it.
  sim::RppSimulator simulator(opties, [&](const std::string& r) { log.push_back(r); });
  platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", std::to_string(simulator.poort()));
  platform::SaveSetting("Kartodeel_EN", "frm_RPP", "Netwerkpad_RPP", deel);
  Scanner::rpp_menu_koppelen(v.frm);
  v.frm.TreeView1_NodeClick(v.rij("2200231"));
  ASSERT_EQ(Module1::bijsnijden(Module1::records().riool_waarden[26]), "315");
  v.frm.menu_inschakelen("Mnu_streng_RPP", true);
  // Drops messages from opening and selecting, so that only the stop question is left to compare.
  v.o.dialogs().getoond.clear();

  QAction* start = v.frm.menu("Mnu_streng_RPP_terugrijden_start");
  QAction* stop = v.frm.menu("Mnu_streng_RPP_terugrijden_stop");
  ASSERT_TRUE(start && stop && start->isEnabled() && stop->isEnabled());
  start->trigger();
  // the log timer adds a line every half second; a loaded machine may take longer for two
  const auto regels_in = [](const std::string& pad) {
    int n = 0;
    for (char c : lees_bestand(pad)) n += c == '\n';
    return n;
  };
  // Three line ends: the height line and two timer lines.
  EXPECT_TRUE(proef::wacht_tot([&] { return regels_in(v.map + "/cdat.txt") >= 3; }, 10000));
  stop->trigger();

  std::vector<std::string> opdrachten;
  for (const auto& r : log)
    if (r.rfind("< ", 0) == 0) opdrachten.push_back(r.substr(2));
  // The bytes are logged in hex: 61, 63 and 68 are the letters a, c and h.
  EXPECT_EQ(opdrachten, (std::vector<std::string>{"61", "63", "68"}));
  EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>{Module1::schermmelding(Scanner::kStopVraag)});
  const std::string map = v.map + "/224-4_DWA/2200231";
  // The log must have gone up to the share and come back with the strips, each copy starting with
  // the height of 315 mm in metres.
  for (const std::string& cdat : {deel + "/cdat.txt", map + "/cdat.txt"}) {
    EXPECT_EQ(lees_bestand(cdat).rfind("0.315\r\n", 0), 0u) << cdat;
    EXPECT_GE(regels_in(cdat), 3) << cdat;
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(map + "/" + Scanner::strooknaam(i))) << i;
  EXPECT_TRUE(v.frm.menu("Mnu_streng_RPP_Menu")->isEnabled());
}
