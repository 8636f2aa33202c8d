#include <gtest/gtest.h>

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
                               "15\tA\tFran\xE7" "ais\tC\tD\tE");
  Module1::state().taal = 2;
  Module1::meldingen_laden();
  EXPECT_TRUE(o.dialogs().getoond.empty());
  EXPECT_EQ(Module1::melding(12), "Geen streng");
  EXPECT_EQ(Module1::melding(13), "Nouveau!");  // a later line replaces an earlier one
  EXPECT_EQ(Module1::melding(14), "Quatorze");
  EXPECT_EQ(Module1::melding(0), "Z\xE9ro");
  EXPECT_EQ(Module1::melding(15), "A");
  EXPECT_EQ(Module1::melding(1001), "");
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
      {"number above 1000", 1, "1001\tTe hoog\tTrop\tZu\tToo\tTe hoog"},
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

// A French crew with Dutch reports: a box shows its messages in French whichever table the text
// was taken from, alone or within a text composed around them; a question's title too, and a
// picker's. What is not a message (a path, a name that holds a message's word, a proposed value)
// passes as it is, and the report table stays Dutch for what is printed and written.
TEST(Meldingen, ABoxSpeaksTheUsersLanguageWhateverTableItsTextCameFrom) {
  testsupport::Omgeving o;
  leeg_maken();
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                               "49\tEr is geen inspectiebestand geopend.\tAucun fichier d'inspection n'est ouvert.\tD\tE\tV\r\n"
                               "51\tKies eerst een streng.\tChoisissez d'abord un tron\xE7on.\tD\tE\tV\r\n"
                               "52\tKies eerst een streng\tChoisissez d'abord\tD\tE\tV\r\n"
                               "60\tStreng\tTron\xE7on\tD\tE\tV\r\n"
                               "65\tJa\tOui\tD\tE\tV\r\n"
                               "61\tToestandsaspect\tAspect d'\xE9tat\tD\tE\tV\r\n"
                               "62\tPulsen per meter\tImpulsions par m\xE8tre\tD\tE\tV\r\n"
                               "63\tGelijk in beide\tGelijk in beide\tD\tE\tV\r\n"
                               "64\tBestand %1 ontbreekt\tFichier %1 manquant\tD\tE\tV\r\n");
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  ASSERT_EQ(Module1::melding(49), "Er is geen inspectiebestand geopend.");  // the report's table
  auto& d = o.dialogs();
  struct Geval {
    std::string getoond, verwacht;
  };
  const std::vector<Geval> gevallen{
      {Module1::melding(49), "Aucun fichier d'inspection n'est ouvert."},
      // the longest message first: 51 holds 52
      {"/data/Toestandsaspecten/a.rib: " + Module1::melding(51), "/data/Toestandsaspecten/a.rib: Choisissez d'abord un tron\xE7on."},
      {Module1::melding(52) + ": 12", "Choisissez d'abord: 12"},
      {Module1::melding(61) + "\r\n" + Module1::melding(62), "Aspect d'\xE9tat\r\nImpulsions par m\xE8tre"},
      // a word of a folder or a file's name is no message; a message alike in both stays
      {"/data/Streng/Streng.rib: " + Module1::melding(60) + " 12, " + Module1::melding(63),
       "/data/Streng/Streng.rib: Tron\xE7on 12, Gelijk in beide"},
      {"Ja", "Ja"},
      {"Bestand a.rib ontbreekt", "Bestand a.rib ontbreekt"},
  };
  for (const Geval& g : gevallen) {
    d.getoond.clear();
    platform::MsgBox(g.getoond, platform::vbOKOnly, Module1::melding(62));
    ASSERT_EQ(d.getoond.size(), 1u);
    EXPECT_EQ(d.getoond[0].tekst, g.verwacht);
    EXPECT_EQ(d.getoond[0].titel, "Impulsions par m\xE8tre");
  }
  d.getoond.clear();
  d.invoer = {"12"};
  EXPECT_EQ(platform::InputBox(Module1::melding(62), Module1::melding(61), "Kies eerst een streng."), "12");
  d.invoer = {""};
  (void)platform::dialogs().BestandOpslaan(Module1::melding(61), "/a/Kies eerst een streng.", "*.reg|*.reg");
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[0].tekst, "Impulsions par m\xE8tre");
  EXPECT_EQ(d.getoond[0].titel, "Aspect d'\xE9tat");
  EXPECT_EQ(d.getoond[0].standaard, "Kies eerst een streng.");
  EXPECT_EQ(d.getoond[1].titel, "Aspect d'\xE9tat");
  EXPECT_EQ(d.getoond[1].tekst, "/a/Kies eerst een streng.");

  // the same languages: the boxes show the table's texts
  Module1::state().taal_inspectie = 1;
  Module1::meldingen_laden();
  d.getoond.clear();
  platform::MsgBox(Module1::melding(49));
  EXPECT_EQ(d.getoond.at(0).tekst, "Er is geen inspectiebestand geopend.");
}
