// The heap made ready while the program waits: the first opening's allocations then find their
// pages in place instead of faulting each of them in.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/geheugen.h"

namespace {

long kleine_paginafouten() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

// Page faults of taking `mib` MiB in pieces of a MiB and writing every page of them; the pieces
// stay taken.
long fouten_bij_nemen(int mib, std::vector<char*>& genomen) {
  const long voor = kleine_paginafouten();
  for (int i = 0; i < mib; ++i) {
    char* p = static_cast<char*>(std::malloc(std::size_t{1} << 20));
    for (std::size_t k = 0; k < (std::size_t{1} << 20); k += 4096) p[k] = static_cast<char>(k);
    genomen.push_back(p);
  }
  return kleine_paginafouten() - voor;
}

bool pagina_maken_kan() {
#ifdef MADV_POPULATE_WRITE
  void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool kan = p != MAP_FAILED && ::madvise(p, 4096, MADV_POPULATE_WRITE) == 0;
  if (p != MAP_FAILED) ::munmap(p, 4096);
  return kan;
#else
  return false;
#endif
}

// Why the heap cannot be set up and its pages counted here, or null: it takes a process of its
// own, the heap of the C library (the address check keeps its own) and a system that makes pages
// ahead.
const char* geen_eigen_heapproef() {
  if (testing::UnitTest::GetInstance()->test_to_run_count() != 1) return "alleen in een eigen proces";
#if defined(__SANITIZE_ADDRESS__)
  return "de adrescontrole heeft een eigen geheugen";
#endif
  if (!pagina_maken_kan()) return "dit systeem maakt geen pagina's vooraf";
  return nullptr;
}

}  // namespace

// Run in a process of its own (ctest heap_klaarzetten): the heap is set up as the program's start
// sets it up, which the other tests' processes keep as the C library has it.
TEST(Geheugen, HeapKlaargezetVoorDeEersteOpeningKostGeenPaginafouten) {
  if (const char* waarom = geen_eigen_heapproef()) GTEST_SKIP() << waarom;
  platform::geheugen_inrichten();
  std::vector<char*> genomen;
  platform::heap_klaarzetten(std::size_t{24} << 20, true);
  // What was made ready is taken without faults (a few for the allocator's own books)...
  EXPECT_LE(fouten_bij_nemen(20, genomen), 4);
  // ...and what lies beyond it faults as fresh memory does: the count can tell the two apart.
  EXPECT_GE(fouten_bij_nemen(16, genomen), 6);
  // A room larger than the heap's largest piece, as the opening of a large file asks for, is
  // made whole beyond what was taken.
  platform::heap_klaarzetten(std::size_t{112} << 20, true);
  EXPECT_LE(fouten_bij_nemen(64, genomen), 4);
  for (char* p : genomen) std::free(p);
}

// Before the heap is set up nothing is made: the program's memory is left as the C library has it.
TEST(Geheugen, ZonderIngerichteHeapWordtNietsKlaargezet) {
  if (testing::UnitTest::GetInstance()->test_to_run_count() != 1) GTEST_SKIP() << "alleen in een eigen proces";
  rusage voor{}, na{};
  getrusage(RUSAGE_SELF, &voor);
  platform::heap_klaarzetten(std::size_t{24} << 20, true);
  getrusage(RUSAGE_SELF, &na);
  EXPECT_LT(na.ru_maxrss - voor.ru_maxrss, 4 * 1024);  // KiB
}

// An opening that asks for its room while a thread still makes the room of the program's start
// stops that thread and finds its own room made when the call returns: not claimed by the thread
// and made beside it, page by page, as the opening's rows are written.
TEST(Geheugen, OpeningTijdensKlaarzettenStoptDeDraadEnVindtHaarRuimteGemaakt) {
  if (const char* waarom = geen_eigen_heapproef()) GTEST_SKIP() << waarom;
  platform::geheugen_inrichten();
  std::vector<char*> genomen;
  // a room the thread takes a while to make: it is still at it when the opening asks
  platform::heap_klaarzetten(std::size_t{512} << 20, false);
  platform::heap_klaarzetten(std::size_t{24} << 20, true);
  EXPECT_LE(fouten_bij_nemen(20, genomen), 4);
  for (char* p : genomen) std::free(p);
}
