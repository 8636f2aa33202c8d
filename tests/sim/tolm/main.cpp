// tolm-simulator: a simulated data unit of the Tolm protocol on a pseudo-terminal; "--soort tolm"
// or "--soort brelix" plays one of the two variants (default tolm_sv); "--stap CM" sets the step
// of its own slope recording (default 10).
#include <cstdio>

#include "sim/tolm/tolm_sim.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto soort = sim::soort_lezen(args);
  if (!soort) {
    std::printf("fout: --soort is tolm_sv, tolm of brelix\n");
    return 1;
  }
  const auto stap = sim::stap_lezen(args);
  if (!stap) {
    std::printf("fout: --stap is een geheel aantal cm van 1 tot 255\n");
    return 1;
  }
  sim::TolmSv protocol(*soort);
  protocol.stap_cm = *stap;
  return sim::sim_main(args, protocol, [](const std::string& r) {
    std::printf("%s\n", r.c_str());
    std::fflush(stdout);
  });
}
