// Every pipe of a generated file printed to PDF in one all-pipes run of the pipe report: each pipe
// read, evaluated and drawn with its head and rows. The file has a pipe for about three pages of
// the argument (100 and 1,000 pages: 34 and 334 pipes, 20 observations a pipe), and one of 3,000
// pipes, 1,000 manholes and 60,000 observations. `ms_per_pagina` is the time per printed page,
// which stays the same from the smallest file to the largest; `verhouding` compares the run with
// reading the file once, so a step that grows with the square of the pipes or streets shows as a
// ratio that grows with the file. Both are of the first job the benchmark prints, which pays for
// loading the printer's fonts and code as the crew's first print of a start does (the process's
// first print when the size runs alone: --benchmark_filter=BM_strengrapporten_bestand/1000);
// `ms_per_pagina_warm` is a second job's, printed after it.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "diagram/kavorintje.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/tekenvlak.h"
#include "reports/strengblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "gui_toepassing.h"
#include "reports/bladloos.h"
#include "leestijd.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

void BM_strengrapporten_bestand(benchmark::State& toestand) {
  bench::gui_toepassing();
  const fs::path map = fs::temp_directory_path() / "kv_bench_strengrapporten";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string naam = "groot.RIB";
  const int paginas_gevraagd = static_cast<int>(toestand.range(0));
  const int strengen = paginas_gevraagd >= 3000 ? 3000 : paginas_gevraagd / 3 + 1;
  std::ofstream(map / naam, std::ios::binary)
      << bench::sufrib21_bestand_genereren(strengen, std::max(2, strengen / 3), 20 * strengen);
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  s.decimaalteken = ",";
  s.printer_aanwezig = true;
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
  s.fontnaam_scherm = "MS Sans Serif";
  s.fontgrootte_scherm = 8;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::recordtabellen_laden();
  Module1::waarneming_haken_installeren();
  Module1::codetabel_laden();
  platform::ScriptedDialogsScope dialogen;

  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  Inspectie::bestanden_openen(boom, {map.string(), naam, {naam}});

  Rapport::Strengboom sb;
  sb.boom = &boom;
  sb.lees_waarnemingen_in = [&](platform::Knoop* k) { rijen.lees_waarnemingen_in(k); };
  sb.laatste_waarneming = [](platform::Knoop* k, float& b, float& e) { diagram::laatste_waarneming_bepalen(k, b, e); };
  proef::Bladloos venster(800, 1100);
  Rapport::uitvoer().uitvoer_object = &venster.vlak;
  Rapport::Afdrukopties opties;
  opties.alle = true;
  double ms = 0, ms_warm = 0;
  int paginas = 0;
  for (auto _ : toestand) {
    for (double* tijd : {&ms, &ms_warm}) {
      const std::string pdf = (map / (tijd == &ms ? "strengen.pdf" : "warm.pdf")).string();
      platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
      Rapport::uitvoer().pagina_teller = 1;
      const auto begin = std::chrono::steady_clock::now();
      if (!Rapport::strengrapport_afdrukken(Rapport::strengblad(), venster, opties, sb)) toestand.SkipWithError("the run failed");
      *tijd = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      if (tijd == &ms) toestand.SetIterationTime(ms / 1000);
      paginas = Rapport::uitvoer().pagina_teller - 1;
      if (Rapport::rapport_lijst().size() != static_cast<std::size_t>(strengen)) toestand.SkipWithError("not every pipe was printed");
    }
  }
  toestand.counters["paginas"] = paginas;
  toestand.counters["ms_per_pagina"] = paginas ? ms / paginas : 0;
  toestand.counters["ms_per_pagina_warm"] = paginas ? ms_warm / paginas : 0;
  toestand.counters["verhouding"] = ms / 1000 / bench::leestijd({(map / naam).string()});
  platform::programmamap_instellen({});
  fs::remove_all(map);
}
BENCHMARK(BM_strengrapporten_bestand)->Arg(100)->Arg(1000)->Arg(9000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
