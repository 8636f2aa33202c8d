#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "platform/bestandsattributen.h"

using namespace Module1;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

bool bestaat(const std::string& pad) { return std::filesystem::exists(pad); }

TEST(ProgrammabestandSchrijven, CreatesReplacesAndKeepsThePermissionBits) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("bestek.cfg");
  ASSERT_TRUE(bestand_aanmaken_of_vervangen(pad, "een\r\n").gelukt());
  EXPECT_EQ(lees_bestand(pad), "een\r\n");
  ::chmod(pad.c_str(), 0640);
  ASSERT_TRUE(bestand_aanmaken_of_vervangen(pad, "twee\r\n").gelukt());
  EXPECT_EQ(lees_bestand(pad), "twee\r\n");
  EXPECT_EQ(platform::bestandsmodus(pad).value_or(0) & 0777, 0640u);
  EXPECT_FALSE(bestaat(vervangbestand_naam(pad)));
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(ProgrammabestandSchrijven, RefusalNamesTheFileAndLeavesNothingBehind) {
  testsupport::Omgeving o;
  // a folder where the file should be, a file where its folder should be
  std::filesystem::create_directories(o.pad("map/Kavorint_EN.reg"));
  schrijf_bestand(o.pad("geen_map"), "oud");
  for (const std::string& pad : {o.pad("map/Kavorint_EN.reg"), o.pad("geen_map/bestek.cfg")}) {
    o.dialogs().getoond.clear();
    EXPECT_FALSE(bestand_aanmaken_of_vervangen(pad, "nieuw").gelukt());
    ASSERT_EQ(o.dialogs().getoond.size(), 1u);
    EXPECT_EQ(o.dialogs().getoond[0].tekst.rfind(pad + ": ", 0), 0u);
  }
  EXPECT_TRUE(std::filesystem::is_empty(o.pad("map/Kavorint_EN.reg")));
  EXPECT_EQ(lees_bestand(o.pad("geen_map")), "oud");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(o.pad("map")), {}), 1);

  // a file the user made read-only stays as it is (root may write it anyway)
  if (::geteuid() != 0) {
    const std::string pad = o.pad("alleen_lezen.cfg");
    schrijf_bestand(pad, "oud");
    ::chmod(pad.c_str(), 0444);
    EXPECT_FALSE(bestand_aanmaken_of_vervangen(pad, "nieuw").gelukt());
    EXPECT_EQ(lees_bestand(pad), "oud");
  }
}

TEST(ProgrammabestandSchrijven, FileHandedOverInPartsIsWrittenWholeOrNotAtAll) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("inhoud.txt");
  schrijf_bestand(pad, "oud");
  // parts small and large, across the writer's own buffering
  std::string verwacht;
  {
    Bestandsopbouw opbouw(pad);
    for (size_t n : {size_t{1}, size_t{70000}, size_t{200000}, size_t{3}, size_t{600000}, size_t{0}, size_t{5}}) {
      const std::string deel(n, static_cast<char>('a' + verwacht.size() % 26));
      opbouw.toevoegen(deel);
      verwacht += deel;
      EXPECT_EQ(lees_bestand(pad), "oud");
    }
    ASSERT_TRUE(opbouw.afronden().gelukt());
  }
  EXPECT_EQ(lees_bestand(pad), verwacht);
  EXPECT_FALSE(bestaat(vervangbestand_naam(pad)));

  // dropped unfinished (a stopped run): the old file stays, the new one goes
  {
    Bestandsopbouw opbouw(pad);
    opbouw.toevoegen(std::string(300000, 'x'));
  }
  EXPECT_EQ(lees_bestand(pad), verwacht);
  EXPECT_FALSE(bestaat(vervangbestand_naam(pad)));

  // finished together: the files before a refused one take their new content, it and those
  // after it stay as they were, and no new file is left
  std::filesystem::create_directories(o.pad("map_als_bestand"));
  const std::string a = o.pad("a.txt"), b = o.pad("map_als_bestand"), c = o.pad("c.txt");
  schrijf_bestand(a, "oud a");
  schrijf_bestand(c, "oud c");
  {
    Bestandsopbouw oa(a), ob(b), oc(c);
    oa.toevoegen("nieuw a");
    ob.toevoegen("nieuw b");
    oc.toevoegen("nieuw c");
    const Schrijfmeldingen_stil stil;
    const auto u = samen_afronden({&oa, &ob, &oc});
    EXPECT_FALSE(u.gelukt());
    EXPECT_EQ(u.melding.rfind(b + ": ", 0), 0u);
  }
  EXPECT_EQ(lees_bestand(a), "nieuw a");
  EXPECT_EQ(lees_bestand(c), "oud c");
  EXPECT_TRUE(std::filesystem::is_empty(b));
  for (const auto& p : {a, b, c}) EXPECT_FALSE(bestaat(vervangbestand_naam(p)));
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(ProgrammabestandSchrijven, LineOfAnotherFileIsRewrittenOnlyWhereItStillStands) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("inhoud.txt");
  const std::string a = "C:/a.RIB\t 1\tPLAATS\t*RIOO|1|P1 |P2 ";
  const std::string b = "C:/b.RIB\t 9\tPLAATS\t*RIOO|2|P1 |P2 ";
  const std::string inhoud = a + "\r\n" + b;  // the last line without its line end
  schrijf_bestand(pad, inhoud);
  const int64_t pos_b = static_cast<int64_t>(a.size()) + 3;

  std::string nieuw_b = b;
  nieuw_b.replace(b.size() - 8, 3, "Q7 ");
  EXPECT_TRUE(bestandsregel_herschrijven(pad, pos_b, b, nieuw_b).gelukt());
  EXPECT_EQ(lees_bestand(pad), a + "\r\n" + nieuw_b);
  EXPECT_FALSE(bestaat(journaal_naam(pad)));

  // the bytes there are no longer the line read, another length, a line end: nothing is written
  struct Geval {
    int64_t positie;
    std::string oud, nieuw;
    SchrijfStatus status;
  } gevallen[] = {
      {pos_b, b, nieuw_b, SchrijfStatus::regel_wijkt_af},
      {1, a.substr(0, a.size() - 1), a.substr(0, a.size() - 1), SchrijfStatus::regel_wijkt_af},
      {1, a, a + " ", SchrijfStatus::ongeldige_regel},
      {1, a, a.substr(0, a.size() - 2) + "\r\n", SchrijfStatus::ongeldige_regel},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(bestandsregel_herschrijven(pad, g.positie, g.oud, g.nieuw).status, g.status);
    EXPECT_EQ(lees_bestand(pad), a + "\r\n" + nieuw_b);
  }
}

}  // namespace
