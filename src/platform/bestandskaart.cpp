#include "platform/bestandskaart.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {

namespace {

// The mappings a bus error may hit: an opening's, and ones a copy still writes from.
constexpr int kPlaatsen = 32;
struct Plaats {
  std::atomic<std::uintptr_t> begin{0}, eind{0};
  std::atomic<bool> bezet{false};
  std::atomic<bool> verloren{false};
};
Plaats plaatsen[kPlaatsen];
std::uintptr_t pagina = 4096;
struct sigaction vorige_afhandeling {};

// A page of a mapping that is gone (the file was shortened): that page and the rest of the
// mapping become zeros, which the instruction that failed then reads. Any other bus error goes
// where it went before: to the handler the program had, or it ends the program.
void bij_busfout(int sig, siginfo_t* info, void* context) {
  const auto adres = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Plaats& p : plaatsen) {
    const std::uintptr_t b = p.begin.load(std::memory_order_acquire), e = p.eind.load(std::memory_order_acquire);
    if (b == 0 || adres < b || adres >= e) continue;
    const std::uintptr_t van = adres & ~(pagina - 1);
    void* r = ::mmap(reinterpret_cast<void*>(van), e - van, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (r != MAP_FAILED) {
      p.verloren.store(true, std::memory_order_release);
      return;
    }
    break;
  }
  if ((vorige_afhandeling.sa_flags & SA_SIGINFO) && vorige_afhandeling.sa_sigaction) {
    vorige_afhandeling.sa_sigaction(sig, info, context);
    return;
  }
  if (vorige_afhandeling.sa_handler != SIG_DFL && vorige_afhandeling.sa_handler != SIG_IGN) {
    vorige_afhandeling.sa_handler(sig);
    return;
  }
  struct sigaction standaard {};
  standaard.sa_handler = SIG_DFL;
  sigemptyset(&standaard.sa_mask);
  ::sigaction(SIGBUS, &standaard, nullptr);
  ::raise(SIGBUS);
}

void afhandeling_instellen() {
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] {
    pagina = Bestandskaart::paginagrootte();
    struct sigaction a {};
    a.sa_sigaction = bij_busfout;
    a.sa_flags = SA_SIGINFO;
    sigemptyset(&a.sa_mask);
    ::sigaction(SIGBUS, &a, &vorige_afhandeling);
  });
}

// The file's bytes from `van` on at an address that stands to a large page as `van` does, so that
// a large page of the page cache can be mapped as one: every small page of a mapping costs the
// processor a lookup of its own when it is first read, which on a virtual machine costs twice.
char* in_kaart_brengen(int fd, int64_t van, std::size_t lengte) {
  constexpr std::uintptr_t kGrotePagina = std::uintptr_t{2} << 20;
  const std::size_t ruimte = lengte + kGrotePagina;
  void* r = ::mmap(nullptr, ruimte, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (r == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(r);
  const std::uintptr_t plaats =
      begin + (static_cast<std::uintptr_t>(van) % kGrotePagina + kGrotePagina - begin % kGrotePagina) % kGrotePagina;
  void* a = ::mmap(reinterpret_cast<void*>(plaats), lengte, PROT_READ, MAP_SHARED | MAP_FIXED, fd, static_cast<off_t>(van));
  if (a == MAP_FAILED) {
    ::munmap(r, ruimte);
    return nullptr;
  }
  const std::uintptr_t eind = (plaats + lengte + pagina - 1) & ~(pagina - 1);
  if (plaats > begin) ::munmap(r, plaats - begin);
  if (begin + ruimte > eind) ::munmap(reinterpret_cast<void*>(eind), begin + ruimte - eind);
  return static_cast<char*>(a);
}

}  // namespace

std::size_t Bestandskaart::paginagrootte() {
  static const std::size_t p = [] {
    const long n = ::sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<std::size_t>(n) : std::size_t{4096};
  }();
  return p;
}

Bestandskaart::Bestandskaart(int fd, int64_t van, std::size_t lengte) {
  if (fd < 0 || lengte == 0 || van < 0 || static_cast<std::uint64_t>(van) % paginagrootte() != 0) return;
  afhandeling_instellen();
  for (int i = 0; i < kPlaatsen && plaats_ < 0; ++i) {
    bool vrij = false;
    if (plaatsen[i].bezet.compare_exchange_strong(vrij, true)) plaats_ = i;
  }
  // Without a place the handler knows, a shortened file would end the program: then not mapped.
  if (plaats_ < 0) return;
  adres_ = in_kaart_brengen(fd, van, lengte);
  if (!adres_) {
    plaatsen[plaats_].bezet.store(false);
    plaats_ = -1;
    return;
  }
  lengte_ = lengte;
  // The system may then map the file's large pages in the page cache whole.
  ::madvise(adres_, lengte_, MADV_HUGEPAGE);
  Plaats& p = plaatsen[plaats_];
  p.verloren.store(false);
  p.eind.store(reinterpret_cast<std::uintptr_t>(adres_) + lengte_, std::memory_order_release);
  p.begin.store(reinterpret_cast<std::uintptr_t>(adres_), std::memory_order_release);
}

Bestandskaart::~Bestandskaart() {
  if (plaats_ < 0) return;
  Plaats& p = plaatsen[plaats_];
  p.begin.store(0, std::memory_order_release);
  p.eind.store(0, std::memory_order_release);
  if (adres_) ::munmap(adres_, lengte_);
  p.bezet.store(false, std::memory_order_release);
}

void Bestandskaart::inlezen(std::size_t van, std::size_t n) const {
  if (!adres_ || van >= lengte_) return;
  n = std::min(n, lengte_ - van);
  const auto begin = reinterpret_cast<std::uintptr_t>(adres_ + van) & ~(pagina - 1);
  const auto eind = reinterpret_cast<std::uintptr_t>(adres_ + van + n);
  // Where the system cannot (an older one, a page gone), the pages come as they are first read.
  ::madvise(reinterpret_cast<void*>(begin), eind - begin, MADV_POPULATE_READ);
}

bool Bestandskaart::bytes_verloren() const {
  return plaats_ >= 0 && plaatsen[plaats_].verloren.load(std::memory_order_acquire);
}

std::unique_ptr<Bestandskaart> hele_bestand_in_kaart(const std::string& pad, std::size_t minstens) {
  const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::unique_ptr<Bestandskaart> kaart;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      static_cast<std::size_t>(st.st_size) >= minstens) {
    kaart = std::make_unique<Bestandskaart>(fd, 0, static_cast<std::size_t>(st.st_size));
    if (kaart->open()) kaart->inlezen(0, kInleesgrens);
    else kaart.reset();
  }
  ::close(fd);
  return kaart;
}

}  // namespace platform
