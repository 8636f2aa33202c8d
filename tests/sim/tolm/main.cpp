// tolm-simulator: a simulated data unit of the Tolm protocol on a pseudo-terminal; "--soort tolm"
// or "--soort brelix" plays one of the two variants (default tolm_sv).
#include <cstdio>

#include "sim/tolm/tolm_sim.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto soort = sim::soort_lezen(args);
  if (!soort) {
    std::printf("fout: --soort is tolm_sv, tolm of brelix\n");
    return 1;
  }
  sim::TolmSv protocol(*soort);
  return sim::sim_main(args, protocol, [](const std::string& r) {
    std::printf("%s\n", r.c_str());
    std::fflush(stdout);
  });
}
