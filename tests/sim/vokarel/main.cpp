// vokarel-simulator: a Vokarel data unit on a pseudo-terminal (options: see sim/basis/simulator.h,
// and sim/vokarel/vokarel_sim.h for --soort and --recorder).
#include "sim/vokarel/vokarel_sim.h"

#include "platform/settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string fout;
  const auto o = sim::vokarel_opties(args, fout);
  if (!fout.empty()) {
    std::cout << "fout: " << fout << std::endl;
    return 1;
  }
  const bool instellen = std::find(args.begin(), args.end(), "--instellen") != args.end();
  if (instellen && o.recorder) {
    // the recorder goes through the data unit, on its port
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Video", "6");
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Video_poort", "1");
  }
  sim::VokarelProtocol protocol(o.zor10);
  return sim::sim_main(o.overige, protocol, [](const std::string& r) { std::cout << r << std::endl; });
}
