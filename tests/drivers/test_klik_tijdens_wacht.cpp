// The crew's clicks while the window waits on a data unit, made as the crew makes them: through
// the X server, on a screen with a window manager (run under tests/vensterbeheerder.sh; skipped
// elsewhere and where xdotool is missing).
#include <gtest/gtest.h>

#include "drivers/simulatie.h"
#include "sim/kavu/kavu_sim.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
bool met_muis() {
  return QGuiApplication::platformName() == "xcb" && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}
}  // namespace

// A silent unit keeps a read waiting for its whole wait (2 s for this unit). A click on a button
// of the window made during that wait is acted on while the read still waits; and a box that
// opens after the read takes no click away: every click made during the reads was acted on.
TEST(KlikTijdensWacht, AClickWhileAUnitIsSilentIsActedOnAtOnce) {
  if (!met_muis()) GTEST_SKIP() << "geen X-scherm met xdotool";
  proef::Simulatie<sim::KavuProtocol> s(3, proef::met(12.34, 0, true), true, {});
  ASSERT_TRUE(s.de);
  QPushButton knop("Camera");
  knop.setGeometry(200, 200, 200, 80);
  knop.show();
  knop.raise();
  knop.activateWindow();
  ASSERT_TRUE(proef::wacht_tot([&] {
    QApplication::processEvents();
    return knop.isVisible() && knop.windowHandle() && knop.windowHandle()->isExposed();
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the window manager places its frame
  QApplication::processEvents();
  const QPoint midden = knop.mapToGlobal(knop.rect().center());

  std::atomic<int> klikken{0};
  std::atomic<bool> in_lezing{false};
  int tijdens = 0;
  QObject::connect(&knop, &QPushButton::clicked, [&] {
    ++klikken;
    if (in_lezing) ++tijdens;
  });
  // the clicks come from outside the program, once each read has asked the unit
  std::atomic<int> gedaan{0};
  std::thread muis([&] {
    for (int i = 0; i < 2; ++i) {
      proef::wacht_tot([&] {
        std::lock_guard l(s.m);
        return s.verloop.size() > static_cast<std::size_t>(i);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::string opdracht = "xdotool mousemove " + std::to_string(midden.x()) + " " +
                                   std::to_string(midden.y()) + " sleep 0.05 click 1";
      if (std::system(opdracht.c_str()) == 0) ++gedaan;
    }
  });
  for (int i = 0; i < 2; ++i) {
    // opened again, the port owes no reply: each read asks the unit
    bool dicht = false, open = true;
    s.de->OpenClose(dicht);
    s.de->OpenClose(open);
    in_lezing = true;
    EXPECT_EQ(s.de->afstand().tekst(), "-999");
    in_lezing = false;
  }
  muis.join();
  // a box after the reads, as the offer to switch the unit off
  QMessageBox box(QMessageBox::Question, "Kavorint", "uitzetten?", QMessageBox::Yes | QMessageBox::No);
  QTimer::singleShot(300, &box, [&] { box.done(QMessageBox::No); });
  box.exec();
  ASSERT_EQ(gedaan, 2);
  EXPECT_EQ(tijdens, 2) << "klikken tijdens de lezingen, van " << klikken << " in het geheel";
  EXPECT_EQ(klikken, 2);
}
