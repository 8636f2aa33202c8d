#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "drivers/proefpoort.h"
#include "drivers/dataunit/kader/forms/testvenster.h"
#include "drivers/proefstuk/proefstuk.h"

#include <QApplication>
#include <QWidget>

using platform::Apparaatfout;
using proefstuk::clsProefstuk;

namespace {
struct Opstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  clsProefstuk de{klok};
  Opstelling() {
    de.ComObject(poort);
    de.Poort_nummer(2);
  }
  void openclose(bool open) { de.OpenClose(open); }
};

}  // namespace

TEST(Kader, OpeningTwiceOpensOnceAndSpeaksOnlyUnderTheMessageSwitch) {
  Opstelling s;
  EXPECT_FALSE(s.de.meldingen_aan());
  s.openclose(true);
  s.openclose(true);
  EXPECT_EQ(s.poort->openingen, 1);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());

  s.de.meldingen();
  s.openclose(true);
  s.openclose(false);
  s.openclose(false);
  EXPECT_EQ(s.o.dialogs().teksten(), (std::vector<std::string>{"Already open", "Already closed"}));
  s.de.meldingen();
  EXPECT_FALSE(s.de.meldingen_aan());
}

TEST(Kader, LineSettingsOnEveryOpeningAndNeverOnClosing) {
  Opstelling s;
  s.poort->Settings("4800,O,8,1");  // already what the row sets: set again all the same
  s.poort->settings_gezet.clear();
  s.openclose(false);  // already closed: nothing set
  s.openclose(true);
  s.openclose(false);
  s.openclose(true);
  EXPECT_EQ(s.poort->settings_gezet, (std::vector<std::string>{"4800,O,8,1", "4800,O,8,1"}));
  EXPECT_EQ(s.poort->handshakes_gezet, (std::vector<int>{0, 0}));
}

TEST(Kader, PortNumberStaysWhileOpen) {
  Opstelling s;
  s.openclose(true);
  s.de.Poort_nummer(3);
  EXPECT_EQ(s.de.Poort_nummer(), 2);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
  s.openclose(false);
  s.de.Poort_nummer(3);
  EXPECT_EQ(s.de.Poort_nummer(), 3);
}

TEST(Kader, AMissingDeviceIsTrappedAndShownOnlyUnderTheSwitch) {
  Opstelling s;
  s.poort->apparaat_ontbreekt = true;
  s.openclose(true);
  EXPECT_FALSE(s.poort->PortOpen());
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
  s.de.meldingen();
  s.openclose(true);
  EXPECT_FALSE(s.poort->PortOpen());
  EXPECT_EQ(s.o.dialogs().teksten(), std::vector<std::string>{"Illegal port number"});
}

TEST(Kader, AMemberBeforeThePortObjectFailsNamingIt) {
  testsupport::Omgeving o;
  clsProefstuk de;
  EXPECT_NE(testsupport::foutmelding([&] { de.afstand(); }).find("afstand"), std::string::npos);
  EXPECT_NE(testsupport::foutmelding([&] { de.Poort_nummer(2); }).find("Poort_nummer"), std::string::npos);
  bool open = true;
  EXPECT_NE(testsupport::foutmelding([&] { de.OpenClose(open); }).find("OpenClose"), std::string::npos);
  // a member the class lacks fails naming it, also before the port object
  EXPECT_NE(testsupport::foutmelding([&] { de.afstand2(); }).find("afstand2"), std::string::npos);
}

TEST(Kader, OneTestWindowBoundToTheLastObjectOfItsClass) {
  testsupport::Omgeving o;
  clsProefstuk een, twee;
  een.settings(een);
  twee.settings(twee);
  auto v = testsupport::zichtbare_vensters("frm_proefstuk");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(static_cast<kader::Testvenster*>(v[0])->objde2, static_cast<platform::Component*>(&twee));

  proefstuk::clsAnder ander;
  EXPECT_NE(testsupport::foutmelding([&] { een.settings(ander); }).find("Type mismatch"), std::string::npos);
  EXPECT_EQ(static_cast<kader::Testvenster*>(v[0])->objde2, static_cast<platform::Component*>(&twee));
  v[0]->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(testsupport::zichtbare_vensters("frm_proefstuk").empty());
  een.settings(een);
  ASSERT_EQ(testsupport::zichtbare_vensters("frm_proefstuk").size(), 1u);
  testsupport::zichtbare_vensters("frm_proefstuk")[0]->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
