// tolm-simulator: a simulated Tolm_SV data unit on a pseudo-terminal.
#include <cstdio>

#include "sim/tolm/tolm_sim.h"

int main(int argc, char** argv) {
  sim::TolmSv protocol;
  return sim::sim_main(std::vector<std::string>(argv + 1, argv + argc), protocol, [](const std::string& r) {
    std::printf("%s\n", r.c_str());
    std::fflush(stdout);
  });
}
