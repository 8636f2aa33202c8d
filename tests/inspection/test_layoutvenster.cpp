// The overlay layout window, offscreen, and its preview on a recording stand-in unit.
#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "core/beeldtekst.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/tekst.h"
#include "inspection/apparaten.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/layoutvenster.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
// The default "<geen>" tells a key that was never written from one stored as an empty string.
std::string lees_layout(const std::string& k) { return platform::GetSetting(Module1::kApp, Module1::kLayoutSectie, k, "<geen>"); }
void zet_layout(const std::string& k, const std::string& v) { platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, k, v); }

// Fixture that opens the layout window on a named layout and reads back what it stored. Opening it
// again replaces the form, so the second one shows only what went through the settings.
struct LayoutVenster : testsupport::Omgeving {
  std::unique_ptr<Frm_DE_algemeen> frm;
  void openen(const std::string& layout = "Algemeen") {
    Module1::state().de_layout = layout;
    frm = std::make_unique<Frm_DE_algemeen>();
    // The unique_ptr owns the form; if Qt also deleted it on close, it would be freed twice.
    frm->setAttribute(Qt::WA_DeleteOnClose, false);
    frm->Form_Load();
  }
  // Reads the general layout only; the start block has a key of its own and is split in the test
  // that needs it.
  std::vector<std::string> posten() { return Module1::splitsen(lees_layout(Module1::kLayoutAlgemeen), '|'); }
};
}  // namespace

TEST(Layoutvenster, OkWithoutStoredKeysWritesEveryEntryUnticked) {
  LayoutVenster v;
  v.openen();
  EXPECT_FALSE(v.frm->Check1[5]->isChecked());
  v.frm->Command1_Click(0);
  const auto p = v.posten();
  ASSERT_EQ(p.size(), 68u);
  // An entry holds its index, two position fields and the tick, separated by tabs. Empty positions
  // stay empty instead of becoming 0.
  EXPECT_EQ(p[0], " 0\t\t\t 0");
  EXPECT_EQ(p[67], " 67\t\t\t 0");
  EXPECT_EQ(lees_layout(Module1::kLayoutMetingen), "0\t1\t20\t 1|1\t30\t20\t 1|2\t30\t20\t 1|3\t30\t20\t 1|4\t30\t20\t 1|5\t30\t20\t 1");
  EXPECT_EQ(lees_layout("Altijd F7"), "1");
  EXPECT_EQ(lees_layout("bedrijf"), "");
}

TEST(Layoutvenster, RowsEmptyAndInvert) {
  LayoutVenster v;
  v.openen();
  v.frm->Text1[67]->setText("9");
  v.frm->Command1_Click(4);  // Rijtje
  v.frm->Command1_Click(0);
  // The fill button restarts the second position at 0 for entry 22 and reaches 22 at entry 66.
  // Entry 67 lies outside the pattern and keeps the typed 9.
  auto p = v.posten();
  EXPECT_EQ(p[0], " 0\t1\t0\t 0");
  EXPECT_EQ(p[22], " 22\t15\t0\t 0");
  EXPECT_EQ(p[66], " 66\t30\t22\t 0");
  EXPECT_EQ(p[67], " 67\t9\t\t 0");

  v.openen();
  EXPECT_EQ(v.frm->Text1[22]->text(), "15");
  v.frm->Check1[5]->setChecked(true);
  v.frm->Command1_Click(3);  // Leeg
  v.frm->Command1_Click(0);
  // Clearing wipes the positions but leaves the tick.
  EXPECT_EQ(v.posten()[5], " 5\t\t\t 1");

  v.openen();
  v.frm->Command1_Click(5);
  EXPECT_FALSE(v.frm->Check1[5]->isChecked());
  EXPECT_TRUE(v.frm->Check1[6]->isChecked());
  // Inverting a second time has to restore the first state.
  v.frm->Command1_Click(5);
  EXPECT_TRUE(v.frm->Check1[5]->isChecked());
  EXPECT_FALSE(v.frm->Check1[6]->isChecked());
}

TEST(Layoutvenster, CancelWritesNothingAndTheOptionShowsWhatIsStored) {
  LayoutVenster v;
  zet_layout("Altijd F7", "1");
  v.openen("Z1");
  EXPECT_TRUE(v.frm->Check2->isChecked());
  v.frm->Check1[3]->setChecked(true);
  v.frm->Command1_Click(1);
  EXPECT_EQ(lees_layout(Module1::kLayoutBeginblok), "<geen>");
  EXPECT_EQ(lees_layout("Altijd F7"), "1");
  // saving the start block keeps the option as shown
  v.openen("Z1");
  v.frm->Command1_Click(0);
  EXPECT_EQ(lees_layout("Altijd F7"), "1");
  EXPECT_EQ(Module1::splitsen(lees_layout(Module1::kLayoutBeginblok), '|').size(), 68u);
  // Saving the start block must not create the measurement layout, which is written with the
  // general one.
  EXPECT_EQ(lees_layout(Module1::kLayoutMetingen), "<geen>");
}

TEST(Layoutvenster, AShortMeasurementLayoutIsShownAndSavedWithSix) {
  LayoutVenster v;
  // Four entries are stored where the window has six. Entries 4 and 5 get the defaults 30, 20 and
  // ticked, and the save writes them out while the first four keep their values.
  zet_layout(Module1::kLayoutMetingen, "0\t2\t3\t 1|1\t4\t5\t 0|2\t6\t7\t 1|3\t8\t9\t 0");
  v.openen();
  EXPECT_EQ(v.frm->Text5[4]->text(), "30");
  EXPECT_EQ(v.frm->Text6[5]->text(), "20");
  EXPECT_TRUE(v.frm->Check3[5]->isChecked());
  v.frm->Command1_Click(0);
  EXPECT_EQ(lees_layout(Module1::kLayoutMetingen), "0\t2\t3\t 1|1\t4\t5\t 0|2\t6\t7\t 1|3\t8\t9\t 0|4\t30\t20\t 1|5\t30\t20\t 1");
}

TEST(Layoutvenster, ThePreviewByUnitTypeAndProfile) {
  LayoutVenster v;
  auto& s = Module1::state();
  auto de = std::make_shared<nep::Apparaat>();
  Inspectie::apparaten().objde = de;
  // Set before the preview, which writes to the unit through this port.
  s.de_poort_open = true;
  auto invoer = Inspectie::layoutinvoer_laden("Algemeen");
  invoer.items[61].vinkje = true;  // "klok 2 "
  invoer.items[61].kolom = "3";
  invoer.items[61].rij = "4";
  invoer.items[0].vinkje = true;
  invoer.items[0].kolom = "0";
  invoer.items[0].rij = "2";
  struct Geval {
    int type;
    const char* profiel;
    bool ok;
    std::vector<std::string> uit;
  };
  const std::string label0 = invoer.items[0].label;
  // Types 10 and 13 get column,row, so column 3 and row 4 give 3,4, while type 9 with profiel_6
  // gets them swapped as 4,3. Type 13 with the flag set gets a full line at 4,1: two blanks put
  // the text at column 3, and 2 + 6 + 92 makes 100 characters.
  const Geval gevallen[] = {
      {10, "", false, {"schermwissen", "zettekst 0,2 [" + label0 + "]", "zettekst 3,4 [klok 2]"}},
      {9, "", true, {"schermwissen"}},
      {9, "profiel_6", true, {"schermwissen", "zettekst 2,0 [" + label0 + "]", "zettekst 4,3 [klok 2]"}},
      {13, "", false, {"schermwissen", "zettekst 0,2 [" + label0 + "]", "zettekst 3,4 [klok 2]"}},
      {13, "", true, {"schermwissen", "zettekst 4,1 [  klok 2" + std::string(92, ' ') + "]"}},
  };
  for (const auto& g : gevallen) {
    s.de_type = g.type;
    s.klantprofiel = g.profiel;
    // The same unit serves all cases, so its log is emptied before each one.
    de->log.clear();
    Inspectie::layout_voorbeeld(invoer, g.ok);
    EXPECT_EQ(de->log, g.uit) << g.type << g.profiel << g.ok;
  }
  // the customer's own unit: the ticked measurement names after the labels, unconverted
  s.de_type = 12;
  s.klantprofiel.clear();
  // With both labels and the other measurements unticked, a single text remains, placed at the
  // default 30,20.
  invoer.items[0].vinkje = invoer.items[61].vinkje = false;
  for (auto& m : invoer.metingen) m.vinkje = false;
  invoer.metingen[1].vinkje = true;
  de->log.clear();
  Inspectie::layout_voorbeeld(invoer, false);
  EXPECT_EQ(de->log, (std::vector<std::string>{"schermwissen", "zettekst 30,20 [Helling]"}));
}
