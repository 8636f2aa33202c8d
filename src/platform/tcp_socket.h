#pragma once
// One TCP client socket with the members of the system's network control: remote host and port,
// connect, close, send, the data-arrival event, reading as Windows-1252 bytes, the state number
// 0-9 and the last error. The bytes travel unchanged: one byte a character.
#include <QObject>

#include <memory>
#include <string>

namespace platform {

class Tcpkern;

class TcpSocket : public QObject {
  Q_OBJECT

 public:
  // The state numbers as the callers read them.
  enum Staat : int {
    gesloten = 0,
    open_ = 1,
    luisterend = 2,
    verbinding_wacht = 3,
    naam_opzoeken = 4,
    naam_gevonden = 5,
    verbinden = 6,
    verbonden = 7,
    peer_sluit = 8,
    fout = 9,
  };

  explicit TcpSocket(QObject* ouder = nullptr);
  ~TcpSocket() override;

  std::string RemoteHost() const { return host_; }
  void RemoteHost(const std::string& host) { host_ = host; }
  int RemotePort() const { return poort_; }
  void RemotePort(int poort) { poort_ = poort; }

  // Starts connecting to RemoteHost:RemotePort; the result comes in the event loop. A socket that
  // is not closed is closed first.
  void Connect();
  void Connect(const std::string& host, int poort);
  // Back to state 0; pending bytes are dropped.
  void Close();
  // Writes the bytes in one go; a socket that is not connected throws Apparaatfout naming
  // its state.
  void SendData(const std::string& bytes);
  // Every byte received and not yet read, removed from the socket.
  std::string GetData();
  int BytesReceived() const;
  int State() const { return staat_; }
  // The description of the last error; empty when none happened since the last connect.
  std::string LastError() const { return laatste_fout_; }

 Q_SIGNALS:
  // Bytes arrived; the argument is the count waiting.
  void DataArrival(int aantal);
  void Verbonden();
  // The peer closed the connection (state 8) or a connect failed (state 0 with its error).
  void Gesloten();

 private:
  void staat_volgen();
  void fout_gemeld();
  // The socket itself, made at the first connect (platform/tcpkern.h).
  Tcpkern& kern();

  std::unique_ptr<Tcpkern> kern_;
  std::string host_ = "127.0.0.1";
  int poort_ = 0;
  int staat_ = gesloten;
  std::string laatste_fout_;
  bool sluiten_bezig_ = false;
};

}  // namespace platform
