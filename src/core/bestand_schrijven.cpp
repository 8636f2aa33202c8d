#include "core/bestand_schrijven.h"
#include "core/schrijffout.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/regel_sleutel.h"
#include "core/waarnemingsindex.h"
#include "platform/bestandsattributen.h"
#include "platform/bomen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

namespace Module1 {

std::string schrijffout_tekst(int fout) {
  const bool vol = fout == ENOSPC || fout == EDQUOT;
  const bool alleen_lezen = fout == EACCES || fout == EPERM || fout == EROFS;
  if (vol || alleen_lezen) {
    // A converter run on its own may not have read the messages yet.
    if (melding(411).empty() && platform::bestand_bestaat(programmabestand("meldingen.txt"))) meldingen_laden();
    const std::string& tekst = schermmelding(vol ? 411 : 457);
    if (!tekst.empty()) return tekst;
  }
  return std::strerror(fout);
}

namespace {

std::function<void(std::string_view)>& haak() {
  static std::function<void(std::string_view)> h;
  static const bool herstel = platform::herstel_aanmelden([] { h = nullptr; });
  (void)herstel;
  return h;
}
void stap(std::string_view naam) {
  if (haak()) haak()(naam);
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { sluiten(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& ander) noexcept : fd_(ander.fd_) { ander.fd_ = -1; }
  Fd& operator=(Fd&& ander) noexcept {
    if (this != &ander) {
      sluiten();
      fd_ = ander.fd_;
      ander.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  int sluiten() {
    int r = 0;
    if (fd_ >= 0) r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

bool schijf_vol(int fout) { return fout == ENOSPC || fout == EDQUOT; }

std::string fouttekst(int fout) { return schrijffout_tekst(fout); }

// Reads up to n bytes at offset; short at the end of the file.
std::optional<std::string> lees_op(int fd, int64_t off, size_t n) {
  std::string s(n, '\0');
  size_t gelezen = 0;
  while (gelezen < n) {
    const ssize_t r = ::pread(fd, s.data() + gelezen, n - gelezen, static_cast<off_t>(off + gelezen));
    if (r < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (r == 0) break;
    gelezen += static_cast<size_t>(r);
  }
  s.resize(gelezen);
  return s;
}

bool schrijf_deel(int fd, int64_t off, std::string_view data) {
  size_t klaar = 0;
  while (klaar < data.size()) {
    const ssize_t r = ::pwrite(fd, data.data() + klaar, data.size() - klaar, static_cast<off_t>(off + klaar));
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    klaar += static_cast<size_t>(r);
  }
  return true;
}

// Writes all of data at off. Under fault injection the write is split, so that a test can stop
// the program with half a line on disk.
bool schrijf_op(int fd, int64_t off, std::string_view data) {
  if (!haak() || data.size() < 2) return schrijf_deel(fd, off, data);
  const size_t helft = data.size() / 2;
  if (!schrijf_deel(fd, off, data.substr(0, helft))) return false;
  stap("half");
  return schrijf_deel(fd, off + static_cast<int64_t>(helft), data.substr(helft));
}

std::string map_van(const std::string& pad) {
  const size_t p = pad.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return pad.substr(0, p);
}

void map_synchroniseren(const std::string& pad) {
  Fd d(::open(map_van(pad).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.open()) ::fsync(d.get());
}

bool bestaat(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0;
}

// --- The lock of a file open for writing ------------------------------------------------------
// Two copies of the program on one file would each write at the size they read and share one
// journal. Whoever opens a file for writing holds an advisory lock on it for as long as it is
// open; every write and every recovery takes it too, for its own duration, unless this program
// holds it already.

struct Slot {
  dev_t dev = 0;
  ino_t ino = 0;
  Fd fd;
};

std::vector<Slot>& sloten() {
  static std::vector<Slot> v;
  static const bool herstel = platform::herstel_aanmelden([] { v.clear(); });
  (void)herstel;
  return v;
}

Slot* eigen_slot(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return nullptr;
  for (Slot& s : sloten())
    if (s.dev == st.st_dev && s.ino == st.st_ino) return &s;
  return nullptr;
}

enum class Slotuitkomst { vast, bezet, fout, geen_gewoon };

// Takes the lock on the file that `pad` names now, waiting at most `wachten`. A file replaced
// by a rename while we waited is locked anew under its name. What is no regular file (a pipe, a
// device) is opened without waiting for a writer and refused.
Slotuitkomst slot_nemen(const std::string& pad, Fd& uit, std::chrono::milliseconds wachten) {
  const auto einde = std::chrono::steady_clock::now() + wachten;
  while (true) {
    Fd f(::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!f.open()) return Slotuitkomst::fout;
    struct stat st {};
    if (::fstat(f.get(), &st) != 0) return Slotuitkomst::fout;
    if (!S_ISREG(st.st_mode)) return Slotuitkomst::geen_gewoon;
    if (::flock(f.get(), LOCK_EX | LOCK_NB) == 0) {
      struct stat a {}, b {};
      if (::fstat(f.get(), &a) == 0 && ::stat(pad.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
        uit = std::move(f);
        return Slotuitkomst::vast;
      }
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return Slotuitkomst::fout;
    if (std::chrono::steady_clock::now() >= einde) return Slotuitkomst::bezet;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// How long a write waits for another program's write to the same file to end.
constexpr std::chrono::milliseconds kSchrijfWachttijd{3000};

// The lock for one write: none when this program holds the file's lock already.
struct Schrijfslot {
  Fd fd;
  bool bezet = false;
  int fout = 0;
  bool geen_gewoon = false;  // the name is taken by no regular file
  explicit Schrijfslot(const std::string& pad, std::chrono::milliseconds wachten = kSchrijfWachttijd) {
    if (eigen_slot(pad)) return;
    const Slotuitkomst u = slot_nemen(pad, fd, wachten);
    if (u == Slotuitkomst::bezet) bezet = true;
    if (u == Slotuitkomst::fout) fout = errno;
    if (u == Slotuitkomst::geen_gewoon) geen_gewoon = true;
  }
  bool gekregen() const { return !bezet && fout == 0 && !geen_gewoon; }
};

// A target the user made read-only (no write bit for its owner), or a folder he may not write
// in, is refused by every writer alike, whoever runs the program: 0 or EACCES. The read-only mark
// this program sets on an inspection file it holds open is its own, and no refusal.
int alleen_lezen_fout(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0 && !eigen_slot(pad))
    return EACCES;
  const std::string map = map_van(pad);
  struct stat mst {};
  if (::stat(map.c_str(), &mst) == 0 && ((mst.st_mode & S_IWUSR) == 0 || ::access(map.c_str(), W_OK | X_OK) != 0))
    return EACCES;
  return 0;
}

constexpr int kElders = 522;  // another program writes the file; nothing was written
// What a refused or failed write says after its reason, and the reasons of its own: message
// numbers, in the user's language.
constexpr int kNietsGeschreven = 578;
constexpr int kNietGewijzigd = 579;
constexpr int kRegelNietGeschreven = 580;
constexpr int kRegelNietToegevoegd = 581;
constexpr int kRegelsNietToegevoegd = 582;
constexpr int kTekstNietToegevoegd = 583;
constexpr int kNietsGemarkeerd = 584;
constexpr int kOpPositie = 585;         // the position, then kNietMeerGelezen
constexpr int kNietMeerGelezen = 586;
constexpr int kPastNiet = 587;
constexpr int kGeenRegel = 588;
constexpr int kTweeRegels = 589;
constexpr int kRegeleinde = 590;
constexpr int kGeenSleutel = 591;

// Writes a whole file and flushes it; the file is made new.
bool nieuw_bestand_schrijven(const std::string& pad, std::string_view inhoud, unsigned modus, int* fout,
                             bool stappen = true) {
  Fd f(::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!f.open() || !(stappen ? schrijf_op(f.get(), 0, inhoud) : schrijf_deel(f.get(), 0, inhoud)) || ::fchmod(f.get(), modus & 07777) != 0 || ::fsync(f.get()) != 0) {
    *fout = errno;
    ::unlink(pad.c_str());
    return false;
  }
  if (f.sluiten() != 0) {
    *fout = errno;
    ::unlink(pad.c_str());
    return false;
  }
  return true;
}

// The journal of an in-place write or append: where, the file's size before, the bytes that stood
// there and the bytes that replace them. It is flushed before the file is touched and removed
// once the file is flushed.
struct Journaal {
  int64_t off = 0;
  int64_t oude_grootte = 0;
  std::string oud;
  std::string nieuw;
};
constexpr std::string_view kJournaalKop = "KVJ1 ";
constexpr std::string_view kJournaalEinde = "KVJ-EINDE\n";

std::string journaal_tekst(const Journaal& j) {
  std::string s(kJournaalKop);
  s += std::to_string(j.off) + " " + std::to_string(j.oude_grootte) + " " + std::to_string(j.oud.size()) + " " +
       std::to_string(j.nieuw.size()) + "\n";
  s += j.oud;
  s += j.nieuw;
  s += kJournaalEinde;
  return s;
}

// What a journal on disk turned out to be.
enum class JournaalStaat {
  heel,       // whole: its write can be checked against the file
  afgebroken, // cut short while it was recorded: the file was not touched yet
  onleesbaar, // anything else
};

// Reads the numbers of the journal's first line: four decimal numbers, one blank between them.
bool kop_lezen(std::string_view kop, int64_t (&getallen)[4]) {
  const char* p = kop.data();
  const char* eind = kop.data() + kop.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == eind || *p != ' ') return false;
      ++p;
    }
    if (p == eind || *p < '0' || *p > '9') return false;
    const auto r = std::from_chars(p, eind, getallen[i]);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
  }
  return p == eind;
}

std::pair<JournaalStaat, std::optional<Journaal>> journaal_lezen(const std::string& tekst) {
  const size_t eol = tekst.find('\n');
  if (eol == std::string::npos) {
    // Cut inside its first line.
    const bool begin = tekst.size() <= kJournaalKop.size() ? kJournaalKop.substr(0, tekst.size()) == tekst
                                                           : tekst.compare(0, kJournaalKop.size(), kJournaalKop) == 0;
    return {begin && tekst.size() < 128 ? JournaalStaat::afgebroken : JournaalStaat::onleesbaar, std::nullopt};
  }
  if (tekst.compare(0, kJournaalKop.size(), kJournaalKop) != 0) return {JournaalStaat::onleesbaar, std::nullopt};
  int64_t g[4] = {};
  if (!kop_lezen(std::string_view(tekst).substr(kJournaalKop.size(), eol - kJournaalKop.size()), g))
    return {JournaalStaat::onleesbaar, std::nullopt};
  const int64_t off = g[0], grootte = g[1], n_oud = g[2], n_nieuw = g[3];
  // Every size is at most the journal's own, so no sum below can overflow.
  const int64_t lengte = static_cast<int64_t>(tekst.size());
  if (n_nieuw <= 0 || n_oud > lengte || n_nieuw > lengte || off > std::numeric_limits<int64_t>::max() - n_nieuw)
    return {JournaalStaat::onleesbaar, std::nullopt};
  const size_t begin = eol + 1;
  const size_t verwacht = begin + static_cast<size_t>(n_oud) + static_cast<size_t>(n_nieuw) + kJournaalEinde.size();
  if (tekst.size() < verwacht) return {JournaalStaat::afgebroken, std::nullopt};
  if (tekst.size() != verwacht || tekst.compare(verwacht - kJournaalEinde.size(), kJournaalEinde.size(), kJournaalEinde) != 0)
    return {JournaalStaat::onleesbaar, std::nullopt};
  Journaal j;
  j.off = off;
  j.oude_grootte = grootte;
  j.oud = tekst.substr(begin, static_cast<size_t>(n_oud));
  j.nieuw = tekst.substr(begin + static_cast<size_t>(n_oud), static_cast<size_t>(n_nieuw));
  return {JournaalStaat::heel, j};
}

// Records the journal; 0 or the error. Where the journal cannot be made for another reason
// than a full disk (a folder we may not write in) the write goes ahead without it, as one
// flushed write.
int journaal_vastleggen(const std::string& pad, const Journaal& j) {
  int fout = 0;
  if (!nieuw_bestand_schrijven(journaal_naam(pad), journaal_tekst(j), 0600, &fout, false)) return fout == 0 ? EIO : fout;
  map_synchroniseren(pad);
  return 0;
}

void journaal_verwijderen(const std::string& pad) {
  if (::unlink(journaal_naam(pad).c_str()) == 0) map_synchroniseren(pad);
}

// Lifts the read-only mark for one write and puts the permission bits back afterwards, unless
// the attributes are not handled (CD or DVD, `geen_schrijfbewerkingen`).
class Attribuutronde {
 public:
  explicit Attribuutronde(const std::string& pad) : pad_(pad) {
    if (!attribuutbeheer(pad_)) return;
    modus_ = platform::bestandsmodus(pad_);
    if (modus_) platform::bestandsmodus_instellen(pad_, *modus_ | S_IWUSR);
    stap("opgeheven");
  }
  ~Attribuutronde() {
    if (modus_ && attribuutbeheer(pad_)) platform::bestandsmodus_instellen(pad_, *modus_);
  }
  Attribuutronde(const Attribuutronde&) = delete;
  Attribuutronde& operator=(const Attribuutronde&) = delete;

 private:
  std::string pad_;
  std::optional<unsigned> modus_;
};

thread_local int stille_meldingen = 0;

SchrijfUitkomst melden(SchrijfStatus status, const std::string& tekst) {
  SchrijfUitkomst u;
  u.status = status;
  u.melding = tekst;
  if (stille_meldingen == 0) platform::MsgBox(tekst, platform::vbOKOnly | platform::vbExclamation);
  return u;
}

SchrijfUitkomst weigeren(SchrijfStatus status, const std::string& pad, const std::string& reden) {
  return melden(status, platform::pad_als_tekst(pad) + ": " + reden);
}

// The checks before any write: the file must exist, and lie neither on a CD or DVD nor be
// compressed.
// A file on a CD or DVD is refused by every writer, whatever command asks.
// The drive type of an inspection file is kept in `schijftype_bestand`.
std::optional<SchrijfUitkomst> cd_weigeren(const std::string& pad, bool inspectiebestand = true) {
  const int type = platform::schijf_gegevens(pad).type;
  if (inspectiebestand) state().schijftype_bestand = type;
  if (type == platform::schijf_cdrom) return melden(SchrijfStatus::cd_dvd, schermmelding(kCdDvdMelding));
  return std::nullopt;
}

// Copies made at an opening whose flush waits for the first write to an inspection file: until
// then the file they copy is unchanged on disk and the copy is not yet needed, so an opening does
// not wait for the disk. A copy removed or replaced since is no longer ours to flush.
struct OpenKopie {
  std::string pad;
  dev_t apparaat;
  ino_t inode;
};
std::vector<OpenKopie>& open_kopieen() {
  static std::vector<OpenKopie> v;
  static const bool herstel = platform::herstel_aanmelden([] { v.clear(); });
  (void)herstel;
  return v;
}

void kopie_laten_landen();

void kopie_zonder_naam_vastleggen();

void kopieen_vastleggen() {
  kopie_laten_landen();
  kopie_zonder_naam_vastleggen();
  if (open_kopieen().empty()) return;
  const std::vector<OpenKopie> wachtend = std::move(open_kopieen());
  open_kopieen().clear();
  for (const auto& k : wachtend) {
    Fd f(::open(k.pad.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!f.open() || ::fstat(f.get(), &st) != 0 || st.st_dev != k.apparaat || st.st_ino != k.inode) continue;
    stap("kopie vastgelegd");
    if (::fsync(f.get()) != 0) {
      const int fout = errno;
      ::unlink(k.pad.c_str());
      melden(SchrijfStatus::schrijffout, schermmelding(kKopieMelding) + platform::pad_als_tekst(k.pad) + ": " + fouttekst(fout));
    }
  }
}

// Set once the program has let its files go at its end.
bool& beeindigd() {
  static bool b = false;
  static const bool herstel = platform::herstel_aanmelden([] { b = false; });
  (void)herstel;
  return b;
}

std::optional<SchrijfUitkomst> vooraf_weigeren(const std::string& pad) {
  if (beeindigd()) {
    SchrijfUitkomst u;
    u.status = SchrijfStatus::schrijffout;
    return u;
  }
  kopieen_vastleggen();
  if (!bestaat(pad)) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(ENOENT) + schermmelding(kNietsGeschreven));
  if (auto w = cd_weigeren(pad)) return w;
  if (platform::gecomprimeerd(pad)) return melden(SchrijfStatus::gecomprimeerd, schermmelding(kGecomprimeerdMelding));
  return std::nullopt;
}

bool bevat_regeleinde(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view tag_van(std::string_view regel) {
  const size_t p = regel.find('|');
  return regel.substr(1, p == std::string_view::npos ? std::string_view::npos : p - 1);
}

// The line copy of a node's key without the "|" + ItemId that the file reader puts after it.
std::optional<std::string_view> regelkopie(std::string_view rest, size_t lengte) {
  if (rest.size() < lengte) return std::nullopt;
  if (rest.size() > lengte) {
    const std::string_view staart = rest.substr(lengte);
    if (staart.size() < 2 || staart[0] != '|' || staart.find_first_not_of("0123456789", 1) != std::string_view::npos)
      return std::nullopt;
  }
  return rest.substr(0, lengte);
}

// Writes `data` at `off` of an open file with its journal, flushed; undoes it on failure.
// Returns 0 or the error number.
int vastgelegd_schrijven(const std::string& pad, int fd, const Journaal& j) {
  const int journaalfout = journaal_vastleggen(pad, j);
  // Without room for the journal there is none for a safe write either.
  if (schijf_vol(journaalfout)) return journaalfout;
  const bool met_journaal = journaalfout == 0;
  stap("journaal");
  int fout = 0;
  if (!schrijf_op(fd, j.off, j.nieuw)) fout = errno;
  stap("geschreven");
  if (fout == 0 && ::fsync(fd) != 0) fout = errno;
  if (fout != 0) {
    // Put back what stood there, so that the file is as it was.
    if (j.oud.empty()) {
      if (::ftruncate(fd, static_cast<off_t>(j.oude_grootte)) != 0) return fout;
    } else if (!schrijf_deel(fd, j.off, j.oud)) {
      return fout;
    }
    if (::fsync(fd) != 0) return fout;
  }
  stap("gesynchroniseerd");
  if (met_journaal) journaal_verwijderen(pad);
  stap("klaar");
  return fout;
}

using Weigering = std::optional<std::pair<SchrijfStatus, std::string>>;

Weigering slot_weigering(const Schrijfslot& slot) {
  if (slot.bezet) return std::pair{SchrijfStatus::schrijffout, schermmelding(kElders)};
  if (slot.fout != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(slot.fout) + schermmelding(kNietsGeschreven)};
  if (slot.geen_gewoon) return std::pair{SchrijfStatus::schrijffout, schermmelding(kGeenGewoonDoel) + schermmelding(kNietsGeschreven)};
  return std::nullopt;
}

// Records and writes the journal's bytes over the open file and closes it.
Weigering journaal_schrijven_en_sluiten(const std::string& pad, Fd& f, const Journaal& j, const std::string& niet_gedaan) {
  int fout = vastgelegd_schrijven(pad, f.get(), j);
  if (fout == 0 && f.sluiten() != 0) fout = errno;
  if (fout != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(fout) + niet_gedaan};
  return std::nullopt;
}

// The outcome of a line write: shown when refused, else the line's position and key.
SchrijfUitkomst uitkomst(const Weigering& weigering, const std::string& pad, int64_t positie, std::string_view regel) {
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = positie;
  u.cel = regel_sleutel(pad, positie, regel);
  return u;
}

}  // namespace

std::string journaal_naam(const std::string& pad) { return pad + ".journaal"; }
std::string vervangbestand_naam(const std::string& pad) { return pad + ".nieuw"; }

void schrijfstap_instellen(std::function<void(std::string_view)> h) { haak() = std::move(h); }

namespace {

// Runs `schrijf` on the file opened for writing under its lock, with its attributes lifted for the
// write; the file's state is read after the lock is held.
template <class F>
Weigering onder_slot_schrijven(const std::string& pad, F&& schrijf) {
  const Schrijfslot slot(pad);
  if (auto w = slot_weigering(slot)) return w;
  Attribuutronde ronde(pad);
  Fd f(::open(pad.c_str(), O_RDWR | O_CLOEXEC));
  struct stat st {};
  if (!f.open() || ::fstat(f.get(), &st) != 0)
    return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  return schrijf(f, st);
}

// The in-place write of both line writers: the n bytes read at the position (with the byte after
// them, when there is one) must pass `zelfde`; then `nieuwe_regel` goes over them, journalled and
// flushed.
Weigering ter_plaatse_schrijven(const std::string& pad, int64_t positie, size_t n, std::string_view nieuwe_regel,
                                bool attributen, const std::function<bool(const std::string&)>& zelfde) {
  const int64_t off = positie - 1;
  const Schrijfslot slot(pad);
  if (auto w = slot_weigering(slot)) return w;
  std::optional<Attribuutronde> ronde;
  if (attributen) ronde.emplace(pad);
  Fd f(::open(pad.c_str(), O_RDWR | O_CLOEXEC));
  if (!f.open()) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  const auto op_schijf = lees_op(f.get(), off, n + 1);
  if (!op_schijf) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  if (!zelfde(*op_schijf))
    return std::pair{SchrijfStatus::regel_wijkt_af, schermmelding(kOpPositie) + std::to_string(positie) +
                                                         schermmelding(kNietMeerGelezen) + schermmelding(kNietsGeschreven)};
  struct stat st {};
  if (::fstat(f.get(), &st) != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  Journaal j;
  j.off = off;
  j.oude_grootte = st.st_size;
  j.oud = op_schijf->substr(0, n);
  j.nieuw = std::string(nieuwe_regel);
  return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kRegelNietGeschreven));
}

// The lines of `pad` after `positie` moved by `verschuiving` bytes: every key into them, in every
// tree, and the positions of the current pipe and manhole, move with them.
void regelposities_verschuiven(const std::string& pad, int64_t positie, int64_t verschuiving);

// A line of another length than the one it replaces: through a whole-file rewrite (below).
SchrijfUitkomst regel_vervangen(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                std::string_view nieuwe_regel);

SchrijfUitkomst past_niet(const std::string& pad) {
  return weigeren(SchrijfStatus::ongeldige_regel, pad,
                  schermmelding(kPastNiet) + schermmelding(kNietsGeschreven));
}

}  // namespace

SchrijfUitkomst regel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                   std::string_view nieuwe_regel) {
  if (positie < 1 || oude_regel.empty() || nieuwe_regel.empty() || bevat_regeleinde(nieuwe_regel) ||
      !is_markering(nieuwe_regel[0]) || tag_van(nieuwe_regel) != tag_van(oude_regel))
    return past_niet(pad);
  if (nieuwe_regel.size() != oude_regel.size()) return regel_vervangen(pad, positie, oude_regel, nieuwe_regel);
  if (auto w = vooraf_weigeren(pad)) return *w;
  const size_t n = oude_regel.size();
  // The attributes are put back before anything is shown.
  const Weigering weigering = ter_plaatse_schrijven(pad, positie, n, nieuwe_regel, true, [&](const std::string& s) {
    return s.size() >= n && is_markering(s[0]) && std::string_view(s).substr(1, n - 1) == oude_regel.substr(1) &&
           (s.size() == n || s[n] == '\r');
  });
  SchrijfUitkomst u = uitkomst(weigering, pad, positie, nieuwe_regel);
  if (u.gelukt()) waarnemingsindex_herschreven(pad, positie, oude_regel, nieuwe_regel);
  return u;
}

SchrijfUitkomst bestandsregel_herschrijven(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                           std::string_view nieuwe_regel) {
  if (positie < 1 || oude_regel.empty() || nieuwe_regel.size() != oude_regel.size() || bevat_regeleinde(nieuwe_regel))
    return past_niet(pad);
  if (!bestaat(pad)) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(ENOENT) + schermmelding(kNietsGeschreven));
  if (auto w = cd_weigeren(pad, false)) return *w;
  const size_t n = oude_regel.size();
  const Weigering weigering = ter_plaatse_schrijven(pad, positie, n, nieuwe_regel, false, [&](const std::string& s) {
    return s.size() >= n && std::string_view(s).substr(0, n) == oude_regel && (s.size() == n || s[n] == '\r' || s[n] == '\n');
  });
  SchrijfUitkomst u = uitkomst(weigering, pad, positie, nieuwe_regel);
  if (u.gelukt()) waarnemingsindex_herschreven(pad, positie, oude_regel, nieuwe_regel);
  return u;
}

namespace {
// The node's line copy as long as the line on disk at its position: the cell may carry the
// "|" + ItemId that the file reader puts after the line, which is no part of it.
std::string_view regelkopie_op_schijf(int fd, const SleutelDelen& d) {
  std::string_view rest = d.rest;
  if (fd >= 0 && d.positie >= 1) {
    if (const auto s = lees_op(fd, d.positie - 1, rest.size() + 1)) {
      const size_t cr = s->find('\r');
      const size_t l = cr == std::string::npos ? s->size() : cr;
      if (l < rest.size() && regelkopie(rest, l)) return rest.substr(0, l);
    }
  }
  return rest;
}
}  // namespace

SchrijfUitkomst knoop_regel_herschrijven(std::string_view cel, std::string_view nieuwe_regel) {
  const auto d = regel_sleutel_lezen(cel);
  if (!d || d->rest.empty()) return past_niet(d ? d->pad : std::string());
  Fd f(::open(d->pad.c_str(), O_RDONLY | O_CLOEXEC));
  const std::string oud(regelkopie_op_schijf(f.get(), *d));
  f.sluiten();
  return regel_herschrijven(d->pad, d->positie, oud, nieuwe_regel);
}

SchrijfUitkomst knoop_regel_markeren(std::string_view cel, char teken) {
  const auto d = regel_sleutel_lezen(cel);
  if (!d || d->rest.empty() || !is_markering(teken))
    return weigeren(SchrijfStatus::ongeldige_regel, d ? d->pad : std::string(), schermmelding(kGeenRegel));
  Fd f(::open(d->pad.c_str(), O_RDONLY | O_CLOEXEC));
  const std::string oud(regelkopie_op_schijf(f.get(), *d));
  f.sluiten();
  return regel_herschrijven(d->pad, d->positie, oud, met_markering(oud, teken));
}

SchrijfUitkomst knoop_regels_markeren(const std::vector<std::string>& cellen, char teken) {
  std::vector<SleutelDelen> delen;
  for (const auto& cel : cellen) {
    auto d = regel_sleutel_lezen(cel);
    if (!d || d->rest.empty() || d->positie < 1 || !is_markering(teken) || (!delen.empty() && d->pad != delen[0].pad))
      return weigeren(SchrijfStatus::ongeldige_regel, d ? d->pad : std::string(), schermmelding(kGeenRegel) + schermmelding(kNietsGeschreven));
    delen.push_back(std::move(*d));
  }
  if (delen.empty()) return weigeren(SchrijfStatus::ongeldige_regel, std::string(), schermmelding(kGeenRegel));
  const std::string pad = delen[0].pad;
  if (auto w = vooraf_weigeren(pad)) return *w;

  std::vector<std::pair<int64_t, std::string>> regels;
  // Under the lock no other copy of the program writes between the check and the marks.
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    // Each line's place and copy, in file order; a line named twice is marked once.
    for (const auto& d : delen) regels.emplace_back(d.positie - 1, std::string(regelkopie_op_schijf(f.get(), d)));
    std::sort(regels.begin(), regels.end());
    regels.erase(std::unique(regels.begin(), regels.end()), regels.end());
    for (size_t i = 1; i < regels.size(); ++i)
      if (regels[i].first < regels[i - 1].first + static_cast<int64_t>(regels[i - 1].second.size()) + 1)
        return std::pair{SchrijfStatus::ongeldige_regel, schermmelding(kTweeRegels) + schermmelding(kNietsGeschreven)};
    // The marks are one range of the file, recorded and written as one.
    const int64_t begin = regels.front().first;
    const int64_t eind = regels.back().first + static_cast<int64_t>(regels.back().second.size());
    const auto bereik = lees_op(f.get(), begin, static_cast<size_t>(eind - begin) + 1);
    if (!bereik) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    Journaal j;
    j.off = begin;
    j.oude_grootte = st.st_size;
    j.oud = bereik->substr(0, std::min(bereik->size(), static_cast<size_t>(eind - begin)));
    j.nieuw = j.oud;
    for (const auto& [off, kopie] : regels) {
      const size_t p = static_cast<size_t>(off - begin);
      const size_t n = kopie.size();
      const bool zelfde = bereik->size() >= p + n && is_markering((*bereik)[p]) &&
                          std::string_view(*bereik).substr(p + 1, n - 1) == std::string_view(kopie).substr(1) &&
                          (bereik->size() == p + n || (*bereik)[p + n] == '\r');
      if (!zelfde)
        return std::pair{SchrijfStatus::regel_wijkt_af, schermmelding(kOpPositie) + std::to_string(off + 1) +
                                                             schermmelding(kNietMeerGelezen) + schermmelding(kNietsGeschreven)};
      j.nieuw[p] = teken;
    }
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kNietsGemarkeerd));
  });
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  for (const auto& [off, kopie] : regels) waarnemingsindex_herschreven(pad, off + 1, kopie, met_markering(kopie, teken));
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = delen[0].positie;
  return u;
}

namespace {

// Appends the lines, each followed by CR LF, in one recorded write, after a CR LF of its own
// where the file lacks one; the position is that of the first line.
SchrijfUitkomst toevoegen(const std::string& pad, const std::vector<std::string_view>& regels) {
  for (std::string_view regel : regels)
    if (bevat_regeleinde(regel))
      return weigeren(SchrijfStatus::ongeldige_regel, pad, schermmelding(kRegeleinde) + schermmelding(kNietsGeschreven));
  if (auto w = vooraf_weigeren(pad)) return *w;

  int64_t positie = 0;
  // Under the lock the size read is the file's end: no other writer adds to it meanwhile.
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    const int64_t grootte = st.st_size;
    // The last line keeps its last byte: a missing line end is added after it, never over it.
    std::string voor;
    if (grootte > 0) {
      const auto staart = lees_op(f.get(), grootte >= 2 ? grootte - 2 : 0, grootte >= 2 ? 2 : 1);
      if (!staart || staart->empty())
        return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
      if (staart->back() == '\r')
        voor = "\n";
      else if (*staart != "\r\n")
        voor = "\r\n";
    }
    Journaal j;
    j.off = grootte;
    j.oude_grootte = grootte;
    j.nieuw = voor;
    for (std::string_view regel : regels) j.nieuw += std::string(regel) + "\r\n";
    positie = grootte + static_cast<int64_t>(voor.size()) + 1;
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(regels.size() == 1 ? kRegelNietToegevoegd : kRegelsNietToegevoegd));
  });
  return uitkomst(weigering, pad, positie, regels.empty() ? std::string_view{} : regels.front());
}

}  // namespace

SchrijfUitkomst regel_toevoegen(const std::string& pad, std::string_view regel) {
  SchrijfUitkomst u = toevoegen(pad, {regel});
  if (u.gelukt()) waarnemingsindex_toegevoegd(pad, u.positie, regel);
  return u;
}

SchrijfUitkomst regels_toevoegen(const std::string& pad, const std::vector<std::string>& regels) {
  if (regels.empty()) {
    SchrijfUitkomst u;
    u.status = SchrijfStatus::geschreven;
    return u;
  }
  SchrijfUitkomst u = toevoegen(pad, std::vector<std::string_view>(regels.begin(), regels.end()));
  if (u.gelukt()) waarnemingsindex_vervallen(pad);
  return u;
}

SchrijfUitkomst tekst_toevoegen(const std::string& pad, std::string_view tekst) {
  if (auto w = cd_weigeren(pad, false)) return *w;
  if (!bestaat(pad)) {
    SchrijfUitkomst u = bestand_nieuw_aanmaken(pad);
    if (!u.gelukt()) return u;
  }
  if (platform::gecomprimeerd(pad)) return melden(SchrijfStatus::gecomprimeerd, schermmelding(kGecomprimeerdMelding));
  const Weigering weigering = onder_slot_schrijven(pad, [&](Fd& f, const struct stat& st) -> Weigering {
    Journaal j;
    j.off = st.st_size;
    j.oude_grootte = st.st_size;
    j.nieuw = tekst;
    return journaal_schrijven_en_sluiten(pad, f, j, schermmelding(kTekstNietToegevoegd));
  });
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  return u;
}

SchrijfUitkomst bestand_nieuw_aanmaken(const std::string& pad) {
  if (auto w = cd_weigeren(pad, false)) return *w;
  // Never opens an existing file for writing: a file made in the meantime by another is kept.
  const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno != EEXIST) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(errno) + schermmelding(kNietsGeschreven));
  if (fd >= 0) {
    const int fout = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (fout != 0) return weigeren(SchrijfStatus::schrijffout, pad, fouttekst(fout) + schermmelding(kNietsGeschreven));
  }
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  return u;
}

SchrijfUitkomst knoop_regel_toevoegen(std::string_view ouder_cel, std::string_view regel) {
  const auto d = regel_sleutel_lezen(ouder_cel);
  if (!d || d->pad.empty())
    return weigeren(SchrijfStatus::ongeldige_regel, std::string(), schermmelding(kGeenSleutel) + schermmelding(kNietsGeschreven));
  return regel_toevoegen(d->pad, regel);
}

namespace {

// A new file that takes its name only once it is whole: made without a name where the file
// system allows it, so that a program that dies while it writes leaves nothing behind, else under
// a hidden name beside its own. Dropped unnamed, nothing of it stays.
class Naamloos {
 public:
  Naamloos() = default;
  Naamloos(const Naamloos&) = delete;
  Naamloos& operator=(const Naamloos&) = delete;
  ~Naamloos() { weggooien(); }

  // Opened for writing, with `vlaggen` (O_DIRECT) where the file system takes them; false (errno
  // set) when it cannot be made at all.
  bool openen(const std::string& doel, int vlaggen) {
    weggooien();
    doel_ = doel;
    // A name that stands for no regular file (a link to a device) is written as it stands: no
    // whole file could take its place.
    if (struct stat st {}; ::stat(doel.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      fd_ = ::open(doel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      ter_plaatse_ = fd_ >= 0;
      return ter_plaatse_;
    }
    for (const int v : {vlaggen, 0}) {
      fd_ = ::open(map_van(doel).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC | v, 0600);
      if (fd_ >= 0) return true;
    }
    tijdelijk_ = verborgen_naam();
    for (const int v : {vlaggen, 0}) {
      fd_ = ::open(tijdelijk_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | v, 0600);
      if (fd_ >= 0) return true;
    }
    const int fout = errno;
    tijdelijk_.clear();
    errno = fout;
    return false;
  }
  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  bool ter_plaatse() const { return ter_plaatse_; }
  // Gives the whole file its name, over a file of that name, and closes it: 0 or an error number.
  int benoemen() {
    if (fd_ < 0) return EBADF;
    if (ter_plaatse_) return sluiten();
    if (tijdelijk_.empty()) {
      const std::string eigen = "/proc/self/fd/" + std::to_string(fd_);
      if (::linkat(AT_FDCWD, eigen.c_str(), AT_FDCWD, doel_.c_str(), AT_SYMLINK_FOLLOW) == 0) return sluiten();
      if (errno != EEXIST) return errno;
      // A file of that name is replaced as a whole, by a rename.
      tijdelijk_ = verborgen_naam();
      ::unlink(tijdelijk_.c_str());
      if (::linkat(AT_FDCWD, eigen.c_str(), AT_FDCWD, tijdelijk_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int fout = errno;
        tijdelijk_.clear();
        return fout;
      }
    }
    if (::rename(tijdelijk_.c_str(), doel_.c_str()) != 0) return errno;
    tijdelijk_.clear();
    return sluiten();
  }
  void weggooien() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tijdelijk_.empty()) ::unlink(tijdelijk_.c_str());
    tijdelijk_.clear();
    ter_plaatse_ = false;
  }

 private:
  int sluiten() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 ? 0 : errno;
  }
  std::string verborgen_naam() const {
    const size_t p = doel_.find_last_of('/');
    return p == std::string::npos ? "." + doel_ + ".deel" : doel_.substr(0, p + 1) + "." + doel_.substr(p + 1) + ".deel";
  }
  int fd_ = -1;
  std::string doel_;
  std::string tijdelijk_;  // the hidden name while it has one; empty while it has none
  bool ter_plaatse_ = false;
};

struct Kopieuitkomst {
  int fout = 0;  // 0, or the error number of the step that failed
  dev_t apparaat = 0;
  ino_t inode = 0;
  // A copy that is whole but waits for its name (given by the opening that made it).
  std::unique_ptr<Naamloos> zonder_naam = nullptr;
};

// Copies `bron` to a new file `doel`, flushed unless `uitstellen`. It touches nothing of the
// program's own state, so that it may run beside the program. The copy has its name only once it
// is whole; without `benoemen` it waits for it in the outcome.
Kopieuitkomst kopie_maken(const std::string& bron, const std::string& doel, bool uitstellen, bool benoemen = true) {
  Fd f(::open(bron.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!f.open() || ::fstat(f.get(), &st) != 0) return {errno};
  if (!S_ISREG(st.st_mode)) return {EINVAL};
  // The kernel copies page by page: a large file never passes through a buffer of ours. A file
  // system that cannot copy so takes the plain read and write.
  auto nieuw = std::make_unique<Naamloos>();
  if (!nieuw->openen(doel, 0)) return {errno};
  // What could not be written whole leaves nothing under the name (a name written as it stood
  // goes).
  const auto mislukt = [&nieuw, &doel](int nummer) {
    if (nieuw->ter_plaatse()) ::unlink(doel.c_str());
    return Kopieuitkomst{nummer};
  };
  const int d = nieuw->fd();
  const auto grootte = static_cast<size_t>(st.st_size);
  size_t klaar = 0;
  bool kernel = true;
  while (klaar < grootte) {
    if (kernel) {
      const ssize_t r = ::copy_file_range(f.get(), nullptr, d, nullptr, grootte - klaar, 0);
      if (r > 0) {
        klaar += static_cast<size_t>(r);
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      // A source that ends early (it shrank while copied) or a refusal by the file system: the
      // rest by hand, which also tells a short file from a refusal.
      if (r < 0 && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return mislukt(errno);
      kernel = false;
    }
    const auto deel = lees_op(f.get(), static_cast<int64_t>(klaar), std::min<size_t>(grootte - klaar, size_t{1} << 20));
    if (!deel) return mislukt(errno);
    if (deel->empty()) return mislukt(EIO);  // the source is shorter than it was
    if (!schrijf_deel(d, static_cast<int64_t>(klaar), *deel)) return mislukt(errno);
    klaar += deel->size();
  }
  // A copy that could not be written whole never has the name: half a copy is no copy.
  struct stat dst {};
  if (::fchmod(d, (st.st_mode & 07777) | S_IWUSR) != 0 || ::fstat(d, &dst) != 0) return mislukt(errno);
  if (!uitstellen && ::fsync(d) != 0) return mislukt(errno);
  if (!benoemen) return {0, dst.st_dev, dst.st_ino, std::move(nieuw)};
  if (const int fout = nieuw->benoemen()) return mislukt(fout);
  return {0, dst.st_dev, dst.st_ino, nullptr};
}

}  // namespace

namespace {

// Makes the new content of a whole-file rewrite from the file as it stands under the lock (its
// real path given), or refuses.
using Inhoudmaker = std::function<Weigering(const std::string& pad, std::string& inhoud)>;

// The whole-file rewrite of bestand_vervangen; with `maken` the content is made under the lock.
SchrijfUitkomst vervangen(const std::string& gegeven_pad, std::string_view gegeven, const std::string& backup,
                          const Inhoudmaker& maken) {
  if (auto w = vooraf_weigeren(gegeven_pad)) return *w;
  // A symbolic link is followed: its target is written anew in its own folder, and every name
  // of the file keeps seeing one content.
  std::string pad = gegeven_pad;
  if (char* echt = ::realpath(gegeven_pad.c_str(), nullptr)) {
    pad = echt;
    std::free(echt);
  }
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0)
    return weigeren(SchrijfStatus::schrijffout, gegeven_pad, fouttekst(errno) + schermmelding(kNietsGeschreven));
  const unsigned modus = st.st_mode & 07777;

  const Weigering weigering = [&]() -> Weigering {
    const Schrijfslot slot(pad);
    if (auto w = slot_weigering(slot)) return w;
    // A new file left by a killed run of this writer goes first.
    ::unlink(vervangbestand_naam(pad).c_str());
    if (const int f = alleen_lezen_fout(pad)) return std::pair{SchrijfStatus::schrijffout, fouttekst(f) + schermmelding(kNietsGeschreven)};
    // The file must be one the user may write, as for a write in place: a file of another user
    // is not replaced only because its folder may be written.
    {
      Attribuutronde ronde(pad);
      Fd proef(::open(pad.c_str(), O_WRONLY | O_CLOEXEC));
      if (!proef.open()) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    }
    std::string gemaakt;
    std::string_view inhoud = gegeven;
    if (maken) {
      if (auto w = maken(pad, gemaakt)) return w;
      inhoud = gemaakt;
    }
    int fout = 0;
    if (!backup.empty()) {
      // The old bytes go to the backup by the kernel's copy: the file never passes through memory.
      const std::string tijdelijk = vervangbestand_naam(backup);
      fout = kopie_maken(pad, tijdelijk, false).fout;
      if (fout != 0 || (::rename(tijdelijk.c_str(), backup.c_str()) != 0 && (fout = errno, ::unlink(tijdelijk.c_str()), true)))
        return std::pair{SchrijfStatus::schrijffout, backup + ": " + fouttekst(fout) + schermmelding(kNietsGeschreven)};
      map_synchroniseren(backup);
      stap("backup");
    }

    const std::string nieuw = vervangbestand_naam(pad);
    if (!nieuw_bestand_schrijven(nieuw, inhoud, modus, &fout))
      return std::pair{SchrijfStatus::schrijffout, fouttekst(fout) + schermmelding(kNietGewijzigd)};
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      // Keep the owner of the file where we may (the program running as another user).
      if (::chown(nieuw.c_str(), st.st_uid, st.st_gid) != 0) {
      }
    }
    // A lock this program holds on the file moves to the new file before it takes the name.
    Slot* eigen = eigen_slot(pad);
    Fd nieuw_slot;
    if (eigen) {
      nieuw_slot = Fd(::open(nieuw.c_str(), O_RDONLY | O_CLOEXEC));
      if (nieuw_slot.open()) ::flock(nieuw_slot.get(), LOCK_EX | LOCK_NB);
    }
    stap("nieuw");
    if (::rename(nieuw.c_str(), pad.c_str()) != 0) {
      fout = errno;
      ::unlink(nieuw.c_str());
      return std::pair{SchrijfStatus::schrijffout, fouttekst(fout) + schermmelding(kNietGewijzigd)};
    }
    struct stat nst {};
    if (eigen && nieuw_slot.open() && ::fstat(nieuw_slot.get(), &nst) == 0) {
      eigen->fd = std::move(nieuw_slot);
      eigen->dev = nst.st_dev;
      eigen->ino = nst.st_ino;
    }
    map_synchroniseren(pad);
    waarnemingsindex_vervallen(pad);
    stap("hernoemd");
    return std::nullopt;
  }();
  if (weigering) return weigeren(weigering->first, gegeven_pad, weigering->second);
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = 1;
  return u;
}

// A line whose new length differs from the old one cannot go in place without moving every line
// after it: the file is written anew with that line replaced, once the bytes at the position are
// found to be the line the caller read there (any mark, then a line end or the end of the file).
SchrijfUitkomst regel_vervangen(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                std::string_view nieuwe_regel) {
  const size_t n = oude_regel.size();
  const size_t off = static_cast<size_t>(positie - 1);
  const SchrijfUitkomst heel = vervangen(pad, {}, {}, [&](const std::string& echt, std::string& inhoud) -> Weigering {
    Fd f(::open(echt.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!f.open() || ::fstat(f.get(), &st) != 0)
      return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    auto oud = lees_op(f.get(), 0, static_cast<size_t>(st.st_size));
    if (!oud) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    inhoud = std::move(*oud);
    const bool zelfde = off + n <= inhoud.size() && is_markering(inhoud[off]) &&
                        std::string_view(inhoud).substr(off + 1, n - 1) == oude_regel.substr(1) &&
                        (off + n == inhoud.size() || inhoud[off + n] == '\r');
    if (!zelfde)
      return std::pair{SchrijfStatus::regel_wijkt_af, schermmelding(kOpPositie) + std::to_string(positie) +
                                                          schermmelding(kNietMeerGelezen) + schermmelding(kNietsGeschreven)};
    inhoud.replace(off, n, nieuwe_regel);
    return std::nullopt;
  });
  if (!heel.gelukt()) return heel;
  regelposities_verschuiven(pad, positie, static_cast<int64_t>(nieuwe_regel.size()) - static_cast<int64_t>(n));
  return uitkomst(std::nullopt, pad, positie, nieuwe_regel);
}

void regelposities_verschuiven(const std::string& pad, int64_t positie, int64_t verschuiving) {
  if (verschuiving == 0) return;
  // Keys name their file by its path right-aligned in the key's first part, however long.
  const std::string kop = regel_sleutel_pad(pad);
  const auto verschoven = [&](const std::string& cel) -> std::optional<std::string> {
    if (cel.size() <= kSleutelLengte || cel.compare(0, kSleutelPadBreedte, kop) != 0) return std::nullopt;
    const auto d = regel_sleutel_lezen(cel);
    if (!d || d->positie <= positie) return std::nullopt;
    return regel_sleutel(pad, d->positie + verschuiving, d->rest);
  };
  const std::function<void(platform::Knoop&)> rij = [&](platform::Knoop& k) {
    // A row that shares its file's part of the key keeps sharing it: only its own rest changes.
    if (const std::string* begin = k.Cel1000Begin()) {
      const std::string& rest = k.Cel1000Rest();
      const int64_t p = sleutelrest_positie(rest);
      if (*begin == kop && rest.size() > kSleutelPositieBreedte && p > positie)
        k.SetCell1000(begin, regel_sleutel_rest(p + verschuiving, std::string_view(rest).substr(kSleutelPositieBreedte)));
    } else if (auto cel = verschoven(k.Cel1000Rest())) {
      k.SetCell(1000, std::move(*cel));
    }
    for (int i = 0; i < k.Count(); ++i) rij(*k.Item(i));
  };
  platform::bomen_doorlopen([&](platform::Boom& boom) {
    for (int i = 0; i < boom.TopCount(); ++i) rij(*boom.Top(i));
  });
  auto& s = state();
  if (auto cel = verschoven(s.laatste_de_gegevens)) s.laatste_de_gegevens = std::move(*cel);
  if (s.huidig_inspectiebestand == pad) {
    auto& r = records();
    if (r.riool_positie > positie) r.riool_positie += verschuiving;
    if (r.put_positie > positie) r.put_positie += verschuiving;
  }
}

}  // namespace

SchrijfUitkomst bestand_vervangen(const std::string& gegeven_pad, std::string_view inhoud, const std::string& backup) {
  return vervangen(gegeven_pad, inhoud, backup, {});
}

SchrijfUitkomst bestand_aanmaken_of_vervangen(const std::string& pad, std::string_view inhoud) {
  Bestandsopbouw opbouw(pad);
  opbouw.toevoegen(inhoud);
  return opbouw.afronden();
}

namespace {
// The parts gather to this size before they are written; a larger part goes on as it is.
constexpr size_t kOpbouwbuffer = 256 * 1024;
// An old file this large is let go of beside the program once the new one has its name.
constexpr off_t kGrootOudBestand = 16 << 20;
}  // namespace

Bestandsopbouw::Bestandsopbouw(std::string pad, int64_t stap)
    : pad_(std::move(pad)), nieuw_(vervangbestand_naam(pad_)), stap_(stap) {
  if (platform::schijf_gegevens(pad_).type == platform::schijf_cdrom) {
    cd_ = true;
    return;
  }
  // A new file left by a killed run of this writer goes first.
  ::unlink(nieuw_.c_str());
  if ((fout_ = alleen_lezen_fout(pad_)) != 0) return;
  struct stat st {};
  if (::stat(pad_.c_str(), &st) == 0) {
    // A name taken by a folder, a pipe or a device is refused before anything is written: the
    // new file would not take it, and a pipe's reader would wait for a writer.
    if (S_ISDIR(st.st_mode)) {
      fout_ = EISDIR;
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      fout_ = EINVAL;
      geen_gewoon_ = true;
      return;
    }
    // A file the user made read-only is not replaced behind his back.
    if (::access(pad_.c_str(), W_OK) != 0) {
      fout_ = errno;
      return;
    }
    modus_ = st.st_mode & 07777;
  } else {
    const mode_t masker = ::umask(0);
    ::umask(masker);
    modus_ = 0666 & ~masker;
  }
  fd_ = ::open(nieuw_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    fout_ = errno;
    ::unlink(nieuw_.c_str());
  }
}

Bestandsopbouw::~Bestandsopbouw() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(nieuw_.c_str());
}

void Bestandsopbouw::doorschrijven(std::string_view data) {
  if (fd_ < 0 || fout_ != 0) return;
  if (!schrijf_op(fd_, geschreven_, data)) {
    fout_ = errno;
    return;
  }
  geschreven_ += static_cast<int64_t>(data.size());
  if (geschreven_ - aangeboden_ >= stap_) {
    ::sync_file_range(fd_, aangeboden_, geschreven_ - aangeboden_, SYNC_FILE_RANGE_WRITE);
    aangeboden_ = geschreven_;
  }
}

void Bestandsopbouw::toevoegen(std::string_view deel) {
  if (fd_ < 0 || fout_ != 0 || klaar_) return;
  if (buffer_.size() + deel.size() <= kOpbouwbuffer) {
    buffer_.append(deel);
    return;
  }
  if (!buffer_.empty()) {
    doorschrijven(buffer_);
    buffer_.clear();
  }
  if (deel.size() >= kOpbouwbuffer)
    doorschrijven(deel);
  else
    buffer_.append(deel);
}

// The rest of the bytes to the disk, and the file's permission bits.
void Bestandsopbouw::aanbieden() {
  if (fd_ < 0 || klaar_) return;
  klaar_ = true;
  if (fout_ == 0) doorschrijven(buffer_);
  buffer_ = std::string();
  if (fout_ == 0 && geschreven_ > aangeboden_) ::sync_file_range(fd_, aangeboden_, geschreven_ - aangeboden_, SYNC_FILE_RANGE_WRITE);
  if (fout_ == 0 && ::fchmod(fd_, modus_ & 07777) != 0) fout_ = errno;
}

// The new file flushed and closed; one that failed is removed.
bool Bestandsopbouw::vastleggen() {
  if (cd_ || fd_ < 0) return !cd_ && fout_ == 0 && klaar_;
  aanbieden();
  if (fout_ == 0 && ::fsync(fd_) != 0) fout_ = errno;
  if (::close(fd_) != 0 && fout_ == 0) fout_ = errno;
  fd_ = -1;
  if (fout_ != 0) ::unlink(nieuw_.c_str());
  return fout_ == 0;
}

// The new file renamed over the old one; its folder is flushed by the caller. A large old file
// is held open across the rename and let go of beside the program: giving back its blocks and
// its pages costs tens of milliseconds per hundred megabytes, which the writer need not wait for.
bool Bestandsopbouw::plaatsen() {
  stap("nieuw");
  int oud = ::open(pad_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (oud >= 0) {
    struct stat st {};
    if (::fstat(oud, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size < kGrootOudBestand) {
      ::close(oud);
      oud = -1;
    }
  }
  if (::rename(nieuw_.c_str(), pad_.c_str()) != 0) {
    fout_ = errno;
    ::unlink(nieuw_.c_str());
    if (oud >= 0) ::close(oud);
    return false;
  }
  geplaatst_ = true;
  if (oud >= 0) {
    try {
      std::thread([oud] { ::close(oud); }).detach();
    } catch (...) {
      ::close(oud);  // no thread to spare: let go of it here
    }
  }
  return true;
}

SchrijfUitkomst Bestandsopbouw::uitkomst() {
  if (cd_) return melden(SchrijfStatus::cd_dvd, schermmelding(kCdDvdMelding));
  if (geen_gewoon_)
    return weigeren(SchrijfStatus::schrijffout, pad_, schermmelding(kGeenGewoonDoel) + schermmelding(kNietsGeschreven));
  if (!geplaatst_) return weigeren(SchrijfStatus::schrijffout, pad_, fouttekst(fout_ != 0 ? fout_ : EBADF) + schermmelding(kNietsGeschreven));
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = 1;
  return u;
}

SchrijfUitkomst Bestandsopbouw::afronden() { return samen_afronden({this}); }

SchrijfUitkomst samen_afronden(const std::vector<Bestandsopbouw*>& opbouwen) {
  for (Bestandsopbouw* o : opbouwen) o->aanbieden();
  // All flushed before the first rename: the first flush writes the disk's log for all.
  size_t klaar = 0;
  while (klaar < opbouwen.size() && opbouwen[klaar]->vastleggen()) ++klaar;
  Bestandsopbouw* mislukt = klaar < opbouwen.size() ? opbouwen[klaar] : nullptr;
  std::vector<std::string> mappen, een_per_map;
  for (size_t i = 0; i < klaar; ++i) {
    if (!opbouwen[i]->plaatsen()) {
      mislukt = opbouwen[i];
      // The files after it stay as they were: their new files go.
      for (size_t j = i + 1; j < klaar; ++j) ::unlink(opbouwen[j]->nieuw_.c_str());
      break;
    }
    const std::string map = map_van(opbouwen[i]->pad_);
    if (std::find(mappen.begin(), mappen.end(), map) != mappen.end()) continue;
    mappen.push_back(map);
    een_per_map.push_back(opbouwen[i]->pad_);
  }
  for (const std::string& pad : een_per_map) map_synchroniseren(pad);
  for (Bestandsopbouw* o : opbouwen)
    if (o->geplaatst_) waarnemingsindex_vervallen(o->pad_);
  if (mislukt) return mislukt->uitkomst();
  if (!opbouwen.empty()) return opbouwen.back()->uitkomst();
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  return u;
}

std::vector<SchrijfUitkomst> elk_afronden(const std::vector<Bestandsopbouw*>& opbouwen) {
  for (Bestandsopbouw* o : opbouwen) o->aanbieden();
  std::vector<bool> vastgelegd;
  for (Bestandsopbouw* o : opbouwen) vastgelegd.push_back(o->vastleggen());
  std::vector<std::string> mappen, een_per_map;
  for (size_t i = 0; i < opbouwen.size(); ++i) {
    if (!vastgelegd[i] || !opbouwen[i]->plaatsen()) continue;
    const std::string map = map_van(opbouwen[i]->pad_);
    if (std::find(mappen.begin(), mappen.end(), map) != mappen.end()) continue;
    mappen.push_back(map);
    een_per_map.push_back(opbouwen[i]->pad_);
  }
  for (const std::string& pad : een_per_map) map_synchroniseren(pad);
  std::vector<SchrijfUitkomst> uitkomsten;
  for (Bestandsopbouw* o : opbouwen) {
    if (o->geplaatst_) waarnemingsindex_vervallen(o->pad_);
    uitkomsten.push_back(o->uitkomst());
  }
  return uitkomsten;
}

Schrijfmeldingen_stil::Schrijfmeldingen_stil() { ++stille_meldingen; }
Schrijfmeldingen_stil::~Schrijfmeldingen_stil() { --stille_meldingen; }

namespace {

// The copy of an opening, made beside the reading of the file: by the kernel from the file, or
// written from the pieces that the opening's own read hands over, so that the file passes
// through memory once for both. The reader reads into a ring of parts and hands each piece over
// without waiting; it waits only when it would read over a piece not yet written. The writer
// takes the pieces that wait in one go, so that the disk gets few large writes and neither side
// wakes the other for every piece.
struct LopendeKopie final : Meelezer {
  std::string doel;
  std::thread draad;
  Kopieuitkomst uitkomst;
  bool geland = false;  // joined, and when whole its flush is waiting
  std::atomic<bool> opgegeven{false};  // the opening keeps no copy: none is made again from the file
  bool vastgelegd = false;             // flushed before it had its name

  struct Stuk {
    int64_t offset;
    const char* bytes;
    size_t lengte;
  };
  std::mutex slot;
  std::condition_variable voor_lezer, voor_schrijver;
  std::deque<Stuk> wachtend;  // handed over, not yet taken
  size_t wachtend_bytes = 0;
  size_t ruimte_lezer = 0;    // the reader's room; 0 when it reads through one buffer
  int64_t klaar_tot = 0;      // the pieces before this offset are done with
  bool bezig = false;         // the writer has taken pieces it has not done with yet
  bool gesloten = false;      // no piece comes any more
  int64_t einde_op = -1;      // where the read found the end of the file
  bool lezer_wacht = false, schrijver_wacht = false;
  bool na_einde = false;  // the reader waits once it has found the end of the file
  const std::chrono::steady_clock::time_point begonnen = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point wacht_begon;   // of the reader's wait, while it waits
  std::chrono::steady_clock::duration lezer_gewacht{};  // how long the reader waited for the writes

  // Whether the reader has waited for the disk longer than it may: a moment in all, and a
  // twentieth of the time since the copy began. Beyond that the pieces go through the page cache
  // until the disk has caught up with the reading.
  bool lezer_opgehouden() const {
    constexpr std::chrono::milliseconds kOphouden{10};
    const auto nu = std::chrono::steady_clock::now();
    const auto gewacht = lezer_gewacht + (lezer_wacht && !na_einde ? nu - wacht_begon : std::chrono::steady_clock::duration{});
    return gewacht > kOphouden + (nu - begonnen) / 20;
  }

  // What the writer waits for before it writes: a few large writes cost the disk far less than
  // many small ones, and half the reader's room (its ring is made of large pages) goes to the
  // disk as one piece of memory, which the processor pays for far less than for the pieces of
  // one. The reader reads into the other half meanwhile. A reader through one buffer waits for
  // every piece, which is written at once.
  size_t drempel() const { return ruimte_lezer == 0 ? 1 : std::min(kGrootsteSchrijfstap, ruimte_lezer / 2); }
  static constexpr size_t kGrootsteSchrijfstap = size_t{2} << 20;

  void ruimte(size_t bytes) override {
    const std::lock_guard l(slot);
    ruimte_lezer = bytes;
  }
  void stuk(int64_t off, const char* b, size_t n) override {
    const std::lock_guard l(slot);
    if (gesloten) return;
    wachtend.push_back({off, b, n});
    wachtend_bytes += n;
    if (schrijver_wacht && wachtend_bytes >= drempel()) voor_schrijver.notify_one();
  }
  void einde(int64_t off) override {
    const std::lock_guard l(slot);
    einde_op = off;
    if (schrijver_wacht) voor_schrijver.notify_one();
  }
  void wacht(int64_t tot) override {
    std::unique_lock l(slot);
    const auto gedaan = [this, tot] { return klaar_tot >= tot || (wachtend.empty() && !bezig); };
    if (gedaan()) return;
    wacht_begon = std::chrono::steady_clock::now();
    lezer_wacht = true;
    // A reader that has read to the end of the file (a mapped one waits there for the copy) is
    // held up in no reading: the copy then keeps to the disk.
    na_einde = einde_op >= 0;
    if (schrijver_wacht) voor_schrijver.notify_one();
    voor_lezer.wait(l, gedaan);
    lezer_wacht = false;
    if (!na_einde) lezer_gewacht += std::chrono::steady_clock::now() - wacht_begon;
  }
  bool ring_overnemen(void* ring) override {
    const std::lock_guard l(slot);
    ringen.push_back(ring);
    return true;
  }
  void sluiten() {
    const std::lock_guard l(slot);
    gesloten = true;
    voor_schrijver.notify_all();
    voor_lezer.notify_all();
  }
  ~LopendeKopie() override {
    sluiten();
    if (draad.joinable()) draad.join();
    for (void* r : ringen) ring_teruggeven(r);
  }
  std::vector<void*> ringen;  // rings of readers that ended, given back once the copy is done
};

// Writes the copy of an opening to the disk past the page cache where the file system allows it
// (O_DIRECT): a copy that is only read when the file is damaged then takes no memory of the
// file's size, which the kernel would otherwise have to find, fill and write back; on a virtual
// machine that cost twice the reading of the file. A direct write starts and ends on a block
// boundary from an aligned address. The reader's pieces do (it reads on block boundaries): they
// go to the disk as they stand. Only pieces off the boundaries (a small buffer, a read from the
// middle of a file) gather in a buffer of the writer's own, one aligned large page, made when the
// first such piece comes and written in whole blocks once it holds a megabyte. A memory page that
// a process touches for the first time costs far more than copying a page into it, so a copy
// that needs no buffer makes none. The last part, shorter than a block, goes through the page
// cache. Once the reader has waited for the disk longer than it may, pieces go through the page
// cache as well, while that goes faster than the disk (Kopietempo): it costs more of the
// processor, and returns at once only where fresh memory is cheap.
class Kopieschrijver {
 public:
  // The copy is made without its name (Naamloos), which it gets from the opening once whole.
  explicit Kopieschrijver(const std::string& doel) : bestand_(std::make_unique<Naamloos>()) {
    if (!bestand_->openen(doel, O_DIRECT)) return;
    fd_ = bestand_->fd();
    const int vlaggen = ::fcntl(fd_, F_GETFL);
    direct_ = fd_direct_ = vlaggen >= 0 && (vlaggen & O_DIRECT) != 0;
  }
  ~Kopieschrijver() {
    if (mapping_) ::munmap(mapping_, kRuimte + kGrotePagina);
  }
  Kopieschrijver(const Kopieschrijver&) = delete;
  Kopieschrijver& operator=(const Kopieschrijver&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // The bytes at `off`, where the copy stands; the piece may be reused on return. With `haast`
  // through the page cache.
  bool stuk(int64_t off, std::string_view stuk, bool haast) {
    if (!direct_) return schrijf_deel(fd_, off, stuk);
    if (haast && tempo_.cache_loont()) {
      const auto begin = std::chrono::steady_clock::now();
      const bool gelukt = via_paginacache(off, stuk);
      tempo_.via_cache(stuk.size(), seconden_sinds(begin));
      return gelukt;
    }
    if (gevuld_ == 0 && op_blokgrens(off, stuk.data())) {
      const size_t heel = stuk.size() & ~(kBlok - 1);
      if (heel > 0 && !direct_schrijven(stuk.data(), off, heel)) return false;
      if (heel == stuk.size()) return true;
      // The end of the file, shorter than a block.
      return via_paginacache(off + static_cast<int64_t>(heel), stuk.substr(heel));
    }
    if (!buffer_ && !buffer_maken()) return via_paginacache(off, stuk);
    if (gevuld_ == 0) buffer_op_ = off;
    while (!stuk.empty()) {
      // Only a piece larger than the room (a line of megabytes) is written before it is let go.
      if (gevuld_ == kRuimte && !legen()) return false;
      if (!direct_) return schrijf_deel(fd_, off, stuk);
      const size_t n = std::min(stuk.size(), kRuimte - gevuld_);
      std::memcpy(buffer_ + gevuld_, stuk.data(), n);
      gevuld_ += n;
      off += static_cast<int64_t>(n);
      stuk.remove_prefix(n);
    }
    return true;
  }
  // Whether the buffer holds enough to be written.
  bool vol() const { return direct_ && gevuld_ >= kDrempel; }
  // Writes the whole blocks of the buffer; the part after them stays at its start.
  bool legen() {
    const size_t blokken = gevuld_ & ~(kBlok - 1);
    if (blokken == 0) return true;
    if (!direct_schrijven(buffer_, buffer_op_, blokken)) return false;
    std::memmove(buffer_, buffer_ + blokken, gevuld_ - blokken);
    gevuld_ -= blokken;
    buffer_op_ += static_cast<int64_t>(blokken);
    return true;
  }
  // Writes what is left and closes the file: a copy whole on return has all its bytes written.
  bool afronden() {
    if (direct_ && !legen()) return false;
    if (gevuld_ > 0 && !via_paginacache(buffer_op_, std::string_view(buffer_, gevuld_))) return false;
    gevuld_ = 0;
    return true;
  }
  // The whole copy, still without its name; the writer is done with it.
  std::unique_ptr<Naamloos> afgeven() {
    fd_ = -1;
    return std::move(bestand_);
  }

 private:
  // One large page, written once it holds half of it; a piece larger than the room left goes in
  // turns.
  static constexpr size_t kGrotePagina = size_t{2} << 20;
  static constexpr size_t kRuimte = kGrotePagina;
  static constexpr size_t kDrempel = kRuimte / 2;
  static constexpr size_t kBlok = Module1::kBlok;  // a multiple of every disk's block

  static bool op_blokgrens(int64_t off, const char* adres) {
    return (static_cast<std::uint64_t>(off) & (kBlok - 1)) == 0 && (reinterpret_cast<std::uintptr_t>(adres) & (kBlok - 1)) == 0;
  }
  bool buffer_maken() {
    void* p = ::mmap(nullptr, kRuimte + kGrotePagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    mapping_ = static_cast<char*>(p);
    const auto b = reinterpret_cast<std::uintptr_t>(p);
    buffer_ = mapping_ + (((b + kGrotePagina - 1) & ~(kGrotePagina - 1)) - b);
    platform::grote_paginas_vragen(buffer_, kRuimte);
    return true;
  }
  // The file's writes past the page cache or through it; false when that cannot be set.
  bool direct_zetten(bool aan) {
    if (fd_direct_ == aan) return true;
    const int vlaggen = ::fcntl(fd_, F_GETFL);
    if (vlaggen < 0 || ::fcntl(fd_, F_SETFL, aan ? (vlaggen | O_DIRECT) : (vlaggen & ~O_DIRECT)) != 0) return false;
    fd_direct_ = aan;
    return true;
  }
  // Bytes of any length at any offset, through the page cache. The bytes gathered in the buffer
  // lie before them and go first.
  bool via_paginacache(int64_t off, std::string_view data) {
    if (!direct_zetten(false)) return false;
    if (gevuld_ > 0 && buffer_op_ < off) {
      if (!schrijf_deel(fd_, buffer_op_, std::string_view(buffer_, gevuld_))) return false;
      gevuld_ = 0;
    }
    return schrijf_deel(fd_, off, data);
  }
  // `n` bytes at `bron` (whole blocks from an aligned address) at `op` in the copy; through the
  // page cache when a direct write is refused or comes back short, and so for the rest of the
  // copy.
  bool direct_schrijven(const char* bron, int64_t op, size_t n) {
    if (!direct_zetten(true)) return naar_paginacache() && schrijf_deel(fd_, op, std::string_view(bron, n));
    size_t klaar = 0;
    while (direct_ && klaar < n) {
      const auto begin = std::chrono::steady_clock::now();
      const ssize_t r = ::pwrite(fd_, bron + klaar, n - klaar, static_cast<off_t>(op + static_cast<int64_t>(klaar)));
      if (r > 0) tempo_.direct(static_cast<size_t>(r), seconden_sinds(begin));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && errno != EINVAL) return false;
      if (r > 0) klaar += static_cast<size_t>(r);
      if (r <= 0 || (klaar & (kBlok - 1)) != 0) {
        if (!naar_paginacache()) return false;
      }
    }
    return klaar == n || schrijf_deel(fd_, op + static_cast<int64_t>(klaar), std::string_view(bron + klaar, n - klaar));
  }
  bool naar_paginacache() {
    if (!direct_zetten(false)) return false;
    direct_ = false;
    return true;
  }

  static double seconden_sinds(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }

  Kopietempo tempo_;
  std::unique_ptr<Naamloos> bestand_;
  int fd_ = -1;
  bool direct_ = false;     // the file system takes direct writes
  bool fd_direct_ = false;  // the file is open for them now
  char* mapping_ = nullptr;  // the mapping the buffer lies in, once a piece needed it
  char* buffer_ = nullptr;
  size_t gevuld_ = 0;
  int64_t buffer_op_ = 0;  // file offset of buffer_[0]
};

// The copy written from the pieces of the read, the flush left to the first write. A copy that
// did not come whole and in order from the read, up to where it found the end of the file (a
// read that failed or stopped, or never came), is made again by the kernel from the file.
Kopieuitkomst gestroomde_kopie(LopendeKopie& k, const std::string& bron, const std::string& doel) {
  Fd f(::open(bron.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  const bool bron_open = f.open() && ::fstat(f.get(), &st) == 0 && S_ISREG(st.st_mode);
  std::optional<Kopieschrijver> d;
  if (bron_open) d.emplace(doel);
  bool heel = d && d->open();
  int64_t geschreven = 0, einde = -1;
  // Every piece is taken, written or not, so that the reader never waits in vain.
  for (std::unique_lock l(k.slot);;) {
    k.schrijver_wacht = true;
    k.voor_schrijver.wait(l, [&k] {
      if (k.wachtend.empty()) return k.gesloten || k.einde_op >= 0;
      return k.wachtend_bytes >= k.drempel() || k.lezer_wacht || k.einde_op >= 0 || k.gesloten;
    });
    k.schrijver_wacht = false;
    if (k.wachtend.empty()) {
      einde = k.einde_op;
      break;
    }
    // The pieces that follow each other in the file and in memory go as one write, up to half
    // the reader's room, so that the reader has the other half to read into meanwhile.
    const size_t grens = k.ruimte_lezer == 0 ? std::numeric_limits<size_t>::max() : std::max<size_t>(k.ruimte_lezer / 2, 1);
    const LopendeKopie::Stuk eerste = k.wachtend.front();
    size_t lengte = 0;
    while (!k.wachtend.empty()) {
      const LopendeKopie::Stuk& s = k.wachtend.front();
      if (lengte > 0 && (s.bytes != eerste.bytes + lengte || s.offset != eerste.offset + static_cast<int64_t>(lengte) ||
                         lengte + s.lengte > grens))
        break;
      lengte += s.lengte;
      k.wachtend_bytes -= s.lengte;
      k.wachtend.pop_front();
    }
    // A disk slower than the reading would hold the opening up.
    const bool haast = k.lezer_opgehouden();
    k.bezig = true;
    l.unlock();
    heel = heel && eerste.offset == geschreven && d->stuk(eerste.offset, std::string_view(eerste.bytes, lengte), haast);
    if (heel) geschreven += static_cast<int64_t>(lengte);
    l.lock();
    k.bezig = false;
    k.klaar_tot = eerste.offset + static_cast<int64_t>(lengte);
    if (k.lezer_wacht) k.voor_lezer.notify_one();
    // The reader goes on while the buffer goes to the disk.
    if (heel && d->vol()) {
      l.unlock();
      heel = d->legen();
      l.lock();
    }
  }
  heel = heel && einde == geschreven && d->afronden();
  if (!heel) {
    d.reset();
    // A copy the opening gave up (its read failed) is not made again.
    if (k.opgegeven) return {ECANCELED};
    return kopie_maken(bron, doel, true, false);
  }
  struct stat dst {};
  if (::fchmod(d->fd(), (st.st_mode & 07777) | S_IWUSR) != 0 || ::fstat(d->fd(), &dst) != 0) return {errno};
  return {0, dst.st_dev, dst.st_ino, d->afgeven()};
}

std::optional<LopendeKopie>& lopende_kopie() {
  static std::optional<LopendeKopie> k;
  static const bool herstel = platform::herstel_aanmelden([] { k.reset(); });
  (void)herstel;
  return k;
}

// Waits for the copy running beside the program, and lets a whole one wait for its flush.
void kopie_laten_landen() {
  auto& k = lopende_kopie();
  if (!k || k->geland) return;
  k->sluiten();
  k->draad.join();
  k->geland = true;
}

}  // namespace

namespace {
// The copy of an opening that waits for its name is flushed before a write changes the file it
// copies, as a named one is.
void kopie_zonder_naam_vastleggen() {
  auto& k = lopende_kopie();
  if (!k || k->vastgelegd || k->uitkomst.fout != 0 || !k->uitkomst.zonder_naam) return;
  k->vastgelegd = true;
  stap("kopie vastgelegd");
  if (::fsync(k->uitkomst.zonder_naam->fd()) != 0) k->uitkomst.fout = errno;
}
}  // namespace

bool kopie_schrijven(const std::string& bron, const std::string& doel, std::string& fout, bool uitstellen) {
  const Kopieuitkomst u = kopie_maken(bron, doel, uitstellen);
  if (u.fout != 0) {
    fout = fouttekst(u.fout);
    return false;
  }
  if (uitstellen) open_kopieen().push_back({doel, u.apparaat, u.inode});
  return true;
}

void kopie_beginnen(const std::string& bron, const std::string& doel) {
  kopie_laten_landen();
  auto& k = lopende_kopie();
  k.emplace();
  k->doel = doel;
  k->draad = std::thread([bron, doel, uit = &k->uitkomst] { *uit = kopie_maken(bron, doel, true, false); });
}

Meelezer* kopie_beginnen_bij_lezen(const std::string& bron, const std::string& doel) {
  kopie_laten_landen();
  auto& k = lopende_kopie();
  k.emplace();
  k->doel = doel;
  k->draad = std::thread([bron, doel, kopie = &*k] { kopie->uitkomst = gestroomde_kopie(*kopie, bron, doel); });
  return &*k;
}

bool kopie_afwachten(std::string& fout, bool houden) {
  auto& k = lopende_kopie();
  if (k && !houden) k->opgegeven = true;
  kopie_laten_landen();
  if (!k) return true;
  Kopieuitkomst u = std::move(k->uitkomst);
  const std::string doel = k->doel;
  const bool vastgelegd = k->vastgelegd;
  k.reset();
  // Not kept, it goes without a trace: it never had the name.
  if (!houden) return true;
  if (u.fout == 0 && u.zonder_naam) u.fout = u.zonder_naam->benoemen();
  if (u.fout == 0) {
    if (!vastgelegd) open_kopieen().push_back({doel, u.apparaat, u.inode});
    return true;
  }
  fout = fouttekst(u.fout);
  return false;
}

bool bestand_vasthouden(const std::string& pad) {
  if (eigen_slot(pad)) return true;
  Slot s;
  if (slot_nemen(pad, s.fd, std::chrono::milliseconds(0)) != Slotuitkomst::vast) return false;
  struct stat st {};
  if (::fstat(s.fd.get(), &st) != 0) return false;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  sloten().push_back(std::move(s));
  return true;
}

bool elders_geopend(const std::string& pad) {
  if (eigen_slot(pad)) return false;
  Fd f;
  return slot_nemen(pad, f, std::chrono::milliseconds(0)) == Slotuitkomst::bezet;
}

void bestand_loslaten(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return;
  auto& v = sloten();
  std::erase_if(v, [&](const Slot& s) { return s.dev == st.st_dev && s.ino == st.st_ino; });
}

void schrijven_beeindigen() {
  kopie_laten_landen();
  sloten().clear();
  beeindigd() = true;
}

void bestanden_loslaten_behalve(const std::vector<std::string>& paden) {
  std::vector<std::pair<dev_t, ino_t>> houden;
  for (const auto& p : paden) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) houden.emplace_back(st.st_dev, st.st_ino);
  }
  std::erase_if(sloten(), [&](const Slot& s) {
    for (const auto& h : houden)
      if (h.first == s.dev && h.second == s.ino) return false;
    return true;
  });
}

namespace {
SchrijfUitkomst record_wegschrijven(std::string_view cel, const std::string& regel, const std::string& opmerking) {
  if (kijkfunctie()) {
    SchrijfUitkomst u;
    u.status = SchrijfStatus::kijkfunctie;
    return u;
  }
  SchrijfUitkomst u = knoop_regel_herschrijven(cel, regel);
  if (u.gelukt() && opmerking.size() != 120) platform::MsgBox(std::to_string(opmerking.size()));
  return u;
}
}  // namespace

SchrijfUitkomst rioolregel_wegschrijven(std::string_view cel) {
  return record_wegschrijven(cel, rioolregel_bouwen(), records().riool_waarden[45]);
}

SchrijfUitkomst putregel_wegschrijven(std::string_view cel) {
  return record_wegschrijven(cel, putregel_bouwen(), records().put_waarden[37]);
}

namespace {

// Whether the journal's write fits the file as it is now, so that completing it touches only
// the bytes it was writing: an in-place write inside the file, on the old bytes or its own; an
// append at the end the journal names, the file holding nothing beyond its own bytes.
bool past_in_bestand(const Journaal& j, int fd, int64_t grootte) {
  const int64_t n = static_cast<int64_t>(j.nieuw.size());
  if (!j.oud.empty()) {
    if (j.oud.size() != j.nieuw.size() || grootte != j.oude_grootte || j.off + n > grootte) return false;
    const auto s = lees_op(fd, j.off, j.nieuw.size());
    if (!s || s->size() != j.nieuw.size()) return false;
    for (size_t i = 0; i < s->size(); ++i)
      if ((*s)[i] != j.nieuw[i] && (*s)[i] != j.oud[i]) return false;
    return true;
  }
  if (j.off != j.oude_grootte || grootte < j.off || grootte > j.off + n) return false;
  const auto s = lees_op(fd, j.off, static_cast<size_t>(grootte - j.off));
  return s && j.nieuw.compare(0, s->size(), *s) == 0;
}

// Keeps a journal that cannot be applied beside the file, under a name of its own, and tells
// the user where.
void journaal_bewaren(const std::string& pad) {
  const std::string naam = journaal_naam(pad) + "." + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (::rename(journaal_naam(pad).c_str(), naam.c_str()) == 0) map_synchroniseren(pad);
  platform::MsgBox(platform::pad_als_tekst(pad) + ": " + schermmelding(412) + " " + naam, platform::vbOKOnly | platform::vbExclamation);
}

}  // namespace

bool onderbroken_schrijven_afronden(const std::string& pad) {
  // A journal of another copy of the program that has the file open is a live one.
  const Schrijfslot slot(pad, std::chrono::milliseconds(0));
  if (!slot.gekregen()) return !slot.bezet && !bestaat(journaal_naam(pad));
  ::unlink(vervangbestand_naam(pad).c_str());
  ::unlink(vervangbestand_naam(backup_naam(pad)).c_str());
  const std::string jnaam = journaal_naam(pad);
  Fd jf(::open(jnaam.c_str(), O_RDONLY | O_CLOEXEC));
  if (!jf.open()) return true;
  struct stat jst {};
  if (::fstat(jf.get(), &jst) != 0) return false;
  const auto tekst = lees_op(jf.get(), 0, static_cast<size_t>(jst.st_size));
  jf.sluiten();
  if (!tekst) return false;
  const auto [staat, j] = journaal_lezen(*tekst);
  // Cut short: the program stopped while recording it, before it touched the file.
  if (staat == JournaalStaat::afgebroken) {
    journaal_verwijderen(pad);
    return true;
  }
  if (staat != JournaalStaat::heel) {
    journaal_bewaren(pad);
    return false;
  }

  const auto modus = platform::bestandsmodus(pad);
  if (modus) platform::bestandsmodus_instellen(pad, *modus | S_IWUSR);
  bool past = false, gelukt = false;
  {
    Fd f(::open(pad.c_str(), O_RDWR | O_CLOEXEC));
    struct stat st {};
    if (f.open() && ::fstat(f.get(), &st) == 0) {
      past = past_in_bestand(*j, f.get(), st.st_size);
      if (past) {
        kopieen_vastleggen();
        gelukt = schrijf_deel(f.get(), j->off, j->nieuw) && ::fsync(f.get()) == 0;
      }
    }
  }
  if (modus) platform::bestandsmodus_instellen(pad, *modus);
  waarnemingsindex_vervallen(pad);
  if (gelukt) journaal_verwijderen(pad);
  else if (!past) journaal_bewaren(pad);
  return gelukt;
}

}  // namespace Module1
