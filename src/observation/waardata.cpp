/*
 * Holds the observation window's shared variables and answers its small questions: whether to
 * rebuild the code tree, what its lists show, which menu choices are stored and which values the
 * joint-width panel gets. The variables and the once-only flag are function statics, each with a
 * registered reset to its starting value. The panel values come from the shared records, not from
 * the line passed in, so those records must already hold that pipe or manhole.
 */
#include "observation/waardata.h"

#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/settings.h"

#include <utility>

namespace Module1 {

namespace {
const char* const kWaardataSectie = "frm_waar_data";
}

Waardata& waardata() {
  static Waardata w;
  // Registered once, on the first call; the reset assigns into the same object, so references
  // handed out earlier stay valid.
  static const bool herstel = platform::herstel_aanmelden([] { w = Waardata{}; });
  (void)herstel;
  return w;
}

bool voegijk_ontbreekt_melden() {
  static bool gemeld = false;
  static const bool herstel = platform::herstel_aanmelden([] { gemeld = false; });
  (void)herstel;
  // The exchange returns the old flag while setting it: true on the first call, false after that
  // until the reset.
  return !std::exchange(gemeld, true);
}

// Only the first letter counts: from BAF to BCD the tree stays, from BAF to DAF it is rebuilt.
bool herbouwen_bij_activatie(const Waardata& w, const std::string& waarnemingscode, const std::string& methode) {
  // A rebuild for the letter takes the method along, so one rebuild answers both.
  return w.codeboom_letter != bijsnijden(waarnemingscode).substr(0, 1) || w.codeboom_methode != methode;
}

std::vector<std::string> putonderdelen_lijst() {
  std::vector<std::string> uit;
  for (const auto& rij : frm_bestanden::lijst("Onderdelen_put")) uit.push_back(frm_bestanden::taalcel(rij, state().taal_inspectie));
  return uit;
}

std::vector<std::string> opmerkingen_lijst() {
  const std::string pad = programmabestand("opmerkingen.txt");
  std::string inhoud;
  if (!bestand_lezen(pad, inhoud, platform::Leessoort::lijst))
    return {schermmelding(kMeldingMaakOpmerkingen) + " ", pad, schermmelding(kMeldingMaakOpmerkingen + 1)};
  return tekstregels(inhoud);
}

bool vertraging_opslaan(const std::string& antwoord) {
  if (antwoord.empty()) return false;
  const std::string t = bijsnijden(antwoord);
  bool cijfer = false, punt = false, goed = !t.empty();
  // Digits and at most one point pass: "0.2" and ".5" are accepted; "0,2", "-1" and "." are
  // refused, as is an answer of blanks only.
  for (char c : t) {
    if (c >= '0' && c <= '9') cijfer = true;
    else if (c == '.' && !punt) punt = true;
    else goed = false;
  }
  if (!goed || !cijfer) {
    platform::MsgBox(schermmelding(425) + " " + antwoord);
    return false;
  }
  platform::SaveSetting(kApp, kWaardataSectie, "Vertraging_DE", t);
  return true;
}

std::string vertraging_lezen() { return platform::GetSetting(kApp, kWaardataSectie, "Vertraging_DE", "0.2"); }
std::string putten_en_lezen() { return platform::GetSetting(kApp, kWaardataSectie, "Putten_en", "1"); }
void putten_en_opslaan(int index) { platform::SaveSetting(kApp, kWaardataSectie, "Putten_en", std::to_string(index)); }

Paneelwaarden paneelwaarden(const std::string& ouderregel) {
  Paneelwaarden p;
  const auto& r = records();
  // The tag of the line after its key (its mark first): the path in the key may name anything.
  const std::string tag = ouderregel.size() > kSleutelLengte + 1 ? ouderregel.substr(kSleutelLengte + 1, 4) : std::string();
  if (tag == "RIOO") {
    p.riool = true;
    p.diameter = r.riool_waarden[26], p.verbinding = r.riool_waarden[39], p.materiaal = r.riool_waarden[28];
  } else if (tag.rfind("PUT", 0) == 0) {
    // Matches on the first three characters, so the tag's fourth may be anything.
    p.put = true;
    p.diameter = r.put_waarden[19];
    p.verbinding.assign(1, 'A');  // a manhole counts as one connection kind
    p.materiaal = r.put_waarden[21];
  }
  // With any other tag, or a line too short to have one, both flags stay false and the texts
  // empty.
  return p;
}

}  // namespace Module1
