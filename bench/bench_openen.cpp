// Opening a large SUF-RIB 2.1 file into the inspection tree, the quick check on it, and
// selecting the pipe with the most observations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "inspection/bestand_openen.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

struct Archief {
  std::string map;
  std::string naam = "archief.RIB";
  Archief() {
    map = (fs::temp_directory_path() / "kv_bench_openen").string();
    fs::remove_all(map);
    fs::create_directories(map);
    const std::string inhoud = bench::sufrib21_bestand_genereren(3000, 1000, 60000);
    std::ofstream(map + "/" + naam, std::ios::binary) << inhoud;
  }
  ~Archief() { fs::remove_all(map); }
  std::string pad() const { return map + "/" + naam; }
};

void inspecteren_21() {
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
}

// The opening copies of every run are removed between runs, outside the timing.
void kopieen_opruimen(const std::string& map) {
  for (const auto& e : fs::directory_iterator(map))
    if (e.path().extension() == ".BAK") fs::remove(e.path());
}

void BM_Openen(benchmark::State& toestand) {
  Archief a;
  for (auto _ : toestand) {
    toestand.PauseTiming();
    inspecteren_21();
    platform::Boom boom;
    kopieen_opruimen(a.map);
    toestand.ResumeTiming();
    const auto u = Inspectie::bestanden_openen(boom, {a.map, a.naam, {a.naam}});
    if (!u.geopend || boom.Top(0)->Count() != 4000) toestand.SkipWithError("the file did not open with its 4000 rows");
    toestand.PauseTiming();
    fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
    toestand.ResumeTiming();
  }
}
BENCHMARK(BM_Openen)->Unit(benchmark::kMillisecond);

void BM_SnelleControle(benchmark::State& toestand) {
  Archief a;
  inspecteren_21();
  Module1::state().huidig_inspectiebestand = a.pad();
  for (auto _ : toestand) benchmark::DoNotOptimize(Inspectie::controle_snel());
}
BENCHMARK(BM_SnelleControle)->Unit(benchmark::kMillisecond);

// Selects a pipe whose rows are not loaded yet: its observation lines are read from the file.
void selecteren(benchmark::State& toestand, bool eerste) {
  Archief a;
  inspecteren_21();
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
  Inspectie::bestanden_openen(boom, {a.map, a.naam, {a.naam}});
  platform::Knoop* wortel = boom.Top(0);
  platform::Knoop* gekozen = nullptr;
  for (int i = 0; i < wortel->Count() && !gekozen; ++i)
    if (wortel->Item(i)->Text.find("...") != std::string::npos) gekozen = wortel->Item(i);
  if (!eerste) {
    // the generator gives the last pipe the remainder: the most observations
    for (int i = wortel->Count() - 1; i >= 0; --i)
      if (wortel->Item(i)->Text.find("...") != std::string::npos) {
        gekozen = wortel->Item(i);
        break;
      }
  }
  for (auto _ : toestand) {
    toestand.PauseTiming();
    gekozen->DeleteChildren();
    boom.SetSelected(0);
    Module1::state().laatste_de_gegevens.clear();
    toestand.ResumeTiming();
    boom.SetSelected(gekozen->ItemId());
    if (gekozen->Count() == 0) toestand.SkipWithError("no observations loaded");
  }
  toestand.counters["waarnemingen"] = gekozen->Count();
  fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
}

void BM_SelecterenMeesteWaarnemingen(benchmark::State& t) { selecteren(t, false); }
void BM_SelecterenEersteStreng(benchmark::State& t) { selecteren(t, true); }
BENCHMARK(BM_SelecterenMeesteWaarnemingen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelecterenEersteStreng)->Unit(benchmark::kMillisecond);

}  // namespace
