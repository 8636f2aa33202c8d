// The film player, offscreen: a numbered film made by testfilm plays its frames, stands at the
// moment it is put at, reports its end, and a damaged or missing film gives no frame and no crash.
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/testfilm.h"
#include "common/testsupport.h"
#include "platform/media/media.h"
#include "platform/media/speler.h"

namespace {
using namespace platform::media;
using namespace std::chrono_literals;

std::string speler_bin(const char* naam) { return (QCoreApplication::applicationDirPath() + "/" + naam).toStdString(); }

QString testfilm(const QStringList& args, int* code = nullptr) {
  QProcess p;
  p.start(QString::fromStdString(speler_bin("testfilm")), args);
  p.waitForFinished(testsupport::kTestfilmTijd);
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
  ASSERT_TRUE(s.beeld_afwachten(30s));
  EXPECT_EQ(s.stand(), Mediabediening::Stand::loopt);
  EXPECT_NEAR(s.duur(), 20, 0.1);
  EXPECT_EQ(s.beeld().size(), QSize(720, 576));
  s.pauzeren();
  for (double op : {12.34, 1.5, 19.0}) {
    s.positie_zetten(op);
    ASSERT_TRUE(s.beeld_afwachten(30s)) << op;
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
  ASSERT_TRUE(s.beeld_afwachten(30s));
  const long n = beeldnummer_lezen(s.beeld());
  EXPECT_GE(n, 275);
  EXPECT_LE(n, 325);
}

// The backend hands each frame to the window thread and gives up on the film when that thread
// takes it later than its own short wait: on a busy machine, or while a window draws at length.
// The film goes on: the player takes it up again where it stood, and the waits for a frame run
// within their own limit. Here the window thread is kept busy for a second at the first frames.
TEST_F(Speler_offscreen, AFilmGoesOnWhenTheWindowThreadTakesItsFramesLate) {
  struct Geval {
    bool loopt;
    double op;  // the moment put at; 0: none, the film stands at its start
    int bezet;  // frames at which the window thread is kept busy
  } gevallen[] = {{false, 0, 1}, {false, 14.2, 2}, {true, 3.3, 1}};
  for (const auto& g : gevallen) {
    Speler s;
    int bezet = 0;
    QObject::connect(&s, &Speler::beeld_binnen, [&] {
      if (bezet >= g.bezet) return;
      ++bezet;
      const auto tot = std::chrono::steady_clock::now() + 1s;
      while (std::chrono::steady_clock::now() < tot) {
      }
    });
    ASSERT_TRUE(s.openen(film().toStdString()));
    g.loopt ? s.starten() : s.pauzeren();
    if (g.op > 0) s.positie_zetten(g.op);
    ASSERT_TRUE(s.beeld_afwachten(30s)) << g.op;
    EXPECT_EQ(bezet, g.bezet) << g.op;
    EXPECT_FALSE(s.onspeelbaar()) << g.op;
    EXPECT_EQ(s.stand(), g.loopt ? Mediabediening::Stand::loopt : Mediabediening::Stand::gepauzeerd) << g.op;
    const long n = beeldnummer_lezen(s.beeld());
    EXPECT_GE(n, long((g.op - 1) * 25)) << g.op;
    EXPECT_LE(n, long((g.op + 2) * 25)) << g.op;
  }
}

TEST_F(Speler_offscreen, TheEndIsReported) {
  Speler s;
  ASSERT_TRUE(s.openen(film().toStdString()));
  bool gemeld = false;
  QObject::connect(&s, &Speler::einde, [&] { gemeld = true; });
  s.pauzeren();
  ASSERT_TRUE(s.beeld_afwachten(30s));
  s.positie_zetten(19.5);
  s.starten();
  const auto eind = std::chrono::steady_clock::now() + 30s;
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

// A film that cannot play is given up within a second or two, running or paused, and said: not
// waited on to the end of the wait. Nothing at all, and bytes that are no film.
TEST_F(Speler_offscreen, AFilmThatCannotPlayIsGivenUpAtOnce) {
  QByteArray ruis(64 * 1024, '\0');
  quint32 x = 2463534242u;
  for (char& c : ruis) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  // a film of its headers alone: a real film's bytes up to its first picture (the pack, system,
  // sequence and group headers), as a recording cut off before its first frame leaves it
  QFile heel(film());
  ASSERT_TRUE(heel.open(QIODevice::ReadOnly));
  const QByteArray alles = heel.read(64 * 1024);
  const qsizetype eerste_beeld = alles.indexOf(QByteArray("\0\0\1\0", 4));
  ASSERT_GT(eerste_beeld, 0);
  const QByteArray alleen_kop = alles.left(eerste_beeld);
  // The player may stay loading a film of headers alone: that is given up once a real film would
  // have loaded on a busy machine.
  const struct Geval {
    const char* naam;
    QByteArray inhoud;
    bool loopt;
    double seconden;
  } gevallen[] = {{"leeg.mpg", {}, true, 2.5},          {"leeg2.mpg", {}, false, 2.5},
                  {"ruis.mpg", ruis, false, 2.5},       {"ruis2.mpg", ruis, true, 2.5},
                  {"kop1.mpg", alleen_kop, true, 6.0},  {"kop2.mpg", alleen_kop, false, 6.0}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const QString p = map_->filePath(g.naam);
    {
      QFile f(p);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(g.inhoud);
    }
    Speler s;
    int gemeld = 0;
    QObject::connect(&s, &Speler::onspeelbaar_gebleken, [&] { ++gemeld; });
    ASSERT_TRUE(s.openen(p.toStdString()));
    g.loopt ? s.starten() : s.pauzeren();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.beeld_afwachten(30s));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), testsupport::tijdgrens(g.seconden));
    EXPECT_TRUE(s.onspeelbaar());
    EXPECT_EQ(gemeld, 1);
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
