/*
 * Finds the texts of screen controls in a tab-separated table, by section, control name, index and
 * language. kaptiesectie_lezen loads the file and leaves the parsing to kaptiesectie_uit_tekst,
 * which works on text alone. naam_vergelijken makes the name match for both kaptierij_past and
 * kaptie_opzoeken; the first accepts index "999", the second skips it. On a missing language cell
 * kaptietekst throws, while kaptie_opzoeken leaves its argument alone.
 */
#include "core/kapties.h"

#include "core/getallen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "platform/meldingen.h"

#include <cmath>
#include <string_view>

namespace Module1 {

namespace {

// A sign, blank or point gives false as well, so std::stoi in naam_vergelijken gets digits only.
bool alleen_cijfers(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

Kaptiesectie kaptiesectie_uit_tekst(const std::string& inhoud, const std::string& sectie) {
  Kaptiesectie uit;
  const std::string kop = "******" + sectie;
  // Up to the section's end: a window's section is a few hundred of the file's thousands of lines,
  // and only its lines are split into fields.
  tekstregels_doorlopen(inhoud, [&](std::string_view regel) {
    const std::string_view eerste = regel.substr(0, regel.find('\t'));
    if (!uit.gevonden) {
      // The heading itself is not stored as a row; the first line that matches opens the section.
      if (eerste.find(kop) != std::string_view::npos) uit.gevonden = true;
      return true;
    }
    if (!eerste.empty() && eerste[0] == '*') return false;
    uit.rijen.push_back(splitsen(regel, '\t'));
    return true;
  });
  return uit;
}

Kaptiesectie kaptiesectie_lezen(const std::string& sectie) {
  std::string inhoud;
  const std::string pad = programmabestand("kaptions.txt");
  platform::Weigering weigering = platform::Weigering::geen;
  if (!bestand_lezen(pad, inhoud, platform::Leessoort::kapties, &weigering)) {
    // Only niet_te_openen counts as a missing file; any other refusal gets a message of its own
    // with the full path.
    if (weigering != platform::Weigering::niet_te_openen) throw Kaptiefout(platform::weigering_melding(pad, weigering));
    throw Kaptiefout(platform::schermmelding(971, "%1: bestand niet gevonden", {"kaptions.txt"}));
  }
  return kaptiesectie_uit_tekst(inhoud, sectie);
}

Besturingsnaam naam_vergelijken(const std::string& objectnaam, const std::string& rijnaam) {
  if (objectnaam == rijnaam) return {true, std::nullopt};
  // At least one character must follow the underscore: "Text1_3" has 7 characters against 5 + 1
  // for "Text1".
  if (objectnaam.size() > rijnaam.size() + 1 && objectnaam.compare(0, rijnaam.size(), rijnaam) == 0 &&
      objectnaam[rijnaam.size()] == '_') {
    const std::string rest = objectnaam.substr(rijnaam.size() + 1);
    // Six digits at most always fit an int; "Text1_007" gives index 7.
    if (alleen_cijfers(rest) && rest.size() < 7) return {true, std::stoi(rest)};
  }
  return {};
}

bool kaptierij_past(const Kaptierij& rij, const std::string& objectnaam) {
  if (rij.empty()) return false;
  const auto naam = naam_vergelijken(objectnaam, rij[0]);
  if (!naam.past) return false;
  const std::string index = rij.size() > 1 ? rij[1] : std::string();
  if (index == "999") return true;
  // A numeric index names one element; a single control has no index to compare with.
  return naam.index && std::lround(getal_lezen(index)) == *naam.index;
}

std::string kaptiemarkering(int taal) {
  switch (taal) {
    case 2: return "Francais";
    case 3: return "Deutsch";
    case 4: return "English";
    case 5: return "Vlaams";
    default: return {};
  }
}

std::string kaptietekst(const Kaptierij& rij, Kaptiesoort soort, int taal) {
  // Cells 0 and 1 hold name and index, so language 3 reads cell 4. A negative `taal` would wrap
  // here, but the range test below rejects it before the cell is read.
  const std::size_t kolom = static_cast<std::size_t>(1 + taal);
  if (taal < 1 || taal > 5 || rij.size() <= kolom)
    throw Kaptiefout(platform::schermmelding(972, "%1: rij \"%2\" heeft geen kolom voor taal %3",
                                            {"kaptions.txt", rij.empty() ? std::string_view() : rij[0], std::to_string(taal)}));
  const std::string& cel = rij[kolom];
  // Cell 2 is sure to exist, since the test above demanded a cell further on.
  if (soort == Kaptiesoort::opschrift && taal >= 2 && cel == kaptiemarkering(taal)) return rij[2];
  return cel;
}

void kaptie_opzoeken(const std::string& sectie, const std::string& control, std::string& caption) {
  const auto gevonden = kaptiesectie_lezen(sectie);
  const int taal = state().taal;
  for (const auto& rij : gevonden.rijen) {
    if (rij.size() < 2 || rij[1] == "999") continue;
    const auto naam = naam_vergelijken(control, rij[0]);
    if (!naam.past || !naam.index) continue;
    if (std::lround(getal_lezen(rij[1])) != *naam.index) continue;
    const std::size_t kolom = static_cast<std::size_t>(1 + taal);
    // The first matching row ends the search even when its cell is missing; a later duplicate is
    // not tried.
    if (taal >= 1 && taal <= 5 && rij.size() > kolom) caption = rij[kolom];
    return;
  }
}

}  // namespace Module1
