// The media layer: films from the simulated source, read back by GStreamer's own decoders.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "common/testfilm.h"
#include "platform/media/media.h"
#include "sim/film/film_lezen.h"

namespace {
using namespace platform::media;
using namespace std::chrono_literals;

// The MPEG headers of a film: pack kind, sequence header fields, picture count.
struct Kop {
  bool pakket = false;
  bool mpeg2_pakket = false;
  int breedte = 0, hoogte = 0, rate_code = 0;
  int beelden = 0;
};
// The video elementary stream of a program or system stream: the payloads of its video packets.
std::string video_stroom(const std::string& b) {
  auto u = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
  std::string es;
  std::size_t p = 0;
  while (p + 4 <= b.size() && u(p) == 0 && u(p + 1) == 0 && u(p + 2) == 1) {
    const unsigned id = u(p + 3);
    if (id == 0xBA) {
      p += (u(p + 4) >> 6) == 1 ? 14 + (u(p + 13) & 7) : 12;
      continue;
    }
    if (id == 0xB9) break;
    const std::size_t lengte = (u(p + 4) << 8) | u(p + 5);
    const std::size_t einde = p + 6 + lengte;
    if (id == 0xE0) {
      std::size_t q = p + 6;
      if ((u(q) >> 6) == 2) {
        q += 3 + u(q + 2);
      } else {
        while (u(q) == 0xFF) ++q;
        if ((u(q) >> 6) == 1) q += 2;
        q += (u(q) >> 4) == 3 ? 10 : (u(q) >> 4) == 2 ? 5 : 1;
      }
      es += b.substr(q, einde - q);
    }
    p = einde;
  }
  return es;
}

Kop kop_lezen(const std::string& bestand) {
  Kop k;
  k.pakket = bestand.size() > 4 && bestand.compare(0, 4, std::string("\0\0\1\xBA", 4)) == 0;
  k.mpeg2_pakket = k.pakket && (static_cast<unsigned char>(bestand[4]) >> 6) == 1;
  const std::string b = video_stroom(bestand);
  const auto seq = b.find(std::string("\0\0\1\xB3", 4));
  if (seq != std::string::npos && seq + 8 <= b.size()) {
    auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[seq + i]); };
    k.breedte = (u(4) << 4) | (u(5) >> 4);
    k.hoogte = ((u(5) & 0x0F) << 8) | u(6);
    k.rate_code = u(7) & 0x0F;
  }
  const std::string beeld("\0\0\1\0", 4);
  for (auto p = b.find(beeld); p != std::string::npos; p = b.find(beeld, p + 4)) ++k.beelden;
  return k;
}

std::string bin(const char* naam) { return (QCoreApplication::applicationDirPath() + "/" + naam).toStdString(); }

TEST(Testfilm, SchrijftProgrammastroomMetGenummerdeBeelden) {
  QTemporaryDir map;
  struct Geval {
    QStringList args;
    bool mpeg2;
    int beelden;
    bool zwart;
  };
  const Geval gevallen[] = {
      {{"--seconden", "2"}, true, 50, false},
      {{"--seconden", "1", "--mpeg1"}, false, 25, false},
      {{"--seconden", "1", "--zwart"}, true, 25, true},
  };
  int i = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.args.join(' ').toStdString());
    const QString uit = map.filePath(QString("f%1.mpg").arg(i++));
    QProcess p;
    p.start(QString::fromStdString(bin("testfilm")), QStringList{"maak", uit} + g.args);
    ASSERT_TRUE(p.waitForFinished(testsupport::kTestfilmTijd));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const Kop k = kop_lezen(sim::bytes_lezen(uit.toStdString()));
    EXPECT_TRUE(k.pakket);
    EXPECT_EQ(k.mpeg2_pakket, g.mpeg2);
    EXPECT_EQ(k.breedte, 720);
    EXPECT_EQ(k.hoogte, 576);
    EXPECT_EQ(k.rate_code, 3);
    EXPECT_EQ(k.beelden, g.beelden);
    const auto beelden = sim::film_lezen(uit.toStdString());
    ASSERT_EQ(int(beelden.size()), g.beelden);
    for (int n = 0; n < g.beelden; ++n) {
      if (g.zwart) {
        EXPECT_LT(qGray(beelden[n].pixel(360, 288)), 30);
        EXPECT_EQ(beeldnummer_lezen(beelden[n]), 0);
      } else {
        EXPECT_EQ(beeldnummer_lezen(beelden[n]), n);
      }
    }
    // the name is never overwritten
    QProcess nogmaals;
    nogmaals.start(QString::fromStdString(bin("testfilm")), QStringList{"maak", uit, "--seconden", "1"});
    ASSERT_TRUE(nogmaals.waitForFinished(testsupport::kTestfilmTijd));
    EXPECT_NE(nogmaals.exitCode(), 0);
    EXPECT_EQ(kop_lezen(sim::bytes_lezen(uit.toStdString())).beelden, g.beelden);
  }
}

TEST(Testfilm, ZwarteFilmLigtNaastHetProgramma) {
  const Kop k = kop_lezen(sim::bytes_lezen(bin("zwart.mpg")));
  EXPECT_TRUE(k.mpeg2_pakket);
  EXPECT_EQ(k.hoogte, 576);
  EXPECT_EQ(k.beelden, 50);
}

TEST(Beeldnummer, LeestTerugWatErInGebrandIs) {
  for (bool ntsc : {false, true}) {
    const Norm n{ntsc};
    for (std::uint32_t nummer : {0u, 1u, 25u, 0x8001u, 0xFFFFu}) {
      QImage b(n.breedte(), n.hoogte(), QImage::Format_RGB32);
      b.fill(Qt::gray);
      beeldnummer_branden(b, nummer);
      EXPECT_EQ(beeldnummer_lezen(b), long(nummer));
    }
  }
  EXPECT_EQ(beeldnummer_lezen(QImage(100, 50, QImage::Format_RGB32)), -1);
}

TEST(Mpegschrijver, MaaktAlleenEenNieuwBestand) {
  QTemporaryDir map;
  const std::string bestaand = map.filePath("oud.mpg").toStdString();
  {
    std::FILE* f = std::fopen(bestaand.c_str(), "wb");
    std::fputs("oud", f);
    std::fclose(f);
  }
  QDir(map.path()).mkdir("map.mpg");
  struct Geval {
    std::string pad;
    std::string fout;
  };
  const Geval gevallen[] = {
      {bestaand, "bestaat al"},
      {map.filePath("map.mpg").toStdString(), "is een map"},
      {map.filePath("weg/x.mpg").toStdString(), "weg/x.mpg"},
  };
  for (const auto& g : gevallen) {
    Mpegschrijver s;
    try {
      s.openen(g.pad, {});
      ADD_FAILURE() << g.pad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(g.fout), std::string::npos) << e.what();
    }
    EXPECT_FALSE(s.is_open());
  }
  EXPECT_EQ(sim::bytes_lezen(bestaand), "oud");
  if (::geteuid() != 0) {
    QDir(map.path()).mkdir("alleen_lezen");
    ::chmod(map.filePath("alleen_lezen").toLocal8Bit().constData(), 0555);
    Mpegschrijver s;
    EXPECT_THROW(s.openen(map.filePath("alleen_lezen/x.mpg").toStdString(), {}), std::runtime_error);
  }
}

TEST(Opname, HerhaaltOfLaatVallenNaarDeKlok) {
  struct Geval {
    std::uint64_t geschreven, verwacht;
    int keer;
  };
  for (const auto& g : {Geval{0, 1, 1}, Geval{4, 5, 1}, Geval{3, 5, 2}, Geval{5, 5, 0}, Geval{6, 5, 0}})
    EXPECT_EQ(herhalingen(g.geschreven, g.verwacht), g.keer) << g.geschreven << " " << g.verwacht;
}

// A second of recording, a pause while the source goes on, and more after it: the film holds the
// recorded time only, none of the pause's frames, its numbers never go back, and the overlay is in
// every frame.
TEST(Opname, FilmtijdIsOpnametijdZonderPauzes) {
  QTemporaryDir map;
  Bron bron(Bronkeuze{});
  std::string fout;
  ASSERT_TRUE(bron.openen(&fout)) << fout;
  Overlay::Tekst t;
  t.tekst = "OVERLAY";
  t.plek = QPoint(200, 200);
  t.grootte = 40;
  t.achtergrond_alfa = 255;
  bron.overlay().tekst_zetten(t);
  const std::string pad = map.filePath("o.mpg").toStdString();
  // Each stretch lasts until its frames are there, however slowly a busy machine makes them. Film
  // time runs from the first frame that reaches the recording, and again from the first after the
  // pause. The test's clock brackets each stretch: read before the recording can begin and after
  // it has ended, so that anything that runs late only widens the bracket.
  using Klok = std::chrono::steady_clock;
  const auto seconden = [](Klok::time_point van, Klok::time_point tot) {
    return std::chrono::duration<double>(tot - van).count();
  };
  const auto wacht_tot = [](const std::function<bool()>& klaar) {
    const auto grens = Klok::now() + 20s;
    while (!klaar() && Klok::now() < grens) std::this_thread::sleep_for(1ms);
    return klaar();
  };
  const auto geopend = Klok::now();
  Opname opname(bron, pad, {});
  ASSERT_TRUE(wacht_tot([&] { return opname.beelden() >= 25; }));
  EXPECT_GT(opname.bytes(), 0u);
  // The source numbers its frames from 0 and counts them before it hands them on: the frames it
  // gives in the pause are those numbered from its count at the pause to one short of its count at
  // the resume (the last may reach the recording just after it). The pause lasts a dozen of them.
  opname.pauze();
  const auto gepauzeerd = Klok::now();
  const long bron_bij_de_pauze = long(bron.beelden());
  ASSERT_TRUE(wacht_tot([&] { return long(bron.beelden()) >= bron_bij_de_pauze + 12; }));
  const auto hervat = Klok::now();
  const long bron_bij_het_hervatten = long(bron.beelden());
  opname.doorgaan();
  // Two frames the source counted after the resume: the first has reached the recording.
  const long bron_na_het_hervatten = long(bron.beelden());
  ASSERT_TRUE(wacht_tot([&] { return long(bron.beelden()) >= bron_na_het_hervatten + 2; }));
  const auto eerste_na_de_pauze = Klok::now();
  const std::uint64_t geschreven = opname.beelden();
  ASSERT_TRUE(wacht_tot([&] { return opname.beelden() >= geschreven + 15; }));
  const auto stop = Klok::now();
  opname.stoppen();
  const auto gestopt = Klok::now();
  EXPECT_FALSE(opname.loopt());
  EXPECT_EQ(opname.bytes(), sim::bytes_lezen(pad).size());

  const auto beelden = sim::film_lezen(pad);
  EXPECT_EQ(std::size_t(opname.beelden()), beelden.size());
  // The source's numbers never go back (a frame that came late is repeated), and none of the
  // pause's frames is in the film.
  std::vector<long> nummers;
  for (const auto& b : beelden) nummers.push_back(beeldnummer_lezen(b));
  for (std::size_t i = 1; i < nummers.size(); ++i) ASSERT_GE(nummers[i], nummers[i - 1]) << i;
  const auto in_de_pauze = std::find_if(nummers.begin(), nummers.end(), [&](long n) {
    return n >= bron_bij_de_pauze && n < bron_bij_het_hervatten - 1;
  });
  EXPECT_TRUE(in_de_pauze == nummers.end()) << "beeld " << *in_de_pauze << " uit de pauze " << bron_bij_de_pauze << "-"
                                          << bron_bij_het_hervatten - 2;
  // 25 frames a second of the time each stretch ran at most (the pause is in neither), and after
  // the pause at least those of the time it surely ran: the stop writes the frames due till then.
  const double voor =
      double(std::count_if(nummers.begin(), nummers.end(), [&](long n) { return n < bron_bij_de_pauze; }));
  const double na = double(nummers.size()) - voor;
  EXPECT_GE(voor, 25.0);
  EXPECT_LE(voor, 25.0 * seconden(geopend, gepauzeerd) + 2.0);
  EXPECT_LE(na, 25.0 * seconden(hervat, gestopt) + 2.0);
  EXPECT_GE(na, 25.0 * seconden(eerste_na_de_pauze, stop) - 1.0);
  // the overlay's black box with white text
  for (const auto& b : beelden) {
    ASSERT_EQ(b.size(), QSize(720, 576));
    EXPECT_LT(qGray(b.pixel(202, 235)), 40);
  }
  // the still is the newest frame with its overlay
  const QImage still = bron.laatste_beeld();
  EXPECT_EQ(still.size(), QSize(720, 576));
  EXPECT_EQ(still.pixel(202, 235), qRgb(0, 0, 0));
  bron.overlay().reset();
  EXPECT_TRUE(bron.overlay().teksten().empty());
}

// A source with a number of frames that comes slowly, as on a busy machine, is waited for as long
// as its frames keep coming; one that stops giving frames before its end is silent: the wait ends
// once no frame came for the limit. (The listener sets the source's pace.)
TEST(Bron, EenTrageBronIsNietStil) {
  struct Geval {
    int stil_bij;  // the frame after which the source keeps quiet for 3 s; -1: never
    bool einde;
  } gevallen[] = {{-1, true}, {5, false}};
  for (const auto& g : gevallen) {
    Bronkeuze k;
    k.live = false;
    k.aantal = 12;
    Bron bron(k);
    int n = 0;
    bron.luisteraar_toevoegen([&](const QImage&) {
      std::this_thread::sleep_for(n++ == g.stil_bij ? 3000ms : 250ms);
    });
    std::string fout;
    ASSERT_TRUE(bron.openen(&fout, 30s)) << fout;
    // twelve frames take three seconds; a silence of two is the limit
    EXPECT_EQ(bron.einde_afwachten(2s), g.einde) << g.stil_bij;
    if (g.einde) {
      EXPECT_EQ(bron.beelden(), 12u);
    } else {
      EXPECT_EQ(bron.beelden(), 6u);
    }
  }
}

TEST(Bron, OntbrekendApparaatGeeftDeReden) {
  Bronkeuze k;
  k.gesimuleerd = false;
  k.apparaat = "/dev/video_niet_hier";
  Bron bron(k);
  std::string fout;
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(bron.openen(&fout));
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
  EXPECT_NE(fout.find("/dev/video_niet_hier"), std::string::npos) << fout;
  EXPECT_FALSE(bron.is_open());
}

}  // namespace
