#pragma once
// The tab "Maatregelen" of the search window: rows of the management table rioo5.txt picked by
// project, street and three number ranges, listed in the window and written to rioo5_sel.txt
// beside the table for the management program. It reads nothing of the other tabs.
#include <array>
#include <string>
#include <vector>

#include "core/bestand_schrijven.h"

namespace Zoeken {

// The tab's control states, as bytes.
struct Beheerkeuze {
  // Check2(0..4): "Project", "Straat", "Planjaar", "Uitvoeringsjaar", "Maatregelen".
  std::array<bool, 5> voorwaarde{};
  std::string project;  // Combo3
  std::string straat;   // Combo4
  // Text7, Text8, Text9: lower and upper bound (both inclusive) of planned year, executed year
  // and measure.
  std::array<std::array<std::string, 2>, 3> grenzen{{{"0", "9999"}, {"0", "9999"}, {"0", "9999"}}};
  // Check3(0..5): "Projecten", "Straten", "Planjaar", "Uitvoeringsjaar", "Maatregelen", "Reserve".
  std::array<bool, 6> lijst_van{};
};

struct Beheerselectie {
  std::vector<std::string> lijst;  // List2: one item per selected row
  std::string bestand;             // the whole of rioo5_sel.txt
};

// The heading line of rioo5_sel.txt (without its line end).
extern const char* const kBeheerselectieKop;

// Picks the rows of `tabel` (the lines of rioo5.txt split at TAB, the first line included) that
// meet every ticked criterion. Every row is a record: a heading line is compared like data.
Beheerselectie beheer_selecteren(const std::vector<std::vector<std::string>>& tabel, const Beheerkeuze& keuze);

// Writes the selection as rioo5_sel.txt in `beheermap`, whole or not at all; a failure is shown
// with the file's name.
Module1::SchrijfUitkomst beheerselectie_schrijven(const std::string& beheermap, const Beheerselectie& selectie);

}  // namespace Zoeken
