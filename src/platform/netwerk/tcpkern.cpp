// The socket under TcpSocket on Qt's network library: the one source of the program that uses it.
#include "platform/tcpkern.h"

#include <QTcpSocket>

namespace platform {
namespace {

// Wraps one QTcpSocket: its signals become plain callbacks, and its states and errors become the
// enums of Tcpkern. This object must go while `ouder` still lives, because a Qt parent deletes its
// children and socket_ would then dangle.
class QtTcpkern : public Tcpkern {
 public:
  // The socket is a child of `ouder`, so that it lives in its thread and moves with it; this
  // object ends it itself, quietly, before `ouder` would.
  explicit QtTcpkern(QObject* ouder) : socket_(new QTcpSocket(ouder)) {
    // The lambdas read m_ when the signal arrives, so callbacks set after construction, or
    // replaced later, take effect without connecting again.
    QObject::connect(socket_, &QAbstractSocket::stateChanged, socket_, [this] { melden(m_.toestand_veranderd); });
    QObject::connect(socket_, &QAbstractSocket::errorOccurred, socket_, [this] { melden(m_.fout); });
    QObject::connect(socket_, &QAbstractSocket::connected, socket_, [this] { melden(m_.verbonden); });
    QObject::connect(socket_, &QIODevice::readyRead, socket_, [this] { melden(m_.gegevens); });
  }
  ~QtTcpkern() override {
    // Disconnected first, because abort can emit stateChanged and the lambda would then call out
    // from an object being destroyed.
    QObject::disconnect(socket_, nullptr, nullptr, nullptr);
    socket_->abort();
    delete socket_;
  }

  void meldingen_zetten(Meldingen m) override { m_ = std::move(m); }
  void verbinden(const std::string& host, int poort) override {
    // Returns before the connection exists; the outcome arrives through the callbacks.
    socket_->connectToHost(QString::fromStdString(host), static_cast<quint16>(poort));
  }
  void afbreken() override { socket_->abort(); }
  Toestand toestand() const override {
    switch (socket_->state()) {
      case QAbstractSocket::UnconnectedState: return Toestand::los;
      case QAbstractSocket::HostLookupState: return Toestand::naam_opzoeken;
      case QAbstractSocket::ConnectingState: return Toestand::verbinden;
      case QAbstractSocket::ConnectedState: return Toestand::verbonden;
      case QAbstractSocket::ClosingState: return Toestand::sluitend;
      // Qt's bound and listening states end up here.
      default: return Toestand::anders;
    }
  }
  Fout fout() const override {
    switch (socket_->error()) {
      case QAbstractSocket::ConnectionRefusedError: return Fout::geweigerd;
      case QAbstractSocket::RemoteHostClosedError: return Fout::peer_sloot;
      case QAbstractSocket::HostNotFoundError: return Fout::naam_onbekend;
      case QAbstractSocket::SocketTimeoutError: return Fout::tijd_om;
      default: return Fout::anders;
    }
  }
  std::string fouttekst() const override { return socket_->errorString().toStdString(); }
  long long schrijven(const std::string& bytes) override {
    // The count is what Qt took into its buffer, or -1 on an error; flush sends what it can
    // without blocking, so the count does not prove that the bytes have left.
    const qint64 n = socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket_->flush();
    return n;
  }
  std::string alles_lezen() override {
    const QByteArray b = socket_->readAll();
    // Built with an explicit length, so zero bytes in the data are kept.
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
  }
  long long beschikbaar() const override { return socket_->bytesAvailable(); }

 private:
  static void melden(const std::function<void()>& f) {
    if (f) f();
  }

  QTcpSocket* socket_;
  Meldingen m_;
};

}  // namespace
}  // namespace platform

// C linkage keeps the name unmangled, so it can be looked up by that name; the caller owns the
// returned object.
extern "C" platform::Tcpkern* kv_tcpkern_maken(QObject* ouder) { return new platform::QtTcpkern(ouder); }
