// The slope viewer on generated slope data: one measurement of 12,500 samples read, condensed and
// its standing water worked out (`ms`), the same drawn as the viewer's graph, and the listing of a slope file of 500 blocks of 3,000
// samples (about 20 MB) and of a measurement file of the same samples. The listings report
// `verhouding`: their time divided by the time of reading the same file once through a 64 KiB
// buffer (line by line), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/module1.h"
#include "platform/tekenvlak.h"
#include "slope/helling.h"
#include "leestijd.h"
#include "gui_toepassing.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

// An inclination wandering between -2 and 2 %.
double helling(int i) { return ((i * 7919) % 400 - 200) / 100.0; }

// A slope file of `blokken` pipes of `monsters` samples 0.1 m apart.
std::string hel_bestand(int blokken, int monsters) {
  std::string uit;
  char regel[64];
  for (int b = 0; b < blokken; ++b) {
    std::snprintf(regel, sizeof regel, "*HELL,%d\r\n", 2000000 + b);
    uit += regel;
    for (int i = 1; i <= monsters; ++i) {
      std::snprintf(regel, sizeof regel, "%.2f,%.2f\r\n", i * 0.1, helling(i + b));
      uit += regel;
    }
  }
  return uit;
}

// A measurement file of the same samples: one pipe record and its inclination lines per pipe.
std::string rmb_bestand(int blokken, int monsters) {
  std::string uit = "*ALGE|SUFRIB2.1|bench\r\n";
  char regel[128];
  for (int b = 0; b < blokken; ++b) {
    std::snprintf(regel, sizeof regel, "*RIOO|%d|\r\n", 2000000 + b);
    uit += regel;
    for (int i = 1; i <= monsters; ++i) {
      std::snprintf(regel, sizeof regel, "*MRIO|%08.2f|1|%d||||||||A|F|%.3f|\r\n", i * 0.1, 2000000 + b, helling(i + b));
      uit += regel;
    }
  }
  return uit;
}

struct Map {
  fs::path map;
  explicit Map(const std::string& naam) : map(fs::temp_directory_path() / naam) {
    fs::remove_all(map);
    fs::create_directories(map);
  }
  ~Map() { fs::remove_all(map); }
  std::string pad(const std::string& naam) const { return (map / naam).string(); }
};

void BM_helling_analyse(benchmark::State& toestand) {
  Module1::reset();
  Map m("kv_bench_helling_analyse");
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_bestand(1, 12500);
  auto& s = Module1::state();
  s.huidig_inspectiebestand = m.pad("X.RIB");
  slope::Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.List1.items[0].gekozen = true;
  // a circular pipe of 1,250 m, 400 mm, with its inverts
  std::vector<std::string> v(46);
  v[0] = "*RIOB";
  v[1] = "2000000";
  v[25] = "1250";
  v[26] = "A";
  v[27] = "400";
  v[33] = "1.00";
  v[34] = "0.90";
  std::string record;
  for (std::size_t i = 0; i < v.size(); ++i) record += (i ? "|" : "") + v[i];
  h.List2.toevoegen(record);
  double totaal = 0;
  long keer = 0;
  for (auto _ : toestand) {
    const auto t = Klok::now();
    h.hellalg();
    h.opschot_bepalen();
    totaal += bench::seconden_sinds(t);
    ++keer;
    benchmark::DoNotOptimize(h.berging);
  }
  toestand.counters["ms"] = 1000 * totaal / static_cast<double>(keer);
  toestand.counters["monsters"] = static_cast<double>(h.aantal_waarden);
}
BENCHMARK(BM_helling_analyse)->Unit(benchmark::kMillisecond);

void BM_helling_grafiek(benchmark::State& toestand) {
  bench::gui_toepassing();
  Module1::reset();
  Map m("kv_bench_helling_grafiek");
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_bestand(1, 12500);
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  slope::Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.List1.items[0].gekozen = true;
  platform::Beeldvlak vlak(1000, 600);
  h.uitvoer_object = &vlak;
  double totaal = 0;
  long keer = 0;
  for (auto _ : toestand) {
    const auto t = Klok::now();
    vlak.Cls();
    h.hellalg();
    h.lijn();
    totaal += bench::seconden_sinds(t);
    ++keer;
  }
  toestand.counters["ms"] = 1000 * totaal / static_cast<double>(keer);
}
BENCHMARK(BM_helling_grafiek)->Unit(benchmark::kMillisecond);

void lijst(benchmark::State& toestand, const std::string& naam, const std::string& inhoud) {
  Module1::reset();
  Map m("kv_bench_helling_lijst");
  std::ofstream(m.pad(naam), std::ios::binary) << inhoud;
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  double totaal = 0, lezen = 0;
  long keer = 0;
  std::size_t ingangen = 0;
  for (auto _ : toestand) {
    lezen += bench::leestijd({m.pad(naam)});
    slope::Helling h;
    const auto t = Klok::now();
    h.Command8_Click_HEL();
    totaal += bench::seconden_sinds(t);
    ++keer;
    ingangen = h.List1.items.size();
  }
  toestand.counters["verhouding"] = totaal / lezen;
  toestand.counters["ingangen"] = static_cast<double>(ingangen);
  toestand.counters["MB"] = static_cast<double>(inhoud.size()) / 1e6;
}

void BM_helling_lijst(benchmark::State& toestand) { lijst(toestand, "X.HEL", hel_bestand(500, 3000)); }
BENCHMARK(BM_helling_lijst)->Unit(benchmark::kMillisecond);

void BM_helling_lijst_rmb(benchmark::State& toestand) { lijst(toestand, "X.RMB", rmb_bestand(500, 3000)); }
BENCHMARK(BM_helling_lijst_rmb)->Unit(benchmark::kMillisecond);

}  // namespace
