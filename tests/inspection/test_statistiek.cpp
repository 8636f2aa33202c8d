/*
 * Checks the count of lines, wrong lengths, deleted lines and duplicate pipe IDs in an inspection
 * file, and the error log that goes with it. The first tests pass file contents straight to
 * statistiek_bepalen and compare its counters and log lines. The later ones write a file and call
 * statistiek_bestand, which also writes the log to the path from fouten_log_pad. That route needs
 * the program messages loaded and the file version set in the shared state beforehand.
 */
#include <gtest/gtest.h>

#include "common/pijplosser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/statistiek.h"
#include "kleine_bestanden.h"

using namespace kleine_bestanden;
using Inspectie::Statistiek;

namespace {

TEST(Statistiek, LogLinesAndCounts) {
  testsupport::Omgeving o;
  const std::string kop = kop21();
  const std::string r1 = streng("R1", "P1", "P2");
  const std::string dood = met('$', streng("R1", "P1", "P2"));
  const std::string hersteld = met('%', waar("R1", "1", "BAB"));
  // One character short of the 399 that the log calls good, so only the length is wrong.
  const std::string kort = waar("R1", "2", "BAB").substr(0, 398);
  const std::string b = bestand(kop, r1, dood, streng("R1", "P3", "P4"), hersteld, kort, "", "#vreemd", put("P1"), "*RIO", "*RIOO|");
  const Statistiek s = Inspectie::statistiek_bepalen(b, true);
  // The four places stand for ALGE, RIOO, PUT and WAAR. The five RIOO lines are the three full
  // ones, with the deleted one among them, plus "*RIO" and "*RIOO|"; those last two are the wrong
  // lengths.
  EXPECT_EQ(s.regels, (std::array<int, 4>{1, 5, 1, 2}));
  EXPECT_EQ(s.foute_lengte, (std::array<int, 4>{0, 2, 0, 1}));
  EXPECT_EQ(s.verwijderd, (std::array<int, 4>{0, 1, 0, 1}));
  // an ID three times: reported once with its count, three pairs in the summary; lines without
  // an ID take no part
  EXPECT_EQ(s.dubbele_ids, 3);
  const std::string id = "Het volgende ID komt 3 maal voor: R1";
  // Log lines follow the order of the file, and duplicate IDs come last. Deleted or marked lines
  // are logged whole, while an empty or unknown line gives two entries: the line itself and then
  // its length.
  EXPECT_EQ(s.log, (std::vector<std::string>{dood, hersteld, "Lengte (399=goed): 398:" + kort, "", "Lengte: 0:", "#vreemd",
                                             "Lengte: 7:#vreemd",
                                             "Lengte ( 635=goed): 4:*RIO", "Lengte ( 635=goed): 6:*RIOO|", id}));
}

TEST(Statistiek, ManyPipesWithOneIdGiveOneLogLine) {
  testsupport::Omgeving o;
  const std::string r = streng("R1", "P1", "P2");
  std::string b = kop21() + "\r\n";
  for (int i = 0; i < 10001; ++i) b += r + "\r\n";
  const Statistiek s = Inspectie::statistiek_bepalen(b, true);
  EXPECT_EQ(s.log, std::vector<std::string>{"Het volgende ID komt 10001 maal voor: R1"});
  // Pairs grow with the square of the count: 10001 lines with one ID make 50005000 pairs, yet the
  // log gets a single line.
  EXPECT_EQ(s.dubbele_ids, 10001 * 10000 / 2);
}

TEST(Statistiek, BelgianHeaderAndWrongLengthsUnderTheVersionInForce) {
  testsupport::Omgeving o;
  const std::string algb = "*ALGB|" + std::string(411, ' ');
  const std::string r1 = streng("R1", "P1", "P2");
  const Statistiek s = Inspectie::statistiek_bepalen(bestand(algb, r1), false);
  // The header is 6 + 411 = 417 characters. The pipe line of 635 is good when the flag is true,
  // but with false the expected length is 561, so it is reported.
  EXPECT_EQ(s.log, (std::vector<std::string>{"Lengte ( 257=goed): 417:" + algb, "Lengte ( 561=goed): 635:" + r1}));
}

TEST(Statistiek, SummaryAndFoutenLog) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  Module1::state().sufrib21 = true;
  const std::string pad = o.pad("a.RIB");
  testsupport::schrijf_bestand(pad, bestand(kop21(), streng("R1", "P1", "P2"), put("P1"), waar("R1", "1", "BAB")));
  const auto u = Inspectie::statistiek_bestand(pad);
  ASSERT_TRUE(u.gelukt);
  EXPECT_EQ(testsupport::lees_bestand(Inspectie::fouten_log_pad()), "");
  EXPECT_EQ(Inspectie::statistiek_samenvatting(u.statistiek),
            "Aantal ALGE-regels: 1\rAantal ALGE-regels met foute lengte: 0\rAantal verwijderde ALGE-regels: 0\r\r"
            "Fouten kunnen ook in verwijderde regels voorkomen (ook de dubbele ID's) !!!!!!!!\r"
            "Aantal RIOO-regels: 1\rAantal RIOO-regels met foute lengte: 0\rAantal verwijderde RIOO-regels: 0\r"
            "Aantal dubbele RIOOL_ID's: 0\r\r"
            "Aantal PUT-regels: 1\rAantal PUT-regels met foute lengte: 0\rAantal verwijderde PUT-regels: 0\r\r"
            "Aantal WAAR-regels: 1\rAantal WAAR-regels met foute lengte: 0\rAantal verwijderde WAAR-regels: 0");
  // Observations of no pipe or manhole, which the quick check sends the user here for, are named.
  testsupport::schrijf_bestand(pad, bestand(kop21(), streng("R1", "P1", "P2"), waar("R9", "1", "BAB"), waar("R9", "2", "BAB")));
  const auto los = Inspectie::statistiek_bestand(pad);
  // Counted per line, not per ID: both observations name R9. The summary adds its closing line
  // only when there are such observations, as the full text compared above ends with the WAAR
  // counts.
  EXPECT_EQ(los.statistiek.losse_waarnemingen, 2);
  EXPECT_TRUE(Inspectie::statistiek_samenvatting(los.statistiek).ends_with("\rAantal *WAAR-regels zonder *RIOO of *PUT: 2"));
  testsupport::schrijf_bestand(pad, bestand(kop21(), ""));
  ASSERT_TRUE(Inspectie::statistiek_bestand(pad).gelukt);
  // The empty line gives two log entries, an empty one and its length, each closed by a line end.
  EXPECT_EQ(testsupport::lees_bestand(Inspectie::fouten_log_pad()), "\r\nLengte: 0:\r\n");
  EXPECT_FALSE(Inspectie::statistiek_bestand(o.pad("weg.RIB")).gelukt);
}

// A log whose name a pipe nobody reads or a folder takes is not written, and said at once: the
// count waited for the pipe's reader.
TEST(Statistiek, ALogThatIsNoFileIsRefusedAtOnce) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  Module1::state().sufrib21 = true;
  const std::string pad = o.pad("a.RIB");
  testsupport::schrijf_bestand(pad, bestand(kop21(), streng("R1", "P1", "P2")));
  const std::string log = Inspectie::fouten_log_pad();
  for (const bool pijp : {true, false}) {
    SCOPED_TRACE(pijp ? "pipe" : "folder");
    // In the second round this clears away the pipe of the first, so that the folder can take the
    // same name.
    std::filesystem::remove(log);
    if (pijp) ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    else std::filesystem::create_directories(log);
    std::chrono::steady_clock::duration duur{};
    // The lambda ends the life of losser before the log is inspected. The time is taken inside it,
    // around the call alone, so setting up and clearing away losser do not count towards the one
    // second.
    const auto u = [&] {
      const testsupport::Pijplosser losser(log);
      const auto begin = std::chrono::steady_clock::now();
      auto uitkomst = Inspectie::statistiek_bestand(pad);
      duur = std::chrono::steady_clock::now() - begin;
      return uitkomst;
    }();
    EXPECT_LT(duur, std::chrono::seconds(1));
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(u.fout, Module1::schermmelding(888) + log);
    // A refused log leaves what stood under its name in place: the pipe is still a pipe and the
    // folder still a folder.
    EXPECT_TRUE(pijp ? std::filesystem::is_fifo(log) : std::filesystem::is_directory(log));
  }
}

}  // namespace
