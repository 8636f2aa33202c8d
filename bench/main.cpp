// The benchmark program: the opening's benchmarks run on the 1x and 4x archive files, and with
// --16x on the 16x file as well (the first opening in a new process too); every other argument
// goes to Google Benchmark.
//
// Each run works in a folder of its own, made new under the temporary folder and removed at the
// end: the benchmarks' files lie below it (TMPDIR points there, which both the standard library
// and Qt take as the temporary folder), so two runs at once never meet and a run leaves nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {
void openen_registreren(const std::vector<int>& groottes);
void eerste_openen_registreren(const std::vector<int>& groottes);
int eerste_openen_kind(int argc, char** argv);
int helling_lijst_kind(int argc, char** argv);
}

namespace {

struct Eigen_tijdelijke_map {
  std::string pad;
  Eigen_tijdelijke_map() {
    std::string sjabloon = (std::filesystem::temp_directory_path() / "kv_bench_XXXXXX").string();
    if (::mkdtemp(sjabloon.data()) == nullptr) {
      std::perror("kv_bench: temporary folder");
      std::exit(1);
    }
    pad = sjabloon;
    ::setenv("TMPDIR", pad.c_str(), 1);
  }
  ~Eigen_tijdelijke_map() {
    std::error_code fout;
    std::filesystem::remove_all(pad, fout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The child of BM_BoomOpenen_ZonderVenster: one process that opens a file of its parent's for the first time.
  if (const int kind = bench::eerste_openen_kind(argc, argv); kind >= 0) return kind;
  // The child of BM_HelLezen_Gegenereerd_40MB_Kind: the slope list in the program's start state.
  if (const int kind = bench::helling_lijst_kind(argc, argv); kind >= 0) return kind;
  const Eigen_tijdelijke_map map;
  std::vector<int> groottes{26, 104};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--16x") == 0) groottes.push_back(416);
    else rest.push_back(argv[i]);
  }
  bench::openen_registreren(groottes);
  bench::eerste_openen_registreren(groottes);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
