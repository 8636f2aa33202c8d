// The film in the inspection window, offscreen, on a copy of a field file in the viewer function:
// the pipe's film made by testfilm plays in the video box, an observation moves it to its time or,
// beyond the film, to its distance, and a pipe without a film file plays the black film. A
// manhole whose remark marks its film as panoramic plays it under the panoramic viewer, with the
// unfolded wall in Picture10 and the viewer's menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVideoWidget>
#include <QMediaPlayer>
#include <QProcess>
#include <QTimer>

#include <cmath>
#include <filesystem>

#include "common/testfilm.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/forms/strookbeeld.h"
#include "geopend_venster.h"
#include "inspection/filmspeler.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/media/forms/panoramoviewer.h"
#include "platform/media/media.h"
#include "platform/media/panorama.h"
#include "platform/media/speler.h"
#include "platform/twips.h"

namespace {
using namespace std::chrono_literals;

// How long a frame may take to reach the screen: a checked build on a busy machine decodes
// several times slower than the plain one, and the wait ends as soon as the frame is there.
constexpr auto kBeeldTijd = 30s;

using Klok = std::chrono::steady_clock;
double seconden_sinds(Klok::time_point van) { return std::chrono::duration<double>(Klok::now() - van).count(); }

// The second of the film that the frame shown was made at (testfilm numbers its frames, 25 a second).
double filmtijd(const platform::media::Speler& speler) {
  return double(platform::media::beeldnummer_lezen(speler.beeld())) / 25.0;
}

platform::Knoop* waarneming(platform::Knoop* pijp, const std::string& code) {
  for (int i = 0; i < pijp->Count(); ++i)
    if (pijp->Item(i)->Cells(1000).find("|" + code + "|") != std::string::npos) return pijp->Item(i);
  return nullptr;
}

TEST(Filmvenster, APipesFilmPlaysAndFollowsTheSelectedObservation) {
  if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  GeopendVenster v("kavorint");
  // The program's folder with the black film beside the program.
  const std::string programma = QCoreApplication::applicationDirPath().toStdString();
  platform::programmamap_instellen(programma);
  const std::string video = v.map + "/224-4_DWA";
  std::filesystem::create_directories(video);
  QProcess maak;
  maak.start(QString::fromStdString(programma + "/testfilm"),
             {"maak", QString::fromStdString(video + "/2200231_0.mpg"), "--seconden", "20"});
  ASSERT_TRUE(maak.waitForFinished(testsupport::kTestfilmTijd));
  ASSERT_EQ(maak.exitCode(), 0);
  v.frm.show();
  auto& s = Module1::state();
  auto& speler = v.frm.speler();

  platform::Knoop* pijp = v.rij("2200231");
  ASSERT_TRUE(pijp);
  v.frm.TreeView1_NodeClick(pijp);
  EXPECT_EQ(s.geladen_film, video + "/2200231_0.mpg");
  ASSERT_TRUE(speler.beeld_afwachten(kBeeldTijd));
  EXPECT_EQ(speler.beeld().size(), QSize(720, 576));
  EXPECT_EQ(speler.stand(), platform::media::Mediabediening::Stand::loopt);
  EXPECT_TRUE(v.frm.Timer_filmpositie->isActive());
  EXPECT_EQ(v.frm.m_objMediaControl, &speler);

  // BDB at 00:00:12: the film there, and the line on the strip near its distance. The film plays
  // on from there while the frame comes, as long as a busy machine takes: the frame is within a
  // second of 12 s, later by at most the time since the click.
  platform::Knoop* bdb = waarneming(pijp, "BDB");
  ASSERT_TRUE(bdb);
  const auto bdb_gekozen = Klok::now();
  v.frm.TreeView1_NodeClick(bdb);
  ASSERT_TRUE(speler.beeld_afwachten(kBeeldTijd));
  const double bij_bdb = filmtijd(speler);
  EXPECT_GE(bij_bdb, 11.0);
  EXPECT_LE(bij_bdb, 13.0 + seconden_sinds(bdb_gekozen));
  v.frm.Timer_filmpositie_Timer();
  // BDB lies at 0 m and BAJ at 3.04 m 56 s later: the line stands at most as far beyond BDB as the
  // film played towards BAJ by the tick
  const double verder = 3.04 * (1.0 + seconden_sinds(bdb_gekozen)) / 56.0;
  QLabel* lijn = v.frm.strook().Label3;
  EXPECT_FALSE(lijn->isHidden());
  const auto& e = Module1::evaluatie();
  const int speling = twips_naar_pixels(0.2 * e.tekening_schaal) + 1;
  EXPECT_GE(lijn->y(), twips_naar_pixels(e.tekening_begin) - speling);
  EXPECT_LE(lijn->y(), twips_naar_pixels(e.tekening_begin + verder * e.tekening_schaal) + speling);
  EXPECT_EQ(v.frm.Text2->text().left(6), "00:00:");
  // the still of exam mode is the film's frame, which a grab of the window cannot see
  std::string fout;
  const std::string still = v.map + "/voeg.jpg";
  ASSERT_TRUE(Module1::haken().scherm_vastleggen(still, fout)) << fout;
  EXPECT_EQ(QImage(QString::fromStdString(still)).size(), QSize(720, 576));

  // BAJ at 3.04 m, 00:01:08, beyond the 20 s film: by distance over the pipe's 8.64 m, and the
  // line stays where it was until the next load
  platform::Knoop* baj = waarneming(pijp, "BAJ");
  ASSERT_TRUE(baj);
  const auto baj_gekozen = Klok::now();
  v.frm.TreeView1_NodeClick(baj);
  EXPECT_TRUE(v.frm.film().film_op_afstand_gezet);
  ASSERT_TRUE(speler.beeld_afwachten(kBeeldTijd));
  const double verwacht = std::floor(speler.duur() * 3.04 / 8.64);
  const double bij_baj = filmtijd(speler);
  EXPECT_GE(bij_baj, verwacht - 1.0);
  EXPECT_LE(bij_baj, verwacht + 1.0 + seconden_sinds(baj_gekozen));
  const int y = lijn->y();
  v.frm.Timer_filmpositie_Timer();
  EXPECT_EQ(lijn->y(), y);

  // a pipe without a film file plays the black film
  v.frm.TreeView1_NodeClick(v.rij("2200242"));
  EXPECT_EQ(s.geladen_film, platform::bestaand_pad(programma, "zwart.mpg"));
  EXPECT_FALSE(v.frm.film().film_op_afstand_gezet);
  // its still is the window again, not the black film
  ASSERT_TRUE(speler.beeld_afwachten(kBeeldTijd));
  ASSERT_TRUE(Module1::haken().scherm_vastleggen(still, fout)) << fout;
  EXPECT_NE(QImage(QString::fromStdString(still)).size(), QSize(720, 576));
}

// A pipe's film that cannot be played, a damaged one or an empty one: the window names it within
// a second or two of the click, in the user's language, and the wait for its frame ends.
TEST(Filmvenster, AFilmThatCannotPlayIsNamedAtOnce) {
  if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  const struct Geval {
    int taal;
    std::string inhoud;
  } gevallen[] = {{1, std::string(40000, '\x5a')}, {4, ""}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.taal);
    GeopendVenster v("kavorint");
    Module1::state().taal_inspectie = g.taal;
    Module1::meldingen_laden();
    platform::programmamap_instellen(QCoreApplication::applicationDirPath().toStdString());
    const std::string video = v.map + "/224-4_DWA";
    std::filesystem::create_directories(video);
    testsupport::schrijf_bestand(video + "/2200231_0.mpg", g.inhoud);
    v.frm.show();
    // the texts that name the film
    const auto over_de_film = [&] {
      std::vector<std::string> uit;
      for (const auto& t : v.o.dialogs().teksten())
        if (t.find("2200231_0.mpg") != std::string::npos) uit.push_back(t);
      return uit;
    };
    const auto begin = Klok::now();
    v.frm.TreeView1_NodeClick(v.rij("2200231"));
    ASSERT_EQ(Module1::state().geladen_film, video + "/2200231_0.mpg");
    EXPECT_FALSE(v.frm.speler().beeld_afwachten(kBeeldTijd));
    while (over_de_film().empty() && seconden_sinds(begin) < 10) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(seconden_sinds(begin), testsupport::tijdgrens(2.5));
    ASSERT_EQ(over_de_film().size(), 1u) << ::testing::PrintToString(over_de_film());
    const std::string t = over_de_film()[0];
    EXPECT_NE(t.find(g.taal == 4 ? "cannot be played" : "niet af te spelen"), std::string::npos) << t;
  }
}

// A field of a line replaced, padded to its width.
std::string veld_zetten(const std::string& regel, size_t veld, const std::string& waarde) {
  auto delen = Module1::splitsen(regel, '|');
  std::string w = waarde;
  w.resize(std::max(w.size(), delen[veld].size()), ' ');
  delen[veld] = w.substr(0, delen[veld].size());
  std::string uit;
  for (size_t i = 0; i < delen.size(); ++i) uit += (i ? "|" : "") + delen[i];
  return uit;
}

TEST(Filmvenster, TheEndOfAPartLoadsTheNextPartThatAnAeaLineNames) {
  if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  GeopendVenster v("kavorint");
  const std::string programma = QCoreApplication::applicationDirPath().toStdString();
  platform::programmamap_instellen(programma);
  const std::string video = v.map + "/224-4_DWA";
  std::filesystem::create_directories(video);
  for (const char* deel : {"2200231_0.mpg", "2200231_1.mpg"}) {
    QProcess maak;
    maak.start(QString::fromStdString(programma + "/testfilm"),
               {"maak", QString::fromStdString(video + "/" + deel), "--seconden", "1"});
    ASSERT_TRUE(maak.waitForFinished(testsupport::kTestfilmTijd));
    ASSERT_EQ(maak.exitCode(), 0);
  }
  platform::Knoop* pijp = v.rij("2200231");
  ASSERT_TRUE(pijp);
  v.frm.TreeView1_NodeClick(pijp);
  // film 1 of the series begins beyond the last observation of film 0
  platform::Knoop* bdb = waarneming(pijp, "BDB");
  ASSERT_TRUE(bdb);
  std::string aea(Module1::regel_uit_tekst(bdb->Cells(1000)));
  aea = veld_zetten(aea, 1, "8.70");
  aea = veld_zetten(aea, 6, "AEA");
  aea = veld_zetten(aea, 14, "00:00:00");
  aea = veld_zetten(aea, 17, "2200231_1.mpg");
  int id = 0;
  v.frm.regel_in_boom_invoegen(pijp, aea, id);
  ASSERT_NE(id, 0);
  v.frm.TreeView1_NodeClick(v.rij("2200242"));
  v.frm.TreeView1_NodeClick(pijp);
  auto& s = Module1::state();
  ASSERT_EQ(s.geladen_film, video + "/2200231_0.mpg");
  const auto eind = std::chrono::steady_clock::now() + kBeeldTijd;
  while (s.geladen_film != video + "/2200231_1.mpg" && std::chrono::steady_clock::now() < eind)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(s.geladen_film, video + "/2200231_1.mpg");
}

TEST(Filmvenster, APanoramicFilmPlaysUnderThePanoramicViewerWithItsUnfoldedWall) {
  if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  GeopendVenster v("kavorint");
  const std::string programma = QCoreApplication::applicationDirPath().toStdString();
  platform::programmamap_instellen(programma);
  const std::string video = v.map + "/224-4_DWA";
  std::filesystem::create_directories(video);
  // manhole 22D0201 names the film 22D0201.ipf, its remark "CBK: Panoramo "
  QProcess maak;
  maak.start(QString::fromStdString(programma + "/testfilm"),
             {"maak", QString::fromStdString(video + "/22D0201.ipf"), "--seconden", "3", "--panorama"});
  ASSERT_TRUE(maak.waitForFinished(testsupport::kTestfilmTijd));
  ASSERT_EQ(maak.exitCode(), 0);
  v.frm.show();
  auto& s = Module1::state();
  auto& speler = v.frm.speler();
  auto& kit = v.frm.panoramaviewer();
  QAction* kavu = v.frm.menu("mnu_instellingen_kavorint_kavu");
  EXPECT_FALSE(kavu->isEnabled());

  // the boxes where the main window's layout puts them
  v.frm.picVideoWindow->setGeometry(0, 0, 355, 300);
  v.frm.Picture10->setGeometry(0, 320, 480, 60);
  platform::Knoop* put = v.rij("22D0201");
  ASSERT_TRUE(put);
  v.frm.TreeView1_NodeClick(put);
  EXPECT_TRUE(v.frm.pano_film_geladen);
  EXPECT_TRUE(kavu->isEnabled());
  EXPECT_TRUE(s.panoramaviewer_gestart);
  EXPECT_EQ(s.geladen_film, video + "/22D0201.ipf");
  EXPECT_EQ(speler.pad(), video + "/22D0201.ipf");  // the same player as every film
  ASSERT_TRUE(speler.beeld_afwachten(kBeeldTijd));
  EXPECT_EQ(speler.stand(), platform::media::Mediabediening::Stand::loopt);
  EXPECT_TRUE(v.frm.Timer_filmpositie->isActive());
  // on the inspection tab
  v.frm.tab_kiezen(2);
  ASSERT_EQ(v.frm.SSTab1->currentIndex(), 2);
  // the view stands in the video box in place of the raw frame, below the player's buttons
  ASSERT_TRUE(kit.getoond() && kit.beeldvak());
  EXPECT_EQ(kit.beeldvak()->parentWidget(), v.frm.picVideoWindow);
  EXPECT_FALSE(kit.beeldvak()->isHidden());
  EXPECT_TRUE(v.frm.videobeeld->isHidden());
  const QObjectList kinderen = v.frm.picVideoWindow->children();
  EXPECT_LT(kinderen.indexOf(kit.beeldvak()), kinderen.indexOf(v.frm.Command3[0]));
  // Picture10 shows the unfolded wall of the frame shown, each sector at its clock position
  EXPECT_FALSE(v.frm.Picture10->isHidden());
  ASSERT_TRUE(kit.strookvak());
  EXPECT_EQ(kit.strookvak()->parentWidget(), v.frm.Picture10);
  const QImage strook = kit.ontrold_beeld();
  ASSERT_FALSE(strook.isNull());
  const int rij = strook.height() * 2 / 5;
  for (int uur = 1; uur <= 12; ++uur) {
    const int x = static_cast<int>(platform::media::strook_x(uur, strook.width()) + strook.width() / 48.0);
    EXPECT_EQ(platform::media::sector_van_kleur(strook.pixelColor(x, rij)), uur) << uur;
  }

  // dragging in the picture looks around
  QWidget* beeld = kit.beeldvak();
  const QPoint van(10, beeld->height() / 2), naar(beeld->width() / 2, beeld->height() / 2);
  QMouseEvent in(QEvent::MouseButtonPress, van, beeld->mapToGlobal(van), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(beeld, &in);
  QMouseEvent over(QEvent::MouseMove, naar, beeld->mapToGlobal(naar), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(beeld, &over);
  EXPECT_LT(kit.richting().pan, -10);

  // the button bar works as for any film
  v.frm.Command3_Click(0);
  EXPECT_EQ(speler.stand(), platform::media::Mediabediening::Stand::gepauzeerd);
  EXPECT_EQ(v.frm.Command3[0]->text(), ">");

  // "Menu Kavu viewer" adds the viewer's menu to the video box
  kavu->trigger();
  ASSERT_EQ(v.frm.picVideoWindow->actions().size(), 1);
  EXPECT_EQ(v.frm.picVideoWindow->actions()[0], kit.menu()->menuAction());

  // a pipe without a film closes the panoramic view; the menu item goes off
  v.frm.TreeView1_NodeClick(v.rij("2200242"));
  EXPECT_FALSE(kit.getoond());
  EXPECT_TRUE(kit.beeldvak()->isHidden());
  EXPECT_FALSE(v.frm.videobeeld->isHidden());
  EXPECT_FALSE(kavu->isEnabled());

  // the window's unload frees the viewer
  int cancel = 0;
  v.frm.Form_Unload(cancel);
  EXPECT_FALSE(s.panoramaviewer_gestart);
  EXPECT_FALSE(kit.in_gebruik());
  EXPECT_EQ(kit.beeldvak(), nullptr);
  EXPECT_TRUE(v.frm.Picture10->children().isEmpty());
  EXPECT_TRUE(v.frm.picVideoWindow->actions().isEmpty());
}

}  // namespace
