// Panoramic films: the perspective view and the unfolded wall worked out from a wide-angle frame
// (on a drawn test picture of twelve coloured sectors at their clock positions), the viewer's
// value list, and the panoramic viewer on a panoramic test film played to a moment: the unfolded
// strip has each sector at its clock position and follows the film, dragging looks around, the
// wheel zooms, its menu works, and FreeUse leaves nothing behind.
#include <QAction>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/testfilm.h"
#include "platform/media/forms/panoramoviewer.h"
#include "platform/media/media.h"
#include "platform/media/panorama.h"
#include "platform/media/speler.h"

namespace {
using namespace platform::media;
using namespace std::chrono_literals;

QImage testbeeld() {
  QImage b(720, 576, QImage::Format_RGB32);
  b.fill(Qt::black);
  panorama_tekenen(b);
  return b;
}

int sector(const QImage& b, int x, int y) { return sector_van_kleur(b.pixelColor(x, y)); }

// The column of a clock position in a strip, a few pixels into its sector so that the clock
// marks (a line at the position) do not cover it.
int kolom(int uur, int breedte) { return static_cast<int>(strook_x(uur, breedte)) + 6; }

TEST(Panorama, TheUnfoldedStripHasEachSectorAtItsClockPosition) {
  const QImage b = testbeeld();
  const QSize maat(480, 60);
  const QImage strook = ontrollen(b, Ring{0.3, 0.95}, maat);
  ASSERT_EQ(strook.size(), maat);
  for (int uur = 1; uur <= 12; ++uur)
    for (int y : {5, 25}) EXPECT_EQ(sector(strook, kolom(uur, maat.width()), y), uur) << uur << " at row " << y;
  // 12 o'clock lies at both ends
  EXPECT_EQ(sector(strook, maat.width() - 3, 30), 12);
  // the ring's radii: the inner row of a narrow ring near the centre and the outer one near the
  // rim, both at 3 o'clock, where the frame holds the sector's colour from centre to rim
  const Lens lens = lens_van(b.size());
  const QPointF binnen = strook_punt(lens, Ring{0.1, 0.2}, maat, QPointF(120, 0));
  const QPointF buiten = strook_punt(lens, Ring{0.1, 0.2}, maat, QPointF(120, 60));
  EXPECT_NEAR(binnen.x(), 360 + 0.1 * 288, 1e-9);
  EXPECT_NEAR(buiten.x(), 360 + 0.2 * 288, 1e-9);
  EXPECT_NEAR(binnen.y(), 288, 1e-9);
  // a ring that makes no sense is the default ring
  for (Ring r : {Ring{0.5, 0.4}, Ring{-0.1, 0.5}, Ring{0.2, 1.5}}) {
    EXPECT_EQ(geldige_ring(r).binnen, Ring{}.binnen);
    EXPECT_EQ(geldige_ring(r).buiten, Ring{}.buiten);
  }
}

TEST(Panorama, TheClockPositionsAreMarkedOnTheStrip) {
  const auto merken = klokmerken(480);
  ASSERT_EQ(merken.size(), 4u);
  const int uren[] = {12, 3, 6, 9};
  const double x[] = {0, 120, 240, 360};
  QImage strook(480, 60, QImage::Format_RGB32);
  strook.fill(Qt::black);
  klokken_tekenen(strook);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(merken[i].uur, uren[i]);
    EXPECT_DOUBLE_EQ(merken[i].x, x[i]);
    EXPECT_EQ(strook.pixelColor(static_cast<int>(x[i]), 40), QColor(Qt::white)) << uren[i];
  }
  // only the marks: between them the strip is untouched
  EXPECT_EQ(strook.pixelColor(60, 40), QColor(Qt::black));
}

TEST(Panorama, APerspectiveViewShowsTheSectorItLooksAt) {
  const QImage b = testbeeld();
  struct Geval {
    double pan, tilt;
    int uur;
  } gevallen[] = {
      {0, 60, 12}, {60, 0, 3}, {0, -45, 6}, {-60, 0, 9}, {45, 45, 1}, {-45, -45, 7}, {35, -45, 5},
  };
  const QSize maat(200, 150);
  for (const auto& g : gevallen) {
    const QImage v = perspectief(b, Kijkrichting{g.pan, g.tilt, 40}, maat);
    ASSERT_EQ(v.size(), maat);
    EXPECT_EQ(sector(v, 100, 75), g.uur) << g.pan << " " << g.tilt;
  }
  // the remapping itself: straight ahead the centre; the right edge of a 90-degree view is 45
  // degrees off the axis, half way to the rim of the 180-degree lens
  const Lens lens = lens_van(b.size());
  const auto midden = perspectief_punt(lens, Kijkrichting{0, 0, 90}, QSize(200, 100), QPointF(100, 50));
  const auto rand = perspectief_punt(lens, Kijkrichting{0, 0, 90}, QSize(200, 100), QPointF(200, 50));
  ASSERT_TRUE(midden && rand);
  EXPECT_NEAR(midden->x(), 360, 1e-9);
  EXPECT_NEAR(midden->y(), 288, 1e-9);
  EXPECT_NEAR(rand->x(), 360 + 144, 1e-9);
  EXPECT_NEAR(rand->y(), 288, 1e-9);
  // beyond what the lens sees the view is black
  EXPECT_FALSE(perspectief_punt(lens, Kijkrichting{90, 0, 120}, QSize(200, 100), QPointF(199, 50)));
  const QImage opzij = perspectief(b, Kijkrichting{90, 0, 120}, maat);
  EXPECT_EQ(opzij.pixelColor(199, 75), QColor(Qt::black));
  // directions stay within the lens, the field of view within what a perspective can show
  const Kijkrichting k = begrensd({200, -200, 1});
  EXPECT_EQ(k.pan, 90);
  EXPECT_EQ(k.tilt, -90);
  EXPECT_EQ(k.beeldhoek, 10);
  EXPECT_EQ(begrensd({0, 0, 179}).beeldhoek, 150);
}

TEST(Panorama, TheValueListGivesTheFilmTheDistanceAndTheStartingView) {
  struct Geval {
    std::string lijst;
    std::optional<std::string> film;
    std::optional<double> afstand;
    double beeldhoek;
  } gevallen[] = {
      {R"("","v/a.ipf","0,0","0","0","0","120","1")", "v/a.ipf", 0.0, 120},
      {R"("","v/a.ipf","3,45","0","0","0","90","1")", "v/a.ipf", 3.45, 90},
      {R"("","v/a.ipf","12.3","0","0","0","120","1")", "v/a.ipf", 12.3, 120},
      {R"("","v/a.ipf","","0","0","0","120","1")", "v/a.ipf", std::nullopt, 120},  // a separator the viewer cannot write
      {R"("","v/a.ipf","0","0","0","120","1")", "v/a.ipf", std::nullopt, 120},     // seven values: no distance
      {R"("","v/a,b.ipf","0","0","0","120","1")", "v/a,b.ipf", std::nullopt, 120}, // a comma inside quotes
      {R"("","v/a.ipf","0","0","0","400","1")", "v/a.ipf", std::nullopt, 150},
      {R"("","","0","0","0","120","1")", std::nullopt, std::nullopt, 0},
      {"", std::nullopt, std::nullopt, 0},
      {R"("","v/a.ipf","0")", std::nullopt, std::nullopt, 0},
  };
  for (const auto& g : gevallen) {
    const auto t = toonlijst_lezen(g.lijst);
    ASSERT_EQ(t.has_value(), g.film.has_value()) << g.lijst;
    if (!t) continue;
    EXPECT_EQ(t->film, *g.film) << g.lijst;
    EXPECT_EQ(t->afstand.has_value(), g.afstand.has_value()) << g.lijst;
    if (t->afstand && g.afstand) {
      EXPECT_DOUBLE_EQ(*t->afstand, *g.afstand) << g.lijst;
    }
    EXPECT_EQ(t->richting.beeldhoek, g.beeldhoek) << g.lijst;
  }
}

std::string panorama_bin(const char* naam) { return (QCoreApplication::applicationDirPath() + "/" + naam).toStdString(); }

void slepen(QWidget* w, QPoint van, QPoint naar) {
  QMouseEvent in(QEvent::MouseButtonPress, van, w->mapToGlobal(van), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &in);
  QMouseEvent over(QEvent::MouseMove, naar, w->mapToGlobal(naar), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &over);
  QMouseEvent uit(QEvent::MouseButtonRelease, naar, w->mapToGlobal(naar), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &uit);
}

TEST(Panoramoviewer, ShowsAPanoramicFilmAtAMomentAndItsUnfoldedWall) {
  if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  QTemporaryDir map;
  const std::string film = (map.path() + "/put.ipf").toStdString();
  QProcess maak;
  maak.start(QString::fromStdString(panorama_bin("testfilm")),
             {"maak", QString::fromStdString(film), "--seconden", "3", "--panorama"});
  ASSERT_TRUE(maak.waitForFinished(testsupport::kTestfilmTijd));
  ASSERT_EQ(maak.exitCode(), 0) << maak.readAllStandardError().toStdString();

  QWidget venster;
  auto* box = new QWidget(&venster);
  box->setGeometry(0, 0, 355, 288);
  auto* knop = new QWidget(box);  // a control of the box, which stays above the view
  knop->setGeometry(0, 0, 30, 20);
  auto* onder = new QWidget(&venster);
  onder->setGeometry(0, 300, 480, 60);
  venster.resize(500, 400);
  venster.show();

  Speler speler;
  PanoramoViewer kit(speler);
  kit.CreateUse(&venster, ",/programma");
  kit.SetLang("");
  kit.SetParent(&venster, box);
  kit.SetUnfoldedViewParent(onder);
  kit.Show(&venster, true, "\"\",\"" + film + "\",\"0,0\",\"0\",\"0\",\"0\",\"60\",\"1\"");
  kit.OpenUnfoldedView();
  ASSERT_TRUE(kit.beeldvak() && kit.strookvak());
  EXPECT_EQ(kit.beeldvak()->geometry(), box->rect());
  EXPECT_EQ(kit.strookvak()->geometry(), onder->rect());
  EXPECT_EQ(box->children().back(), knop);  // the view lies below the box's own controls
  EXPECT_TRUE(kit.ontrold_getoond());

  // played to a moment through the player
  ASSERT_TRUE(speler.openen(film));
  speler.pauzeren();
  ASSERT_TRUE(speler.beeld_afwachten(30s));
  speler.positie_zetten(1.0);
  ASSERT_TRUE(speler.beeld_afwachten(30s));
  // (the player seeks to a whole group of pictures near the moment)
  EXPECT_NEAR(beeldnummer_lezen(speler.beeld()), 25, 15);
  const QImage strook = kit.ontrold_beeld();
  ASSERT_EQ(strook.size(), onder->size());
  for (int uur = 1; uur <= 12; ++uur) EXPECT_EQ(sector(strook, kolom(uur, 480), 25), uur) << uur;
  EXPECT_EQ(strook.pixelColor(0, 40), QColor(Qt::white));  // the 12 o'clock mark

  // the perspective view in the list's direction: straight ahead, into the far end
  ASSERT_EQ(kit.perspectief_beeld().size(), box->size());
  EXPECT_EQ(kit.richting().beeldhoek, 60);
  // looking to 3 o'clock, then dragging the picture a whole view to the right looks 60 degrees
  // further left: to 9 o'clock
  kit.richting_zetten({60, 0, 60});
  EXPECT_EQ(sector(kit.perspectief_beeld(), 177, 144), 3);
  slepen(kit.beeldvak(), QPoint(0, 144), QPoint(355, 144));
  EXPECT_NEAR(kit.richting().pan, 0, 1e-9);
  slepen(kit.beeldvak(), QPoint(0, 144), QPoint(355, 144));
  EXPECT_NEAR(kit.richting().pan, -60, 1e-9);
  EXPECT_EQ(sector(kit.perspectief_beeld(), 177, 144), 9);
  // dragging down looks up
  slepen(kit.beeldvak(), QPoint(100, 0), QPoint(100, 100));
  EXPECT_GT(kit.richting().tilt, 0);
  // the wheel zooms in and out
  QWheelEvent wiel(QPointF(100, 100), kit.beeldvak()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(kit.beeldvak(), &wiel);
  EXPECT_NEAR(kit.richting().beeldhoek, 54, 1e-9);

  // the strip follows the film
  speler.positie_zetten(2.0);
  ASSERT_TRUE(speler.beeld_afwachten(30s));
  EXPECT_NEAR(beeldnummer_lezen(speler.beeld()), 50, 15);
  QImage verwacht = ontrollen(speler.beeld(), kit.ring(), onder->size());
  klokken_tekenen(verwacht);
  EXPECT_EQ(kit.ontrold_beeld(), verwacht);
  EXPECT_NE(kit.ontrold_beeld(), strook);

  // the viewer's menu in the box's context menu
  kit.AddPanoramoViewerMenu(box, -1, 31);
  ASSERT_TRUE(kit.menu());
  EXPECT_EQ(box->contextMenuPolicy(), Qt::ActionsContextMenu);
  ASSERT_EQ(box->actions().size(), 1);
  EXPECT_EQ(box->actions()[0], kit.menu()->menuAction());
  auto actie = [&](const char* naam) { return kit.menu()->findChild<QAction*>(naam); };
  ASSERT_TRUE(actie("mnu_panoramo_terug") && actie("mnu_panoramo_beeldhoek_x_1") && actie("mnu_panoramo_ontrold"));
  actie("mnu_panoramo_beeldhoek_x_1")->trigger();
  EXPECT_EQ(kit.richting().beeldhoek, 90);
  actie("mnu_panoramo_terug")->trigger();
  EXPECT_EQ(kit.richting().pan, 0);
  EXPECT_EQ(kit.richting().tilt, 0);
  EXPECT_EQ(kit.richting().beeldhoek, 60);
  EXPECT_TRUE(actie("mnu_panoramo_ontrold")->isChecked());
  actie("mnu_panoramo_ontrold")->trigger();
  EXPECT_FALSE(kit.ontrold_getoond());
  EXPECT_TRUE(kit.strookvak()->isHidden());
  actie("mnu_panoramo_ontrold")->trigger();
  EXPECT_TRUE(kit.ontrold_getoond());
  // added again with the reset item only: it replaces the earlier menu
  kit.AddPanoramoViewerMenu(box, 0, 1);
  ASSERT_EQ(box->actions().size(), 1);
  EXPECT_TRUE(actie("mnu_panoramo_terug"));
  EXPECT_FALSE(actie("mnu_panoramo_ontrold"));

  // closing the view hides both; FreeUse leaves nothing in the windows
  kit.Show(&venster, false, "");
  EXPECT_TRUE(kit.beeldvak()->isHidden());
  EXPECT_FALSE(kit.ontrold_getoond());
  kit.FreeUse(&venster);
  EXPECT_FALSE(kit.in_gebruik());
  EXPECT_EQ(kit.beeldvak(), nullptr);
  EXPECT_EQ(kit.strookvak(), nullptr);
  EXPECT_EQ(kit.menu(), nullptr);
  EXPECT_EQ(box->children().size(), 1);
  EXPECT_TRUE(onder->children().isEmpty());
  EXPECT_TRUE(box->actions().isEmpty());
  // frames that still come change nothing; the viewer can be used again
  speler.positie_zetten(0.5);
  ASSERT_TRUE(speler.beeld_afwachten(30s));
  kit.CreateUse(&venster, ",/programma");
  kit.SetParent(&venster, box);
  EXPECT_TRUE(kit.beeldvak());
}

}  // namespace
