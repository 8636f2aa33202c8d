#include "platform/meldingen.h"
#include "platform/tcp_socket.h"

#include "platform/waarde.h"

#include <QTcpSocket>

namespace platform {

TcpSocket::TcpSocket(QObject* ouder) : QObject(ouder), socket_(new QTcpSocket(this)) {
  connect(socket_, &QAbstractSocket::stateChanged, this, [this] { staat_volgen(); });
  connect(socket_, &QAbstractSocket::errorOccurred, this, [this] { fout_gemeld(); });
  connect(socket_, &QAbstractSocket::connected, this, [this] {
    staat_ = verbonden;
    Q_EMIT Verbonden();
  });
  connect(socket_, &QIODevice::readyRead, this,
          [this] { Q_EMIT DataArrival(static_cast<int>(socket_->bytesAvailable())); });
}

TcpSocket::~TcpSocket() {
  sluiten_bezig_ = true;
  socket_->abort();
}

void TcpSocket::Connect() {
  if (socket_->state() != QAbstractSocket::UnconnectedState) Close();
  laatste_fout_.clear();
  staat_ = verbinden;
  socket_->connectToHost(QString::fromStdString(host_), static_cast<quint16>(poort_));
  staat_volgen();
}

void TcpSocket::Connect(const std::string& host, int poort) {
  host_ = host;
  poort_ = poort;
  Connect();
}

void TcpSocket::Close() {
  sluiten_bezig_ = true;
  socket_->abort();
  sluiten_bezig_ = false;
  staat_ = gesloten;
}

void TcpSocket::SendData(const std::string& bytes) {
  if (staat_ != verbonden || socket_->state() != QAbstractSocket::ConnectedState)
    throw Apparaatfout(schermmelding(648, "Verbinding niet open (toestand ") + std::to_string(staat_) + ")");
  const qint64 n = socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (n != static_cast<qint64>(bytes.size())) throw Apparaatfout(socket_->errorString().toStdString());
  socket_->flush();
}

std::string TcpSocket::GetData() {
  const QByteArray b = socket_->readAll();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

int TcpSocket::BytesReceived() const { return static_cast<int>(socket_->bytesAvailable()); }

void TcpSocket::staat_volgen() {
  if (sluiten_bezig_) return;
  switch (socket_->state()) {
    case QAbstractSocket::HostLookupState: staat_ = naam_opzoeken; break;
    case QAbstractSocket::ConnectingState: staat_ = verbinden; break;
    case QAbstractSocket::ConnectedState: staat_ = verbonden; break;
    case QAbstractSocket::ClosingState: staat_ = peer_sluit; break;
    case QAbstractSocket::UnconnectedState:
      // A connection that the peer ended stays "closing" until this side closes it, as the
      // callers' state poll expects; a connect that never came to be is simply closed.
      if (staat_ == verbonden || staat_ == peer_sluit) {
        staat_ = peer_sluit;
        Q_EMIT Gesloten();
      } else if (staat_ != fout) {
        staat_ = gesloten;
      }
      break;
    default: break;
  }
}

void TcpSocket::fout_gemeld() {
  if (sluiten_bezig_) return;
  laatste_fout_ = socket_->errorString().toStdString();
  switch (socket_->error()) {
    case QAbstractSocket::RemoteHostClosedError:
      staat_ = peer_sluit;
      break;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::SocketTimeoutError:
      if (staat_ != verbonden) {
        staat_ = gesloten;
        Q_EMIT Gesloten();
      } else {
        staat_ = fout;
      }
      break;
    default:
      staat_ = fout;
      break;
  }
}

}  // namespace platform
