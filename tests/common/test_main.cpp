// One QApplication for the whole test run, offscreen, so that forms can be built headless.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/fonts.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::lettertypen_koppelen();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
