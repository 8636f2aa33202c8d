#include <gtest/gtest.h>

#include <string>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/module1.h"

namespace {

using namespace Beheer_Module1;

// A rio2/rio3 record of 265 characters with `tekst` placed from 1-based position `positie`.
std::string record(const std::string& kop, std::initializer_list<std::pair<size_t, std::string>> velden) {
  std::string r(265, ' ');
  r.replace(0, kop.size(), kop);
  for (const auto& [positie, tekst] : velden) r.replace(positie - 1, tekst.size(), tekst);
  return r + "\r\n";
}

TEST(Beheer, SettingsApplicationOfAManagementFolder) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"/data/Beheer/Stad", "Kavorint_Beheer_Stad"}, {"/data/Beheer/Stad/", "Kavorint_Beheer_Stad"},
      {"D:\\Beheer\\Stad\\", "Kavorint_Beheer_Stad"}, {"Stad", "Kavorint_Beheer_Stad"}, {"", "Kavorint_Beheer_"}};
  for (const auto& [map, app] : gevallen) EXPECT_EQ(beheer_applicatie(map), app) << map;
}

TEST(Beheer, SupplementaryDataOfEveryRowWithBothNodes) {
  testsupport::Omgeving o;
  Module1::state().beheermap = o.map();
  // Row 1 has no end node, row 2 is deleted in rio2.txt; rio3's number replaces column 3 only
  // when it is above 0.
  testsupport::schrijf_bestand(o.pad("Rio2.TXT"), record("*RIO2", {{16, "1975"}, {20, "abcdefg"}, {35, "kolom8"}, {75, "kolom12"}}) +
                                                     record("*RIO2", {{16, "1980"}}) + record("$RIO2", {{16, "1985"}}) +
                                                     record("*RIO2", {{16, "1990"}, {20, "xyz"}}));
  testsupport::schrijf_bestand(o.pad("rio3.txt"), record("*RIO3", {{105, "0"}}) + record("*RIO3", {}) + record("*RIO3", {}) +
                                                     record("*RIO3", {{105, " 12.5"}}));
  beheernet_zetten({{0, 1}, {1, kGeenKnoop}, {1, 2}, {2, 0}}, {{"P1", "", ""}, {"P2", "", ""}, {"P3", "", ""}});
  std::string fout;
  ASSERT_TRUE(aanvullende_gegevens_inlezen(fout)) << fout;
  const auto& t = beheernet().beheer_tabel;
  EXPECT_EQ(t[0][2], "1975");
  EXPECT_EQ(t[0][3], "abcdefg");
  EXPECT_EQ(t[0][8], "kolom8    ");
  EXPECT_EQ(t[0][12], "kolom12   ");
  EXPECT_EQ(t[1][2], "");
  EXPECT_EQ(t[2][2], "");
  EXPECT_EQ(t[3][2], "1990");
  EXPECT_EQ(t[3][3], "12.5");
  EXPECT_TRUE(beheernet().beheer_geladen);
  EXPECT_EQ(o.dialogs().getoond.size(), 1u);  // the one wait message

  // Without rio2.txt nothing is read, and it says why.
  beheernet_zetten({{0, 1}}, {{"P1", "", ""}, {"P2", "", ""}});
  Module1::state().beheermap = o.pad("leeg");
  EXPECT_FALSE(aanvullende_gegevens_inlezen(fout));
  EXPECT_NE(fout.find("rio2.txt"), std::string::npos) << fout;
  EXPECT_FALSE(beheernet().beheer_geladen);
}

TEST(Beheer, SplitPipesFoundInEitherDirection) {
  testsupport::Omgeving o;
  Module1::state().beheermap = o.map();
  testsupport::schrijf_bestand(o.pad("gebroken_strengen.txt"),
                               "*ORG, p1 ,P2\r\ndeel,p1, x1 \r\ndeel,X1,p2\r\n*ORG,P3,P4\r\n*ORG,P4,P5\r\ndeel,P4,P6\r\n****,,\r\n"
                               "deel,na,einde\r\n*ORG,P2,P1\r\ndeel,nooit,gelezen\r\n*ORG,P7,P8\r\ndeel,P7,P9\r\n");
  struct Geval {
    const char *a, *b;
    int aantal;
    const char* eerste_deel;
  };
  const Geval gevallen[] = {
      {"P2", "P1", 2, "P1"},    // the first matching group, found in the other direction
      {"P3", "P4", 0, ""},      // an *ORG straight after another: no parts
      {"P4", "P5", 1, "P4"},    // a group ended by ****
      {"P7", "P8", 1, "P7"},    // the last group, ended by the file's end
      {"p1", "p2", -1, ""},     // lower case never matches: the count is left
      {"P9", "P1", -1, ""},
  };
  for (const Geval& g : gevallen) {
    int aantal = -1;
    Module_ZQ::gebroken_streng_opzoeken(g.a, g.b, aantal);
    EXPECT_EQ(aantal, g.aantal) << g.a << "-" << g.b;
    EXPECT_EQ(Module_ZQ::gebroken_strengen()[0][0], g.eerste_deel) << g.a << "-" << g.b;
  }
  int aantal = 0;
  Module_ZQ::gebroken_streng_opzoeken("P1", "P2", aantal);
  EXPECT_EQ(Module_ZQ::gebroken_strengen()[0][1], " X1 ");  // the part keeps its blanks
  // Without the file the count stays and the list is empty.
  Module1::state().beheermap = o.pad("leeg");
  aantal = 7;
  Module_ZQ::gebroken_streng_opzoeken("P1", "P2", aantal);
  EXPECT_EQ(aantal, 7);
  EXPECT_EQ(Module_ZQ::gebroken_strengen()[0][0], "");
}

}  // namespace

TEST(Beheer, OnlyAWholeRecordIsRead) {
  testsupport::Omgeving o;
  Module1::meldingentabel()[436] = "Geen record: ";
  const std::string r0 = std::string(8, 'a') + "\r\n", r1 = std::string(8, 'b') + "\r\n";
  struct Geval {
    const char* naam;
    std::string inhoud;
    int k;
    const char* record;  // nullptr: none
  };
  const Geval gevallen[] = {
      {"first", r0 + r1, 0, "aaaaaaaa"},
      {"second", r0 + r1, 1, "bbbbbbbb"},
      {"past the end", r0 + r1, 2, nullptr},
      {"without its line end", r0 + std::string(8, 'b'), 1, nullptr},
      {"LF only", r0 + std::string(8, 'b') + "\n", 1, nullptr},
      {"a short line shifts the next", "aaa\r\n" + r1, 0, nullptr},
      {"negative", r0, -1, nullptr},
  };
  for (const Geval& g : gevallen) {
    testsupport::schrijf_bestand(o.pad("rioo.txt"), g.inhoud);
    o.dialogs().getoond.clear();
    const auto r = beheerrecord_lezen(o.pad("rioo.txt"), 10, g.k);
    EXPECT_EQ(r.has_value(), g.record != nullptr) << g.naam;
    if (r && g.record) {
      EXPECT_EQ(*r, g.record) << g.naam;
    }
    // One message naming the file and record when there is none.
    ASSERT_EQ(o.dialogs().getoond.size(), g.record ? 0u : 1u) << g.naam;
    if (!g.record) {
      EXPECT_EQ(o.dialogs().getoond[0].tekst, "Geen record: " + o.pad("rioo.txt") + " / " + std::to_string(g.k)) << g.naam;
    }
  }
  EXPECT_FALSE(beheerrecord_lezen(o.pad("ontbreekt.txt"), 10, 0, false));
  EXPECT_EQ(o.dialogs().getoond.size(), 1u);  // silent when asked to be
}
