#pragma once
// The record vocabulary that the program carries with it: field labels in five languages, the
// widths of every layout, the pick lists of the coded fields and a few short lists (the
// characterisation texts of some observation codes, the manhole components, the wheel-set table,
// the joint-width calibration steps). They are the lists of the hidden data window
// `frm_bestanden`, built into the program; the loaders copy a section into the shared arrays.
#include <array>
#include <string>
#include <vector>

namespace frm_bestanden {

// The rows of a built-in list ("Teksten_taal", "Teksten_taal2", "Teksten_taal_lengte", "BAH5",
// "BAIZ", "BAJA", "BAJB", "BBA", "BBD", "BBF", "BCA", "BDB", "BDD", "Onderdelen_put", "Voegverk",
// "wielstellen_kavu", the foreword letters "dreskamp_voorblad" and "profiel_voorblad", the day
// report's headings "Dagproductie"), Windows-1252, one text a row; empty for an unknown name.
const std::vector<std::string>& lijst(const std::string& naam);

// Cell of a row of the five-language lists (characterisations, manhole components, calibration):
// column `taal` - 1 of the TAB-separated row; the Dutch cell when the row has no such column.
std::string taalcel(const std::string& rij, int taal);

}  // namespace frm_bestanden

namespace Module1 {

// One entry of a field's pick list; `verplicht` is used in entry 0 only (1 must be filled,
// 2 conditional, 0 optional).
struct Keuze {
  std::string tekst;
  std::string code;
  int verplicht = 0;
};
using Keuzelijst = std::array<Keuze, 31>;

struct Tabellen {
  std::array<std::string, 251> lijst_regels;  // scratch list of a section; readers stop at an empty slot
  std::array<std::string, 101> veldlabels;    // by field number, all record kinds in one array
  std::string label_streng;                   // pipe label 24, taken when the pipe labels load
  std::array<Keuzelijst, 48> codelijsten_riool;
  std::array<Keuzelijst, 46> codelijsten_put;
  std::array<Keuzelijst, 12> codelijsten_alg;
};
Tabellen& tabellen();
void tabellen_wissen();

// Section "@" + sectie (letter case ignored) into lijst_regels: key, TAB, the text in the user's
// language `taal_inspectie` (the two text tables), or the width in column `taal` (width table).
void taalsectie_laden(const std::string& sectie);
void taalsectie2_laden(const std::string& sectie);
void lengtesectie_laden(const std::string& sectie);

void labels_riool_laden();
void labels_put_laden();
void labels_waar_laden();
void labels_rapport_laden();

// Widths of the version and standard in force into records(): riool_lengtes, put_lengtes,
// alg_lengtes; each also returns the widths it set.
std::vector<int> rioollengtes_laden();
std::vector<int> putlengtes_laden();
std::vector<int> rapportlengtes_laden();

// Pick lists of the pipe, manhole and header fields in the user's language, with the mandatory
// flags of the standard in force.
void rioolkeuzelijsten_laden();
void putkeuzelijsten_laden();
void rapportkeuzelijsten_laden();
// All widths and pick lists of the version and standard in force, in the start-up's order.
void recordtabellen_laden();

// The text of a code in a field's pick list; "-" when the code is empty or not in the list. The
// pipe and manhole lookups give only the first word of the "Z" (other) entry. The code comes
// back trimmed.
void rioolcode_vertalen(int veld, std::string& code, std::string& tekst);
void putcode_vertalen(int veld, std::string& code, std::string& tekst);
void rapportcode_vertalen(int veld, std::string& code, std::string& tekst);

// Text in the report language of a code's first letter in the list of field `subkey` of a section
// of table `lijst_nummer` (1 Teksten_taal, 2 Teksten_taal2); "?-?" when not found.
void tekst_bij_code_opzoeken(int lijst_nummer, const std::string& sectie, int subkey, const std::string& code,
                             std::string& tekst);
// Text in the report language of the row `offset` + 1 rows below the first row keyed `sleutel`
// ("@labels_rapport", 4 gives the label of header field 4); "?_?" when not found.
void vertaling_opzoeken(int lijst_nummer, std::string& sleutel, int offset, std::string& tekst);

}  // namespace Module1
