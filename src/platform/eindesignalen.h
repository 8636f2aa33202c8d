#pragma once
// The system's requests to end the program (SIGTERM, as a shutdown or `kill` sends it; SIGHUP, as
// the end of a session sends it) reach the program's loop as a call of its own, so that it ends
// as when its main window is closed: its windows unload and its files are let go. Nothing runs in
// the signal handler itself but a write of one byte.
#include <functional>

namespace platform {

// From now on each such request calls `einde` on the loop's thread, once the loop runs; an empty
// function gives the system's own handling back.
void bij_eindesignaal(std::function<void()> einde);

}  // namespace platform
