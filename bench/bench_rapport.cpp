// A long list on paper: a generated description of 50,000 rows in 8 columns printed to PDF
// through the renderer, as the print command draws it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/module1.h"
#include "gui_toepassing.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

namespace {

void BM_rapport_beschrijving(benchmark::State& state) {
  bench::gui_toepassing();
  QTemporaryDir map;
  auto& s = Module1::state();
  // User files and settings both point into the temporary folder, which vanishes on return; that
  // is why both are emptied again at the end.
  s.gebruikersbestanden = map.path().toStdString() + "/";
  platform::settings_map_instellen(map.path().toStdString() + "/settings");
  s.printer_aanwezig = true;
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 8;
  // Eight numbers under `kolommen`, eight headings under `kolomtekst2`: the rows below must keep
  // to eight fields as well.
  std::string d = "layout\r\n1,8,0,139\r\nformkop\r\nBenchmark\r\nhoofd\r\nStrengen\r\nkolommen\r\n10,20,10,10,10,10,10,10\r\n"
                  "kolomtekst2\r\nNr,Straat,Lengte,Diepte,Materiaal,Vorm,Hoogte,Breedte\r\n";
  // Row 1234 becomes "R1234,Kerkstraat 34,^70.5,1.25,AX,A,300,300", from 1234 % 300 = 34 and 1234
  // % 97 = 70.
  for (int i = 0; i < 50000; ++i)
    d += "R" + std::to_string(i) + ",Kerkstraat " + std::to_string(i % 300) + ",^" + std::to_string(i % 97) + ".5," +
         "1.25,AX,A,300,300\r\n";
  // The temporary stream closes here, so the whole description is on disk before the print command
  // runs.
  std::ofstream(Rapport::rapportbestand("rapport.tmp"), std::ios::binary) << d;
  platform::ScriptedDialogsScope dialogs;
  Rapport::uitvoer().pagina_teller = 1;
  int paginas = 0;
  double ms = 0;
  for (auto _ : state) {
    // One target is queued per round, before the click, so that the print command finds a file
    // name without a user to ask.
    dialogs->afdrukdoelen.push_back(map.path().toStdString() + "/lang.pdf");
    const auto begin = std::chrono::steady_clock::now();
    Rapport::rapportblad().mnu_printer_Click();
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    paginas = platform::printer().paginas();
  }
  state.counters["paginas"] = paginas;
  // With no page printed the counter is 0 instead of a division by zero.
  state.counters["ms_per_pagina"] = paginas ? ms / paginas : 0;
  s.gebruikersbestanden.clear();
  platform::settings_map_instellen({});
}
BENCHMARK(BM_rapport_beschrijving)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
