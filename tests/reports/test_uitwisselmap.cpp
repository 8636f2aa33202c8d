/*
 * Checks the copying of exchange files from a drawing's management folder and the user folder to
 * the subfolder Uitwisseling. An inventory compares the names on a fixed list, and the weight
 * files found, with what is on disk; its count is shown to the user, who then agrees to the copy
 * or not. The tests queue the answers to the dialogs beforehand, run the menu function or its
 * separate steps, and look at the dialogs and the files left behind. The user folder follows from
 * the management folder, so that one is set first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "reports/uitwisselmap.h"

namespace {

using namespace Rapport;

// Builds the count text exactly as the dialog shows it, with CRLF line ends and two blanks after
// "gewijzigd:". The total is 69 for the fixed list alone and rises when other files join it.
std::string telling(int gevonden, int gewijzigd, int totaal = 69) {
  return "Aantal mogelijk uit te wisselen bestanden: " + std::to_string(totaal) + "\r\nAantal daarvan hier gevonden: " +
         std::to_string(gevonden) + "\r\nAantal daarvan gewijzigd:  " + std::to_string(gewijzigd) + "\r\n";
}

TEST(Uitwisselmap, FixedListWithTheDecisionMatrix) {
  // Positions are checked as well as the length, so a name that is inserted, dropped or moved
  // shows up even if the count stays right.
  const auto& l = vaste_uitwisselingsbestanden();
  ASSERT_EQ(l.size(), 69u);
  EXPECT_EQ(l[28], "beslismatrix.txt");
  EXPECT_EQ(l[45], "rio3wijz");
  EXPECT_EQ(l[62], "excel_en_maatregel.txt");
  EXPECT_EQ(l[68], "maat_filter_lekkage.txt");
}

TEST(Uitwisselmap, NoDrawingOpen) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  // No management folder is set here, so the menu function must stop after this one message,
  // before any count or copy.
  mnu_info_uitwisseling();
  EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{"Eerst tekening openen"});
}

TEST(Uitwisselmap, CountsCopiesAndASecondRun) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string map = o.pad("Stad");
  platform::map_maken(map);
  Module1::state().beheermap = map;
  std::string gebruikers;
  // The path comes back through the argument and is followed by a file name without a slash
  // further on, so it already ends in one. The folder itself has to be made here.
  Beheer_Module1::gebruikersmap_bepalen(gebruikers);
  platform::map_maken(gebruikers);

  // Nothing present: 69, 0, 0, and nothing copied.
  o.dialogs().antwoorden = {platform::vbOK, platform::vbYes};
  mnu_info_uitwisseling();
  ASSERT_EQ(o.dialogs().teksten().size(), 2u);
  EXPECT_EQ(o.dialogs().teksten()[0], telling(0, 0));
  // The target folder is created even when there is nothing to copy into it.
  EXPECT_TRUE(platform::map_bestaat(map + "/Uitwisseling"));

  testsupport::schrijf_bestand(map + "/RIOO.TXT", "rioo");
  testsupport::schrijf_bestand(map + "/rio3wijz.txt", "wijz");
  testsupport::schrijf_bestand(map + "/zwaar.GEW", "gewichten");
  testsupport::schrijf_bestand(map + "/alleen_lezen.txt", "x");  // not on the list
  testsupport::schrijf_bestand(map + "/Memo.txt", "memo");
  ::chmod((map + "/Memo.txt").c_str(), 0444);
  testsupport::schrijf_bestand(gebruikers + "maat_filter.txt", "regels");
  const auto lijst = uitwisseling_inventariseren(map, gebruikers);
  // The 69 fixed names keep their places, found or not, and zwaar.GEW is added behind them as
  // number 70. Five files count as found; alleen_lezen.txt does not.
  ASSERT_EQ(lijst.size(), 70u);
  EXPECT_EQ(lijst[69].naam, "zwaar.GEW");
  EXPECT_EQ(uitwisseling_telling(lijst), telling(5, 5, 70));

  o.dialogs().getoond.clear();
  o.dialogs().antwoorden = {platform::vbOK, platform::vbYes};
  mnu_info_uitwisseling();
  EXPECT_EQ(o.dialogs().teksten().size(), 2u);
  for (const char* naam : {"RIOO.TXT", "rio3wijz.txt", "zwaar.GEW", "Memo.txt", "maat_filter.txt"})
    EXPECT_TRUE(platform::bestand_bestaat(map + "/Uitwisseling/" + naam)) << naam;
  EXPECT_EQ(testsupport::lees_bestand(map + "/Uitwisseling/maat_filter.txt"), "regels");
  // The read-only source is copied and left as it was.
  struct stat st {};
  ASSERT_EQ(::stat((map + "/Memo.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  // A second run finds nothing changed; a file written meanwhile counts again. No answer: No.
  EXPECT_EQ(uitwisseling_telling(uitwisseling_inventariseren(map, gebruikers)), telling(5, 0, 70));
  // The pause gives the new write a later file time than the copy made just before, so the two
  // cannot fall together on a coarse clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  testsupport::schrijf_bestand(map + "/RIOO.TXT", "rioo2");
  o.dialogs().getoond.clear();
  o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  mnu_info_uitwisseling();
  // One file counts as changed, but the answer No leaves the earlier copy in place, still with its
  // old content.
  EXPECT_EQ(o.dialogs().teksten()[0], telling(5, 1, 70));
  EXPECT_EQ(testsupport::lees_bestand(map + "/Uitwisseling/RIOO.TXT"), "rioo");
}

// The new file a copy goes through is checked as its final name is: a pipe (or a folder) at
// "put.txt.nieuw" is refused at once, naming it, and the other files are copied.
TEST(Uitwisselmap, ATemporaryNameThatIsNoFileIsRefusedAtOnce) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string map = o.pad("Stad");
  platform::map_maken(map);
  platform::map_maken(map + "/Uitwisseling");
  testsupport::schrijf_bestand(map + "/RIOO.TXT", "rioo");
  testsupport::schrijf_bestand(map + "/put.txt", "put");
  const std::string nieuw = map + "/Uitwisseling/put.txt.nieuw";
  // Opening a pipe for writing waits until somebody reads from it, so a copy that did not look
  // first at what stands there would hang.
  ASSERT_EQ(::mkfifo(nieuw.c_str(), 0600), 0);
  std::string gebruikers;
  Beheer_Module1::gebruikersmap_bepalen(gebruikers);
  platform::map_maken(gebruikers);
  const auto lijst = uitwisseling_inventariseren(map, gebruikers);
  // should the copy wait on the pipe, a reader comes after a while, so that the test ends
  std::thread lezer([&] {
    std::this_thread::sleep_for(std::chrono::seconds(5));
    // O_NONBLOCK lets the reader open the pipe at once, also when no writer is waiting, so this
    // thread can always finish.
    const int fd = ::open(nieuw.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(uitwisseling_kopieren(map, lijst), 1);
  // The limit of two seconds lies well below the five after which the reader comes, so a copy that
  // waited on the pipe is told apart from one that refused it.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  // The thread is joined before the next assertion that can leave the test, because destroying a
  // thread that is still joinable ends the program.
  lezer.join();
  EXPECT_TRUE(platform::bestand_bestaat(map + "/Uitwisseling/RIOO.TXT"));
  EXPECT_FALSE(platform::bestand_bestaat(map + "/Uitwisseling/put.txt"));
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_NE(o.dialogs().teksten()[0].find(nieuw + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel)), std::string::npos)
      << o.dialogs().teksten()[0];
}

}  // namespace
