/*
 * Drives a CommPoort from one side of a pseudo-terminal while the test reads and writes the other,
 * so line settings, bytes, waits and failures are checked without a serial device. All tests but
 * the path mapping build an Opstelling, which stores the terminal's path under COM5 before
 * choosing port 5; the port stays closed until a test opens it.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/poort.h"
#include "platform/settings.h"
#include "platform/waarde.h"
#include "sim/basis/pty.h"

#include <QThread>

#include <chrono>

using platform::Apparaatfout;
using platform::CommPoort;

namespace {
std::int64_t nu() { return platform::systeemklok().ms(); }

// A port numbered 5 that leads to a fresh pseudo-terminal.
struct Opstelling {
  // Members are built in this order and destroyed in reverse: o exists before the constructor
  // saves a setting, and the port goes before the terminal it leads to.
  testsupport::Omgeving o;
  sim::PtyPaar pty;
  CommPoort poort;
  Opstelling() {
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM5", pty.pad());
    poort.CommPort(5);
  }
};

}  // namespace

TEST(CommPoort, LineSettingsReachTheSlaveOnOpeningAndWhileOpen) {
  Opstelling s;
  s.poort.Settings("4800,O,8,1");
  s.poort.Handshaking(0);
  s.poort.PortOpen(true);
  ASSERT_TRUE(s.poort.PortOpen());
  // Values given before opening are applied by it. The parity letter reads back in lower case, and
  // the last number is the handshaking.
  EXPECT_EQ(s.pty.lijninstelling(), "4800,o,8,1 0");
  // even parity leaves no trace on a pseudo-terminal: it reads as none
  s.poort.Settings("19200,e,8,2");
  s.poort.Handshaking(2);
  EXPECT_EQ(s.pty.lijninstelling(), "19200,n,8,2 2");

  // The literal is split because "\x02AB" would be read as one hex escape: A and B are hex digits.
  s.poort.Output("\x02" "AB\xE9\x03");
  EXPECT_EQ(s.pty.lezen(5, 1000), "\x02" "AB\xE9\x03");
  s.pty.schrijven("xyz12");
  EXPECT_EQ(s.poort.wacht_op_invoer(5, 1000), 5);
  // A length of 2 takes "xy" and leaves 3 of the 5 bytes; a length of 0 takes all that is left.
  s.poort.InputLen(2);
  EXPECT_EQ(s.poort.Input(), "xy");
  EXPECT_EQ(s.poort.InBufferCount(), 3);
  s.poort.InputLen(0);
  EXPECT_EQ(s.poort.Input(), "z12");
  s.poort.PortOpen(false);
  EXPECT_FALSE(s.poort.PortOpen());
  EXPECT_NE(testsupport::foutmelding([&] { s.poort.Output("x"); }), "");
}

TEST(CommPoort, TheWaitEndsAtItsCountOrAtItsLimit) {
  Opstelling s;
  s.poort.PortOpen(true);
  s.pty.schrijven("abc");
  auto begin = nu();
  EXPECT_EQ(s.poort.wacht_op_invoer(3, 2000), 3);
  EXPECT_LT(nu() - begin, 500);

  begin = nu();
  // Waiting takes nothing from the buffer: the three bytes of the first wait still count, and with
  // no more coming the full 150 ms pass.
  EXPECT_EQ(s.poort.wacht_op_invoer(10, 150), 3);
  const auto duur = nu() - begin;
  EXPECT_GE(duur, 150);
  EXPECT_LT(duur, 600);
}

TEST(CommPoort, PortNumbersMapToTheSettingOrTheSerialDevice) {
  testsupport::Omgeving o;
  // Without a setting, COMn is ttyS(n-1), so 3 gives ttyS2; a stored path replaces that.
  EXPECT_EQ(platform::poortpad(1), "/dev/ttyS0");
  EXPECT_EQ(platform::poortpad(3), "/dev/ttyS2");
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM3", "/dev/ttyUSB0");
  EXPECT_EQ(platform::poortpad(3), "/dev/ttyUSB0");
}

TEST(CommPoort, BadPathsAndValuesFailNamingThemAndOpenNothing) {
  Opstelling s;
  testsupport::schrijf_bestand(s.o.pad("gewoon"), "x");
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM6", s.o.pad("ontbreekt"));
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM7", s.o.pad("gewoon"));
  // COM6 leads to a path where the test made nothing, COM7 to a plain file that is no terminal.
  for (int nummer : {6, 7}) {
    CommPoort p;
    p.CommPort(nummer);
    const std::string fout = testsupport::foutmelding([&] { p.PortOpen(true); });
    EXPECT_NE(fout.find("COM" + std::to_string(nummer)), std::string::npos) << fout;
    EXPECT_NE(fout.find(platform::poortpad(nummer)), std::string::npos) << fout;
    EXPECT_FALSE(p.PortOpen());
  }

  // busy: the port is already taken by another port object
  s.poort.PortOpen(true);
  CommPoort tweede;
  tweede.CommPort(5);
  EXPECT_NE(testsupport::foutmelding([&] { tweede.PortOpen(true); }).find("COM5"), std::string::npos);
  EXPECT_FALSE(tweede.PortOpen());
  s.poort.PortOpen(false);

  CommPoort p;
  EXPECT_NE(testsupport::foutmelding([&] { p.Settings("9600,x,8,1"); }).find("9600,x,8,1"), std::string::npos);
  EXPECT_NE(testsupport::foutmelding([&] { p.Settings("9600,n,8"); }), "");
  EXPECT_NE(testsupport::foutmelding([&] { p.Handshaking(3); }).find("Handshaking 3"), std::string::npos);
  EXPECT_NE(testsupport::foutmelding([&] { p.CommPort(0); }).find("CommPort 0"), std::string::npos);
  // The refused values left no trace: p still has what a new port starts with.
  EXPECT_EQ(p.Settings(), "9600,n,8,1");
  EXPECT_EQ(p.Handshaking(), 0);
  EXPECT_EQ(p.CommPort(), 1);
}

// The port and the settings store work from a driver's exchange thread; PortOpen reads from here.
TEST(CommPoort, AnotherThreadUsesThePort) {
  // s.poort stays closed here, since an open one would keep the thread's own port from opening.
  Opstelling s;
  std::string ontvangen;
  std::atomic<bool> open_gezien{false};
  std::unique_ptr<QThread> draad(QThread::create([&] {
    CommPoort eigen;
    eigen.CommPort(5);
    eigen.Settings("9600,e,7,1");
    eigen.PortOpen(true);
    open_gezien = true;
    eigen.Output("ping");
    eigen.wacht_op_invoer(4, 2000);
    ontvangen = eigen.Input();
    eigen.PortOpen(false);
  }));
  draad->start();
  EXPECT_EQ(s.pty.lezen(4, 2000), "ping");
  // Sent only after "ping" came through, so the thread's port is open by now.
  s.pty.schrijven("pong");
  ASSERT_TRUE(draad->wait(QDeadlineTimer(3000)));
  EXPECT_TRUE(open_gezien);
  // A plain string will do: the thread has finished once wait returns true, so its write comes
  // before this read.
  EXPECT_EQ(ontvangen, "pong");
}
