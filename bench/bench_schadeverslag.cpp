// The damage report of 100 selected observations, each with a 640 x 480 JPEG photo, printed to
// PDF in one run ("Alles naar printer"): texts, action and photo of every observation, two to a
// sheet. `ms_per_blad` is the time per sheet.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "platform/beeldbuffer.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "reports/schadeverslag.h"
#include "gui_toepassing.h"

namespace {

// Builds the photos and observation lines first, then times one printing of the whole list. The
// settings folder, program folder and Module1 state are shared by the process, so they are set
// before the first line is composed and the two folders are put back at the end.
void BM_schadeverslag(benchmark::State& toestand) {
  bench::gui_toepassing();
  constexpr int kWaarnemingen = 100;
  QTemporaryDir map;
  const std::string basis = map.path().toStdString();
  platform::settings_map_instellen(basis + "/settings");
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.inspectiesysteem = 1;
  s.taal = 5;
  s.printer_aanwezig = true;
  s.fontnaam_printer = "Arial";
  Module1::meldingen_laden();
  Module1::records().alg_waarden[8] = "A";
  s.huidig_inspectiebestand = basis + "/dag.rib";
  platform::map_maken(basis + "/dag");
  const char* codes[] = {"BAB", "BAJ", "BBF", "BAF", "BAH", "BAC"};
  std::vector<std::string> lijst;
  for (int i = 0; i < kWaarnemingen; ++i) {
    QImage beeld(640, 480, QImage::Format_RGB32);
    beeld.fill(QColor::fromHsv(i * 3 % 360, 120, 200));
    QPainter p(&beeld);
    // The rectangles move and change hue with i, so the photos differ from each other and are not
    // flat colour. One that runs past the right edge, such as x = 599 with width 60, is clipped by
    // the painter.
    for (int k = 0; k < 20; ++k) p.fillRect((k * 97 + i * 13) % 600, (k * 53) % 440, 60, 40, QColor::fromHsv((i + k * 9) % 360, 200, 120));
    p.end();
    const std::string naam = "F" + std::to_string(i);
    // The file goes into the folder dag beside dag.rib, while the record below carries only the
    // bare name, such as F7, without folder or extension. Both must come from the same naam.
    beeld.save(QString::fromStdString(basis + "/dag/" + naam + ".jpg"), "JPG", 85);
    Module1::Waarrecord r;
    r.leegmaken();
    r.waar_afstand = std::to_string(i % 50) + ".50";
    r.waar_hoofdcode = codes[i % 6];
    r.waar_kar1 = "B";
    r.waar_kar2 = "A";
    r.waar_kwan1 = "12";
    r.waar_foto = naam;
    const std::string regel = Module1::waarregel_samenstellen(r);
    lijst.push_back(regel.substr(0, regel.size() - 1));
  }
  const Rapport::Schadekop kop = Rapport::schadekop("*RIOO|X||||P1||P2");
  // One flag per line of lijst, all set, so the two must stay equally long.
  std::vector<bool> gekozen(lijst.size(), true);
  platform::Beeldvlak scherm(400, 300);
  platform::Beeldbuffer p1, p2;
  Rapport::Schadeverslag v;
  // The report receives pointers to locals of this function, which therefore have to outlive the
  // call to schadeverslag_maken.
  v.lijst = &lijst;
  v.geselecteerd = &gekozen;
  v.scherm = &scherm;
  v.picbuf = {&p1, &p2};
  v.kop = &kop;
  double ms = 0;
  for (auto _ : toestand) {
    platform::printer().job_openen(platform::Afdrukdoel{{}, basis + "/schade.pdf"});
    // The clock starts after the job is opened, so ms covers the making of the report alone,
    // whereas the benchmark's own time includes the opening too.
    const auto begin = std::chrono::steady_clock::now();
    Rapport::schadeverslag_maken(2, v);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // A complete run has closed its job and counts 100 / 2 = 50 pages; anything else marks the
    // benchmark as failed.
    if (platform::printer().job_open() || platform::printer().paginas() != kWaarnemingen / 2) toestand.SkipWithError("not every sheet was printed");
  }
  toestand.counters["ms_per_blad"] = ms / (kWaarnemingen / 2);
  platform::settings_map_instellen({});
  platform::programmamap_instellen({});
}
BENCHMARK(BM_schadeverslag)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
