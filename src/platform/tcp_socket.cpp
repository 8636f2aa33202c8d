/*
 * Gives a TCP client with numbered states on top of a Tcpkern that comes from a library loaded at
 * the first connect. Calls go down through kern(), while the core's reports come back through four
 * callbacks that update staat_ and emit the Qt signals. staat_volgen and fout_gemeld both write
 * staat_, so its value on entry decides what a report means. sluiten_bezig_ mutes those two while
 * this side breaks the connection off itself.
 */
#include "platform/meldingen.h"
#include "platform/tcp_socket.h"

#include "platform/bijbibliotheek.h"
#include "platform/tcpkern.h"
#include "platform/waarde.h"

#include <QTimer>

namespace platform {

namespace {

// What stands in for the socket when its library cannot be loaded: every connect fails in the
// event loop, as a refused one does, with the reason as its error text.
class GeenTcpkern : public Tcpkern {
 public:
  GeenTcpkern(QObject* ouder, std::string waarom) : ouder_(ouder), waarom_(std::move(waarom)) {}
  void meldingen_zetten(Meldingen m) override { m_ = std::move(m); }
  void verbinden(const std::string&, int) override {
    // The callback is copied into the timer, and with ouder_ as context Qt drops the call if that
    // object is gone by then.
    QTimer::singleShot(0, ouder_, [f = m_.fout] {
      if (f) f();
    });
  }
  void afbreken() override {}
  Toestand toestand() const override { return Toestand::los; }
  Fout fout() const override { return Fout::niet_geladen; }
  std::string fouttekst() const override { return waarom_; }
  long long schrijven(const std::string&) override { return -1; }
  std::string alles_lezen() override { return {}; }
  long long beschikbaar() const override { return 0; }

 private:
  QObject* ouder_;
  std::string waarom_;
  Meldingen m_;
};

}  // namespace

std::unique_ptr<Tcpkern> tcpkern_maken(QObject* ouder) {
  std::string waarom;
  // decltype only takes the type of the exported function, so this creates no link dependency on
  // the library.
  auto fabriek = reinterpret_cast<decltype(&kv_tcpkern_maken)>(
      bijbibliotheek_fabriek("libkv_platform_netwerk.so", "kv_tcpkern_maken", &waarom));
  if (fabriek) return std::unique_ptr<Tcpkern>(fabriek(ouder));
  return std::make_unique<GeenTcpkern>(ouder, waarom);
}

TcpSocket::TcpSocket(QObject* ouder) : QObject(ouder) {}

TcpSocket::~TcpSocket() {
  // Stays set, so a state or error report raised by afbreken emits no signal from a half-destroyed
  // object.
  sluiten_bezig_ = true;
  if (kern_) kern_->afbreken();
}

Tcpkern& TcpSocket::kern() {
  if (!kern_) {
    kern_ = tcpkern_maken(this);
    Tcpkern::Meldingen m;
    m.toestand_veranderd = [this] { staat_volgen(); };
    m.fout = [this] { fout_gemeld(); };
    m.verbonden = [this] {
      staat_ = verbonden;
      Q_EMIT Verbonden();
    };
    m.gegevens = [this] { Q_EMIT DataArrival(static_cast<int>(kern_->beschikbaar())); };
    kern_->meldingen_zetten(std::move(m));
  }
  return *kern_;
}

void TcpSocket::Connect() {
  if (kern().toestand() != Tcpkern::Toestand::los) Close();
  laatste_fout_.clear();
  // Must precede staat_volgen: with an old 8 left by a peer's close, a core at los would be taken
  // for another close and emit Gesloten; from 6 it becomes 0.
  staat_ = verbinden;
  kern().verbinden(host_, poort_);
  staat_volgen();
}

void TcpSocket::Connect(const std::string& host, int poort) {
  host_ = host;
  poort_ = poort;
  Connect();
}

void TcpSocket::Close() {
  sluiten_bezig_ = true;
  if (kern_) kern_->afbreken();
  sluiten_bezig_ = false;
  staat_ = gesloten;
}

void TcpSocket::SendData(const std::string& bytes) {
  if (staat_ != verbonden || !kern_ || kern_->toestand() != Tcpkern::Toestand::verbonden)
    throw Apparaatfout(schermmelding(648, "Verbinding niet open (toestand ") + std::to_string(staat_) + ")");
  const long long n = kern_->schrijven(bytes);
  // A short count fails as well as -1; the cast keeps the comparison signed.
  if (n != static_cast<long long>(bytes.size())) throw Apparaatfout(kern_->fouttekst());
}

std::string TcpSocket::GetData() { return kern_ ? kern_->alles_lezen() : std::string(); }

int TcpSocket::BytesReceived() const { return kern_ ? static_cast<int>(kern_->beschikbaar()) : 0; }

void TcpSocket::staat_volgen() {
  if (sluiten_bezig_) return;
  switch (kern().toestand()) {
    case Tcpkern::Toestand::naam_opzoeken: staat_ = naam_opzoeken; break;
    case Tcpkern::Toestand::verbinden: staat_ = verbinden; break;
    case Tcpkern::Toestand::verbonden: staat_ = verbonden; break;
    // No signal yet: Gesloten follows when the core reaches los, where 8 is kept.
    case Tcpkern::Toestand::sluitend: staat_ = peer_sluit; break;
    case Tcpkern::Toestand::los:
      // A connection that the peer ended stays "closing" until this side closes it, as the
      // callers' state poll expects; a connect that never came to be is simply closed.
      if (staat_ == verbonden || staat_ == peer_sluit) {
        staat_ = peer_sluit;
        Q_EMIT Gesloten();
      } else if (staat_ != fout) {
        staat_ = gesloten;
      }
      break;
    case Tcpkern::Toestand::anders: break;
  }
}

void TcpSocket::fout_gemeld() {
  if (sluiten_bezig_) return;
  // Stored before any signal, so a slot on Gesloten can already read LastError.
  laatste_fout_ = kern().fouttekst();
  switch (kern().fout()) {
    case Tcpkern::Fout::peer_sloot:
      staat_ = peer_sluit;
      break;
    case Tcpkern::Fout::niet_geladen:
    case Tcpkern::Fout::geweigerd:
    case Tcpkern::Fout::naam_onbekend:
    case Tcpkern::Fout::tijd_om:
      // A failed connect goes from 6 to 0 with Gesloten; the same error on an open connection
      // gives 9, which a later los leaves standing.
      if (staat_ != verbonden) {
        staat_ = gesloten;
        Q_EMIT Gesloten();
      } else {
        staat_ = fout;
      }
      break;
    case Tcpkern::Fout::anders:
      staat_ = fout;
      break;
  }
}

}  // namespace platform
