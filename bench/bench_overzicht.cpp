// The pipe location list by street on the archive of 3,000 pipes, 1,000 manholes and 60,000
// observations: cold (every pipe's observations read into the tree on the way) and warm (all
// already there); the defect summary and the intervention list warm; and the row store writing
// 40,000 rows of 200 streets by street.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "reports/lijst.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

// Owns the archive folder on disk: the constructor writes the generated file and reads the list
// heading into `kop`, the destructor removes the folder. The benchmarks only read from it.
struct Lijstarchief {
  std::string map = (fs::temp_directory_path() / "kv_bench_overzicht").string();
  std::string naam = "archief.RIB";
  std::string kop;
  Lijstarchief() {
    // An interrupted run leaves its folder behind, and create_directories accepts an existing one,
    // so the old content has to go first.
    fs::remove_all(map);
    fs::create_directories(map);
    std::ofstream(map + "/" + naam, std::ios::binary) << bench::sufrib21_bestand_genereren(3000, 1000, 60000);
    std::ifstream in(std::string(KV_DATA_DIR) + "/kopravik.txt", std::ios::binary);
    kop.assign(std::istreambuf_iterator<char>(in), {});
  }
  ~Lijstarchief() { fs::remove_all(map); }
};
const Lijstarchief& archief() {
  // Built at the first call and then shared, so the 60,000 observations are generated once for the
  // four list benchmarks; the folder disappears when the process ends.
  static Lijstarchief a;
  return a;
}

// Times the building of list `nummer`. Loading the tables, opening the file and freeing the tree
// stay outside the clock; `warm` adds an untimed build of the same list first.
void lijst(benchmark::State& state, int nummer, bool warm) {
  const auto& a = archief();
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::waarneming_haken_installeren();
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module1::state().programmafunctie = "inspecteren";
    Module1::state().sufrib21 = true;
    // A new tree each round: observations read into it by an earlier round would make a cold
    // measurement warm.
    auto boom = std::make_unique<platform::Boom>();
    Inspectie::Boomrijen rijen(*boom);
    if (!Inspectie::bestanden_openen(*boom, {a.map, a.naam, {a.naam}}).geopend) state.SkipWithError("the file did not open");
    Rapport::Lijstbron bron;
    // The source holds a bare pointer to the tree and its handlers refer to `rijen`, so neither
    // may go before the last build.
    bron.boom = boom.get();
    bron.geselecteerd = [](int) { return true; };
    bron.lees_waarnemingen_in = [&rijen](platform::Knoop* k) { return rijen.lees_waarnemingen_in(k); };
    bron.laatste_waarneming = [&rijen](platform::Knoop* k, float& b, float& e) { rijen.laatste_waarneming_bepalen(k, b, e); };
    Rapport::Lijstopties opties;
    opties.sortering = 1;
    Rapport::Lijstbouwer bouwer;
    std::string uit;
    // Same list, same options, same tree: this pass reads in the observations that the timed one
    // then finds present.
    if (warm) (void)bouwer.bouwen(nummer, opties, a.kop, bron, uit);
    state.ResumeTiming();
    const auto begin = Klok::now();
    if (!bouwer.bouwen(nummer, opties, a.kop, bron, uit)) state.SkipWithError("no list");
    // Assigned, not added up: the counter shows the last round, which with one iteration is the
    // only one.
    ms = std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
    state.PauseTiming();
    // Taking down a tree of this size costs time of its own, so it happens while the clock stands
    // still.
    boom.reset();
    state.ResumeTiming();
  }
  state.counters["ms"] = ms;
}

void BM_overzicht_lijst0_koud(benchmark::State& state) { lijst(state, 0, false); }
void BM_overzicht_lijst0_warm(benchmark::State& state) { lijst(state, 0, true); }
// The defect summary and the intervention list, warm.
void BM_overzicht_lijst5(benchmark::State& state) { lijst(state, 5, true); }
void BM_overzicht_lijst14(benchmark::State& state) { lijst(state, 14, true); }

void BM_rijenopslag_straat(benchmark::State& state) {
  double ms = 0;
  std::size_t rijen = 0;
  for (auto _ : state) {
    const auto begin = Klok::now();
    Rapport::Rijenopslag opslag;
    for (int i = 0; i < 40000; ++i) {
      const std::string id = std::to_string(i);
      // 7919 shares no factor with 200, so neighbouring rows land in different streets and each
      // street gets 200 rows: i = 0, 1, 2, 3 gives streets 0, 119, 38, 157. The sort thus never
      // meets its input already grouped.
      const std::string straat = "Straat " + std::to_string((i * 7919) % 200);
      // Row 1 goes in as "Plaats,,Straat 119,1," with a key of street and id key together, so that
      // rows of one street still differ in their key.
      opslag.toevoegen("Plaats,," + straat + "," + id + ",", straat + "," + Rapport::idsleutel(id), Rapport::idsleutel(id));
    }
    std::string uit;
    const auto volgorde = opslag.op_straat();
    // The order comes back as row numbers; the text of each row is fetched from the store only
    // here.
    for (std::size_t r : volgorde) uit += opslag.rij(r) + "\r\n";
    rijen = volgorde.size();
    benchmark::DoNotOptimize(uit);
    ms = std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
  }
  state.counters["ms"] = ms;
  state.counters["rijen"] = static_cast<double>(rijen);
}

}  // namespace

BENCHMARK(BM_overzicht_lijst0_koud)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_overzicht_lijst0_warm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_overzicht_lijst5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_overzicht_lijst14)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rijenopslag_straat)->Iterations(1)->Unit(benchmark::kMillisecond);
