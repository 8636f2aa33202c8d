// The memory the program asks for while a benchmark counts it: every allocation of the program's
// own code passes here, so that a benchmark can report the peak of what it held. Counting is off
// while times are taken.
#include <malloc.h>

#include <cstdlib>
#include <new>

namespace bench {
namespace {
long belegd = 0;
long piek = 0;
bool tellen = false;
}  // namespace

// Starts counting from zero; what is freed meanwhile of older memory counts against it.
void geheugen_tellen(bool aan) {
  if (aan && !tellen) belegd = piek = 0;
  tellen = aan;
}
long geheugen_piek() { return piek; }
}  // namespace bench

namespace {
void* nemen(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  if (bench::tellen) {
    bench::belegd += static_cast<long>(malloc_usable_size(p));
    if (bench::belegd > bench::piek) bench::piek = bench::belegd;
  }
  return p;
}
void teruggeven(void* p) noexcept {
  if (!p) return;
  if (bench::tellen) bench::belegd -= static_cast<long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return nemen(n); }
void* operator new[](std::size_t n) { return nemen(n); }
void operator delete(void* p) noexcept { teruggeven(p); }
void operator delete[](void* p) noexcept { teruggeven(p); }
void operator delete(void* p, std::size_t) noexcept { teruggeven(p); }
void operator delete[](void* p, std::size_t) noexcept { teruggeven(p); }
