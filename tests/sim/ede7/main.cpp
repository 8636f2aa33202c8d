// ede7-simulator: the EDE7 data unit on a pseudo-terminal (options: see sim/basis/simulator.h).
#include "sim/ede7/ede7_sim.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  sim::Ede7Protocol protocol;
  return sim::sim_main(std::vector<std::string>(argv + 1, argv + argc), protocol,
                       [](const std::string& r) { std::cout << r << std::endl; });
}
