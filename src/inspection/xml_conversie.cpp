/*
 * Runs the XML export for three entry points, which differ in the number they hand to the export
 * hook: 0, 1 or 2. Each first passes the same check on mode and open file. The entry with number 0
 * also sorts the inspection file beforehand and stops when the result is unusable; the one with
 * number 2 lets events run briefly before it calls the hook.
 */
#include "inspection/xml_conversie.h"

#include "core/bestand_sorteren.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"

#include <chrono>
#include <thread>

namespace Inspectie {

namespace {

// What both items ask before they export: not in the viewer function, and a file must be open.
bool mag_exporteren(bool melding_171) {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return false;
  }
  // This comes before the test for an open file, so it appears even when message 29 then ends the
  // export.
  if (melding_171) platform::MsgBox(Module1::schermmelding(171));
  if (Module1::state().huidig_inspectiebestand.empty()) {
    platform::MsgBox(Module1::schermmelding(29));
    return false;
  }
  return true;
}

void exporteren(int knop) {
  auto& h = Module1::haken();
  if (!h.xml_nbn_exporteren) return;
  h.zandloper(true);
  h.xml_nbn_exporteren(knop, Module1::state().huidig_inspectiebestand);
  h.zandloper(false);
}

}  // namespace

void xml_nbn_rijdend(const std::function<void(const std::string& pad)>& boom_herlezen) {
  if (!mag_exporteren(false)) return;
  const std::string pad = Module1::state().huidig_inspectiebestand;
  const Module1::SorteerUitkomst sortering = Module1::inspectiebestand_sorteren(pad);
  if (!sortering.bruikbaar()) {
    std::string reden;
    // Two messages A and B become A, CR LF, B; with none, the file's path is shown instead.
    for (const auto& m : sortering.meldingen) reden += (reden.empty() ? "" : "\r\n") + m;
    platform::MsgBox(reden.empty() ? platform::pad_als_tekst(pad) : reden, platform::vbExclamation);
    return;
  }
  if (sortering.herschreven && boom_herlezen) boom_herlezen(pad);
  exporteren(0);
}

void xml_nbn_stationair() {
  if (!mag_exporteren(true)) return;
  exporteren(1);
}

}  // namespace Inspectie

namespace Inspectie {

void xml_nbn_putinspectie() {
  if (!mag_exporteren(true)) return;
  auto& h = Module1::haken();
  if (!h.xml_nbn_exporteren) return;
  h.zandloper(true);
  // a tenth of a second in which the window shows the hourglass
  const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // Each round sleeps at least 10 ms, so at most ten rounds fit.
  while (std::chrono::steady_clock::now() < einde) {
    h.gebeurtenissen();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  h.xml_nbn_exporteren(2, Module1::state().huidig_inspectiebestand);
  h.zandloper(false);
}

}  // namespace Inspectie
