#pragma once
// The serial port as the drivers use it, with the members of the system's comm control, and the
// clock their waits read. Drivers talk to the `Poort` interface and a `Klok`: the program hands
// them a `CommPoort` and the monotonic clock; table tests hand them a scripted port and a virtual
// clock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class QIODevice;

namespace platform {

class Seriekern;

// Monotonic milliseconds and a sleep; never the time of day, so waits hold across midnight.
class Klok {
 public:
  virtual ~Klok();
  virtual std::int64_t ms() = 0;
  virtual void slapen(int ms) = 0;
};
Klok& systeemklok();

class Poort {
 public:
  virtual ~Poort();
  virtual int CommPort() const = 0;
  virtual void CommPort(int nummer) = 0;
  // "9600,n,8,1": baud rate, parity n/o/e (either case), data bits, stop bits.
  virtual std::string Settings() const = 0;
  virtual void Settings(const std::string& instelling) = 0;
  // 0 none, 1 XON/XOFF, 2 RTS/CTS.
  virtual int Handshaking() const = 0;
  virtual void Handshaking(int soort) = 0;
  virtual bool PortOpen() const = 0;
  virtual void PortOpen(bool open) = 0;
  virtual void Output(const std::string& bytes) = 0;
  // At most InputLen bytes of the input buffer (0: all of it), removed from it.
  virtual std::string Input() = 0;
  virtual int InputLen() const = 0;
  virtual void InputLen(int lengte) = 0;
  virtual int InBufferCount() = 0;
  // Sleeps until the input buffer holds at least `n` bytes or `limiet_ms` have passed on the
  // monotonic clock; returns the count then in the buffer.
  virtual int wacht_op_invoer(int n, int limiet_ms) = 0;
};

// The line settings of a settings text; a text that does not fit is an error naming it.
struct Lijninstelling {
  int baud = 9600;
  char pariteit = 'n';  // 'n', 'o' or 'e'
  int databits = 8;
  int stopbits = 1;
};
Lijninstelling lijninstelling_lezen(const std::string& instelling);

// The device path of port number `nummer`: the setting Kartodeel_EN/Poorten/COM<N> when there is
// one, else /dev/ttyS<N-1>.
std::string poortpad(int nummer);

// The serial port on the machine's serial device. It may be created on any thread; open, close,
// reads and writes belong to one thread at a time (the driver's exchange thread); `PortOpen`
// reads from any thread.
class CommPoort : public Poort {
 public:
  CommPoort();
  ~CommPoort() override;
  int CommPort() const override { return nummer_; }
  void CommPort(int nummer) override;
  std::string Settings() const override;
  void Settings(const std::string& instelling) override;
  int Handshaking() const override { return handshake_; }
  void Handshaking(int soort) override;
  bool PortOpen() const override { return open_; }
  void PortOpen(bool open) override;
  void Output(const std::string& bytes) override;
  std::string Input() override;
  int InputLen() const override { return input_len_; }
  void InputLen(int lengte) override;
  int InBufferCount() override;
  int wacht_op_invoer(int n, int limiet_ms) override;
  // This object opens `pad` whatever its number (a trial run of a unit); empty: the mapping.
  void pad_instellen(const std::string& pad);

 private:
  void openen();
  void sluiten();
  void lijn_toepassen();
  QIODevice& poort(const char* lid);

  mutable std::mutex m_;
  int nummer_ = 1;
  std::string instelling_ = "9600,n,8,1";
  int handshake_ = 0;
  int input_len_ = 0;
  std::string vast_pad_;
  std::atomic<bool> open_{false};
  // the device while open (platform/seriekern.h)
  std::unique_ptr<Seriekern> sp_;
};

}  // namespace platform
