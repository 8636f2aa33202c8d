// rpp-simulator --poort N --deel MAP [--stil] [--kletsen] [--sluit-na N] [--weiger]: the simulated
// pipe scanner on the loopback address. Its first line is "poort <n>"; it ends on SIGTERM.
#include "sim/rpp/rpp_sim.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {
int signaal_pijp[2] = {-1, -1};
// A signal handler may call write but not Qt, so it only puts a byte in the pipe; the notifier
// then quits from within the event loop.
void bij_signaal(int) {
  const char c = 1;
  (void)!write(signaal_pijp[1], &c, 1);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  sim::RppOpties o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last fails this test and ends as an unknown argument.
    const bool waarde = i + 1 < argc;
    if (a == "--poort" && waarde) o.poort = std::stoi(argv[++i]);
    else if (a == "--deel" && waarde) o.deel = argv[++i];
    else if (a == "--sluit-na" && waarde) o.sluit_na = std::stoi(argv[++i]);
    else if (a == "--stil") o.stil = true;
    else if (a == "--kletsen") o.kletsen = true;
    else if (a == "--weiger") o.weiger = true;
    else {
      std::cerr << "onbekend argument: " << a << "\n";
      return 2;
    }
  }
  // The pipe has to exist before the handler is installed, since the handler writes to it.
  if (pipe(signaal_pijp) != 0) return 1;
  std::signal(SIGTERM, bij_signaal);
  QSocketNotifier notifier(signaal_pijp[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

  sim::RppSimulator simulator(o, [](const std::string& regel) { std::cout << regel << std::endl; });
  // The constructor already listens, so the port is known before the event loop starts.
  if (simulator.poort() == 0) {
    std::cerr << "kan niet luisteren op poort " << o.poort << "\n";
    return 1;
  }
  // With port 0 the system picks one, and this line is how the caller learns it; endl flushes it
  // at once.
  std::cout << "poort " << simulator.poort() << std::endl;
  return QCoreApplication::exec();
}
