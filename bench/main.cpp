// The benchmark program: the opening's benchmarks run on the 1x and 4x archive files, and with
// --16x on the 16x file as well; every other argument goes to Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace bench {
void openen_registreren(const std::vector<int>& groottes);
}

int main(int argc, char** argv) {
  std::vector<int> groottes{26, 104};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--16x") == 0) groottes.push_back(416);
    else rest.push_back(argv[i]);
  }
  bench::openen_registreren(groottes);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
