/*
 * Turns the fields of a manhole into report lines of code, label and value. The labels and the
 * texts of coded values come from one text table, in which "@" opens a section and "*" a list.
 * putgegevens_regels walks the label section and uses the position of a label as field number,
 * which also picks the value, the code and the treatment of the field. The order of that section
 * must therefore match the manhole record.
 */
#include "reports/putgegevens.h"

#include <algorithm>
#include <initializer_list>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "reports/strengblad.h"

namespace Rapport {

namespace {

constexpr int kLeeg = 317;
constexpr int kNieuw = 318;

bool een_van(int veld, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), veld) != l.end(); }

// These fields hold a code that put_keuzewaarde translates; the others keep their own text.
bool gecodeerd(int veld) {
  return een_van(veld, {3, 6, 7, 9, 10, 13, 14, 15, 18, 21, 23, 25, 27, 28, 31, 32, 33, 34, 35, 36});
}

// The fields the Dutch standard reports.
bool nen_veld(int veld) { return een_van(veld, {0, 9, 11, 18, 19, 20, 21, 25, 27, 28, 29, 30, 37, 38}); }

std::string sleutel(const std::string& rij) { return Module1::splitsen(rij, '\t')[0]; }

}  // namespace

// The position is the field number, so CCU stands last, out of alphabetical order. A number
// outside 0-38 gives an empty code.
std::string putveldcode(int veld) {
  static const char* const codes[39] = {
      "CAA", "CAB", "CAJ", "CAL", "CAO", "CAP", "CAQ", "CAR", "CAS", "CBC", "CBD", "CBF", "CBG",
      "CBK", "CBL", "CBM", "CBN", "CBO", "CCA", "CCB", "CCC", "CCD", "CCG", "CCK", "CCL", "CCM",
      "CCN", "CCO", "CCP", "CCQ", "CCR", "CCS", "CCT", "CDA", "CDB", "CDC", "CDD", "CDE", "CCU"};
  return veld >= 0 && veld < 39 ? codes[veld] : "";
}

// Looks in the list headed "*" plus the field number, such as "*3". If the list or the code is
// missing, the value comes back unchanged.
std::string put_keuzewaarde(int veld, const std::string& waarde, bool nbn) {
  const auto& tabel = frm_bestanden::lijst("Teksten_taal2");
  const int taal = Module1::state().taal;
  const std::string kop = "*" + std::to_string(veld);
  // Records are read trimmed, so a stored "Z " finds its entry under either standard.
  const std::string gezocht = Module1::bijsnijden(waarde);
  std::size_t i = 0;
  while (i < tabel.size() && sleutel(tabel[i]) != kop) ++i;
  // A list ends at the next list, or at the next section of the table.
  for (++i; i < tabel.size() && !(!tabel[i].empty() && (tabel[i][0] == '*' || tabel[i][0] == '@')); ++i) {
    const std::string code = Module1::bijsnijden(sleutel(tabel[i]));
    if (code != gezocht) continue;
    // Cell 0 holds the code, so the languages start one cell further.
    const std::string tekst = frm_bestanden::taalcel(tabel[i], taal + 1);
    return nbn ? sleutel(tabel[i]) + "-" + tekst : tekst;
  }
  return waarde;
}

std::vector<Putgegevensregel> putgegevens_regels(const Putvelden& put, const Algvelden& alg, bool nbn) {
  const auto& tabel = frm_bestanden::lijst("Teksten_taal2");
  const int taal = Module1::state().taal;
  const std::string leeg = Module1::melding(kLeeg);
  std::vector<Putgegevensregel> regels;
  std::size_t i = 0;
  while (i < tabel.size() && sleutel(tabel[i]) != "@labels_put") ++i;
  int n = 0;
  // n also counts the labels skipped for the Dutch standard; otherwise later labels would be
  // paired with the wrong values.
  for (++i; i < tabel.size() && !(!tabel[i].empty() && tabel[i][0] == '@') && n < 39; ++i, ++n) {
    if (!nbn && !nen_veld(n)) continue;
    std::string waarde = put[static_cast<std::size_t>(n)];
    // Filled in before the translation and the volume lookup; the latter compares with this text
    // to leave blank fields alone.
    if (Module1::bijsnijden(waarde).empty()) waarde = leeg;
    if ((n == 1 && waarde.find("999.999/999") != std::string::npos) || (n == 24 && waarde.find("xxxxxx") != std::string::npos))
      waarde = Module1::melding(kNieuw);
    if (gecodeerd(n)) waarde = put_keuzewaarde(n, waarde, nbn);
    if (nbn && (n == 16 || n == 17) && waarde != leeg) waarde = volumenaam(n == 16 ? "PS_" : "VS_", waarde, alg[5], alg[7]);
    regels.push_back({putveldcode(n), frm_bestanden::taalcel(tabel[i], taal + 1), Module1::bijsnijden(waarde)});
    // This line comes from the general data and has no label in the section, so it is added after
    // field 8 without advancing n.
    if (nbn && n == 8) regels.push_back({"CBA", veldlabel("@labels_rapport", 0), Module1::bijsnijden(alg[0])});
  }
  return regels;
}

}  // namespace Rapport
