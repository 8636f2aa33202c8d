/*
 * Picks the code file that fits the inspection system, the language and, for one combination, the
 * inspection method, and reads it into one shared table. An update compares a key of those three
 * settings with the key kept at the last load and reads the file only when they differ. Wiping the
 * table also empties that key, so the next update loads again.
 */
#include "core/codetabel.h"

#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "platform/dialogs.h"
#include "core/meldingen.h"
#include "platform/meldingen.h"

namespace Module1 {

namespace {

bool stationair() { return bijsnijden(records().alg_waarden[4]) == "C"; }

// What decides the file: it changes whenever another file (or notice) would be chosen.
std::string keuze_nu() {
  const auto& s = state();
  // The method counts in every key, so a switch to "C" under system 2 ("2|5|" to "2|5|C") reloads
  // the same file.
  return std::to_string(s.inspectiesysteem) + "|" + std::to_string(s.taal) + "|" + (stationair() ? "C" : "");
}

}  // namespace

Codetabel& codetabel() {
  static Codetabel t;
  static const bool herstel = kern_herstel_aanmelden();
  (void)herstel;
  return t;
}

void codetabel_wissen() { codetabel() = Codetabel{}; }

Codetabelkeuze codetabel_kiezen() {
  auto& s = state();
  const std::string duits = "Deutsch noch nicht fertig";
  const std::string engels = "English not yet available";
  if (s.inspectiesysteem == 1) {
    // Changes the shared state, so a key must be taken after this call, not before.
    if (s.taal == 1) s.taal = 5;
    switch (s.taal) {
      case 5: return {stationair() ? "Code_NBN_EN_tree_nw_2_stationair.csv" : "Code_NBN_EN_tree_nw_2.csv", {}};
      case 2: return {"Code_NBN_EN_tree_nw_2_fr.csv", {}};
      case 3: return {"Code_NBN_EN_tree_nw_2.csv", duits};
      case 4: return {"Code_NBN_EN_tree_nw_2.csv", engels};
      default: return {"Code_NBN_EN_tree_nw_2.csv", {}};
    }
  }
  switch (s.taal) {
    case 1: return {"code_EN_tree_NW_2.csv", {}};
    case 2: return {"Code_EN_tree_nw_2_wal.csv", {}};
    case 3: return {"Code_EN_tree_nw_2.csv", duits};
    case 4: return {"Code_EN_tree_nw_2.csv", engels};
    case 5:
      return {"code_EN_tree_NW_2.csv", "De toestandsaspecten volgens NEN3399, maar de overige teksten Vlaams"};
    default: return {"Code_EN_tree_nw_2.csv", {}};
  }
}

void codetabel_laden() {
  auto& t = codetabel();
  // Cells are emptied in place: the vector keeps its kCodetabelRijen rows, which the filling loop
  // indexes without growing it.
  for (auto& rij : t.rijen) rij.fill(std::string());
  t.aantal = 0;
  const auto keuze = codetabel_kiezen();
  // Set before the read, so a file that fails to open is not tried again by codetabel_bijwerken
  // until a setting changes.
  t.geladen_keuze = keuze_nu();
  if (!keuze.melding.empty()) platform::MsgBox(keuze.melding);

  const std::string pad = programmabestand(keuze.bestand);
  std::string inhoud;
  platform::Weigering weigering = platform::Weigering::geen;
  if (!bestand_lezen(pad, inhoud, platform::Leessoort::codetabel, &weigering)) {
    platform::MsgBox(weigering == platform::Weigering::niet_te_openen ? pad + schermmelding(639) : platform::weigering_melding(pad, weigering));
    return;
  }
  const auto regels = tekstregels(inhoud);
  for (const auto& regel : regels) {
    if (static_cast<size_t>(t.aantal) >= kCodetabelRijen) {
      platform::MsgBox(platform::invullen(schermmelding(1021), {pad, std::to_string(kCodetabelRijen)}));
      break;
    }
    auto& rij = t.rijen[static_cast<size_t>(t.aantal++)];
    const auto stukken = splitsen(regel, '|');
    for (size_t c = 0; c < stukken.size() && c < kCodetabelKolommen; ++c) rij[c] = stukken[c];
  }
}

bool codetabel_bijwerken() {
  // The choice as the loader would make it, Dutch already turned Flemish under NBN.
  if (state().inspectiesysteem == 1 && state().taal == 1) state().taal = 5;
  if (!codetabel().geladen_keuze.empty() && codetabel().geladen_keuze == keuze_nu()) return false;
  codetabel_laden();
  return true;
}

}  // namespace Module1
