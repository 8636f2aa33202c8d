/*
 * Builds the shared state on first use, which also registers the joint reset of state, records and
 * tables.
 */
#include "core/module1.h"

#include "core/codetabel.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "platform/herstel.h"

namespace Module1 {

State& state() {
  static State s;
  static const bool herstel = kern_herstel_aanmelden();
  (void)herstel;
  return s;
}

bool kern_herstel_aanmelden() {
  static const bool aangemeld = platform::herstel_aanmelden(reset);
  return aangemeld;
}

void reset() {
  // Assigned in place, so references already taken from state() stay valid.
  state() = State{};
  records_wissen();
  tabellen_wissen();
  codetabel_wissen();
}

}  // namespace Module1
