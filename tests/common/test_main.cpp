// One QApplication for the whole test run, offscreen, so that forms can be built headless. Every
// test starts with the program's state as at start-up, so the order of tests never matters.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/fonts.h"
#include "platform/forms/qt_printers.h"
#include "platform/herstel.h"

namespace {
class FrisseStaat : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { platform::alles_herstellen(); }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The tests never see the computer's own print queues: a print server of their own is named
  // where a test wants one.
  setenv("CUPS_SERVER", "/nonexistent/kavorint-tests/cups.sock", 0);
  QApplication app(argc, argv);
  platform::lettertypen_koppelen();
  platform::qt_printers_installeren();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FrisseStaat);
  return RUN_ALL_TESTS();
}
