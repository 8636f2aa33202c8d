#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/bestand_schrijven.h"
#include "platform/settings.h"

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
                               "deel,na,einde\r\n*ORG,P2,P1\r\ndeel,nooit,gelezen\r\n*ORG,P7,P8\r\n\r\nkort,P7\r\ndeel,P7,P9\r\n" +
                                   [] {
                                     // a group of 25 parts
                                     std::string g = "*ORG,G1,G2\r\n";
                                     for (int i = 0; i < 25; ++i) g += "deel,D" + std::to_string(i) + ",D" + std::to_string(i + 1) + "\r\n";
                                     return g;
                                   }());
  struct Geval {
    const char *a, *b;
    int aantal;
    const char* eerste_deel;
  };
  const Geval gevallen[] = {
      {"P2", "P1", 2, "P1"},    // the first matching group, found in the other direction
      {"P3", "P4", 0, ""},      // an *ORG straight after another: no parts
      {"P4", "P5", 1, "P4"},    // a group ended by ****
      {"P7", "P8", 1, "P7"},    // lines of fewer than three fields passed over
      {"G2", "G1", 25, "D0"},   // the last group, ended by the file's end, keeps all its parts
      {"p1", "p2", -1, ""},     // lower case never matches: the count is left
      {"P9", "P1", -1, ""},
  };
  for (const Geval& g : gevallen) {
    int aantal = -1;
    Module_ZQ::gebroken_streng_opzoeken(g.a, g.b, aantal);
    EXPECT_EQ(aantal, g.aantal) << g.a << "-" << g.b;
    const auto& delen = Module_ZQ::gebroken_strengen();
    EXPECT_EQ(delen.size(), static_cast<size_t>(std::max(g.aantal, 0))) << g.a << "-" << g.b;
    EXPECT_EQ(delen.empty() ? "" : delen[0][0], g.eerste_deel) << g.a << "-" << g.b;
  }
  int aantal = 0;
  Module_ZQ::gebroken_streng_opzoeken("P1", "P2", aantal);
  EXPECT_EQ(Module_ZQ::gebroken_strengen()[0][1], " X1 ");  // the part keeps its blanks
  // Without the file the count stays and the list is empty.
  Module1::state().beheermap = o.pad("leeg");
  aantal = 7;
  Module_ZQ::gebroken_streng_opzoeken("P1", "P2", aantal);
  EXPECT_EQ(aantal, 7);
  EXPECT_TRUE(Module_ZQ::gebroken_strengen().empty());
  // Without a management folder nothing is looked for, not even in the root folder.
  Module1::state().beheermap.clear();
  Module_ZQ::gebroken_streng_opzoeken("P1", "P2", aantal);
  EXPECT_EQ(aantal, 7);
}

TEST(Beheer, RecordsCutByTheirLayouts) {
  testsupport::Omgeving o;
  // Every position of a RIOO.txt record holds a character of its own, so each field shows where it was cut.
  std::string rioo(348, ' ');
  for (size_t i = 0; i < rioo.size(); ++i) rioo[i] = static_cast<char>('!' + i % 90);
  rioo.replace(145, 10, "  ab12    ");
  rioo.replace(155, 10, "x         ");
  rioo.replace(5, 30, "Kerkstraat" + std::string(20, ' '));
  rioo_regel_ontleden(rioo);
  const auto& w = beheernet().beheer_rioo_waarden;
  for (const Recordveld& v : kRiooVelden)
    if (v.veld != 10 && v.veld != 11) {
      EXPECT_EQ(w[static_cast<size_t>(v.veld)], rioo.substr(static_cast<size_t>(v.positie) - 1, static_cast<size_t>(v.breedte))) << v.veld;
    }
  EXPECT_EQ(w[1], "Kerkstraat" + std::string(20, ' '));  // as cut, blanks kept
  EXPECT_EQ(w[10], "AB12");
  EXPECT_EQ(w[11], "X");
  EXPECT_EQ(w[4], rioo.substr(105, 30));  // 4 and 5 lie out of order
  EXPECT_EQ(w[5], rioo.substr(75, 30));
  EXPECT_EQ(w[6], rioo.substr(173, 2));
  EXPECT_EQ(w[7], rioo.substr(165, 8));
  EXPECT_EQ(w[21], rioo.substr(286, 1));
  EXPECT_EQ(w[22], rioo.substr(187, 6));
  EXPECT_EQ(w[8], rioo.substr(287, 60));
  EXPECT_EQ(w[0], "");

  // Every rio2 and rio3 position but the tag and the last belongs to exactly one field.
  std::string gedekt(265, '.');
  for (const Recordveld& v : kRio2Velden) gedekt.replace(static_cast<size_t>(v.positie) - 1, static_cast<size_t>(v.breedte), static_cast<size_t>(v.breedte), '#');
  EXPECT_EQ(gedekt, "....." + std::string(259, '#') + ".");
  gedekt.assign(265, '.');
  for (const Recordveld& v : kRio3Velden) gedekt.replace(static_cast<size_t>(v.positie) - 1, static_cast<size_t>(v.breedte), static_cast<size_t>(v.breedte), '#');
  EXPECT_EQ(gedekt, "....." + std::string(259, '#') + ".");
  EXPECT_EQ(kRio3Velden[29].positie, 255);
  rio2_regel_ontleden("*RIO2kort");  // a short line: fields short or empty
  EXPECT_EQ(beheernet().beheer_sleutels[1], "kort");
  EXPECT_EQ(beheernet().beheer_sleutels[2], "");
}

TEST(Beheer, Rio3CreatedOnceForEveryRow) {
  testsupport::Omgeving o;
  Module1::state().beheermap = o.pad("Beheer/Stad");
  std::filesystem::create_directories(o.pad("Beheer/Stad"));
  beheernet_zetten({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {{"P1", "", ""}, {"P2", "", ""}});
  // On a CD or DVD nothing is written.
  testsupport::programmateksten_laden(o);
  Module1::state().schijftype_bestand = 5;
  rio3_aanmaken();
  EXPECT_EQ(o.dialogs().getoond.back().tekst, "Niet vanaf CD/DVD");
  EXPECT_FALSE(std::filesystem::exists(o.pad("Beheer/Stad/RIO3.TXT")));
  Module1::state().schijftype_bestand = 0;
  testsupport::schrijf_bestand(o.pad("Beheer/Stad/rio3wijz.txt"), "oud");
  rio3_aanmaken();
  const std::string rio3 = testsupport::lees_bestand(o.pad("Beheer/Stad/RIO3.TXT"));
  ASSERT_EQ(rio3.size(), 4u * 267);
  EXPECT_EQ(rio3.substr(0, 267), "*RIO3" + std::string(9, ' ') + "0" + std::string(250, ' ') + "\r\n");
  EXPECT_EQ(rio3.substr(3 * 267), "*RIO3" + std::string(9, ' ') + "3" + std::string(250, ' ') + "\r\n");
  EXPECT_EQ(testsupport::lees_bestand(o.pad("Beheer/Stad/rio3wijz.txt")), rio3);  // the existing copy replaced
  EXPECT_EQ(platform::GetSetting("Kavorint_Beheer_Stad", "Beheer_tekening", "ge\xEFndexeerd"), "False");
  // Present in any letter case: nothing happens.
  std::filesystem::rename(o.pad("Beheer/Stad/RIO3.TXT"), o.pad("Beheer/Stad/Rio3.Txt"));
  beheernet_zetten({{0, 1}}, {{"P1", "", ""}, {"P2", "", ""}});
  rio3_aanmaken();
  EXPECT_FALSE(std::filesystem::exists(o.pad("Beheer/Stad/RIO3.TXT")));
  EXPECT_EQ(testsupport::lees_bestand(o.pad("Beheer/Stad/Rio3.Txt")), rio3);
  if (const char* m = std::getenv("KAV_MAATREGELEN"); m && *m) {
    std::filesystem::create_directories(m);
    testsupport::schrijf_bestand(std::string(m) + "/RIO3.TXT", rio3);
  }

  // The record display reads and cuts the three records of a row and hands the row on.
  int getoond = -1;
  Module1::haken().beheerrecords_tonen = [&](int k) { getoond = k; };
  testsupport::schrijf_bestand(o.pad("Beheer/Stad/rioo.txt"), std::string(348, 'a') + "\r\n" + "*RIOO" + std::string(343, 'b') + "\r\n");
  testsupport::schrijf_bestand(o.pad("Beheer/Stad/rio2.txt"), std::string(265, 'c') + "\r\n" + "*RIO2" + std::string(260, 'd') + "\r\n");
  beheergegevens_tonen(1);
  EXPECT_EQ(getoond, 1);
  EXPECT_EQ(beheernet().beheer_rioo_waarden[1], std::string(30, 'b'));
  EXPECT_EQ(beheernet().beheer_sleutels[34], std::string(64, 'd'));
  EXPECT_EQ(beheernet().beheer_rio3_waarden[1], std::string(9, ' ') + "1");
  // Without a management folder nothing is read or created.
  Module1::state().beheermap.clear();
  getoond = -1;
  beheergegevens_tonen(0);
  rio3_aanmaken();
  EXPECT_EQ(getoond, -1);
  std::string fout = "x";
  EXPECT_FALSE(aanvullende_gegevens_inlezen(fout));
  EXPECT_EQ(fout, "");
}

}  // namespace

TEST(Beheer, OnlyAWholeRecordIsRead) {
  testsupport::Omgeving o;
  testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"), "436\tGeen record: \tF\tD\tE\tV\r\n");
  Module1::meldingen_laden();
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
