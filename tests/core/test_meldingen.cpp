#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/dialogs.h"

namespace {

void leeg_maken() { Module1::meldingentabel().fill(std::string()); }

}  // namespace

TEST(Meldingen, CellsOfTheReportLanguageWithMarkersFallingBackToDutch) {
  testsupport::Omgeving o;
  leeg_maken();
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                               "12\tGeen streng\tReserve\tDeutsch\tEnglish\tGeen streng\r\n"
                               "13\tNieuw?\tNouveau?\tNeu?\tNew?\tNieuw?\r\n"
                               " 14.4\tVeertien\tQuatorze\tVierzehn\tFourteen\tVeertien\r\n"
                               "13\tNieuw!\tNouveau!\tNeu!\tNew!\tNieuw!\r\n"
                               "\r\n"
                               "geen getal\tNul\tZ\xE9ro\tNull\tZero\tNul\r\n"
                               "1005\tLater\tPlus tard\tSp\xE4ter\tLater\tLater\r\n"
                               "15\tA\tFran\xE7" "ais\tC\tD\tE");
  Module1::state().taal = 2;
  Module1::meldingen_laden();
  EXPECT_TRUE(o.dialogs().getoond.empty());
  EXPECT_EQ(Module1::melding(12), "Geen streng");
  EXPECT_EQ(Module1::melding(13), "Nouveau!");  // a later line replaces an earlier one
  EXPECT_EQ(Module1::melding(14), "Quatorze");
  EXPECT_EQ(Module1::melding(0), "Z\xE9ro");
  EXPECT_EQ(Module1::melding(15), "A");
  EXPECT_EQ(Module1::melding(1005), "Plus tard");  // the numbers above the first thousand too
  EXPECT_EQ(Module1::melding(1001), "");
  EXPECT_EQ(Module1::melding(2000), "");
  EXPECT_EQ(Module1::melding(-1), "");

  Module1::state().taal = 4;
  Module1::meldingen_laden();
  EXPECT_EQ(Module1::melding(12), "Geen streng");
  EXPECT_EQ(Module1::melding(13), "New!");
}

TEST(Meldingen, AFaultStopsAtItsLineAndNamesTheFile) {
  struct Geval {
    const char* naam;
    int taal;
    std::string regel;
  };
  const std::vector<Geval> gevallen = {
      {"number above the table", 1, "2000\tTe hoog\tTrop\tZu\tToo\tTe hoog"},
      {"negative number", 1, "-3\tTe laag\tTrop\tZu\tToo\tTe laag"},
      {"four language cells, Flemish asked", 5, "20\tA\tB\tC\tD"},
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving o;
    leeg_maken();
    Module1::meldingentabel()[30] = "eerder";
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 "10\tTien\tDix\tZehn\tTen\tTien\r\n" + g.regel + "\r\n30\tDertig\tTrente\tDreissig\tThirty\tDertig\r\n");
    Module1::state().taal = g.taal;
    Module1::meldingen_laden();
    ASSERT_EQ(o.dialogs().getoond.size(), 1u) << g.naam;
    EXPECT_EQ(o.dialogs().getoond[0].tekst.rfind(o.pad("prog/Meldingen.txt: "), 0), 0u) << o.dialogs().getoond[0].tekst;
    EXPECT_FALSE(Module1::melding(10).empty()) << g.naam;  // read before the fault: stays
    EXPECT_EQ(Module1::melding(30), "eerder") << g.naam;  // after it: as it was
  }
}

TEST(Meldingen, AMissingFileIsShownAndTheTableKeepsItsTexts) {
  testsupport::Omgeving o;
  leeg_maken();
  Module1::meldingentabel()[49] = "kan niet";
  Module1::meldingen_laden();
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find("Meldingen.txt: "), std::string::npos);
  EXPECT_EQ(Module1::melding(49), "kan niet");
}

// A message table that is no file (a pipe, a folder, an endless device) is named as what it is at
// once, in one box, and not as a file that is not there.
TEST(Meldingen, ATableThatIsNoFileIsNamedAsSuchNotAsMissing) {
  struct Geval {
    const char* naam;
    std::function<void(const std::string&)> maken;
  };
  const std::vector<Geval> gevallen = {
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving o;
    leeg_maken();
    std::filesystem::create_directories(o.pad("prog"));
    const std::string pad = o.pad("prog/meldingen.txt");
    g.maken(pad);
    const auto begin = std::chrono::steady_clock::now();
    Module1::meldingen_laden();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    ASSERT_EQ(o.dialogs().getoond.size(), 1u);
    const std::string& t = o.dialogs().getoond[0].tekst;
    EXPECT_EQ(t.find("File not found"), std::string::npos) << t;
    EXPECT_NE(t.find(pad), std::string::npos) << t;
    EXPECT_NE(t.find("geen gewoon bestand"), std::string::npos) << t;
  }
}

// A French crew with Dutch reports: a box takes its messages by number in French, and the values
// put into it (a file's name, a path, a proposed answer) are shown exactly as they are, also where
// their words are messages of the table; a question's title and a picker's too. The report table
// stays Dutch for what is printed and written.
TEST(Meldingen, ABoxShowsItsValuesAsTheyAreInTheUsersLanguage) {
  testsupport::Omgeving o;
  leeg_maken();
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                               "49\tEr is geen inspectiebestand geopend.\tAucun fichier d'inspection n'est ouvert.\tD\tE\tV\r\n"
                               "60\tInspectie\tInspection\tD\tE\tV\r\n"
                               "61\tVideo\tVid\xE9o\tD\tE\tV\r\n"
                               "62\tRapport : \tRapport : \tD\tE\tV\r\n"
                               "63\t : verwijderen ?\t : supprimer ?\tD\tE\tV\r\n"
                               "64\tKies eerst een streng.\tChoisissez d'abord un tron\xE7on.\tD\tE\tV\r\n");
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  ASSERT_EQ(Module1::melding(49), "Er is geen inspectiebestand geopend.");  // the report's table
  auto& d = o.dialogs();
  const std::string naam = "Inspectie Video Klok.RIB";
  struct Geval {
    std::string getoond, verwacht;
  };
  const std::vector<Geval> gevallen{
      {Module1::schermmelding(49), "Aucun fichier d'inspection n'est ouvert."},
      {Module1::schermmelding(62) + naam + Module1::schermmelding(63), "Rapport : Inspectie Video Klok.RIB : supprimer ?"},
      {"/data/Inspectie/" + naam + ": " + Module1::schermmelding(64),
       "/data/Inspectie/Inspectie Video Klok.RIB: Choisissez d'abord un tron\xE7on."},
      {"Video", "Video"},
  };
  for (const Geval& g : gevallen) {
    d.getoond.clear();
    platform::MsgBox(g.getoond, platform::vbOKOnly, naam);
    ASSERT_EQ(d.getoond.size(), 1u);
    EXPECT_EQ(d.getoond[0].tekst, g.verwacht);
    EXPECT_EQ(d.getoond[0].titel, naam);
  }
  d.getoond.clear();
  d.invoer = {"12", ""};
  EXPECT_EQ(platform::InputBox(naam, "Video", "Inspectie"), "12");
  (void)platform::dialogs().BestandOpslaan(naam, "/a/Inspectie.reg", "*.reg|*.reg");
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[0].tekst, naam);
  EXPECT_EQ(d.getoond[0].titel, "Video");
  EXPECT_EQ(d.getoond[0].standaard, "Inspectie");
  EXPECT_EQ(d.getoond[1].titel, naam);
  EXPECT_EQ(d.getoond[1].tekst, "/a/Inspectie.reg");
}

// Whatever asks for a text first (a check of the start, a tool that never loads the table) gets it:
// the table is loaded on first use, in the languages set so far, without a box of its own; a
// later load (the start's, another language) loads it again.
TEST(Meldingen, TheFirstTextAskedForLoadsTheTable) {
  testsupport::Omgeving o;
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                               "831\tVideomap bestaat niet: \tLe dossier vid\xE9o n'existe pas : \tV\tThe video folder does not exist: \tVideomap bestaat niet: \r\n");
  Module1::state().taal_inspectie = 4;
  EXPECT_EQ(Module1::schermmelding(831), "The video folder does not exist: ");
  EXPECT_EQ(Module1::melding(831), "Videomap bestaat niet: ");
  Module1::state().taal = 2;
  Module1::meldingen_laden();
  EXPECT_EQ(Module1::melding(831), "Le dossier vid\xE9o n'existe pas : ");
  EXPECT_TRUE(o.dialogs().getoond.empty());

  // without a table beside the program nothing is shown until the start's own load tells it
  testsupport::Omgeving zonder;
  EXPECT_EQ(Module1::schermmelding(831), "");
  EXPECT_TRUE(zonder.dialogs().getoond.empty());
}
