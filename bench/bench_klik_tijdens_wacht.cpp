// The window's answer to the crew's click while a data unit is late: a read on the window's
// thread, as the program makes it, against the Tolm_SV unit answering 3.45 s late and against a
// silent Kavu unit; meanwhile a click is made from outside the program, through the X server
// (xdotool), on a button of a window, and the time until the button acts on it is taken.
//   klik_antwoord_ms  from the click leaving xdotool to the button's handler, the longest
//   klikken_verloren  clicks not acted on by the end of the iteration (a box opens after each read)
// It needs an X screen with a window manager and xdotool; elsewhere it is skipped:
//   tests/vensterbeheerder.sh build/bin/kv_bench --benchmark_filter=klik_tijdens_wacht
#include <benchmark/benchmark.h>

#include "driver_meting.h"
#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

template <class D>
void klikken_tijdens_lezing(benchmark::State& state, const char* programma, const QStringList& args) {
  bench::gui_toepassing();
  if (QGuiApplication::platformName() != "xcb" || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    state.SkipWithError("needs an X screen with a window manager and xdotool");
    return;
  }
  QProcess simulator;
  const std::string pad = bench::simulator_starten(state, simulator, programma, args);
  if (pad.empty()) return;
  QPushButton knop("Camera");
  knop.setGeometry(200, 200, 200, 80);
  knop.show();
  for (int i = 0; i < 300 && !(knop.windowHandle() && knop.windowHandle()->isExposed()); ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  QApplication::processEvents();
  const QPoint midden = knop.mapToGlobal(knop.rect().center());
  std::atomic<double> geklikt{0};
  double langste = 0;
  int klikken = 0, gehandeld = 0;
  QObject::connect(&knop, &QPushButton::clicked, [&] {
    ++gehandeld;
    langste = std::max(langste, bench::klok_ms() - geklikt.load());
  });
  {
    auto poort = std::make_shared<platform::CommPoort>();
    poort->pad_instellen(pad);
    D de;
    de.ComObject(poort);
    for (auto _ : state) {
      // opened again, the port owes no reply: every read asks the unit and waits
      bool dicht = false, open = true;
      de.OpenClose(dicht);
      de.OpenClose(open);
      std::thread muis([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const std::string opdracht = "xdotool mousemove " + std::to_string(midden.x()) + " " +
                                     std::to_string(midden.y()) + " sleep 0.05 click 1";
        geklikt = bench::klok_ms();
        if (std::system(opdracht.c_str()) == 0) ++klikken;
      });
      benchmark::DoNotOptimize(de.afstand());
      muis.join();
      // the offer to switch the unit off opens after the failed read
      QMessageBox box(QMessageBox::Question, "Kavorint", "uitzetten?", QMessageBox::Yes | QMessageBox::No);
      QTimer::singleShot(200, &box, [&] { box.done(QMessageBox::No); });
      box.exec();
    }
  }
  state.counters["klik_antwoord_ms"] = langste;
  state.counters["klikken_verloren"] = klikken - gehandeld;
  simulator.terminate();
  simulator.waitForFinished(5000);
}

void BM_klik_tijdens_wacht_tolm_sv_laat(benchmark::State& state) {
  klikken_tijdens_lezing<tolm_sv::clsTolm_SV>(state, KV_TOLM_SIMULATOR,
                                             {"--afstand", "12.34", "--wisselend", "--traag", "3450"});
}
BENCHMARK(BM_klik_tijdens_wacht_tolm_sv_laat)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_klik_tijdens_wacht_kavu_stil(benchmark::State& state) {
  klikken_tijdens_lezing<kavu::clsKavu>(state, KV_KAVU_SIMULATOR, {"--afstand", "12.34", "--stil"});
}
BENCHMARK(BM_klik_tijdens_wacht_kavu_stil)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
