// The two tools a developer tries the Tolm_SV driver with: tolm-simulator and de-proef, run as the
// programs they are.
#include <gtest/gtest.h>

#include "common/programma.h"
#include "common/testsupport.h"
#include "platform/poort.h"

#include <QProcess>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>

namespace {
// The two programs are started from the folder that holds the component named by KV_TOLM_SV.
const std::string bin = std::filesystem::path(KV_TOLM_SV).parent_path().string();

// The tools read and write their settings below the test's own folder.
void eigen_omgeving(QProcess& p, const testsupport::Omgeving& o) {
  // setProcessEnvironment replaces the whole environment, so the copy starts from the system's own
  // and changes just these two variables.
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(o.pad("home")));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(o.pad("home/.config")));
  p.setProcessEnvironment(env);
}

// tolm-simulator running with `args`; its log is read as it comes, within monotonic limits.
struct Simulator {
  QProcess p;
  std::string log;
  std::string pad;
  Simulator(const testsupport::Omgeving& o, const QStringList& args) {
    eigen_omgeving(p, o);
    p.start(QString::fromStdString(bin + "/tolm-simulator"), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    // The first line the simulator prints is the path of its port. It is cut off after its newline
    // has arrived, as an earlier read could give half a path.
    EXPECT_TRUE(wacht([&] { return log.find('\n') != std::string::npos; }));
    pad = log.substr(0, log.find('\n'));
  }
  ~Simulator() {
    // A polite stop first; a simulator still running after 5 s is killed, so that none outlives
    // its test.
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
  }
  bool wacht(const std::function<bool()>& klaar) {
    const auto eind = platform::systeemklok().ms() + 10000;
    while (!klaar() && platform::systeemklok().ms() < eind) {
      // No event loop runs here, so waitForReadyRead is what brings the output in. Slices of 50 ms
      // let the condition be tried again soon; after 10 s the last try decides.
      p.waitForReadyRead(50);
      log += p.readAllStandardOutput().toStdString();
    }
    return klaar();
  }
  bool gelogd(const std::string& regel) {
    // The newlines on both sides make this a match on a whole, finished line. The search starts at
    // the beginning of the log, so a line logged before the call counts too.
    return wacht([&] { return log.find("\n" + regel + "\n") != std::string::npos; });
  }
};

// de-proef on the unit at `pad`, type 10 unless the commands give another.
std::string de_proef_draaien(const testsupport::Omgeving& o, const std::string& pad, const std::vector<std::string>& opdrachten) {
  std::vector<std::string> args = {bin + "/de-proef"};
  // The default is left out when the commands carry a --type, so the tool gets one type and not
  // two.
  if (std::find(opdrachten.begin(), opdrachten.end(), "--type") == opdrachten.end()) args.insert(args.end(), {"--type", "10"});
  args.insert(args.end(), {"--poort", pad});
  args.insert(args.end(), opdrachten.begin(), opdrachten.end());
  const testsupport::Afloop a = testsupport::draaien(args, 20000, {{"HOME", o.pad("home")}, {"XDG_CONFIG_HOME", o.pad("home/.config")}});
  EXPECT_TRUE(a.geeindigd) << a.fout;
  return a.uit;
}
}  // namespace

TEST(TolmSvSimulator, DeProefReadsTheDistanceFromTheSimulatedUnit) {
  testsupport::Omgeving o;
  {
    Simulator s(o, {"--afstand", "12.345"});
    EXPECT_EQ(de_proef_draaien(o, s.pad, {"afstand"}), " 12.34\n");
    EXPECT_TRUE(s.gelogd("= 9600,n,8,1 0")) << s.log;
    EXPECT_TRUE(s.gelogd("< 02 62 02 02 00 04 04 03")) << s.log;
    EXPECT_TRUE(s.gelogd("< 02 92 02 01 00 00 03")) << s.log;
    EXPECT_TRUE(s.gelogd("< 02 30 01 00 00 03")) << s.log;
  }
  Simulator stil(o, {"--afstand", "12.345", "--stil"});
  EXPECT_EQ(de_proef_draaien(o, stil.pad, {"afstand"}), "-999\n");
}

TEST(TolmSvSimulator, TheSimulatorAcknowledgesKnownCodesAndRefusesOthers) {
  testsupport::Omgeving o;
  Simulator s(o, {"--afstand", "12.345"});
  platform::CommPoort poort;
  poort.pad_instellen(s.pad);
  poort.PortOpen(true);
  // The length is given because the frame holds zero bytes: without it the string would end after
  // 02 30 01.
  poort.Output(std::string("\x02\x30\x01\x00\x00\x03", 6));
  ASSERT_GE(poort.wacht_op_invoer(6, 5000), 6);
  const std::string antwoord = poort.Input();
  ASSERT_EQ(antwoord.size(), 6u);
  EXPECT_EQ(antwoord[0], '\x06');
  std::uint32_t u = 0;
  // The float comes high byte first: 41 45 85 1F gives 0x4145851F, which is 12.345f. The cast
  // matters for 85, which would be sign-extended where char is signed and spoil the bytes before
  // it.
  for (int i = 1; i <= 4; ++i) u = (u << 8) | static_cast<unsigned char>(antwoord[i]);
  EXPECT_EQ(std::bit_cast<float>(u), 12.345f);

  poort.Output(std::string("\x02\x89\x00\x00\x00\x03", 6));
  ASSERT_GE(poort.wacht_op_invoer(1, 5000), 1);
  EXPECT_EQ(poort.Input(), "\x15");
  poort.PortOpen(false);
}

TEST(TolmSimulatorSoorten, TheVariantUnitsThroughTheirLoadedComponents) {
  testsupport::Omgeving o;
  {
    Simulator s(o, {"--soort", "brelix", "--afstand", "12.345"});
    // no distance comes from this unit: its 0, and nothing sent, not even on opening
    EXPECT_EQ(de_proef_draaien(o, s.pad, {"--type", "8", "afstand", "zettekst_x_y", "3", "24", "Put 7"}), "0\n");
    // The text area is 40 wide: two blanks before column 3, the five characters of "Put 7" and 33
    // blanks. An opening frame would stand earlier in the log, so its absence can be checked once
    // this line is there.
    EXPECT_TRUE(s.gelogd("| 24   Put 7" + std::string(33, ' '))) << s.log;
    EXPECT_EQ(s.log.find("< 02 62"), std::string::npos) << s.log;
  }
  Simulator s(o, {"--soort", "tolm"});
  de_proef_draaien(o, s.pad, {"--type", "4", "zettekst_x_y", "1", "1", "ABC", "zettekst_x_y", "10", "1", "X",
                      "overlay_wit_zwart_wissel", "1"});
  // The second write keeps the first: ABC, six blanks, X in column 10, then 30 blanks to fill 40.
  EXPECT_TRUE(s.gelogd("|  1 ABC      X" + std::string(30, ' '))) << s.log;
  // The argument 1 travels as the digit '1', byte 31, and not as the value 01.
  EXPECT_TRUE(s.gelogd("< 02 91 02 01 00 31 03")) << s.log;
  EXPECT_TRUE(s.gelogd("> 06")) << s.log;
}
