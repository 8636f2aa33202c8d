#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/module1.h"
#include "core/sneltoetsen.h"

namespace {

std::string regels(int n, const std::string& regel) {
  std::string s;
  for (int i = 0; i < n; ++i) s += regel + "\r\n";
  return s;
}

// The table as "code/key" of each row in use up to the last filled one.
std::string tabel() {
  std::string s;
  int laatste = -1;
  const auto& t = Module1::sneltoetsen();
  for (int i = 0; i < static_cast<int>(t.size()); ++i)
    if (!t[static_cast<size_t>(i)].code.empty() || !t[static_cast<size_t>(i)].toets.empty()) laatste = i;
  for (int i = 0; i <= laatste; ++i) s += (i ? " " : "") + t[static_cast<size_t>(i)].code + "/" + t[static_cast<size_t>(i)].toets;
  return s;
}

TEST(Sneltoetsen, ReadingRules) {
  struct G {
    std::string inhoud, verwacht;
  };
  const std::vector<G> gevallen = {
      {"BAB\tA\r\nBDD\tD\r\n", "BAB/A BDD/D"},
      {"BAB\tA\tweg\r\nBAC\t\r\n", "BAB/A BAC/"},        // a second TAB and what follows are ignored
      {"BAB\tA\r\n  \t \r\nBDD\tD\r\n", "BAB/A"},        // a line of one TAB ends the list
      {"zonder tab\r\nBDD\tD", "oud/X BDD/D"},           // no TAB: the row stays; no line end at the end
  };
  for (const auto& g : gevallen) {
    Module1::sneltoetsen_wissen();
    Module1::sneltoetsen()[0] = {"oud", "X"};
    Module1::sneltoetsen_lezen(g.inhoud);
    EXPECT_EQ(tabel(), g.verwacht) << g.inhoud;
  }
  // Reading stops after row 100: the 102nd line fills nothing.
  Module1::sneltoetsen_wissen();
  Module1::sneltoetsen_lezen(regels(101, "BAB\tA") + "BDD\tZ\r\n");
  for (const auto& slot : Module1::sneltoetsen()) EXPECT_EQ(slot.toets, "A");
}

TEST(Sneltoetsen, AssignWriteAndReadBack) {
  // A key keeps its row and takes the new code; a new key takes the first free row.
  EXPECT_TRUE(Module1::sneltoets_toewijzen("BAB", "A"));
  EXPECT_TRUE(Module1::sneltoets_toewijzen("BDD2", "0"));
  EXPECT_TRUE(Module1::sneltoets_toewijzen("BAC", "A"));
  EXPECT_EQ(tabel(), "BAC/A BDD2/0");
  const std::string inhoud = Module1::sneltoetsen_inhoud();
  EXPECT_EQ(inhoud, "BAC\tA\r\nBDD2\t0\r\n" + regels(99, "\t"));
  Module1::sneltoetsen_wissen();
  Module1::sneltoetsen_lezen(inhoud);
  EXPECT_EQ(tabel(), "BAC/A BDD2/0");

  // A full table takes no new key, but a key in use still takes its new code.
  for (int i = 2; i < 101; ++i) ASSERT_TRUE(Module1::sneltoets_toewijzen("BAB", "K" + std::to_string(i)));
  EXPECT_FALSE(Module1::sneltoets_toewijzen("BAD", "Q"));
  EXPECT_TRUE(Module1::sneltoets_toewijzen("BAD", "0"));
  EXPECT_EQ(Module1::sneltoetsen()[1].code, "BAD");

  // Cleared: 101 lines of one TAB, read back as an empty table.
  Module1::sneltoetsen_wissen();
  EXPECT_EQ(Module1::sneltoetsen_inhoud(), regels(101, "\t"));
  Module1::sneltoetsen_lezen(regels(101, "\t"));
  EXPECT_EQ(tabel(), "");
}

TEST(Sneltoetsen, ListingPassesOverARowWithoutKey) {
  Module1::sneltoetsen_lezen("BAB\tA\r\nBAC\t\r\nBDD\tD\r\n");
  const auto lijst = Module1::sneltoetsen_in_gebruik();
  ASSERT_EQ(lijst.size(), 2u);
  EXPECT_EQ(lijst[1].code, "BDD");
  EXPECT_EQ(lijst[1].toets, "D");
}

TEST(Sneltoetsen, SavingByDriveAndFailure) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& s = Module1::state();
  s.gebruikersbestanden = o.pad("eigen/");
  const std::string pad = o.pad("eigen/sneltoetsen.txt");
  testsupport::schrijf_bestand(pad, "oud\tX\r\n");
  Module1::sneltoets_toewijzen("BAB", "A");
  std::string melding;

  // The inspection file on a CD or DVD: the table changes in memory only.
  s.schijftype_bestand = 5;
  EXPECT_EQ(Module1::sneltoetsen_opslaan(melding), Module1::Sneltoetsopslag::alleen_geheugen);
  EXPECT_EQ(testsupport::lees_bestand(pad), "oud\tX\r\n");

  // Writing switched off concerns the inspection file only: the hotkey file is written.
  s.schijftype_bestand = 3;
  s.geen_schrijfbewerkingen = true;
  EXPECT_EQ(Module1::sneltoetsen_opslaan(melding), Module1::Sneltoetsopslag::geschreven);
  EXPECT_EQ(testsupport::lees_bestand(pad), Module1::sneltoetsen_inhoud());
  EXPECT_TRUE(melding.empty());

  // A folder that is gone: reported with the file's name, the table kept.
  s.gebruikersbestanden = o.pad("weg/");
  EXPECT_EQ(Module1::sneltoetsen_opslaan(melding), Module1::Sneltoetsopslag::fout);
  EXPECT_EQ(melding.rfind("Fout bij: " + o.pad("weg/sneltoetsen.txt") + ": ", 0), 0u) << melding;
  EXPECT_EQ(Module1::sneltoetsen()[0].code, "BAB");
}

}  // namespace
