/*
 * Builds the captions of the condition rows from the code table and fills the shared table
 * zoekkriteria along the way; it also reads the choices for the pick lists. hokrijen ties each row
 * of the window to a code, hoofdregel finds the main line of that code, and karakteriseringsregel
 * goes on from there to the line of a characterisation. selectie_hokken_laden joins these into
 * captions, and kriteriumrij decides which of them also get a criteria row. The order in hokrijen
 * is the order of the answer.
 */
#include "search/zoekkapties.h"

#include <optional>

#include "core/codetabel.h"
#include "core/module1.h"

namespace Zoeken {

namespace {

// One condition row: its tab and row, its three-letter code, and for a characterisation row its
// letter and the line the NEN 3399 tables keep it on after the main line.
struct Hokrij {
  int tab, rij;
  const char* code;
  char letter;   // 0 for a main row
  int afstand;   // NEN line offset of a characterisation row
  const char* voorvoegsel;
};

// In the order the window fills them.
const std::vector<Hokrij>& hokrijen() {
  static const std::vector<Hokrij> rijen = {
      {0, 1, "BAA", 0, 0, ""},    {0, 2, "BAB", 0, 0, ""},     {0, 3, "BAC", 0, 0, ""},     {0, 4, "BAD", 0, 0, ""},
      {0, 5, "BAE", 0, 0, ""},    {0, 6, "BAF", 0, 0, ""},     {0, 32, "BAF", 'A', 3, "AFA "},
      {0, 7, "BAG", 0, 0, ""},    {0, 8, "BAH", 0, 0, ""},     {0, 30, "BAI", 'A', 1, "AIA "},
      {0, 31, "BAI", 'Z', 7, "AIZ "}, {0, 27, "BAJ", 'A', 1, "AJA "}, {0, 28, "BAJ", 'B', 7, "AJB "},
      {0, 29, "BAJ", 'C', 13, "AJC "}, {0, 11, "BAK", 0, 0, ""},  {0, 12, "BAL", 0, 0, ""},    {0, 13, "BAM", 0, 0, ""},
      {0, 14, "BAN", 0, 0, ""},   {0, 15, "BAO", 0, 0, ""},
      {1, 1, "BBA", 0, 0, ""},    {1, 2, "BBB", 0, 0, ""},     {1, 3, "BBC", 0, 0, ""},     {1, 4, "BBD", 0, 0, ""},
      {1, 5, "BBE", 0, 0, ""},    {1, 6, "BBF", 0, 0, ""},     {1, 7, "BBG", 0, 0, ""},     {1, 8, "BBH", 0, 0, ""},
      {2, 1, "BCA", 0, 0, ""},    {2, 2, "BCB", 0, 0, ""},     {2, 10, "BCB", 'A', 1, "CB: "}, {2, 11, "BCB", 'B', 2, "CB: "},
      {2, 12, "BCB", 'C', 3, "CB: "}, {2, 13, "BCB", 'D', 4, "CB: "}, {2, 14, "BCB", 'E', 5, "CB: "},
      {2, 15, "BCB", 'Z', 6, "CB: "}, {2, 3, "BCC", 0, 0, ""},   {2, 16, "BCC", 'H', 1, "CC: "}, {2, 17, "BCC", 'V', 4, "CC: "},
      {2, 4, "BCD", 0, 0, ""},    {2, 18, "BCD", 'A', 1, "CD: "}, {2, 19, "BCD", 'B', 2, "CD: "}, {2, 20, "BCD", 'C', 3, "CD: "},
      {2, 21, "BCD", 'D', 4, "CD: "}, {2, 22, "BCD", 'E', 5, "CD: "}, {2, 23, "BCD", 'F', 6, "CD: "},
      {2, 24, "BCD", 'Z', 7, "CD: "}, {2, 5, "BCE", 0, 0, ""},
      {3, 1, "BDA", 0, 0, ""},    {3, 2, "BDB", 0, 0, ""},     {3, 3, "BDC", 0, 0, ""},     {3, 20, "BDC", 'A', 1, "DC: "},
      {3, 21, "BDC", 'B', 2, "DC: "}, {3, 22, "BDC", 'C', 3, "DC: "}, {3, 23, "BDC", 'Z', 4, "DC: "},
      {3, 4, "BDD", 0, 0, ""},    {3, 5, "BDE", 0, 0, ""},     {3, 10, "BDE", 'A', 1, "DE: "}, {3, 11, "BDE", 'B', 5, "DE: "},
      {3, 6, "BDF", 0, 0, ""},    {3, 12, "BDF", 'A', 1, "DF: "}, {3, 13, "BDF", 'B', 2, "DF: "}, {3, 14, "BDF", 'C', 3, "DF: "},
      {3, 15, "BDF", 'Z', 4, "DF: "}, {3, 7, "BDG", 0, 0, ""},   {3, 16, "BDG", 'A', 1, "DG: "}, {3, 17, "BDG", 'B', 2, "DG: "},
      {3, 18, "BDG", 'C', 3, "DG: "}, {3, 19, "BDG", 'Z', 4, "DG: "},
  };
  return rijen;
}

// Highest row index in which a main line is looked for, itself included; the search for a
// characterisation runs on to the end of the table.
constexpr int kLaatsteHoofdregel = 1000;

std::optional<int> hoofdregel(const Module1::Codetabel& t, const std::string& code) {
  // The first line whose column 11 begins with the code wins, so a main line has to stand before
  // its characterisations: a "BAJA" placed ahead of "BAJ" would be taken for the main line.
  for (int i = 0; i <= kLaatsteHoofdregel && i < static_cast<int>(t.rijen.size()); ++i)
    if (t.rijen[static_cast<size_t>(i)][11].starts_with(code)) return i;
  return std::nullopt;
}

// The line of a characterisation: by its full code (main code and letter). Under NEN 3399 the
// BAF row names no such code; its line is the one the NEN tables keep it on.
std::optional<int> karakteriseringsregel(const Module1::Codetabel& t, const Hokrij& h, int hoofd) {
  if (h.rij == 32 && Module1::state().inspectiesysteem == 0) {
    const int i = hoofd + h.afstand;
    if (i < static_cast<int>(t.rijen.size())) return i;
    return std::nullopt;
  }
  const std::string volledig = std::string(h.code) + h.letter;
  // The whole cell must be equal here, for instance "BAJB" for code BAJ with letter B; a longer
  // code that merely begins so is passed over.
  for (int i = hoofd; i < static_cast<int>(t.rijen.size()); ++i)
    if (t.rijen[static_cast<size_t>(i)][11] == volledig) return i;
  return std::nullopt;
}

// Row of `zoekkriteria` for a row with class options; -1 for a row without.
int kriteriumrij(const Hokrij& h) {
  // The ranges do not meet: tab 0 keeps its row number, at most 32, tab 1 takes 36 to 43, and the
  // one class row of tab 3 takes 49.
  if (h.tab == 0) return h.rij;
  if (h.tab == 1) return h.rij + 35;
  if (h.tab == 3 && h.rij == 4) return 49;
  return -1;
}

}  // namespace

std::string ontwerpkaptie(int tab, int rij) {
  // A main row drops the first letter of its code, so "BAA" gives "AA"; a characterisation row
  // joins prefix and letter, as in "CB: A". A tab and row not in the list give an empty text.
  for (const Hokrij& h : hokrijen())
    if (h.tab == tab && h.rij == rij) return h.letter ? std::string(h.voorvoegsel) + h.letter : std::string(h.code + 1);
  return {};
}

std::vector<Hokkaptie> selectie_hokken_laden() {
  auto& kriteria = Module1::state().zoekkriteria;
  // Emptied before the table is read, so that a row skipped below holds nothing from an earlier
  // standard or language.
  for (auto& rij : kriteria) rij = {};
  const auto& t = Module1::codetabel();
  std::vector<Hokkaptie> kapties;
  for (const Hokrij& h : hokrijen()) {
    const auto hoofd = hoofdregel(t, h.code);
    if (!hoofd) continue;
    const auto& hoofdrij = t.rijen[static_cast<size_t>(*hoofd)];
    std::string tekst, code = hoofdrij[11];
    if (!h.letter) {
      // The second letter of the code goes before column 3: if that held "F: x" for BAF, the
      // caption would be "AF: x" and the criteria text below "BAF: x".
      tekst = std::string(1, h.code[1]) + hoofdrij[3];
    } else {
      const auto regel = karakteriseringsregel(t, h, *hoofd);
      if (!regel) continue;
      const auto& r = t.rijen[static_cast<size_t>(*regel)];
      // A class line under a characterisation keeps its text in column 5.
      const std::string& kar = r[4].empty() ? r[5] : r[4];
      // On tab 0 the text of the main line is shown too, without its first two characters; the min
      // keeps substr within a shorter text. The other tabs show only the characterisation.
      tekst = h.tab == 0 ? h.voorvoegsel + hoofdrij[3].substr(std::min<size_t>(2, hoofdrij[3].size())) + " : " + kar
                         : h.voorvoegsel + kar;
      code += h.letter;
    }
    kapties.push_back({h.tab, h.rij, tekst});
    // Column 0 gets the caption with its "B" put back, column 2 the code, with the letter added
    // for a characterisation.
    if (const int k = kriteriumrij(h); k >= 0) {
      kriteria[static_cast<size_t>(k)][0] = "B" + tekst;
      kriteria[static_cast<size_t>(k)][2] = code;
    }
  }
  return kapties;
}

}  // namespace Zoeken

#include "core/bestand_lezen.h"
#include "core/tabellen.h"
#include "core/tekst.h"

namespace Zoeken {

std::vector<std::string> codelijst_items(int veld, int taal) {
  const auto& rijen = frm_bestanden::lijst("Teksten_taal");
  std::vector<std::string> items;
  size_t i = 0;
  auto eerste = [&rijen](size_t n) { return Module1::bijsnijden(Module1::splitsen_views(rijen[n], '\t')[0]); };
  while (i < rijen.size() && eerste(i) != "@combo1") ++i;
  const std::string kop = "*" + std::to_string(veld);
  while (i < rijen.size() && eerste(i) != kop) ++i;
  // Steps past the heading and stops at the next line starting with "*" or "@". When the section
  // or heading was not found, i is already at the end and the list stays empty.
  for (++i; i < rijen.size() && !rijen[i].starts_with("*") && !rijen[i].starts_with("@"); ++i) {
    const auto velden = Module1::splitsen_views(rijen[i], '\t');
    const size_t k = static_cast<size_t>(taal);
    // Column 0 is the code, so language 1 is the column right after it. A row "A", "x", "y" gives
    // "A: y" for language 2, and "A: " for a language it has no column for.
    std::string tekst = k < velden.size() ? Module1::bijsnijden(velden[k]) : std::string();
    while (!tekst.empty() && (tekst.back() == '\r' || tekst.back() == '\n')) tekst.pop_back();
    // kenmerktekst later cuts the chosen item at its first ":" to get the code back, so the
    // separator must stay.
    items.push_back(Module1::bijsnijden(velden[0]) + ": " + tekst);
  }
  return items;
}

std::vector<std::string> keuzelijst_lezen(const std::string& pad, bool bijsnijden) {
  std::vector<std::string> lijnen;
  const auto inhoud = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!inhoud) return lijnen;
  Module1::regels_doorlopen(inhoud->inhoud, [&](int64_t, std::string_view r) {
    // Copied into strings, since the text that was read goes away when the function returns.
    lijnen.push_back(bijsnijden ? Module1::bijsnijden(r) : std::string(r));
  });
  return lijnen;
}

}  // namespace Zoeken
