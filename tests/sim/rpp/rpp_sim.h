#pragma once
// The simulated pipe scanner: a TCP server on the loopback address that answers the scanner's
// one-letter commands ("v" with "00", every other with "OK") and, on "h", leaves a corrected
// recording of three small strips in its share folder. Its log lines tell what it took
// ("< " and the hex of each packet), what it sent ("> " and the packet) and its connections
// ("= verbonden", "= gesloten").
#include <QObject>

#include <functional>
#include <string>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace sim {

struct RppOpties {
  int poort = 0;          // 0: a free port
  std::string deel;       // the share folder; empty: no files on "h"
  bool stil = false;      // never answers
  bool kletsen = false;   // sends without end once connected
  int sluit_na = 0;       // closes the connection after this many packets (0: never)
  bool weiger = false;    // accepts and closes at once
  bool reset = false;     // a close (sluit_na, weiger) resets the connection instead
};

class RppSimulator : public QObject {
  Q_OBJECT

 public:
  RppSimulator(RppOpties opties, std::function<void(const std::string&)> log);
  ~RppSimulator() override;
  // The port it listens on; 0 when it could not listen.
  int poort() const;

 private:
  void nieuwe_verbinding();
  void ontvangen(QTcpSocket* s);
  void opname_klaarzetten();

  RppOpties o_;
  std::function<void(const std::string&)> log_;
  QTcpServer* server_;
  QTimer* klets_;
  QTcpSocket* klets_socket_ = nullptr;
};

std::string hex(const std::string& bytes);

}  // namespace sim
