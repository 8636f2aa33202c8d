/*
 * Exercises the start of the program, first as separate rules (window geometry, command line,
 * language column, user folder, printer, photo folder, platform verdict) and then as one run
 * through opstart_voorbereiden. The steps talk through shared state() and the stored settings, so
 * a test fills these first and afterwards reads both back. Printers, decimal sign and disc data
 * come from functions installed beforehand, which outlive a test and are taken out again at its
 * end. Later assertions within a test often build on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QDir>

#include <filesystem>

using namespace Module1;

TEST(StartGeometry, ClampedToTheScreen) {
  const double sw = 15360, sh = 11520;
  // Whether the left edge survives depends on the right edge as stored, before a narrow window is
  // widened: 300 + 800 = 1100 lies beyond 1000 and keeps 300, while 100 + 800 = 900 does not and
  // goes to 0. Both then get the full screen width.
  struct Geval {
    Geometrie in;
    Geometrie uit;
  } gevallen[] = {
      {{20000, 100, 8000, 6000}, {0, 100, 8000, 6000}},
      {{-60, -60, 15480, 11640}, {-60, -60, 15480, 11640}},  // maximised: right edge beyond 1000
      {{100, 500, 8000, 8000}, {100, 500, 8000, 8000}},
      {{100, -9000, 8000, 8000}, {100, 0, 8000, 8000}},
      {{300, 100, 800, 6000}, {300, 100, sw, 6000}},
      {{100, 100, 800, 6000}, {0, 100, sw, 6000}},
      {{0, 0, sw, sh}, {0, 0, sw, sh}},
      {{-5000, 11000, 3000, 400}, {0, 0, 3000, sh}},
  };
  for (const auto& g : gevallen) {
    const auto r = geometrie_begrenzen(g.in, sw, sh);
    EXPECT_EQ(r.links, g.uit.links);
    EXPECT_EQ(r.boven, g.uit.boven);
    EXPECT_EQ(r.wijdte, g.uit.wijdte);
    EXPECT_EQ(r.hoogte, g.uit.hoogte);
  }
}

TEST(StartGeometry, StoredInTheUsersLocale) {
  testsupport::Omgeving o;
  // Must be set before saving, since the number is turned into text with this sign: 12.5 is stored
  // as 12,5 and read back as 12.5.
  state().decimaalteken = ",";
  EXPECT_EQ(geometrie_lezen(15360, 11520).wijdte, 15360);  // nothing stored: the screen
  geometrie_opslaan({12.5, 0, 9000, 7000});
  EXPECT_EQ(platform::GetSetting(kApp, "frm_inspectie", "Opstart_links"), "12,5");
  EXPECT_EQ(geometrie_lezen(15360, 11520).links, 12.5);
}

TEST(CommandLine, ExamOptionAndStartFolder) {
  EXPECT_TRUE(is_examenoptie("/examen extra woorden"));
  EXPECT_TRUE(is_examenoptie("/EXAMEN"));
  // The option counts only as the first word; further words after it are ignored.
  EXPECT_FALSE(is_examenoptie("iets /examen"));
  EXPECT_FALSE(is_examenoptie(""));
  EXPECT_EQ(startmap_uit_opdrachtregel("/home/ploeg/Mijn inspecties"), "/home/ploeg/Mijn inspecties");
  EXPECT_EQ(startmap_uit_opdrachtregel("\"/data/a b\""), "/data/a b");
  // An option starts with a slash just like an absolute path, so it has to be recognised before
  // the text is taken for a folder.
  EXPECT_EQ(startmap_uit_opdrachtregel("/examen"), "");
  // The converter's option, the same way; it is no folder and no exam.
  EXPECT_TRUE(is_ribxoptie("/ribx"));
  EXPECT_TRUE(is_ribxoptie("  /RiBx map"));
  EXPECT_FALSE(is_ribxoptie("/ribxx"));
  EXPECT_FALSE(is_ribxoptie("map /ribx"));
  EXPECT_FALSE(is_examenoptie("/RIBX"));
  EXPECT_EQ(startmap_uit_opdrachtregel("/RIBX"), "");
}

TEST(Languages, SettingPlusOne) {
  struct Geval {
    const char* in;
    int kolom;
    bool fout;
  } gevallen[] = {{"0", 1, false}, {"3", 4, false}, {"4", 5, false}, {"1.5", 2, false},
                  {"2.5", 4, false}, {"x", 1, true}, {"", 1, true}, {"9", 1, true}};
  for (const auto& g : gevallen) {
    bool fout = false;
    EXPECT_EQ(taalkolom(g.in, fout), g.kolom) << g.in;
    EXPECT_EQ(fout, g.fout) << g.in;
  }
}

TEST(UserFolder, DataFolderSetOrUnset) {
  testsupport::Omgeving o;
  std::string map;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  Beheer_Module1::gebruikersmap_bepalen(map);
  EXPECT_EQ(map, o.pad("data/Kavorint/"));
  // one folder whatever letter case it was made in
  std::filesystem::create_directories(o.pad("data/kavorint"));
  Beheer_Module1::gebruikersmap_bepalen(map);
  EXPECT_EQ(map, o.pad("data/kavorint/"));

  // With neither variable to go by, the folder is made up under the temporary one.
  o.env.erase("XDG_DATA_HOME");
  o.env.erase("HOME");
  Beheer_Module1::gebruikersmap_bepalen(map);
  EXPECT_EQ(map, o.pad("tmp/Kavorint/"));

  // A folder already set in the state comes back exactly as written, without a closing slash;
  // tijdelijke_map_bepalen does deliver one.
  state().gebruikersbestanden = "/srv/Data";
  Beheer_Module1::gebruikersmap_bepalen(map);
  EXPECT_EQ(map, "/srv/Data");
  tijdelijke_map_bepalen(map);
  EXPECT_EQ(map, "/srv/Data/");
}

TEST(Printer, DefaultByNameAndFontRules) {
  testsupport::Omgeving o;
  // The default is given as name, driver and port. Only the part before the first comma is
  // matched, ignoring case, and the answer takes the spelling of the printer list.
  platform::printers_instellen([] {
    return platform::PrinterOverzicht{{"Kantoor_Laser", "PDF"}, "kantoor_laser,winspool,Ne01:"};
  });
  EXPECT_EQ(standaard_printer_bepalen(), "Kantoor_Laser");
  state().printer_aanwezig = true;
  platform::SaveSetting(kApp, "frm_inspectie", "fontgrootteprinter", "20");
  platform::SaveSetting(kApp, "frm_inspectie", "printernaam", "PDF");
  printer_instellen();
  // A stored size of 20 is not accepted: 8 takes its place, in the setting as well, so the next
  // start reads a valid value.
  EXPECT_EQ(state().fontgrootte_printer, 8);
  EXPECT_EQ(platform::GetSetting(kApp, "frm_inspectie", "fontgrootteprinter"), "8");
  EXPECT_EQ(state().printer_object, "PDF");
  platform::SaveSetting(kApp, "frm_inspectie", "fontgrootteprinter", "15");
  state().dreskampbestand_aanwezig = true;
  printer_instellen();
  EXPECT_EQ(state().fontnaam_printer, "Verdana");
  EXPECT_EQ(state().fontgrootte_printer, 9);
  state().dreskampbestand_aanwezig = false;
  printer_instellen();
  // The 9 used with Verdana was never saved, so the stored 15 returns once the flag is off.
  EXPECT_EQ(state().fontgrootte_printer, 15);

  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  EXPECT_EQ(standaard_printer_bepalen(), "");
  platform::printers_instellen(nullptr);
}

TEST(PhotoFolder, CompletedWithSufExtension) {
  testsupport::Omgeving o;
  std::filesystem::create_directories(o.pad("insp/Straat.SUF"));
  std::string map = o.pad("insp/Straat");
  fotomap_zoeken(map);
  EXPECT_EQ(map, o.pad("insp/Straat.SUF"));
  // A path that starts with two slashes stays as it is, and so does one without a matching .SUF
  // folder.
  std::string net = "//server/deel/x";
  fotomap_zoeken(net);
  EXPECT_EQ(net, "//server/deel/x");
  std::string niets = o.pad("insp/Anders");
  fotomap_zoeken(niets);
  EXPECT_EQ(niets, o.pad("insp/Anders"));
}

TEST(StartUp, StepsBeforeTheWindowIsShown) {
  testsupport::Omgeving o;
  // a folder named with letters beyond ASCII, as the file system names it (UTF-8)
  const std::string data = o.pad("Gemeente \u00C6r\u00F8");
  o.env["XDG_DATA_HOME"] = data;
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  platform::schijf_gegevens_instellen([](const std::string&) {
    return platform::SchijfGegevens{platform::schijf_cdrom, " KAVORINT ", "/media/cdrom/"};
  });
  platform::SaveSetting(kApp, "frm_inspectie", "Taal", "1");
  platform::SaveSetting(kApp, "frm_inspectie", "Taal_inspectie", "twee");
  testsupport::schrijf_bestand(o.pad("prog/dreskamp.txt"), "");
  // The real table is needed here, because the notice about the new folder takes its words from
  // it.
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"), testsupport::lees_bestand(KV_DATA_DIR "/meldingen.txt"));

  const auto r = opstart_voorbereiden("/examen", 15360, 11520);
  EXPECT_FALSE(r.stoppen);
  const auto& s = state();
  EXPECT_TRUE(s.dreskampbestand_aanwezig);
  EXPECT_FALSE(s.printer_aanwezig);  // no printer: the start goes on
  EXPECT_EQ(s.decimaalteken, ",");
  EXPECT_EQ(s.schijfgegevens, "5|KAVORINT");
  EXPECT_EQ(s.programmafunctie, "kavorint");
  EXPECT_EQ(platform::GetSetting(kApp, "frm_inspectie", "rootfolder_r"), "/media/cdrom/");
  EXPECT_TRUE(s.examenmodus);
  EXPECT_EQ(s.taal, 2);
  EXPECT_EQ(s.taal_inspectie, 1);  // not a number: reported, default
  EXPECT_EQ(platform::GetSetting(kApp, "MDIform", "Opslaan"), data + "/Kavorint");
  // the new folder's notice comes in the user's language, its path as the file system names it
  const auto teksten = o.dialogs().teksten();
  ASSERT_EQ(teksten.size(), 2u);
  EXPECT_EQ(teksten[0], "Taal_inspectie: twee");
  // The report language is column 2, yet the notice is Dutch: boxes follow taal_inspectie, which
  // fell back to 1. Box texts are in code page 1252 and are converted before comparing with the
  // UTF-8 path.
  EXPECT_EQ(platform::cp1252_naar_unicode(teksten[1]), QString::fromUtf8("Nieuw: " + data + "/Kavorint"));

  // a second start finds the folder: no message
  o.dialogs().getoond.clear();
  // Replaces the unreadable value, which would otherwise be reported again.
  platform::SaveSetting(kApp, "frm_inspectie", "Taal_inspectie", "0");
  opstart_voorbereiden("voorbeeld", 15360, 11520);
  EXPECT_TRUE(o.dialogs().getoond.empty());
  EXPECT_FALSE(state().examenmodus);
  EXPECT_EQ(state().startmap, QDir::current().absoluteFilePath("voorbeeld").toStdString());

  platform::printers_instellen(nullptr);
  platform::locale_decimaalteken_instellen(nullptr);
  platform::schijf_gegevens_instellen(nullptr);
}

TEST(StartUp, PlatformCheck) {
  std::string m;
  EXPECT_EQ(besturingssysteem_beoordelen("Windows 95", m), SysteemOordeel::stoppen);
  EXPECT_EQ(m, "Windows 95 niet ge\xEFmplementeerd");
  EXPECT_EQ(besturingssysteem_beoordelen("Unable to identify your version of Windows.", m), SysteemOordeel::stoppen);
  EXPECT_EQ(m, "Unable to identify your version of Windows");
  EXPECT_EQ(besturingssysteem_beoordelen("Win32s on Windows 3.1", m), SysteemOordeel::waarschuwen);
  // The system the test runs on passes, and the message ends up empty although earlier calls
  // filled it.
  EXPECT_EQ(besturingssysteem_beoordelen(GetWindowsVersion(), m), SysteemOordeel::doorgaan);
  EXPECT_TRUE(m.empty());
}
