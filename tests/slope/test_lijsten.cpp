#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/boom.h"
#include "slope/helling.h"

namespace {

using slope::Helling;

void schrijven(const std::string& pad, const std::string& data) { std::ofstream(pad, std::ios::binary) << data; }

std::vector<std::string> teksten(const slope::Lijst& l) {
  std::vector<std::string> uit;
  for (const auto& i : l.items) uit.push_back(i.tekst);
  return uit;
}

TEST(Command8ClickHEL, ListsTheBlocksInPipeOrder) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
  // lower-case name on disk: found regardless of letter case
  schrijven(omg.pad("x.hel"),
            "*HELL\r\n*HELL,12E3\r\n1,1\r\n2,1\r\n*HELL,12\r\n3.2,0.5\r\n*HELL,5\r\n1,1\r\n$HELL,6\r\n7.5,1\r\nrest\r\n"
            "*HELL, 5\r\n");
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_FALSE(h.rmb_bron);
    // 12E3 and 12 share a key; a header without "," lists an empty id; "$HELL" lines belong to the
  // block before them
  EXPECT_EQ(teksten(h.List1),
            (std::vector<std::string>{"*HELL,,,,", "*HELL,,,7.5,5", "*HELL,,,, 5", "*HELL,,,2,12E3", "*HELL,,,3.2,12"}));
  // each entry points just after its header, counted from 1
  EXPECT_EQ(h.List1.items[3].positie, 20);
  EXPECT_TRUE(omg.dialogs().getoond.empty());
}

TEST(Command8ClickHEL, SearchOrderAndTheMessageWhenNothingIsFound) {
  struct Geval {
    std::vector<const char*> bestanden;
    const char* gekozen;
    bool rmb;
    int meldingen;
  };
  const Geval gevallen[] = {
      {{"X.HEL", "X_ALG.HEL", "X_VLG.HEL", "X.RMB"}, "X.HEL", false, 0},
      {{"X_ALG.HEL", "X_VLG.HEL", "X.RMB"}, "X_VLG.HEL", false, 0},
      {{"X_ALG.HEL"}, "X_ALG.HEL", false, 0},
      {{"X.RMB"}, "X.RMB", true, 0},
      {{}, "X.HEL", false, 1},
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving omg;
    Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
    for (auto b : g.bestanden) schrijven(omg.pad(b), "*ALGE,1,1,2,7\r\n3\r\n");
    Helling h;
    h.Command8_Click_HEL();
    EXPECT_EQ(Module1::state().hellingbestand, omg.pad(g.gekozen));
    EXPECT_EQ(h.rmb_bron, g.rmb);
    ASSERT_EQ(static_cast<int>(omg.dialogs().getoond.size()), g.meldingen);
    if (g.meldingen) {
      EXPECT_EQ(omg.dialogs().getoond[0].tekst, Module1::melding(74));
    }
  }
}

TEST(Command8ClickHEL, NoMessageWhileAListBatchPrints) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  Module1::state().overzicht_keuze = 99;
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_TRUE(omg.dialogs().getoond.empty());
  EXPECT_TRUE(h.List1.items.empty());
}

TEST(Command8ClickHEL, RmbLengthWithACommaAndEventsPerPipe) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  schrijven(omg.pad("X.RMB"), "kop\r\n*RIOO|20|x\r\n*MRIO|1,5|2\r\n*MRIO|12,25|2\r\n*MRIO|3|2\r\n*RIOO|3|x\r\n*MRIO|4|2");
  Helling h;
  int gebeurtenissen = 0;
  h.gebeurtenissen = [&] { ++gebeurtenissen; };
  h.Command8_Click_HEL();
  EXPECT_EQ(teksten(h.List1), (std::vector<std::string>{"*HEL,,,4,3", "*HEL,,,12.25,20"}));
  EXPECT_EQ(gebeurtenissen, 2);
  EXPECT_TRUE(omg.dialogs().getoond.empty());
}

TEST(Command8ClickHEL, AnEmptyFileListsNothing) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  schrijven(omg.pad("X.HEL"), "");
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_TRUE(h.List1.items.empty());
}

// A tree of a file with pipe 12 (observations loaded, the first from the end) and a manhole.
struct Boom {
  platform::Boom boom;
  platform::Knoop *riool, *waarneming, *put;
  static std::string cel(const std::string& regel) { return std::string(265, ' ') + regel; }
  Boom() {
    boom.Add("X.RIB");
    auto* w = boom.GetNodeAtRow(0);
    riool = boom.ExtractNode(w->Add("12"));
    riool->SetCell(1000, cel("*RIOO| 12 |a"));
    waarneming = boom.ExtractNode(riool->Add("w"));
    waarneming->SetCell(1000, cel("*WAAR|2|x"));
    put = boom.ExtractNode(w->Add("p"));
    put->SetCell(1000, cel("*PUTT|P1|x"));
  }
};

TEST(Command9Click, SelectsTheEntriesOfTheSelectedPipe) {
  testsupport::Omgeving omg;
  Boom b;
  Helling h;
  h.boom = &b.boom;
  for (auto t : {"*HELL,,,1,12", "*HELL,,,1,13", "*HELL,,,1,", "*HELL,,,2,12 "}) h.List1.toevoegen(t);
  struct Geval {
    platform::Knoop* knoop;
    std::vector<bool> gekozen;
  };
  for (const auto& g : {Geval{b.riool, {true, false, false, true}}, Geval{b.waarneming, {true, false, false, true}},
                        Geval{b.put, {false, false, true, false}}}) {
    b.boom.SetSelected(g.knoop->ItemId());
    h.Command9_Click();
    std::vector<bool> gekozen;
    for (const auto& i : h.List1.items) gekozen.push_back(i.gekozen);
    EXPECT_EQ(gekozen, g.gekozen) << g.knoop->Cells(1000).substr(265);
  }
}

TEST(Hellalg, AnUnselectedCurrentEntryReadsNothing) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  schrijven(omg.pad("X.HEL"), "*HELL,12\r\n1,1\r\n2,1\r\n");
  Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.hellalg();
  EXPECT_EQ(h.aantal_waarden, 0);
  h.List1.items[0].gekozen = true;
  h.hellalg();
  EXPECT_EQ(h.aantal_waarden, 2);
  EXPECT_DOUBLE_EQ(slope::getal(h.waarden[1][1]), 1);
  EXPECT_EQ(h.rioolregel, std::string(45, '|'));  // pipe not in the tree: an empty record
}

TEST(Stapgrootte, Bounds) {
  using slope::Stapgrootte;
  struct Geval {
    double eerste;
    long n;
    Stapgrootte klasse;
  };
  for (const auto& g : {Geval{0.79, 10, Stapgrootte::klein}, Geval{0.8, 10, Stapgrootte::normaal}, Geval{1, 10, Stapgrootte::normaal},
                        Geval{1.5, 10, Stapgrootte::groot}, Geval{2, 10, Stapgrootte::groot}, Geval{2.1, 10, Stapgrootte::te_groot}})
    EXPECT_EQ(slope::stapgrootte(g.eerste, g.n), g.klasse) << g.eerste;
}

}  // namespace
