/*
 * Exercises the file management of the inspection window against real files in a scratch folder:
 * tooltips, menu states, folder creation and removal, report deletion and the making of a new
 * report. Each test that touches files or program state first builds an Omgeving, whose scripted
 * dialogs supply the answers and record what was shown, and loads the program messages before
 * anything asks for one. Expected headers are composed here field by field, independently of the
 * templates under test, so a shifted column shows up as a byte difference. The new-report tests
 * reach the window only through the callbacks of BeheerVenster, which stands in for the list and
 * the header editor. Program state and settings carry over from step to step inside a test, so the
 * order of the steps matters.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestandsbeheer.h"
#include "inspection/nieuw_bestand.h"
#include "platform/bestandsbrowser.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

using namespace Inspectie;
namespace fs = std::filesystem;

namespace {

std::string veld(const std::string& waarde, size_t breedte) {
  std::string v = waarde;
  // resize cuts as well as pads: a value longer than the width loses its tail, so the field always
  // has exactly the given width and the columns after it stay put.
  v.resize(breedte, ' ');
  return v;
}

// The *ALGE header a new file gets from the built-in template.
std::string alge(bool v21, const std::string& rmb = {}) {
  // Fixed widths plus separators add up to 257 characters: the tag and its bar take 6, the version
  // 15, and the next field starts at offset 22. Tests below patch the line by such offsets, so a
  // changed width here moves them too.
  std::string r = "*ALGE|" + veld(v21 ? "SUFRIB2.1" : "SUFRIB2.0", 15) + "|" + veld("", 30) + "|" + veld("Stad", 30) +
                  "|" + veld("", 15) + "|B|" + veld("", 60) + "|" + veld("", 15) + "|" + veld("", 15) + "|C|" +
                  veld("", 60);
  // The 2.1 line has one more field of 64, filled from the right: "New.RMB" gets 57 spaces before
  // it. This makes 257 + 1 + 64 = 322 characters. The name may not exceed 64 characters, because
  // the subtraction is unsigned.
  if (v21) r += "|" + std::string(64 - rmb.size(), ' ') + rmb;
  return r;
}

// The *ALGB header, field 6 at its saved width of 50.
std::string algb() {
  // Adds up to 417 characters. There is no version argument: the tests expect this same line with
  // 2.1 switched on and off.
  return "*ALGB|" + veld("NBN EN 13508-2:2003", 25) + "|" + veld("Bevoegde instantie", 50) + "|" +
         veld("Stad of dorp", 30) + "|" + veld("", 15) + "|B|" + veld("Inspecteur", 60) + "|" + veld("Code", 50) +
         "|" + veld("Opdrachtcode", 50) + "|C|" + veld("", 120);
}

struct BeheerVenster {
  explicit BeheerVenster(std::string m) : map(std::move(m)) { fs::create_directories(map); }
  std::string map;
  std::vector<std::string> gekozen;
  int bewerkt = 0;
  bool tonen = true;  // the list shows the folder the file is made in
  // The callbacks hold a pointer to this object, so it must outlive the returned value and stay
  // where it is. The map member is a copy: a test may clear it without changing the folder that
  // lijst reads.
  NieuwBestandVenster v() {
    NieuwBestandVenster n;
    n.map = map;
    // Reads the folder anew at each call, so files made earlier in the same test are in the list.
    n.lijst = [this] { return platform::bestanden_in_map(map, kBestandspatroon); };
    n.verversen_en_kiezen = [this](const std::string& naam) {
      gekozen.push_back(naam);
      // The answer tells the caller whether the list could choose the file; with false the new
      // report gets no header and no editor.
      return tonen;
    };
    n.kop_bewerken = [this] { ++bewerkt; };
    return n;
  }
};

}  // namespace

// Covers the first line on its own and then read from a file. An empty file has a text of its own,
// while a missing file gives no tooltip at all.
TEST(FileBrowser, ToolTipOfTheFirstLine) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  EXPECT_EQ(tooltip_van_regel("", true), "Leeg bestand");
  // Ten characters, so past the limit of 8, and the version behind the tag is shown. The next case
  // stops right after "1.0" and comes back unchanged.
  EXPECT_EQ(tooltip_van_regel("*ALGE1.0xx", false), "SUFRIB1.0");
  EXPECT_EQ(tooltip_van_regel("*ALGE1.0", false), "*ALGE1.0");  // not longer than 8
  // Here the version stands at offset 70, and the blanks behind it are dropped.
  EXPECT_EQ(tooltip_van_regel(std::string(70, ' ') + "SUFRIB2.0      ", false), "SUFRIB2.0");
  EXPECT_EQ(tooltip_van_regel(alge(true), false), alge(true));

  testsupport::schrijf_bestand(o.pad("leeg.RIB"), "");
  testsupport::schrijf_bestand(o.pad("a.RIB"), "*ALGE|x\r\n*RIOO|y\r\n");
  EXPECT_EQ(tooltip_van_bestand(o.pad("leeg.RIB")), "Leeg bestand");
  EXPECT_EQ(tooltip_van_bestand(o.pad("a.RIB")), "*ALGE|x");
  EXPECT_EQ(tooltip_van_bestand(o.pad("weg.RIB")), std::nullopt);
}

// The first line of what is no regular file is never waited for: a pipe nobody writes, a device
// that never ends a line, a folder. Nor is a gigabyte of zeros read past the longest line. The
// tooltip says what it is at once.
TEST(FileBrowser, ToolTipOfAPipeOrDeviceSaysItIsNoFileAtOnce) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here.
  ASSERT_EQ(::mkfifo(o.pad("pijp.RIB").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", o.pad("nul.RIB"));
  fs::create_directory(o.pad("map.RIB"));
  testsupport::schrijf_bestand(o.pad("groot.RIB"), "");
  // Grows the empty file to 1,073,741,824 zero bytes without writing them. None is a line end, so
  // the whole file counts as one line.
  fs::resize_file(o.pad("groot.RIB"), std::uintmax_t{1} << 30);
  for (const char* naam : {"pijp.RIB", "nul.RIB", "map.RIB", "groot.RIB"}) {
    SCOPED_TRACE(naam);
    const auto begin = std::chrono::steady_clock::now();
    const auto tip = tooltip_van_bestand(o.pad(naam));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    ASSERT_TRUE(tip);
    EXPECT_EQ(*tip, std::string(naam) == "groot.RIB"
                        ? Module1::te_lange_regel_melding(o.pad(naam), 1)
                        : platform::pad_als_tekst(o.pad(naam)) + Module1::schermmelding(Module1::kGeenGewoonBestand));
  }
}

TEST(FileBrowser, FileMenuEnabling) {
  struct Geval {
    bool examen, gekozen;
    bool bewerk, nieuw, kopieer, open, verwijder;
    // Without a value the function gives no state for renaming, which is something else than
    // switching it off. That is the outcome outside exam mode.
    std::optional<bool> naam;
  } gevallen[] = {
      {true, true, true, false, false, true, false, false},
      {true, false, false, false, false, false, false, false},
      {false, true, true, true, true, true, true, std::nullopt},
      {false, false, false, true, false, false, false, std::nullopt},
  };
  // Exam mode leaves only editing and opening, and those need a chosen file. Outside it, a new
  // report is the one command that needs no choice.
  for (const auto& g : gevallen) {
    const Rapportmenu m = rapportmenu_stand(g.examen, g.gekozen);
    EXPECT_EQ(std::vector<bool>({m.bewerk, m.nieuw, m.kopieer, m.open, m.verwijder}),
              std::vector<bool>({g.bewerk, g.nieuw, g.kopieer, g.open, g.verwijder}));
    EXPECT_EQ(m.naamwijzigen, g.naam);
  }
}

// The path is cut just behind its last slash, so the result keeps that slash. The root stays the
// root, and a name without a slash comes back unchanged.
TEST(FileBrowser, OneFolderUp) {
  EXPECT_EQ(map_omhoog("/data/Inspecties/2005"), "/data/Inspecties/");
  EXPECT_EQ(map_omhoog("/data"), "/");
  EXPECT_EQ(map_omhoog("/"), "/");
  EXPECT_EQ(map_omhoog("data"), "data");
}

TEST(FileBrowser, DesktopClickListsTheCommonDesktop) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  // Number 0 yields the user's own desktop and any other number the shared one, so the test does
  // not depend on the machine's folders.
  platform::speciale_mappen_instellen([](int n) { return n == 0 ? std::string("/home/u/Desktop") : "/srv/gedeeld"; });
  // The trailing slash does not hinder the match, but a folder below the desktop is listed as
  // itself.
  EXPECT_EQ(lijstmap_na_klik("/home/u/Desktop/"), "/srv/gedeeld");
  EXPECT_EQ(lijstmap_na_klik("/home/u/Desktop/werk"), "/home/u/Desktop/werk");
  // The replacement is global and would otherwise reach later tests.
  platform::speciale_mappen_instellen(nullptr);

  huidige_map_na_klik("/data/a");
  EXPECT_EQ(Module1::state().huidige_map, "/data/a");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "opstartmap_i"), "/data/a");
  // With this flag set a click no longer saves the start folder, so the setting still holds the
  // earlier /data/a.
  Module1::state().dreskampbestand_aanwezig = true;
  huidige_map_na_klik("/data/b");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "opstartmap_i"), "/data/a");
}

TEST(FileBrowser, NewFolderCountsOnAndRefusesCaseTwins) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& d = o.dialogs();
  const std::string m = o.pad("m");
  fs::create_directories(m + "/New folder");
  fs::create_directories(m + "/New folder1");
  d.invoer = {"New folder"};
  // "New folder" and "New folder1" are taken, so the count goes on to 2.
  EXPECT_EQ(nieuwe_folder(m), m + "/New folder2");
  EXPECT_TRUE(fs::is_directory(m + "/New folder2"));
  EXPECT_EQ(d.getoond.at(0).tekst, "Geef naam nieuw folder");

  d.getoond.clear();
  d.invoer = {"new FOLDER"};
  // A name that differs from an existing folder only in case is not numbered on but refused. The
  // first dialog is the question for the name, the second the message with the full path.
  EXPECT_EQ(nieuwe_folder(m), std::nullopt);
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[1].tekst, Module1::melding(296) + m + "/new FOLDER");
  EXPECT_FALSE(fs::exists(m + "/new FOLDER"));

  d.invoer = {"../buiten"};
  EXPECT_EQ(nieuwe_folder(m), std::nullopt);
  EXPECT_FALSE(fs::exists(o.pad("buiten")));

  Module1::state().programmafunctie = "kavorint";
  d.getoond.clear();
  EXPECT_EQ(nieuwe_folder(m), std::nullopt);
  // The single dialog is a message box: in this program function the name is not even asked for.
  EXPECT_EQ(d.getoond.size(), 1u);
  EXPECT_EQ(d.getoond[0].soort, "msgbox");
}

TEST(FileBrowser, DeleteKeyRemovesOnlyAnEmptyFolder) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& d = o.dialogs();
  fs::create_directories(o.pad("vol/sub"));
  fs::create_directories(o.pad("leeg"));
  // One answer for each of the three calls below, used in order. The first Yes fails because the
  // folder still holds "sub", the second removes an empty folder, and the No leaves everything as
  // it was.
  d.antwoorden = {platform::vbYes, platform::vbYes, platform::vbNo};
  EXPECT_EQ(folder_verwijderen(o.pad("vol")), Mapverwijdering::mislukt);
  EXPECT_TRUE(fs::exists(o.pad("vol/sub")));
  EXPECT_EQ(folder_verwijderen(o.pad("leeg")), Mapverwijdering::verwijderd);
  EXPECT_FALSE(fs::exists(o.pad("leeg")));
  EXPECT_EQ(folder_verwijderen(o.pad("vol/sub")), Mapverwijdering::afgezegd);
  EXPECT_TRUE(fs::exists(o.pad("vol/sub")));
}

TEST(FileBrowser, ClickOnTheListGivesTheOpenFileItsWritePermissionBack) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& s = Module1::state();
  const std::string pad = o.pad("a.RIB");
  testsupport::schrijf_bestand(pad, "*ALGE\r\n");
  fs::permissions(pad, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The blanks around the path check that it is trimmed before the file is looked up.
  s.huidig_inspectiebestand = " " + pad + " ";
  huidig_bestand_vrijgeven();
  EXPECT_NE(fs::status(pad).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(DeleteReport, AsksTwiceWithNoAsTheDefault) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& d = o.dialogs();
  const std::string m = o.pad("m");
  for (const char* n : {"a.RIB", "a.RMB", "b.RIB"}) testsupport::schrijf_bestand(m + "/" + n, "x");

  // Enter at either question answers the default button, No.
  EXPECT_FALSE(rapport_verwijderen(m, "a.RIB", {}));
  // Only the first question gets a scripted Yes; the second falls back to its default, No.
  d.antwoorden = {platform::vbYes};
  EXPECT_FALSE(rapport_verwijderen(m, "a.RIB", {}));
  EXPECT_TRUE(fs::exists(m + "/a.RIB"));
  // One question from the first call, which stopped there, and two from the second. Index 2 is
  // therefore the second confirmation.
  ASSERT_EQ(d.getoond.size(), 3u);
  EXPECT_EQ(d.getoond[0].tekst, "Rapport: a.RIB verwijderen?");
  EXPECT_EQ(d.getoond[2].tekst, "Zeker weten: a.RIB !!!");
  for (const auto& g : d.getoond) EXPECT_EQ(g.stijl, platform::vbYesNo | platform::vbDefaultButton2);

  d.antwoorden = {platform::vbYes, platform::vbYes};
  EXPECT_TRUE(rapport_verwijderen(m, "a.RIB", {}));
  EXPECT_FALSE(fs::exists(m + "/a.RIB"));
  // Only the named file goes: the .RMB with the same base name stays.
  EXPECT_TRUE(fs::exists(m + "/a.RMB"));
  EXPECT_TRUE(fs::exists(m + "/b.RIB"));
}

TEST(DeleteReport, RefusesTheOpenFileNoEntryAndTheViewer) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& d = o.dialogs();
  const std::string m = o.pad("m");
  testsupport::schrijf_bestand(m + "/b.RIB", "x");
  d.antwoorden = {platform::vbYes, platform::vbYes};
  // The open file is written with "/./" and the folder with a trailing slash, so the comparison
  // has to see through different spellings of one path.
  EXPECT_FALSE(rapport_verwijderen(m + "/", "b.RIB", m + "/./b.RIB"));
  EXPECT_TRUE(fs::exists(m + "/b.RIB"));
  // A single dialog means the refusal came in place of the two questions.
  ASSERT_EQ(d.getoond.size(), 1u);
  EXPECT_EQ(d.getoond[0].tekst, "Verwijder rapport: b.RIB is geopend en wordt niet verwijderd");

  d.getoond.clear();
  EXPECT_FALSE(rapport_verwijderen(m, "", {}));
  EXPECT_EQ(d.getoond.at(0).tekst, "Er is geen rapport geselecteerd");
  Module1::state().programmafunctie = "kavorint";
  EXPECT_FALSE(rapport_verwijderen(m, "b.RIB", {}));
  EXPECT_TRUE(fs::exists(m + "/b.RIB"));
}

TEST(NewReport, HeaderTemplatesAreByteExact) {
  EXPECT_EQ(kop_sjabloon(0, false), alge(false));
  EXPECT_EQ(kop_sjabloon(0, false).size(), 257u);
  EXPECT_EQ(kop_sjabloon(0, true), alge(true));
  // The 257 characters of the 2.0 line, one separator and the field of 64.
  EXPECT_EQ(kop_sjabloon(0, true).size(), 322u);
  EXPECT_EQ(kop_sjabloon(1, false), algb());
  EXPECT_EQ(kop_sjabloon(1, true).size(), 417u);
}

TEST(NewReport, FreeNameHeaderAndEditorUnderEachVersionAndStandard) {
  struct Geval {
    int systeem;
    bool v21;
    std::string verwacht_naam;
    std::string kop;
  } gevallen[] = {
      {0, false, "New2.SUF", alge(false)},
      {0, true, "New.RIB", alge(true, "New.RMB")},
      {1, false, "New2.SUF", algb()},
      {1, true, "New.RIB", algb()},
  };
  // Each case gets a fresh environment, so no file of an earlier case affects the numbering.
  for (const auto& g : gevallen) {
    testsupport::Omgeving o;
    testsupport::programmameldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.inspectiesysteem = g.systeem;
    s.sufrib21 = g.v21;
    // Filled beforehand so that the reset by the new report can be seen.
    s.foto_laatste_nummer = 7;
    s.foto_lijst = {"0001.jpg"};
    BeheerVenster w{o.pad("m")};
    testsupport::schrijf_bestand(w.map + "/New.SUF", "bestaand");
    // Both taken names end in .SUF. Under 2.0 the count therefore reaches New2.SUF, while under
    // 2.1 the extension is .RIB and New.RIB is still free.
    testsupport::schrijf_bestand(w.map + "/New1.SUF", "bestaand");
    o.dialogs().invoer = {"New"};
    auto v = w.v();
    const std::string pad = nieuw_rapport(v);
    EXPECT_EQ(pad, w.map + "/" + g.verwacht_naam);
    EXPECT_EQ(testsupport::lees_bestand(pad), g.kop + "\r\n") << g.systeem << g.v21;
    EXPECT_EQ(w.gekozen, std::vector<std::string>{g.verwacht_naam});
    EXPECT_EQ(w.bewerkt, 1);
    EXPECT_EQ(s.huidig_inspectiebestand, pad);
    EXPECT_EQ(s.foto_laatste_nummer, 0);
    EXPECT_TRUE(s.foto_lijst.empty());
    EXPECT_EQ(testsupport::lees_bestand(w.map + "/New.SUF"), "bestaand");
    EXPECT_EQ(o.dialogs().getoond.at(0).tekst, "Geef naam folder");
  }
}

TEST(NewReport, NameDifferingOnlyInCaseIsNotOverwritten) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  Module1::state().sufrib21 = true;
  BeheerVenster w{o.pad("m")};
  testsupport::schrijf_bestand(w.map + "/new.rib", "werk van vandaag");
  o.dialogs().invoer = {"NEW"};
  auto v = w.v();
  EXPECT_EQ(nieuw_rapport(v), w.map + "/NEW1.RIB");
  EXPECT_EQ(testsupport::lees_bestand(w.map + "/new.rib"), "werk van vandaag");
  // A file the list does not know (made since it was read) is not overwritten either.
  v.lijst = [] { return std::vector<std::string>{}; };
  o.dialogs().invoer = {"new"};
  // The folder itself is checked too, regardless of case: new.rib blocks the plain name, and
  // NEW1.RIB from the first step blocks number 1, which leaves 2.
  EXPECT_EQ(nieuw_rapport(v), w.map + "/new2.RIB");
  EXPECT_EQ(testsupport::lees_bestand(w.map + "/new.rib"), "werk van vandaag");
}

TEST(NewReport, SavedDefaultHeaderAndItsReplacement) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& s = Module1::state();
  auto maak = [&](const std::string& standaard) {
    // The saved default is what the new report starts from; each call replaces the one before.
    platform::SaveSetting("Kartodeel_EN", "frm_rapport_data", "default", standaard);
    BeheerVenster w{o.pad("m")};
    o.dialogs().invoer = {"Dag"};
    auto v = w.v();
    const std::string pad = nieuw_rapport(v);
    const std::string inhoud = testsupport::lees_bestand(pad);
    // Removed so that "Dag" is free again and the next call does not get a number.
    fs::remove(pad);
    // Drops the closing CR and LF, so that the bare header line can be compared.
    return inhoud.substr(0, inhoud.size() - 2);
  };
  // Under 2.1 a saved 2.0 header gives the 2.1 template with the measurement file's name.
  s.sufrib21 = true;
  EXPECT_EQ(maak(alge(false)), alge(true, "Dag.RMB"));
  // A saved 2.1 header of the user is kept, with the new measurement file's name.
  std::string eigen = alge(true, "Oud.RMB");
  // Offset 22 is the start of the third field: 6 for the tag, 15 for the version, 1 for the bar.
  // Eight characters replace eight blanks, so the length stays 322.
  eigen.replace(22, 8, "Utrecht ");
  std::string verwacht = alge(true, "Dag.RMB");
  verwacht.replace(22, 8, "Utrecht ");
  EXPECT_EQ(maak(eigen), verwacht);
  // Under NBN a saved NEN header gives the Belgian template.
  s.inspectiesysteem = 1;
  s.sufrib21 = false;
  EXPECT_EQ(maak(alge(false)), algb());
  EXPECT_EQ(maak(std::string(eigen).replace(0, 5, "*ALGE")), algb());
  // Under NEN a saved Belgian header gives the NEN template.
  s.inspectiesysteem = 0;
  EXPECT_EQ(maak(algb()), alge(false));
}

TEST(NewReport, DefaultPipeAndManholeLinesNumberFromOne) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& s = Module1::state();
  s.sufrib21 = true;
  std::string put = put_sjabloon(true);
  // The ID starts behind the 5 characters of "*PUT|" and is 30 wide in the 2.1 line. "K77" has to
  // give way to number 1.
  put.replace(5, 30, veld("K77", 30));
  platform::SaveSetting("Kartodeel_EN", "frm_put_data", "default", put);
  BeheerVenster w{o.pad("m")};
  w.tonen = false;  // the list shows another folder: no header, the defaults still start at 1
  o.dialogs().invoer = {"X"};
  auto v = w.v();
  const std::string pad = nieuw_rapport(v);
  EXPECT_EQ(testsupport::lees_bestand(pad), "");
  EXPECT_EQ(w.bewerkt, 0);
  const std::string riool = platform::GetSetting("Kartodeel_EN", "frm_RIOOL_data", "default");
  // Six characters of tag, the number, 29 blanks and the bar make 37: the ID keeps its width of
  // 30.
  EXPECT_EQ(riool.substr(0, 37), "*RIOO|1" + std::string(29, ' ') + "|");
  EXPECT_EQ(riool.size(), riool_sjabloon(true).size());
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_put_data", "default").substr(0, 36),
            "*PUT|1" + std::string(29, ' ') + "|");
  // Without a saved manhole line the built-in 2.0 line is numbered (ID width 10).
  platform::DeleteSetting("Kartodeel_EN", "frm_put_data");
  // sufrib21 is still true here, yet the ID comes out 10 wide: the built-in line used as fallback
  // does not follow the version setting.
  standaardregels_hernummeren();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_put_data", "default").substr(0, 16),
            "*PUT|1" + std::string(9, ' ') + "|");
}

TEST(NewReport, GuardsAndBuiltInTemplateWidths) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& d = o.dialogs();
  auto& s = Module1::state();
  BeheerVenster w{o.pad("m")};
  fs::create_directories(w.map);
  auto v = w.v();
  // Clears only the copy in v; the folder of w stays, and w.v() below brings it back.
  v.map.clear();
  EXPECT_EQ(nieuw_rapport(v), "");
  EXPECT_EQ(d.getoond.at(0).tekst, "Eerst een folder selecteren");
  v = w.v();
  EXPECT_EQ(nieuw_rapport(v), "");  // no name typed
  d.invoer = {"../x"};
  EXPECT_EQ(nieuw_rapport(v), "");
  s.programmafunctie = "kavorint";
  d.invoer = {"New"};
  EXPECT_EQ(nieuw_rapport(v), "");
  // Checked after all the refusals together: none of them left a file behind, not even an empty
  // one.
  EXPECT_TRUE(fs::is_empty(w.map));

  // The built-in lines hold the field count of their version.
  auto velden = [](const std::string& r) { return std::count(r.begin(), r.end(), '|'); };
  // The bars are counted. Version 2.1 adds two to the pipe line, 46 to 48, and one to the manhole
  // line, 38 to 39.
  EXPECT_EQ(velden(riool_sjabloon(false)), 46);
  EXPECT_EQ(velden(riool_sjabloon(true)), 48);
  EXPECT_EQ(velden(put_sjabloon(false)), 38);
  EXPECT_EQ(velden(put_sjabloon(true)), 39);
}
