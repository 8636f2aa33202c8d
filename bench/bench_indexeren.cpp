// The indexing run over archives of 50 and 200 inspection files, and the sort of 200 unsorted
// files. Each file has 150 pipes, 50 manholes and 3,000 observations; as written they stand
// unsorted: the manholes first, and every tenth observation before its pipe. The counter
// `verhouding` compares the time with reading every file once (and, for the sort, writing it
// once through the whole-file writer). The search runs over the index of each archive.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/bestand_sorteren.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/boom.h"
#include "search/indexeren.h"
#include "search/zoekboom.h"
#include "search/zoekkriteria.h"
#include "leestijd.h"
#include "sufrib_generator.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// One file's text with its lines out of order.
std::string ongesorteerd(const std::string& gesorteerd) {
  std::vector<std::string_view> regels;
  Module1::regels_doorlopen(gesorteerd, [&regels](int64_t, std::string_view r) { regels.push_back(r); });
  std::string kop, putten, rest;
  std::string voor;  // the observations moved before their pipe
  std::string pijp;
  int waarneming = 0;
  const auto pijp_af = [&] {
    rest += voor;
    rest += pijp;
    voor.clear();
    pijp.clear();
  };
  for (const auto r : regels) {
    const std::string regel = std::string(r) + "\r\n";
    if (r.starts_with("*ALG")) kop += regel;
    else if (r.starts_with("*PUT")) putten += regel;
    else if (r.starts_with("*RIOO")) {
      pijp_af();
      pijp = regel;
    } else if (++waarneming % 10 == 0) voor += regel;
    else pijp += regel;
  }
  pijp_af();
  return kop + putten + rest;
}

struct Archief {
  std::string map;
  std::vector<std::string> bestanden;  // the inspection files
  std::map<std::string, std::string> ongesorteerd;
};

// n files in four levels of folders, plus a few that the header test drops.
struct Archieven : std::map<int, Archief> {
  ~Archieven() {
    for (const auto& [n, a] : *this) {
      std::error_code fout;
      fs::remove_all(a.map, fout);
      fs::remove_all(a.map + "_gebruiker", fout);
    }
  }
};

const Archief& archief(int n) {
  static Archieven archieven;
  auto it = archieven.find(n);
  if (it != archieven.end()) return it->second;
  Archief a;
  a.map = (fs::temp_directory_path() / ("kv_bench_index_" + std::to_string(::getpid()) + "_" + std::to_string(n))).string();
  fs::remove_all(a.map);
  const std::string tekst = ongesorteerd(sufrib21_bestand_genereren(150, 50, 3000));
  for (int i = 0; i < n; ++i) {
    const std::string sub = a.map + "/d" + std::to_string(i % 4) + "/e" + std::to_string(i % 3) + "/f" + std::to_string(i % 2);
    fs::create_directories(sub);
    const std::string pad = sub + "/b" + std::to_string(i) + ".suf";
    FILE* f = std::fopen(pad.c_str(), "wb");
    std::fwrite(tekst.data(), 1, tekst.size(), f);
    std::fclose(f);
    a.bestanden.push_back(pad);
    a.ongesorteerd[pad] = tekst;
  }
  for (int i = 0; i < 3; ++i) {
    FILE* f = std::fopen((a.map + "/d" + std::to_string(i) + "/oud" + std::to_string(i) + ".suf").c_str(), "wb");
    std::fputs("*ALGE|SUFRIB1.0      |Oostervoort                    \r\n", f);
    std::fclose(f);
  }
  return archieven.emplace(n, std::move(a)).first->second;
}

void BM_Indexeren(benchmark::State& state) {
  // The code tables beside the program classify the observations.
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  const Archief& a = archief(static_cast<int>(state.range(0)));
  // Already sorted, as every run after the first finds them.
  for (const auto& b : a.bestanden) Module1::inspectiebestand_sorteren(b);
  Zoeken::Indexopdracht op;
  op.wortel = a.map;
  op.gebruikersmap = a.map + "_gebruiker/";
  double tijd = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    const auto u = Zoeken::indexeren(op);
    tijd += seconden_sinds(t);
    ++n;
    benchmark::DoNotOptimize(u.aantal_waar);
  }
  state.counters["verhouding"] = tijd / static_cast<double>(n) / leestijd(a.bestanden);
  platform::programmamap_instellen({});
}

void BM_Sorteren(benchmark::State& state) {
  const Archief& a = archief(static_cast<int>(state.range(0)));
  double tijd = 0;
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [pad, tekst] : a.ongesorteerd) Module1::bestand_vervangen(pad, tekst);
    state.ResumeTiming();
    const auto t = std::chrono::steady_clock::now();
    for (const auto& b : a.bestanden) benchmark::DoNotOptimize(Module1::inspectiebestand_sorteren(b).status);
    tijd += seconden_sinds(t);
    ++n;
  }
  // One read and one whole-file write per file.
  const auto t = std::chrono::steady_clock::now();
  for (const auto& [pad, tekst] : a.ongesorteerd) {
    const auto g = Module1::bestand_lezen(pad);
    Module1::bestand_vervangen(pad, g ? g->inhoud : tekst);
  }
  state.counters["verhouding"] = tijd / static_cast<double>(n) / seconden_sinds(t);
}

// The search over the index of an archive: three condition criteria ("Óf") and a street. Every
// pipe of the generated files lies in one street; in the index searched, nine in ten lie in
// another, so that about one in ten is a hit. The hits go into a tree with their film lookups.
// `verhouding` compares the time with reading the index once.
void BM_Zoeken(benchmark::State& state) {
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  const Archief& a = archief(static_cast<int>(state.range(0)));
  for (const auto& b : a.bestanden) Module1::inspectiebestand_sorteren(b);
  const std::string gebruiker = a.map + "_gebruiker/";
  Zoeken::Indexopdracht op;
  op.wortel = a.map;
  op.gebruikersmap = gebruiker;
  (void)Zoeken::indexeren(op);
  const std::string index = gebruiker + "zoek_inhoud.txt";
  {
    const auto g = Module1::bestand_lezen(gebruiker + Zoeken::kIndex);
    std::string uit;
    size_t n = 0;
    Module1::regels_doorlopen(g ? g->inhoud : std::string(), [&](int64_t, std::string_view r) {
      std::string regel(r);
      const size_t p = regel.find("|Lindelaan");
      if (n++ % 10 != 0 && p != std::string::npos) regel.replace(p + 1, 9, "Eikenlaan");
      uit += regel + "\r\n";
    });
    Module1::bestand_aanmaken_of_vervangen(index, uit);
  }
  Zoeken::Zoekopdracht zo;
  zo.kwaliteit.regels = {{2, 1, 1, 1}, {1, 2, 1, 1}, {1, 4, 0, 1}};
  zo.keuzelijsten[0] = "linde";
  double tijd = 0;
  int64_t n = 0, treffers = 0, regels = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    platform::Boom boom;
    Zoeken::Zoekstappen st;
    st.voorbereiden = [&boom] { Zoeken::zoekboom_voorbereiden(boom); };
    st.treffer = [&boom](const std::string& sleutel, std::string_view regel) {
      return Zoeken::treffer_toevoegen(boom, sleutel, regel, std::nullopt);
    };
    st.afronden = [&boom] { Zoeken::zoekboom_afronden(boom); };
    const auto u = Zoeken::zoeken(index, zo, st);
    tijd += seconden_sinds(t);
    ++n;
    treffers = u.geselecteerd;
    regels = u.regels;
  }
  state.counters["verhouding"] = tijd / static_cast<double>(n) / leestijd({index});
  state.counters["treffers"] = static_cast<double>(treffers);
  state.counters["regels"] = static_cast<double>(regels);
  platform::programmamap_instellen({});
}

BENCHMARK(BM_Indexeren)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sorteren)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zoeken)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace bench
