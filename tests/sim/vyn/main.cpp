// vyn-simulator: a Vyn data unit on a pseudo-terminal (options: see sim/basis/simulator.h, and
// --slechte-som to spoil the checksum of every answer).
#include "sim/vyn/vyn_sim.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto o = sim::vyn_opties(std::vector<std::string>(argv + 1, argv + argc));
  sim::VynProtocol protocol(o.slechte_som);
  return sim::sim_main(o.overige, protocol, [](const std::string& r) { std::cout << r << std::endl; });
}
