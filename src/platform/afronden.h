#pragma once
// Rounding half to even (platform::afronden_even in waarde.h) for numbers from outside: a value
// beyond the whole numbers of 64 bits, infinite or not a number is refused with Bereikfout
// "Out of range: <value>" instead of becoming an undefined whole number.
#include <stdexcept>

namespace platform {

class Bereikfout : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The same rounding kept as a number, for any value: one too large for a fraction stays itself.
double afronden_even_getal(double d);

}  // namespace platform
