/*
 * Runs one conversion step, or a reading and then a writing, and turns the outcome into an exit
 * code: 2 for a wrong call, 1 for a failed step, 0 otherwise.
 */
#include "exchange/ribx_proef.h"

#include "core/meldingen.h"
#include "core/mappen.h"
#include "exchange/sufxml_stappen.h"
#include "platform/folders.h"

namespace Sufxml {

namespace {

// Passes on the step's own `gelukt`, so a step that succeeds with messages still counts as
// success.
bool tonen(const Stapuitkomst& u, std::ostream& uit) {
  for (const auto& r : u.info) uit << r << '\n';
  for (const auto& m : u.meldingen) uit << "melding: " << m << '\n';
  return u.gelukt;
}

}  // namespace

int ribx_proef(const std::vector<std::string>& args, std::ostream& uit) {
  if (args.size() != 2 || (args[0] != "sorteer" && args[0] != "ribx" && args[0] != "rib")) {
    uit << "gebruik: ribx-proef sorteer|ribx|rib BESTAND\n";
    return 2;
  }
  // Started on its own, the tool has no messages yet: its lines and boxes would lose their words.
  if (Module1::melding(481).empty() && platform::bestand_bestaat(Module1::programmabestand("meldingen.txt"))) Module1::meldingen_laden();
  const std::string& pad = args[1];
  if (args[0] == "sorteer") return tonen(rib_sorteren(pad), uit) ? 0 : 1;
  if (args[0] == "rib") {
    // Filled by the reading and handed to the writing; a failed reading returns 1 before the
    // writing starts.
    Ribxinhoud inhoud;
    if (!tonen(ribx_inlezen(pad, inhoud), uit)) return 1;
    const auto ja = [&uit](const std::string& vraag) {
      uit << "vraag: " << vraag << '\n';
      return true;
    };
    return tonen(rib_schrijven(pad, inhoud, ja), uit) ? 0 : 1;
  }
  // Kept by name because the writing below takes its info list.
  const Stapuitkomst gelezen = rib_inlezen(pad);
  if (!tonen(gelezen, uit)) return 1;
  std::string titel;
  return tonen(ribx_schrijven(pad, gelezen.info, titel), uit) ? 0 : 1;
}

}  // namespace Sufxml
