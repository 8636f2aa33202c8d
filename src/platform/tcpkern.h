#pragma once
// The socket under TcpSocket. It stands in a library of its own beside the platform's
// (libkv_platform_netwerk.so), which brings Qt's network library and the Kerberos and proxy
// libraries under it: a socket loads it when it first connects, so that the program starts
// without them.
#include <functional>
#include <memory>
#include <string>

class QObject;

namespace platform {

class Tcpkern {
 public:
  enum class Toestand { los, naam_opzoeken, verbinden, verbonden, sluitend, anders };
  enum class Fout { niet_geladen, geweigerd, peer_sloot, naam_onbekend, tijd_om, anders };
  // What the socket reports, each as it happens, in the event loop of the socket's thread.
  struct Meldingen {
    std::function<void()> toestand_veranderd, fout, verbonden, gegevens;
  };

  virtual ~Tcpkern() = default;
  virtual void meldingen_zetten(Meldingen m) = 0;
  virtual void verbinden(const std::string& host, int poort) = 0;
  // Ends a connection at once and drops what waits.
  virtual void afbreken() = 0;
  virtual Toestand toestand() const = 0;
  virtual Fout fout() const = 0;
  virtual std::string fouttekst() const = 0;
  // Writes all the bytes and pushes them out; the count taken (-1 on an error).
  virtual long long schrijven(const std::string& bytes) = 0;
  virtual std::string alles_lezen() = 0;
  virtual long long beschikbaar() const = 0;
};

// A socket from its library, loaded at the first call, living in `ouder`'s thread; when the library
// cannot be loaded, one whose every connect fails, with the reason as its error text.
std::unique_ptr<Tcpkern> tcpkern_maken(QObject* ouder);

}  // namespace platform

// What the socket's library exports: a new socket in `ouder`'s thread.
extern "C" platform::Tcpkern* kv_tcpkern_maken(QObject* ouder);
