// The font dialog of the printer and screen settings on screen: it opens on the font in force,
// found under the name the system gives it (a Windows name mapped to an installed font), and
// answers only what the user chose: OK on the font it opened on keeps that name. It opens on the
// family's upright style of normal weight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

#include "platform/forms/qt_dialogs.h"
#include "platform/fonts.h"

namespace {

// Opens the dialog on `begin`, lets `doe` act on it as the user once it shows (at most 10 s), and
// returns its answer and the font it opened on.
std::pair<std::optional<platform::Lettertype>, QFont> kiezen(const platform::Lettertype& begin,
                                                              const std::function<void(QFontDialog&)>& doe) {
  QFont geopend;
  QTimer wachter;
  int rondes = 0;
  wachter.setInterval(20);
  QObject::connect(&wachter, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (!d) {
      if (++rondes > 500) wachter.stop();
      return;
    }
    wachter.stop();
    geopend = d->currentFont();
    doe(*d);
  });
  wachter.start();
  platform::QtDialogs dialogen;
  auto antwoord = dialogen.LettertypeKiezen(begin, true);
  return {antwoord, geopend};
}

TEST(Lettertypekeuze, OpensOnTheFontInForceAndKeepsItsName) {
  platform::lettertypen_koppelen();
  struct Geval {
    const char* naam;
    double grootte;
  };
  for (const Geval g : {Geval{"Arial", 10}, Geval{"Courier New", 9}, Geval{"Verdana", 12}, Geval{"Liberation Sans Narrow", 8}}) {
    SCOPED_TRACE(g.naam);
    const QString geinstalleerd = QFontInfo(QFont(QString::fromLatin1(g.naam))).family();
    const auto [antwoord, geopend] = kiezen({g.naam, g.grootte}, [](QFontDialog& d) { d.accept(); });
    EXPECT_EQ(geopend.family(), geinstalleerd);
    EXPECT_DOUBLE_EQ(geopend.pointSizeF(), g.grootte);
    // the printer's and the screen's fonts are upright and of normal weight
    EXPECT_FALSE(geopend.bold()) << geopend.styleName().toStdString();
    EXPECT_FALSE(geopend.italic()) << geopend.styleName().toStdString();
    ASSERT_TRUE(antwoord);
    EXPECT_EQ(antwoord->naam, g.naam);
    EXPECT_DOUBLE_EQ(antwoord->grootte, g.grootte);
  }
}

TEST(Lettertypekeuze, AnotherFontOrCancelAnswersWhatTheUserDid) {
  platform::lettertypen_koppelen();
  const QString ander = QFontInfo(QFont(QStringLiteral("Verdana"))).family();
  {
    const auto [antwoord, geopend] = kiezen({"Arial", 10}, [&](QFontDialog& d) {
      QFont f(ander);
      f.setPointSizeF(12);
      d.setCurrentFont(f);
      d.accept();
    });
    ASSERT_TRUE(antwoord);
    EXPECT_EQ(antwoord->naam, ander.toStdString());
    EXPECT_DOUBLE_EQ(antwoord->grootte, 12);
  }
  {
    // the same family with another size keeps the name in force
    const auto [antwoord, geopend] = kiezen({"Arial", 10}, [](QFontDialog& d) {
      QFont f = d.currentFont();
      f.setPointSizeF(14);
      d.setCurrentFont(f);
      d.accept();
    });
    ASSERT_TRUE(antwoord);
    EXPECT_EQ(antwoord->naam, "Arial");
    EXPECT_DOUBLE_EQ(antwoord->grootte, 14);
  }
  const auto [antwoord, geopend] = kiezen({"Arial", 10}, [](QFontDialog& d) { d.reject(); });
  EXPECT_FALSE(antwoord);
}

}  // namespace
