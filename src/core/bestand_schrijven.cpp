// The writers' shared steps: reads and writes at an offset, the refusals and their messages.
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

namespace schrijfwerk {

std::function<void(std::string_view)>& haak() {
  static std::function<void(std::string_view)> h;
  static const bool herstel = platform::herstel_aanmelden([] { h = nullptr; });
  (void)herstel;
  return h;
}
void stap(std::string_view naam) {
  if (haak()) haak()(naam);
}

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
  Fd d(platform::bestand_openen(map_van(pad), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.open()) ::fsync(d.get());
}

bool bestaat(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0;
}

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

bool nieuw_bestand_schrijven(const std::string& pad, std::string_view inhoud, unsigned modus, int* fout,
                             bool stappen) {
  Fd f(platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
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

Attribuutronde::Attribuutronde(const std::string& pad) : pad_(pad) {
  if (!attribuutbeheer(pad_)) return;
  modus_ = platform::bestandsmodus(pad_);
  if (modus_) platform::bestandsmodus_instellen(pad_, *modus_ | S_IWUSR);
  stap("opgeheven");
}
Attribuutronde::~Attribuutronde() {
  if (modus_ && attribuutbeheer(pad_)) platform::bestandsmodus_instellen(pad_, *modus_);
}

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

std::optional<SchrijfUitkomst> cd_weigeren(const std::string& pad, bool inspectiebestand) {
  const int type = platform::schijf_gegevens(pad).type;
  if (inspectiebestand) state().schijftype_bestand = type;
  if (type == platform::schijf_cdrom) return melden(SchrijfStatus::cd_dvd, schermmelding(kCdDvdMelding));
  return std::nullopt;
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

Weigering slot_weigering(const Schrijfslot& slot) {
  if (slot.bezet) return std::pair{SchrijfStatus::schrijffout, schermmelding(kElders)};
  if (slot.fout != 0) return std::pair{SchrijfStatus::schrijffout, fouttekst(slot.fout) + schermmelding(kNietsGeschreven)};
  if (slot.geen_gewoon) return std::pair{SchrijfStatus::schrijffout, schermmelding(kGeenGewoonDoel) + schermmelding(kNietsGeschreven)};
  return std::nullopt;
}

SchrijfUitkomst uitkomst(const Weigering& weigering, const std::string& pad, int64_t positie, std::string_view regel) {
  if (weigering) return weigeren(weigering->first, pad, weigering->second);
  SchrijfUitkomst u;
  u.status = SchrijfStatus::geschreven;
  u.positie = positie;
  u.cel = regel_sleutel(pad, positie, regel);
  return u;
}

}  // namespace schrijfwerk

using namespace schrijfwerk;

std::string journaal_naam(const std::string& pad) { return pad + ".journaal"; }
std::string vervangbestand_naam(const std::string& pad) { return pad + ".nieuw"; }

void schrijfstap_instellen(std::function<void(std::string_view)> h) { haak() = std::move(h); }

Schrijfmeldingen_stil::Schrijfmeldingen_stil() { ++stille_meldingen; }
Schrijfmeldingen_stil::~Schrijfmeldingen_stil() { --stille_meldingen; }

}  // namespace Module1
