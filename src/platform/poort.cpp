/*
 * Drives a serial device through a Seriekern whose factory is looked up in a library by name, and
 * supplies the monotonic clock for the time limits. Settings are checked as text and kept, also
 * while the port is closed; opening finds and checks the device path, makes the serial object and
 * applies them. Reading, writing and waiting then share one QIODevice, which is polled in bounded
 * waits, and they throw Apparaatfout when the port is not open.
 */
#include "platform/poort.h"

#include "platform/bijbibliotheek.h"
#include "platform/seriekern.h"
#include "platform/deur.h"

#include "platform/settings.h"
#include "platform/uitvoerder.h"
#include "platform/waarde.h"
#include "platform/apparaatfouten.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

Klok::~Klok() = default;
Poort::~Poort() = default;

namespace {
// The longest step of a wait for input between two looks at the program's end.
constexpr std::int64_t kWachtstapMs = 50;

class Systeemklok : public Klok {
 public:
  std::int64_t ms() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void slapen(int ms) override { apparaatwachten_slapen(ms); }
};

[[noreturn]] void ongeldig(const std::string& wat) { throw Apparaatfout(fouttekst(Fout::ongeldige_eigenschap, wat)); }

bool geheel_getal(const std::string& t, int& uit) {
  // Nine digits at most, so the largest value, 999999999, fits an int and stoi cannot overflow.
  // Signs are refused by the digit test.
  if (t.empty() || t.size() > 9) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  uit = std::stoi(t);
  return true;
}
}  // namespace

Klok& systeemklok() {
  static Systeemklok k;
  return k;
}

Lijninstelling lijninstelling_lezen(const std::string& instelling) {
  std::string delen[4];
  int n = 0;
  for (char c : instelling) {
    if (c == ',') {
      // Four fields need three commas; a fourth comma would move the index past the end of delen,
      // so it is refused at once.
      if (++n > 3) ongeldig("Settings \"" + instelling + "\"");
    } else if (c != ' ') {
      // Spaces are dropped wherever they stand, so "9600, n, 8, 1" gives the same fields as
      // "9600,n,8,1".
      delen[n].push_back(c);
    }
  }
  Lijninstelling l;
  // The order counts: each number is parsed into l before its range is tested. "9600,n,8" ends
  // with n = 2 and fails, and the size test on delen[1] guarantees the character read below.
  const bool goed = n == 3 && geheel_getal(delen[0], l.baud) && l.baud > 0 && delen[1].size() == 1 &&
                    geheel_getal(delen[2], l.databits) && l.databits >= 5 && l.databits <= 8 &&
                    geheel_getal(delen[3], l.stopbits) && (l.stopbits == 1 || l.stopbits == 2);
  if (!goed) ongeldig("Settings \"" + instelling + "\"");
  // Setting bit 0x20 makes an ASCII capital small: 'E' (0x45) becomes 'e' (0x65).
  l.pariteit = static_cast<char>(delen[1][0] | 0x20);
  if (l.pariteit != 'n' && l.pariteit != 'o' && l.pariteit != 'e') ongeldig("Settings \"" + instelling + "\"");
  return l;
}

std::string poortpad(int nummer) {
  const std::string gezet = GetSetting("Kartodeel_EN", "Poorten", "COM" + std::to_string(nummer));
  if (!gezet.empty()) return gezet;
  return "/dev/ttyS" + std::to_string(nummer - 1);
}

CommPoort::CommPoort() = default;

CommPoort::~CommPoort() {
  // the owner releases the port on the thread that used it; a port still open closes here
  if (sp_) sp_->apparaat().close();
}

void CommPoort::CommPort(int nummer) {
  if (nummer < 1 || nummer > 255) ongeldig("CommPort " + std::to_string(nummer));
  if (open_) throw Apparaatfout(fouttekst(Fout::poort_al_open, "COM" + std::to_string(nummer_)));
  nummer_ = nummer;
}

std::string CommPoort::Settings() const {
  std::lock_guard l(m_);
  return instelling_;
}

void CommPoort::Settings(const std::string& instelling) {
  // Called for its checks alone: a text that does not fit throws here, before the stored one is
  // replaced.
  lijninstelling_lezen(instelling);
  {
    // The lock ends with this block, because lijn_toepassen calls Settings(), which takes m_
    // again; holding it there would deadlock.
    std::lock_guard l(m_);
    instelling_ = instelling;
  }
  if (open_) lijn_toepassen();
}

void CommPoort::Handshaking(int soort) {
  if (soort < 0 || soort > 2) ongeldig("Handshaking " + std::to_string(soort));
  handshake_ = soort;
  if (open_) lijn_toepassen();
}

void CommPoort::pad_instellen(const std::string& pad) {
  std::lock_guard l(m_);
  vast_pad_ = pad;
}

void CommPoort::InputLen(int lengte) {
  if (lengte < 0) ongeldig("InputLen " + std::to_string(lengte));
  input_len_ = lengte;
}

void CommPoort::lijn_toepassen() {
  sp_->lijn_zetten(lijninstelling_lezen(Settings()), handshake_);
}

void CommPoort::PortOpen(bool open) {
  if (open == open_) return;
  if (open)
    openen();
  else
    sluiten();
}

void CommPoort::openen() {
  std::string pad;
  {
    std::lock_guard l(m_);
    pad = vast_pad_;
  }
  if (pad.empty()) pad = poortpad(nummer_);
  const std::string naam = "COM" + std::to_string(nummer_) + " (" + pad + ")";
  // a path that is missing or no terminal fails before the serial layer takes it
  const int fd = platform::apparaat_openen(pad, O_RDWR | O_NOCTTY | O_NONBLOCK);
  // O_NONBLOCK keeps the trial open from waiting for a carrier, and O_NOCTTY keeps the device from
  // becoming the program's controlling terminal.
  if (fd < 0) throw Apparaatfout(fouttekst(Fout::ongeldig_poortnummer, naam + ": " + std::strerror(errno)));
  const bool terminal = ::isatty(fd);
  ::close(fd);
  if (!terminal) throw Apparaatfout(fouttekst(Fout::ongeldig_poortnummer, naam + ": " + fouttekst(Fout::geen_seriele_poort)));

  std::string waarom;
  auto p = seriekern_maken(pad, &waarom);
  if (!p) throw Apparaatfout(fouttekst(Fout::ongeldig_poortnummer, naam + ": " + waarom));
  sp_ = std::move(p);
  lijn_toepassen();
  if (!sp_->apparaat().open(QIODevice::ReadWrite)) {
    // Copied before the reset, which destroys the device that holds the error text.
    const std::string reden = sp_->apparaat().errorString().toStdString();
    sp_.reset();
    throw Apparaatfout(fouttekst(Fout::ongeldig_poortnummer, naam + ": " + reden));
  }
  // settings made before the open are applied again, the serial layer may reset them on opening
  lijn_toepassen();
  // Set last, so that another thread reading PortOpen sees true only after the device is open and
  // its settings are applied.
  open_ = true;
}

void CommPoort::sluiten() {
  // Cleared before the device goes, the reverse of the order in openen.
  open_ = false;
  if (sp_) sp_->apparaat().close();
  sp_.reset();
}

QIODevice& CommPoort::poort(const char* lid) {
  // Output, Input, InBufferCount and wacht_op_invoer reach the device through this check; `lid`
  // names the calling member in the error.
  if (!open_ || !sp_) throw Apparaatfout(fouttekst(Fout::poort_niet_open, lid));
  return sp_->apparaat();
}

std::unique_ptr<Seriekern> seriekern_maken(const std::string& pad, std::string* waarom) {
  // The cast takes its signature from the declaration of kv_seriekern_maken, so that declaration
  // and the library must agree. Without a factory the result is null, and openen reports the text
  // in `waarom`.
  auto fabriek = reinterpret_cast<decltype(&kv_seriekern_maken)>(
      bijbibliotheek_fabriek("libkv_platform_serieel.so", "kv_seriekern_maken", waarom));
  return fabriek ? std::unique_ptr<Seriekern>(fabriek(pad.c_str())) : nullptr;
}

void CommPoort::Output(const std::string& bytes) {
  QIODevice& p = poort("Output");
  if (p.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    throw Apparaatfout("Output: " + p.errorString().toStdString());
  // the bytes leave before the call returns, bounded by their time on the line at the slowest rate
  const int limiet = 1000 + static_cast<int>(bytes.size()) * 10;
  const std::int64_t eind = systeemklok().ms() + limiet;
  while (p.bytesToWrite() > 0) {
    // The time left is worked out anew each round, so a device that takes the bytes in parts does
    // not stretch the limit. A failed wait ends the loop too, and the count of bytes still waiting
    // then decides on the error.
    const auto rest = eind - systeemklok().ms();
    if (rest <= 0 || !p.waitForBytesWritten(static_cast<int>(rest))) break;
  }
  if (p.bytesToWrite() > 0) throw Apparaatfout("Output: " + fouttekst(Fout::niet_op_tijd_verzonden));
}

int CommPoort::InBufferCount() {
  QIODevice& p = poort("InBufferCount");
  // without an event loop the buffer fills only when asked: take what the line holds now (a
  // unit that never stops sending still gives the count after a bounded number of reads)
  for (int i = 0; i < 64 && p.waitForReadyRead(0); ++i) {
  }
  return static_cast<int>(p.bytesAvailable());
}

std::string CommPoort::Input() {
  QIODevice& p = poort("Input");
  // Called for its effect: it draws waiting bytes into the buffer, so that bytesAvailable counts
  // them below.
  InBufferCount();
  // With InputLen 8 and 20 bytes waiting, 8 are taken and 12 stay for the next call; with 0 all 20
  // are taken.
  const qint64 n = input_len_ > 0 ? std::min<qint64>(input_len_, p.bytesAvailable()) : p.bytesAvailable();
  const QByteArray b = p.read(n);
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

int CommPoort::wacht_op_invoer(int n, int limiet_ms) {
  QIODevice& p = poort("wacht_op_invoer");
  const std::int64_t eind = systeemklok().ms() + limiet_ms;
  int aantal = InBufferCount();
  // Also checked before the loop, so the check is made even when enough bytes are already there or
  // the limit is 0.
  apparaatwachten_nagaan();
  while (aantal < n) {
    const auto rest = eind - systeemklok().ms();
    if (rest <= 0) break;
    // in short steps, so that the program's end is seen while the unit keeps silent
    p.waitForReadyRead(static_cast<int>(std::min<std::int64_t>(rest, kWachtstapMs)));
    apparaatwachten_nagaan();
    aantal = InBufferCount();
  }
  return aantal;
}

}  // namespace platform
