/*
 * Carries a signal out of its handler into the Qt loop: the handler writes a byte to one end of a
 * socket pair, and a notifier on the other end calls the stored function.
 */
#include "platform/eindesignalen.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace platform {

namespace {

constexpr int kSignalen[] = {SIGTERM, SIGHUP};

// The pair the handler writes into and the loop reads from.
int paar[2] = {-1, -1};

void bij_signaal(int) {
  const int bewaard = errno;
  const char b = 1;
  // Non-blocking: with a full buffer the byte is dropped, but those already waiting still wake the
  // loop.
  [[maybe_unused]] const ssize_t r = ::write(paar[0], &b, 1);
  errno = bewaard;
}

struct Ontvanger {
  std::function<void()> einde;
  std::unique_ptr<QSocketNotifier> melder;
};

Ontvanger& ontvanger() {
  static Ontvanger o;
  return o;
}

}  // namespace

void bij_eindesignaal(std::function<void()> einde) {
  auto& o = ontvanger();
  if (!einde) {
    for (int s : kSignalen) ::signal(s, SIG_DFL);
    o.melder.reset();
    o.einde = nullptr;
    return;
  }
  o.einde = std::move(einde);
  if (paar[0] < 0) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paar) != 0) return;
  }
  if (!o.melder) {
    o.melder = std::make_unique<QSocketNotifier>(paar[1], QSocketNotifier::Read);
    QObject::connect(o.melder.get(), &QSocketNotifier::activated, [] {
      char b[64];
      // Reads until the socket is empty, so a SIGTERM and a SIGHUP waiting together give one call.
      while (::read(paar[1], b, sizeof b) > 0) {
      }
      if (ontvanger().einde) ontvanger().einde();
    });
  }
  // Handlers come last, once the pair exists, so that bij_signaal has a descriptor to write to.
  struct sigaction a {};
  a.sa_handler = bij_signaal;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (int s : kSignalen) ::sigaction(s, &a, nullptr);
}

}  // namespace platform
