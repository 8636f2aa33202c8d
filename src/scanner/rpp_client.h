#pragma once
// The pipe scanner's network client: one TCP connection to the scanner PC, kept alive by a
// 100 ms state poll, one command text at a time, the last text received. It is the hidden
// window's state (`frmMain`); the window only mirrors it. The class `DLL` wraps it in three calls
// that answer with texts.
#include "platform/poort.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

class QTimer;

namespace platform {
class TcpSocket;
}

namespace Module1 {
// The text of a socket state number; empty outside 0..9.
std::string winsock_status_tekst(int staat);
}  // namespace Module1

namespace Scanner {

// Where the scanner PC listens: a deployment value in section frm_RPP.
inline constexpr const char* kStandaardAdres = "127.0.0.1";
inline constexpr const char* kStandaardPoort = "9876";
std::string rpp_adres();
std::string rpp_poort();
// The scanner's port number as the setting gives it: a whole number from 1 to 65535 (blanks
// around it allowed); none for anything else, which would otherwise reach another port.
std::optional<int> rpp_poortnummer(const std::string& tekst);
// The message 459 for a port setting that is no port, with the setting's text.
inline constexpr int kMeldingPoort = 459;

inline constexpr int kKletsen = 705;  // message: the scanner sends without stopping, the link closed
inline constexpr const char* kGeenAntwoord = "geen antwoord";
// More than this within a second is a peer that never stops sending.
inline constexpr std::int64_t kKletsGrens = 64 * 1024;
// The most of an answer kept.
inline constexpr std::size_t kAntwoordMax = 4 * 1024;
// How long a start waits for the link, and how long `Actie` waits for its answer.
inline constexpr int kVerbindingWachtMs = 2000;
inline constexpr int kAntwoordWachtMs = 100;

class Client : public QObject {
  Q_OBJECT

 public:
  explicit Client(platform::Klok& klok = platform::systeemklok());
  ~Client() override;

  std::string txtIP;
  std::string txtPort;
  std::string txtVerstuur;
  std::string txtVerstuurExtra;
  std::string txtOntvang;  // bytes as received, at most kAntwoordMax
  std::string txtState = "Text2";
  QTimer* Timer1;
  platform::TcpSocket* Winsock1;

  // The Load: connects at once; loading a loaded client does nothing.
  void laden();
  bool geladen() const { return geladen_; }
  void ontladen();

  void cmdConnect_Click();
  void cmdVerbreek_Click();
  // Sends `txtVerstuur`: "e", "f" or "g" alone get `txtVerstuurExtra` and a NUL byte.
  void cmdStuur_Click();
  void Timer1_Timer();

  // Lets events run until the link is connected or `ms` have passed; true when connected.
  bool wacht_op_verbinding(int ms = kVerbindingWachtMs);
  // One command and its answer: "00-" and the scanner's answer; "01-" and the link's error when it
  // closed, was reset or broke first; "01-geen antwoord" after 0.1 s.
  std::string Actie(const std::string& letter);
  // "127.0.0.1:9876 (Connecting)": address, port and state, for the messages of a missing link.
  std::string adres_en_staat() const;
  // How many connects were asked since load (for the tests of the back-off).
  int pogingen() const { return pogingen_; }

 Q_SIGNALS:
  // A field changed; the window mirrors it.
  void gewijzigd();

 private:
  void DataArrival();
  void mislukt();  // a connect failed or the link was dropped: the next try after the back-off
  void verbinden_na(std::int64_t ms);
  // The link broke while a command waited for its answer: its words for that command.
  void linkfout_vastleggen();

  platform::Klok& klok_;
  bool geladen_ = false;
  int pogingen_ = 0;
  int mislukkingen_ = 0;             // in a row, since the link last worked
  std::int64_t volgende_poging_ = 0;  // monotonic ms of the next connect
  std::int64_t verbonden_sinds_ = -1;
  std::int64_t venster_begin_ = 0;    // the second in which arrivals are counted
  std::int64_t venster_bytes_ = 0;
  bool kletsen_gemeld_ = false;
  bool poort_gemeld_ = false;  // a port setting that is no port was reported
  bool wacht_op_antwoord_ = false;    // a command went out and nothing came back yet
  std::string antwoord_;              // the scanner's bytes since the last command
  std::string linkfout_;              // why the link broke before that command's answer
};

// The program's one client; created (not loaded) on first use.
Client& frmMain();
bool frmMain_bestaat();

// The client in three calls that answer with texts.
class DLL {
 public:
  DLL();
  bool StartDLL();
  std::string Status();
  std::string Actie(const std::string& Letter);
};

}  // namespace Scanner
