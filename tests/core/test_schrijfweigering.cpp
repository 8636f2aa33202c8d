#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/schrijffout.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/settings_schrijven.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

unsigned modus(const std::string& pad) {
  struct stat st {};
  ::stat(pad.c_str(), &st);
  return st.st_mode & 0777;
}

std::size_t keer(const std::string& tekst, const std::string& deel) {
  std::size_t n = 0;
  for (auto p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1)) ++n;
  return n;
}

struct Meldingen {
  explicit Meldingen(int taal = 1) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::state().taal = taal;
    Module1::state().taal_inspectie = taal;
    Module1::meldingen_laden();
  }
};

// Every writer of a whole file.
struct Schrijver {
  const char* naam;
  std::function<Module1::SchrijfUitkomst(const std::string&)> schrijf;
};
std::vector<Schrijver> hele_bestand_schrijvers() {
  return {
      {"create or replace", [](const std::string& p) { return Module1::bestand_aanmaken_of_vervangen(p, "nieuw\r\n"); }},
      {"replace with backup",
       [](const std::string& p) {
         const auto gelezen = Module1::bestandsstempel(p);
         return gelezen ? Module1::bestand_vervangen(p, "nieuw\r\n", *gelezen, p + ".BAK") : Module1::bestand_vervangen(p, "nieuw\r\n");
       }},
      {"in parts",
       [](const std::string& p) {
         Module1::Bestandsopbouw b(p);
         b.toevoegen("nieuw\r\n");
         return b.afronden();
       }},
  };
}

// Every writer of a whole file refuses a target the user made read-only, or one in a read-only
// folder, alike: the file stays as it was, with its bits, and the message names the path once and
// says why in the user's language. A new file a killed run left beside the target goes at the
// writer's start.
TEST(Schrijfweigering, EveryWriterRefusesAReadOnlyTargetAlike) {
  const std::vector<Schrijver> schrijvers = hele_bestand_schrijvers();
  for (const auto& s : schrijvers) {
    for (const bool map_alleen_lezen : {false, true}) {
      testsupport::Omgeving o;
      const Meldingen meldingen;
      std::filesystem::create_directories(o.pad("m"));
      const std::string pad = o.pad("m/a.HEL");
      schrijf_bestand(pad, "oud\r\n");
      schrijf_bestand(Module1::vervangbestand_naam(pad), "half");
      ::chmod(pad.c_str(), map_alleen_lezen ? 0644 : 0444);
      if (map_alleen_lezen) ::chmod(o.pad("m").c_str(), 0555);
      const auto u = s.schrijf(pad);
      ::chmod(o.pad("m").c_str(), 0755);
      const std::string wat = std::string(s.naam) + (map_alleen_lezen ? ", folder" : ", file");
      EXPECT_FALSE(u.gelukt()) << wat;
      EXPECT_EQ(lees_bestand(pad), "oud\r\n") << wat;
      EXPECT_EQ(modus(pad), map_alleen_lezen ? 0644u : 0444u) << wat;
      EXPECT_FALSE(std::filesystem::exists(pad + ".BAK")) << wat;
      if (!map_alleen_lezen) {
        EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(pad))) << wat;
      }
      ASSERT_EQ(o.dialogs().teksten().size(), 1u) << wat;
      const std::string tekst = o.dialogs().teksten()[0];
      EXPECT_EQ(tekst, pad + ": Het bestand of zijn map is alleen-lezen; er is niets geschreven") << wat;
      EXPECT_EQ(keer(tekst, pad), 1u) << wat;
    }
  }
}

// A name taken by a pipe, a device or a folder is refused by every writer at once, before
// anything is written: no new file beside it, no backup, the pipe still a pipe, and the message
// names the path and why. Nor is such a file held as an open inspection file.
TEST(Schrijfweigering, EveryWriterRefusesANameTakenByNoRegularFile) {
  const std::vector<Schrijver> schrijvers = hele_bestand_schrijvers();
  struct Soort {
    const char* naam;
    std::function<int(const std::string&)> maken;  // 0 when made
    bool (*is)(mode_t);                             // of lstat's mode
  };
  const Soort soorten[] = {
      {"pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); }, [](mode_t m) { return S_ISFIFO(m); }},
      {"device", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()); }, [](mode_t m) { return S_ISLNK(m); }},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); }, [](mode_t m) { return S_ISDIR(m); }},
  };
  for (const auto& soort : soorten) {
    for (const auto& s : schrijvers) {
      const std::string wat = std::string(s.naam) + ", " + soort.naam;
      testsupport::Omgeving o;
      const Meldingen meldingen;
      const std::string pad = o.pad("X.RIBX");
      ASSERT_EQ(soort.maken(pad), 0) << wat;
      const auto begin = std::chrono::steady_clock::now();
      const auto u = s.schrijf(pad);
      EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1)) << wat;
      EXPECT_FALSE(u.gelukt()) << wat;
      struct stat st {};
      ASSERT_EQ(::lstat(pad.c_str(), &st), 0) << wat;
      EXPECT_TRUE(soort.is(st.st_mode)) << wat;
      EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(pad))) << wat;
      EXPECT_FALSE(std::filesystem::exists(pad + ".BAK")) << wat;
      ASSERT_EQ(o.dialogs().teksten().size(), 1u) << wat;
      EXPECT_EQ(o.dialogs().teksten()[0], pad + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel) +
                                              Module1::schermmelding(578)) << wat;
    }
    // The lock of an open file is taken only on a regular file.
    testsupport::Omgeving o;
    const std::string pad = o.pad("X.RIB");
    ASSERT_EQ(soort.maken(pad), 0);
    EXPECT_FALSE(Module1::bestand_vasthouden(pad)) << soort.naam;
    Module1::bestand_loslaten(pad);
  }
}

TEST(Schrijfweigering, AStaleNewFileGoesWhenTheWriterStarts) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("a.HEL");
  schrijf_bestand(pad, "oud\r\n");
  for (int i = 0; i < 2; ++i) {
    schrijf_bestand(Module1::vervangbestand_naam(pad), "half");
    // a writer dropped before it finished leaves neither the old stale file nor its own
    { Module1::Bestandsopbouw b(pad); }
    EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(pad))) << i;
  }
  EXPECT_EQ(lees_bestand(pad), "oud\r\n");
}

// The reasons of a failed write come from one place, in the user's language.
TEST(Schrijfweigering, TheReasonsSpeakTheUsersLanguage) {
  testsupport::Omgeving o;
  {
    const Meldingen nl(1);
    EXPECT_EQ(Module1::schrijffout_tekst(ENOSPC), "De schijf is vol");
    EXPECT_EQ(Module1::schrijffout_tekst(EROFS), "Het bestand of zijn map is alleen-lezen");
  }
  const Meldingen en(4);
  EXPECT_EQ(Module1::schrijffout_tekst(EDQUOT), "The disk is full");
  EXPECT_EQ(Module1::schrijffout_tekst(EACCES), "The file or its folder is read-only");
}

// A setting that could not be saved on a full disk is told once, in the program's words.
TEST(Schrijfweigering, ASettingNotSavedIsToldInTheProgramsWords) {
  testsupport::Omgeving o;
  const Meldingen meldingen;
  ASSERT_TRUE(platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "1"));
  const std::string inhoud = lees_bestand(o.pad("settings/Kartodeel_EN.ini"));
  platform::settings_schrijfstap_instellen([](std::string_view stap) { return stap == "fsync" ? ENOSPC : 0; });
  EXPECT_FALSE(platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Taal", "2"));
  EXPECT_FALSE(platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", "4"));
  platform::settings_schrijfstap_instellen(nullptr);
  EXPECT_EQ(lees_bestand(o.pad("settings/Kartodeel_EN.ini")), inhoud);
  EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{"De instellingen konden niet worden opgeslagen: " +
                                                           o.pad("settings/Kartodeel_EN.ini") + ": De schijf is vol"});
}

}  // namespace
