#pragma once
// How the program's memory is kept. Opening a large inspection file builds a tree and indexes of
// hundreds of thousands of small pieces; memory fresh from the system costs a page fault per
// 4 KiB on first use, so a first opening in a process would pay for every page its pieces land
// on while a second one reuses them. Memory the program frees is therefore kept for the next
// opening instead of being handed back and fetched again, and the room of a first opening is
// made ready while the program waits for its user.
#include <cstddef>
#include <string>

namespace platform {

// Called once, first thing at the program's start (a second call does nothing).
void geheugen_inrichten();

// A print job builds every page in buffers that are freed when the page is written (the PDF
// writer's alone take 32 MiB). Left to itself the allocator gives that memory back to the system
// after each page and takes it again, page fault by page fault, for the next: while a job is open
// it is kept, and handed back when the job ends. Where the program's start set the heap up, that already keeps
// it and the job leaves the heap as it is.
void geheugen_vasthouden(bool vasthouden);

// Makes the first `bytes` of the heap's free room resident while the program waits for its user,
// so that the allocations of its first opening find their pages in place: on a virtual machine a
// page the process takes for the first time costs far more than the work that fills it, and a
// first opening would pay that for its rows and indexes where a later one reuses the memory of
// the one before. Does nothing unless the program's start set the heap up
// (geheugen_inrichten). With `meteen` the pages are made before it returns; else on a thread of
// its own, and the call returns at once. A call with `meteen`, and heap_teruggeven, first stop
// such a thread: what it made stays made, the rest is the call's to make. The room may be larger
// than the largest piece the heap gives out; what an earlier call made ready is not made again.
// Its whole large pages are made as such.
void heap_klaarzetten(std::size_t bytes, bool meteen);
// The name of the thread that makes the room without `meteen`.
inline constexpr const char* kDraadnaam = "heapruimte";

// Stops the thread that heap_klaarzetten left making room, and waits for it: what it made stays
// made. An opening calls it as it begins: it asks for the room it needs itself once it knows the
// file's size, and the thread would go on making the rest beside it, room the opening may never
// take, which the processor pays for while the crew waits.
void heap_klaarzetten_ophouden();

// Gives the heap's free room back to the system, but for the first `houden` bytes at its top: the
// room made ready for an opening that its rows did not take, and what the rows of the file shown
// before left free, once the opening has ended or was refused. A later heap_klaarzetten makes its
// room anew. Where the program's start did not set the heap up (a tool of the command line), all
// of the heap's free room goes back: nothing is kept for an opening there.
void heap_teruggeven(std::size_t houden);

// Asks that the whole 2 MiB pages inside [begin, begin + lengte) be backed by large pages.
void grote_paginas_vragen(void* begin, std::size_t lengte);

// From this size on a buffer's room is asked for in large pages (ruimte_maken): from the size of
// one large page, which a room of it may hold whole. Each small page a fresh room takes costs this
// kind of machine a fault of several microseconds: a 3 MB RIB's sort, read and RIBX (the
// converter's three steps, each with a read of the file and a room of its size) took a median
// 83-100 ms with a bound of 8 MiB and 71-74 ms with this one; at 9 MB, where most rooms were
// large already, the same within the noise.
inline constexpr std::size_t kGroteRuimte = std::size_t{2} << 20;

// Room for `bytes` in `s` made at once, so that a large text is not copied as it grows; a room of
// kGroteRuimte or more is asked for in large pages before it is touched.
void ruimte_maken(std::string& s, std::size_t bytes);

}  // namespace platform
