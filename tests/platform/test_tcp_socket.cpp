/*
 * Drives a TCP client socket against a real Qt server on the loopback address, and asks a library
 * loader for factories that are and are not there. Client and server share the test's thread, so
 * connections, data and closings arrive only while wacht_tot runs the event loop. Each network
 * step is therefore an action, a wait for its visible result, and then the checks. The loader test
 * needs no events and walks a table of cases.
 */
#include <gtest/gtest.h>

#include "platform/bijbibliotheek.h"
#include "platform/poort.h"
#include "platform/tcp_socket.h"
#include "platform/waarde.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>
#include <string>

using platform::TcpSocket;

namespace {

// Runs events until `klaar` holds or 2 s have passed on the monotonic clock.
bool wacht_tot(const std::function<bool()>& klaar) {
  const auto eind = platform::systeemklok().ms() + 2000;
  while (!klaar() && platform::systeemklok().ms() < eind) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  // Asked once more, so a condition met by the last round of events still counts after the time is
  // up.
  return klaar();
}

// Listens on port 0, which lets the system pick a free port; poort() tells which. kant stays null
// until the event loop delivers newConnection, and the server owns that socket, so it is not
// deleted here.
struct Peer {
  QTcpServer server;
  QTcpSocket* kant = nullptr;
  Peer() {
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] { kant = server.nextPendingConnection(); });
  }
  int poort() const { return server.serverPort(); }
};

}  // namespace

TEST(TcpSocket, ConnectsSendsBothWaysAndFollowsAPeerThatCloses) {
  Peer peer;
  TcpSocket s;
  int aankomsten = 0;
  QObject::connect(&s, &TcpSocket::DataArrival, [&](int n) {
    EXPECT_GT(n, 0);
    ++aankomsten;
  });
  s.Connect("127.0.0.1", peer.poort());
  EXPECT_EQ(s.State(), TcpSocket::verbinden);
  // The client can be connected before the server's signal has run, so both are awaited: kant is
  // dereferenced from here on.
  ASSERT_TRUE(wacht_tot([&] { return s.State() == TcpSocket::verbonden && peer.kant; }));

  // bytes unchanged both ways, a NUL and an upper-half byte among them
  s.SendData(std::string("e\0\xE9", 3));
  ASSERT_TRUE(wacht_tot([&] { return peer.kant->bytesAvailable() >= 3; }));
  EXPECT_EQ(peer.kant->readAll(), QByteArray("e\0\xE9", 3));
  peer.kant->write("OK\xFF");
  ASSERT_TRUE(wacht_tot([&] { return s.BytesReceived() >= 3; }));
  // TCP keeps no message boundaries: the three bytes may come in one arrival or several.
  EXPECT_GE(aankomsten, 1);
  EXPECT_EQ(s.GetData(), "OK\xFF");

  peer.kant->disconnectFromHost();
  ASSERT_TRUE(wacht_tot([&] { return s.State() == TcpSocket::peer_sluit; }));
  EXPECT_THROW(s.SendData("a"), platform::Apparaatfout);
  s.Close();
  EXPECT_EQ(s.State(), TcpSocket::gesloten);
}

TEST(TcpSocket, ARefusedPortEndsClosedWithItsError) {
  int vrij = 0;
  {
    // Borrows a free port and gives it up at the end of the block, so that nothing listens there
    // when the client connects.
    QTcpServer tijdelijk;
    tijdelijk.listen(QHostAddress::LocalHost, 0);
    vrij = tijdelijk.serverPort();
  }
  TcpSocket s;
  bool gesloten = false;
  QObject::connect(&s, &TcpSocket::Gesloten, [&] { gesloten = true; });
  s.Connect("127.0.0.1", vrij);
  ASSERT_TRUE(wacht_tot([&] { return gesloten; }));
  EXPECT_EQ(s.State(), TcpSocket::gesloten);
  EXPECT_FALSE(s.LastError().empty());
  // Without an exception this yields an empty text, in which the search below finds nothing, so a
  // send that succeeds fails the test too.
  const std::string fout = [&] {
    try {
      s.SendData("v");
    } catch (const platform::Apparaatfout& e) {
      return std::string(e.what());
    }
    return std::string();
  }();
  EXPECT_NE(fout.find("toestand 0"), std::string::npos) << fout;
}

// A part whose library or factory cannot be had is refused with the reason, naming the library's
// path and what was missing; the part that is there is had, the same each time it is asked.
TEST(Bijbibliotheek, AMissingLibraryOrFactoryIsRefusedWithItsReason) {
  struct Geval {
    const char* naam;
    const char* fabriek;
    bool er;
    const char* in_reden;
  };
  const Geval gevallen[] = {
      {"libkv_platform_netwerk.so", "kv_tcpkern_maken", true, ""},
      {"libkv_platform_serieel.so", "kv_seriekern_maken", true, ""},
      {"libkv_platform_netwerk.so", "kv_geen_fabriek", false, "kv_geen_fabriek"},
      {"libkv_ontbreekt.so", "kv_tcpkern_maken", false, "libkv_ontbreekt.so"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " " + g.fabriek);
    for (int keer = 0; keer < 2; ++keer) {
      // A marker text: on success it must come back untouched, on refusal it must hold both
      // in_reden and the library's name. For kv_geen_fabriek that means the factory and
      // libkv_platform_netwerk.so.
      std::string waarom = "unchanged";
      void* f = platform::bijbibliotheek_fabriek(g.naam, g.fabriek, &waarom);
      EXPECT_EQ(f != nullptr, g.er);
      if (g.er) {
        EXPECT_EQ(waarom, "unchanged");
      } else {
        EXPECT_NE(waarom.find(g.in_reden), std::string::npos) << waarom;
        EXPECT_NE(waarom.find(g.naam), std::string::npos) << waarom;
      }
    }
  }
}
