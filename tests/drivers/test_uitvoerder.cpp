#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/proefpoort.h"
#include "drivers/proefstuk/proefstuk.h"
#include "platform/uitvoerder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <thread>

using platform::Apparaatfout;
using platform::Waarde;
using proefstuk::clsProefstuk;

namespace {
// The stand-in on a scripted port with the real clock: its pacing member takes 0.3 s.
struct UitvoerderOpstelling {
  testsupport::Omgeving o;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>();
  std::shared_ptr<clsProefstuk> de = std::make_shared<clsProefstuk>();
  UitvoerderOpstelling() {
    de->ComObject(poort);
    bool open = true;
    de->OpenClose(open);
  }
};
const std::string H = "\x02H1\x03\x02H2\x03";
}  // namespace

// While a member paces, the window's timers keep running; a device timer skips its tick, and a
// call made by a timer runs after the call under way, frames whole and in order.
TEST(Uitvoerder, TimersRunDuringACallAndDeviceCallsQueueBehindIt) {
  UitvoerderOpstelling s;
  std::shared_ptr<platform::de_stuurprogramma> objde = s.de;
  int ticks = 0, overgeslagen = 0, na_de_aanroep = 0;
  bool tweede_gedaan = false;
  QTimer snel;
  snel.setInterval(5);
  QObject::connect(&snel, &QTimer::timeout, [&] {
    ++ticks;
    if (Module1::apparaat_bezig(objde)) {
      ++overgeslagen;
    } else if (ticks > 1) {
      ++na_de_aanroep;
    }
  });
  QTimer::singleShot(20, [&] {
    // a call made during the wait runs after the one under way
    Waarde w = 12.5;
    s.de->afstand(w);
    tweede_gedaan = true;
  });
  snel.start();
  EXPECT_DOUBLE_EQ(s.de->helling_instant().getal(), 1.5);
  EXPECT_TRUE(tweede_gedaan);
  EXPECT_GE(ticks, 10);
  EXPECT_GT(overgeslagen, 0);
  EXPECT_EQ(s.poort->uitvoer, H + "\x02" "A=12.5\x03");
  EXPECT_FALSE(Module1::apparaat_bezig(objde));
  for (int i = 0; i < 500 && na_de_aanroep == 0; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(na_de_aanroep, 0);
}

TEST(Uitvoerder, BoxesErrorsAndInnerCalls) {
  UitvoerderOpstelling s;
  // a box in an exchange reaches the dialogs in force and the exchange goes on
  s.o.dialogs().antwoorden.push_back(platform::vbYes);
  s.de->herstart_DE();
  EXPECT_EQ(s.o.dialogs().teksten(), std::vector<std::string>{"Herstarten?"});
  EXPECT_EQ(s.poort->uitvoer, "\x02R\x03");

  // an error reaches the caller unchanged
  try {
    s.de->schermwissen();
    ADD_FAILURE();
  } catch (const Apparaatfout& e) {
    EXPECT_STREQ(e.what(), "schermwissen: geweigerd");
  }

  // a member calling members of its own object runs them at once
  Waarde w = "7";
  s.de->afstand(w);
  s.de->tempo_ms = 20;
  EXPECT_EQ(s.de->helling_groep().tekst(), "7|1.5");
}

TEST(Uitvoerder, ACallFromAnotherThreadBlocksAndKeepsItsTurn) {
  UitvoerderOpstelling s;
  std::string tekst;
  std::thread ander;
  QTimer::singleShot(30, [&] {
    ander = std::thread([&] { tekst = s.de->afstand().tekst(); });
  });
  s.de->helling_instant();
  // the other thread's call comes after the one under way, whole
  ander.join();
  EXPECT_EQ(tekst, "0");
  EXPECT_EQ(s.poort->uitvoer, H + "\x02" "A?\x03");
}

// The crew's clicks and keys are taken while a member waits on its unit: a click made during the
// call is acted on before the call returns, not held back until after it, where a box opening next
// would take it.
TEST(Uitvoerder, AClickDuringACallIsActedOnAtOnce) {
  UitvoerderOpstelling s;
  QPushButton knop("knop");
  knop.show();
  std::vector<std::string> volgorde;
  QObject::connect(&knop, &QPushButton::clicked, [&] { volgorde.push_back("klik"); });
  QTimer::singleShot(30, [&] {
    const QPointF midden(knop.rect().center());
    QApplication::postEvent(&knop, new QMouseEvent(QEvent::MouseButtonPress, midden, knop.mapToGlobal(midden),
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(&knop, new QMouseEvent(QEvent::MouseButtonRelease, midden, knop.mapToGlobal(midden),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  });
  s.de->helling_instant();
  volgorde.push_back("aanroep klaar");
  EXPECT_EQ(volgorde, (std::vector<std::string>{"klik", "aanroep klaar"}));
}

// An event handled in the wait's last round, after the member has finished but before the call
// returns, still sees the object busy: a device timer never starts a second call inside the first.
TEST(Uitvoerder, TheCallIsBusyUntilItsCallerHasItBack) {
  platform::Uitvoerder u;
  int binnen = 0, vrij_binnen = 0;
  bool in_aanroep = false;
  for (int i = 0; i < 300; ++i) {
    in_aanroep = true;
    u.uitvoeren([&] {
      // posted from the exchange thread as the member ends: the waiting loop may handle it
      // before or after it sees the call done
      QMetaObject::invokeMethod(
          qApp,
          [&] {
            if (!in_aanroep) return;
            ++binnen;
            if (!u.bezig()) ++vrij_binnen;
          },
          Qt::QueuedConnection);
    });
    in_aanroep = false;
    QApplication::processEvents();
  }
  EXPECT_EQ(vrij_binnen, 0) << "of " << binnen;
}
