// dumo-simulator: a Dumo data unit on a pseudo-terminal (options: see sim/basis/simulator.h, and
// sim/dumo/dumo_sim.h for --soort).
#include "sim/dumo/dumo_sim.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::string fout;
  const auto o = sim::dumo_opties(std::vector<std::string>(argv + 1, argv + argc), fout);
  if (!fout.empty()) {
    std::cout << "fout: " << fout << std::endl;
    return 1;
  }
  sim::DumoProtocol protocol(o.nieuwer);
  return sim::sim_main(o.overige, protocol, [](const std::string& r) { std::cout << r << std::endl; });
}
