// The unfolded-image viewer: a load of nine large strips scaled to the band (under 250 ms), and
// one scroll tick with its ruler (under 2 ms, so that the 5 ms repeat keeps up).
#include <benchmark/benchmark.h>

#include "scanner/rpp_geometrie.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// Writes nine BMP strips to a temporary folder once, outside the timed loop. Each iteration then
// lets the band choose its strips again and decodes those files from disk, so choosing, reading
// and scaling all count.
void BM_rpp_zet_fotos(benchmark::State& state) {
  QTemporaryDir map;
  for (int k = 0; k < 9; ++k) {
    QImage beeld(2000, 1000, QImage::Format_RGB32);
    beeld.fill(QColor(40 * k % 256, 200, 100));
    // The number is padded to three digits, so strip 7 becomes corr_bwwarp007.bmp; the reader
    // below has to build exactly the same name.
    beeld.save(map.filePath(QString("corr_bwwarp%1.bmp").arg(k, 3, 10, QChar('0'))), "BMP");
  }
  Scanner::Band band;
  band.laatste_strook = 19;
  band.verhouding_eerste = band.verhouding_laatste = 2;
  band.hoogte = 180;
  for (auto _ : state) {
    float breedte = 0;
    band.laden(0, breedte);
    for (const auto& s : band.geladen) {
      QImageReader lezer(map.filePath(QString("corr_bwwarp%1.bmp").arg(s.index, 3, 10, QChar('0'))));
      lezer.setScaledSize(QSize(s.breedte, band.hoogte));
      benchmark::DoNotOptimize(lezer.read());
    }
  }
}
BENCHMARK(BM_rpp_zet_fotos)->Unit(benchmark::kMillisecond);

void BM_rpp_scroll_tik(benchmark::State& state) {
  Scanner::Band band;
  band.laatste_strook = 999;
  band.verhouding_eerste = band.verhouding_laatste = 2;
  band.hoogte = 180;
  float breedte = 0;
  band.laden(0, breedte);
  const double c = Scanner::omtrek(300);
  const double s = 2700 / c;
  int positie = 0;
  for (auto _ : state) {
    // The position carries over between iterations, so each tick starts where the previous one
    // ended.
    positie -= Scanner::schuifstap(band.geladen.front().breedte, c);
    band.positioneren(positie);
    const double links = Scanner::maatlijn_links(positie, 15, 510, band.rpp_positie, breedte, 2.0, s);
    // The window stays 12000 wide and shifts against the ruler's left edge: links = -500 gives 500
    // to 12500.
    benchmark::DoNotOptimize(Scanner::maatstrepen(s, -links, 12000 - links));
  }
}
BENCHMARK(BM_rpp_scroll_tik)->Unit(benchmark::kMicrosecond);

}  // namespace
