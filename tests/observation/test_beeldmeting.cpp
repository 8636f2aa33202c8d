/*
 * Checks the measuring arithmetic of the camera picture: distance to the pipe wall, joint width,
 * class limits, laser width, diameters and lens height. Most tests pass plain numbers or structs
 * in and compare the returned value, so they need no order among themselves. Calibration and
 * box-number tests go through stored settings and the shared state instead, and open a
 * testsupport::Omgeving first. Several expectations are written as the formula itself, because the
 * result is cut to one decimal or depends on a rounded table value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/module1.h"
#include "observation/beeldmeting.h"
#include "observation/codepaneel.h"
#include "observation/wielstellen.h"
#include "platform/settings.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Distances come out in pipe radii, not millimetres. With the pivot at 0.5, looking up leaves 1 -
// 0.5 = 0.5, looking down 1 + 0.5 = 1.5, and sideways the half chord sqrt(1 - 0.25).
TEST(Beeldmeting, WallDistanceByClosedFormsAndWalk) {
  // Pivot 0.5 radii above the axis.
  struct Geval {
    double graden, verwacht;
  };
  // Full turns and negative turns are in the list because the closed forms must also be chosen for
  // angles outside 0 to 360.
  const std::vector<Geval> gevallen = {
      {0, 0.5}, {360, 0.5}, {180, 1.5}, {90, std::sqrt(0.75)}, {270, std::sqrt(0.75)}, {-360, 0.5}, {720, 0.5}};
  for (const auto& g : gevallen)
    EXPECT_NEAR(Module1::wandafstand_stralen(0.5, g.graden * kPi / 180), g.verwacht, 1e-9) << g.graden;
  // 45°: the walk meets the wall where x² + (0.5 + x)² = 1, x ≈ 0.41; the 0.01 grid gives x = 0.41.
  EXPECT_NEAR(Module1::wandafstand_stralen(0.5, kPi / 4), std::sqrt(2.0) * 0.41, 1e-9);
  // Downwards the equation is x² + (x - 0.5)² = 1, so x is about 0.911 and the grid gives 0.91.
  // The exact root would miss the 1e-9 tolerance.
  EXPECT_NEAR(Module1::wandafstand_stralen(0.5, 5 * kPi / 4), std::sqrt(2.0) * 0.91, 1e-9);
}

// The width is meting / ijking * tot_wand / 100 * 20. Here the wall is 400 / 2 + 100 - 45 = 255 mm
// from the lens and the two readings are equal, which leaves 255 / 100 * 20 = 51.
TEST(Beeldmeting, JointWidthFromTheSingleReading) {
  Module1::Voegmeting m;
  m.diameter = 400;
  m.kop_mm = 100;  // 100 mm below the axis, looking up: 300 mm to the wall
  m.meting = 35;
  m.ijking = 35;
  m.draaipunt_lens = 45;
  auto u = Module1::voegwijdte_rekenen(m);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->tot_wand, 255);
  EXPECT_DOUBLE_EQ(u->voegwijdte, 51);  // 20 mm at 100 mm seen at 255 mm
  // One decimal, rounded down: 12.37 → 12.3.
  m.meting = 12.37 * 35 / 51;
  EXPECT_DOUBLE_EQ(Module1::voegwijdte_rekenen(m)->voegwijdte, 12.3);
  // A reading of 0 counts as 35; "Tot wand" fixed by the user stays.
  m.ijking = 0;
  m.meting = 35;
  // The fixed 100 replaces the 255 that the geometry would give, so the width falls to 35 / 35 *
  // 100 / 100 * 20 = 20.
  m.tot_wand_vast = 100;
  u = Module1::voegwijdte_rekenen(m);
  EXPECT_EQ(u->ijking, 35);
  EXPECT_EQ(u->tot_wand, 100);
  EXPECT_DOUBLE_EQ(u->voegwijdte, 20);
  // No clicks: width 0. Pivot on the axis or no diameter: nothing at all.
  m.meting = 0;
  // No reading is still a result, with width 0; only missing geometry gives an empty optional,
  // even though tot_wand_vast is still 100 here.
  EXPECT_EQ(Module1::voegwijdte_rekenen(m)->voegwijdte, 0);
  m.kop_mm = 0;
  EXPECT_FALSE(Module1::voegwijdte_rekenen(m));
  // Put back first, so that the diameter alone causes the next empty result.
  m.kop_mm = 100;
  m.diameter = 0;
  EXPECT_FALSE(Module1::voegwijdte_rekenen(m));
}

TEST(Beeldmeting, CalibrationTableLastCompleteBlockAndLimits) {
  testsupport::programmameldingen_laden();
  // One block has 19 rows, from 100 to 1000 mm in steps of 50, with a size that falls as 1000 /
  // distance. The factor makes the blocks distinguishable: row 0 is 10 in the first and 20 in the
  // second.
  auto blok = [](double schaal) {
    std::string s;
    for (int i = 0; i < 19; ++i) s += std::to_string(100 + 50 * i) + "\t" + std::to_string(schaal * 1000 / (100 + 50 * i)) + "\r\n";
    return s;
  };
  // Header, heading, a first block, the block that counts, and a short one.
  const std::string inhoud = "Referentie\t20\r\nAfstand\tGrootte\r\n" + blok(1) + blok(2) + "100\t5\r\n";
  const auto t = Module1::voegijktabel_lezen(inhoud);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->referentie, 20);
  // 20 proves the second block was taken: the first would give 10, and the single trailing row 5.
  EXPECT_DOUBLE_EQ(t->rijen[0].second, 20);
  // One row does not make a block, so there is no table at all.
  EXPECT_FALSE(Module1::voegijktabel_lezen("Referentie\t20\r\nx\r\n100\t5\r\n"));

  Module1::Voegmeting m;
  // The struct holds a plain pointer to the table, so t has to outlive m.
  m.diameter = 1000, m.kop_mm = 200, m.meting = 10, m.ijking = 35, m.draaipunt_lens = 0, m.tabel = &*t;
  // 700 mm to the wall: exactly row 12 (size 2000/700); the reference scales linearly.
  auto u = Module1::voegwijdte_rekenen(m);
  EXPECT_EQ(u->tot_wand, 700);
  EXPECT_TRUE(u->melding.empty());
  // The expectation reads the size back from the table, as std::to_string keeps six decimals. Row
  // 12 holds 2.857143 instead of 2000/700, so 2000 / 2.857143 is 699.99997 and the width is cut to
  // 69.9, not 70.
  EXPECT_DOUBLE_EQ(u->voegwijdte, std::floor(10 * 20 * 10 / t->rijen[12].second + 1e-9) / 10);
  // Below row 0: the reading formula, with the message.
  m.draaipunt_lens = 650;  // 50 mm to the wall
  u = Module1::voegwijdte_rekenen(m);
  EXPECT_EQ(u->melding, "Geen meting mogelijk. Afstand tot buiswand is kleiner dan:  100");
  // 10 / 35 * 50 / 100 * 20 is 2.857, cut to 2.8. The message does not suppress the width.
  EXPECT_DOUBLE_EQ(u->voegwijdte, std::floor(10 * 10.0 / 35 * 50 / 100 * 20) / 10);
  // Beyond row 17.
  m.diameter = 4000, m.kop_mm = 1000, m.draaipunt_lens = 0;
  u = Module1::voegwijdte_rekenen(m);
  EXPECT_EQ(u->melding, "Geen meting mogelijk. Afstand tot buiswand is groter dan:  950");
  EXPECT_TRUE(std::isfinite(u->voegwijdte));
}

// Head positions are millimetres from the axis, negative above it, and a button moves 10. From
// -195 in a 400 pipe the step up would reach -205, past the wall at -200, so the head comes out at
// +200.
TEST(Beeldmeting, HeadButtonsWrapAndClockHour) {
  EXPECT_EQ(Module1::kop_op(-195, 400), 200);    // past the top wall: the bottom
  EXPECT_EQ(Module1::kop_neer(195, 400), -200);  // past the bottom wall: the top
  EXPECT_EQ(Module1::kop_op(0, 400), -10);
  EXPECT_EQ(Module1::lens_boven_bodem(-10, 400), 210);
  // Written as a subtraction because the comparison is exact and 139.21 has no exact binary form.
  EXPECT_EQ(Module1::kop_uit_lenshoogte(139.21, 400), 200 - 139.21);
  EXPECT_EQ(Module1::kop_uur(0, true), 12);
  EXPECT_EQ(Module1::kop_uur(kPi / 6, true), 1);
  // 180° + 18° is 6.6 hours: the flag true gives the nearest hour, 7, and false gives 6.
  EXPECT_EQ(Module1::kop_uur(kPi + kPi / 6 * 0.6, true), 7);
  EXPECT_EQ(Module1::kop_uur(kPi + kPi / 6 * 0.6, false), 6);
  EXPECT_EQ(Module1::kop_uur(-kPi / 2, true), 9);
}

TEST(Beeldmeting, StoredCalibrationAndHeadSettings) {
  testsupport::Omgeving o;
  const auto nooit = Module1::leesijkingin();
  EXPECT_EQ(nooit.ijking, 35);
  EXPECT_EQ(nooit.draaipunt_lens, 45);
  // The caller receives the default 35 while the setting itself reads 0.
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "ijking_vorig"), "0");
  // Storing 1 keeps the next read from falling back to the default 35.
  Module1::ijking_opslaan(0, 50);  // a reading of 0 is stored as 1
  EXPECT_EQ(Module1::leesijkingin().ijking, 1);
  Module1::state().decimaalteken = ",";
  Module1::ijking_opslaan(12.5, 50);
  // The store holds the number with the user's decimal sign, and reading it back under the same
  // sign must restore 12.5.
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "ijking_vorig"), "12,5");
  EXPECT_EQ(Module1::leesijkingin().ijking, 12.5);
  platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "hoogtekop", "abc");
  EXPECT_EQ(Module1::hoogtekop_lezen(), 0);
}

// The five numbers are the lower limits of classes 1 to 5. The diameters sit on both sides of a
// step: 250 still has the small limits, 251 the next ones.
TEST(Beeldmeting, ClassLimitsByMaterialJointAndDiameter) {
  using K = Module1::Klassegrenzen;
  EXPECT_EQ(Module1::klassegrenzen("AX", "B", 250), (K{0, 10, 20, 30, 50}));
  EXPECT_EQ(Module1::klassegrenzen("AX", "B", 251), (K{0, 10, 30, 40, 60}));
  EXPECT_EQ(Module1::klassegrenzen("AG", "A", 720), (K{0, 5, 10, 20, 30}));
  EXPECT_EQ(Module1::grenzen_voor_limieten("AG", "A", 720), (K{0, 5, 10, 20, 30}));
  EXPECT_EQ(Module1::klassegrenzen("AH", "A", 650), (K{0, 5, 20, 30, 40}));
  // The two functions agree for AG at 720 but not for AH at 650, where class 3 starts at 10 here
  // and at 20 in klassegrenzen. One cannot stand in for the other.
  EXPECT_EQ(Module1::grenzen_voor_limieten("AH", "A", 650), (K{0, 5, 10, 20, 30}));
  EXPECT_EQ(Module1::klassegrenzen("AG", "B", 399.5), (K{0, 20, 30, 50, 70}));
  EXPECT_EQ(Module1::klassegrenzen("AG", "B", 500), (K{0, 20, 40, 60, 80}));
  EXPECT_EQ(Module1::klassegrenzen("AG", "B", 1600), (K{0, 20, 40, 65, 90}));
  EXPECT_FALSE(Module1::klassegrenzen("ag", "A", 400));  // case matters
  struct Geval {
    const char* materiaal;
    double diameter, breedte;
    const char* klasse;
  };
  // A limit belongs to the class it opens: with 0, 10, 30, 40, 60 a width of 29.9 is class 2 and
  // 30.0 class 3. Negative widths fall into class 1, and an unknown material gives an empty class.
  const std::vector<Geval> gevallen = {
      {"AX", 300, 29.9, "2"}, {"AX", 300, 30.0, "3"}, {"AX", 300, 0, "1"},  {"AX", 300, 9.95, "1"},
      {"AX", 300, 60, "5"},   {"AX", 315, 59.9, "4"}, {"XY", 300, 5, ""},   {"AX", 300, -1, "1"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Module1::klassezoek(g.materiaal, "B", g.diameter, g.breedte), g.klasse) << g.breedte;
  using P = std::pair<std::string, std::string>;
  // The pair runs from the class's own limit to that of the next class. Class 5 has no next one
  // and ends at 1000.
  EXPECT_EQ(Module1::BAJA_grenzen_zoeken("AX", "400", "B", "BAJA5"), (P{"70", "1000"}));
  EXPECT_EQ(Module1::BAJA_grenzen_zoeken("AX", "400", "B", "BAJA2"), (P{"10", "30"}));
  EXPECT_EQ(Module1::BAJA_grenzen_zoeken("AG", "650", "A", "BAJA3"), (P{"10", "20"}));
  // Without a class digit after the code there is no row to choose.
  EXPECT_FALSE(Module1::BAJA_grenzen_zoeken("AX", "400", "B", "BAJA"));
  EXPECT_FALSE(Module1::BAJA_grenzen_zoeken("XY", "400", "B", "BAJA1"));
  EXPECT_EQ(Module1::BAJA_grenzen_zoeken("AG", "850", "B", "BAJA4"), (P{"65", "90"}));
}

TEST(Beeldmeting, WidthAndClassRouting) {
  Module1::Routeringsinvoer in;
  in.breedte = "37.4";
  in.waarnemingscode = "BCA";
  auto r = Module1::voegwijdte_routeren(in);
  // For this code the width goes into both quantities, rounded down to tens: 37.4 becomes 30.
  EXPECT_EQ(r.kwan1, "30");
  EXPECT_EQ(r.kwan2, "30");
  EXPECT_FALSE(r.meetwaarde1);

  in.waarnemingscode = "BDBA";
  in.kar3 = "L";
  r = Module1::voegwijdte_routeren(in);
  EXPECT_EQ(r.opmerking, "Meetwaarde: 37.4 mm");
  in.kar3 = "";
  EXPECT_FALSE(Module1::voegwijdte_routeren(in).opmerking);

  in.waarnemingscode = "BAJA";
  in.label4 = "BAJA";
  in.klasse = "3";
  r = Module1::voegwijdte_routeren(in);
  EXPECT_EQ(r.code, "BAJA3");
  EXPECT_EQ(r.meetwaarde1, "37.4");
  EXPECT_EQ(r.meetwaarde2, "");
  EXPECT_TRUE(r.focus_boom);
  // Under this system the width goes to kwan1 as well and the code stays unset, where system 0 put
  // the class into it.
  in.inspectiesysteem = 1;
  r = Module1::voegwijdte_routeren(in);
  EXPECT_FALSE(r.code);
  EXPECT_EQ(r.kwan1, "37.4");
  EXPECT_EQ(r.meetwaarde1, "37.4");
  in.klasse = "";
  EXPECT_FALSE(Module1::voegwijdte_routeren(in).meetwaarde1);
  EXPECT_FALSE(Module1::klasse_routeren(in).meetwaarde1);
  in.klasse = "5";
  // The system is still 1: unlike voegwijdte_routeren, klasse_routeren does set the code here.
  EXPECT_EQ(Module1::klasse_routeren(in).code, "BAJA5");
  in.label4 = "BAJC";
  EXPECT_FALSE(Module1::klasse_routeren(in).code);
}

TEST(Beeldmeting, LaserWidthAndAngle) {
  using P = Module1::Punt;
  // The reference pair is 20 apart and stands for 30 mm, the measured pair is 5 apart: 5 * 30 / 20
  // = 7.5, cut to 7.
  EXPECT_EQ(Module1::laser_voegwijdte({0, 0}, {20, 0}, {1, 1}, {1, 6}, 30), 7);
  // Coinciding reference points give no scale, so there is no width.
  EXPECT_FALSE(Module1::laser_voegwijdte({3, 3}, {3, 3}, P{}, P{1, 1}, 30));
  EXPECT_EQ(Module1::hoek_tekst(12, 5, 400), " 1");
  // Swapping the two heights gives the same text: the sign of the slope is dropped.
  EXPECT_EQ(Module1::hoek_tekst(5, 12, 400), " 1");
  EXPECT_EQ(Module1::hoek_tekst(7, 7, 400), " 0");
  EXPECT_EQ(Module1::hoek_tekst(40, 5, 400), " 5");   // 5.0003°
  EXPECT_EQ(Module1::hoek_tekst(12, 5, 0), "");
  const auto corner = Module1::beeld_eenheden(400, 300, 400);
  // Both axes are divided by the width, so 300 of 400 becomes 75 and the picture keeps its
  // proportions.
  EXPECT_EQ(corner, std::make_pair(100.0, 75.0));
  EXPECT_EQ(Module1::beeld_eenheden(1, 1, 0), std::make_pair(0.0, 0.0));
}

// A made-up calibration in which the spacing falls as the distance grows, from 100 at 100 mm to 5
// at 2000 mm.
std::array<double, Module1::kDiameterRijen> tabel() {
  std::array<double, Module1::kDiameterRijen> s{};
  for (int i = 0; i < Module1::kDiameterRijen; ++i) s[i] = 10000 / Module1::diameter_afstanden()[i];
  return s;
}

TEST(Beeldmeting, DiameterTableInterpolationAndWarnings) {
  const auto s = tabel();
  EXPECT_EQ(Module1::diameter_afstanden()[14], 800);
  EXPECT_EQ(Module1::diameter_afstanden()[17], 2000);
  auto u = Module1::diameter_afstand(s, s[5]);
  EXPECT_NEAR(u.afstand, 350, 1e-9);  // equal to a row's spacing: that row
  EXPECT_TRUE(u.waarschuwing.empty());
  u = Module1::diameter_afstand(s, (s[5] + s[6]) / 2);
  // Halfway between the spacings of rows 5 and 6 lies halfway between 350 and 400 mm: the
  // interpolation is linear.
  EXPECT_NEAR(u.afstand, 375, 1e-9);
  u = Module1::diameter_afstand(s, 200);
  EXPECT_EQ(u.waarschuwing, "Te dicht bij wand; merting minder betrouwbaar");
  // A spacing above row 0 extends the line through rows 0 and 1. Here that runs to about -50 mm,
  // accompanied by the warning.
  EXPECT_NEAR(u.afstand, 100 + 50 * (200 - 100) / (s[1] - s[0]), 1e-9);
  u = Module1::diameter_afstand(s, 2);
  EXPECT_EQ(u.waarschuwing, "Te ver van wand; meting minder betrouwbaar");
  EXPECT_GT(u.afstand, 2000);
  // Spacings that do not fall: finite distances, no division by zero.
  std::array<double, Module1::kDiameterRijen> vlak{};
  vlak.fill(5);
  for (double x : {1.0, 5.0, 9.0}) EXPECT_TRUE(std::isfinite(Module1::diameter_afstand(vlak, x).afstand));
  // A distance near a row counts as that row: 104 for 100, 1960 for 2000. 1200 is near none.
  EXPECT_EQ(Module1::kalibratie_rij(104), 0);
  EXPECT_EQ(Module1::kalibratie_rij(1960), 17);
  EXPECT_FALSE(Module1::kalibratie_rij(1200));
}

TEST(Beeldmeting, CalibrationStoreOfTheDiameterTable) {
  testsupport::Omgeving o;
  auto s = Module1::diameter_ijking_lezen();
  EXPECT_FALSE(Module1::volledig_gekalibreerd(s));
  s = tabel();
  Module1::diameter_ijking_opslaan(s);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "dia_ijk0"), "100.00");
  EXPECT_TRUE(Module1::volledig_gekalibreerd(Module1::diameter_ijking_lezen()));
  // One unreadable cell is enough to make the whole table incomplete.
  platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "dia_ijk7", "x");
  EXPECT_FALSE(Module1::volledig_gekalibreerd(Module1::diameter_ijking_lezen()));
}

TEST(Beeldmeting, DiametersDeformationAndRadialClass) {
  // Opposite radii are added: 300 + 310 = 610 and 290 + 300 = 590. Both are 10 off 600, or 1.67 %,
  // which is shown cut to 1.
  auto d = Module1::diameter_berekenen(300, 290, 310, 300, 600, 600);
  EXPECT_EQ(d[0].diameter, "610");
  EXPECT_EQ(d[0].klasse, "2");
  EXPECT_EQ(d[0].procent, " 1 %");
  EXPECT_TRUE(d[0].rood);
  EXPECT_EQ(d[1].diameter, "590");
  EXPECT_EQ(d[1].klasse, "2");
  EXPECT_EQ(d[1].procent, " 1 %");
  EXPECT_FALSE(d[1].rood);
  d = Module1::diameter_berekenen(300, 200, 300, 300, 600, 0);  // r3 200, r9 300; no width
  EXPECT_EQ(d[0].diameter, Module1::kUitMidden);
  EXPECT_EQ(d[0].klasse, "");
  EXPECT_EQ(d[0].record, 0);
  // The pair r3 and r9 still yields 200 + 300 = 500, but without a width to compare with it gets
  // no class.
  EXPECT_EQ(d[1].diameter, "500");
  EXPECT_EQ(d[1].klasse, "");
  d = Module1::diameter_berekenen(0, 0, 0, 0, 600, 600);
  EXPECT_EQ(d[0].diameter, Module1::kUitMidden);
  // Rounding to tens takes a half to the even ten: 60.5 goes to 60 and 59.5 also to 60.
  EXPECT_EQ(Module1::record_diameter("605"), 600);
  EXPECT_EQ(Module1::record_diameter("595"), 600);
  EXPECT_EQ(Module1::record_diameter("Uit midden"), 0);
  EXPECT_EQ(Module1::record_veld("600"), " 600");
  // The field is four positions wide: short numbers are padded on the left, long ones keep their
  // last four digits.
  EXPECT_EQ(Module1::record_veld("12345"), "2345");
  struct Geval {
    double mm;
    const char* klasse;
  };
  // Here 10, 20 and 30 still belong to the lower class, whereas 1 already opens class 2.
  for (const auto& g : std::vector<Geval>{{0.9, "1"}, {1, "2"}, {10, "2"}, {10.5, "3"}, {20, "3"}, {30, "4"}, {30.1, "5"}})
    EXPECT_EQ(Module1::radiaal_klasse(g.mm), g.klasse) << g.mm;
}

TEST(Beeldmeting, LensHeightFromWheelSetsAndLiftTable) {
  testsupport::Omgeving o;
  EXPECT_EQ(Module1::lenshoogte_tekst(400, 1, "130"), "139.21");
  // The half millimetres matter: 249.5 stays in class 0, while 1499.5 is already class 11.
  EXPECT_EQ(Module1::lenshoogte_tekst(350, 1, "130"), "139.21");  // the 400 row
  for (const auto& [d, k] : std::vector<std::pair<double, int>>{
           {249, 0}, {250, 1}, {249.5, 0}, {-5, 0}, {299, 1}, {1249, 9}, {1250, 10}, {1499, 10}, {1500, 11}, {1499.5, 11}})
    EXPECT_EQ(Module1::maatklasse(d), k) << d;
  // Every cell holds its own index, so the height that comes back shows which cell was read.
  std::string inhoud;
  for (int i = 0; i < 78; ++i) {
    for (int j = 0; j < 6; ++j) inhoud += std::to_string(i * 6 + j) + (j < 5 ? "," : "\r\n");
  }
  const auto t = Module1::lifttabel_lezen(inhoud);
  ASSERT_TRUE(t.volledig());
  // Class 1, car 200, high, wheel "Middel": ((1*3+1)*2+1)*6+2.
  EXPECT_EQ(Module1::lift_hoogte(t, 250, 1, 1, 2), 56);
  EXPECT_EQ(Module1::lift_hoogte(t, 250, 0, 1, 2), Module1::lift_hoogte(t, 250, 0, 0, 2));  // car 150 has no lift
  const auto kort = Module1::lifttabel_lezen("1,2,3\r\n4");
  EXPECT_EQ(kort.waarden.size(), 4u);
  // An index past the end of a short table gives 0 instead of reading outside it.
  EXPECT_EQ(Module1::lift_hoogte(kort, 250, 1, 1, 2), 0);
}

TEST(Beeldmeting, BoxNumbersInTheUsersFormat) {
  testsupport::Omgeving o;
  Module1::state().decimaalteken = ",";
  EXPECT_EQ(Module1::vak_getal("12,5"), 12.5);
  EXPECT_EQ(Module1::vak_getal("abc"), 0);
  EXPECT_EQ(Module1::vak_getal(""), 0);
  EXPECT_EQ(Module1::vak_tekst(12.3), "12,3");
  EXPECT_EQ(Module1::vak_tekst(std::nan("")), "0");
  // The point stays although the state asks for a comma, and 12.345 becomes 12.34, not 12.35.
  EXPECT_EQ(Module1::plain_tekst(12.345), "12.34");
}

}  // namespace
