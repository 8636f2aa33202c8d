/*
 * Feeds the data folder's own code-tree files to the loader. Each case sets the standard, language
 * and method in the shared state, lets codetabel_kiezen pick a file and loads it, then reads that
 * file again as plain text to compare its line count with the loaded table.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "platform/folders.h"

#include <algorithm>

// Every shipped code-tree file, as the loader picks it for a standard, language and method, loads
// whole within the table's limits.
TEST(CodeTreeFiles, EachShippedFileLoadsWithinTheLimits) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  struct Keuze {
    int systeem;
    int taal;
    bool stationair;
  } keuzes[] = {{0, 1, false}, {0, 2, false}, {0, 3, false}, {1, 5, false}, {1, 5, true}, {1, 2, false}};
  for (const auto& k : keuzes) {
    Module1::state().inspectiesysteem = k.systeem;
    Module1::state().taal = k.taal;
    Module1::records().alg_waarden[4] = k.stationair ? "C" : "B";
    const auto keuze = Module1::codetabel_kiezen();
    o.dialogs().getoond.clear();
    Module1::codetabel_laden();
    // A load may stay silent or repeat the message that came with the choice; a different text
    // fails the case.
    for (const auto& t : o.dialogs().teksten()) EXPECT_EQ(t, keuze.melding) << keuze.bestand;

    std::string inhoud;
    ASSERT_TRUE(Module1::bestand_lezen(platform::pad_samenvoegen(KV_DATA_DIR, keuze.bestand), inhoud));
    const auto regels = Module1::tekstregels(inhoud);
    const auto& tabel = Module1::codetabel();
    EXPECT_EQ(static_cast<size_t>(tabel.aantal), regels.size()) << keuze.bestand;
    EXPECT_LE(regels.size(), Module1::kCodetabelRijen) << keuze.bestand;
    // Columns are the bars plus one: "a|b|c" has two bars and needs three columns.
    for (const auto& r : regels)
      EXPECT_LE(std::count(r.begin(), r.end(), '|') + 1, static_cast<long>(Module1::kCodetabelKolommen)) << r;
  }
}
