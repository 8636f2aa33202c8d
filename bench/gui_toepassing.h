#pragma once
// Text and pictures need the font database and image plug-ins of a GUI application, windows a
// widget application: one is started for the benchmark run, offscreen unless the environment says
// otherwise. Every benchmark that needs an application starts it here, so that a whole run has
// the same application whichever benchmark comes first.
#include <QApplication>

namespace bench {

inline void gui_toepassing() {
  static int argc = 1;
  static char programma[] = "kv_bench";
  static char* argv[] = {programma, nullptr};
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
}

}  // namespace bench
