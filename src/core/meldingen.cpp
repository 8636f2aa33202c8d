#include "core/meldingen.h"
#include "core/meldingen_scherm.h"

#include "core/bestand_schrijven.h"
#include "core/schrijffout.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "platform/settings_schrijven.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Module1 {

namespace {

// A message cell holding one of these words has not been translated: the Dutch cell stands in.
bool onvertaald(const std::string& cel) {
  return cel == "Fran\xE7" "ais" || cel == "Deutsch" || cel == "English" || cel == "Reserve";
}

}  // namespace

Meldingentabel& meldingentabel() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

// The same messages in the user's language.
Meldingentabel& schermtabel() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

const std::string& melding(int nummer) {
  static const std::string leeg;
  if (nummer < 0 || nummer > 1000) return leeg;
  return meldingentabel()[static_cast<std::size_t>(nummer)];
}

const std::string& schermmelding(int nummer) {
  static const std::string leeg;
  if (nummer < 0 || nummer > 1000) return leeg;
  // a message the user's table holds no text for is shown as the report's table has it
  const std::string& tekst = schermtabel()[static_cast<std::size_t>(nummer)];
  return tekst.empty() ? meldingentabel()[static_cast<std::size_t>(nummer)] : tekst;
}

void meldingen_laden() {
  auto& tabel = meldingentabel();
  auto& scherm = schermtabel();
  const int taal = state().taal;
  // the user's language has its own menu; a value outside the columns gives the Dutch cell
  const int taal_scherm = state().taal_inspectie;
  std::string fout;
  std::string inhoud;
  const std::string pad = programmabestand("meldingen.txt");
  platform::Weigering weigering = platform::Weigering::geen;
  if (!bestand_lezen(pad, inhoud, platform::Leessoort::meldingen, &weigering)) {
    // A pipe, a device or a file larger than a message table can be is no missing file: it is
    // named with what it is (in Dutch, the table holding the other languages being what failed).
    if (weigering == platform::Weigering::niet_te_openen) fout = "File not found";
    else platform::MsgBox(platform::weigering_melding(pad, weigering));
  } else {
    int regelnummer = 0;
    for (const auto& regel : tekstregels(inhoud)) {
      ++regelnummer;
      if (regel.empty()) continue;  // a blank line carries no message
      const auto velden = splitsen(regel, '\t');
      const double nummer = std::nearbyint(getal_lezen(velden[0]));
      const std::size_t kolom = static_cast<std::size_t>(taal);
      if (nummer < 0 || nummer > 1000 || taal < 1 || kolom >= velden.size()) {
        fout = "Subscript out of range (line " + std::to_string(regelnummer) + ")";
        break;
      }
      const std::string& cel = velden[kolom];
      tabel[static_cast<std::size_t>(nummer)] = onvertaald(cel) ? velden[1] : cel;
      const std::size_t schermkolom = taal_scherm >= 1 && static_cast<std::size_t>(taal_scherm) < velden.size()
                                          ? static_cast<std::size_t>(taal_scherm)
                                          : 1;
      const std::string& schermcel = velden[schermkolom];
      scherm[static_cast<std::size_t>(nummer)] = onvertaald(schermcel) ? velden[1] : schermcel;
    }
  }
  if (!fout.empty()) platform::MsgBox(platform::pad_samenvoegen(platform::programmamap(), "Meldingen.txt: ") + fout);
  // The components and the platform's own texts speak the user's language through the same table.
  platform::schermmeldingen_instellen([](int nummer) { return schermmelding(nummer); });
  // A settings file that could not be written is told in the same words as every other file.
  platform::settings_melding_instellen([](const std::string& pad, int nummer) {
    return schermmelding(456) + " " + platform::pad_als_tekst(pad) + ": " + schrijffout_tekst(nummer);
  });
}

}  // namespace Module1
