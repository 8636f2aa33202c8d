// The start of the working function against the simulated Tolm_SV unit, with the real component.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

#include <algorithm>
#include <filesystem>

namespace {

struct Simulatie {
  testsupport::Omgeving o;
  sim::TolmInProces eenheid;
  std::string label;

  explicit Simulatie(bool stil = false) : eenheid(12.34, stil) {
    testsupport::programmameldingen_laden();
    platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pad());
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    Module1::data_unit_componenten_installeren();
    auto& s = Module1::state();
    s.inspectiesysteem = 1;
    s.de_type = 10;
    s.de_poort = 1;
    Module1::haken().Label7_zetten = [this](const std::string& t) { label = t; };
  }
  ~Simulatie() {
    Module1::apparaten_reset();
    platform::componentenmap_instellen({});
    platform::printers_instellen(nullptr);
  }
  int gelogd(const std::string& begin) { return eenheid.aantal(begin); }
  bool wacht(const std::string& begin, int n = 1) { return eenheid.wacht(begin, n); }
  bool getoond(const std::string& begin) {
    const auto t = o.dialogs().teksten();
    return std::any_of(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(begin, 0) == 0; });
  }
};

const char* const kOpenen = "< 02 62 02 02 00 04 04 03";

}  // namespace

TEST(OpstartSimulator, TheStartOpensThePortAndReadsTheDistanceAgainAtASecondRun) {
  Simulatie s;
  auto& st = Module1::state();
  s.o.dialogs().antwoorden = {platform::vbOK};
  Inspectie::vanallesladen();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_TRUE(s.wacht(kOpenen));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
  EXPECT_EQ(s.label, "Ltot:12.34 /L:12.34");
  EXPECT_FALSE(s.getoond("openclose: "));

  // the working-function switch: the earlier driver lets the port go, the new one opens it again
  s.o.dialogs().antwoorden = {platform::vbOK};
  Inspectie::vanallesladen();
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_TRUE(s.wacht(kOpenen, 2));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
}

TEST(OpstartSimulator, ADevicePathThatDoesNotExistIsReported) {
  Simulatie s;
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", s.o.pad("geen/tty"));
  s.o.dialogs().antwoorden = {platform::vbOK};
  s.o.dialogs().invoer = {"1"};
  Inspectie::vanallesladen();
  EXPECT_TRUE(s.getoond("openclose: "));
  EXPECT_FALSE(Module1::state().de_poort_open);
  EXPECT_EQ(s.gelogd("<"), 0);
}

// A unit that keeps silent gives no distance: its failed read brings the switch-off question, and
// after Yes the port is let go and the operator gives the distance.
TEST(OpstartSimulator, ASilentUnitBringsTheSwitchOffQuestionAndTheDistanceIsAskedByHand) {
  Simulatie s(true);
  auto& st = Module1::state();
  // the missing message file and the start dialog take OK; the switch-off question takes Yes
  s.o.dialogs().antwoorden = {platform::vbOK, platform::vbOK, platform::vbYes};
  s.o.dialogs().invoer = {"7,5"};
  Inspectie::vanallesladen();
  EXPECT_TRUE(s.getoond("De datamenging lijkt niet te functioneren; uitzetten?"));
  EXPECT_FALSE(st.de_poort_open);
  const auto poort = Module1::apparaten().de_poortobject;
  EXPECT_FALSE(poort && poort->PortOpen());
  EXPECT_TRUE(s.getoond("Geef handmatig de afstand:"));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 7.5);
  EXPECT_EQ(s.label, "Ltot:7.50 /L:7.50");
}
