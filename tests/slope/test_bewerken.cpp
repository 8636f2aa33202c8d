// Corrections of the slope data: the header edit ("Edit", "Sla op"), flattening and restoring.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "slope/helling.h"
#include "slope/helling_extra.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namen(const std::string& map) {
  std::vector<std::string> uit;
  for (const auto& e : fs::directory_iterator(map)) uit.push_back(e.path().filename().string());
  std::sort(uit.begin(), uit.end());
  return uit;
}

TEST_F(HellingExtra, TheHeaderEditReplacesTheBlocksOwnLine) {
  const std::string pad = map + "/kuil.HEL";
  const std::string oud = testsupport::lees_bestand(pad);
  const auto voor = namen(map);
  auto& d = omg.dialogs();
  EXPECT_TRUE(v->Command10->isEnabled());
  EXPECT_FALSE(v->Picture3->isVisible());
  v->Command10->click();
  EXPECT_TRUE(v->Picture3->isVisible());
  EXPECT_EQ(v->Text13->text().toStdString(), "*HELL,P1");

  // texts that are no header of a slope file are refused, nothing written
  for (const char* fout : {"HELL,P1", "*ALGE, 3.3219, 1, 10,P1", "*HELL,P1|2"}) {
    d.getoond.clear();
    v->Text13->setText(fout);
    v->Command11->click();
    ASSERT_EQ(d.getoond.size(), 1u) << fout;
    EXPECT_EQ(d.getoond[0].tekst, Module1::melding(444));
    EXPECT_FALSE(v->Picture3->isVisible());
  }
  EXPECT_EQ(testsupport::lees_bestand(pad), oud);
  EXPECT_EQ(namen(map), voor);

  // in the viewer function "Sla op" does nothing, silently
  Module1::state().programmafunctie = "kavorint";
  d.getoond.clear();
  v->Text13->setText("*HELL,P9");
  v->Command11->click();
  EXPECT_TRUE(d.getoond.empty());
  EXPECT_EQ(testsupport::lees_bestand(pad), oud);
  Module1::state().programmafunctie = "inspecteren";

  v->Command10->click();
  v->Text13->setText("*HELL,P9");
  v->Command11->click();
  EXPECT_EQ(testsupport::lees_bestand(pad), "*HELL,P9" + oud.substr(oud.find("\r\n")));
  ASSERT_EQ(v->List1->count(), 1);
  EXPECT_NE(v->List1->item(0)->text().toStdString().find("P9"), std::string::npos);
  // the old file beside it, under the slope file's name and the time, without a blank
  const auto na = namen(map);
  ASSERT_EQ(na.size(), voor.size() + 1);
  std::string backup;
  for (const auto& n : na)
    if (std::find(voor.begin(), voor.end(), n) == voor.end()) backup = n;
  EXPECT_EQ(backup.rfind("kuil.HEL", 0), 0u) << backup;
  EXPECT_EQ(backup.find(' '), std::string::npos) << backup;
  EXPECT_EQ(testsupport::lees_bestand(map + "/" + backup), oud);

  // an emptied file: said, nothing written
  v->List1_Click(0);
  ASSERT_TRUE(v->helling().kopregel());
  testsupport::schrijf_bestand(pad, "");
  d.getoond.clear();
  v->Text13->setText("*HELL,P1");
  v->Command11->click();
  ASSERT_EQ(d.getoond.size(), 1u);
  EXPECT_EQ(d.getoond[0].tekst, Module1::melding(447));
  EXPECT_EQ(testsupport::lees_bestand(pad), "");
}

TEST_F(HellingExtra, FlatteningRefusedAnsweredNoTwiceAndRestored) {
  const std::string pad = map + "/kuil.HEL";
  testsupport::programmameldingen_laden();
  const std::string oud = testsupport::lees_bestand(pad);
  const auto voor = namen(map);
  auto& d = omg.dialogs();
  auto& s = Module1::state();
  v->List1_Click(0);

  // No: nothing changes
  d.antwoorden.push_back(platform::vbNo);
  v->List1_rechts(0, Qt::ShiftModifier);
  EXPECT_EQ(d.getoond.back().tekst, "Vlak trekken ?");
  // Shift with Ctrl is neither correction
  const auto getoond = d.getoond.size();
  v->List1_rechts(0, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(d.getoond.size(), getoond);
  // on a CD or DVD: said before anything is asked
  s.schijftype_bestand = platform::schijf_cdrom;
  d.getoond.clear();
  v->List1_rechts(0, Qt::ShiftModifier);
  v->List1_rechts(0, Qt::ControlModifier);
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[0].tekst, "Niet vanaf CD/DVD");
  EXPECT_EQ(d.getoond[1].tekst, "Niet vanaf CD/DVD");
  s.schijftype_bestand = 3;
  // restoring without the measurement as read: said, nothing changes
  d.getoond.clear();
  d.antwoorden.push_back(platform::vbYes);
  v->List1_rechts(0, Qt::ControlModifier);
  ASSERT_EQ(d.getoond.size(), 2u);
  EXPECT_EQ(d.getoond[1].tekst.rfind(Module1::melding(445), 0), 0u);
  EXPECT_EQ(testsupport::lees_bestand(pad), oud);
  EXPECT_EQ(namen(map), voor);

  // Flattened twice: each backup keeps its own name. The kuil's inverts are equal: all 0.
  for (int keer = 0; keer < 2; ++keer) {
    d.antwoorden.push_back(platform::vbYes);
    v->List1_rechts(0, Qt::ShiftModifier);
  }
  EXPECT_EQ(testsupport::lees_bestand(map + "/kuil.bak"), oud);
  const std::string vlak = testsupport::lees_bestand(pad);
  EXPECT_EQ(testsupport::lees_bestand(map + "/kuil_2.bak"), vlak);
  EXPECT_NE(vlak.find("\r\n5.0, 0\r\n"), std::string::npos);
  EXPECT_EQ(vlak.find(",0\r\n"), std::string::npos);

  // Restored from the measurement as read, of which it is the last block: no flattened line stays.
  testsupport::schrijf_bestand(map + "/kuil_ORG.HEL", oud);
  d.antwoorden.push_back(platform::vbYes);
  v->List1_rechts(0, Qt::ControlModifier);
  EXPECT_EQ(d.getoond.back().tekst, "Origineel terugzetten ?");
  EXPECT_EQ(testsupport::lees_bestand(pad), oud);
  EXPECT_EQ(testsupport::lees_bestand(map + "/kuil_3.bak"), vlak);
}

// The corrections without the window: the viewer's state set as a listing leaves it.
struct Correctie : ::testing::Test {
  testsupport::Omgeving omg;
  slope::Helling h;
  std::string map = omg.pad("veld");
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::state().programmafunctie = "inspecteren";
    fs::create_directories(map);
    Module1::state().huidig_inspectiebestand = map + "/X.RIB";
  }
  void lijsten(int huidig) {
    h.Command8_Click_HEL();
    ASSERT_GT(static_cast<int>(h.List1.items.size()), huidig);
    h.List1.huidig = huidig;
    h.List1.items[static_cast<std::size_t>(huidig)].gekozen = true;
  }
};

TEST_F(Correctie, EveryBlockOfThePipeIsFlattenedAndNothingElse) {
  const std::string pad = map + "/X.HEL";
  testsupport::schrijf_bestand(pad, "*HELL,1\r\n0.5,1\r\n1.0,2\r\n*HELL,3\r\n0.5,1\r\n*HELL,1\r\n0.2, 3 \r\n\r\n0.7,-1\r\n$HELL,4\n0.1,1");
  lijsten(0);
  h.List1.items[0].tekst = "*HELL,,,2,1";
  h.Text9 = {"1", "1.5"};
  omg.dialogs().antwoorden.push_back(platform::vbYes);
  ASSERT_TRUE(h.vlak_trekken());
  // a line without a comma repeats the sample before it: it stays; a deleted block is no part of it
  EXPECT_EQ(testsupport::lees_bestand(pad),
            "*HELL,1\r\n0.5, .25\r\n1.0, .25\r\n*HELL,3\r\n0.5,1\r\n*HELL,1\r\n0.2, .25\r\n\r\n0.7, .25\r\n$HELL,4\n0.1,1");
  EXPECT_EQ(h.List1.huidig, 0);
  EXPECT_TRUE(h.List1.items[0].gekozen);

  // a length of 0: said, nothing written
  h.List1.items[0].tekst = "*HELL,,,0,1";
  const std::string nu = testsupport::lees_bestand(pad);
  omg.dialogs().getoond.clear();
  omg.dialogs().antwoorden.push_back(platform::vbYes);
  EXPECT_FALSE(h.vlak_trekken());
  EXPECT_EQ(omg.dialogs().getoond.back().tekst, Module1::melding(446));
  EXPECT_EQ(testsupport::lees_bestand(pad), nu);
  EXPECT_FALSE(fs::exists(map + "/X_2.bak"));
}

TEST_F(Correctie, TheHeaderOfAByteSampleBlock) {
  const std::string pad = map + "/X_ALG.HEL";
  const std::string inhoud = "*ALGE, 3.3219, 1, 25,12\r\n 127\r\n 127\r\n*ALGE, 3.3219, 1, 25,7\r\n 130\r\n*ALGE, 3.3219, 1, 25,12\r\n 1\r\n";
  testsupport::schrijf_bestand(pad, inhoud);
  lijsten(2);  // in pipe order: 7, 12, 12
  ASSERT_EQ(h.kopregel(), "*ALGE, 3.3219, 1, 25,12");
  omg.dialogs().getoond.clear();
  for (const char* fout : {"*HELL,12", "*ALGE, 3.3219, 1, 25,12\r\n 1", "*ALGB, 3.3219, 1, 25,12\n"}) {
    EXPECT_FALSE(h.kopregel_opslaan(fout));
    EXPECT_EQ(omg.dialogs().getoond.back().tekst, Module1::melding(444));
  }
  EXPECT_EQ(testsupport::lees_bestand(pad), inhoud);
  ASSERT_TRUE(h.kopregel_opslaan("*ALGE, 3.3219, 1, 24.5,12"));
  // the block's own line, not the equal one of the other block
  EXPECT_EQ(testsupport::lees_bestand(pad),
            "*ALGE, 3.3219, 1, 25,12\r\n 127\r\n 127\r\n*ALGE, 3.3219, 1, 25,7\r\n 130\r\n*ALGE, 3.3219, 1, 24.5,12\r\n 1\r\n");
  ASSERT_EQ(h.List1.items.size(), 3u);
  // the old file beside it under its name and the time
  int backups = 0;
  for (const auto& e : fs::directory_iterator(map)) {
    const std::string n = e.path().filename().string();
    if (n != "X_ALG.HEL" && n.rfind("X_ALG.HEL", 0) == 0) {
      ++backups;
      EXPECT_EQ(testsupport::lees_bestand(e.path().string()), inhoud);
    }
  }
  EXPECT_EQ(backups, 1);
}

}  // namespace
