/*
 * Opens the pair, moves bytes over the master and tells the slave's line settings as text. The
 * constructor makes the slave raw and the master non-blocking, and both transfer loops build on
 * that: they try the call first and poll when it moved nothing. Their time limits run on a steady
 * clock, so setting the system time neither stretches nor cuts a wait.
 */
#include "sim/basis/pty.h"

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace sim {
namespace {
// The B constants are codes that need not equal their speed, hence the table; a speed outside it
// gives 0.
long baud_van(speed_t s) {
  switch (s) {
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}
std::int64_t nu_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PtyPaar::PtyPaar() {
  char naam[256] = {};
  if (::openpty(&master_, &slaaf_, naam, nullptr, nullptr) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  pad_ = naam;
  // Raw, so that the line discipline neither echoes, holds back lines, translates CR nor turns a
  // control byte into a signal.
  termios t{};
  ::tcgetattr(slaaf_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slaaf_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPaar::~PtyPaar() {
  if (slaaf_ >= 0) ::close(slaaf_);
  if (master_ >= 0) ::close(master_);
}

// Gives up after two seconds, so that a slave nobody reads cannot hang the caller; the bytes not
// yet taken are then dropped silently.
void PtyPaar::schrijven(const std::string& bytes) {
  std::size_t gedaan = 0;
  const auto eind = nu_ms() + 2000;
  while (gedaan < bytes.size() && nu_ms() < eind) {
    const ssize_t n = ::write(master_, bytes.data() + gedaan, bytes.size() - gedaan);
    if (n > 0) {
      gedaan += static_cast<std::size_t>(n);
    } else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 10);
    }
  }
}

std::string PtyPaar::lezen(std::size_t n, int limiet_ms) {
  std::string uit;
  const auto eind = nu_ms() + limiet_ms;
  for (;;) {
    char buf[512];
    const ssize_t k = ::read(master_, buf, sizeof buf);
    if (k > 0) uit.append(buf, static_cast<std::size_t>(k));
    // Tested after the read: a limit of 0 still fetches what is waiting, and the result can be
    // longer than `n`.
    if (uit.size() >= n) break;
    const auto rest = eind - nu_ms();
    if (rest <= 0) break;
    if (k <= 0) {
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(rest));
    }
  }
  return uit;
}

std::string PtyPaar::lijninstelling() const {
  termios t{};
  if (::tcgetattr(slaaf_, &t) != 0) return {};
  const char pariteit = (t.c_cflag & PARODD) ? 'o' : (t.c_cflag & PARENB) ? 'e' : 'n';
  const int databits = (t.c_cflag & CSIZE) == CS5 ? 5 : (t.c_cflag & CSIZE) == CS6 ? 6 : (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
  const int handshake = (t.c_cflag & CRTSCTS) ? 2 : (t.c_iflag & IXON) ? 1 : 0;
  return std::to_string(baud_van(::cfgetospeed(&t))) + "," + pariteit + "," + std::to_string(databits) + "," +
         ((t.c_cflag & CSTOPB) ? "2" : "1") + " " + std::to_string(handshake);
}

}  // namespace sim
