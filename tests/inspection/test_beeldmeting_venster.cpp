/*
 * Drives the image measurements of the observation window the way a user does, with mouse clicks
 * on the picture, buttons and menu actions, and reads the results from its text fields. The
 * distance between clicks becomes a joint width, an angle or a diameter, depending on the open
 * frame and the stored calibration. Settings and Module1 state steer the window, so the tests set
 * them before the step that uses them. The diameter test also follows the result into the file on
 * disk and the tree row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <string>

#include "core/regel_sleutel.h"
#include "common/programmateksten.h"
#include "observation/beeldmeting.h"
#include "observation/wielstellen.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "waarnemingvenster.h"

using venstertest::Venster;

namespace {

std::string t(const QLineEdit* e) { return e->text().toStdString(); }

// A pipe line of the file split in its fields.
std::vector<std::string> velden(const std::string& bestand, const std::string& kop) {
  // Takes the first line that matches; kop must occur in the file, because substr throws when the
  // start is npos.
  const size_t p = bestand.find(kop);
  const size_t e = bestand.find("\r\n", p);
  return Module1::splitsen(bestand.substr(p, e - p), '|');
}

// A calibrated diameter table: the dot spacing falls as 10000 / distance.
void diameter_gekalibreerd() {
  std::array<double, Module1::kDiameterRijen> s{};
  // For the 300 mm row this gives 33.33 units.
  for (size_t i = 0; i < s.size(); ++i) s[i] = 10000 / Module1::diameter_afstanden()[i];
  Module1::diameter_ijking_opslaan(s);
}

// Two measuring clicks `spacing` image units apart.
void puntjes(frm_waar_data* w, double spacing) {
  // Both clicks lie at the same height, so their distance is exactly the spacing.
  w->Image1_MouseUp(1, 0, 10);
  w->Image1_MouseUp(1, spacing, 10);
}

TEST(BeeldmetingVenster, LaserAngleOfTheJointAngleObservation) {
  Venster v;
  testsupport::programmameldingen_laden();
  Module1::state().voegwijdte_systeem = 1;
  platform::Knoop* pijp = v.rij("*RIOO|2200231");
  platform::Knoop* hoek = v.waarneming(pijp, "|3.04  |");
  ASSERT_TRUE(hoek);
  frm_waar_data* w = v.openen(hoek);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Label4->text().toStdString().substr(0, 4), "BAJC");
  EXPECT_TRUE(w->Frame3->isVisible());
  EXPECT_TRUE(w->Frame10->isVisible());
  EXPECT_EQ(Module1::bijsnijden(t(w->Text101)), "315");
  // Laser dots 20 apart; joint edges 8 apart (12 mm), then 2 apart (3 mm) on the opposite side.
  w->Image1_MouseUp(2, 10, 10);
  w->Image1_MouseUp(2, 30, 10);
  // Button 2 marked the laser dots, button 1 marks the joint edges. If 8 units are 12 mm, a unit
  // is 1.5 mm, so the 20 units between the dots stand for 30 mm.
  w->Image1_MouseUp(1, 10, 20);
  w->Image1_MouseUp(1, 18, 20);
  w->Label13_Click();
  EXPECT_EQ(t(w->Text14), "12");
  w->Image1_MouseUp(1, 10, 20);
  w->Image1_MouseUp(1, 12, 20);
  w->Label12_Click();
  EXPECT_EQ(t(w->Text13), "3");
  EXPECT_EQ(t(w->Text12), " 1.6");  // atan(9 / 315) = 1.64°
  EXPECT_EQ(t(w->Text1[4]), " 1.6");
  // Dots never marked: the message, no width.
  v.o.dialogs().getoond.clear();
  w->Image1_MouseUp(2, 30, 10);
  w->Command7_Click();
  ASSERT_FALSE(v.o.dialogs().getoond.empty());
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, "Laserputjes invullen");
  EXPECT_EQ(t(w->Text3), "");
  w->hide();
}

TEST(BeeldmetingVenster, TwoClicksClassAndReplayAnOpenJoint) {
  Venster v;
  platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "hoogtekop", "100");
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = venstertest::nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w);
  w->code_intypen("BAJA");
  ASSERT_TRUE(w->Frame4->isVisible());
  EXPECT_EQ(Module1::bijsnijden(t(w->Text101)), "315");
  EXPECT_EQ(t(w->Text105), "AX");
  // Never calibrated: 35, 35 and 45; 212 mm from the lens to the wall.
  EXPECT_EQ(t(w->Text1012), "35");
  EXPECT_EQ(t(w->Text106), "45");
  EXPECT_EQ(t(w->Text102), "212");
  w->Image1_MouseUp(1, 10, 10);
  w->Image1_MouseUp(1, 10, 38.9);  // 28.9 units: 35.0 mm, class 3 of 0/10/30/40/60
  EXPECT_EQ(t(w->Text1013), "35");
  // 35 lies between 30 and 40, the third step of the bounds, hence class 3; that digit is then
  // added to the code as BAJA3.
  EXPECT_EQ(t(w->Text107), "3");
  EXPECT_EQ(w->Label4->text().toStdString(), "BAJA3");
  EXPECT_EQ(t(w->Text1[4]), "35");
  EXPECT_EQ(t(w->Text1[5]), "");
  // The same click twice: width 0, class 1, no crash.
  w->Image1_MouseUp(1, 10, 38.9);
  // This third click is measured from the second one at the same spot, so the distance is 0.
  EXPECT_EQ(t(w->Text1013), "0");
  w->hide();
}

TEST(BeeldmetingVenster, DiameterToThePipeRecordChangesOnlyHeightAndWidth) {
  // The first two cases must write the line, even with geen_schrijfbewerkingen set. The other
  // three must leave both the file and the tree row as they were.
  enum class Geval { schrijven, geen_schrijfbewerkingen, put, gewijzigd, cd };
  for (Geval g : {Geval::schrijven, Geval::geen_schrijfbewerkingen, Geval::put, Geval::gewijzigd, Geval::cd}) {
    Venster v;
    testsupport::programmameldingen_laden();
    // The measurement needs a complete table; without one the menu action only gives a message.
    diameter_gekalibreerd();
    // Set in every round, so the value of the case before does not carry over.
    Module1::state().geen_schrijfbewerkingen = g == Geval::geen_schrijfbewerkingen;
    platform::Knoop* ouder = g == Geval::put ? v.rij("*PUT") : v.rij("*RIOO|2200231");
    ASSERT_TRUE(ouder);
    platform::Knoop* k = v.waarneming(ouder, "*WAAR");
    ASSERT_TRUE(k);
    frm_waar_data* w = v.openen(k);
    ASSERT_TRUE(w);
    w->menubalk->findChild<QAction*>("mnu_meting_diameter")->trigger();
    ASSERT_TRUE(w->Frame12->isVisible());
    // The stored spacings of the 300 and 350 mm rows: 600 high, 700 wide.
    const double s300 = 33.33, s350 = 28.57;
    // Each button takes the distance in one direction. Buttons 0 and 2 add up to the height, 300 +
    // 300 = 600, and buttons 1 and 3 to the width, 350 + 350 = 700.
    for (auto [knop, s] : {std::pair{0, s300}, std::pair{1, s350}, std::pair{2, s300}, std::pair{3, s350}}) {
      puntjes(w, s);
      w->Command12[static_cast<size_t>(knop)]->click();
    }
    EXPECT_EQ(t(w->Text23[0]), "600");
    EXPECT_EQ(t(w->Text23[1]), "700");
    EXPECT_EQ(t(w->Text19[1]), "700");
    if (g != Geval::put) {
      EXPECT_EQ(t(w->Text26[0]), "5");  // 600 against the pipe's 315
    }
    std::string bestand = testsupport::lees_bestand(v.pad);
    // The tree row still holds the line as it was loaded, so one other byte on disk is enough to
    // make the two differ and stop the write.
    if (g == Geval::gewijzigd) {
      bestand[bestand.find("*RIOO|2200231") + 40] = 'X';  // the line changed by someone else
      testsupport::schrijf_bestand(v.pad, bestand);
    } else if (g == Geval::cd) {
      platform::schijf_gegevens_instellen([](const std::string&) { return platform::SchijfGegevens{platform::schijf_cdrom, "CD", "/"}; });
    }
    const std::string cel = ouder->Cells(1000);
    v.o.dialogs().getoond.clear();
    w->Command18->click();
    // Removes the pretended CD drive before the next case opens its window.
    platform::schijf_gegevens_instellen(nullptr);
    const std::string na = testsupport::lees_bestand(v.pad);
    if (g == Geval::schrijven || g == Geval::geen_schrijfbewerkingen) {
      auto voor = velden(bestand, "*RIOO|2200231"), nu = velden(na, "*RIOO|2200231");
      // The line's fields count from the one after its tag.
      EXPECT_EQ(nu[27], " 600");
      EXPECT_EQ(nu[28], " 700");
      // With the two expected changes copied over, one comparison proves that all other fields are
      // untouched.
      voor[27] = nu[27], voor[28] = nu[28];
      EXPECT_EQ(voor, nu);
      // The size may not change: the new values fill the same width as the old ones, so later
      // lines keep their place.
      EXPECT_EQ(na.size(), bestand.size());
      // Column 1000 holds a key followed by the line. What comes after the key must be in the
      // file, so that row and file still agree.
      EXPECT_NE(na.find(ouder->Cells(1000).substr(Module1::kSleutelLengte)), std::string::npos);
      EXPECT_NE(ouder->Cells(1000), cel);
    } else {
      EXPECT_EQ(na, bestand) << static_cast<int>(g);
      EXPECT_EQ(ouder->Cells(1000), cel);
      ASSERT_FALSE(v.o.dialogs().getoond.empty());
      if (g == Geval::put) {
        EXPECT_EQ(v.o.dialogs().getoond.back().tekst, "Alleen onder een streng");
      } else if (g == Geval::cd) {
        EXPECT_EQ(v.o.dialogs().getoond.back().tekst, "Niet vanaf CD/DVD");
      }
    }
    w->hide();
  }
}

TEST(BeeldmetingVenster, CalibrationStoresEighteenValuesAndAnUnmeasuredRowStopsTheMeasurement) {
  Venster v;
  testsupport::programmameldingen_laden();
  platform::Knoop* k = v.waarneming(v.rij("*RIOO|2200231"), "*WAAR");
  frm_waar_data* w = v.openen(k);
  ASSERT_TRUE(w);
  w->menubalk->findChild<QAction*>("mnu_calibreer")->trigger();
  ASSERT_TRUE(w->Frame11->isVisible());
  w->Check2->setChecked(true);
  w->Check3->setChecked(true);
  EXPECT_TRUE(w->Frame17->isVisible());
  const auto& d = Module1::diameter_afstanden();
  for (size_t i = 0; i < d.size(); ++i) {
    // The button that ends the calibration stays hidden until the last row has been measured.
    EXPECT_FALSE(w->Command11[0]->isVisible());
    w->Image1_MouseUp(1, 10, 10);
    w->Image1_MouseUp(1, 10 + 10000 / d[i], 10);
    w->Text18->setText(QString::number(d[i] * 1.02));  // within 5 % of the row
    w->Command17->click();
  }
  EXPECT_TRUE(w->Command11[0]->isVisible());
  w->Command11[0]->click();
  EXPECT_FALSE(w->Frame11->isVisible());
  const auto s = Module1::diameter_ijking_lezen();
  EXPECT_TRUE(Module1::volledig_gekalibreerd(s));
  // The typed distances were 2 % off, yet each spacing landed in its own row: 10000 / 100 = 100 in
  // the first and 10000 / 2000 = 5 in the last.
  EXPECT_NEAR(s[0], 100, 0.01);
  EXPECT_NEAR(s[17], 5, 0.01);
  // A distance that matches no row stores nothing.
  platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "dia_ijk4", "999");
  v.o.dialogs().getoond.clear();
  // One setting overwritten with 999 is enough to make the table count as incomplete, although the
  // other rows were measured.
  w->menubalk->findChild<QAction*>("mnu_meting_diameter")->trigger();
  ASSERT_FALSE(v.o.dialogs().getoond.empty());
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, "Diameter meting is nog niet (volledig) gecalibreerd. Eerst uitvoeren");
  w->hide();
}

}  // namespace

namespace {

TEST(BeeldmetingVenster, LensHeightFromTheWheelSetFrameAndAMissingLiftTable) {
  Venster v;
  platform::Knoop* nieuw = nullptr;
  frm_waar_data* w = venstertest::nieuwe_waarneming(v, nieuw);
  ASSERT_TRUE(w);
  w->code_intypen("BAJA");
  ASSERT_TRUE(w->Frame4->isVisible());
  // The Kavu-type frame: wheels 108 at lift position 2 (130 mm) in a 315 pipe (the 400 row).
  Module1::state().de_type = 3;
  Module1::wielopties_opslaan(1, 2);
  w->Command108->click();
  ASSERT_TRUE(w->Frame6->isVisible());
  EXPECT_EQ(t(w->Text9), "139.21");
  // Carries the computed height over to the panel's Text104 and closes the frame.
  w->Command5->click();
  EXPECT_FALSE(w->Frame6->isVisible());
  EXPECT_EQ(t(w->Text104), "139.21");
  // The Tolm-type frame without its table: the file and the count are named, the frame stays
  // and no height reaches the panel.
  Module1::state().de_type = 4;
  v.o.dialogs().getoond.clear();
  w->Command108->click();
  ASSERT_FALSE(v.o.dialogs().getoond.empty());
  const std::string melding = v.o.dialogs().getoond.back().tekst;
  EXPECT_NE(melding.find("liftakk.csv"), std::string::npos) << melding;
  EXPECT_NE(melding.find("0 / 468"), std::string::npos) << melding;
  EXPECT_TRUE(w->Frame103->isVisible());
  w->Option101[1]->click();
  // Without the table there is no height to carry over, so the button answers with message 20 and
  // Text104 keeps the 139.21 of the first frame.
  w->Command1011->click();
  EXPECT_EQ(v.o.dialogs().getoond.back().tekst, Module1::melding(20));
  EXPECT_TRUE(w->Frame103->isVisible());
  EXPECT_EQ(t(w->Text104), "139.21");
  w->hide();
}

}  // namespace
