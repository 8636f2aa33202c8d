#pragma once
// The captions of the condition rows of the search window, from the code table of the standard
// and language in force, and the search criteria table the repair-file export reads.
#include <string>
#include <vector>

namespace Zoeken {

// The caption of one condition row of tab 0..3 (Label2, Label21, Label22, Label23 member `rij`).
struct Hokkaptie {
  int tab = 0;
  int rij = 0;
  std::string tekst;
};

// frm_zoeken.laad_selectie_hokken: empties `zoekkriteria` and fills it and the captions from
// `codetabel` as it stands (its main lines in rows 0 to 1000). A row whose code the table lacks
// is not in the answer: it keeps its design caption, and its criteria row stays empty.
std::vector<Hokkaptie> selectie_hokken_laden();

// The design caption of a row: its code's letters, as the window shows it before the table.
std::string ontwerpkaptie(int tab, int rij);

}  // namespace Zoeken

namespace Zoeken {
// The items of the code list of pipe field `veld` in section "@combo1" of the built-in text
// table: code, ": " and its text in language column `taal` (1..5). Empty when the field has none.
std::vector<std::string> codelijst_items(int veld, int taal);
// The lines of a pick list in the per-user folder; `bijsnijden` removes the blanks around each.
// A missing file gives none.
std::vector<std::string> keuzelijst_lezen(const std::string& pad, bool bijsnijden);
}  // namespace Zoeken
