// The crew's click on the function switch while the camera's timer waits on a data unit that
// keeps silent, made as the crew makes it: through the X server, on a screen with a window
// manager (run under tests/vensterbeheerder.sh; skipped elsewhere and where xdotool is missing).
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/forms/mdiform1.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {
bool wacht_tot(const std::function<bool()>& klaar, int ms) {
  QElapsedTimer t;
  t.start();
  while (!klaar()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
}  // namespace

// The switch is clicked in the menu while the timer's read waits on the unit: the read goes on
// with the driver it started with, the switch follows once the read returned, and the program
// goes on in the viewer function with a driver of its own, no error shown.
TEST(MainWindowUnderWindowManager, TheFunctionSwitchClickedDuringAUnitsWaitFollowsTheRead) {
  if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("KV_VENSTERBEHEERDER") ||
      std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "runs under the window manager, with xdotool";
  testsupport::Omgeving o;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  sim::TolmInProces eenheid(12.34, true);
  platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pad());
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", "10");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE_poort", "1");
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  Module1::data_unit_componenten_installeren();
  auto venster = std::make_unique<MDIForm1>([] { return new Frm_inspectie; });
  ASSERT_TRUE(venster->laden(""));
  venster->show();
  auto* frm = dynamic_cast<Frm_inspectie*>(venster->Frm_inspectie());
  ASSERT_NE(frm, nullptr);
  auto& s = Module1::state();
  ASSERT_EQ(s.de_type, 10);
  ASSERT_NE(s.programmafunctie, "kavorint");
  // the port open, whatever the start's reads made of the silent unit
  ASSERT_TRUE(Module1::de_poort_openen());
  const auto eerste = Module1::apparaten().objde;
  ASSERT_TRUE(eerste);

  QMenu* kavorint = frm->submenu("mnu_instellingen_kavorint");
  QAction* functie = frm->menu("mnu_instellingen_kavorint_functie_kavorint");
  ASSERT_TRUE(kavorint && functie);
  kavorint->popup(QPoint(200, 200));
  ASSERT_TRUE(wacht_tot([&] { return kavorint->windowHandle() && kavorint->windowHandle()->isExposed(); }, 10000));
  wacht_tot([] { return false; }, 300);  // the window manager places it
  const QPoint punt = kavorint->mapToGlobal(kavorint->actionGeometry(functie).center());

  // the clicked switch, and whether the timer's read was under way when it was clicked
  std::atomic<bool> geklikt{false};
  bool in_lezing = false, tijdens = false;
  int vervangen_tijdens = 0;  // reads during which their driver was replaced
  QObject::connect(functie, &QAction::triggered, [&] {
    tijdens = in_lezing;
    geklikt = true;
  });
  // the camera's timer reads the distance as it does live, the crew having said No to switching off
  o.dialogs().antwoorden = {platform::vbNo};
  QTimer camera;
  camera.setInterval(10);
  QObject::connect(&camera, &QTimer::timeout, [&] {
    if (s.programmafunctie == "kavorint") return camera.stop();
    const auto* voor = Module1::apparaten().objde.get();
    in_lezing = true;
    Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
    in_lezing = false;
    if (Module1::apparaten().objde.get() != voor) ++vervangen_tijdens;
  });
  // the click comes from outside the program once the timer's read has asked the unit
  const int voor = eenheid.aantal("< ");
  std::thread muis([&] {
    eenheid.wacht("< ", voor + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string opdracht =
        "xdotool mousemove " + std::to_string(punt.x()) + " " + std::to_string(punt.y()) + " sleep 0.05 click 1";
    EXPECT_EQ(std::system(opdracht.c_str()), 0);
  });
  camera.start();
  const bool gewisseld = wacht_tot([&] { return geklikt && s.programmafunctie == "kavorint" && !camera.isActive(); }, 20000);
  muis.join();
  camera.stop();
  ASSERT_TRUE(geklikt);
  EXPECT_TRUE(tijdens) << "de klik kwam niet tijdens een lezing";
  EXPECT_TRUE(gewisseld);
  EXPECT_EQ(vervangen_tijdens, 0) << "de wissel verving de driver van een lezing die nog liep";
  // the switch loaded a driver of its own, and no call went on through one that was gone
  EXPECT_TRUE(Module1::apparaten().objde);
  EXPECT_NE(Module1::apparaten().objde, eerste);
  const auto teksten = o.dialogs().teksten();
  EXPECT_TRUE(std::none_of(teksten.begin(), teksten.end(),
                           [](const std::string& t) { return t.find("Object variable") != std::string::npos; }));
  venster.reset();
  Module1::apparaten_reset();
  platform::componentenmap_instellen({});
  platform::printers_instellen(nullptr);
}
