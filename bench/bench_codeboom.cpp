// Building the observation window's code tree and node table from a code table filled to its
// last row, as the window does at its load and whenever the code's first letter or the
// inspection method changes.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/codetabel.h"
#include "observation/codeboom.h"

namespace {

Module1::Codetabel volle_tabel() {
  Module1::Codetabel t;
  auto rij = [&](size_t r, std::initializer_list<std::pair<size_t, std::string>> cellen) {
    for (const auto& [c, v] : cellen) t.rijen[r][c] = v;
  };
  rij(0, {{0, "B"}, {1, "Leiding"}, {11, "B"}, {14, "1"}});
  rij(1, {{0, "A"}, {2, "Toestand"}, {11, "BA"}, {14, "1"}});
  for (size_t r = 2; r < Module1::kCodetabelRijen; ++r) {
    const std::string n = std::to_string(r);
    if (r % 10 == 2) {
      rij(r, {{0, n}, {3, n + "=Code"}, {11, "BA" + n}, {12, "1"}, {13, "0"}, {14, "1"}});
    } else {
      rij(r, {{0, n}, {4, n + "=Karakterisering"}, {7, "A"}, {9, "5"}, {10, "10"}, {11, "BA" + n + "A"}, {12, "1"},
              {13, "1"}, {14, "1"}});
    }
  }
  t.aantal = static_cast<int>(Module1::kCodetabelRijen);
  return t;
}

void BM_CodeboomBouwen(benchmark::State& state) {
  const auto tabel = volle_tabel();
  auto knopen_ = std::make_unique<Module1::Codeboom>();
  auto& knopen = *knopen_;
  for (auto _ : state) {
    auto boom = Module1::codeboom_bouwen(tabel, {}, knopen);
    benchmark::DoNotOptimize(boom);
  }
  state.counters["knopen"] = static_cast<double>(knopen.codeboom_laatste + 1);
}
BENCHMARK(BM_CodeboomBouwen)->Unit(benchmark::kMillisecond);

}  // namespace
