#pragma once
// Work on an outside database, off the window's thread, with one bound for the whole of it.
//
// A database that is locked, slow or gone keeps its driver waiting, and a driver's own time-outs
// do not add up to one bound: one waits its time-out while it connects and again in each
// statement, another takes none at all. So the work (connecting, its statements, reading back)
// runs on a thread of its own, which opens, uses and closes a connection of its own (a connection
// serves the thread that opened it alone), and the caller waits for it at most `limiet_ms`. On the
// window's thread the wait is a long action: the windows repaint and run their timers, and a close
// of the action's window or of the main window, or the system's request to end, ends the wait at
// once (the close follows).
//
// Work that is not done when the wait ends is told so: from then on every statement and every
// commit it starts fails (`werk_afgebroken`), so that what it began is rolled back, and it ends on
// its own thread; its result is dropped. The program's end waits a bounded time for such work.
#include <atomic>
#include <functional>

class QObject;

namespace platform {

// The message of work whose caller stopped waiting for it (%1: the limit's seconds).
inline constexpr int kGeenAntwoordMelding = 1088;

enum class Werkuitkomst {
  klaar,   // the work ended within the bound; its error, if any, was thrown to the caller
  limiet,  // the bound passed first
  gestopt  // a stop was asked first (its window closed, the program's end)
};

// Runs `werk` on a thread of its own as above and waits for it. `werk` must hold what it uses by
// value: past the bound it outlives the call. `venster`: the window whose close stops the wait (null:
// none but the main window's).
Werkuitkomst begrensd_uitvoeren(std::function<void()> werk, int limiet_ms, QObject* venster);

// On the thread of such work: its caller has stopped waiting for it.
bool werk_afgebroken();

// Waits at most `ms` for work still running after its caller stopped waiting; true when none
// runs any more. The program's end calls it.
bool achtergelaten_werk_afwachten(int ms);

}  // namespace platform
