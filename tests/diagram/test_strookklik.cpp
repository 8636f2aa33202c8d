// A click on the strip: the direction turned over, the film time at a distance, the zoom, and
// the camera marker that follows the live distance.
#include "common/testsupport.h"
#include <gtest/gtest.h>

#include <cstdlib>

#include "diagram/strook.h"
#include "diagram/strookklik.h"
#include "diagram/strooksymbolen.h"

namespace {

Module1::Filmpositie rij(double afstand, const std::string& tijd, const std::string& film = "film.mpg") {
  Module1::Filmpositie p;
  p.positie = afstand;
  p.tijd = tijd;
  p.video = film;
  return p;
}

// Writes the image as binary PPM into the folder KAV_TEKENINGEN names, when it names one.
void bewaar_klik(const QImage& beeld, const char* naam) {
  const char* map = std::getenv("KAV_TEKENINGEN");
  if (!map || !*map) return;
  testsupport::beeld_bewaren(beeld, std::string(map) + "/" + naam, "PPM");
}

}  // namespace

TEST(Strookklik, RichtingOmkeren) {
  EXPECT_EQ(diagram::richting_omkeren(" "), "2");
  EXPECT_EQ(diagram::richting_omkeren("1"), "2");
  EXPECT_EQ(diagram::richting_omkeren("2"), "1");
  EXPECT_EQ(diagram::richting_omkeren("x"), "1");
  EXPECT_EQ(diagram::richting_omkeren(std::string(1, '\0')), "1");
  EXPECT_TRUE(diagram::op_richtingpijl(0.95 * 2400, 4500, 2400, 9000));
  EXPECT_FALSE(diagram::op_richtingpijl(0, 4500, 2400, 9000));  // the scanner view's click
  EXPECT_FALSE(diagram::op_richtingpijl(0.95 * 2400, 4000, 2400, 9000));
}

TEST(Strookklik, FilmtijdTussenTweeRijen) {
  std::array<Module1::Filmpositie, 1001> fp{};
  fp[0] = rij(0, "0:00:00");
  fp[1] = rij(10, "0:01:00");
  fp[2] = rij(20, "0:03:00", "tweede.mpg");
  auto f = diagram::filmtijd_zoeken(fp, 15);
  ASSERT_TRUE(f.tijd);
  EXPECT_DOUBLE_EQ(*f.tijd, 120);
  EXPECT_EQ(f.filmpje, "film.mpg");
  EXPECT_DOUBLE_EQ(f.laatst_gelezen, 180);
  // exactly at a row's distance, the next row elsewhere: no time
  EXPECT_FALSE(diagram::filmtijd_zoeken(fp, 10).tijd);
  EXPECT_FALSE(diagram::filmtijd_zoeken(fp, 25).tijd);
  // two rows at one distance: the first one's time
  fp[3] = rij(20, "0:04:00");
  f = diagram::filmtijd_zoeken(fp, 20);
  ASSERT_TRUE(f.tijd);
  EXPECT_DOUBLE_EQ(*f.tijd, 180);
  // an empty table, and a gap after the first rows
  std::array<Module1::Filmpositie, 1001> leeg{};
  EXPECT_FALSE(diagram::filmtijd_zoeken(leeg, 5).tijd);
  fp[5] = rij(100, "1:00:00");
  EXPECT_FALSE(diagram::filmtijd_zoeken(fp, 50).tijd);
  EXPECT_DOUBLE_EQ(Module1::tijd_naar_seconden("1:02:03"), 3723);
  EXPECT_DOUBLE_EQ(Module1::tijd_naar_seconden(""), 0);
}

TEST(Strookklik, Vergroting) {
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(diagram::vergroting_breedte(n), 1024.0 * n);
    EXPECT_DOUBLE_EQ(diagram::vergroting_hoogte(n), 512.0 * n);
  }
}

TEST(Strookklik, CameraVolgtDeAfstand) {
  platform::Beeldvlak v(160, 600, platform::RGB(128, 128, 128));
  const auto m = diagram::RIOOL_tekening(v, diagram::Rioolinvoer{"", "40"});
  auto y = [&](double d) { return m.begin + m.schaal * d; };
  diagram::toestand_inspectie_camera_positie(v, m.breedte, "1", y(30), y(30));
  diagram::toestand_inspectie_camera_positie(v, m.breedte, "1", y(30), y(35));
  EXPECT_EQ(v.DrawWidth, 1);
  EXPECT_EQ(v.FillStyle, 1);
  const QImage& b = v.beeld();
  auto bij = [&](int x, int yy, QRgb k) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (b.pixel(x + dx, yy + dy) == k) return true;
    return false;
  };
  const QRgb zwart = qRgb(0, 0, 0), grijs = qRgb(128, 128, 128);
  EXPECT_TRUE(bij(77, 509, zwart));        // the body's left side, above the camera
  EXPECT_EQ(b.pixel(80, 509), grijs);      // inside the unfilled body
  EXPECT_TRUE(bij(78, 519, zwart));        // the cone below it
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(b.pixel(77 + dx, 437 + dy), grijs);  // the old marker is gone
  bewaar_klik(b, "strook_camera.ppm");

  // direction "2": the body below the camera, the cone opening upwards
  platform::Beeldvlak w(160, 600, platform::RGB(128, 128, 128));
  diagram::toestand_inspectie_camera_positie(w, m.breedte, "2", y(30), y(30));
  EXPECT_TRUE(w.beeld().pixel(77, 451) == zwart || w.beeld().pixel(76, 451) == zwart);
  EXPECT_EQ(w.beeld().pixel(77, 437), grijs);
  // before any outline the marker shrinks to a point
  platform::Beeldvlak p(20, 20, platform::RGB(128, 128, 128));
  diagram::toestand_inspectie_camera_positie(p, 0, "1", 150, 150);
}
