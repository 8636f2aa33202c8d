#pragma once
// Parts of the platform that bring large libraries of the system (the network stack with its
// Kerberos and proxy libraries, the serial port's, the SQL layer) stand in libraries of their own
// beside the platform's library, in the program's folder as in a build's. The platform loads one
// when its part is first used, so the program starts without them.
#include <string>

namespace platform {

// The factory `fabriek` of the library `naam` beside the platform's own library, loaded at the
// first call for that library; it stays loaded for the life of the program. Null when the library
// or its factory cannot be had, with the reason in `waarom`.
void* bijbibliotheek_fabriek(const char* naam, const char* fabriek, std::string* waarom = nullptr);

}  // namespace platform
