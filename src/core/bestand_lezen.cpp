#include "core/bestand_lezen.h"
#include "platform/deur.h"

#include "core/meldingen.h"
#include "platform/geheugen.h"
#include "platform/schermtekst.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Module1 {

namespace {

// A part of the ring is split right after it is read, while the processor's cache still holds it.
constexpr size_t kVak = 256 * 1024;
constexpr size_t kGrotePagina = size_t{2} << 20;

// The ring's parts for a room of `ruimte` bytes: at most kVak, at least a block.
size_t vak_voor(size_t ruimte) { return std::max(kBlok, std::min(kVak, ruimte / 8) & ~(kBlok - 1)); }

// The ring given back last, with its size; a ring of another size, or one more, is freed.
struct Ringvoorraad {
  std::mutex slot;
  void* ring = nullptr;
  size_t grootte = 0;
  std::unordered_map<void*, size_t> uitgegeven;  // the rings in use, with their sizes
};
Ringvoorraad& ringvoorraad() {
  static Ringvoorraad v;
  return v;
}

// A ring of `grootte` bytes, the one kept when it has that size; where it fills whole large pages
// it starts on one and asks for them.
char* ring_nemen(size_t grootte) {
  auto& v = ringvoorraad();
  const std::lock_guard l(v.slot);
  void* ring = nullptr;
  if (v.ring && v.grootte == grootte) {
    ring = std::exchange(v.ring, nullptr);
  } else {
    ring = std::aligned_alloc(grootte % kGrotePagina == 0 ? kGrotePagina : kBlok, grootte);
    if (!ring) return nullptr;
    platform::grote_paginas_vragen(ring, grootte);
  }
  v.uitgegeven[ring] = grootte;
  return static_cast<char*>(ring);
}

Bestandsstempel stempel_van(const struct stat& st) {
  Bestandsstempel s;
  s.grootte = st.st_size;
  s.gewijzigd_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.inode = st.st_ino;
  s.apparaat = st.st_dev;
  return s;
}

// Reads up to `n` bytes at `off` into `doel`; the count read (short only at the end of the
// file), or -1 on an error.
ssize_t lees_volledig(int fd, int64_t off, char* doel, size_t n) {
  size_t gelezen = 0;
  while (gelezen < n) {
    const ssize_t r = ::pread(fd, doel + gelezen, n - gelezen, static_cast<off_t>(off + static_cast<int64_t>(gelezen)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    gelezen += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(gelezen);
}

struct LeesFd {
  int fd;
  // Opened without waiting for a pipe's writer: what is no regular file is refused after.
  explicit LeesFd(const std::string& pad) : fd(platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~LeesFd() {
    if (fd >= 0) ::close(fd);
  }
  LeesFd(const LeesFd&) = delete;
  LeesFd& operator=(const LeesFd&) = delete;
};


// Opens `pad` as a regular file of at most `grens` bytes: its descriptor and state, or why not.
Leesweigering openen_als_bestand(size_t grens, const LeesFd& f, struct stat& st) {
  if (f.fd < 0) return Leesweigering::niet_te_openen;
  if (::fstat(f.fd, &st) != 0) return Leesweigering::leesfout;
  if (!S_ISREG(st.st_mode)) return Leesweigering::geen_gewoon_bestand;
  if (static_cast<uint64_t>(st.st_size) > grens) return Leesweigering::te_groot;
  return Leesweigering::geen;
}

}  // namespace

std::optional<Bestandsstempel> bestandsstempel(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return std::nullopt;
  return stempel_van(st);
}

// One door reads every whole file: the platform's, which takes it from one state of it and gives
// back the memory of a refused read.
static_assert(static_cast<int>(platform::Weigering::veranderd) == static_cast<int>(Leesweigering::veranderd) &&
              static_cast<int>(platform::Weigering::leesfout) == static_cast<int>(Leesweigering::leesfout) &&
              static_cast<int>(platform::Weigering::geen_gewoon_bestand) == static_cast<int>(Leesweigering::geen_gewoon_bestand));
std::optional<Gelezen> bestand_lezen(const std::string& pad, Leesweigering* reden, size_t grens) {
  platform::Weigering w = platform::Weigering::geen;
  auto bytes = platform::bytes_lezen(pad, grens, &w);
  if (reden) *reden = static_cast<Leesweigering>(w);
  if (!bytes) return std::nullopt;
  Gelezen g;
  g.inhoud = std::move(bytes->inhoud);
  g.stempel = {bytes->stempel.grootte, bytes->stempel.gewijzigd_ns, bytes->stempel.inode, bytes->stempel.apparaat};
  return g;
}

std::optional<Gelezen> bestand_lezen(const std::string& pad, platform::Leessoort soort, Leesweigering* reden) {
  return bestand_lezen(pad, reden, platform::leesgrens(soort));
}

std::string leesweigering_melding(const std::string& pad, Leesweigering reden) {
  switch (reden) {
    case Leesweigering::geen_gewoon_bestand: return platform::pad_als_tekst(pad) + schermmelding(kGeenGewoonBestand);
    case Leesweigering::te_groot: return platform::pad_als_tekst(pad) + schermmelding(kTeGrootBestand);
    case Leesweigering::veranderd: return platform::pad_als_tekst(pad) + schermmelding(kVeranderdBijLezen);
    default: return {};
  }
}

std::optional<std::string> eerste_regel_lezen(const std::string& pad) {
  LeesFd f(pad);
  struct stat st {};
  if (openen_als_bestand(kGeenGrens, f, st) != Leesweigering::geen) return std::nullopt;
  std::string begin(kLangsteRegel + 1, '\0');
  const ssize_t n = lees_volledig(f.fd, 0, begin.data(), begin.size());
  // An empty file has no first line.
  if (n <= 0) return std::nullopt;
  begin.resize(static_cast<size_t>(n));
  const size_t eind = begin.find_first_of("\r\n");
  if (eind == std::string::npos && begin.size() > kLangsteRegel) return std::nullopt;
  if (eind != std::string::npos) begin.resize(eind);
  return begin;
}

Regelstroom::Regelstroom(const std::string& pad, int64_t van, size_t buffer, size_t langste)
    : fd_(platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
      offset_(van < 0 ? 0 : van),
      langste_(langste),
      ringgrootte_(buffer == 0 ? 1 : buffer) {
  // Opened without waiting for a pipe's writer, and read only when it is a regular file.
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    geen_bestand_ = true;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) fout_ = true;
}

std::string te_lange_regel_melding(const std::string& pad, int64_t regel) {
  return platform::pad_als_tekst(pad) + schermmelding(kRegelMelding) + std::to_string(regel) + schermmelding(kTeLangeRegel);
}

std::string leesfout_melding(const std::string& pad, const Regelstroom& stroom) {
  if (stroom.geen_bestand()) return platform::pad_als_tekst(pad) + schermmelding(kGeenGewoonBestand);
  const int64_t positie = stroom.te_lange_regel();
  if (positie <= 0) return {};
  // A line that holds a LF within the length of a line is lines that end in LF alone: named so,
  // and not as a line too long.
  {
    LeesFd f(pad);
    std::string begin(kLangsteRegel + 1, '\0');
    const ssize_t n = f.fd >= 0 ? lees_volledig(f.fd, positie - 1, begin.data(), begin.size()) : -1;
    if (n > 0 && std::memchr(begin.data(), '\n', static_cast<size_t>(n)))
      return platform::pad_als_tekst(pad) + schermmelding(kRegeleindenLf);
  }
  // The line's number: the lines before it, which were all short enough.
  int64_t regel = 1;
  (void)regels_lezen(pad, 0, [&](int64_t p, std::string_view) {
    if (p >= positie) return false;
    ++regel;
    return true;
  });
  return te_lange_regel_melding(pad, regel);
}

Regelstroom::~Regelstroom() {
  // The reader along goes on with the last pieces of a ring while the lines read are put to use.
  if (ring_ && meelezer_ && meelezer_->ring_overnemen(ring_)) ring_ = nullptr;
  else if (meelezer_) meelezer_->wacht(std::numeric_limits<int64_t>::max());
  if (fd_ >= 0) ::close(fd_);
  if (ring_) ring_teruggeven(ring_);
  // A buffer grown for a long line, or a refused read, leaves its room to the system.
  if (fout_ || buf_.size() > ringgrootte_) {
    std::string().swap(buf_);
    std::string().swap(naad_);
    platform::leesgeheugen_teruggeven();
  }
}

void ring_teruggeven(void* ring) {
  auto& v = ringvoorraad();
  const std::lock_guard l(v.slot);
  const auto it = v.uitgegeven.find(ring);
  if (it == v.uitgegeven.end()) return std::free(ring);
  const size_t grootte = it->second;
  v.uitgegeven.erase(it);
  if (v.ring) std::free(std::exchange(v.ring, nullptr));
  v.ring = ring;
  v.grootte = grootte;
}

bool Regelstroom::bijlezen() {
  if (eof_ || fd_ < 0) return false;
  if (buf_.empty()) buf_.resize(ringgrootte_);
  // The piece handed out last is done with before the buffer changes.
  if (meelezer_) meelezer_->wacht(std::numeric_limits<int64_t>::max());
  // A buffer of some blocks keeps every read on block boundaries, in the file and in memory: the
  // unread part moves to where its address stands to a block as its place in the file does, and
  // each read ends where a block of the file ends. A copy written beside the read then takes the
  // pieces to the disk as they stand, without a buffer of its own.
  const bool blokken = buf_.size() >= 2 * kBlok;
  const size_t over = eind_ - begin_;
  const int64_t leesplek = offset_ + static_cast<int64_t>(over);  // file offset of what is read next
  size_t n = 0;
  for (;;) {
    size_t naar = 0;
    if (blokken) {
      const auto adres = reinterpret_cast<std::uintptr_t>(buf_.data());
      naar = static_cast<size_t>((static_cast<std::uint64_t>(offset_) - adres) & (kBlok - 1));
    }
    // room for the unread part and at least a block after it; else a line longer than the buffer
    if (naar + over + (blokken ? kBlok : 1) > buf_.size()) {
      buf_.resize(buf_.size() * 2);
      continue;
    }
    if (begin_ != naar) std::memmove(buf_.data() + naar, buf_.data() + begin_, over);
    begin_ = naar;
    eind_ = naar + over;
    n = buf_.size() - eind_;
    if (blokken) n -= static_cast<size_t>((static_cast<std::uint64_t>(leesplek) + n) & (kBlok - 1));
    break;
  }
  for (;;) {
    const ssize_t r = ::pread(fd_, buf_.data() + eind_, n, static_cast<off_t>(leesplek));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      fout_ = true;
      return false;
    }
    if (r == 0) {
      eof_ = true;
      if (meelezer_) meelezer_->einde(leesplek);
      return false;
    }
    if (meelezer_) meelezer_->stuk(leesplek, buf_.data() + eind_, static_cast<size_t>(r));
    eind_ += static_cast<size_t>(r);
    return true;
  }
}

bool Regelstroom::volgende_elders(int64_t& positie, std::string_view& regel) {
  if (fd_ < 0) return false;
  if (!ring_ && meelezer_ && buf_.empty() && ringgrootte_ >= 2 * kBlok) {
    // The ring holds several parts.
    vak_ = vak_voor(ringgrootte_);
    vakken_ = ringgrootte_ / vak_;
    ring_ = ring_nemen(vakken_ * vak_);
    if (ring_) {
      vak_tot_.assign(vakken_, 0);
      leesplek_ = offset_;
      meelezer_->ruimte(vakken_ * vak_);
    }
  }
  if (ring_) return volgende_uit_ring(positie, regel);
  if (lf_overslaan_) {
    if (begin_ == eind_) bijlezen();
    if (begin_ < eind_ && buf_[begin_] == '\n') {
      ++begin_;
      ++offset_;
    }
    lf_overslaan_ = false;
  }
  size_t gezocht = begin_;  // bytes before this are known not to be CR
  for (;;) {
    const void* cr = gezocht < eind_ ? std::memchr(buf_.data() + gezocht, '\r', eind_ - gezocht) : nullptr;
    if (cr) return regel_nemen(buf_.data(), static_cast<size_t>(static_cast<const char*>(cr) - buf_.data()), positie, regel);
    const size_t al = eind_ - begin_;
    if (al > langste_) return te_lang();
    if (!bijlezen()) {
      if (fout_ || begin_ == eind_) return false;
      if (eind_ - begin_ > langste_) return te_lang();
      // the last line, without a line end
      positie = offset_ + 1;
      regel = std::string_view(buf_.data() + begin_, eind_ - begin_);
      offset_ += static_cast<int64_t>(eind_ - begin_);
      begin_ = eind_;
      return true;
    }
    gezocht = begin_ + al;
  }
}

bool Regelstroom::pread_tot_eind(char* doel, size_t n, size_t& gelezen) {
  gelezen = 0;
  while (gelezen < n) {
    const ssize_t r = ::pread(fd_, doel + gelezen, n - gelezen, static_cast<off_t>(leesplek_ + static_cast<int64_t>(gelezen)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) {
      eof_ = true;
      break;
    }
    gelezen += static_cast<size_t>(r);
  }
  return true;
}

bool Regelstroom::vak_lezen() {
  if (eof_ || fout_) return false;
  const size_t vak = vak_nu_ = data_ ? (vak_nu_ + 1) % vakken_ : 0;
  // The piece read into this part before is done with before it is read over.
  meelezer_->wacht(vak_tot_[vak]);
  // A part starts on a block boundary of the file, but the first, from the middle of a file: its
  // bytes then start as far into the part as the offset lies into its block. Every piece so
  // stands to a block in memory as it does in the file, and ends where a block of the file ends.
  const size_t in_blok = static_cast<size_t>(static_cast<std::uint64_t>(leesplek_) & (kBlok - 1));
  char* begin = ring_ + vak * vak_;
  size_t n = 0;
  if (!pread_tot_eind(begin + in_blok, vak_ - in_blok, n)) {
    fout_ = true;
    return false;
  }
  data_ = begin;
  begin_ = in_blok;
  eind_ = in_blok + n;
  if (n > 0) {
    meelezer_->stuk(leesplek_, begin + in_blok, n);
    leesplek_ += static_cast<int64_t>(n);
    vak_tot_[vak] = leesplek_;
  }
  if (eof_) meelezer_->einde(leesplek_);
  return n > 0;
}

bool Regelstroom::volgende_uit_ring(int64_t& positie, std::string_view& regel) {
  if (lf_overslaan_) {
    if (begin_ == eind_) vak_lezen();
    if (begin_ < eind_ && data_[begin_] == '\n') {
      ++begin_;
      ++offset_;
    }
    lf_overslaan_ = false;
  }
  bool over_naad = false;  // the line began in a part before this one
  for (;;) {
    const void* cr = begin_ < eind_ ? std::memchr(data_ + begin_, '\r', eind_ - begin_) : nullptr;
    if (cr) {
      const size_t eind = static_cast<size_t>(static_cast<const char*>(cr) - data_);
      const size_t ervoor = over_naad ? naad_.size() : 0;  // of a line over the seam: its bytes in the parts before
      if (ervoor + (eind - begin_) > langste_) return te_lang();
      if (over_naad) naad_.append(data_ + begin_, eind - begin_);
      regel_nemen(data_, eind, positie, regel);
      if (over_naad) {
        regel = naad_;
        offset_ += static_cast<int64_t>(ervoor);
      }
      return true;
    }
    // The line runs on into the next part: what it has so far is kept aside.
    if (!over_naad) naad_.clear();
    if (naad_.size() + (eind_ - begin_) > langste_) return te_lang();
    naad_.append(data_ + begin_, eind_ - begin_);
    over_naad = true;
    begin_ = eind_;
    if (!vak_lezen()) {
      if (fout_ || naad_.empty()) return false;
      // the last line, without a line end
      positie = offset_ + 1;
      regel = naad_;
      offset_ += static_cast<int64_t>(naad_.size());
      return true;
    }
  }
}

bool regels_op_posities(const std::string& pad, const std::vector<int64_t>& posities,
                        const std::function<void(int64_t, std::string_view)>& doe) {
  if (posities.empty()) return true;
  LeesFd f(pad);
  if (f.fd < 0) return false;
  // Lines that lie close together come in one read; a line runs on until its CR.
  constexpr int64_t kRuimte = 1024;
  std::string blok;
  std::string lang;
  size_t i = 0;
  while (i < posities.size()) {
    const int64_t begin = posities[i] - 1;
    size_t j = i + 1;
    while (j < posities.size() && posities[j] - 1 - begin < static_cast<int64_t>(kLeesbuffer)) ++j;
    const size_t gevraagd = static_cast<size_t>(posities[j - 1] - 1 - begin + kRuimte);
    blok.resize(gevraagd);
    const ssize_t r = lees_volledig(f.fd, begin, blok.data(), gevraagd);
    if (r < 0) return false;
    const bool tot_eind = static_cast<size_t>(r) < gevraagd;
    const std::string_view b(blok.data(), static_cast<size_t>(r));
    for (size_t k = i; k < j; ++k) {
      const size_t van = static_cast<size_t>(posities[k] - 1 - begin);
      if (van >= b.size()) continue;  // past the end of the file
      const size_t cr = b.find('\r', van);
      if (cr != std::string_view::npos || tot_eind) {
        doe(posities[k], b.substr(van, cr == std::string_view::npos ? std::string_view::npos : cr - van));
        continue;
      }
      // A line longer than what was read with it.
      Regelstroom stroom(pad, posities[k] - 1);
      int64_t p = 0;
      std::string_view regel;
      if (!stroom.volgende(p, regel)) {
        if (stroom.fout()) return false;
        continue;
      }
      lang.assign(regel);
      doe(posities[k], lang);
    }
    i = j;
  }
  return true;
}

}  // namespace Module1
