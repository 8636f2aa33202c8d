// The lock of a file open for writing. Two copies of the program on one file would each write at
// the size they read and share one journal. Whoever opens a file for writing holds an advisory
// lock on it for as long as it is open; every write and every recovery takes it too, for its own
// duration, unless this program holds it already.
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

namespace schrijfwerk {

// One entry per file this program holds open for writing. Erasing an entry is the release: its
// descriptor goes with it, and the advisory lock ends with the descriptor.
std::vector<Slot>& sloten() {
  static std::vector<Slot> v;
  static const bool herstel = platform::herstel_aanmelden([] { v.clear(); });
  (void)herstel;
  return v;
}

// Matches on device and inode instead of the path's text, so a symbolic or hard link to a held
// file finds the same entry. The pointer goes into the vector and is good only until that changes.
Slot* eigen_slot(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return nullptr;
  for (Slot& s : sloten())
    if (s.dev == st.st_dev && s.ino == st.st_ino) return &s;
  return nullptr;
}

// Tries until the lock is had or `wachten` is over, sleeping 2 ms between tries; `uit` is filled
// only on `vast`.
Slotuitkomst slot_nemen(const std::string& pad, Fd& uit, std::chrono::milliseconds wachten) {
  const auto einde = std::chrono::steady_clock::now() + wachten;
  while (true) {
    // O_NONBLOCK keeps the opening of a pipe without a writer from hanging, so that the
    // regular-file test below is reached.
    Fd f(platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!f.open()) return Slotuitkomst::fout;
    struct stat st {};
    if (::fstat(f.get(), &st) != 0) return Slotuitkomst::fout;
    if (!S_ISREG(st.st_mode)) return Slotuitkomst::geen_gewoon;
    if (::flock(f.get(), LOCK_EX | LOCK_NB) == 0) {
      struct stat a {}, b {};
      // A rename may have put another file under this name between the open and the lock. The lock
      // would then sit on a file the path no longer names, so the path is opened again.
      if (::fstat(f.get(), &a) == 0 && ::stat(pad.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
        uit = std::move(f);
        return Slotuitkomst::vast;
      }
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return Slotuitkomst::fout;
    // Tested after the attempt, so a wait of 0 still makes one try.
    if (std::chrono::steady_clock::now() >= einde) return Slotuitkomst::bezet;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

Schrijfslot::Schrijfslot(const std::string& pad, std::chrono::milliseconds wachten) {
  // A second flock through a new descriptor would clash with this program's own lock and report
  // `bezet`. With `fd` left empty, the held lock also outlives this object.
  if (eigen_slot(pad)) return;
  const Slotuitkomst u = slot_nemen(pad, fd, wachten);
  if (u == Slotuitkomst::bezet) bezet = true;
  if (u == Slotuitkomst::fout) fout = errno;
  if (u == Slotuitkomst::geen_gewoon) geen_gewoon = true;
}

bool& beeindigd() {
  static bool b = false;
  static const bool herstel = platform::herstel_aanmelden([] { b = false; });
  (void)herstel;
  return b;
}

}  // namespace schrijfwerk

using namespace schrijfwerk;

// Any outcome but `vast` gives false, a missing file included; a file already held gives true
// without a second entry.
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

// Probes by taking the lock for a moment. A file that is missing or not regular counts as not
// opened elsewhere.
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
  // Comes first, while the locks are still held.
  kopie_laten_landen();
  sloten().clear();
  beeindigd() = true;
}

void bestanden_loslaten_behalve(const std::vector<std::string>& paden) {
  std::vector<std::pair<dev_t, ino_t>> houden;
  for (const auto& p : paden) {
    struct stat st {};
    // A path that cannot be looked up protects no entry; an empty list releases everything.
    if (::stat(p.c_str(), &st) == 0) houden.emplace_back(st.st_dev, st.st_ino);
  }
  std::erase_if(sloten(), [&](const Slot& s) {
    for (const auto& h : houden)
      if (h.first == s.dev && h.second == s.ino) return false;
    return true;
  });
}

}  // namespace Module1
