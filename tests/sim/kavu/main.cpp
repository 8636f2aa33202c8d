// kavu-simulator: the Kavu data unit on a pseudo-terminal (options: see sim/basis/simulator.h;
// "--begin HH": its answers' start character, two hex digits, STX when not given).
#include "sim/kavu/kavu_sim.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  sim::KavuProtocol protocol;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (auto i = args.begin(); i != args.end(); ++i) {
    if (*i != "--begin" || i + 1 == args.end()) continue;
    protocol.begin = static_cast<char>(std::stoi(*(i + 1), nullptr, 16));
    args.erase(i, i + 2);
    break;
  }
  return sim::sim_main(args, protocol,
                       [](const std::string& r) { std::cout << r << std::endl; });
}
