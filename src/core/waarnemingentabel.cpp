#include "core/waarnemingentabel.h"

#include <atomic>
#include <memory>
#include <string>

#include "core/getallen.h"
#include "platform/herstel.h"

namespace Module1 {

namespace {
// Set once the state exists. The table is half a megabyte: kept static it would cost the first
// emptying (at the first opening of a file) a page fault for every 4 KiB of it, though nothing was
// ever written there. It is made on the heap when first asked for, and what was never made is empty.
std::atomic<bool> gemaakt{false};
}  // namespace

Evaluatiestaat& evaluatie() {
  static const std::unique_ptr<Evaluatiestaat> e = [] {
    auto nieuw = std::make_unique<Evaluatiestaat>();
    gemaakt = true;
    return nieuw;
  }();
  static const bool herstel = platform::herstel_aanmelden([] { *e = Evaluatiestaat{}; });
  (void)herstel;
  return *e;
}

void waarnemingentabel_legen() {
  if (!gemaakt) return;
  // Most cells are empty already: only filled ones are touched.
  for (auto& rij : evaluatie().waarnemingentabel)
    for (auto& cel : rij)
      if (!cel.is_leeg()) cel = platform::Waarde();
}

int waarnemingentabel_rijen() {
  const auto& t = evaluatie().waarnemingentabel;
  int n = 0;
  while (n < kTabelRijen && !t[n][2].is_leeg() && !t[n][2].tekst().empty()) ++n;
  return n;
}

double huidige_afstand_getal() {
  const platform::Waarde& w = evaluatie().huidige_afstand;
  if (w.soort() != platform::Waarde::Soort::tekst) return w.getal();
  std::string t = w.tekst();
  for (char& c : t)
    if (c == ',') c = '.';
  return getal_lezen(t);
}

}  // namespace Module1
