#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "platform/tekenvlak.h"
#include "slope/helling.h"
#include "slope/proef.h"

namespace {

using slope::Helling;

constexpr QRgb kDonkerblauw = 0x000080;

// The columns of the image that hold a pixel of the joint lines' colour.
std::set<int> voegkolommen(platform::Beeldvlak& vlak) {
  std::set<int> uit;
  const QImage& b = vlak.beeld();
  for (int x = 0; x < b.width(); ++x)
    for (int y = 0; y < b.height(); ++y)
      if ((b.pixel(x, y) & 0xFFFFFF) == kDonkerblauw) {
        uit.insert(x);
        break;
      }
  return uit;
}

// A measurement of `lengte` m with samples every 0.1 m on a surface, the lines' scale given.
struct Voegen {
  testsupport::Omgeving omg;
  platform::Beeldvlak vlak{800, 400};
  Helling h;
  explicit Voegen(double lengte, double schaal_x, double verschuiving, const std::string& buislengte) {
    std::vector<std::pair<double, double>> rijen;
    for (int i = 1; i <= static_cast<int>(std::lround(lengte * 10)); ++i) rijen.push_back({i / 10.0, 0});
    proef::monsters(h, rijen);
    h.meetlengte = lengte;
    h.schaal_x = schaal_x;
    h.voeglijn_verschuiving = verschuiving;
    h.Text1 = buislengte;
    h.Text11 = "0.05";
    h.Check1 = true;
    h.uitvoer_object = &vlak;
    h.uitvoer_doel = "scherm1";
  }
};

TEST(Voeglijnen, WhereTheLinesStandAndHowMany) {
  struct Geval {
    double lengte, schaal_x, verschuiving;
    std::string buislengte;
    double nieuwe_verschuiving, eerste;
    std::size_t aantal;
  };
  const std::vector<Geval> gevallen = {
      {11, 30, 0, "2.4", 50, 122, 6},     // 11 / 2.4 = 4.58: 4 whole, + 2
      {11, 30, 70, "2.4", 48, 120, 6},    // 120 passes a section (72) and wraps to 48
      {5, 30, 0, "0", 20, 50, 7},         // a length of 0 counts as 1 m; 50 passes 30 and wraps
      {5, 30, 0, "buis", 20, 50, 7},      // and so does no number
      {1, 100, 0, "2.4", 50, 290, 2},     // sections longer than the pipe: the two after it
  };
  for (const auto& g : gevallen) {
    Voegen v(g.lengte, g.schaal_x, g.verschuiving, g.buislengte);
    v.h.buisstrepen();
    SCOPED_TRACE(g.buislengte + " from " + std::to_string(g.verschuiving));
    EXPECT_DOUBLE_EQ(v.h.voeglijn_verschuiving, g.nieuwe_verschuiving);
    const auto posities = v.h.voeglijn_posities(v.h.sectielengte());
    ASSERT_EQ(posities.size(), g.aantal);
    EXPECT_DOUBLE_EQ(posities[0], g.eerste);
    // every line on the surface, in dark blue, one column each where they are apart
    const auto kolommen = voegkolommen(v.vlak);
    for (double x : posities)
      if (x / 15 < 800) {
        EXPECT_TRUE(kolommen.count(static_cast<int>(x / 15)) || kolommen.count(static_cast<int>(x / 15) + 1)) << x;
      }
  }
}

TEST(Voeglijnen, UntickedNothingIsDrawnAndThePatternStays) {
  Voegen v(11, 30, 70, "2.4");
  v.h.Check1 = false;
  v.h.buisstrepen();
  EXPECT_DOUBLE_EQ(v.h.voeglijn_verschuiving, 70);
  EXPECT_TRUE(voegkolommen(v.vlak).empty());
}

TEST(Voeglijnen, TheAngleIsTakenUnderTheDrawnJoint) {
  // The joints at 1, 2, 3, ... m of the axis; the bottom bends upwards at 3 m.
  auto meting = [](const std::vector<std::pair<double, double>>& rijen, double lengte) {
    Helling h;
    proef::monsters(h, rijen);
    h.meetlengte = lengte;
    h.schaal_x = 100;
    h.linker_marge = 0;
    h.voeglijn_verschuiving = 0;
    return h;
  };
  std::vector<std::pair<double, double>> knik, recht;
  for (int i = 1; i <= 100; ++i) {
    knik.push_back({i / 10.0, i / 10.0 > 3 ? 2.0 : 0.0});
    recht.push_back({i / 10.0, 1.5});
  }
  {
    const auto hoeken = meting(knik, 10).voeghoeken(1);
    ASSERT_EQ(hoeken.size(), 12u);
    // atan(0.02) in degrees, to hundredths; the mirrored place (7 m) stays straight, and so do the
    // joints at and beyond the ends of the measurement
    EXPECT_DOUBLE_EQ(hoeken[2], 1.15);
    for (std::size_t k = 0; k < hoeken.size(); ++k)
      if (k != 2) {
        EXPECT_DOUBLE_EQ(hoeken[k], 0) << k + 1;
      }
  }
  for (const auto& h : {meting(recht, 10), meting({{0.1, 3}, {0.2, -4}}, 10)})
    for (double a : h.voeghoeken(1)) EXPECT_DOUBLE_EQ(a, 0);
}

}  // namespace
