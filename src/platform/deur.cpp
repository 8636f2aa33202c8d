#include "platform/deur_beeld.h"
#include "platform/deur_rust.h"

#include "platform/geheugen.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
// What the heap keeps of its free room once a read is done: the room an opening makes ready.
constexpr std::size_t kHoudenNaLezen = 24 * kMiB;
// A read that changed its file on every try is refused after this many.
constexpr int kLeespogingen = 3;

struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

Stempel stempel_uit(const struct stat& st) {
  Stempel s;
  s.grootte = st.st_size;
  s.gewijzigd_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.inode = st.st_ino;
  s.apparaat = st.st_dev;
  return s;
}

int64_t status_ns(const struct stat& st) { return static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec; }

bool zelfde(const struct stat& a, const struct stat& b) { return stempel_uit(a) == stempel_uit(b) && status_ns(a) == status_ns(b); }

// Reads up to `n` bytes at `off`; the count read (short only at the end), or -1 on an error.
ssize_t lees_volledig(int fd, int64_t off, char* doel, std::size_t n) {
  std::size_t gelezen = 0;
  while (gelezen < n) {
    const ssize_t r = ::pread(fd, doel + gelezen, n - gelezen, static_cast<off_t>(off + static_cast<int64_t>(gelezen)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    gelezen += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(gelezen);
}

// Whether the file at `fd` holds `eerder` still, byte for byte and no byte more: read again
// through a room of a megabyte at most, so that a second look costs no second copy of the file.
bool zelfde_bytes(int fd, std::string_view eerder) {
  std::string stuk(std::min(kMiB, eerder.size() + 1), '\0');
  for (std::size_t off = 0;; off += stuk.size()) {
    const std::size_t n = std::min(stuk.size(), eerder.size() + 1 - off);
    const ssize_t r = lees_volledig(fd, static_cast<int64_t>(off), stuk.data(), n);
    const std::size_t verwacht = std::min(n, eerder.size() - off);
    if (r < 0 || static_cast<std::size_t>(r) != verwacht || std::memcmp(stuk.data(), eerder.data() + off, verwacht) != 0) return false;
    if (off + n > eerder.size()) return true;
  }
}

// The file's times move in the steps of the system's clock tick: a write in the same tick as the
// first look leaves them as they were. A file changed that recently is read twice and taken only
// when both reads found the same bytes; but for a state one of the program's own writers left
// whole (eigen_stand_melden): that is taken once the clock has left the tick of its last write,
// so that any later write gives the file other times, which the looks around the one read see.
constexpr int64_t kTikken = 50'000'000;  // well over the coarsest tick (10 ms)
// How long a file written just now stands still before bytes_lezen_in_rust takes it.
constexpr int64_t kRust = 250'000'000;
int64_t nu_ns() {
  struct timespec nu {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &nu);
  return static_cast<int64_t>(nu.tv_sec) * 1000000000 + nu.tv_nsec;
}
bool pas_gewijzigd(const struct stat& st) { return nu_ns() - std::max(stempel_uit(st).gewijzigd_ns, status_ns(st)) < kTikken; }

bool eigen_stand(const Stempel& s);

// One try: the file's bytes if it kept one state from the first look to the end of the read.
Weigering een_keer_lezen(const std::string& pad, std::size_t grens, Bytes& b) {
  Fd f(bestand_openen(pad, O_RDONLY));
  if (f.fd < 0) return Weigering::niet_te_openen;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return Weigering::leesfout;
  if (!S_ISREG(st.st_mode)) return Weigering::geen_gewoon_bestand;
  if (static_cast<uint64_t>(st.st_size) > grens) return Weigering::te_groot;
  const auto grootte = static_cast<std::size_t>(st.st_size);
  b.stempel = stempel_uit(st);
  const bool vers = pas_gewijzigd(st) && !eigen_stand(b.stempel);
  // A large file's room fresh from the system is asked for in large pages before it is touched.
  ruimte_maken(b.inhoud, grootte + 1);
  // One byte more than the file held: a file that grew meanwhile is told by it.
  b.inhoud.resize(grootte + 1);
  const ssize_t n = lees_volledig(f.fd, 0, b.inhoud.data(), b.inhoud.size());
  if (n < 0) return Weigering::leesfout;
  b.inhoud.resize(grootte);
  struct stat na {}, onder_naam {};
  if (static_cast<std::size_t>(n) != grootte || ::fstat(f.fd, &na) != 0 || !zelfde(na, st) ||
      ::stat(pad.c_str(), &onder_naam) != 0 || !zelfde(onder_naam, st))
    return Weigering::veranderd;
  if (vers && (!zelfde_bytes(f.fd, b.inhoud) || ::fstat(f.fd, &na) != 0 || !zelfde(na, st))) return Weigering::veranderd;
  return Weigering::geen;
}

// The states of files the program's own writers put in place whole, the last few.
struct EigenStanden {
  std::mutex slot;
  std::array<Stempel, 16> standen{};
  std::size_t volgende = 0;
};
EigenStanden& eigen_standen() {
  static EigenStanden e;
  return e;
}
bool eigen_stand(const Stempel& s) {
  auto& e = eigen_standen();
  const std::lock_guard<std::mutex> l(e.slot);
  return s.inode != 0 && std::find(e.standen.begin(), e.standen.end(), s) != e.standen.end();
}

}  // namespace

int bestand_openen(const std::string& pad, int vlaggen, mode_t modus) {
  int fd = -1;
  do {
    fd = ::open(pad.c_str(), vlaggen | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, modus);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int apparaat_openen(const std::string& pad, int vlaggen) {
  int fd = -1;
  do {
    fd = ::open(pad.c_str(), vlaggen | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int map_openen(const std::string& pad) { return ::open(pad.empty() ? "." : pad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

std::size_t leesgrens(Leessoort soort) {
  switch (soort) {
    // Window places, folders and a few lists of names: kilobytes.
    case Leessoort::instellingen: return 4 * kMiB;
    // The tables of the program's folder: some hundred kilobytes in five languages.
    case Leessoort::kapties: return 8 * kMiB;
    case Leessoort::meldingen: return 8 * kMiB;
    case Leessoort::codetabel: return 8 * kMiB;
    // A key and a text per line, a few dozen lines.
    case Leessoort::sneltoetsen: return 256 * kKiB;
    // A camera's photo is a few megabytes, a scanned strip some tens.
    case Leessoort::beeld: return 128 * kMiB;
    // A line per film of the folder.
    case Leessoort::filmlijst: return 4 * kMiB;
    // A record of some hundred bytes per pipe of a town's network.
    case Leessoort::beheer: return 256 * kMiB;
    case Leessoort::werklijst: return 16 * kMiB;
    case Leessoort::lijst: return 256 * kMiB;
    // The exchange documents of a whole district.
    case Leessoort::document: return 256 * kMiB;
    // The largest archive of a crew is some hundreds of megabytes (421 MB the largest seen).
    case Leessoort::inspectiebestand: return 768 * kMiB;
  }
  return 0;
}

const char* leessoort_naam(Leessoort soort) {
  switch (soort) {
    case Leessoort::instellingen: return "instellingen";
    case Leessoort::kapties: return "kapties";
    case Leessoort::meldingen: return "meldingen";
    case Leessoort::codetabel: return "codetabel";
    case Leessoort::sneltoetsen: return "sneltoetsen";
    case Leessoort::beeld: return "beeld";
    case Leessoort::filmlijst: return "filmlijst";
    case Leessoort::beheer: return "beheer";
    case Leessoort::werklijst: return "werklijst";
    case Leessoort::lijst: return "lijst";
    case Leessoort::document: return "document";
    case Leessoort::inspectiebestand: return "inspectiebestand";
  }
  return "?";
}

std::optional<Stempel> stempel_van_pad(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return std::nullopt;
  return stempel_uit(st);
}

std::optional<Bytes> bytes_lezen(const std::string& pad, std::size_t grens, Weigering* reden) {
  Weigering r = Weigering::geen;
  if (!reden) reden = &r;
  for (int keer = 1;; ++keer) {
    {
      Bytes b;
      *reden = een_keer_lezen(pad, grens, b);
      if (*reden == Weigering::geen) return b;
    }
    leesgeheugen_teruggeven();
    if (*reden != Weigering::veranderd || keer == kLeespogingen) return std::nullopt;
  }
}

std::optional<Bytes> bytes_lezen(const std::string& pad, Leessoort soort, Weigering* reden) {
  return bytes_lezen(pad, leesgrens(soort), reden);
}

void eigen_stand_melden(const std::string& nieuw) {
  struct stat st {};
  if (::stat(nieuw.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // Taken as the program's own once the clock has left the tick of its last write: a write by
  // another in that same tick would leave the same stamp.
  const int64_t gewijzigd = std::max(stempel_uit(st).gewijzigd_ns, status_ns(st));
  for (int keer = 0; nu_ns() <= gewijzigd; ++keer) {
    if (keer == 20) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto& e = eigen_standen();
  const std::lock_guard<std::mutex> l(e.slot);
  e.standen[e.volgende++ % e.standen.size()] = stempel_uit(st);
}

std::optional<Bytes> bytes_lezen_in_rust(const std::string& pad, Leessoort soort, Weigering* reden) {
  Weigering r = Weigering::geen;
  if (!reden) reden = &r;
  // Written just now: perhaps by a program that is still writing it, between two of its writes
  // (a busy machine holds a writer up for tens of milliseconds). Taken once it has stood still
  // a while; a time ahead of the clock (a file from another machine) is no write going on, and
  // the state one of the program's own writers left whole is no write of another going on.
  const auto te_wachten = [](const Stempel& s) -> int64_t {
    // (the system may stamp a write finer than its coarse clock, a tick ahead of it)
    const int64_t rust = s.gewijzigd_ns + kRust - nu_ns();
    return rust <= 0 || rust > kRust + kTikken || eigen_stand(s) ? 0 : std::min(rust, kRust);
  };
  // All the waits of the tries together take no longer than the tries' stand-still times: a file
  // another program keeps writing is refused within that, however the waits fall.
  const int64_t eind = nu_ns() + kLeespogingen * kRust;
  // Sleeps `rust`, or what is left of the time; whether the whole of `rust` was slept.
  const auto wachten = [&](int64_t rust) {
    const int64_t over = eind - nu_ns();
    if (over <= 0) return false;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(rust, over)));
    return rust <= over;
  };
  for (int keer = 0; keer < kLeespogingen; ++keer) {
    // The wait before the read, so that the file is read once, as it stands still.
    struct stat st {};
    if (::stat(pad.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      if (const int64_t rust = te_wachten(stempel_uit(st))) (void)wachten(rust);
    auto b = bytes_lezen(pad, soort, reden);
    if (!b) return b;
    // changed during the wait: the state read stands still as long before it is taken
    const int64_t rust = te_wachten(b->stempel);
    if (rust == 0) return b;
    if (wachten(rust) && stempel_van_pad(pad) == b->stempel) return b;
    b.reset();
    leesgeheugen_teruggeven();
  }
  *reden = Weigering::veranderd;
  return std::nullopt;
}

std::string weigering_melding(const std::string& pad, Weigering reden) {
  switch (reden) {
    case Weigering::geen: return {};
    case Weigering::geen_gewoon_bestand:
      return pad_als_tekst(pad) + schermmelding(kMeldingGeenGewoonBestand, ": is geen gewoon bestand (een map, pijp, apparaat of socket) en wordt niet gelezen.");
    case Weigering::te_groot:
      return pad_als_tekst(pad) + schermmelding(kMeldingTeGroot, ": is groter dan een bestand van deze soort kan zijn en wordt niet gelezen.");
    case Weigering::veranderd:
      return pad_als_tekst(pad) + schermmelding(kMeldingVeranderd, ": het bestand veranderde telkens terwijl het gelezen werd en is niet gelezen. Probeer opnieuw wanneer het andere programma klaar is.");
    case Weigering::niet_te_openen:
    case Weigering::leesfout: return pad_als_tekst(pad) + schermmelding(kMeldingNietTeLezen, " kan niet gelezen worden");
  }
  return {};
}

void leesgeheugen_teruggeven() { heap_teruggeven(kHoudenNaLezen); }

QImage beeld_lezen(const std::string& pad, Weigering* reden) {
  Weigering r = Weigering::geen;
  if (!reden) reden = &r;
  QImage beeld;
  {
    auto b = bytes_lezen(pad, Leessoort::beeld, reden);
    if (!b) return {};
    beeld = QImage::fromData(reinterpret_cast<const uchar*>(b->inhoud.data()), static_cast<int>(b->inhoud.size()));
  }
  leesgeheugen_teruggeven();
  return beeld;
}

QImage beeld_lezen(const std::string& pad, std::string& melding) {
  Weigering w = Weigering::geen;
  QImage beeld = beeld_lezen(pad, &w);
  melding = w == Weigering::geen || w == Weigering::niet_te_openen ? std::string() : weigering_melding(pad, w);
  return beeld;
}

namespace {

// `doe(reader)` over a reader of the picture's bytes read through the door.
template <class F>
auto met_beeldlezer(const std::string& pad, Weigering* reden, F&& doe) -> decltype(doe(std::declval<QImageReader&>())) {
  auto b = bytes_lezen(pad, Leessoort::beeld, reden);
  if (!b) return {};
  QByteArray bytes = QByteArray::fromRawData(b->inhoud.data(), static_cast<qsizetype>(b->inhoud.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lezer(&buffer);
  auto uit = doe(lezer);
  b.reset();
  leesgeheugen_teruggeven();
  return uit;
}

}  // namespace

QImage beeld_lezen(const std::string& pad, QSize maat, Weigering* reden) {
  return met_beeldlezer(pad, reden, [&](QImageReader& lezer) {
    lezer.setScaledSize(maat);
    return lezer.read();
  });
}

QSize beeldmaat_lezen(const std::string& pad) {
  return met_beeldlezer(pad, nullptr, [](QImageReader& lezer) { return lezer.size(); });
}

namespace {

// A name taken by what is no regular file, or by a read-only file, is not written over.
int schrijfnaam_vrij(const std::string& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode) && ::stat(pad.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(st.st_mode)) return EISDIR;
  if ((st.st_mode & S_IWUSR) == 0 || ::access(pad.c_str(), W_OK) != 0) return EACCES;
  return 0;
}

int alles_schrijven(int fd, std::string_view data) {
  std::size_t klaar = 0;
  while (klaar < data.size()) {
    const ssize_t r = ::write(fd, data.data() + klaar, data.size() - klaar);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    if (r == 0) return EIO;
    klaar += static_cast<std::size_t>(r);
  }
  return 0;
}

}  // namespace

int klein_bestand_schrijven(const std::string& pad, std::string_view inhoud, mode_t modus) {
  if (const int f = schrijfnaam_vrij(pad)) return f;
  struct stat st {};
  if (::stat(pad.c_str(), &st) == 0) {
    modus = st.st_mode & 07777;
  } else {
    const mode_t masker = ::umask(0);
    ::umask(masker);
    modus &= ~masker;
  }
  const std::string nieuw = pad + ".nieuw";
  const int fd = bestand_openen(nieuw, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
  if (fd < 0) return errno;
  int fout = alles_schrijven(fd, inhoud);
  if (fout == 0 && ::fchmod(fd, modus) != 0) fout = errno;
  if (fout == 0 && ::fsync(fd) != 0) fout = errno;
  if (::close(fd) != 0 && fout == 0) fout = errno;
  if (fout == 0) eigen_stand_melden(nieuw);
  if (fout == 0 && ::rename(nieuw.c_str(), pad.c_str()) != 0) fout = errno;
  if (fout != 0) {
    ::unlink(nieuw.c_str());
    return fout;
  }
  const auto streep = pad.find_last_of('/');
  if (const int d = map_openen(streep == std::string::npos ? std::string() : pad.substr(0, streep)); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return 0;
}

int beeld_schrijven(const QImage& beeld, const std::string& pad, const char* formaat, int kwaliteit) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter schrijver(&buffer, formaat);
  if (kwaliteit >= 0) schrijver.setQuality(kwaliteit);
  if (beeld.isNull() || !schrijver.write(beeld)) return EINVAL;
  buffer.close();
  return klein_bestand_schrijven(pad, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QList<QByteArray> schrijfbare_beeldformaten() { return QImageWriter::supportedImageFormats(); }

namespace {

// A file Qt's writer opens when it begins to write, through the door.
class Deurbestand : public QFile {
 public:
  explicit Deurbestand(const std::string& pad) : QFile(QString::fromStdString(pad)), pad_(pad) {}
  using QFile::open;
  bool open(OpenMode modus) override {
    if (schrijfnaam_vrij(pad_) != 0) return false;
    const int fd = bestand_openen(pad_, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    if (QFile::open(fd, modus | QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
  }

 private:
  std::string pad_;
};

}  // namespace

std::unique_ptr<QIODevice> schrijfapparaat(const std::string& pad) { return std::make_unique<Deurbestand>(pad); }

}  // namespace platform
