#pragma once
// How the program's memory is kept. Opening a large inspection file builds a tree and indexes of
// hundreds of thousands of small pieces; memory fresh from the system costs a page fault per
// 4 KiB on first use, so a first opening in a process would pay for every page its pieces land
// on while a second one reuses them. The program's heap is therefore backed by large pages where
// the system offers them, and memory it frees is kept for the next opening instead of being
// handed back and fetched again.
namespace platform {

// Called once, first thing at the program's start (a second call does nothing).
void geheugen_inrichten();

// Whether the program's start set the heap up so; a print job then leaves it as it is.
bool geheugen_ingericht();

}  // namespace platform
