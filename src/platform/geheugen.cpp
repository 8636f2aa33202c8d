#include "platform/geheugen.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The room the heap grows by at once (address space only): the tree, rows and indexes of a
// 400 MB file fit in it. Its pages are the system's small ones, but for the room made ready for
// an opening (heap_klaarzetten).
constexpr int kVoorraad = 1024 << 20;
// Allocations up to this size come from the heap, once the program's start set it up.
constexpr int kUitHeap = 32 << 20;
constexpr std::uintptr_t kGrotePagina = std::uintptr_t{2} << 20;

bool& ingericht() {
  static bool gedaan = false;
  return gedaan;
}

// The heap's room made ready up to this address (heap_klaarzetten).
std::atomic<std::uintptr_t> klaar_tot{0};

// The threads that make room ready while the program waits for its user, and the sign for them to
// stop: an opening that begins before they are done makes what it needs itself, not they the rest
// of theirs beside it (the two fought over the kernel's memory: an 8 MB file opened at once after
// the start took a median 69 ms of the processor under a window manager, and up to 121 ms; with
// the thread stopped 60 ms, and up to 106 ms).
std::mutex draden_slot;
std::vector<std::thread> draden;
std::atomic<bool> ophouden{false};

// Stops the threads that make room and waits for them: what they made stays made.
void draden_stoppen() {
  const std::lock_guard slot(draden_slot);
  ophouden = true;
  for (auto& d : draden)
    if (d.joinable()) d.join();
  draden.clear();
  ophouden = false;
}
}  // namespace

void grote_paginas_vragen(void* begin, std::size_t lengte) {
  const auto b = reinterpret_cast<std::uintptr_t>(begin);
  const auto van = (b + kGrotePagina - 1) & ~(kGrotePagina - 1);
  const auto tot = (b + lengte) & ~(kGrotePagina - 1);
  if (tot > van) ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
}

void geheugen_vasthouden(bool vasthouden) {
  if (ingericht()) return;
  // The PDF writer takes two buffers of 16 MiB for every page it writes (read and packed): both
  // come from the heap, and the 32 MiB they leave free at its top stay there for the next page.
  constexpr int kVast = 256 * 1024 * 1024;
  constexpr int kGewoon = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, vasthouden ? kUitHeap : kGewoon);
  mallopt(M_TRIM_THRESHOLD, vasthouden ? kVast : kGewoon);
  if (!vasthouden) malloc_trim(0);
}

void geheugen_inrichten() {
  if (ingericht()) return;
  ingericht() = true;
  // Buffers up to 32 MiB come from the heap and are reused; freed memory is kept.
  mallopt(M_MMAP_THRESHOLD, kUitHeap);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, kVoorraad);
}

void ruimte_maken(std::string& s, std::size_t bytes) {
  s.reserve(bytes);
  if (s.capacity() >= kGroteRuimte) grote_paginas_vragen(s.data(), s.capacity());
}

void heap_klaarzetten(std::size_t bytes, bool meteen) {
  if (!ingericht() || bytes == 0) return;
  if (meteen) draden_stoppen();
  // The room is taken from the heap's top and given straight back: it stays the heap's free room
  // (the heap is never trimmed), where the next allocations are carved from. Only its pages are
  // made, by the kernel, which leaves the bytes alone: an allocation that takes part of the room
  // meanwhile loses nothing.
  // A piece of the room larger than the heap gives out finds where the room begins; the room
  // goes on to the heap's end, which the heap keeps far ahead of its use.
  const std::size_t n = std::min<std::size_t>(bytes, std::size_t{kUitHeap} - kGrotePagina);
  void* p = std::malloc(n);
  if (!p) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  std::free(p);
  auto eind = begin + n;
  if (bytes > n) {
    const auto heap_eind = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (heap_eind > begin) eind = std::max(eind, std::min(begin + bytes, heap_eind));
  }
  // The room made ready before stays so (the heap is never trimmed): only what lies beyond it is
  // made, so that an opening that asks for the room it will take pays for the pages it lacks, not
  // again for the walk over those in place.
  const auto tot = eind & ~std::uintptr_t{4095};
  auto van = (begin + 4095) & ~std::uintptr_t{4095};
  std::uintptr_t was = klaar_tot.load();
  do {
    if (was >= tot) return;
  } while (!klaar_tot.compare_exchange_weak(was, tot));
  van = std::max(van, was);
  if (tot <= van) return;
  const auto maken = [van, tot, meteen] {
    // In large pages where whole ones fit: a page of the room that the process first writes
    // costs the virtual machine several microseconds, made or not, and a large page pays that
    // once for 512 of them (the 26 MB field archive's first opening took 62 ms of the processor
    // on small pages, 38 ms on large ones; the 421 MB one's 808 and 558 ms).
    grote_paginas_vragen(reinterpret_cast<void*>(van), tot - van);
#ifdef MADV_POPULATE_WRITE
    // A large page at a time, so that a thread stops soon when told; it leaves the room it did
    // not make unclaimed.
    for (auto a = van; a < tot;) {
      if (!meteen && ophouden) {
        auto geclaimd = tot;
        klaar_tot.compare_exchange_strong(geclaimd, a);
        return;
      }
      const auto b = std::min(tot, (a + kGrotePagina) & ~(kGrotePagina - 1));
      (void)::madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE);
      a = b;
    }
#endif
  };
  if (meteen) return maken();
  // Stopped at the program's end.
  static const struct Samenvoegen {
    ~Samenvoegen() { draden_stoppen(); }
  } samenvoegen;
  (void)samenvoegen;
  const std::lock_guard slot(draden_slot);
  try {
    draden.emplace_back(maken);
    // named, so that the process's threads tell it apart
    pthread_setname_np(draden.back().native_handle(), kDraadnaam);
  } catch (const std::system_error&) {
    maken();
  }
}

void heap_klaarzetten_ophouden() { draden_stoppen(); }

void heap_teruggeven(std::size_t houden) {
  // Left to itself the C library gives back only the free room at the heap's top, and only past
  // a threshold it raises with every large block freed: a piece still taken above the room a
  // read freed kept it all (a refused 22 MB RIBX left 75 MB of heap with half a megabyte in use,
  // its whole read 140 MB). Without the program's heap, nothing is kept for an opening.
  if (!ingericht()) {
    malloc_trim(0);
    return;
  }
  // Under the heap's own lock: an allocation on another thread meanwhile keeps its bytes. No
  // thread makes room meanwhile.
  draden_stoppen();
  klaar_tot.store(0);
  malloc_trim(houden);
}

}  // namespace platform
