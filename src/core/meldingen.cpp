#include "core/meldingen.h"
#include "core/meldingen_scherm.h"

#include "core/bestand_schrijven.h"
#include "core/schrijffout.h"
#include "core/getallen.h"
#include "core/kapties.h"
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
#include <map>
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

namespace {

// Whether the table was loaded (or its load tried) since the start.
bool& geladen() {
  static bool g = false;
  static const bool herstel = platform::herstel_aanmelden([] { g = false; });
  (void)herstel;
  return g;
}

void laden(bool melden);

// Every text is looked up through here: a table not loaded yet is loaded first, in the languages
// set so far, so that no box and no tool's line is shown without its text, whatever code asks
// before the start has loaded the table. A later load (the start's, a change of language) loads
// it again.
void geladen_houden() {
  if (!geladen()) laden(false);
}

}  // namespace

namespace {

Meldingentabel& tabel_zelf() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

Meldingentabel& schermtabel_zelf() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

}  // namespace

Meldingentabel& meldingentabel() {
  geladen_houden();
  return tabel_zelf();
}

// The same messages in the user's language.
Meldingentabel& schermtabel() {
  geladen_houden();
  return schermtabel_zelf();
}

namespace {

// The messages added after the first thousand, 1001 to kHoogsteMelding, in the report language
// and in the user's language; the table of the first thousand keeps its shape.
constexpr int kHoogsteMelding = 1999;
std::map<int, std::string>& latere_meldingen(bool scherm) {
  static std::map<int, std::string> rapport, eigen;
  static const bool herstel = platform::herstel_aanmelden([] { rapport.clear(), eigen.clear(); });
  (void)herstel;
  return scherm ? eigen : rapport;
}

const std::string& latere_melding(int nummer, bool scherm) {
  static const std::string leeg;
  geladen_houden();
  const auto& tabel = latere_meldingen(scherm);
  const auto it = tabel.find(nummer);
  if (it != tabel.end() && !it->second.empty()) return it->second;
  return scherm ? latere_melding(nummer, false) : leeg;
}

}  // namespace

const std::string& melding(int nummer) {
  static const std::string leeg;
  if (nummer > 1000 && nummer <= kHoogsteMelding) return latere_melding(nummer, false);
  if (nummer < 0 || nummer > 1000) return leeg;
  return meldingentabel()[static_cast<std::size_t>(nummer)];
}

const std::string& schermmelding(int nummer) {
  static const std::string leeg;
  if (nummer > 1000 && nummer <= kHoogsteMelding) return latere_melding(nummer, true);
  if (nummer < 0 || nummer > 1000) return leeg;
  // a message the user's table holds no text for is shown as the report's table has it
  const std::string& tekst = schermtabel()[static_cast<std::size_t>(nummer)];
  return tekst.empty() ? meldingentabel()[static_cast<std::size_t>(nummer)] : tekst;
}

void meldingen_laden() { laden(true); }

namespace {

// `melden`: a file that is missing or broken is told (the start's load); a load on first use says
// nothing, the start's own load tells it.
void laden(bool melden) {
  geladen() = true;
  auto& tabel = tabel_zelf();
  auto& scherm = schermtabel_zelf();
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
      if (nummer < 0 || nummer > kHoogsteMelding || taal < 1 || kolom >= velden.size()) {
        fout = "Subscript out of range (line " + std::to_string(regelnummer) + ")";
        break;
      }
      const std::string& cel = velden[kolom];
      const bool later = nummer > 1000;
      const auto n = static_cast<int>(nummer);
      (later ? latere_meldingen(false)[n] : tabel[static_cast<std::size_t>(nummer)]) = onvertaald(cel) ? velden[1] : cel;
      const std::size_t schermkolom = taal_scherm >= 1 && static_cast<std::size_t>(taal_scherm) < velden.size()
                                          ? static_cast<std::size_t>(taal_scherm)
                                          : 1;
      const std::string& schermcel = velden[schermkolom];
      (later ? latere_meldingen(true)[n] : scherm[static_cast<std::size_t>(nummer)]) = onvertaald(schermcel) ? velden[1] : schermcel;
    }
  }
  if (!fout.empty() && melden) platform::MsgBox(platform::pad_samenvoegen(platform::programmamap(), "Meldingen.txt: ") + fout);
  // The components and the platform's own texts speak the user's language through the same table.
  platform::schermmeldingen_instellen([](int nummer) { return schermmelding(nummer); });
  // and their windows take their captions from the caption table, in the language of the captions
  platform::schermkapties_instellen([](const std::string& sectie) {
    std::vector<platform::Schermkaptie> uit;
    try {
      const int taal = state().taal_inspectie;
      for (const auto& rij : kaptiesectie_lezen(sectie).rijen)
        if (rij.size() > 2) uit.push_back({rij[0], rij[1], kaptietekst(rij, Kaptiesoort::opschrift, taal)});
    } catch (const Kaptiefout&) {
      // without the table (or the language's cell) the window keeps the captions it was built with
    }
    return uit;
  });
  // A settings file that could not be written is told in the same words as every other file.
  platform::settings_melding_instellen([](const std::string& pad, int nummer) {
    return schermmelding(456) + " " + platform::pad_als_tekst(pad) + ": " + schrijffout_tekst(nummer);
  });
}

}  // namespace

}  // namespace Module1
