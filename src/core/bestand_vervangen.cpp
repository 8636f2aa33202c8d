// Whole-file replacement: a file written anew beside the old one and renamed over it, whole or in
// parts (the file builder), and a line of another length written through the whole file.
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

#include "core/bestand_lezen.h"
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

namespace schrijfwerk {

// Makes the new content of a whole-file rewrite from the file as it stands under the lock (its
// real path given), or refuses.
using Inhoudmaker = std::function<Weigering(const std::string& pad, std::string& inhoud)>;

// The whole-file rewrite of bestand_vervangen; with `maken` the content is made under the lock.
SchrijfUitkomst vervangen(const std::string& gegeven_pad, std::string_view gegeven, const std::string& backup,
                          const Inhoudmaker& maken, const Bestandsstempel* gelezen = nullptr) {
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
  // A folder, a pipe, a device or a socket under the name is no file to replace.
  if (!S_ISREG(st.st_mode))
    return weigeren(SchrijfStatus::schrijffout, gegeven_pad, schermmelding(kGeenGewoonDoel) + schermmelding(kNietsGeschreven));
  const unsigned modus = st.st_mode & 07777;
  // The file must still be as its caller read it: another program's write since then is not lost
  // under the new content, nor named the backup half written.
  const auto veranderd = [&]() -> Weigering {
    if (!gelezen || bestandsstempel(pad) == *gelezen) return std::nullopt;
    // the message follows the path after its own colon
    const std::string& t = schermmelding(kVeranderdBijLezen);
    return std::pair{SchrijfStatus::schrijffout, t.substr(std::min(t.find_first_not_of(" :"), t.size())) + schermmelding(kNietsGeschreven)};
  };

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
      Fd proef(platform::bestand_openen(pad, O_WRONLY | O_CLOEXEC));
      if (!proef.open()) return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
    }
    if (auto w = veranderd()) return w;
    // The backup's name taken by what is no regular file, or by a file the user made read-only,
    // is not replaced in silence.
    struct stat bst {};
    if (!backup.empty() && ::lstat(backup.c_str(), &bst) == 0) {
      if (!S_ISREG(bst.st_mode))
        return std::pair{SchrijfStatus::schrijffout, platform::pad_als_tekst(backup) + ": " + schermmelding(kGeenGewoonDoel) + schermmelding(kNietsGeschreven)};
      if ((bst.st_mode & S_IWUSR) == 0 || ::access(backup.c_str(), W_OK) != 0)
        return std::pair{SchrijfStatus::schrijffout, platform::pad_als_tekst(backup) + ": " + fouttekst(EACCES) + schermmelding(kNietsGeschreven)};
    }
    std::string gemaakt;
    std::string_view inhoud = gegeven;
    if (maken) {
      if (auto w = maken(pad, gemaakt)) return w;
      inhoud = gemaakt;
    }
    int fout = 0;
    // The old bytes go beside the backup by the kernel's copy (the file never passes through
    // memory); the copy and the new file take their names only once the file is found still as
    // its caller read it, after both were written.
    const std::string tijdelijk = backup.empty() ? std::string() : vervangbestand_naam(backup);
    if (!backup.empty() && (fout = kopie_vastgelegd_maken(pad, tijdelijk)) != 0)
      return std::pair{SchrijfStatus::schrijffout, backup + ": " + fouttekst(fout) + schermmelding(kNietsGeschreven)};
    const std::string nieuw = vervangbestand_naam(pad);
    struct Weg {
      const std::string& a;
      const std::string& b;
      ~Weg() {
        // what did not take its name goes
        if (!a.empty()) ::unlink(a.c_str());
        ::unlink(b.c_str());
      }
    } const kladbestanden_weg{tijdelijk, nieuw};
    stap("kopie");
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
      nieuw_slot = Fd(platform::bestand_openen(nieuw, O_RDONLY | O_CLOEXEC));
      if (nieuw_slot.open()) ::flock(nieuw_slot.get(), LOCK_EX | LOCK_NB);
    }
    stap("nieuw");
    if (auto w = veranderd()) return w;
    if (!backup.empty()) {
      if (::rename(tijdelijk.c_str(), backup.c_str()) != 0)
        return std::pair{SchrijfStatus::schrijffout, backup + ": " + fouttekst(errno) + schermmelding(kNietsGeschreven)};
      map_synchroniseren(backup);
      stap("backup");
    }
    platform::eigen_stand_melden(nieuw);
    if (::rename(nieuw.c_str(), pad.c_str()) != 0)
      return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietGewijzigd)};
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
    Fd f(platform::bestand_openen(echt, O_RDONLY | O_CLOEXEC));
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

}  // namespace schrijfwerk

SchrijfUitkomst bestand_vervangen(const std::string& gegeven_pad, std::string_view inhoud) {
  return vervangen(gegeven_pad, inhoud, {}, {}, nullptr);
}

SchrijfUitkomst bestand_vervangen(const std::string& gegeven_pad, std::string_view inhoud, const Bestandsstempel& gelezen,
                                  const std::string& backup) {
  return vervangen(gegeven_pad, inhoud, backup, {}, &gelezen);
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
    // new file would not take it, and a pipe's reader would wait for a writer. The message says
    // so in the user's words, a folder's too.
    if (!S_ISREG(st.st_mode)) {
      fout_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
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
  fd_ = platform::bestand_openen(nieuw_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
  int oud = platform::bestand_openen(pad_, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (oud >= 0) {
    struct stat st {};
    if (::fstat(oud, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size < kGrootOudBestand) {
      ::close(oud);
      oud = -1;
    }
  }
  platform::eigen_stand_melden(nieuw_);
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

}  // namespace Module1
