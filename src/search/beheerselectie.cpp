/*
 * Filters the rows of the management table and builds two outputs in the same pass: a short list
 * line and a full file row for each match. Ticked criteria must all hold; unticked ones are not
 * looked at. Nothing touches the disk until the finished text is handed to the writing function.
 */
#include "search/beheerselectie.h"

#include "core/getallen.h"
#include "platform/folders.h"

namespace Zoeken {

const char* const kBeheerselectieKop =
    "Project\tStraat\tRiool_ID\tPut_van\tPut_naar\tAfstand\tGemeten uit put\tLengte schade\tHoofdcode\tKlasse\t"
    "Kar1\tKar2\tKar3\tKwan1\tKwan2\tKlok1\tKlok2\tOpmerking\tVerharding\tMaatregel\tPlanjaar aut.\tPlanjaar\t"
    "Uitgevoerd\tKosten\tToelichting\tInspectiebestand\tMutatiedatum";

namespace {

// The management program reads 31 fields per row: the 27 named ones and four spare.
constexpr size_t kVelden = 31;
// The fields of the number ranges (Planjaar, Uitgevoerd, Maatregel) and of "Lijst van".
constexpr std::array<size_t, 3> kBereikVeld = {21, 22, 19};
// In the order of the `lijst_van` ticks: tick 2 shows field 21, tick 4 field 19.
constexpr std::array<size_t, 5> kLijstVeld = {0, 1, 21, 22, 19};

// Short rows read as empty fields. The empty string is static because a reference to it is
// returned.
const std::string& veld(const std::vector<std::string>& rij, size_t i) {
  static const std::string leeg;
  return i < rij.size() ? rij[i] : leeg;
}

}  // namespace

Beheerselectie beheer_selecteren(const std::vector<std::vector<std::string>>& tabel, const Beheerkeuze& keuze) {
  Beheerselectie uit;
  uit.bestand = std::string(kBeheerselectieKop) + "\r\n";
  std::array<std::array<double, 2>, 3> grens{};
  for (size_t b = 0; b < 3; ++b)
    for (size_t i = 0; i < 2; ++i) grens[b][i] = Module1::getal_lezen(keuze.grenzen[b][i]);
  for (const auto& rij : tabel) {
    if (keuze.voorwaarde[0] && veld(rij, 0) != keuze.project) continue;
    if (keuze.voorwaarde[1] && veld(rij, 1) != keuze.straat) continue;
    bool past = true;
    // Range b belongs to tick 2 + b: with tick 2 set and bounds "2020" and "2025", a row with
    // "2023" in field 21 passes.
    for (size_t b = 0; b < 3 && past; ++b) {
      if (!keuze.voorwaarde[2 + b]) continue;
      const double g = Module1::getal_lezen(veld(rij, kBereikVeld[b]));
      past = grens[b][0] <= g && g <= grens[b][1];
    }
    if (!past) continue;
    std::string item;
    for (size_t k = 0; k < kLijstVeld.size(); ++k)
      if (keuze.lijst_van[k]) item += veld(rij, kLijstVeld[k]) + "\t";
    uit.lijst.push_back(std::move(item));
    // Each row gets 31 fields and so 30 tabs: one of 27 fields is padded with four empty ones, a
    // longer one is cut off.
    for (size_t i = 0; i < kVelden; ++i) {
      if (i > 0) uit.bestand += '\t';
      uit.bestand += veld(rij, i);
    }
    uit.bestand += "\r\n";
  }
  return uit;
}

Module1::SchrijfUitkomst beheerselectie_schrijven(const std::string& beheermap, const Beheerselectie& selectie) {
  return Module1::bestand_aanmaken_of_vervangen(platform::bestaand_pad(beheermap, "rioo5_sel.txt"), selectie.bestand);
}

}  // namespace Zoeken
