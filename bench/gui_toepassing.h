#pragma once
// Text and pictures need the font database and image plug-ins of a GUI application, windows a
// widget application: one is started for the benchmark run, offscreen unless the environment says
// otherwise. Every benchmark that needs an application starts it here, so that a whole run has
// the same application whichever benchmark comes first. The heap is kept as the program's start
// keeps it (platform::geheugen_inrichten, its first step): a window's step measured here frees and
// takes memory as it does in the program.
#include <QApplication>

#include "platform/geheugen.h"

namespace bench {

inline void gui_toepassing() {
  static int argc = 1;
  static char programma[] = "kv_bench";
  static char* argv[] = {programma, nullptr};
  if (QCoreApplication::instance()) return;
  platform::geheugen_inrichten();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
}

}  // namespace bench
