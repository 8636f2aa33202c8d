/*
 * Runs a small TCP server inside the Qt event loop. Each new connection gets handlers that log and
 * answer what arrives, and the options make it stay silent, flood the peer, or close early, in
 * order or by a reset. A timer does the flooding, for one connection at a time: the latest one.
 * The socket pointer it uses is cleared when that connection ends.
 */
#include "sim/rpp/rpp_sim.h"

#include <sys/socket.h>


#include <QColor>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>

namespace sim {

std::string hex(const std::string& bytes) {
  std::string uit;
  for (const unsigned char c : bytes) {
    char b[4];
    // The loop's unsigned char keeps bytes from 80 up at two digits; "h" and CR give "68 0D".
    std::snprintf(b, sizeof b, "%02X", c);
    if (!uit.empty()) uit += ' ';
    uit += b;
  }
  return uit;
}

RppSimulator::RppSimulator(RppOpties opties, std::function<void(const std::string&)> log)
    : o_(std::move(opties)), log_(std::move(log)), server_(new QTcpServer(this)), klets_(new QTimer(this)) {
  connect(server_, &QTcpServer::newConnection, this, [this] { nieuwe_verbinding(); });
  server_->listen(QHostAddress::LocalHost, static_cast<quint16>(o_.poort));
  klets_->setInterval(1);
  connect(klets_, &QTimer::timeout, this, [this] {
    if (!klets_socket_ || klets_socket_->state() != QAbstractSocket::ConnectedState) return;
    // keep the peer busy, but never let the unsent bytes pile up here
    if (klets_socket_->bytesToWrite() < 256 * 1024) klets_socket_->write(QByteArray(16 * 1024, 'x'));
  });
}

RppSimulator::~RppSimulator() = default;

int RppSimulator::poort() const { return server_->isListening() ? server_->serverPort() : 0; }

namespace {
// The connection's end: closed in order, or reset (RST) as a crashed scanner PC leaves it.
void beeindigen(QTcpSocket* s, bool reset) {
  if (!reset) {
    s->disconnectFromHost();
    return;
  }
  // Linger on with a time of zero makes the close send RST, so it must be set before abort().
  const linger l{1, 0};
  ::setsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
  s->abort();
}
}  // namespace

void RppSimulator::nieuwe_verbinding() {
  // One signal may stand for several waiting connections, so all are taken.
  while (QTcpSocket* s = server_->nextPendingConnection()) {
    log_("= verbonden");
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
      log_("= gesloten");
      // Cleared before deleteLater, or the timer would go on to use a deleted socket.
      if (s == klets_socket_) klets_socket_ = nullptr;
      s->deleteLater();
    });
    if (o_.weiger) {
      beeindigen(s, o_.reset);
      continue;
    }
    // the count lives as long as the connection that reads it, whichever of socket and
    // simulator goes first
    auto aantal = std::make_shared<int>(0);
    connect(s, &QTcpSocket::readyRead, this, [this, s, aantal] {
      ontvangen(s);
      // Counts reads, not commands: two that arrive together count once. The answer is written
      // before the close.
      if (o_.sluit_na > 0 && ++*aantal >= o_.sluit_na) beeindigen(s, o_.reset);
    });
    if (o_.kletsen) {
      klets_socket_ = s;
      klets_->start();
    }
  }
}

void RppSimulator::ontvangen(QTcpSocket* s) {
  const QByteArray b = s->readAll();
  const std::string stuk(b.constData(), static_cast<std::size_t>(b.size()));
  log_("< " + hex(stuk));
  if (o_.stil || stuk.empty()) return;
  // The recording is in place before "OK" goes out, so a peer that looks on the answer finds it.
  if (stuk[0] == 'h') opname_klaarzetten();
  const std::string antwoord = stuk[0] == 'v' ? "00" : "OK";
  s->write(antwoord.data(), static_cast<qint64>(antwoord.size()));
  s->flush();
  log_("> " + antwoord);
}

void RppSimulator::opname_klaarzetten() {
  if (o_.deel.empty()) return;
  {
    std::ofstream uit(o_.deel + "/corr_bwwarp.txt", std::ios::binary);
    uit << "=3\r\n";
  }
  // Three strips of 40x20, numbered 000 to 002 and told apart by colour: (0, 200, 255), (40, 200,
  // 215), (80, 200, 175).
  for (int i = 0; i < 3; ++i) {
    QImage beeld(40, 20, QImage::Format_RGB32);
    beeld.fill(QColor(40 * i, 200, 255 - 40 * i));
    char naam[32];
    std::snprintf(naam, sizeof naam, "/corr_bwwarp%03d.bmp", i);
    beeld.save(QString::fromStdString(o_.deel + naam), "BMP");
  }
}

}  // namespace sim
