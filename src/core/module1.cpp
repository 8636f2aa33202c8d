#include "core/module1.h"

namespace Module1 {

State& state() {
  static State s;
  return s;
}

void reset() { state() = State{}; }

}  // namespace Module1
