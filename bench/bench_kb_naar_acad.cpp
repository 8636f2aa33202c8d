// A drawing of 20,000 pipes, 20,000 manholes of every symbol kind (the filled one included) and
// 50 legend entries, written from its text files: the time must stay within a few seconds.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "tools/kb_naar_acad/tekening.h"

namespace {

void schrijven(const std::string& pad, const std::string& inhoud) {
  std::ofstream(pad, std::ios::binary) << inhoud;
}

// Pipes on a grid of 200 to a row, 40 units apart: pipe 201 starts at (40, 40). The offsets are
// whole numbers and the text adds ".5", so pipe 0 runs from (0, 0) to (30.5, 35.5) and pipe 1 from
// (40, 0) to (40.5, -25.5).
std::string strengen(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    const int x = (i % 200) * 40, y = (i / 200) * 40;
    const int dx = i % 3 == 0 ? 30 : 0, dy = i % 3 == 1 ? -25 : 35;  // slanted and axis-parallel
    s += std::to_string(x) + "\t" + std::to_string(y) + "\t" + std::to_string(x + dx) + ".5\t" +
         std::to_string(y + dy) + "\t3\tRiool\t300\t1\tPVC\t7\tLabel\t1.5\tonder\t2\tOnder\t2\tbegin\t4\tTekst\t1\t"
         "eind\t\t\t\tP" + std::to_string(i) + "\tP" + std::to_string(i + 1) + "\r\n";
  }
  return s;
}

// Uses the same grid as strengen(), so manhole i lies at the start of pipe i and carries the first
// of its two names.
std::string putten(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    // Runs through 1 to 12 and puts 999 where the remainder is 0: manhole 13 gets 999, manhole 14
    // gets 1.
    const int soort = i % 13 == 0 ? 999 : i % 13;
    s += std::to_string((i % 200) * 40) + "\t" + std::to_string((i / 200) * 40) + "\t5\tPutten\t2\t" +
         std::to_string(soort) + "\tP" + std::to_string(i) + "\t7\tNaam\t1.5\tBOK 1,20\t2\tBok\t1\tVul\t1\t2\r\n";
  }
  return s;
}

void BM_dxf_groot(benchmark::State& state) {
  QTemporaryDir tmp;
  const std::string map = tmp.path().toStdString() + "/";
  schrijven(map + "s.txt", strengen(static_cast<int>(state.range(0))));
  schrijven(map + "p.txt", putten(static_cast<int>(state.range(0))));
  std::string legenda = "100\t500\r\n";
  for (int i = 0; i < 50; ++i) legenda += std::to_string(i % 7 + 1) + "\tSoort " + std::to_string(i) + "\r\n";
  schrijven(map + "l.txt", legenda);
  const platform::ScriptedDialogsScope stil;
  std::uintmax_t grootte = 0;
  for (auto _ : state) {
    kb_naar_acad::clsKBnaarDXF dxf;
    // Fresh strings for each run, so that nothing the call does to its arguments carries over. The
    // target path stays the same.
    std::string doel = map + "t.dxf", p = map + "p.txt", s = map + "s.txt", l = map + "l.txt", m = map;
    dxf.SchrijfTekening(doel, p, s, l, m);
    // This overload throws when the file does not exist, so a first run without a drawing does not
    // pass unnoticed.
    grootte = std::filesystem::file_size(doel);
  }
  state.counters["bytes_dxf"] = static_cast<double>(grootte);
}

BENCHMARK(BM_dxf_groot)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
