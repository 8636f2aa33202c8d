#pragma once
// What the writers of inspection and program files share (bestand_schrijven.cpp): the file
// handle, reads and writes at an offset, the lock for one write (bestand_slot.cpp), the refusals
// and their messages, and the steps a test can stop a write at. Only the writers include it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bestand_schrijven.h"
#include "platform/deur.h"
#include "core/meldingen.h"
#include "core/schrijffout.h"

namespace Module1::schrijfwerk {

// Called with the name of each step as a write reaches it (schrijfstap_instellen).
std::function<void(std::string_view)>& haak();
void stap(std::string_view naam);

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

inline bool schijf_vol(int fout) { return fout == ENOSPC || fout == EDQUOT; }
inline std::string fouttekst(int fout) { return schrijffout_tekst(fout); }

// Reads up to n bytes at offset; short at the end of the file.
std::optional<std::string> lees_op(int fd, int64_t off, size_t n);
bool schrijf_deel(int fd, int64_t off, std::string_view data);
// Writes all of data at off. Under fault injection the write is split, so that a test can stop
// the program with half a line on disk.
bool schrijf_op(int fd, int64_t off, std::string_view data);
std::string map_van(const std::string& pad);
void map_synchroniseren(const std::string& pad);
bool bestaat(const std::string& pad);

// --- The lock (bestand_slot.cpp) --------------------------------------------------------------
struct Slot {
  dev_t dev = 0;
  ino_t ino = 0;
  Fd fd;
};
std::vector<Slot>& sloten();
// The lock this program holds on the file `pad` names, if any.
Slot* eigen_slot(const std::string& pad);

enum class Slotuitkomst { vast, bezet, fout, geen_gewoon };
// Takes the lock on the file that `pad` names now, waiting at most `wachten`. A file replaced
// by a rename while we waited is locked anew under its name. What is no regular file (a pipe, a
// device) is opened without waiting for a writer and refused.
Slotuitkomst slot_nemen(const std::string& pad, Fd& uit, std::chrono::milliseconds wachten);

// How long a write waits for another program's write to the same file to end.
inline constexpr std::chrono::milliseconds kSchrijfWachttijd{3000};

// The lock for one write: none when this program holds the file's lock already.
struct Schrijfslot {
  Fd fd;
  bool bezet = false;
  int fout = 0;
  bool geen_gewoon = false;  // the name is taken by no regular file
  explicit Schrijfslot(const std::string& pad, std::chrono::milliseconds wachten = kSchrijfWachttijd);
  bool gekregen() const { return !bezet && fout == 0 && !geen_gewoon; }
};

// Set once the program has let its files go at its end.
bool& beeindigd();

// A target the user made read-only (no write bit for its owner), or a folder he may not write
// in, is refused by every writer alike, whoever runs the program: 0 or EACCES. The read-only mark
// this program sets on an inspection file it holds open is its own, and no refusal.
int alleen_lezen_fout(const std::string& pad);

inline constexpr int kElders = 522;  // another program writes the file; nothing was written
// What a refused or failed write says after its reason, and the reasons of its own: message
// numbers, in the user's language.
inline constexpr int kNietsGeschreven = 578;
inline constexpr int kNietGewijzigd = 579;
inline constexpr int kRegelNietGeschreven = 580;
inline constexpr int kRegelNietToegevoegd = 581;
inline constexpr int kRegelsNietToegevoegd = 582;
inline constexpr int kTekstNietToegevoegd = 583;
inline constexpr int kNietsGemarkeerd = 584;
inline constexpr int kOpPositie = 585;         // the position, then kNietMeerGelezen
inline constexpr int kNietMeerGelezen = 586;
inline constexpr int kPastNiet = 587;
inline constexpr int kGeenRegel = 588;
inline constexpr int kTweeRegels = 589;
inline constexpr int kRegeleinde = 590;
inline constexpr int kGeenSleutel = 591;

// Writes a whole file and flushes it; the file is made new.
bool nieuw_bestand_schrijven(const std::string& pad, std::string_view inhoud, unsigned modus, int* fout,
                             bool stappen = true);

// Lifts the read-only mark for one write and puts the permission bits back afterwards, unless
// the attributes are not handled (CD or DVD, `geen_schrijfbewerkingen`).
class Attribuutronde {
 public:
  explicit Attribuutronde(const std::string& pad);
  ~Attribuutronde();
  Attribuutronde(const Attribuutronde&) = delete;
  Attribuutronde& operator=(const Attribuutronde&) = delete;

 private:
  std::string pad_;
  std::optional<unsigned> modus_;
};

// While above 0, refusals are returned and not shown (Schrijfmeldingen_stil).
extern thread_local int stille_meldingen;

SchrijfUitkomst melden(SchrijfStatus status, const std::string& tekst);
SchrijfUitkomst weigeren(SchrijfStatus status, const std::string& pad, const std::string& reden);
// A file on a CD or DVD is refused by every writer, whatever command asks. The drive type of an
// inspection file is kept in `schijftype_bestand`.
std::optional<SchrijfUitkomst> cd_weigeren(const std::string& pad, bool inspectiebestand = true);
// The checks before any write to an inspection file: the program has not ended, the copies of
// openings are flushed, and the file exists and lies neither on a CD or DVD nor is compressed.
std::optional<SchrijfUitkomst> vooraf_weigeren(const std::string& pad);

using Weigering = std::optional<std::pair<SchrijfStatus, std::string>>;
Weigering slot_weigering(const Schrijfslot& slot);
// The outcome of a line write: shown when refused, else the line's position and key.
SchrijfUitkomst uitkomst(const Weigering& weigering, const std::string& pad, int64_t positie, std::string_view regel);

// Runs `schrijf` on the file opened for writing under its lock, with its attributes lifted for the
// write; the file's state is read after the lock is held.
template <class F>
Weigering onder_slot_schrijven(const std::string& pad, F&& schrijf) {
  const Schrijfslot slot(pad);
  if (auto w = slot_weigering(slot)) return w;
  Attribuutronde ronde(pad);
  Fd f(platform::bestand_openen(pad, O_RDWR | O_CLOEXEC));
  struct stat st {};
  if (!f.open() || ::fstat(f.get(), &st) != 0)
    return std::pair{SchrijfStatus::schrijffout, fouttekst(errno) + schermmelding(kNietsGeschreven)};
  return schrijf(f, st);
}

// --- Whole-file replacement (bestand_vervangen.cpp) -------------------------------------------
// The lines of `pad` after `positie` moved by `verschuiving` bytes: every key into them, in every
// tree, and the positions of the current pipe and manhole, move with them.
void regelposities_verschuiven(const std::string& pad, int64_t positie, int64_t verschuiving);
// A line of another length than the one it replaces: through a whole-file rewrite.
SchrijfUitkomst regel_vervangen(const std::string& pad, int64_t positie, std::string_view oude_regel,
                                std::string_view nieuwe_regel);

// --- The copies (bestand_kopie.cpp) -----------------------------------------------------------
// Waits for the copy running beside the program, and lets a whole one wait for its flush.
void kopie_laten_landen();
// The copy of an opening that waits for its name is flushed before a write changes the file it
// copies, as a named one is.
void kopie_zonder_naam_vastleggen();
// Flushes every copy of an opening that waits for the first write.
void kopieen_vastleggen();
// Copies `bron` to `doel` by the kernel, flushed, the name taken once whole: 0 or the error.
int kopie_vastgelegd_maken(const std::string& bron, const std::string& doel);

}  // namespace Module1::schrijfwerk
