// The main window closed while the camera's timer reads the distance from a unit that keeps
// silent: every data-unit type the program can load, on a line that never answers. The close ends
// the read's wait at once, whatever the unit's own wait and repeats, and no box stands after it.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/forms/mdiform1.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "drivers/proefpoort.h"
#include "drivers/simulatie.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "sim/basis/pty.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <poll.h>

#include <memory>
#include <string>

namespace {
// Whether the unit's side of the line has bytes from the driver to take.
bool bytes_gekomen(const sim::PtyPaar& lijn) {
  pollfd p{lijn.master(), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}
}  // namespace

TEST(SluitenTijdensWacht, TheMainWindowsCloseEndsTheReadOfASilentUnitAtOnce) {
  int soorten = 0;
  for (int type = 0; type < 100; ++type) {
    if (Module1::data_unit_klasse(type).empty()) continue;
    ++soorten;
    SCOPED_TRACE(Module1::data_unit_klasse(type));
    testsupport::Omgeving o;
    sim::PtyPaar lijn;  // the unit: its line open, nothing ever answered
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", lijn.pad());
    proef::componenten_naast_de_tests();
    auto de = proef::geopend_op_com1(type);
    ASSERT_TRUE(de);
    auto& s = Module1::state();
    s.de_type = type;
    s.de_poort = 1;
    s.de_poort_open = true;
    Module1::apparaten().objde = de;
    // what the opening sent is no request of the read
    lijn.lezen(1 << 20, 100);

    MDIForm1 venster({});
    venster.show();
    // the close comes once the read asked the unit (or a moment after it began, for a unit the
    // driver never asks)
    QElapsedTimer klok;
    qint64 gesloten = -1;
    std::size_t vakken_bij_sluiten = 0;
    QTimer kijker;
    kijker.setInterval(5);
    QObject::connect(&kijker, &QTimer::timeout, [&] {
      if (gesloten >= 0 || (!bytes_gekomen(lijn) && klok.elapsed() < 150)) return;
      gesloten = klok.elapsed();
      vakken_bij_sluiten = o.dialogs().teksten().size();
      venster.close();
    });
    kijker.start();
    klok.start();
    Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
    const qint64 einde = klok.elapsed();
    kijker.stop();
    const bool tijdens = gesloten >= 0;
    const qint64 na_sluiten = einde - (tijdens ? gesloten : 0);
    EXPECT_LT(na_sluiten, 300) << "de lezing liep " << na_sluiten << " ms na het sluiten door";
    if (tijdens) {
      const auto teksten = o.dialogs().teksten();
      EXPECT_EQ(teksten.size(), vakken_bij_sluiten) << "na het sluiten: " << teksten.back();
    }
    Module1::apparaten_reset();
  }
  EXPECT_GT(soorten, 5);
}
