// A capture card's picture window among the program's windows: above the main window, under the
// program's questions, and back where the crew left it.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>

#include "platform/dialogs.h"
#include "platform/forms/beeldvenster.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/vensterplaats.h"
#include "drivers/beeldvenster_proef.h"

namespace {

using proef::Hoofdvenster;
using proef::frame_op_scherm;
using proef::wachten_tot;

bool boven_hoofdvenster(QWidget* v, QWidget* hoofd) {
  return v->windowHandle() && hoofd->windowHandle() && v->windowHandle()->transientParent() == hoofd->windowHandle() &&
         !(v->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace

// Whether it is put in front before it shows, after, or taken out again, the picture window stays
// a window of the main window and never enters the band that would cover the questions.
TEST(Beeldvenster, StaysAboveTheMainWindowAndOutOfTheTopBand) {
  Hoofdvenster h;
  struct Geval {
    const char* naam;
    std::optional<bool> voor_tonen;
    std::optional<bool> na_tonen;
  } gevallen[] = {
      {"in front before it shows", true, std::nullopt},
      {"in front after it shows", std::nullopt, true},
      {"in front, then out", true, false},
      {"never asked", std::nullopt, std::nullopt},
  };
  for (const auto& g : gevallen) {
    QWidget v;
    platform::beeldvenster_plaatsen(&v, QRect(200, 150, 360, 288));
    if (g.voor_tonen) platform::beeldvenster_bovenop(&v, *g.voor_tonen);
    v.show();
    if (g.na_tonen) platform::beeldvenster_bovenop(&v, *g.na_tonen);
    ASSERT_TRUE(wachten_tot([&] { return v.windowHandle() && v.windowHandle()->isExposed(); })) << g.naam;
    EXPECT_TRUE(boven_hoofdvenster(&v, &h.venster)) << g.naam;
    EXPECT_TRUE(v.isVisible()) << g.naam;
    // shown again after a hide, as the live tab does: still the main window's
    v.hide();
    v.show();
    EXPECT_TRUE(boven_hoofdvenster(&v, &h.venster)) << g.naam;
  }
}

// A question asked while the picture window is in front belongs to the main window, not to the
// picture window that may close under it; and a picture window that comes up while the question
// stands leaves the question in front.
TEST(Beeldvenster, AQuestionStaysInFrontOfThePictureWindow) {
  Hoofdvenster h;
  platform::QtDialogs dialogen;
  for (const bool later_tonen : {false, true}) {
    QWidget v;
    platform::beeldvenster_plaatsen(&v, QRect(200, 150, 360, 288));
    if (!later_tonen) {
      v.show();
      v.activateWindow();
      ASSERT_TRUE(wachten_tot([&] { return QApplication::activeWindow() == &v; }));
    }
    QWidget* ouder = &v;
    bool voorop = false;
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(wachten_tot([] { return QApplication::activeModalWidget() != nullptr; }));
      QWidget* vraag = QApplication::activeModalWidget();
      ouder = vraag->parentWidget();
      if (later_tonen) {
        v.show();
        v.activateWindow();
      } else {
        // the crew clicks on the picture window
        v.activateWindow();
      }
      voorop = wachten_tot([&] { return QApplication::activeWindow() == vraag; });
      for (auto* k : vraag->findChildren<QPushButton*>()) k->click();
    });
    EXPECT_EQ(dialogen.MsgBox("Stel eerst de indeling van de beeldtekst in.", platform::vbOKOnly, ""), platform::vbOK);
    EXPECT_EQ(ouder, &h.venster) << later_tonen;
    EXPECT_TRUE(voorop) << later_tonen;
  }
}

// The place to store is taken back as it was left: the frame at the same place, the same size,
// whether the window was still shown, hidden first, or never shown after it was placed.
TEST(Beeldvenster, ComesBackWhereItWasLeft) {
  Hoofdvenster h;
  enum class Weg { getoond, verborgen, nooit_getoond };
  for (const Weg weg : {Weg::getoond, Weg::verborgen, Weg::nooit_getoond}) {
    const QRect gelaten(130 + int(weg) * 17, 140 + int(weg) * 11, 400 - int(weg) * 7, 300);
    QRect bewaard;
    QRect frame;
    {
      QWidget v;
      platform::beeldvenster_plaatsen(&v, weg == Weg::nooit_getoond ? std::optional<QRect>(gelaten) : std::nullopt);
      if (weg != Weg::nooit_getoond) {
        v.show();
        ASSERT_TRUE(wachten_tot([&] { return v.windowHandle() && v.windowHandle()->isExposed(); }));
        // the crew moves and sizes it
        v.move(gelaten.topLeft());
        v.resize(gelaten.size());
        ASSERT_TRUE(wachten_tot([&] { return v.pos() == gelaten.topLeft() && v.size() == gelaten.size(); }))
            << v.pos().x() << "," << v.pos().y();
        frame = v.frameGeometry();
        if (weg == Weg::verborgen) v.hide();
      }
      bewaard = platform::beeldvenster_plek(&v);
    }
    EXPECT_EQ(bewaard, gelaten) << int(weg);
    QWidget terug;
    platform::beeldvenster_plaatsen(&terug, bewaard);
    terug.show();
    ASSERT_TRUE(wachten_tot([&] { return terug.windowHandle() && terug.windowHandle()->isExposed(); }));
    wachten_tot([&] { return terug.pos() == gelaten.topLeft(); });
    EXPECT_EQ(terug.pos(), gelaten.topLeft()) << int(weg);
    EXPECT_EQ(terug.size(), gelaten.size()) << int(weg);
    if (frame.isValid()) {
      EXPECT_EQ(terug.frameGeometry().topLeft(), frame.topLeft()) << int(weg);
    }
  }
}

// Under a window manager: the place stored is the frame the crew saw, also when the window was
// never moved, and when its first showing was cut short before the window manager framed it (the
// live tab left at once): the inside's place is never taken for the frame's.
TEST(Beeldvenster, TheStoredPlaceIsTheFrameOnTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  Hoofdvenster h;
  for (int keer = 0; keer < 2; ++keer)
    for (const bool kort : {false, true})
      for (const bool bewaard : {false, true}) {
      const std::string naam = std::string(kort ? "first showing cut short, " : "shown, ") + (bewaard ? "stored place" : "new place");
      QRect frame, plek;
      {
        QWidget v;
        platform::beeldvenster_plaatsen(&v, bewaard ? std::optional<QRect>(QRect(240 + 13 * kort, 170 + 9 * kort, 380, 290))
                                                    : std::nullopt);
        v.show();
        platform::beeldvenster_bovenop(&v, true);
        if (kort) {
          if (keer % 2) QApplication::processEvents();
          v.hide();
          // back once the window manager has let it go
          ASSERT_TRUE(wachten_tot([&] { return !v.windowHandle()->isExposed() && !frame_op_scherm(v).isValid(); }));
          v.show();
          platform::beeldvenster_bovenop(&v, true);
        }
        ASSERT_TRUE(wachten_tot([&] { return v.windowHandle() && v.windowHandle()->isExposed(); })) << naam;
        ASSERT_TRUE(proef::frame_staat(v, frame)) << naam;
        plek = platform::beeldvenster_plek(&v);
      }
      EXPECT_EQ(plek.topLeft(), frame.topLeft()) << naam;
    }
}
