#include "core/meldingen.h"
#include "common/programmateksten.h"
#include "scanner/opstelling.h"

#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/geopend_venster.h"
#include "platform/boom.h"
#include "platform/forms/boomweergave.h"
#include "platform/media/speler.h"
#include "platform/twips.h"
#include "scanner/forms/frm_rpp_view.h"
#include "scanner/rpp_viewer_staat.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTabBar>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

QColor kleur(int k) { return QColor((40 * k) % 256, 200, 255 - (40 * k) % 256); }

// The field file open, pipe 2200242 (height 250) with twenty strips and its log in its folder,
// the viewer's items in the window and the view setting on.
struct Viewer : GeopendVenster {
  std::string map_streng = map + "/224-4_DWA/2200242";
  Viewer() {
    fs::create_directories(map_streng);
    for (int k = 0; k < 20; ++k) {
      QImage beeld(k == 19 ? 200 : 400, 200, QImage::Format_RGB32);
      beeld.fill(kleur(k));
      beeld.save(QString::fromStdString(map_streng + "/" + std::string("corr_bwwarp") +
                                        (k < 10 ? "00" : "0") + std::to_string(k) + ".bmp"),
                 "BMP");
    }
    testsupport::schrijf_bestand(map_streng + "/cdat.txt", "0.250\r\n0.50000 0.10000\r\n1.00000 2.00000\r\n");
    Scanner::rpp_viewer_koppelen(frm);
    Module1::state().rpp_online_view = 1;
    Module1::haken().film_positie_timer_loopt = [] { return true; };
    frm.show();
  }
  Scanner::Frm_RPP_view* kiezen(const char* id) {
    frm.TreeView1_NodeClick(rij(id));
    return Scanner::rpp_viewer();
  }
};

}  // namespace

TEST(RppViewer, TheStripsOfTheSelectedPipeFollowTheDiagramStripAndTheSelection) {
  Viewer v;
  Scanner::Frm_RPP_view* r = v.kiezen("2200242");
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->isVisible());
  // the inspection window is wider than the screen: the viewer beside its film keeps within it
  const QRect scherm = r->screen()->availableGeometry();
  EXPECT_TRUE(scherm.contains(r->frameGeometry())) << r->frameGeometry().width() << " wide on " << scherm.width();
  std::vector<int> geladen;
  for (const auto& [i, l] : r->beelden) geladen.push_back(i);
  EXPECT_EQ(geladen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  const QImage band = r->Picture1->grab().toImage();
  const int h = r->Picture1->height();
  EXPECT_EQ(QColor(band.pixel(1, h / 2)), kleur(0));
  EXPECT_EQ(QColor(band.pixel(2 * h + 1, h / 2)), kleur(1));
  if (const char* uit = std::getenv("KAV_TEKENINGEN")) testsupport::beeld_bewaren(band, std::string(uit) + "/rpp_band.png", "PNG");
  // the wheel does not slide the band from under its ruler
  for (const QPoint stap : {QPoint(-120, 0), QPoint(0, -120)}) {
    QWheelEvent wiel(QPointF(10, 10), r->mapToGlobal(QPointF(10, 10)), QPoint(), stap, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(r->bandvenster->viewport(), &wiel);
  }
  EXPECT_EQ(r->Picture1->pos(), QPoint(0, 0));

  // a click in the diagram strip at 12 m: strip floor((12 − 2) / (2 × C)) first, the marker at 12 m
  const double c = Scanner::omtrek(250);
  const auto& e = Module1::evaluatie();
  v.frm.strook().PICTURE2_MouseDown(0, e.tekening_begin + e.tekening_schaal * 12);
  EXPECT_EQ(Scanner::viewer_staat().rpp_positie, static_cast<int>((12 - 2) / (2 * c)));
  const double s = r->schaal();
  EXPECT_EQ(r->Shape1->x(), twips_naar_pixels(r->Picture3->links + s * 12 - 25));

  // a band click: the distance under it, the diagram strip and the strips there, the marker too
  const double X = 13 * s + (r->Picture3->links - r->band_links());  // 13 m on the ruler
  r->Picture1_MouseUp(1, X, 100);
  EXPECT_NEAR(Module1::huidige_afstand_getal(), 13.0, 1e-9);
  EXPECT_EQ(Scanner::viewer_staat().rpp_positie, static_cast<int>((13 - 2) / (2 * c)));
  EXPECT_EQ(r->Shape1->x(), twips_naar_pixels(r->Picture3->links + s * 13 - 25));

  // the enlarged image: the clicked strip in the diagram strip's image
  r->mnu_vergroter_aan_Click();
  r->Picture1_MouseUp(1, 13 * s + (r->Picture3->links - r->band_links()), 100);  // the ruler moved with the strips
  QLabel* beeld = v.frm.strook().Image2;
  EXPECT_TRUE(r->vergroter_aan);
  ASSERT_TRUE(beeld->isVisible());
  EXPECT_EQ(QColor(beeld->pixmap().toImage().pixel(1, 1)), kleur(static_cast<int>((13 - 2) / (2 * c))));
  r->mnu_vergroter_aan_Click();

  // the observation BDD at 11.63 m selected: the marker there
  platform::Knoop* pijp = v.rij("2200242");
  platform::Knoop* bdd = nullptr;
  for (int i = 0; i < pijp->Count(); ++i)
    if (!bdd && pijp->Item(i)->Cells(1000).find("*WAAR|11.63 |1|A|1 |2200242") != std::string::npos) bdd = pijp->Item(i);
  ASSERT_TRUE(bdd);
  v.frm.TreeView1_NodeClick(bdd);
  EXPECT_EQ(r->Shape1->x(), twips_naar_pixels(r->Picture3->links + s * 11.63 - 25));

  // another window of the program active covers it; the inspection window brings it back
  QWidget ander;
  auto* veld = new QLineEdit(&ander);
  ander.show();
  QApplication::setActiveWindow(&ander);
  veld->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(r->isVisible());
  QApplication::setActiveWindow(&v.frm);
  v.frm.TreeView1->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(r->isVisible());

  // two measuring clicks fill the read-out
  r->mnu_meten_x_Click(1);
  r->Picture1_MouseUp(1, X, 0.10 * s);
  r->Picture1_MouseUp(1, X + 1.0 * s, 0.40 * s);
  EXPECT_TRUE(r->meten->isVisible());
  EXPECT_EQ(r->meten->Text1[0]->text().toStdString(), "1.04");

  // tab 0 hides it; tab 2 places it from the saved geometry, a value that is no number by its
  // default, and a place saved on a larger screen within this one
  platform::SaveSetting("Kartodeel_EN", "frm_RPP_view", "left", "1500");
  platform::SaveSetting("Kartodeel_EN", "frm_RPP_view", "width", "6000");
  platform::SaveSetting("Kartodeel_EN", "frm_RPP_view", "height", "abc");
  v.frm.SSTab1->setCurrentIndex(2);
  r->show();
  v.frm.SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(r->isVisible());
  v.frm.SSTab1->setCurrentIndex(2);
  EXPECT_EQ(r->geometry(), QRect(100, r->y(), 400, v.frm.picVideoWindow->height()));
  platform::SaveSetting("Kartodeel_EN", "frm_RPP_view", "left", "30000");
  platform::SaveSetting("Kartodeel_EN", "frm_RPP_view", "width", "30000");
  v.frm.SSTab1->setCurrentIndex(0);
  v.frm.SSTab1->setCurrentIndex(2);
  EXPECT_TRUE(scherm.contains(r->frameGeometry())) << r->x() << "," << r->width();
}

TEST(RppViewer, APipeWithoutFolderOrHeightOpensNothingOrNoScale) {
  Viewer v;
  testsupport::programmameldingen_laden();
  Module1::records().riool_waarden[0] = "../x";
  Module1::haken().Mnu_streng_RPP_viewer_Click();
  ASSERT_TRUE(Scanner::rpp_viewer());
  EXPECT_FALSE(Scanner::rpp_viewer()->isVisible());
  EXPECT_FALSE(Scanner::viewer_staat().rpp_viewer_aan);

  Scanner::Frm_RPP_view* r = v.kiezen("2200242");
  Module1::records().riool_waarden[26] = "";
  r->Command1_Click();
  EXPECT_EQ(r->Label1->text().toStdString(), Module1::schermmelding(Scanner::kGeenHoogte));
  EXPECT_EQ(r->beelden.size(), 9u);
  r->positie_bepalen("12");
  EXPECT_EQ(Scanner::viewer_staat().rpp_positie, 0);
}

namespace {
// A film control that records what it is told.
struct Filmbediening : platform::media::Mediabediening {
  Stand stand_ = Stand::gestopt;
  std::vector<std::string> roep;
  Stand stand() const override { return stand_; }
  void starten() override { roep.push_back("starten"); }
  void pauzeren() override { roep.push_back("pauzeren"); }
  void stoppen() override { roep.push_back("stoppen"); }
};
}  // namespace

TEST(RppViewer, TheFilmIsPutBackAsItWasAroundALoadAndTheStripMakesRoom) {
  Viewer v;
  Scanner::Frm_RPP_view* r = v.kiezen("2200242");
  ASSERT_TRUE(r);
  using Stand = platform::media::Mediabediening::Stand;
  Filmbediening film;
  v.frm.m_objMediaControl = &film;
  struct Geval {
    Stand stand;
    std::vector<std::string> roep;
  } gevallen[] = {{Stand::loopt, {"pauzeren", "starten"}},
                  {Stand::gepauzeerd, {"pauzeren"}},
                  {Stand::gestopt, {"stoppen"}}};
  for (const auto& g : gevallen) {
    film.stand_ = g.stand;
    film.roep.clear();
    r->Command1_Click();
    EXPECT_EQ(film.roep, g.roep);
  }
  v.frm.m_objMediaControl = nullptr;
  r->Command1_Click();  // without a film nothing is asked

  // beside the strip the strip takes the full height; over it the strip ends above the viewer
  QWidget* hoofd = v.frm.window();
  platform::Tekenbox* strip = v.frm.Picture2;
  const QPoint strip_plek = strip->mapTo(hoofd, QPoint(0, 0));
  const int rand = hoofd->frameGeometry().height() - hoofd->height();
  r->move(hoofd->frameGeometry().x() + strip_plek.x() + strip->width() + 10, r->y());
  r->Form_Resize();
  EXPECT_NEAR(strip->height(), twips_naar_pixels(pixels_naar_twips(v.frm.height()) - 100), 1);
  r->move(hoofd->frameGeometry().x() + strip_plek.x(), hoofd->frameGeometry().y() + 400);
  r->Form_Resize();
  EXPECT_NEAR(strip->height(),
              twips_naar_pixels(pixels_naar_twips(400 - rand - v.frm.SSTab1->height()) + 100), 1);
  // a pipe without a folder: the viewer goes and the strip takes the full height again
  r->move(hoofd->frameGeometry().x() + strip_plek.x(), hoofd->frameGeometry().y() + 400);
  v.kiezen("2200231");
  EXPECT_FALSE(r->isVisible());
  EXPECT_NEAR(strip->height(), twips_naar_pixels(pixels_naar_twips(v.frm.height()) - 100), 1);
}
