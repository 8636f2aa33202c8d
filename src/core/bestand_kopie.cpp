// The copy of a file made as it is opened: by the kernel from the file, or from the opening's own
// read of it, with its own writer thread; flushed before the first write changes the file.
#include "core/bestand_schrijven.h"
#include "platform/deur.h"
#include "core/schrijven_intern.h"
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

using namespace schrijfwerk;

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
    // whole file could take its place. A pipe or a socket is refused at once, as a folder is: the
    // copy would wait for a reader, or end in nothing.
    if (struct stat st {}; ::stat(doel.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISDIR(st.st_mode)) {
        errno = ENXIO;
        return false;
      }
      // opened without waiting, so that a pipe put in its place meanwhile is refused too
      fd_ = platform::bestand_openen(doel, O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ >= 0 && ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) weggooien();
      ter_plaatse_ = fd_ >= 0;
      return ter_plaatse_;
    }
    for (const int v : {vlaggen, 0}) {
      fd_ = platform::bestand_openen(map_van(doel), O_WRONLY | O_TMPFILE | O_CLOEXEC | v, 0600);
      if (fd_ >= 0) return true;
    }
    tijdelijk_ = verborgen_naam();
    for (const int v : {vlaggen, 0}) {
      fd_ = platform::bestand_openen(tijdelijk_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | v, 0600);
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
  Fd f(platform::bestand_openen(bron, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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
    // A reader that has read to the end of the file (one through a single buffer waits there for
    // the copy) is held up in no reading: the copy then keeps to the disk.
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
  Fd f(platform::bestand_openen(bron, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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

}  // namespace

namespace schrijfwerk {

// Waits for the copy running beside the program, and lets a whole one wait for its flush.
void kopie_laten_landen() {
  auto& k = lopende_kopie();
  if (!k || k->geland) return;
  k->sluiten();
  k->draad.join();
  k->geland = true;
}

// The copy of an opening that waits for its name is flushed before a write changes the file it
// copies, as a named one is.
void kopie_zonder_naam_vastleggen() {
  auto& k = lopende_kopie();
  if (!k || k->vastgelegd || k->uitkomst.fout != 0 || !k->uitkomst.zonder_naam) return;
  k->vastgelegd = true;
  stap("kopie vastgelegd");
  if (::fsync(k->uitkomst.zonder_naam->fd()) != 0) k->uitkomst.fout = errno;
}

void kopieen_vastleggen() {
  kopie_laten_landen();
  kopie_zonder_naam_vastleggen();
  if (open_kopieen().empty()) return;
  const std::vector<OpenKopie> wachtend = std::move(open_kopieen());
  open_kopieen().clear();
  for (const auto& k : wachtend) {
    Fd f(platform::bestand_openen(k.pad, O_RDONLY | O_CLOEXEC));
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

int kopie_vastgelegd_maken(const std::string& bron, const std::string& doel) { return kopie_maken(bron, doel, false).fout; }

}  // namespace schrijfwerk

bool kopie_schrijven(const std::string& bron, const std::string& doel, std::string& fout, bool uitstellen) {
  const Kopieuitkomst u = kopie_maken(bron, doel, uitstellen);
  if (u.fout != 0) {
    fout = u.fout == ENXIO && platform::geen_gewoon_bestand(doel)
               ? platform::pad_als_tekst(doel) + ": " + schermmelding(kGeenGewoonDoel)
               : fouttekst(u.fout);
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

}  // namespace Module1
