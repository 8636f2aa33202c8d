#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/schermtekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/settings_schrijven.h"
#include "platform/vensterplaats.h"
#include "platform/forms/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

using namespace platform;

TEST(Cp1252, RoundTripOfEveryByte) {
  std::string alle;
  for (int i = 0; i < 256; ++i) alle.push_back(static_cast<char>(i));
  EXPECT_EQ(unicode_naar_cp1252(cp1252_naar_unicode(alle)), alle);
  EXPECT_EQ(cp1252_naar_unicode("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(cp1252_naar_unicode("\xEB"), QStringLiteral("ë"));
  EXPECT_EQ(unicode_naar_cp1252(QStringLiteral("€ ë \u4E2D")), "\x80 \xEB ?");
  EXPECT_EQ(cp1252_hoofdletters("straat \xEB\x9A"), "STRAAT \xCB\x8A");
}

// Texts joined from paths and from the system's own bytes, as the screen shows them.
TEST(Cp1252, PathsAndLineBreaksReachTheScreenAsNamed) {
  const std::string pad = "/data/Gemeente \u00C6r\u00F8/253-0_DWA.RIB";  // UTF-8, as the file system names it
  EXPECT_EQ(pad_als_tekst(pad), "/data/Gemeente \xC6r\xF8/253-0_DWA.RIB");
  EXPECT_EQ(cp1252_naar_unicode(pad_als_tekst(pad)), QString::fromUtf8(pad));
  EXPECT_EQ(pad_als_tekst("/x/\u4E2D.rib"), "/x/?.rib");  // no byte for it
  // a name whose bytes are no UTF-8 was made where names are Windows-1252: it shows as it is
  EXPECT_EQ(pad_als_tekst("/x/Stra\xDF" "e \xE9\xE9n.rib"), "/x/Stra\xDF" "e \xE9\xE9n.rib");
  // CR LF, a lone CR and a lone LF each end a line; nothing runs together
  EXPECT_EQ(schermtekst("verwijderen:\rID:22\r\nPut van:A\nB"), QStringLiteral("verwijderen:\nID:22\nPut van:A\nB"));
}

TEST(Settings, NamesMatchRegardlessOfCaseAndSurviveReload) {
  testsupport::Omgeving o;
  EXPECT_EQ(GetSetting("Kartodeel_EN", "frm_inspectie", "Taal", "0"), "0");
  ASSERT_TRUE(SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "2"));
  EXPECT_EQ(GetSetting("KARTODEEL_en", "FRM_Inspectie", "taal"), "2");
  SaveSetting("kartodeel_en", "frm_INSPECTIE", "TAAL", "3");
  settings_map_instellen(o.map() + "/settings");  // drops the cache: read from disk
  EXPECT_EQ(GetSetting("Kartodeel_EN", "frm_inspectie", "Taal"), "3");
  EXPECT_EQ(GetAllSettings("Kartodeel_EN", "frm_inspectie").size(), 1u);
}

TEST(Settings, AnyCharacterInKeysAndValues) {
  testsupport::Omgeving o;
  const std::string sleutel = "teller_videos_/home/ploeg/Data [1]/a=b.rib";
  const std::string waarde = "regel1\r\nregel2 %41 \xEB";
  SaveSetting("Kartodeel_EN", "frm_inspectie", sleutel, waarde);
  SaveSetting("Kartodeel_EN", "frm_inspectie", "gewoon", "x");
  settings_map_instellen(o.map() + "/settings");
  EXPECT_EQ(GetSetting("Kartodeel_EN", "frm_inspectie", sleutel), waarde);
  const auto alle = GetAllSettings("Kartodeel_EN", "frm_inspectie");
  ASSERT_EQ(alle.size(), 2u);
  EXPECT_EQ(alle[0].first, sleutel);
  EXPECT_EQ(GetAllSections("Kartodeel_EN").size(), 1u);  // no sub-sections from "/" in keys
  DeleteSetting("Kartodeel_EN", "frm_inspectie", sleutel);
  EXPECT_EQ(GetSetting("Kartodeel_EN", "frm_inspectie", sleutel, "weg"), "weg");
  DeleteSetting("Kartodeel_EN", "FRM_inspectie");
  EXPECT_TRUE(GetAllSettings("Kartodeel_EN", "frm_inspectie").empty());
}

// A settings file and its folder as they stand, to see that a failed write left them alone.
struct Instellingenbestand {
  std::string pad;
  std::string inhoud;
  std::vector<std::string> namen;
  explicit Instellingenbestand(const std::string& map) : pad(map + "/Kartodeel_EN.ini") {
    inhoud = testsupport::lees_bestand(pad);
    for (const auto& e : std::filesystem::directory_iterator(map)) namen.push_back(e.path().filename().string());
  }
  bool operator==(const Instellingenbestand&) const = default;
};

// Writes of the settings file either land whole or leave the old file; the user is told once.
TEST(Settings, AFailedWriteLeavesTheOldFileAndIsToldOnce) {
  testsupport::Omgeving o;
  const std::string map = o.map() + "/settings";
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "sleutel" + std::to_string(i), std::string(40, 'w')));
  const Instellingenbestand voor(map);
  ASSERT_GT(voor.inhoud.size(), 4000u);
  ASSERT_LT(voor.inhoud.size(), 8192u);
  const std::string lang(6000, 'x');
  {
    // The disk takes no byte beyond 8 KB: the write of 10 KB fails as a whole.
    struct rlimit oud {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oud), 0);
    struct rlimit klein = oud;
    klein.rlim_cur = 8192;
    const auto signaal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    const bool opgeslagen = SaveSetting("Kartodeel_EN", "Sectie", "lang", lang);
    ::setrlimit(RLIMIT_FSIZE, &oud);
    std::signal(SIGXFSZ, signaal);
    EXPECT_FALSE(opgeslagen);
    EXPECT_TRUE(Instellingenbestand(map) == voor);
  }
  // Failures injected at each step: the first part, a later part, the flush to the disk.
  struct Geval {
    const char* stap;
    int keer;  // the failure comes at this call of the step
  };
  for (const Geval& g : std::vector<Geval>{{"schrijven", 1}, {"schrijven", 2}, {"fsync", 1}, {"hernoemen", 1}}) {
    int n = 0;
    settings_schrijfstap_instellen([&](std::string_view stap) { return stap == g.stap && ++n == g.keer ? ENOSPC : 0; });
    EXPECT_FALSE(SaveSetting("Kartodeel_EN", "Sectie", "lang", lang)) << g.stap << g.keer;
    EXPECT_TRUE(Instellingenbestand(map) == voor) << g.stap << g.keer;
  }
  settings_schrijfstap_instellen(nullptr);
  // every failure above was told in one box, naming the file and the reason
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_EQ(o.dialogs().teksten()[0], "De instellingen konden niet worden opgeslagen: " + voor.pad + ": " + std::strerror(EFBIG));
  // the value stays in memory; once a write succeeds again, the next failure is told again
  EXPECT_EQ(GetSetting("Kartodeel_EN", "Sectie", "lang"), lang);
  ASSERT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "lang", "kort"));
  settings_schrijfstap_instellen([](std::string_view stap) { return stap == "fsync" ? ENOSPC : 0; });
  EXPECT_FALSE(DeleteSetting("Kartodeel_EN", "Sectie", "lang"));
  EXPECT_EQ(o.dialogs().teksten().size(), 2u);
  EXPECT_NE(o.dialogs().teksten()[1].find(std::strerror(ENOSPC)), std::string::npos);
}

// A value saved as the file already holds it writes nothing (a write is flushed to the disk, and
// the start saves a dozen such values); wherever the write would change the file or tell of a
// failure, it is made as before.
TEST(Settings, AValueTheFileHoldsIsNotWrittenAgain) {
  struct Geval {
    const char* naam;
    std::function<void(const std::string& pad)> tussendoor;  // what happens to the file before the save
    bool geschreven;                                          // the save wrote the file
  };
  const std::string ons = "[Sectie]\na=1\n\n";
  const std::vector<Geval> gevallen{
      {"as we wrote it", [](const std::string&) {}, false},
      {"read back as we lay it out", [](const std::string&) {}, false},
      {"read back in another layout", [](const std::string& p) { testsupport::schrijf_bestand(p, "; kop\r\n[Sectie]\r\na=1\r\n"); }, true},
      {"read back through a link", [](const std::string& p) {
         std::filesystem::rename(p, p + ".echt");
         std::filesystem::create_symlink(p + ".echt", p);
       }, true},
      {"removed since", [](const std::string& p) { std::filesystem::remove(p); }, true},
      {"changed by another copy since", [](const std::string& p) { testsupport::schrijf_bestand(p, "[Sectie]\na=1\nb=2\n\n"); }, true},
  };
  for (const Geval& g : gevallen) {
    testsupport::Omgeving o;
    const std::string map = o.map() + "/settings";
    const std::string pad = map + "/Kartodeel_EN.ini";
    ASSERT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "a", "1"));
    ASSERT_EQ(testsupport::lees_bestand(pad), ons);
    const bool opnieuw_lezen = std::string(g.naam).starts_with("read back");
    if (opnieuw_lezen && std::string(g.naam) != "read back as we lay it out") g.tussendoor(pad);
    if (opnieuw_lezen) {
      settings_map_instellen(map);  // drops the cache: read from disk
      ASSERT_EQ(GetSetting("Kartodeel_EN", "Sectie", "a"), "1") << g.naam;
    } else {
      g.tussendoor(pad);
    }
    int schrijfbeurten = 0;
    settings_schrijfstap_instellen([&](std::string_view stap) { return stap == "hernoemen" ? (++schrijfbeurten, 0) : 0; });
    EXPECT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "a", "1")) << g.naam;
    settings_schrijfstap_instellen(nullptr);
    EXPECT_EQ(schrijfbeurten, g.geschreven ? 1 : 0) << g.naam;
    EXPECT_EQ(testsupport::lees_bestand(pad), ons) << g.naam;
    EXPECT_EQ(std::filesystem::is_symlink(pad), !g.geschreven && std::string(g.naam).find("link") != std::string::npos) << g.naam;
    EXPECT_TRUE(o.dialogs().teksten().empty()) << g.naam;
  }
  // A read-only file is still refused and told, a value that failed to reach the disk is written
  // once the disk takes it, and a changed value is written.
  testsupport::Omgeving o;
  const std::string map = o.map() + "/settings";
  const std::string pad = map + "/Kartodeel_EN.ini";
  ASSERT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "a", "1"));
  ::chmod(pad.c_str(), 0444);
  EXPECT_FALSE(SaveSetting("Kartodeel_EN", "Sectie", "a", "1"));
  ::chmod(pad.c_str(), 0644);
  EXPECT_EQ(o.dialogs().teksten().size(), 1u);
  settings_schrijfstap_instellen([](std::string_view stap) { return stap == "fsync" ? ENOSPC : 0; });
  EXPECT_FALSE(SaveSetting("Kartodeel_EN", "Sectie", "a", "2"));
  settings_schrijfstap_instellen(nullptr);
  EXPECT_EQ(testsupport::lees_bestand(pad), ons);
  EXPECT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "a", "2"));
  EXPECT_EQ(testsupport::lees_bestand(pad), "[Sectie]\na=2\n\n");
}

// A settings file or folder the user made read-only is refused, whoever runs the program.
TEST(Settings, AReadOnlyFileOrFolderIsRefused) {
  for (const bool map_alleen_lezen : {false, true}) {
    testsupport::Omgeving o;
    const std::string map = o.map() + "/settings";
    ASSERT_TRUE(SaveSetting("Kartodeel_EN", "Sectie", "a", "1"));
    const Instellingenbestand voor(map);
    ::chmod((map_alleen_lezen ? map : voor.pad).c_str(), 0555 & (map_alleen_lezen ? 0555 : 0444));
    EXPECT_FALSE(SaveSetting("Kartodeel_EN", "Sectie", "a", "2"));
    ::chmod(map.c_str(), 0755);
    EXPECT_TRUE(Instellingenbestand(map) == voor);
    ASSERT_EQ(o.dialogs().teksten().size(), 1u);
    EXPECT_NE(o.dialogs().teksten()[0].find(std::strerror(EACCES)), std::string::npos);
    ::chmod(voor.pad.c_str(), 0644);
  }
}

TEST(Folders, JoinNeverDoublesTheSeparator) {
  EXPECT_EQ(pad_samenvoegen("/", "kaptions.txt"), "/kaptions.txt");
  EXPECT_EQ(pad_samenvoegen("/opt/kavorint", "kaptions.txt"), "/opt/kavorint/kaptions.txt");
  EXPECT_EQ(pad_samenvoegen("/opt/kavorint/", "kaptions.txt"), "/opt/kavorint/kaptions.txt");
}

TEST(Folders, TemporaryAndUserDataFolders) {
  testsupport::Omgeving o;
  const std::string lang(120, 'x');
  o.env["TMPDIR"] = "/tmp/" + lang;
  EXPECT_EQ(temp_pad(), "/tmp/" + lang + "/");  // a long path stays a usable folder
  o.env.erase("TMPDIR");
  EXPECT_EQ(temp_pad(), "/tmp/");
  o.env["XDG_DATA_HOME"] = "/data/u";
  EXPECT_EQ(gebruikers_data_basis(), "/data/u");
  o.env.erase("XDG_DATA_HOME");
  o.env["HOME"] = "/home/u";
  EXPECT_EQ(gebruikers_data_basis(), "/home/u/.local/share");
  o.env.erase("HOME");
  EXPECT_EQ(gebruikers_data_basis(), "");
}

TEST(Folders, FilesAreFoundRegardlessOfCase) {
  testsupport::Omgeving o;
  testsupport::schrijf_bestand(o.pad("Kaptions.TXT"), "x");
  EXPECT_EQ(bestaand_pad(o.map(), "kaptions.txt"), o.pad("Kaptions.TXT"));
  EXPECT_EQ(bestaand_pad(o.map(), "meldingen.txt"), o.pad("meldingen.txt"));
  EXPECT_TRUE(veilige_bestandsnaam("0001.jpg"));
  for (const char* slecht : {"../x.jpg", "a/b.jpg", "a\\b", "..", ""}) EXPECT_FALSE(veilige_bestandsnaam(slecht)) << slecht;
  // a name whose bytes are no UTF-8 (made where names are Windows-1252) is found by those bytes,
  // its companion in any case, and the folder and file tests take it as it is
  const std::string naam = "Stra\xDF" "e \xE9\xE9n";
  testsupport::schrijf_bestand(o.pad(naam + ".RMB"), "x");
  EXPECT_EQ(zoek_zonder_hoofdletters(o.map(), naam + ".rmb"), o.pad(naam + ".RMB"));
  EXPECT_EQ(zoek_zonder_hoofdletters(o.map(), naam + ".RMB"), o.pad(naam + ".RMB"));
  EXPECT_TRUE(bestand_bestaat(o.pad(naam + ".RMB")));
  EXPECT_FALSE(map_bestaat(o.pad(naam + ".RMB")));
  ASSERT_TRUE(map_maken(o.pad(naam + "/" + naam)));
  EXPECT_TRUE(map_bestaat(o.pad(naam + "/" + naam)));
  EXPECT_FALSE(bestand_bestaat(o.pad(naam)));
}

// The film and companion lookups: a name in exactly its case, or in any, with and without the
// listings of an opening, and the same answer when the folder asked changes between lookups; an
// empty folder and one that is not there hold nothing.
TEST(Folders, NameInFolderByCaseWithAndWithoutListings) {
  testsupport::Omgeving o;
  const std::string a = o.pad("films"), b = o.pad("ander"), leeg = o.pad("leeg"), weg = o.pad("weg");
  std::filesystem::create_directories(leeg);
  for (const char* f : {"films/2200001_0.MPG", "films/Video007.mpg", "ander/Video007.MPG", "films/Inspectie_2200001_deel_2.MPG"})
    testsupport::schrijf_bestand(o.pad(f), "");
  const struct {
    const std::string* map;
    const char* naam;
    bool negeren, gevonden;
  } gevallen[] = {
      {&a, "2200001_0.MPG", false, true},  {&a, "2200001_0.mpg", false, false}, {&a, "2200001_0.mpg", true, true},
      {&b, "Video007.mpg", false, false},  {&a, "Video007.mpg", false, true},   {&b, "video007.mpg", true, true},
      {&a, "VIDEO007.MPG", false, false},  {&a, "2200002_0.mpg", true, false},
      {&a, "../films/Video007.mpg", true, false}, {&a, "", true, false},        {&a, "..", true, false},
      {&b, "2200001_0.MPG", true, false},
      // long names, which differ only far into the name
      {&a, "Inspectie_2200001_deel_2.MPG", false, true}, {&a, "inspectie_2200001_deel_2.mpg", false, false},
      {&a, "INSPECTIE_2200001_DEEL_2.mpg", true, true},  {&a, "Inspectie_2200001_deel_3.MPG", true, false},
      {&a, "Inspectie_2200001_deel_2.MPGX", true, false},
      {&leeg, "Video007.mpg", true, false}, {&weg, "Video007.mpg", false, false}, {&a, "Video007.mpg", true, true},
  };
  // without listings, with them, and with them made beforehand beside the test
  for (int lijsten : {0, 1, 2}) {
    std::optional<Maplijsten> opening;
    if (lijsten > 0) opening.emplace();
    const long voor = maplijsten_gelezen();
    if (lijsten == 2) Maplijsten::vooraf_lezen({weg, a, leeg, a, b});
    for (const auto& g : gevallen)
      EXPECT_EQ(naam_in_map(*g.map, g.naam, g.negeren), g.gevonden) << g.naam << " in " << *g.map << " listings " << lijsten;
    if (lijsten > 0) {
      EXPECT_EQ(maplijsten_gelezen() - voor, 4);  // each folder listed once
    }
  }
  // Listings made beforehand are let go of with the others once the program wrote into a folder:
  // the folder is listed anew, alone.
  Maplijsten opening;
  Maplijsten::vooraf_lezen({a, b});
  testsupport::schrijf_bestand(o.pad("films/2200009_0.MPG"), "");
  Maplijsten::vergeten();
  const long voor = maplijsten_gelezen();
  EXPECT_TRUE(naam_in_map(a, "2200009_0.MPG", false));
  EXPECT_EQ(maplijsten_gelezen() - voor, 1);
}

// Thousands of films over several folders asked in turn, as an opening asks the video folder, the
// one beside it and the file's own for every pipe: each answer as without the listings, and of
// names that differ only in letter case the same one is given whatever the folder's order.
TEST(Folders, ManyNamesInFoldersAskedInTurn) {
  testsupport::Omgeving o;
  constexpr int kMappen = 6, kNamen = 700;
  std::vector<std::string> mappen;
  for (int m = 0; m < kMappen; ++m) {
    mappen.push_back(o.pad("m" + std::to_string(m)));
    std::filesystem::create_directories(mappen.back());
    for (int i = m; i < kNamen; i += m + 1)
      testsupport::schrijf_bestand(mappen.back() + "/" + std::to_string(2200000 + i) + (i % 2 ? "_0.MPG" : "_0.Mpg"), "");
  }
  testsupport::schrijf_bestand(mappen[0] + "/dubbel.MPG", "");
  testsupport::schrijf_bestand(mappen[0] + "/DUBBEL.mpg", "");
  testsupport::schrijf_bestand(mappen[0] + "/\xc3\xa9t\xc3\xa9.mpg", "");
  const auto verwacht = [](int m, int i, bool negeren, bool hoofdletters) {
    if (i < m || (i - m) % (m + 1) != 0) return false;
    return negeren || hoofdletters == (i % 2 == 1);
  };
  Maplijsten opening;
  for (int i = 0; i < kNamen; ++i)
    for (int m = 0; m < kMappen; ++m)
      for (bool negeren : {false, true})
        for (bool hoofdletters : {false, true}) {
          const std::string naam = std::to_string(2200000 + i) + (hoofdletters ? "_0.MPG" : "_0.Mpg");
          ASSERT_EQ(naam_in_map(mappen[static_cast<std::size_t>(m)], naam, negeren), verwacht(m, i, negeren, hoofdletters))
              << naam << " in m" << m << (negeren ? " in any case" : "");
        }
  EXPECT_EQ(bestaand_pad(mappen[0], "Dubbel.Mpg"), mappen[0] + "/DUBBEL.mpg");
  // each of two names that differ only in letter case is there in its own case, and found as itself
  EXPECT_TRUE(naam_in_map(mappen[0], "dubbel.MPG", false));
  EXPECT_TRUE(naam_in_map(mappen[0], "DUBBEL.mpg", false));
  EXPECT_FALSE(naam_in_map(mappen[0], "Dubbel.mpg", false));
  EXPECT_EQ(bestaand_pad(mappen[0], "dubbel.MPG"), mappen[0] + "/dubbel.MPG");
  EXPECT_TRUE(naam_in_map(mappen[0], "\xc3\x89T\xc3\x89.MPG", true));
  EXPECT_FALSE(naam_in_map(mappen[0], "\xc3\x89T\xc3\x89.MPG", false));
  EXPECT_FALSE(naam_in_map(mappen[1], "dubbel.mpg", true));
}

TEST(Drives, MountTableGivesTypeAndRoot) {
  const std::string mountinfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "30 22 11:0 / /media/cd\\040rom ro,relatime shared:2 - iso9660 /dev/sr0 ro\n"
      "31 22 11:1 / /media/dvd rw,relatime - udf /dev/sr1 rw\n"
      "32 22 0:40 / /mnt/net rw - nfs4 srv:/x rw\n"
      "33 22 0:41 / /tmp rw - tmpfs tmpfs rw\n";
  struct Geval {
    const char* pad;
    int type;
    const char* wortel;
  } gevallen[] = {
      {"/home/ploeg/a.rib", schijf_vast, "/"},
      {"/media/cd rom/Kavorint_EN", schijf_cdrom, "/media/cd rom/"},
      {"/media/dvd/x", schijf_verwisselbaar, "/media/dvd/"},
      {"/mnt/net/rioleringen", schijf_netwerk, "/mnt/net/"},
      {"/tmp", schijf_ramdisk, "/tmp/"},
      {"/tmpx/a", schijf_vast, "/"},
  };
  for (const auto& g : gevallen) {
    const auto s = schijf_uit_mountinfo(mountinfo, g.pad);
    EXPECT_EQ(s.type, g.type) << g.pad;
    EXPECT_EQ(s.wortel, g.wortel) << g.pad;
  }
}

TEST(QtTexts, StandardButtonsSpeakTheProgramsLanguage) {
  const struct {
    int taal;
    const char* ja;
  } gevallen[] = {{1, "&Ja"}, {2, "&Oui"}, {5, "&Ja"}, {4, "&Yes"}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.taal);
    EXPECT_EQ(qt_vertalingen_laden(g.taal), g.taal != 4);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(g.ja));
  }
}

TEST(Dialogs, ScriptedAnswersAndDefaultButtons) {
  ScriptedDialogsScope d;
  d->antwoorden.push_back(vbYes);
  EXPECT_EQ(MsgBox("Zeker?", vbYesNo + vbDefaultButton2), vbYes);
  EXPECT_EQ(MsgBox("Zeker?", vbYesNo + vbDefaultButton2), vbNo);  // queue empty: the default button
  EXPECT_EQ(MsgBox("Klaar"), vbOK);
  EXPECT_EQ(MsgBox("?", vbYesNoCancel + vbDefaultButton3), vbCancel);
  d->invoer.push_back("12.5");
  EXPECT_EQ(InputBox("Afstand"), "12.5");
  EXPECT_EQ(InputBox("Afstand"), "");
  EXPECT_EQ(d->teksten(), (std::vector<std::string>{"Zeker?", "Zeker?", "Klaar", "?", "Afstand", "Afstand"}));
}

TEST(Dialogs, AFlowThatKeepsAskingWithoutAnAnswerFailsInsteadOfHanging) {
  ScriptedDialogsScope d;
  EXPECT_THROW(
      {
        while (InputBox("Verklaring?").empty()) {
        }
      },
      std::logic_error);
}

// A new picture window opens over the live video area, at least half a picture large, and on the
// screen; without a video area in the middle of the screen.
// A series of messages stands in one box that stays on the screen: each answer to a message with
// one after it shows the next in that box, which announces itself as a box that shows (so a crew's
// screen reader, and whoever watches the boxes, meets each message); it hides once, at the last
// answer. Each message is answered on its own, by OK, by Escape or by the box's ×, and each such
// answer moves on by one.
TEST(Dialogs, ASeriesOfMessagesStandsInOneBoxAnsweredMessageByMessage) {
  struct Kijker : QObject {
    std::vector<std::string> teksten;
    std::vector<std::string> antwoorden{"ok", "escape", "x", "ok"};
    int verborgen = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* doos = qobject_cast<QMessageBox*>(o);
      if (!doos) return false;
      if (e->type() == QEvent::Hide) ++verborgen;
      if (e->type() != QEvent::Show) return false;
      teksten.push_back(unicode_naar_cp1252(doos->text()));
      const std::string wijze = teksten.size() <= antwoorden.size() ? antwoorden[teksten.size() - 1] : "ok";
      QMetaObject::invokeMethod(
          doos,
          [d = QPointer<QMessageBox>(doos), wijze] {
            if (!d || !d->isVisible()) return;
            if (wijze == "escape") {
              QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
              QCoreApplication::sendEvent(d, &esc);
            } else if (wijze == "x") {
              d->close();
            } else {
              d->button(QMessageBox::Ok)->click();
            }
          },
          Qt::QueuedConnection);
      return false;
    }
  } kijker;
  const std::vector<std::string> teksten{"Foute lengte RIOO: 3", "Dubbele PUT: 2", "Lege regels: 1", "Los: 9"};
  qApp->installEventFilter(&kijker);
  QtDialogs d;
  d.Meldingen(teksten, vbExclamation, "Controle");
  qApp->removeEventFilter(&kijker);
  EXPECT_EQ(kijker.teksten, teksten);
  EXPECT_EQ(kijker.verborgen, 1);
}

TEST(Beeldvenster, PlaceOfANewPictureWindow) {
  const QRect scherm(0, 0, 1280, 1024);
  struct Geval {
    std::optional<QRect> vlak;
    QRect verwacht;
  } gevallen[] = {
      {QRect(100, 120, 640, 480), QRect(100, 120, 640, 480)},  // large enough: the area itself
      {QRect(100, 100, 100, 30), QRect(0, 0, 360, 288)},        // too small: grown about its middle, kept on screen
      {QRect(500, 400, 200, 100), QRect(420, 306, 360, 288)},
      {QRect(1200, 900, 200, 200), QRect(920, 736, 360, 288)},  // past the edge: pulled onto the screen
      {std::nullopt, QRect(460, 368, 360, 288)},
  };
  for (const auto& g : gevallen) {
    const QRect r = platform::beeldvenster_plaats(g.vlak, scherm);
    EXPECT_EQ(r, g.verwacht) << (g.vlak ? g.vlak->x() : -1);
    EXPECT_GE(r.width(), 360);
    EXPECT_GE(r.height(), 288);
  }
  platform::live_beeldvlak_instellen([] { return std::optional<QRect>(QRect(1, 2, 3, 4)); });
  EXPECT_EQ(platform::live_beeldvlak(), QRect(1, 2, 3, 4));
  platform::live_beeldvlak_instellen(nullptr);
  EXPECT_FALSE(platform::live_beeldvlak());
}

// A bell sounds for a while: the bells asked while it still sounds (a file read with hundreds of
// duplicate IDs, each of which beeps) are that one, and go to the screen once, not one by one
// with the screen's connection flushed for each. A bell asked after it has sounded rings again.
TEST(Schermbel, BellsAskedWhileOneSoundsRingOnce) {
  int gelui = 0;
  schermbel_instellen([&gelui] { ++gelui; });
  QtDialogs d;
  QElapsedTimer klok;
  klok.start();
  for (int i = 0; i < 1000; ++i) d.Beep();
  const qint64 burst = klok.elapsed();
  EXPECT_EQ(gelui, 1) << "in " << burst << " ms";
  // once the bell has sounded out (a tenth of a second) the next one rings
  while (klok.elapsed() < 250) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  d.Beep();
  d.Beep();
  EXPECT_EQ(gelui, 2);
  schermbel_instellen({});
}
