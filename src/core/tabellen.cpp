/*
 * Cuts sections out of tab-separated tables compiled into the program and turns them into field
 * labels, field widths and pick lists. Data takes two steps: a section is copied into the one
 * scratch list, lijst_regels, and a second function reads that list into its final array. Because
 * the loaders share that list, a section must be used up before the next one loads. Language,
 * version and standard come from state() at load time, so a change there shows only after loading
 * again. The two searches at the end read the tables directly and leave the scratch list alone.
 */
#include "core/tabellen.h"

#include "core/getallen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/tabellen_lezen.h"
#include "platform/cp1252.h"

#include <QFile>

#include <cmath>
#include <map>
#include <span>
#include <string_view>

// The lists are compiled into the program (data/frm_bestanden/*.txt), as the hidden data window
// carried them: a missing file can never leave the widths at 0.
static void frm_bestanden_laden() { Q_INIT_RESOURCE(frm_bestanden); }

namespace frm_bestanden {

// The map is built on the first call and not changed afterwards, so a returned reference stays
// valid.
const std::vector<std::string>& lijst(const std::string& naam) {
  static const std::map<std::string, std::vector<std::string>> lijsten = [] {
    // Q_INIT_RESOURCE may not be used inside a namespace, hence the detour through a function at
    // global scope.
    frm_bestanden_laden();
    std::map<std::string, std::vector<std::string>> m;
    for (const char* n : {"Teksten_taal", "Teksten_taal2", "Teksten_taal_lengte", "BAH5", "BAIZ", "BAJA", "BAJB", "BBA",
                          "BBD", "BBF", "BCA", "BDB", "BDD", "Onderdelen_put", "Voegverk", "wielstellen_kavu",
                          "dreskamp_voorblad", "profiel_voorblad", "Dagproductie"}) {
      QFile f(QStringLiteral(":/frm_bestanden/%1.txt").arg(QLatin1String(n)));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QByteArray bytes = f.readAll();
      m[n] = Module1::tekstregels(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    return m;
  }();
  static const std::vector<std::string> leeg;
  const auto it = lijsten.find(naam);
  return it == lijsten.end() ? leeg : it->second;
}

// Language 1 is cell 0 here, because these rows have no key column. With three cells, 3 gives the
// third and 4 falls back to the first.
std::string taalcel(const std::string& rij, int taal) {
  const auto cellen = Module1::splitsen(rij, '\t');
  if (taal >= 1 && static_cast<size_t>(taal) <= cellen.size()) return cellen[static_cast<size_t>(taal - 1)];
  return cellen[0];
}

}  // namespace frm_bestanden

namespace Module1 {

namespace {

// Counts from 0, the key being column 0, so a language number can serve as the column unchanged. A
// missing column gives an empty text, without the fallback of taalcel.
std::string kolom(const std::vector<std::string>& cellen, int k) {
  return k >= 0 && static_cast<size_t>(k) < cellen.size() ? cellen[static_cast<size_t>(k)] : std::string();
}

// Copies the rows of section "@" + sectie into lijst_regels, each made by `slot`.
template <typename Slot>
void sectie_laden(const std::vector<std::string>& tabel, const std::string& sectie, Slot slot) {
  auto& regels = tabellen().lijst_regels;
  regels.fill(std::string());
  const std::string gezocht = platform::cp1252_hoofdletters("@" + sectie);
  size_t i = 0;
  while (i < tabel.size() && platform::cp1252_hoofdletters(splitsen(tabel[i], '\t')[0]) != gezocht) ++i;
  size_t n = 0;
  // Steps past the heading row. When the section was not found, i already lies at the end, the
  // loop does not run and the list stays empty. Rows beyond the 251 slots are dropped.
  for (++i; i < tabel.size() && n < regels.size(); ++i) {
    if (!tabel[i].empty() && tabel[i][0] == '@') break;
    regels[n++] = slot(splitsen(tabel[i], '\t'));
  }
}

// A slot keeps its TAB even when the text is missing, so a copied row is never empty and the first
// empty slot marks the end of the section.
void taaltabel_laden(const std::string& naam, const std::string& sectie) {
  const int taal = state().taal_inspectie;
  sectie_laden(frm_bestanden::lijst(naam), sectie,
               [taal](const std::vector<std::string>& c) { return c[0] + "\t" + kolom(c, taal); });
}

// Labels are placed by the number in their key, not by row order. The array is not cleared first:
// numbers that this section lacks keep the label of the record kind loaded before.
void labels_laden(const std::string& sectie) {
  taalsectie2_laden(sectie);
  auto& t = tabellen();
  for (const auto& slot : t.lijst_regels) {
    if (slot.empty()) break;
    const auto c = splitsen(slot, '\t');
    const long nummer = std::lround(getal_lezen(c[0]));
    if (nummer >= 0 && static_cast<size_t>(nummer) < t.veldlabels.size()) t.veldlabels[static_cast<size_t>(nummer)] = kolom(c, 1);
  }
}

// Slot i of the scratch list as a whole number for fields 0..aantal-1; 0 for the rest.
template <size_t N>
void breedtes_overnemen(std::array<int, N>& lengtes, size_t aantal) {
  // Width slots carry no key: the position in the section is the field number. Everything is
  // zeroed first, so widths set by hand must come after this call.
  const auto& regels = tabellen().lijst_regels;
  lengtes.fill(0);
  for (size_t i = 0; i < aantal && i < N; ++i) lengtes[i] = static_cast<int>(std::lround(getal_lezen(regels[i])));
}

template <size_t N>
std::vector<int> als_lijst(const std::array<int, N>& lengtes, size_t aantal) {
  return std::vector<int>(lengtes.begin(), lengtes.begin() + static_cast<long>(aantal < N ? aantal : N));
}

enum class TabelSoort { riool, put, rapport };

// Fills the pick lists of fields 0..laatste from the scratch list and sets the mandatory flags
// of the standard in force from the record layout.
void keuzelijsten_vullen(std::span<Keuzelijst> lijsten, int laatste, TabelSoort soort, const Layout& layout) {
  const auto& regels = tabellen().lijst_regels;
  const bool streepjes = soort != TabelSoort::riool;
  for (int f = 0; f <= laatste && static_cast<size_t>(f) < lijsten.size(); ++f) {
    const std::string kop = "*" + std::to_string(f);
    size_t i = 0;
    for (; i < regels.size() && !regels[i].empty(); ++i) {
      // A pipe or manhole heading must be the bare key with an empty text cell, such as "*5" and a
      // TAB; a heading of the header lists may hold more.
      const bool gevonden = soort == TabelSoort::rapport ? regels[i].find(kop) != std::string::npos
                                                    : bijsnijden(regels[i]) == kop + "\t";
      if (gevonden) break;
    }
    // The entries of such a field stay as they were; its mandatory flag is still renewed below.
    if (i >= regels.size() || regels[i].empty()) continue;  // a field without a list
    Keuzelijst& lijst = lijsten[static_cast<size_t>(f)];
    for (auto& k : lijst) k.tekst.clear(), k.code.clear();
    size_t k = 0;
    for (++i; i < regels.size() && k < lijst.size(); ++i) {
      if (regels[i].empty() || regels[i][0] == '*') break;
      const auto c = splitsen(regels[i], '\t');
      lijst[k].tekst = bijsnijden(kolom(c, 1));
      lijst[k].code = bijsnijden(c[0]);
      // An empty text ends the search in code_vertalen, so without the dashes the codes after this
      // entry would not be found.
      if (streepjes && lijst[k].tekst.empty()) lijst[k].tekst = "---";
      ++k;
    }
  }
  // Every field of the record gets the flag of the standard in force: a flag left over from the
  // other standard would make the editors demand a field that is optional here.
  const bool nbn = state().inspectiesysteem == 1;
  // Runs over the whole array, beyond `laatste` too; a field that the layout does not have gets 0.
  for (size_t f = 0; f < lijsten.size(); ++f) {
    int vlag = 0;
    if (f < layout.velden.size()) vlag = nbn ? layout.velden[f].verplicht_nbn : layout.velden[f].verplicht_nen;
    lijsten[f][0].verplicht = vlag;
  }
}

void code_vertalen(std::span<const Keuzelijst> lijsten, int veld, std::string& code, std::string& tekst,
                   bool eerste_woord_bij_z) {
  tekst = "-";
  code = bijsnijden(code);
  if (code.empty() || veld < 0 || static_cast<size_t>(veld) >= lijsten.size()) return;
  for (const Keuze& k : lijsten[static_cast<size_t>(veld)]) {
    // The code is compared before the empty text ends the search, so an entry with a code but no
    // text can still be found.
    if (k.code == code) {
      tekst = k.tekst;
      break;
    }
    if (k.tekst.empty()) return;
  }
  // A text without a blank stays whole, since find then returns npos.
  if (eerste_woord_bij_z && code == "Z") tekst = tekst.substr(0, tekst.find(' '));
}

const std::vector<std::string>& taaltabel(int lijst_nummer) {
  return frm_bestanden::lijst(lijst_nummer == 1 ? "Teksten_taal" : "Teksten_taal2");
}

}  // namespace

Tabellen& tabellen() {
  static Tabellen t;
  static const bool herstel = kern_herstel_aanmelden();
  (void)herstel;
  return t;
}

// The object itself stays, so references to it remain valid, but labels, lists and flags are empty
// until loaded again.
void tabellen_wissen() { tabellen() = Tabellen{}; }

void taalsectie_laden(const std::string& sectie) { taaltabel_laden("Teksten_taal", sectie); }
void taalsectie2_laden(const std::string& sectie) { taaltabel_laden("Teksten_taal2", sectie); }

// The column follows `taal`, whereas the text tables follow `taal_inspectie`.
void lengtesectie_laden(const std::string& sectie) {
  const int taal = state().taal;
  sectie_laden(frm_bestanden::lijst("Teksten_taal_lengte"), sectie,
               [taal](const std::vector<std::string>& c) { return kolom(c, taal); });
}

void labels_riool_laden() {
  labels_laden("labels_RIOOL");
  // Kept apart because loading the labels of another record kind may overwrite slot 24.
  tabellen().label_streng = tabellen().veldlabels[24];
}
void labels_put_laden() { labels_laden("labels_put"); }
void labels_waar_laden() { labels_laden("labels_waar"); }
void labels_rapport_laden() { labels_laden("labels_rapport"); }

std::vector<int> rioollengtes_laden() {
  lengtesectie_laden("RIOOL_lengte");
  auto& l = records().riool_lengtes;
  breedtes_overnemen(l, 46);
  // The section supplies fields 0 to 45. The lines below override three of those and add 46 and
  // 47, which otherwise stay 0 and are left out of the returned list.
  if (state().sufrib21) {
    l[1] = l[3] = l[5] = 30;
    l[46] = l[47] = 6;
  }
  return als_lijst(l, state().sufrib21 ? 48 : 46);
}

std::vector<int> putlengtes_laden() {
  lengtesectie_laden("put_lengte");
  auto& l = records().put_lengtes;
  breedtes_overnemen(l, 38);
  if (state().sufrib21) {
    l[38] = 6;
    l[0] = 30;
  }
  return als_lijst(l, state().sufrib21 ? 39 : 38);
}

std::vector<int> rapportlengtes_laden() {
  const auto& s = state();
  if (s.inspectiesysteem == 0) lengtesectie_laden(s.sufrib21 ? "rapport_lengte_21" : "rapport_lengte");
  else if (s.inspectiesysteem == 1) lengtesectie_laden("rapport_lengte_B");
  auto& l = records().alg_lengtes;
  breedtes_overnemen(l, 11);
  // The record receives 11 widths in either case; only the returned list is shortened to 10.
  return als_lijst(l, s.inspectiesysteem == 0 && s.sufrib21 ? 11 : 10);
}

void rioolkeuzelijsten_laden() {
  taalsectie_laden("combo1");
  keuzelijsten_vullen(tabellen().codelijsten_riool, state().sufrib21 ? 47 : 45, TabelSoort::riool, riool_layout());
}

void putkeuzelijsten_laden() {
  taalsectie2_laden("combo1_put");
  keuzelijsten_vullen(tabellen().codelijsten_put, state().sufrib21 ? 38 : 37, TabelSoort::put, put_layout());
}

void rapportkeuzelijsten_laden() {
  taalsectie_laden("combo1_rapport");
  // Field 10 is the last that can get a list; entry 11 of the array only has its flag set.
  keuzelijsten_vullen(tabellen().codelijsten_alg, 10, TabelSoort::rapport, alg_layout());
}

void rioolcode_vertalen(int veld, std::string& code, std::string& tekst) {
  code_vertalen(tabellen().codelijsten_riool, veld, code, tekst, true);
}
void putcode_vertalen(int veld, std::string& code, std::string& tekst) {
  code_vertalen(tabellen().codelijsten_put, veld, code, tekst, true);
}
// Unlike the pipe and manhole lookups, this one gives the text of "Z" in full.
void rapportcode_vertalen(int veld, std::string& code, std::string& tekst) {
  code_vertalen(tabellen().codelijsten_alg, veld, code, tekst, false);
}

// Only the first letter of the code counts: "BA" is looked up as "B" among the rows below "*" +
// subkey. The search reads the built-in table itself, so it needs no loaded pick list and takes
// the column of `taal`.
void tekst_bij_code_opzoeken(int lijst_nummer, const std::string& sectie, int subkey, const std::string& code,
                             std::string& tekst) {
  const auto& tabel = taaltabel(lijst_nummer);
  const int taal = state().taal;
  const std::string kop = "*" + std::to_string(subkey);
  const std::string letter = code.substr(0, 1);
  tekst = "?-?";
  auto begint_met = [&](size_t i, char c) { return !tabel[i].empty() && tabel[i][0] == c; };
  for (size_t i = 0; i < tabel.size(); ++i) {
    if (tabel[i].find(sectie) == std::string::npos) continue;
    // Walk this section up to the next row that opens one; the table walk goes on after it.
    for (++i; i < tabel.size() && !begint_met(i, '@'); ++i) {
      if (splitsen(tabel[i], '\t')[0] != kop) continue;
      for (++i; i < tabel.size() && !begint_met(i, '*') && !begint_met(i, '@'); ++i) {
        const auto c = splitsen(tabel[i], '\t');
        if (bijsnijden(c[0]) == letter) {
          tekst = kolom(c, taal);
          return;
        }
      }
      --i;  // the row that ended the list is looked at again by the section walk
    }
  }
}

// The key must match the first cell exactly, letter case included, and the first match decides.
// Offset 0 is the row right below it, so 4 reads the fifth. A target outside the table leaves
// "?_?", while a missing language column gives an empty text.
void vertaling_opzoeken(int lijst_nummer, std::string& sleutel, int offset, std::string& tekst) {
  const auto& tabel = taaltabel(lijst_nummer);
  tekst = "?_?";
  for (size_t i = 0; i < tabel.size(); ++i) {
    // the first field only: a report looks up its labels row by row
    const std::string_view regel = tabel[i];
    if (regel.substr(0, regel.find('\t')) != sleutel) continue;
    const long doel = static_cast<long>(i) + offset + 1;
    if (doel >= 0 && static_cast<size_t>(doel) < tabel.size())
      tekst = kolom(splitsen(tabel[static_cast<size_t>(doel)], '\t'), state().taal);
    return;
  }
}

// Each step overwrites the scratch list, which ends up holding the pick lists of the header.
// Labels are not loaded here.
void recordtabellen_laden() {
  rapportlengtes_laden();
  rioollengtes_laden();
  putlengtes_laden();
  rioolkeuzelijsten_laden();
  putkeuzelijsten_laden();
  rapportkeuzelijsten_laden();
}

}  // namespace Module1
