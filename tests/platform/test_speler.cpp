// The film player, offscreen: a numbered film made by testfilm plays its frames, stands at the
// moment it is put at, reports its end, and a damaged or missing film gives no frame and no crash.
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/media/media.h"
#include "platform/media/speler.h"

namespace {
using namespace platform::media;
using namespace std::chrono_literals;

std::string bin(const char* naam) { return (QCoreApplication::applicationDirPath() + "/" + naam).toStdString(); }

QString testfilm(const QStringList& args, int* code = nullptr) {
  QProcess p;
  p.start(QString::fromStdString(bin("testfilm")), args);
  p.waitForFinished(60000);
  if (code) *code = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class Speler_offscreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    map_ = new QTemporaryDir;
    int code = 1;
    testfilm({"maak", film(), "--seconden", "20"}, &code);
    ASSERT_EQ(code, 0);
  }
  static void TearDownTestSuite() {
    delete map_;
    map_ = nullptr;
  }
  void SetUp() override {
    if (!QMediaPlayer().isAvailable()) GTEST_SKIP() << "geen mediaweergave op dit platform";
  }
  static QString film() { return map_->filePath("f20.mpg"); }
  static QTemporaryDir* map_;
};
QTemporaryDir* Speler_offscreen::map_ = nullptr;

TEST_F(Speler_offscreen, PlaysFramesAndStandsAtTheMomentItIsPutAt) {
  Speler s;
  ASSERT_TRUE(s.openen(film().toStdString()));
  s.starten();
  ASSERT_TRUE(s.beeld_afwachten(10s));
  EXPECT_EQ(s.stand(), Mediabediening::Stand::loopt);
  EXPECT_NEAR(s.duur(), 20, 0.1);
  EXPECT_EQ(s.beeld().size(), QSize(720, 576));
  s.pauzeren();
  for (double op : {12.34, 1.5, 19.0}) {
    s.positie_zetten(op);
    ASSERT_TRUE(s.beeld_afwachten(10s)) << op;
    const long n = beeldnummer_lezen(s.beeld());
    EXPECT_GE(n, long((op - 1) * 25)) << op;
    EXPECT_LE(n, long((op + 1) * 25)) << op;
  }
  EXPECT_EQ(s.stand(), Mediabediening::Stand::gepauzeerd);
}

TEST_F(Speler_offscreen, APositionGivenBeforeTheFilmRunsIsKept) {
  Speler s;
  ASSERT_TRUE(s.openen(film().toStdString()));
  s.pauzeren();
  s.positie_zetten(12);
  ASSERT_TRUE(s.beeld_afwachten(10s));
  const long n = beeldnummer_lezen(s.beeld());
  EXPECT_GE(n, 275);
  EXPECT_LE(n, 325);
}

TEST_F(Speler_offscreen, TheEndIsReported) {
  Speler s;
  ASSERT_TRUE(s.openen(film().toStdString()));
  bool gemeld = false;
  QObject::connect(&s, &Speler::einde, [&] { gemeld = true; });
  s.pauzeren();
  ASSERT_TRUE(s.beeld_afwachten(10s));
  s.positie_zetten(19.5);
  s.starten();
  const auto eind = std::chrono::steady_clock::now() + 10s;
  while (!gemeld && std::chrono::steady_clock::now() < eind) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(gemeld);
  EXPECT_TRUE(s.aan_einde());
}

TEST_F(Speler_offscreen, AMissingOrDamagedFilmGivesNoFrame) {
  const QString kapot = map_->filePath("kapot.mpg");
  {
    QFile f(kapot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("geen film, alleen tekst");
  }
  QFile heel(film());
  ASSERT_TRUE(heel.open(QIODevice::ReadOnly));
  const QString half = map_->filePath("half.mpg");
  {
    QFile f(half);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(heel.read(3000));
  }
  for (const QString& p : {map_->filePath("weg.mpg"), kapot, half, map_->filePath("leeg.mpg")}) {
    if (p.endsWith("leeg.mpg")) QFile(p).open(QIODevice::WriteOnly);
    Speler s;
    s.openen(p.toStdString());
    s.starten();
    EXPECT_FALSE(s.beeld_afwachten(3s) && s.beeld().size() == QSize(720, 576) && s.duur() > 1) << p.toStdString();
    EXPECT_FALSE(s.aan_einde() && s.duur() > 1);
  }
}

TEST_F(Speler_offscreen, TestfilmReadsTheFrameAtAMoment) {
  int code = 1;
  const QString uit = testfilm({"lees", film(), "--op", "12.34"}, &code);
  ASSERT_EQ(code, 0);
  const QStringList w = uit.split(' ');
  ASSERT_EQ(w.size(), 5) << uit.toStdString();
  EXPECT_EQ(w[0], "duur");
  EXPECT_GE(w[1].toDouble(), 19.9);
  EXPECT_LE(w[1].toDouble(), 20.1);
  EXPECT_EQ(w[2], "beeld");
  EXPECT_GE(w[3].toLong(), 283);
  EXPECT_LE(w[3].toLong(), 334);
  EXPECT_EQ(w[4], "720x576");
}

}  // namespace
