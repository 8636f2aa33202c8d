// The converter library's steps, without its window, on generated files the program never meets
// as such (BM_omzetter_venster times the window on real field lines, as the user waits for it):
// the sort of a large SUF-RIB 2.1 file, and the RIBX written from the sorted file with its .RMB. The file has n pipes, n/3 manholes and 20 observations a pipe, with
// every second observation moved before its record (so the sort has work to do), and an .RMB
// of about 33 measurements a pipe (100,000 for 3,000 pipes); and that RIBX read back. The
// counter `verhouding` compares the time with reading the file (and the .RMB) once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/sufxml_stappen.h"
#include "leestijd.h"
#include "sufrib_generator.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The file's lines with every second observation moved before the pipe or manhole it follows.
std::string geschud(const std::string& gesorteerd) {
  std::string uit, voor, record;
  int waarneming = 0;
  const auto record_af = [&] {
    uit += voor;
    uit += record;
    voor.clear();
    record.clear();
  };
  Module1::regels_doorlopen(gesorteerd, [&](int64_t, std::string_view r) {
    const std::string regel = std::string(r) + "\r\n";
    if (r.starts_with("*ALG")) {
      uit += regel;
    } else if (r.starts_with("*RIO") || r.starts_with("*PUT")) {
      record_af();
      record = regel;
    } else if (++waarneming % 2 == 0) {
      voor += regel;
    } else {
      record += regel;
    }
  });
  record_af();
  return uit;
}

// The .RMB: per pipe its line, then its measurement records as the slope viewer lays them out;
// 100,000 records for 3,000 pipes (the first third of the pipes get 34, the others 33).
std::string meetbestand(const std::string& rib, int pijpen) {
  std::string uit;
  int pijp = 0;
  Module1::regels_doorlopen(rib, [&](int64_t, std::string_view r) {
    if (r.starts_with("*ALG")) uit += std::string(r) + "\r\n";
    if (!r.starts_with("*RIO")) return;
    uit += std::string(r) + "\r\n";
    const std::string id(r.substr(6, 30));
    const int aantal = 33 + (pijp++ < pijpen / 3 ? 1 : 0);
    char buf[32];
    for (int m = 0; m < aantal; ++m) {
      std::snprintf(buf, sizeof buf, "%7.2f", m * 0.1);
      std::string s = "*MRIO|" + std::string(buf) + " |2|" + id;
      s += "|  |  |      |      |     |2026-03-02|           |C|B|";
      std::snprintf(buf, sizeof buf, "%10.2f", (m % 50) * 0.37);
      s += buf;
      s += "|-3 |";
      s.resize(270, ' ');
      uit += s + "\r\n";
    }
  });
  return uit;
}

struct Proefbestand {
  std::string map;
  std::string pad;
  std::string geschud;
  std::string rmb;
};

Proefbestand proefbestand(int pijpen) {
  Proefbestand p;
  p.map = (fs::temp_directory_path() / ("kv_bench_ribx_" + std::to_string(::getpid()) + "_" + std::to_string(pijpen))).string();
  fs::remove_all(p.map);
  fs::create_directories(p.map);
  p.pad = p.map + "/groot.RIB";
  const std::string gesorteerd = sufrib21_bestand_genereren(pijpen, pijpen / 3, pijpen * 20);
  p.geschud = geschud(gesorteerd);
  p.rmb = meetbestand(gesorteerd, pijpen);
  Module1::bestand_aanmaken_of_vervangen(p.pad, p.geschud);
  Module1::bestand_aanmaken_of_vervangen(Module1::rmb_naam(p.pad), p.rmb);
  return p;
}

void opruimen(const Proefbestand& p) {
  std::error_code fout;
  fs::remove_all(p.map, fout);
}

// Runs `stap` once a round (after `voorbereiden`, untimed) and sets `verhouding` against reading
// `paden` once; a step that fails ends the benchmark with `fout`.
template <class Voorbereiden, class Stap>
void rondes(benchmark::State& state, Voorbereiden voorbereiden, Stap stap, const char* fout, const std::vector<std::string>& paden) {
  double tijd = 0;
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    voorbereiden();
    state.ResumeTiming();
    const auto t = std::chrono::steady_clock::now();
    if (!stap()) {
      state.SkipWithError(fout);
      break;
    }
    tijd += seconden_sinds(t);
    ++n;
  }
  if (n > 0) state.counters["verhouding"] = tijd / static_cast<double>(n) / leestijd(paden);
}

void BM_stap_rib_sorteren_gegenereerd(benchmark::State& state) {
  const Proefbestand p = proefbestand(static_cast<int>(state.range(0)));
  rondes(
      state, [&p] { Module1::bestand_aanmaken_of_vervangen(p.pad, p.geschud); },
      [&p] { return Sufxml::rib_sorteren(p.pad).gelukt; }, "not sorted", {p.pad});
  opruimen(p);
}

void BM_stap_ribx_schrijven_gegenereerd(benchmark::State& state) {
  const Proefbestand p = proefbestand(static_cast<int>(state.range(0)));
  Sufxml::rib_sorteren(p.pad);
  const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(p.pad);
  rondes(
      state, [] {},
      [&] {
        std::string titel;
        return Sufxml::ribx_schrijven(p.pad, gelezen.info, titel).gelukt;
      },
      "no RIBX written", {p.pad, Module1::rmb_naam(p.pad)});
  opruimen(p);
}

// The RIBX of the sorted file with its measurements read back into a RIB beside it.
void BM_stap_ribx_lezen_gegenereerd(benchmark::State& state) {
  const Proefbestand p = proefbestand(static_cast<int>(state.range(0)));
  Sufxml::rib_sorteren(p.pad);
  std::string titel;
  Sufxml::ribx_schrijven(p.pad, Sufxml::rib_inlezen(p.pad).info, titel);
  const std::string ribx = Sufxml::ribx_naam(p.pad);
  rondes(
      state, [] {},
      [&ribx] {
        Sufxml::Ribxinhoud x;
        return Sufxml::ribx_inlezen(ribx, x).gelukt &&
               Sufxml::rib_schrijven(ribx, x, [](const std::string&) { return true; }).gelukt;
      },
      "no RIB written", {ribx});
  opruimen(p);
}

// RIBX to RIB at about 1, 7 and 28 MB of RIBX, each run beside `xmllint --stream` of the same
// file: per size the median run's time and the slowest over the median xmllint's
// (`verhouding_xmllint_N`, `traagste_xmllint_N`; goal: within 3), and `groei`, the time per MB at
// 28 over that at 1 (1 when the cost grows as the file does).
void BM_stap_ribx_naar_rib_gegenereerd(benchmark::State& state) {
  // the RIBX's bytes per pipe, from a small file
  double per_pijp = 0;
  {
    const Proefbestand p = proefbestand(100);
    Sufxml::rib_sorteren(p.pad);
    std::string titel;
    Sufxml::ribx_schrijven(p.pad, Sufxml::rib_inlezen(p.pad).info, titel);
    per_pijp = static_cast<double>(fs::file_size(Sufxml::ribx_naam(p.pad))) / 100;
    opruimen(p);
  }
  struct Maat {
    int mb;
    Proefbestand p;
    std::string ribx;
    double grootte = 0;
    std::vector<double> tijden, xmllint;
  };
  std::vector<Maat> maten;
  for (const int mb : {1, 7, 28}) {
    Maat m{mb, proefbestand(std::max(1, static_cast<int>(mb * 1e6 / per_pijp))), {}, 0, {}, {}};
    Sufxml::rib_sorteren(m.p.pad);
    std::string titel;
    Sufxml::ribx_schrijven(m.p.pad, Sufxml::rib_inlezen(m.p.pad).info, titel);
    m.ribx = Sufxml::ribx_naam(m.p.pad);
    m.grootte = static_cast<double>(fs::file_size(m.ribx));
    maten.push_back(std::move(m));
  }
  const std::string klein = maten[0].p.map + "/klein.xml";
  Module1::bestand_aanmaken_of_vervangen(klein, "<a/>\n");
  for (auto _ : state) {
    double totaal = 0;
    for (Maat& m : maten) {
      const auto t = std::chrono::steady_clock::now();
      Sufxml::Ribxinhoud x;
      if (!Sufxml::ribx_inlezen(m.ribx, x).gelukt || !Sufxml::rib_schrijven(m.ribx, x, [](const std::string&) { return true; }).gelukt) {
        state.SkipWithError("no RIB written");
        break;
      }
      const double tijd = seconden_sinds(t);
      m.tijden.push_back(tijd);
      totaal += tijd;
      m.xmllint.push_back(xmllint_tijd(m.ribx, klein));
    }
    state.SetIterationTime(totaal);
  }
  if (!maten[0].tijden.empty() && maten.back().tijden.size() == maten[0].tijden.size()) {
    for (const Maat& m : maten) {
      const std::string n = std::to_string(m.mb);
      const double xmllint = mediaan_van(m.xmllint);
      state.counters["MB_" + n] = m.grootte / 1e6;
      state.counters["ms_" + n] = 1000 * mediaan_van(m.tijden);
      state.counters["traagste_ms_" + n] = 1000 * *std::max_element(m.tijden.begin(), m.tijden.end());
      state.counters["xmllint_ms_" + n] = 1000 * xmllint;
      state.counters["verhouding_xmllint_" + n] = mediaan_van(m.tijden) / xmllint;
      state.counters["traagste_xmllint_" + n] = *std::max_element(m.tijden.begin(), m.tijden.end()) / xmllint;
    }
    state.counters["groei"] = (mediaan_van(maten.back().tijden) / maten.back().grootte) / (mediaan_van(maten[0].tijden) / maten[0].grootte);
  }
  for (const Maat& m : maten) opruimen(m.p);
}

BENCHMARK(BM_stap_rib_sorteren_gegenereerd)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stap_ribx_schrijven_gegenereerd)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stap_ribx_lezen_gegenereerd)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_stap_ribx_naar_rib_gegenereerd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace bench
