/*
 * Checks how a pipe gets its construction year and how the table of known years travels through a
 * text file. The first test gives aanlegjaar_bepalen one fixed table and many inputs. The second
 * fills the shared management network, writes it as text, reads that back and looks up a year in
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/beheer.h"
#include "lifetime/aanlegjaren.h"

namespace {

using namespace Restlevensduur;

TEST(Aanlegjaren, YearOfAPipe) {
  const std::vector<Aanlegjaarrij> tabel = {
      {"P1", "P2", "1982"}, {"P2", "P1", "1999"}, {"P3", "P4", ""}, {"P5", "P6", "1850"}, {"P7", "P8", "oud"}, {"A B", "C", "1970"}};
  struct Geval {
    const char *veld38, *standaard, *begin, *eind;
    int jaar;
  };
  // A year or range in field 38 goes before the table, and the table before the default; the
  // result is kept within 1900 and 2026, the last argument. A range gives its midpoint: (1960 +
  // 1970) / 2 = 1965. The unreadable "19#5" takes the default although P1-P2 has 1982, yet "19751"
  // does reach the table.
  const Geval gevallen[] = {
      {"1975", "1950", "P1", "P2", 1975},       {" 1960-1970 ", "1950", "", "", 1965}, {"19601970", "1950", "", "", 1965},
      {"1961 1970", "1950", "", "", 1965},      {"19#5", "1950", "P1", "P2", 1950},   {"", "1950", "P1", "P2", 1982},
      {"", "1950", " p2 ", "p1", 1982},         // either direction, case and outer blanks do not matter
      {"", "1950", "P3", "P4", 1950},           {"", "1950", "P9", "P10", 1950},      {"", "1850", "P9", "P10", 1900},
      {"", "1850", "P5", "P6", 1900},           // a table year before 1900 takes the default, kept within the range
      {"", "1950", "P7", "P8", 1900},           // a year that is no number counts 0
      {"#", "", "P9", "P10", 1900},             {"", "2150", "P9", "P10", 2026},      {"19751", "1950", "P1", "P2", 1982},
      {"", "1950", "A  B", "C", 1950},          // inner blanks count
      {"3000", "1950", "", "", 2026},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(aanlegjaar_bepalen(g.veld38, g.standaard, tabel, g.begin, g.eind, 2026), g.jaar)
        << "'" << g.veld38 << "' '" << g.standaard << "' " << g.begin << "-" << g.eind;
}

TEST(Aanlegjaren, FileFromTheManagementTablesAndBack) {
  // The pairs index the node list, so {2, 1} runs from P3 to " p2". Pipe 1 has no end node and
  // pipe 3 ends at a name holding the separator; neither appears in the file.
  Beheer_Module1::beheernet_zetten({{0, 1}, {1, Beheer_Module1::kGeenKnoop}, {2, 1}, {1, 3}},
                                   {{"P1", "", ""}, {" p2", "", ""}, {"P3", "", ""}, {"P,4", "", ""}});
  auto& t = Beheer_Module1::beheernet().beheer_tabel;
  t[0][2] = "1975";
  t[2][2] = "    ";
  const std::string inhoud = aanlegjaren_bestand();
  EXPECT_EQ(inhoud, "P1, p2,1975\r\nP3, p2,    \r\n");
  const auto rijen = aanlegjaren_lezen(inhoud);
  ASSERT_EQ(rijen.size(), 2u);
  EXPECT_EQ(rijen[0].eind, "P2");
  EXPECT_EQ(rijen[1].jaar, "");  // leading blanks of an item are skipped
  EXPECT_EQ(aanlegjaar_bepalen("", "1950", rijen, "p2", "p3", 2026), 1950);
  EXPECT_TRUE(aanlegjaren_lezen("").empty());
}

}  // namespace
