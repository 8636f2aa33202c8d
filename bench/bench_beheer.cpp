// The exchange with the management system at the size of a large municipality: "Lees beheer uit"
// with a search index of 100,000 pipes and a beheer.rsc of 2,000 pipes (target under 1 s), and
// a tick of the timer on a beheer.rsc that has not changed since (target under 1 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/module1.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "reports/beheeruitwisseling.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIndexregels = 100000;
constexpr int kBeheerregels = 2000;

// A pipe line of 46 fields: the reference, the two manholes and a film name.
std::string rioo(int i) {
  std::string r = "*RIOO|R" + std::to_string(i) + "|||P" + std::to_string(i) + "||P" + std::to_string(i + 1);
  for (int v = 6; v < 46; ++v) r += v == 23 ? "|R" + std::to_string(i) + ".mpg" : "|";
  return r;
}

fs::path klaarzetten() {
  const fs::path map = fs::temp_directory_path() / "kv_bench_lees_beheer";
  fs::remove_all(map);
  fs::create_directories(map / "instellingen");
  {
    std::ofstream index(map / "inhoud.txt", std::ios::binary);
    for (int i = 0; i < kIndexregels; ++i)
      index << (map / ("archief" + std::to_string(i / 150) + ".rib")).string() << '\t' << 1 + (i % 150) * 400
            << "\tStad\t" << rioo(i) << "\t\r\n";
    // The management system names every 50th pipe, half of them backwards.
    std::ofstream rsc(map / "beheer.rsc", std::ios::binary);
    for (int k = 0; k < kBeheerregels; ++k) {
      const int i = k * (kIndexregels / kBeheerregels);
      const std::string a = "P" + std::to_string(i), b = "P" + std::to_string(i + 1);
      rsc << "Beheer " << (k % 2 ? b + " " + a : a + " " + b) << "\r\n";
    }
  }
  Module1::reset();
  Rapport::beheerlezing() = {};
  platform::settings_map_instellen((map / "instellingen").string());
  Module1::state().gebruikersbestanden = map.string() + "/";
  Inspectie::geheel_opslaan("Beheersysteem", 3);
  Inspectie::tekst_opslaan("Beheersysteem_pad", "");
  return map;
}

void BM_lees_beheer_uit(benchmark::State& toestand) {
  const fs::path map = klaarzetten();
  platform::ScriptedDialogsScope dialogen;
  platform::Boom boom;
  int rijen = 0;
  for (auto _ : toestand) {
    rijen = Rapport::beheer_lezen(boom, Rapport::Leesaanleiding::menu).rijen;
    benchmark::DoNotOptimize(rijen);
  }
  toestand.counters["rijen"] = rijen;
  platform::settings_map_instellen({});
  fs::remove_all(map);
}

void BM_lees_beheer_ongewijzigd(benchmark::State& toestand) {
  const fs::path map = klaarzetten();
  platform::ScriptedDialogsScope dialogen;
  platform::Boom boom;
  Rapport::beheer_lezen(boom, Rapport::Leesaanleiding::menu);
  for (auto _ : toestand) {
    const auto uit = Rapport::beheer_lezen(boom, Rapport::Leesaanleiding::timer);
    if (uit.herbouwd) toestand.SkipWithError("the unchanged file was read again");
    benchmark::DoNotOptimize(uit);
  }
  platform::settings_map_instellen({});
  fs::remove_all(map);
}

}  // namespace

BENCHMARK(BM_lees_beheer_uit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_lees_beheer_ongewijzigd)->Unit(benchmark::kMicrosecond);
