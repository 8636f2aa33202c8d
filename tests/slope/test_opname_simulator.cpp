// The recording windows against the simulated units, with the real driver components loaded on
// the simulators' pseudo-terminals. The tests move each unit between the window's ticks. With
// KAV_HELLING naming a folder, each slope file is copied there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "platform/componenten.h"
#include "platform/folders.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "sim/dumo/dumo_sim.h"
#include "sim/tolm/tolm_sim.h"
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/frm_helling_instant.h"
#include "slope/opname.h"

namespace {

// A simulated unit on its thread, the driver of `type` loaded and opened on it as `objde`.
template <class P>
struct Eenheid {
  // The simulator works on this same object, since the Dumo test reads its status here while the
  // thread runs. It stands before the simulator and the thread, so it is built first and destroyed
  // last.
  P protocol;
  // Atomic because the test thread sets it while the simulator's thread watches it.
  std::atomic<bool> stoppen{false};
  std::unique_ptr<sim::Simulator> simulator;
  std::thread draad;

  template <class... A>
  Eenheid(int type, double afstand, double helling, A&&... args) : protocol(std::forward<A>(args)...) {
    sim::Opties opties;
    opties.afstand = afstand;
    opties.helling = helling;
    simulator = std::make_unique<sim::Simulator>(protocol, opties, [](const std::string&) {});
    draad = std::thread([this] { simulator->draaien(stoppen); });
    // The simulator's terminal is entered as COM1 before the driver opens port number 1, so the
    // two must keep matching.
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", simulator->pad());
    platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
    auto de = Module1::data_unit_maken(type);
    EXPECT_TRUE(de) << type;
    // The thread already runs here. Returning normally still counts as a finished construction, so
    // the destructor will stop and join it.
    if (!de) return;
    de->ComObject(std::make_shared<platform::CommPoort>());
    de->Poort_nummer(1);
    bool open = true;
    de->OpenClose(open);
    Module1::apparaten().objde = de;
    auto& s = Module1::state();
    s.de_type = type;
    s.de_poort_open = true;
  }
  ~Eenheid() {
    // The driver is let go first, while the simulator still answers on the line. Only then is the
    // thread told to stop, and it must be joined before its std::thread member is destroyed.
    Module1::apparaten_reset();
    stoppen = true;
    draad.join();
  }
  void zetten(double afstand, std::optional<double> helling = std::nullopt) { simulator->zetten(afstand, helling); }
};

struct Simulatorproef : ::testing::Test {
  testsupport::Omgeving o;
  std::string suf = o.pad("R1.SUF");

  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    // Waits in the recording code become empty calls, so no test spends time on them.
    slope::wachten_instellen([](int) {});
    auto& s = Module1::state();
    s.huidig_inspectiebestand = suf;
    s.rpp_online = 1;
    std::ofstream(suf) << "*ALGE|\r\n";
    auto& rw = Module1::records().riool_waarden;
    // Element 0 comes back in the header line "*HELL,12" and element 24 is the pipe length the
    // window shows.
    rw[0] = "12";
    rw[24] = "     25";
  }
  std::string hel() { return testsupport::lees_bestand(o.pad("R1.HEL")); }
  std::vector<std::string> regels() { return Module1::tekstregels(hel()); }
  // The slope file kept for a look at it.
  void bewaren(const std::string& naam) {
    // An unset or empty variable skips the copy. A failed copy ends up in the error code and does
    // not fail the test.
    if (const char* map = std::getenv("KAV_HELLING"); map && *map) {
      std::error_code ec;
      std::filesystem::copy_file(o.pad("R1.HEL"), std::string(map) + "/" + naam,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
};

using HellingPcSimulator = Simulatorproef;
using HellingTolmSimulator = Simulatorproef;
using HellingDumoSimulator = Simulatorproef;

TEST_F(HellingPcSimulator, TolmSvInDegreesSampledOnThePc) {
  Module1::state().klantprofiel = "profiel_helling_pc";
  Eenheid<sim::TolmSv> unit(10, 0, 1, sim::TolmSv::Soort::tolm_sv);
  frm_helling_instant v;
  v.Form_Load();
  ASSERT_TRUE(v.Command3->isVisibleTo(&v));
  v.Option1[1]->click();
  EXPECT_EQ(v.opname().soort_hel, 1);
  v.Text3->setText("1");
  v.Command3_Click();
  ASSERT_TRUE(v.meting_loopt());
  EXPECT_EQ(v.Text2[0]->text().trimmed(), "23.6");
  EXPECT_EQ(v.Timer1->interval(), 100);
  // The travel in the file is 1.4 plus the distance driven back from 23.6. Step 1 gives 1.43 and
  // step 20 gives 1.4 + 0.6, written as "2.".
  for (int i = 1; i <= 20; ++i) {
    unit.zetten(23.6 - 0.03 * i);
    v.Timer1_Timer();
  }
  // One degree becomes a percentage: 100 times the tangent of 1 degree is about 1.7455, which the
  // file rounds to 1.746.
  EXPECT_EQ(v.Text2[1]->text(), "1.74550668533051");
  v.Command4_Click();
  const auto r = regels();
  ASSERT_EQ(r.size(), 21u) << hel();
  EXPECT_EQ(r[0], "*HELL,12");
  EXPECT_EQ(r[1], "1.43,1.746");
  EXPECT_EQ(r[20], "2.,1.746");
  for (std::size_t i = 1; i < r.size(); ++i) EXPECT_EQ(r[i].substr(r[i].find(',')), ",1.746") << r[i];
  bewaren("pc_tolm_sv.HEL");
}

TEST_F(HellingTolmSimulator, DeviceRecordingReadOutInGroupsAndCalibrated) {
  Eenheid<sim::TolmSv> unit(4, 0, 1.618, sim::TolmSv::Soort::tolm);
  frm_helling_instant v;
  v.Form_Load();
  ASSERT_TRUE(v.Command15->isVisibleTo(&v));
  v.Command15_Click();
  ASSERT_TRUE(v.meting_loopt());
  // driven back 20 m; the status timer reads a group whenever more than 50 values are stored
  int groepen = 0;
  // At one value per 0.1 m, each of the first three moves adds 51 values, just above the limit of
  // 50. The last adds 47, so that tick reads nothing and Stop has to fetch them: 3 x 51 + 47 =
  // 200.
  for (double gereden : {5.1, 10.2, 15.3, 20.0}) {
    unit.zetten(23.6 - gereden);
    const auto voor = regels().size();
    v.Timer2_Timer();
    groepen += regels().size() > voor;
  }
  EXPECT_EQ(groepen, 3);
  EXPECT_EQ(v.Text13[4]->text(), "Teruguit");
  EXPECT_EQ(v.Text13[2]->text(), "10");
  v.Command4_Click();  // the last group
  const auto r = regels();
  ASSERT_EQ(r.size(), 201u) << hel();
  for (int k = 1; k <= 200; ++k)
    EXPECT_EQ(r[static_cast<std::size_t>(k)], Module1::patroon_opmaken(1.4 + 0.1 * k, "0.##") + ",1.618") << k;
  EXPECT_EQ(v.Text14->text(), "-20");
  bewaren("tolm_apparaat.HEL");

  // the calibration on a plate: 1.618 one way, 1.003 turned round
  v.Command1_Click();
  v.Command911_Click();
  // 1.6 m of cable from where the unit stands (3.6 m after the recording)
  unit.zetten(2.0);
  v.Timer4_Timer();
  EXPECT_EQ(v.Text2[1]->text(), "1.618");
  // The first press closes this phase and keeps its slope, the second starts the phase with the
  // unit turned round.
  v.Command911_Click();
  v.Command911_Click();
  // Another 1.6 m of cable, from 2.0 to 0.4. The unit is set to 1.0 but shows 1.003, which fits 62
  // raw steps of 0.01618.
  unit.zetten(0.4, 1.0);
  v.Timer4_Timer();
  EXPECT_EQ(v.Text2[1]->text(), "1.003");
  v.Command911_Click();
  // The mean of both directions: (1.618 + 1.003) / 2 = 1.3105. The next press stores it.
  EXPECT_EQ(v.Text91[2]->text(), "1.3105");
  v.Command911_Click();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", ""), "1.3105");
  EXPECT_EQ(v.Text93->text(), "1.3105");
  // The header and 200 values are still all there is: calibrating added no line to the slope file.
  EXPECT_EQ(regels().size(), 201u);
}

TEST_F(HellingDumoSimulator, TwoRecordingsInOneWindow) {
  Eenheid<sim::DumoProtocol> unit(7, 0, -6, false);
  Form20_dumonw v;
  v.Form_Load();
  for (int opname = 0; opname < 2; ++opname) {
    v.Command3_Click();
    ASSERT_TRUE(v.Timer1->isActive());
    // a value every 0.1 s; the poll reads them out once the unit holds more than 25 bytes
    const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The simulator fills up in real time on its own thread. The deadline turns a unit that stays
    // silent into a failed assertion instead of an endless loop.
    while (unit.protocol.profielstatus() <= 25 && std::chrono::steady_clock::now() < eind)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(unit.protocol.profielstatus(), 25);
    // Called by hand, as the sleeping loop above runs no Qt events and the window's own timer
    // cannot fire.
    v.Timer1_Timer();
    EXPECT_NE(v.Text8->text(), "0");
    v.Command4_Click();
  }
  v.close();
  const auto r = regels();
  std::vector<std::size_t> koppen;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == "*HELL,12") koppen.push_back(i);
  ASSERT_EQ(koppen.size(), 2u) << hel();
  for (std::size_t k : koppen) {
    // More than 25 bytes at two bytes a value means at least 13 values behind each header.
    ASSERT_GT(r.size(), k + 13);
    // Values lie 0.08 apart from 1.4 on, and the second recording begins at 1.48 again.
    EXPECT_EQ(r[k + 1], "1.48,-6 ");
    EXPECT_EQ(r[k + 2], "1.56,-6 ");
  }
  for (const auto& regel : r) {
    if (regel == "*HELL,12") continue;
    EXPECT_EQ(regel.substr(regel.find(',')), ",-6 ") << regel;
  }
  bewaren("dumo_nieuw.HEL");
}

}  // namespace
