#include "platform/geheugen.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// The room the heap grows by at once: the tree of a large file fits in it.
constexpr int kVoorraad = 256 << 20;
constexpr std::uintptr_t kGrotePagina = std::uintptr_t{2} << 20;

}  // namespace

namespace {
bool& ingericht() {
  static bool gedaan = false;
  return gedaan;
}
}  // namespace

bool geheugen_ingericht() { return ingericht(); }

void geheugen_inrichten() {
  if (ingericht()) return;
  ingericht() = true;
  // Buffers up to 32 MiB come from the heap and are reused; freed memory is kept.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, kVoorraad);
  // The heap grows once now, by the whole room (address space only: nothing is touched), and
  // that room is marked for large pages, so that filling it faults once per 2 MiB.
  char* voor = static_cast<char*>(::sbrk(0));
  std::vector<void*> stukken;
  for (int i = 0; i < 64 && static_cast<char*>(::sbrk(0)) == voor; ++i) stukken.push_back(std::malloc(1 << 20));
  char* na = static_cast<char*>(::sbrk(0));
  for (void* p : stukken) std::free(p);
  const auto begin = (reinterpret_cast<std::uintptr_t>(voor) + kGrotePagina - 1) & ~(kGrotePagina - 1);
  const auto eind = reinterpret_cast<std::uintptr_t>(na) & ~(kGrotePagina - 1);
  if (eind > begin) ::madvise(reinterpret_cast<void*>(begin), eind - begin, MADV_HUGEPAGE);
}

}  // namespace platform
