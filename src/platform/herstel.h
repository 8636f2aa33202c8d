#pragma once
// Program-wide state (the tables, the current record, the installed sources and hooks) says here
// how it goes back to its start, so that the test environment can give every test a fresh
// program whatever ran before it.
#include <functional>

namespace platform {

// Registers a way back to the start value; returns true so that an accessor can register once
// through the initialisation of a static local.
bool herstel_aanmelden(std::function<void()> herstel);
// Puts every registered state back to its start value, in the order of registration.
void alles_herstellen();

}  // namespace platform
