#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/eindesignalen.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/lange_actie.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The end asked while a long action has a box or dialog open (a question in the middle of a
// batch): the box is answered as its Escape does, with its default, and the action sees its stop,
// so nothing waits for a crew that is not there. A question, a message and a text box in turn.
TEST(Eindesignalen, AnEndAskedDuringAnActionAnswersItsOpenBox) {
  static const platform::Actiesoort soort("Proef met een open vraag");
  platform::QtDialogs qt;
  platform::Dialogs& dialogen = qt;
  const std::vector<std::pair<const char*, std::function<std::string()>>> gevallen = {
      {"a question", [&] { return std::to_string(dialogen.MsgBox("Doorgaan?", platform::vbYesNo + platform::vbDefaultButton2)); }},
      {"a message", [&] { return std::to_string(dialogen.MsgBox("Klaar", platform::vbOKOnly)); }},
      {"a text box", [&] { return dialogen.InputBox("Afstand?", "", "12.5"); }},
  };
  const std::vector<std::string> verwacht = {std::to_string(platform::vbNo), std::to_string(platform::vbOK), ""};
  for (size_t i = 0; i < gevallen.size(); ++i) {
    SCOPED_TRACE(gevallen[i].first);
    bool einde = false;
    {
      platform::LangeActie actie(soort, nullptr);
      // the timers belong to this case: none of them may fire in a later test
      QTimer vraag, vangnet;
      vraag.setSingleShot(true);
      vangnet.setSingleShot(true);
      QObject::connect(&vraag, &QTimer::timeout, [&] { platform::einde_na_lange_acties([&] { einde = true; }); });
      // a box left open would hold the test: it is closed after 6 s, too late to pass
      QObject::connect(&vangnet, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->done(QDialog::Rejected);
      });
      vraag.start(300);
      vangnet.start(6000);
      QElapsedTimer klok;
      klok.start();
      const std::string antwoord = gevallen[i].second();
      EXPECT_LT(klok.elapsed(), 3000);
      EXPECT_EQ(antwoord, verwacht[i]);
      EXPECT_TRUE(actie.stoppen());
    }
    // the end follows the action's end, on the loop
    QElapsedTimer klok;
    klok.start();
    while (!einde && klok.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(einde);
    while (klok.elapsed() < 6500 && !QApplication::topLevelWidgets().isEmpty() &&
           std::any_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                       [](QWidget* w) { return qobject_cast<QDialog*>(w) && w->isVisible(); }))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}
