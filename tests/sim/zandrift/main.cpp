// zandrift-simulator: the Zandrift data unit on a pseudo-terminal (options: see
// sim/basis/simulator.h, and "--onvolledig N": each distance or inclination read is answered
// incompletely N times, whole at the N-th repeat).
#include "sim/zandrift/zandrift_sim.h"

#include "platform/waarde.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> overige;
  int onvolledig = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--onvolledig" && i + 1 < argc) {
      onvolledig = static_cast<int>(platform::leidend_getal(argv[++i]));
    } else if (a == "--onvolledig") {
      std::cout << "fout: --onvolledig mist zijn waarde" << std::endl;
      return 1;
    } else {
      overige.push_back(a);
    }
  }
  sim::ZandriftProtocol protocol(onvolledig);
  return sim::sim_main(overige, protocol, [](const std::string& r) { std::cout << r << std::endl; });
}
