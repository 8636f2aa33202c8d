#pragma once
// The door's whole read of a file that another program may be writing piece by piece while it is
// read (an inspection file a crew's program saves while the converter sorts or takes it): every
// state between two of that program's writes is one state to bytes_lezen, a mixture of two
// versions when it stops halfway.
#include <optional>
#include <string>

#include "platform/deur.h"

namespace platform {

// The whole file as bytes_lezen reads it, but a file written within the last moments is taken
// only once it has stood still as long since, and refused as changed when it never does.
std::optional<Bytes> bytes_lezen_in_rust(const std::string& pad, Leessoort soort, Weigering* reden = nullptr);

}  // namespace platform
