// The remaining-lifetime run over a generated file of 1,000 pipes and 20,000 observations opened
// in the tree in the viewer function: every pipe read, evaluated, scored and drawn offscreen,
// its line written. The counter `ms_per_streng` is the time per pipe.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "lifetime/aanlegjaren.h"
#include "lifetime/gewichtpanelen.h"
#include "lifetime/grafiek.h"
#include "lifetime/selectierun.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/tekenvlak.h"
#include "sufrib_generator.h"
#include "gui_toepassing.h"

namespace {

namespace fs = std::filesystem;
// Used for the generated file as well as for the check after each round, so the two stay equal
// when the size changes.
constexpr int kPijpenRestlevensduur = 1000;

void BM_Restlevensduur_selectie(benchmark::State& toestand) {
  bench::gui_toepassing();
  const fs::path map = fs::temp_directory_path() / "kv_bench_restlevensduur";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string naam = "rld.RIB";
  // No manholes, and 20 observations per pipe: 20 * 1000 = 20,000.
  std::ofstream(map / naam, std::ios::binary) << bench::sufrib21_bestand_genereren(kPijpenRestlevensduur, 0, 20 * kPijpenRestlevensduur);
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::waarneming_haken_installeren();
  Module1::codetabel_laden();
  // Built from the rows of the code table, so the table has to be loaded before this.
  const auto panelen = Restlevensduur::panelen_bouwen(Module1::codetabel().rijen);
  const std::array<std::map<int, double>, 4> gewichten{};
  platform::Beeldvlak vlak(500, 330);
  // Derived from this drawing surface and handed to every drawing step below, so bars and line
  // share one scale.
  const auto maten = Restlevensduur::grafiek_maten_bepalen(vlak);
  const std::vector<Restlevensduur::Aanlegjaarrij> geen_jaren;
  // Shared by the handlers: `scoren` fills it and `vervangingsjaar` reads it, so for each pipe the
  // scoring must come first, or the year would rest on the scores of the pipe before.
  Restlevensduur::Schadescores scores;

  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  // Opened once, outside the loop: both rounds run over the same tree.
  Inspectie::bestanden_openen(boom, {map.string(), naam, {naam}});
  Restlevensduur::Pijphaken h;
  h.waarnemingen_inlezen = [&](platform::Knoop* k) { rijen.lees_waarnemingen_in(k); };
  h.evalueren = [](platform::Knoop* k) { diagram::kavorintje(k); };
  // Without wiping, the drawing of the previous pipe would remain under the new one; the basic
  // bars are put back straight away.
  h.grafiek_wissen = [&] {
    vlak.Cls();
    Restlevensduur::staven(vlak, maten);
  };
  h.scoren = [&](double lengte) {
    // Observations and pipe fields come from Module1's shared tables, not from an argument, so
    // these must hold the current pipe by the time this is called.
    scores = Restlevensduur::restlevensduur_schade_optellen(
        lengte, Module1::evaluatie().waarnemingentabel, Module1::records().riool_waarden[31],
        [&](const std::string& c, int k) { return Restlevensduur::gewicht_van(panelen, gewichten, c, k); });
    Restlevensduur::slijtagestaven(vlak, maten, scores);
    return scores;
  };
  h.aanlegjaar = [&] {
    const auto& r = Module1::records().riool_waarden;
    // The year 2026 is fixed here and in `vervangingsjaar` instead of taken from the clock, so
    // results do not shift with the date of the run. The list of construction years is empty.
    return Restlevensduur::aanlegjaar_bepalen(r[38], "1950", geen_jaren, r[3], r[5], 2026);
  };
  h.vervangingsjaar = [&](const std::string& jaar) {
    const auto v = Restlevensduur::vervangingsjaar_bepalen(jaar, 1950, 60, scores, 2026, true);
    Restlevensduur::rldlijn_tekenen(vlak, maten, Restlevensduur::restconditie_hoogte(maten, scores), nullptr);
    return v;
  };
  h.laatste_waarneming = [](platform::Knoop* k, float& b, float& e) { diagram::laatste_waarneming_bepalen(k, b, e); };
  const std::string uit = (map / "Kwal_score.txt").string();
  double totaal = 0;
  int strengen = 0;
  for (auto _ : toestand) {
    const auto begin = std::chrono::steady_clock::now();
    const auto u = Restlevensduur::selectie_berekenen(boom, h, nullptr, uit, Restlevensduur::lognaam(uit));
    // Time and pipe count are both summed over the rounds, so the counter is a true average: two
    // rounds of 500 ms over 1,000 pipes give 1000 / 2000 = 0.5 ms.
    totaal += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    strengen += u.passen;
    // A pipe ends either as a line in the result or in the log, so the two must add up to the full
    // number: 990 lines and 10 logged is right, 990 and 9 means that one got lost.
    if (u.regels + u.gelogd != kPijpenRestlevensduur) toestand.SkipWithError("not every pipe has its line");
  }
  toestand.counters["ms_per_streng"] = totaal / strengen;
  platform::programmamap_instellen({});
  fs::remove_all(map);
}

BENCHMARK(BM_Restlevensduur_selectie)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
