#pragma once
// Every inspection tree that lives now: a write that moves lines of a file sets right the rows of
// every tree that holds keys into it.
#include <functional>

namespace platform {

class Boom;

// Calls `doe` for each living tree, in the order they were made.
void bomen_doorlopen(const std::function<void(Boom&)>& doe);

}  // namespace platform
