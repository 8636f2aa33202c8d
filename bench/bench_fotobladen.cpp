// The photo sheets of 300 photos of 1920 x 1080 pixels, 10 pixels cut off every side, three to a
// sheet, printed to PDF in one print run: each photo looked up, read, cropped and drawn with its
// caption. `ms_per_foto` is the time per photo.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <string>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "reports/fotoblad.h"
#include "reports/uitvoer.h"
#include "gui_toepassing.h"

namespace {

void BM_fotobladen(benchmark::State& toestand) {
  bench::gui_toepassing();
  constexpr int kFotos = 300;
  QTemporaryDir map;
  const std::string basis = map.path().toStdString();
  platform::settings_map_instellen(basis + "/settings");
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.printer_aanwezig = true;
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
  Module1::meldingen_laden();
  s.huidig_inspectiebestand = basis + "/dag.rib";
  platform::map_maken(basis + "/dag");
  for (const char* sleutel : {"marge_boven", "marge_onder", "marge_links", "marge_rechts"})
    platform::SaveSetting("Kartodeel_EN", "frm_fotoblad", sleutel, "10");
  Rapport::Waarnemingen tabel{};
  for (int i = 0; i < kFotos; ++i) {
    // a photo with some detail, as a camera gives it, not one plain colour
    QImage beeld(1920, 1080, QImage::Format_RGB32);
    beeld.fill(QColor::fromHsv(i % 360, 120, 200));
    QPainter p(&beeld);
    for (int k = 0; k < 40; ++k) p.fillRect((k * 97 + i * 13) % 1800, (k * 53) % 1000, 120, 80, QColor::fromHsv((i + k * 9) % 360, 200, 120));
    p.end();
    const std::string naam = "F" + std::to_string(i);
    beeld.save(QString::fromStdString(basis + "/dag/" + naam + ".jpg"), "JPG", 85);
    auto& rij = tabel[static_cast<std::size_t>(i)];
    rij[0] = platform::Waarde(std::to_string(i % 50) + ".5");
    rij[2] = platform::Waarde("BAB");
    rij[11] = platform::Waarde(naam);
    rij[13] = platform::Waarde("1");
  }
  Rapport::Geen_fotobladvenster venster;
  double ms = 0;
  for (auto _ : toestand) {
    platform::printer().job_openen(platform::Afdrukdoel{{}, basis + "/fotos.pdf"});
    Rapport::uitvoer().pagina_teller = 1;
    const auto begin = std::chrono::steady_clock::now();
    Rapport::fotobladen_afdrukken(tabel, 3, venster);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (platform::printer().job_open() || platform::printer().paginas() != kFotos / 3) toestand.SkipWithError("not every sheet was printed");
  }
  toestand.counters["ms_per_foto"] = ms / kFotos;
  platform::settings_map_instellen({});
  platform::programmamap_instellen({});
}
BENCHMARK(BM_fotobladen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
