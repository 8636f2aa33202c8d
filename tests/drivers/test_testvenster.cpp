// The test windows' common parts, offscreen: each component's window shown through `settings` of an
// object loaded for its type, and the stand-in's window for members that pace or fail.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "drivers/dataunit/kader/forms/testvenster.h"
#include "drivers/proefpoort.h"
#include "drivers/proefstuk/proefstuk.h"
#include "platform/apparaatfouten.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Drives the component test windows through real button clicks, with a scripted port behind them
// and the message boxes recorded. A table holds, per component type, the object names and texts
// its window should show. The table-driven tests loop over it, load an object for the type, pass
// that object to its own settings and look the window up by name. Each test sets up its Omgeving
// before the objects that rely on it, and each pass ends by closing the window and running its
// pending deletion, so that the next pass starts without it.
struct Vensterrij {
  int type;
  const char* naam;
  // Compared exactly, so a title of two blanks differs from a title of one.
  const char* titel;
  const char* groep;
  const char* meldknop;
  const char* meldtekst;
  const char* sluitknop;
  // True where Open first copies Text6 to the port: with "3" typed, CommPort becomes 3, otherwise
  // it keeps the 2 set at loading.
  bool zet_poortnummer;
  const char* poorttekst;
  // Opdracht, Antwoord, Kolom, Regel: name and design text
  std::array<std::pair<const char*, const char*>, 4> vakken;
};

const std::vector<Vensterrij>& vensters() {
  static const std::vector<Vensterrij> t = {
      {3, "frm_kavu", "  ", "", "Command11", "Meldingen wissel", "Command12", false, "1",
       {{{"Text1", "Text1"}, {"Text4", "Text4"}, {"Text3", ""}, {"Text2", ""}}}},
      {9, "frm_ede7", "  ", "", "Command7", "Meldingen wissel", "Command8", true, "10",
       {{{"Text1", "Text1"}, {"Text2", "Text2"}, {"Text3", "10"}, {"Text4", "10"}}}},
      {5, "frm_Vyn", " ", "Vyn 1214", "Command5", "Melding aan/uit", "Command3", true, "1",
       {{{"Text3", "This is text 1234567890"}, {"Text2", ""}, {"Text4", "5"}, {"Text7", "10"}}}},
      {7, "frm_dumo_nieuw", " ", "DUMO nieuwer", "Command1_51", "Melding aan/uit", "Command3", false, "1",
       {{{"Text3", "12.45"}, {"Text2", "Text2"}, {"Text7", "Text7"}, {"Text4", "Text4"}}}},
      {6, "frm_dumo_nieuwer", " ", "DUMO nieuwer", "Command1_51", "Melding aan/uit", "Command3", false, "1",
       {{{"Text3", "12.45"}, {"Text2", "Text2"}, {"Text7", "Text7"}, {"Text4", "Text4"}}}},
      {2, "frm_Zandrift", " ", "Zandrift", "Command5", "Melding aan/uit", "Command3", true, "1",
       {{{"Text3", "This is text 1234567890"}, {"Text2", ""}, {"Text4", "5"}, {"Text7", "10"}}}},
      {1, "frm_vokarel", " ", "Vokarel", "Command1_51", "Melding aan/uit", "Command3", true, "1",
       {{{"Text3", "Text3"}, {"Text2", "Text2"}, {"Text4", "Text4"}, {"Text7", "Text7"}}}},
      {14, "frm_vokarelZOR10", "Vokarel OSD1.0", "Vokarel", "Command1_51", "Melding aan/uit", "Command3", true, "1",
       {{{"Text3", "Text3"}, {"Text2", "Text2"}, {"Text4", "Text4"}, {"Text7", "Text7"}}}},
  };
  return t;
}

// The widget class is part of the search: a name borne by a widget of another class counts as not
// found. Without a template argument it looks for a button.
template <class T = QPushButton>
T* kind(QWidget* venster, const QString& naam) {
  auto* k = venster->findChild<T*>(naam);
  EXPECT_TRUE(k) << naam.toStdString();
  return k;
}

void sluiten(QWidget* venster) {
  venster->close();
  // No event loop runs between the steps of a test, so a deletion posted by the close would stay
  // pending unless it is sent here.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct GeladenTestvenster {
  std::shared_ptr<platform::de_stuurprogramma> de;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>();
  // The comma makes componenten_naast_de_tests run before data_unit_maken, inside the initializer
  // because de is the first member to be built.
  explicit GeladenTestvenster(int type) : de((proef::componenten_naast_de_tests(), Module1::data_unit_maken(type))) {
    EXPECT_TRUE(de) << type;
    // ASSERT_TRUE cannot be used in a constructor, so a failed load is only recorded here; each
    // test must assert on de itself before using it.
    if (!de) return;
    de->ComObject(poort);
    // 2 differs from the texts the windows start with and from the numbers typed later, so
    // CommPort shows whether Open has set it.
    de->Poort_nummer(2);
  }
};
}  // namespace

TEST(KaderTestvenster, CaptionsAndCommonControlsPerComponent) {
  for (const auto& r : vensters()) {
    SCOPED_TRACE(r.naam);
    testsupport::Omgeving o;
    GeladenTestvenster g(r.type);
    ASSERT_TRUE(g.de);
    g.de->settings(*g.de);
    auto v = testsupport::zichtbare_vensters(r.naam);
    ASSERT_EQ(v.size(), 1u);
    QWidget* w = v[0];
    EXPECT_EQ(w->windowTitle(), QString(r.titel));
    // A null name matches any child of the class, so this takes the first group box found.
    EXPECT_EQ(kind<QGroupBox>(w, {})->title(), QString(r.groep));
    EXPECT_EQ(kind<QLineEdit>(w, "Text6")->text(), QString(r.poorttekst));
    EXPECT_EQ(kind(w, "Command4_0")->text(), "Open");
    EXPECT_EQ(kind(w, "Command4_1")->text(), "Close");
    EXPECT_EQ(kind(w, r.meldknop)->text(), QString(r.meldtekst));
    EXPECT_EQ(kind(w, r.sluitknop)->text(), "Sluit venster");
    for (const auto& [naam, tekst] : r.vakken) EXPECT_EQ(kind<QLineEdit>(w, naam)->text(), QString(tekst)) << naam;
    sluiten(w);
  }
}

// "Open" sets the port number from Text6 first only where the window says so; with the port open
// the number stays and the frame speaks only under the switch; the message button twice leaves the
// switch as it was; closing the window leaves the port open.
TEST(KaderTestvenster, PortBoxMessageButtonAndClosing) {
  for (const auto& r : vensters()) {
    SCOPED_TRACE(r.naam);
    testsupport::Omgeving o;
    GeladenTestvenster g(r.type);
    ASSERT_TRUE(g.de);
    g.de->settings(*g.de);
    QWidget* w = testsupport::zichtbare_vensters(r.naam).at(0);
    kind<QLineEdit>(w, "Text6")->setText("3");
    kind(w, "Command4_0")->click();
    EXPECT_TRUE(g.poort->PortOpen());
    EXPECT_EQ(g.poort->CommPort(), r.zet_poortnummer ? 3 : 2);
    // The port is open by now, so this 5 must not reach it: CommPort stays 3 or 2 as after the
    // first click.
    kind<QLineEdit>(w, "Text6")->setText("5");
    kind(w, "Command4_0")->click();
    EXPECT_EQ(g.poort->CommPort(), r.zet_poortnummer ? 3 : 2);
    EXPECT_TRUE(o.dialogs().getoond.empty());

    auto* tv = static_cast<kader::Testvenster*>(w);
    const bool meld = tv->meld;
    // Of these four clicks only the second gives a box: the first turns the messages on, Open then
    // finds the port open, the third turns them off and the last Open is silent.
    kind(w, r.meldknop)->click();
    kind(w, "Command4_0")->click();
    kind(w, r.meldknop)->click();
    kind(w, "Command4_0")->click();
    EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{kader::tekst::poort_al_open()});
    EXPECT_EQ(tv->meld, meld);

    kind(w, "Command4_1")->click();
    EXPECT_FALSE(g.poort->PortOpen());
    // Opened again so that the last check can tell that closing the window does not close the
    // port.
    kind(w, "Command4_0")->click();
    kind(w, r.sluitknop)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(testsupport::zichtbare_vensters(r.naam).empty());
    EXPECT_TRUE(g.poort->PortOpen());
  }
}

TEST(KaderTestvenster, APortNumberThatIsNoIntegerOpensNothing) {
  testsupport::Omgeving o;
  GeladenTestvenster g(5);
  ASSERT_TRUE(g.de);
  g.de->settings(*g.de);
  QWidget* w = testsupport::zichtbare_vensters("frm_Vyn").at(0);
  // The first three give a type mismatch; 40000 is a whole number but too large, and gives the
  // overflow text instead. The boxes are compared in this order.
  for (const char* tekst : {"abc", "", "2.5", "40000"}) {
    kind<QLineEdit>(w, "Text6")->setText(tekst);
    kind(w, "Command4_0")->click();
  }
  EXPECT_FALSE(g.poort->PortOpen());
  EXPECT_EQ(g.poort->CommPort(), 2);
  EXPECT_EQ(o.dialogs().teksten(), (std::vector<std::string>{platform::fouttekst(platform::Fout::type_onjuist, "Text6"), platform::fouttekst(platform::Fout::type_onjuist, "Text6"),
                                                             platform::fouttekst(platform::Fout::type_onjuist, "Text6"), "Overflow: Text6"}));
  sluiten(w);
}

// One window per component, bound to the object passed last; an object of another class is a
// type mismatch; a window whose object has ended acts as bound to none.
TEST(KaderTestvenster, OneWindowBoundToTheLastObject) {
  for (const auto& r : vensters()) {
    SCOPED_TRACE(r.naam);
    testsupport::Omgeving o;
    GeladenTestvenster een(r.type), twee(r.type);
    ASSERT_TRUE(een.de && twee.de);
    een.de->settings(*een.de);
    // The second call must rebind the existing window, not add one: below, one window is found and
    // its Open reaches only the second port.
    twee.de->settings(*twee.de);
    auto v = testsupport::zichtbare_vensters(r.naam);
    ASSERT_EQ(v.size(), 1u);
    kind(v[0], "Command4_0")->click();
    EXPECT_FALSE(een.poort->PortOpen());
    EXPECT_TRUE(twee.poort->PortOpen());

    // Type 3 serves as the foreign class, except in the row for type 3 itself, where 5 takes its
    // place.
    GeladenTestvenster ander(r.type == 3 ? 5 : 3);
    EXPECT_NE(testsupport::foutmelding([&] { een.de->settings(*ander.de); }).find(platform::fouttekst(platform::Fout::type_onjuist)), std::string::npos);

    // Drops the test's own reference while the window is still up; the click on Close must then
    // report an object that is not set.
    twee.de.reset();
    kind(v[0], "Command4_1")->click();
    ASSERT_EQ(o.dialogs().teksten().size(), 1u);
    EXPECT_NE(o.dialogs().teksten()[0].find(platform::fouttekst(platform::Fout::object_niet_gezet)), std::string::npos);
    sluiten(v[0]);
  }
}

// A member that fails shows its description and the window stays; while a member paces, the
// window's timers keep running.
TEST(KaderTestvenster, ButtonsShowErrorsAndKeepTheWindowLive) {
  testsupport::Omgeving o;
  auto poort = std::make_shared<proef::ScriptedPoort>();
  proefstuk::clsProefstuk de;
  de.ComObject(poort);
  bool open = true;
  de.OpenClose(open);
  de.settings(de);
  QWidget* w = testsupport::zichtbare_vensters("frm_proefstuk").at(0);

  kind(w, "Command1_1")->click();
  EXPECT_EQ(o.dialogs().teksten(), std::vector<std::string>{"schermwissen: geweigerd"});
  EXPECT_EQ(testsupport::zichtbare_vensters("frm_proefstuk").size(), 1u);

  // The click returns only when the member is done, so ticks can rise only if events are handled
  // during its wait. In 0.3 s a 5 ms timer could fire about 60 times; asking for 10 leaves room
  // for a slow machine.
  int ticks = 0;
  QTimer snel;
  snel.setInterval(5);
  QObject::connect(&snel, &QTimer::timeout, [&] { ++ticks; });
  snel.start();
  kind(w, "Command1_0")->click();  // paces 0.3 s
  snel.stop();
  EXPECT_GE(ticks, 10);
  // The result is in the box as soon as the click returns.
  EXPECT_EQ(kind<QLineEdit>(w, "Text2")->text(), "1.5");
  sluiten(w);
}
