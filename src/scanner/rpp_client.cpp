#include "scanner/rpp_client.h"

#include "core/mappen.h"
#include "core/meldingen.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "platform/tcp_socket.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace Module1 {

std::string winsock_status_tekst(int staat) {
  static const char* const kTeksten[] = {"Default.Closed", "Open",          "Listening",
                                         "Connection pending", "Resolving host", "Host resolved",
                                         "Connecting",     "Connected",     "Peer is closing the connection",
                                         "Error"};
  if (staat < 0 || staat > 9) return {};
  return kTeksten[staat];
}

}  // namespace Module1

namespace Scanner {
namespace {

constexpr int kMaxWachtMs = 10000;

// One round of the event loop that gives up the processor for a moment, so that a wait on the
// clock lets sockets and timers run without spinning.
void gebeurtenissen_draaien() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QThread::msleep(1);
}

std::unique_ptr<Client>& client_plek() {
  static std::unique_ptr<Client> c;
  static const bool herstel = platform::herstel_aanmelden([] { c.reset(); });
  (void)herstel;
  return c;
}

}  // namespace

std::string rpp_adres() { return platform::GetSetting("Kartodeel_EN", "frm_RPP", "RPP_adres", kStandaardAdres); }
std::string rpp_poort() { return platform::GetSetting("Kartodeel_EN", "frm_RPP", "RPP_poort", kStandaardPoort); }

std::optional<int> rpp_poortnummer(const std::string& tekst) {
  const auto b = tekst.find_first_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  const std::string t = tekst.substr(b, tekst.find_last_not_of(' ') + 1 - b);
  if (t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int n = std::stoi(t);
  if (n < 1 || n > 65535) return std::nullopt;
  return n;
}

Client::Client(platform::Klok& klok)
    : Timer1(new QTimer(this)), Winsock1(new platform::TcpSocket(this)), klok_(klok) {
  txtIP = rpp_adres();
  txtPort = rpp_poort();
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Winsock1, &platform::TcpSocket::DataArrival, this, [this] { DataArrival(); });
  connect(Winsock1, &platform::TcpSocket::Verbonden, this, [this] { verbonden_sinds_ = klok_.ms(); });
  connect(Winsock1, &platform::TcpSocket::Gesloten, this, [this] {
    // A connect that never came to be waits for its back-off; a peer that closes a working link
    // is answered by the state poll at once.
    if (Winsock1->State() == platform::TcpSocket::gesloten) mislukt();
  });
}

Client::~Client() {
  Timer1->stop();
  Winsock1->Close();
}

void Client::laden() {
  if (geladen_) return;
  geladen_ = true;
  Timer1->start();
  cmdConnect_Click();
}

void Client::ontladen() {
  if (!geladen_) return;
  Timer1->stop();
  cmdVerbreek_Click();
  geladen_ = false;
}

void Client::cmdConnect_Click() {
  ++pogingen_;
  verbonden_sinds_ = -1;
  const auto poort = rpp_poortnummer(txtPort);
  if (!poort) {
    // no connection to some other port: the crew is told which setting to mend, once. At the
    // program's start the scanner connects before the working function loads the messages: the
    // table is loaded first, and without one the setting is still named.
    if (Module1::melding(kMeldingPoort).empty() && platform::bestand_bestaat(Module1::programmabestand("meldingen.txt")))
      Module1::meldingen_laden();
    const std::string& tekst = Module1::schermmelding(kMeldingPoort);
    txtState = (tekst.empty() ? std::string("RPP_poort:") : tekst) + " " + txtPort;
    mislukt();
    Q_EMIT gewijzigd();
    if (!poort_gemeld_) {
      poort_gemeld_ = true;
      platform::MsgBox(txtState);
    }
    return;
  }
  Winsock1->Connect(txtIP, *poort);
  Q_EMIT gewijzigd();
}

void Client::cmdVerbreek_Click() {
  Winsock1->Close();
  verbonden_sinds_ = -1;
}

std::string Client::adres_en_staat() const {
  return txtIP + ":" + txtPort + " (" + Module1::winsock_status_tekst(Winsock1->State()) + ")";
}

void Client::cmdStuur_Click() {
  txtOntvang.clear();
  std::string stuk = txtVerstuur;
  if (txtVerstuur == "e" || txtVerstuur == "f" || txtVerstuur == "g") {
    stuk += txtVerstuurExtra;
    stuk.push_back('\0');
  }
  if (Winsock1->State() != platform::TcpSocket::verbonden) {
    platform::MsgBox(Module1::schermmelding(704) + adres_en_staat());
    Q_EMIT gewijzigd();
    return;
  }
  // What came before this command is no answer to it.
  (void)Winsock1->GetData();
  try {
    Winsock1->SendData(stuk);
    wacht_op_antwoord_ = true;
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("RPP: ") + e.what());
  }
  Q_EMIT gewijzigd();
}

void Client::DataArrival() {
  const std::string stuk = Winsock1->GetData();
  const std::int64_t nu = klok_.ms();
  if (nu - venster_begin_ >= 1000) {
    venster_begin_ = nu;
    venster_bytes_ = 0;
  }
  venster_bytes_ += static_cast<std::int64_t>(stuk.size());
  if (venster_bytes_ > kKletsGrens) {
    Winsock1->Close();
    wacht_op_antwoord_ = false;
    txtOntvang.clear();
    txtState = Module1::schermmelding(kKletsen);
    linkfout_ = txtState;
    mislukt();
    if (!kletsen_gemeld_) {
      kletsen_gemeld_ = true;
      Q_EMIT gewijzigd();
      platform::MsgBox(Module1::schermmelding(kKletsen));
    }
    Q_EMIT gewijzigd();
    return;
  }
  // Each arrival replaces the last; only the first part of a long one is kept.
  txtOntvang = stuk.substr(0, kAntwoordMax);
  if (!stuk.empty()) antwoord_ = txtOntvang;
  if (wacht_op_antwoord_ && !stuk.empty()) {
    wacht_op_antwoord_ = false;
    kletsen_gemeld_ = false;
    mislukkingen_ = 0;
  }
  Q_EMIT gewijzigd();
}

void Client::mislukt() {
  ++mislukkingen_;
  const int wacht = std::min(kMaxWachtMs, 1000 << std::min(mislukkingen_ - 1, 4));
  verbinden_na(wacht);
}

void Client::verbinden_na(std::int64_t ms) { volgende_poging_ = klok_.ms() + ms; }

void Client::Timer1_Timer() {
  const int staat = Winsock1->State();
  const std::int64_t nu = klok_.ms();
  if (!(kletsen_gemeld_ && staat != platform::TcpSocket::verbonden) && !poort_gemeld_)
    txtState = Module1::winsock_status_tekst(staat);
  // A link that has stood for a while works again: its next loss is answered at once.
  if (staat == platform::TcpSocket::verbonden && verbonden_sinds_ >= 0 && nu - verbonden_sinds_ >= 2000 &&
      !kletsen_gemeld_)
    mislukkingen_ = 0;
  if (staat == platform::TcpSocket::peer_sluit) {
    // the field shows what happened; it is no answer of the scanner
    txtOntvang = Winsock1->LastError();
    linkfout_vastleggen();
    cmdVerbreek_Click();
    // the first loss of a working link is made good at once, a repeated one after the back-off
    if (mislukkingen_ == 0) {
      ++mislukkingen_;
      verbinden_na(0);
    } else {
      mislukt();
    }
  } else if (staat == platform::TcpSocket::fout) {
    linkfout_vastleggen();
    cmdVerbreek_Click();
    mislukt();
  }
  if (Winsock1->State() == platform::TcpSocket::gesloten && klok_.ms() >= volgende_poging_) cmdConnect_Click();
  Q_EMIT gewijzigd();
}

bool Client::wacht_op_verbinding(int ms) {
  const std::int64_t eind = platform::systeemklok().ms() + ms;
  while (Winsock1->State() != platform::TcpSocket::verbonden && platform::systeemklok().ms() < eind)
    gebeurtenissen_draaien();
  return Winsock1->State() == platform::TcpSocket::verbonden;
}

void Client::linkfout_vastleggen() {
  if (!wacht_op_antwoord_) return;
  wacht_op_antwoord_ = false;
  const std::string f = Winsock1->LastError();
  linkfout_ = f.empty() ? Module1::winsock_status_tekst(Winsock1->State()) : f;
}

std::string Client::Actie(const std::string& letter) {
  antwoord_.clear();
  linkfout_.clear();
  txtVerstuur = letter;
  cmdStuur_Click();
  // Only bytes of the scanner are its answer: a link that closed, was reset or broke before one
  // came is an error with its own words.
  const auto linkfout = [this]() -> std::optional<std::string> {
    if (!linkfout_.empty()) return linkfout_;
    const int staat = Winsock1->State();
    if (staat == platform::TcpSocket::peer_sluit || staat == platform::TcpSocket::fout ||
        staat == platform::TcpSocket::gesloten) {
      const std::string f = Winsock1->LastError();
      return f.empty() ? Module1::winsock_status_tekst(staat) : f;
    }
    return std::nullopt;
  };
  // the answer's bound on the client's own clock, as its back-off
  const std::int64_t begin = klok_.ms();
  for (;;) {
    gebeurtenissen_draaien();
    if (!antwoord_.empty()) return "00-" + antwoord_;
    if (const auto f = linkfout()) {
      wacht_op_antwoord_ = false;
      return "01-" + *f;
    }
    if (klok_.ms() - begin >= kAntwoordWachtMs) return std::string("01-") + kGeenAntwoord;
  }
}

Client& frmMain() {
  auto& c = client_plek();
  if (!c) c = std::make_unique<Client>();
  return *c;
}

bool frmMain_bestaat() { return client_plek() != nullptr; }

DLL::DLL() { frmMain().laden(); }

bool DLL::StartDLL() {
  Client& c = frmMain();
  c.laden();
  if (!c.wacht_op_verbinding()) {
    platform::MsgBox(Module1::schermmelding(704) + c.adres_en_staat());
    return false;
  }
  return Actie("v").rfind("00", 0) == 0;
}

std::string DLL::Status() {
  Client& c = frmMain();
  c.laden();
  const int staat = c.Winsock1->State();
  return std::to_string(staat) + " - " + Module1::winsock_status_tekst(staat);
}

std::string DLL::Actie(const std::string& Letter) { return frmMain().Actie(Letter); }

}  // namespace Scanner
