/*
 * Runs the evaluation of a pipe on small inspection files and checks which end lines it generates
 * for defects left open. A test builds the file text, Klein writes and opens it, and selecting the
 * pipe starts the evaluation, which changes the file itself. Results are therefore read back from
 * disk as lines and fields, and messages from the recorded dialogs. Several tests evaluate again,
 * because a second run must not add or change anything. Program function, version and standard are
 * shared state that Klein sets before opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "diagram/kavorintje.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/kleine_bestanden.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"

using namespace kleine_bestanden;

namespace {

// A small file opened in the inspecting function, with the real evaluation.
struct Klein {
  testsupport::Omgeving o;
  platform::Boom boom;
  // Built on boom, so it must stay declared after it. The click handler holds a pointer to this
  // object, so a Klein must not be copied or moved.
  Inspectie::Boomrijen rijen{boom};
  std::string pad;

  // State, messages and hooks are in place before the file is opened, and the click handler before
  // a test can select the pipe.
  explicit Klein(const std::string& inhoud) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.inspectiesysteem = 0;
    Module1::waarneming_haken_installeren();
    Inspectie::evaluatie_installeren(rijen);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    pad = o.pad("map/a.RIB");
    testsupport::schrijf_bestand(pad, inhoud);
    // An ASSERT cannot be used in a constructor because it returns from the function, so a failed
    // opening is reported but does not stop the test.
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "a.RIB", {"a.RIB"}}).geopend);
  }
  platform::Knoop* streng() { return boom.Top(0)->Item(0); }
  void kies() { boom.SetSelected(streng()->ItemId()); }
  // Reads the file from disk at every call, without line ends and empty lines. Index 0 is the
  // header, 1 the pipe and 2 the first observation.
  std::vector<std::string> regels() {
    std::vector<std::string> v;
    for (auto& r : Module1::splitsen(testsupport::lees_bestand(pad), '\n')) {
      if (!r.empty() && r.back() == '\r') r.pop_back();
      if (!r.empty()) v.push_back(r);
    }
    return v;
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : o.dialogs().getoond) v.push_back(g.tekst);
    return v;
  }
};

// Field 0 is the text before the first bar; at() throws if the line has too few fields.
std::string veld(const std::string& regel, size_t i) { return Module1::splitsen(regel, '|').at(i); }

// A BAB open at 12 gets a copy of itself at the end node, 45.3. Field 3 tells start from end, A
// and B, and field 4 holds the number the two share.
TEST(Generatie, AnOpenDefectIsClosedAtTheEndNodeAndTheLineGoesWhenTheEndNodeGoes) {
  Klein k(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "12", "BAB", "B", "C", "1"), waar("R1", "45.3", "BCE", "", "", "1")));
  k.kies();
  auto r = k.regels();
  ASSERT_EQ(r.size(), 5u);
  // renumbered in place, and the end line generated at the end node
  EXPECT_EQ(veld(r[2], 3), "A");
  EXPECT_EQ(veld(r[2], 4), "1 ");
  const std::string gen = r[4];
  EXPECT_EQ(gen.size(), 399u);
  EXPECT_EQ(veld(gen, 1), "45.3  ");
  EXPECT_EQ(veld(gen, 2), "1");
  EXPECT_EQ(veld(gen, 3), "B");
  EXPECT_EQ(veld(gen, 4), "1 ");
  EXPECT_EQ(Module1::bijsnijden(veld(gen, 5)), "R1");
  EXPECT_EQ(veld(gen, 6), "BAB");
  EXPECT_EQ(Module1::bijsnijden(veld(gen, 7)), "B");
  EXPECT_EQ(Module1::bijsnijden(veld(gen, 8)), "C");
  EXPECT_EQ(Module1::bijsnijden(veld(gen, 16)), diagram::kGegenereerd);
  ASSERT_EQ(k.streng()->Count(), 3);
  // the second cycle closed the defect with it: selecting again changes nothing
  const auto na = k.regels();
  Module1::state().waarnemingen_geladen = false;
  diagram::kavorintje(k.streng());
  EXPECT_EQ(k.regels(), na);

  // The end node deleted: the generated line lies beyond the last real observation.
  platform::Knoop* bce = nullptr;
  for (int i = 0; i < k.streng()->Count(); ++i)
    if (k.streng()->Item(i)->Text.find("BCE") != std::string::npos) bce = k.streng()->Item(i);
  ASSERT_TRUE(bce);
  // The line in the file is marked first, because the value that finds it is read from the tree
  // node, which is gone after Delete().
  ASSERT_TRUE(Module1::knoop_regel_markeren(bce->Cells(1000), Module1::kVerwijderd).gelukt());
  bce->Delete();
  diagram::kavorintje(k.streng());
  r = k.regels();
  EXPECT_EQ(r[3][0], '$');
  EXPECT_EQ(r[4][0], '$');
  // Besides the mark at position 0, the B of the end line is blanked. It stands at 5 + 1 + 6 + 1 +
  // 1 + 1 = 15 in the line, so at 14 once the first character is cut off.
  EXPECT_EQ(r[4].substr(1), gen.substr(1).replace(14, 1, " "));
  EXPECT_EQ(k.streng()->Count(), 1);
}

// On side 2 the BCD is the node that closes a defect: the BAB at 10 gets its end line at 30. Three
// further runs must find it closed.
TEST(Generatie, ASideTwoDefectIsClosedOnceAndNeverGeneratedAgain) {
  Klein k(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "30", "BCD", "", "", "2"), waar("R1", "10", "BAB", "B", "C", "2")));
  k.kies();
  auto r = k.regels();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(veld(r[4], 1), "30    ");
  EXPECT_EQ(veld(r[4], 2), "2");
  for (int i = 0; i < 3; ++i) {
    Module1::state().waarnemingen_geladen = false;
    diagram::kavorintje(k.streng());
  }
  EXPECT_EQ(k.regels(), r);
}

TEST(Generatie, AnImplausibleEndNodeStopsTheRun) {
  Klein k(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "0.2", "BAB", "B", "C", "1"), waar("R1", "0.5", "BCE", "", "", "1"),
                  waar("R1", "0.3", "BCD", "", "", "2"), waar("R1", "0.1", "BAB", "B", "C", "2")));
  // Side 2 is implausible as well, at 0.3, yet the last message is that of side 1. The file keeps
  // its six lines: nothing was generated.
  k.kies();
  const auto m = k.meldingen();
  ASSERT_FALSE(m.empty());
  // The message shows the id padded with blanks to 30 characters, and 0.5 without its zero.
  const std::string id = "R1" + std::string(28, ' ');
  EXPECT_EQ(m.back(), "Eindput op:  .5in ID:" + id + "is onwaarschijnlijk. Bewerking afgebroken");
  EXPECT_EQ(k.regels().size(), 6u);
  // side 2 alone: its own message
  Klein k2(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "0.3", "BCD", "", "", "2"), waar("R1", "0.1", "BAB", "B", "C", "2")));
  k2.kies();
  ASSERT_FALSE(k2.meldingen().empty());
  EXPECT_EQ(k2.meldingen().back(), "Beginput op:  .3is onwaarschijnlijk. Bewerking afgebroken bij ID: " + id);
  // a BDC needs no plausible distance: the defect is closed there
  Klein k3(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "0.2", "BAB", "B", "C", "1"), waar("R1", "0.5", "BDC", "", "", "1")));
  k3.kies();
  ASSERT_EQ(k3.regels().size(), 5u);
  EXPECT_EQ(veld(k3.regels()[4], 1), "0.5   ");
}

// A pipe that already holds two generated end lines for one defect (copied twice, or written by
// another program): the surplus copy is marked deleted and the other closes the defect, so a
// second evaluation changes nothing that the first wrote.
TEST(Generatie, ASecondEndLineOfOneDefectIsDeletedOnce) {
  std::string eind = waar("R1", "45.3", "BAB", "B", "C", "1", diagram::kGegenereerd);
  // Overwrites fields 3 and 4, from position 15 on, so that the line looks like a generated end of
  // defect 1.
  eind.replace(15, 4, "B|1 ");
  Klein k(bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "12", "BAB", "B", "C", "1"),
                  waar("R1", "45.3", "BCE", "", "", "1"), eind, eind));
  Inspectie::alle_ids_aanklikken(k.boom, k.rijen, {});
  const auto na = k.regels();
  ASSERT_EQ(na.size(), 6u);
  // Position 0 is left out, as it holds the line mark. For the deleted copy the comparison starts
  // at 19, after fields 3 and 4, which deletion may change.
  EXPECT_EQ(na[4].substr(1, 18), eind.substr(1, 18));
  EXPECT_EQ(na[5][0], Module1::kVerwijderd);
  EXPECT_EQ(na[5].substr(19), eind.substr(19));
  for (int i = 0; i < 2; ++i) {
    Inspectie::alle_ids_aanklikken(k.boom, k.rijen, {});
    EXPECT_EQ(k.regels(), na) << "run " << i + 2;
  }
}

TEST(Generatie, TheViewerAndACdWriteNothing) {
  const std::string inhoud =
      bestand(kop21(), streng("R1", "P1", "P2"), waar("R1", "12", "BAB", "B", "C", "1"), waar("R1", "45.3", "BCE", "", "", "1"));
  {
    Klein k(inhoud);
    // Set after Klein is built, since its constructor chooses the inspecting function. The same
    // holds for the drive below, which is reported as a CD for any path once the file has been
    // written and opened.
    Module1::state().programmafunctie = "kavorint";
    k.kies();
    EXPECT_EQ(testsupport::lees_bestand(k.pad), inhoud);
  }
  {
    Klein k(inhoud);
    platform::schijf_gegevens_instellen([](const std::string&) { return platform::SchijfGegevens{platform::schijf_cdrom, "CD", "/"}; });
    k.kies();
    EXPECT_EQ(testsupport::lees_bestand(k.pad), inhoud);
    EXPECT_TRUE(k.meldingen().empty());
  }
}

}  // namespace
