#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>

#include "common/kapties_controle.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/open_venster.h"
#include "slope/forms/hel_form3.h"
#include "slope/bytemonsters.h"
#include "slope/helling.h"
#include "slope/proef.h"

namespace {

// A 2.0 inspection file with the pipes and their lengths (record field 24).
std::string suf(const std::vector<std::pair<std::string, std::string>>& pijpen) {
  std::string uit = "*ALGE|SUFRIB2.0\r\n";
  for (const auto& [id, lengte] : pijpen) uit += proef::rioolrecord('O', {{1, id}, {25, lengte}}) + "\r\n";
  return uit;
}

std::vector<std::string> omzetten(const std::string& hel, const std::string& inspectie = suf({{"P12", "25.00"}})) {
  return Module1::tekstregels(slope::naar_bytemonsters(hel, inspectie));
}

using Regels = std::vector<std::string>;

TEST(Bytemonsters, EachSampleBecomesItsByteOnTheTenthGrid) {
  struct Geval {
    const char* naam;
    std::string hel;
    Regels uit;
  };
  const std::string kop = "*ALGE, 3.3219, 1, 25,P12";
  const std::vector<Geval> gevallen = {
      {"level", "*HELL,P12\r\n0.00,0\r\n0.10,0\r\n0.20,0\r\n", {kop, " 127", " 127", " 127"}},
      // the value after a gap of 0.3 m stands three times
      {"gaps", "*HELL,P12\r\n0,0\r\n0.3,1\r\n0.6,2\r\n", {kop, " 127", " 139", " 139", " 139", " 152", " 152", " 152"}},
      // close samples one each; their shortfall holds back the copies of later wide steps
      {"close", "*HELL,P12\r\n0,0\r\n0.05,0\r\n0.1,0\r\n0.25,1\r\n0.4,2\r\n",
       {kop, " 127", " 127", " 127", " 139", " 152"}},
      // steps of 0.17 m: the remainder passes 0.1 m at the fourth sample and adds a copy
      {"remainder", "*HELL,P12\r\n0,0\r\n.17,0\r\n.34,0\r\n.51,1\r\n", {kop, " 127", " 127", " 127", " 139", " 139"}},
      // beyond +10 % the bad-sample byte, -10 % rounds down below zero
      {"limits", "*HELL,P12\r\n0,10.12\r\n0.1,-10\r\n0.2,10\r\n", {kop, " 256", "-1", " 254"}},
      // a step back drops every sample up to the first beyond the earlier distance
      {"back", "*HELL,P12\r\n0,0\r\n0.1,0\r\n0.2,0\r\n0.15,1\r\n0.18,2\r\n0.3,3\r\n0.4,4\r\n",
       {kop, " 127", " 127", " 127", " 165", " 178"}},
      // the step back runs into the next block (a pipe not in the file: 50 m), which is converted
      // whole; a line without a comma passes
      {"back into the next block", "*HELL,P12\r\n0,0\r\n0.1,0\r\n0.05,1\r\n*HELL,P9\r\n0.5,0\r\nxyz\r\n0.6,0\r\n",
       {kop, " 127", " 127", "*ALGE, 3.3219, 1, 50,P9", " 127", " 127"}},
      {"back at the end", "*HELL,P12\r\n0,0\r\n0.1,0\r\n0.05,1\r\n0.07,1\r\n", {kop, " 127", " 127"}},
      // the length counts from the first sample; an id in another case and with blanks is found
      {"id", "*HELL, p12 \r\n2.5,0\r\n", {"*ALGE, 3.3219, 1, 22.5, p12 ", " 127"}},
  };
  for (const auto& g : gevallen) EXPECT_EQ(omzetten(g.hel), g.uit) << g.naam;
  EXPECT_EQ(slope::byte_waarde(-9.96), 0);
  EXPECT_EQ(slope::byte_waarde(9.96), 253);
  EXPECT_THROW(slope::byte_waarde(1e300), std::out_of_range);
}

// The office's slope file P.HEL with or without its inspection file P.SUF.
struct Map {
  testsupport::Omgeving omg;
  std::string hel = omg.pad("P.HEL"), alg = omg.pad("P_ALG.HEL"), sufpad = omg.pad("P.SUF");
  Map() { testsupport::schrijf_bestand(hel, "*HELL,P12\r\n0,0\r\n0.1,0\r\n"); }
};

TEST(Bytemonsters, TheFileIsWrittenOnlyWhenTheConversionSucceeds) {
  {
    // without the inspection file an earlier byte-sample file stays as it was
    Map m;
    testsupport::programmameldingen_laden();
    testsupport::schrijf_bestand(m.alg, "oud");
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.hel));
    EXPECT_EQ(testsupport::lees_bestand(m.alg), "oud");
    EXPECT_EQ(m.omg.dialogs().teksten(), std::vector<std::string>{"Er is geen suf-bestand Verplicht !!)"});
    // with it (in another letter case) the file is written anew
    testsupport::schrijf_bestand(m.omg.pad("p.suf"), suf({{"P12", "10"}}));
    EXPECT_TRUE(slope::bytemonsters_schrijven(m.hel));
    EXPECT_EQ(testsupport::lees_bestand(m.alg), "*ALGE, 3.3219, 1, 10,P12\r\n 127\r\n 127\r\n");
  }
  {
    Map m;
    testsupport::programmameldingen_laden();
    testsupport::schrijf_bestand(m.sufpad, suf({}));
    // a missing slope file: both messages, nothing written
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.omg.pad("Q.HEL")));
    EXPECT_EQ(m.omg.dialogs().teksten(), (std::vector<std::string>{"Leeg bestand", "Geen bestand met meters, helling%"}));
    EXPECT_FALSE(std::filesystem::exists(m.omg.pad("Q_ALG.HEL")));
    // another extension, the viewer function: nothing, silently; a disc: its message
    m.omg.dialogs().getoond.clear();
    testsupport::schrijf_bestand(m.omg.pad("P.TXT"), "*HELL,P12\r\n");
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.omg.pad("P.TXT")));
    Module1::state().programmafunctie = "kavorint";
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.hel));
    EXPECT_TRUE(m.omg.dialogs().getoond.empty());
    Module1::state().programmafunctie.clear();
    Module1::state().schijftype_bestand = 5;
    testsupport::programmameldingen_laden();
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.hel));
    EXPECT_EQ(m.omg.dialogs().teksten(), std::vector<std::string>{"Niet vanaf CD/DVD"});
    EXPECT_FALSE(std::filesystem::exists(m.alg));
  }
}

// A step or value the byte form cannot hold: the conversion refuses it, naming the file and the
// line, and leaves no byte-sample file, whatever stood there before.
TEST(Bytemonsters, AStepOrValueBeyondWhatAPipeHoldsIsRefusedWithItsLine) {
  struct Geval {
    const char* naam;
    std::string hel;
    const char* regel;
  };
  const std::vector<Geval> gevallen = {
      // a hundred thousand kilometres in one step: 10^9 copies
      {"step", "*HELL,P1\r\n0,1\r\n100000000,1\r\n", "regel 3"},
      // many steps of just under the limit add up in one block
      {"sum", "*HELL,P1\r\n0,1\r\n6000,1\r\n12000,1\r\n", "regel 4"},
      {"value", "*HELL,P1\r\n0,1\r\n0.1,1e300\r\n", "regel 3"},
      {"negative value", "*HELL,P1\r\n0,-1e300\r\n", "regel 2"},
      {"distance", "*HELL,P1\r\n0,1\r\n1e300,1\r\n", "regel 3"},
  };
  for (const auto& g : gevallen) {
    Map m;
    testsupport::programmameldingen_laden();
    testsupport::schrijf_bestand(m.sufpad, suf({{"P1", "10"}}));
    testsupport::schrijf_bestand(m.alg, "oud");
    testsupport::schrijf_bestand(m.hel, g.hel);
    EXPECT_FALSE(slope::bytemonsters_schrijven(m.hel)) << g.naam;
    ASSERT_EQ(m.omg.dialogs().teksten().size(), 1u) << g.naam;
    const std::string tekst = m.omg.dialogs().teksten()[0];
    EXPECT_NE(tekst.find(m.hel + ", " + g.regel + ":"), std::string::npos) << g.naam << ": " << tekst;
    EXPECT_EQ(testsupport::lees_bestand(m.alg), "oud") << g.naam;
  }
  // each block has its own count: two blocks of 60,000 samples each pass
  std::string twee = "*HELL,P1\r\n0,0\r\n6000,0\r\n*HELL,P2\r\n0,0\r\n6000,0\r\n";
  EXPECT_GT(omzetten(twee).size(), 120000u);
}

TEST(Bytemonsters, TheViewersListingRefreshesAByteSampleFileBesideTheSlopeFile) {
  Map m;
  testsupport::schrijf_bestand(m.sufpad, suf({{"P12", "10"}}));
  auto& s = Module1::state();
  s.huidig_inspectiebestand = m.sufpad;
  slope::Helling h;
  // none beside it: none made
  h.Command8_Click_HEL();
  EXPECT_FALSE(std::filesystem::exists(m.alg));
  ASSERT_EQ(h.List1.items.size(), 1u);
  testsupport::schrijf_bestand(m.alg, "oud");
  // the viewer function leaves it alone
  s.programmafunctie = "kavorint";
  h.Command8_Click_HEL();
  EXPECT_EQ(testsupport::lees_bestand(m.alg), "oud");
  s.programmafunctie = "inspecteren";
  h.Command8_Click_HEL();
  EXPECT_EQ(testsupport::lees_bestand(m.alg), "*ALGE, 3.3219, 1, 10,P12\r\n 127\r\n 127\r\n");
  // the list is still the slope file's
  ASSERT_EQ(h.List1.items.size(), 1u);
  EXPECT_EQ(h.List1.items[0].tekst, "*HELL,,,0.1,P12");
  // the window's conversion takes the slope file's path when it drives it
  std::string gezien;
  h.bytemonsters_verversen = [&gezien](const std::string& pad) { gezien = pad; };
  h.Command8_Click_HEL();
  EXPECT_EQ(gezien, m.hel);
}

}  // namespace

namespace {

TEST(HelForm3, TheFileChosenInTheListIsConvertedAndTheViewersWindowStaysHidden) {
  Map m;
  platform::programmamap_instellen(KV_DATA_DIR);
  testsupport::schrijf_bestand(m.sufpad, suf({{"P12", "10"}}));
  Hel_Form3 f;
  const auto kapties = testsupport::kapties_controleren(&f, "KAVU naar VAREL conversie");
  EXPECT_TRUE(kapties.sectie_gevonden);
  EXPECT_TRUE(kapties.zonder_rij.empty());
  EXPECT_TRUE(kapties.onvolledig.empty());
  EXPECT_EQ(f.File1->Pattern(), "*.hel");
  ASSERT_TRUE(f.File1->setPath(m.omg.map()));
  ASSERT_EQ(f.File1->ListCount(), 1);
  f.File1->setListIndex(0);
  Q_EMIT f.File1->itemClicked(f.File1->item(0));
  EXPECT_EQ(f.Text3->text().toStdString(), m.hel);
  f.Command1->click();
  EXPECT_EQ(testsupport::lees_bestand(m.alg), "*ALGE, 3.3219, 1, 10,P12\r\n 127\r\n 127\r\n");
  // the file list shows the new file
  EXPECT_EQ(f.File1->ListCount(), 2);

  testsupport::schrijf_bestand(m.hel, "*HELL,P12\r\n0,1\r\n");
  slope::bytemonsters_via_venster(m.hel);
  EXPECT_EQ(testsupport::lees_bestand(m.alg), "*ALGE, 3.3219, 1, 10,P12\r\n 139\r\n");
  auto* venster = platform::open_venster<Hel_Form3>().data();
  ASSERT_TRUE(venster);
  EXPECT_FALSE(venster->isVisible());
}

}  // namespace
