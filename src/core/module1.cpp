#include "core/module1.h"

#include "core/codetabel.h"
#include "core/records.h"
#include "core/tabellen.h"

namespace Module1 {

State& state() {
  static State s;
  return s;
}

void reset() {
  state() = State{};
  records_wissen();
  tabellen_wissen();
  codetabel_wissen();
}

}  // namespace Module1
