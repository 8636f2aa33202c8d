#include "common/programmateksten.h"
#include "scanner/opstelling.h"

#include "core/meldingen.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/tcp_socket.h"
#include "scanner/rpp_client.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

using Scanner::Client;
using Scanner::DLL;
using Scanner::frmMain;

namespace {
std::int64_t nu() { return platform::systeemklok().ms(); }
}  // namespace

TEST(ScannerClient, StateTexts) {
  EXPECT_EQ(Module1::winsock_status_tekst(0), "Default.Closed");
  EXPECT_EQ(Module1::winsock_status_tekst(7), "Connected");
  EXPECT_EQ(Module1::winsock_status_tekst(9), "Error");
  EXPECT_EQ(Module1::winsock_status_tekst(10), "");
  EXPECT_EQ(Module1::winsock_status_tekst(-1), "");
}

TEST(ScannerClient, SendsTheCommandsAsTheyStandAndTheShortOnesWithExtraAndNul) {
  proef::Scanner sc;
  Client& c = frmMain();
  c.laden();
  ASSERT_TRUE(c.wacht_op_verbinding());
  for (const char* opdracht : {"e", "e6"}) {
    c.txtVerstuur = opdracht;
    c.cmdStuur_Click();
    proef::wacht_tot([&] { return !c.txtOntvang.empty(); });
  }
  c.txtVerstuurExtra = "12";
  c.txtVerstuur = "g";
  c.cmdStuur_Click();
  proef::wacht_tot([&] { return sc.ontvangen().size() == 3; });
  EXPECT_EQ(sc.ontvangen(), (std::vector<std::string>{"65 00", "65 36", "67 31 32 00"}));
}

// Each command gets its own answer, taken as soon as it is in; a silent scanner gets "no answer"
// once the bound has passed, never a wait without end.
TEST(ScannerClient, ActieAnswersWithinItsBound) {
  {
    // On a clock 200 times slower the bound is 20 s of the machine's: an answer counts however busy
    // the machine is, and a wait to the bound, not to the answer, would take 20 s.
    proef::Scanner sc;
    proef::TrageKlok klok(200);
    Client c(klok);
    c.laden();
    ASSERT_TRUE(c.wacht_op_verbinding(10000));
    struct Geval {
      const char* letter;
      const char* uitkomst;
    };
    for (const auto& g : {Geval{"v", "00-00"}, Geval{"a", "00-OK"}, Geval{"v", "00-00"}, Geval{"h", "00-OK"}}) {
      const auto begin = nu();
      EXPECT_EQ(c.Actie(g.letter), g.uitkomst) << g.letter;
      EXPECT_LT(nu() - begin, 10000) << g.letter;
    }
    EXPECT_EQ(sc.ontvangen(), (std::vector<std::string>{"76", "61", "76", "68"}));
  }
  platform::alles_herstellen();
  {
    sim::RppOpties stil;
    stil.stil = true;
    proef::Scanner sc(stil);
    DLL dll;
    ASSERT_TRUE(frmMain().wacht_op_verbinding(10000));
    EXPECT_EQ(dll.Status(), "7 - Connected");
    const auto begin = nu();
    EXPECT_EQ(dll.Actie("v"), "01-geen antwoord");
    // never before the tenth of a second; after it, however late a busy machine lets the client look
    EXPECT_GE(nu() - begin, 100);
    EXPECT_LT(nu() - begin, 5000);
    EXPECT_EQ(sc.ontvangen(), std::vector<std::string>{"76"});
  }
}

TEST(ScannerClient, DataBeforeASendIsNoAnswer) {
  sim::RppOpties stil;
  stil.stil = true;
  proef::Scanner sc(stil);
  // a peer of our own that speaks first and then stays silent
  QTcpServer peer;
  peer.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&peer, &QTcpServer::newConnection, [&] { peer.nextPendingConnection()->write("oud"); });
  platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", std::to_string(peer.serverPort()));
  Client& c = frmMain();
  c.laden();
  ASSERT_TRUE(c.wacht_op_verbinding());
  // the peer's words must be in before the send, or they would be its answer
  ASSERT_TRUE(proef::wacht_tot([&] { return c.txtOntvang == "oud"; }, 5000));
  EXPECT_EQ(c.Actie("v"), "01-geen antwoord");
}

TEST(ScannerClient, StatusAndStartOnAFreshClient) {
  proef::Scanner sc;
  const std::string status = DLL().Status();
  EXPECT_TRUE(status == "6 - Connecting" || status == "7 - Connected") << status;
  platform::alles_herstellen();
  proef::Scanner sc2;
  EXPECT_TRUE(DLL().StartDLL());
  EXPECT_EQ(sc2.ontvangen(), std::vector<std::string>{"76"});
}

TEST(ScannerClient, ASendWithoutLinkNamesAddressAndState) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", "1");
  Client& c = frmMain();
  c.txtVerstuur = "a";
  c.cmdStuur_Click();
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_EQ(o.dialogs().teksten()[0].rfind("RPP niet bereikbaar: 127.0.0.1:1 (", 0), 0u) << o.dialogs().teksten()[0];
}

TEST(ScannerClient, AChatteringPeerIsCutOffOnceAndTheLinkIsMadeAgain) {
  sim::RppOpties klets;
  klets.kletsen = true;
  proef::Scanner sc(klets);
  testsupport::programmameldingen_laden();
  Client& c = frmMain();
  // the window's own timer: it keeps ticking while the client waits to connect again
  int tikken = 0;
  QTimer tien;
  tien.setInterval(10);
  QObject::connect(&tien, &QTimer::timeout, [&] { ++tikken; });
  tien.start();
  std::size_t grootste = 0;
  QObject::connect(&c, &Client::gewijzigd, [&] { grootste = std::max(grootste, c.txtOntvang.size()); });
  const auto gesloten = [&] { return static_cast<int>(std::count(sc.log.begin(), sc.log.end(), "= gesloten")); };
  c.laden();
  ASSERT_TRUE(c.wacht_op_verbinding());
  // the action ends on its own bound however much comes in (generous: the machine may be busy)
  const auto voor = nu();
  c.Actie("v");
  EXPECT_LT(nu() - voor, 5000);
  ASSERT_TRUE(proef::wacht_tot([&] { return !sc.o.dialogs().teksten().empty(); }, 10000));
  const int bij_afsluiten = tikken;
  EXPECT_EQ(sc.o.dialogs().teksten()[0], Module1::schermmelding(Scanner::kKletsen));
  EXPECT_EQ(c.txtState, Module1::schermmelding(Scanner::kKletsen));
  // made again after its back-off, which the window waits out without standing still
  ASSERT_TRUE(proef::wacht_tot([&] { return sc.verbindingen() >= 2; }, 10000));
  EXPECT_GE(tikken - bij_afsluiten, 5);
  // the peer chatters on the new link and is cut off again: the message is not repeated
  ASSERT_TRUE(proef::wacht_tot([&] { return gesloten() >= 2; }, 10000));
  proef::wacht_tot([&] { return c.Winsock1->State() == platform::TcpSocket::gesloten; }, 1000);
  EXPECT_EQ(sc.o.dialogs().teksten().size(), 1u);
  EXPECT_EQ(c.txtState, Module1::schermmelding(Scanner::kKletsen));
  EXPECT_LE(grootste, Scanner::kAntwoordMax);
}

TEST(ScannerClient, APeerThatClosesIsConnectedAgainAtOnce) {
  sim::RppOpties sluit;
  sluit.sluit_na = 1;
  proef::Scanner sc(sluit);
  Client& c = frmMain();
  c.laden();
  ASSERT_TRUE(c.wacht_op_verbinding());
  // the scanner answered before it closed: that answer is the command's
  EXPECT_EQ(c.Actie("v"), "00-00");
  ASSERT_TRUE(proef::wacht_tot([&] { return c.Winsock1->State() != platform::TcpSocket::verbonden; }));
  const auto weg = nu();
  ASSERT_TRUE(proef::wacht_tot([&] { return c.Winsock1->State() == platform::TcpSocket::verbonden; }));
  EXPECT_LT(nu() - weg, 1000);
  EXPECT_TRUE(sc.o.dialogs().teksten().empty());
}

// A scanner that closes or resets the link before it answers: the command's answer is an error
// with the link's own words, never "00"; a start on it fails.
TEST(ScannerClient, APeerThatClosesOrResetsBeforeItsAnswerIsAnError) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    sim::RppOpties o;
    o.stil = true;
    o.sluit_na = 1;
    o.reset = reset;
    proef::Scanner sc(o);
    // the answer's bound made long, so that only the link's end can make the answer
    proef::TrageKlok klok(100);
    Client c(klok);
    c.laden();
    ASSERT_TRUE(c.wacht_op_verbinding());
    const std::string a = c.Actie("v");
    EXPECT_EQ(a.rfind("01-", 0), 0u) << a;
    EXPECT_NE(a, std::string("01-") + Scanner::kGeenAntwoord);
    EXPECT_GT(a.size(), 3u) << a;
    c.ontladen();
  }
}

// The command-line tool, as a user starts it: its messages carry their texts, against a
// chattering scanner and against a port where none listens. Nothing loads the table for it.
TEST(ScannerClient, TheToolPrintsItsMessagesWithTheirTexts) {
  sim::RppOpties klets;
  klets.kletsen = true;
  proef::Scanner sc(klets);
  int vrij = 0;
  {
    QTcpServer tijdelijk;
    tijdelijk.listen(QHostAddress::LocalHost, 0);
    vrij = tijdelijk.serverPort();
  }
  testsupport::programmameldingen_laden();
  const struct {
    int poort;
    int melding;
  } gevallen[] = {{sc.simulator.poort(), Scanner::kKletsen}, {vrij, 704}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.poort);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(sc.o.pad("config")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(sc.o.pad("data")));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + "/rpp-proef",
            {"--adres", "127.0.0.1", "--poort", QString::number(g.poort), "v", "wacht", "1"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(proef::wacht_tot([&] { return p.state() == QProcess::NotRunning; }, 30000));
    const std::string fout = p.readAllStandardError().toStdString();
    const std::string tekst = Module1::schermmelding(g.melding);
    ASSERT_FALSE(tekst.empty());
    EXPECT_NE(fout.find("melding: " + tekst), std::string::npos) << fout;
  }
}

TEST(ScannerClient, ARefusedPortIsTriedWithBackOff) {
  testsupport::Omgeving o;
  int vrij = 0;
  {
    QTcpServer tijdelijk;
    tijdelijk.listen(QHostAddress::LocalHost, 0);
    vrij = tijdelijk.serverPort();
  }
  platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", std::to_string(vrij));
  proef::VirtueleKlok klok;
  Client c(klok);
  c.laden();
  c.Timer1->stop();  // ten seconds of state polls on the virtual clock
  for (int tik = 0; tik < 100; ++tik) {
    proef::wacht_tot([&] { return c.Winsock1->State() == platform::TcpSocket::gesloten; }, 500);
    klok.nu += 100;
    c.Timer1_Timer();
  }
  EXPECT_LE(c.pogingen(), 6);
  EXPECT_GE(c.pogingen(), 3);
  EXPECT_TRUE(o.dialogs().teksten().empty());
}

// A port setting outside 1-65535 is refused, never cut to some other port: no connection is
// tried, and the crew is told once which setting to mend.
TEST(ScannerClient, APortSettingThatIsNoPortIsRefusedNamingTheSetting) {
  for (const char* goed : {"1", "9876", " 65535 "}) EXPECT_TRUE(Scanner::rpp_poortnummer(goed)) << goed;
  for (const char* fout : {"99999", "-31073", "0", "65536", "", "80x", "1e3", "4294967297"}) {
    SCOPED_TRACE(fout);
    EXPECT_FALSE(Scanner::rpp_poortnummer(fout));
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", fout);
    Client& c = frmMain();
    c.laden();
    EXPECT_EQ(c.Winsock1->State(), platform::TcpSocket::gesloten);
    c.Timer1_Timer();
    ASSERT_EQ(o.dialogs().teksten().size(), 1u);
    EXPECT_NE(o.dialogs().teksten()[0].find("RPP_poort"), std::string::npos) << o.dialogs().teksten()[0];
    EXPECT_NE(o.dialogs().teksten()[0].find(fout), std::string::npos);
    EXPECT_EQ(c.txtState, o.dialogs().teksten()[0]);
    platform::alles_herstellen();
  }
}

// At the program's start the scanner connects before the working function loads the message
// table: the port message still comes whole, from the table beside the program, and names the
// setting even where no table can be had.
TEST(ScannerClient, APortMessageBeforeTheMessageTableIsLoadedNamesTheSetting) {
  for (const bool met_tabel : {true, false}) {
    SCOPED_TRACE(met_tabel ? "meldingen.txt naast het programma" : "geen meldingen.txt");
    testsupport::Omgeving o;
    platform::programmamap_instellen(met_tabel ? std::string(KV_DATA_DIR) : o.pad(""));
    platform::SaveSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", "70000");
    Client& c = frmMain();
    c.laden();
    const auto& teksten = o.dialogs().teksten();
    ASSERT_FALSE(teksten.empty());
    const std::string& t = teksten.back();
    EXPECT_NE(t.find("RPP_poort"), std::string::npos) << t;
    EXPECT_NE(t.find("70000"), std::string::npos) << t;
    if (met_tabel) {
      EXPECT_EQ(t, Module1::melding(Scanner::kMeldingPoort) + " 70000");
    }
    EXPECT_EQ(c.txtState, t);
    platform::alles_herstellen();
  }
}
