#pragma once
// What every driver benchmark measures besides the time per call: the call is made on the
// window's thread, as the program makes it, and the window's liveliness during it is counted:
//   ui_geblokkeerd_ms  the longest stretch without an event on the window's thread (a 1 ms timer)
//   cpu_ms             the process's CPU time per call
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "gui_toepassing.h"
#include "platform/poort.h"

namespace bench {

inline double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double klok_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Runs `aanroep` once per iteration on the window's thread and adds both counters.
inline void driver_meten(benchmark::State& state, const std::function<void()>& aanroep) {
  gui_toepassing();

  double langste = 0, cpu = 0;
  double vorige = 0;
  QTimer tik;
  tik.setTimerType(Qt::PreciseTimer);
  tik.setInterval(1);
  QObject::connect(&tik, &QTimer::timeout, [&] {
    const double nu = klok_ms();
    if (vorige > 0) langste = std::max(langste, nu - vorige);
    vorige = nu;
  });
  tik.start();
  for (auto _ : state) {
    vorige = klok_ms();
    const double c0 = cpu_ms();
    aanroep();
    cpu += cpu_ms() - c0;
    langste = std::max(langste, klok_ms() - vorige);
  }
  tik.stop();
  state.counters["ui_geblokkeerd_ms"] = langste;
  state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Starts the simulator `programma` with `args` (the unit runs as its own process, so that its work
// is not counted as the program's), opens a driver of class `D` on the pseudo-terminal it names
// first and measures `aanroep` per iteration; a simulator that does not start skips the benchmark.
// Starts the simulator `programma` with `args` in `simulator` and gives the pseudo-terminal it
// names on its first line; empty, with the benchmark skipped, when it does not start.
inline std::string simulator_starten(benchmark::State& state, QProcess& simulator, const char* programma,
                                     const QStringList& args) {
  simulator.start(programma, args);
  std::string pad;
  while (pad.find('\n') == std::string::npos && simulator.waitForReadyRead(5000))
    pad += simulator.readLine().toStdString();
  if (pad.empty()) {
    state.SkipWithError((std::string(programma) + " did not start").c_str());
    return pad;
  }
  pad.pop_back();
  return pad;
}

template <class D>
void tegen_simulator(benchmark::State& state, const char* programma, const QStringList& args,
                     const std::function<void(D&)>& aanroep) {
  QProcess simulator;
  const std::string pad = simulator_starten(state, simulator, programma, args);
  if (pad.empty()) return;
  {
    auto poort = std::make_shared<platform::CommPoort>();
    poort->pad_instellen(pad);
    D de;
    de.ComObject(poort);
    bool open = true;
    de.OpenClose(open);
    driver_meten(state, [&] { aanroep(de); });
  }
  simulator.terminate();
  simulator.waitForFinished(5000);
}

}  // namespace bench
