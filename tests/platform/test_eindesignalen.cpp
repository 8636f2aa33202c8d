#include <gtest/gtest.h>

#include "platform/eindesignalen.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>

// The system's requests to end the program reach its loop as a call, one per request; the
// program goes on until then, and gets the system's own handling back when it asks for it.
TEST(Eindesignalen, ATermOrHangupReachesTheLoopAsACall) {
  for (const int signaal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signaal);
    QEventLoop lus;
    int aanroepen = 0;
    platform::bij_eindesignaal([&] {
      ++aanroepen;
      lus.exit(1);
    });
    QTimer wachter;
    wachter.setSingleShot(true);
    QObject::connect(&wachter, &QTimer::timeout, &lus, [&lus] { lus.exit(0); });
    wachter.start(5000);
    ASSERT_EQ(::raise(signaal), 0);
    EXPECT_EQ(lus.exec(), 1);
    EXPECT_EQ(aanroepen, 1);
    platform::bij_eindesignaal(nullptr);
    struct sigaction nu {};
    ::sigaction(signaal, nullptr, &nu);
    EXPECT_EQ(nu.sa_handler, SIG_DFL);
  }
}
