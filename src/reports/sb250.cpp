/*
 * Reads a tab-separated decision table into a fixed grid and looks up the verdict for a code in
 * it. sb250_lezen picks the file by purpose and hands its text to sb250_uit_tekst; sb250_oordeel
 * then searches the filled grid without touching the file again. Cells the file does not fill stay
 * empty texts, which the lookup counts as no verdict.
 */
#include "reports/sb250.h"

#include <fstream>
#include <iterator>

#include "core/bestand_lezen.h"
#include "core/tekst.h"
#include "platform/folders.h"

namespace Rapport {

namespace {

// No verdict: blank, or the number 0.
bool geen_oordeel(const std::string& cel) {
  const std::string t = Module1::bijsnijden(cel);
  return t.empty() || t == "0";
}

}  // namespace

std::string sb250_bestandsnaam(std::string_view doel) {
  const std::string d = Module1::bijsnijden(doel);
  return d == "A" || d == "B" ? "BeNiRioSB250.txt" : "BeBeRioSB250.txt";
}

Sb250tabel sb250_uit_tekst(std::string_view inhoud) {
  Sb250tabel t;
  std::size_t begin = 0;
  int rij = 0;
  while (begin < inhoud.size()) {
    std::size_t eind = inhoud.find('\n', begin);
    if (eind == std::string_view::npos) eind = inhoud.size();
    std::string_view regel = inhoud.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
    begin = eind + 1;
    // Tested only once another line is at hand: 31 lines pass without the flag, and a 32nd, even
    // an empty one, sets it.
    if (rij >= kSb250Rijen) {
      t.rijen_weggelaten = true;
      break;
    }
    std::size_t cb = 0;
    for (int kol = 0;; ++kol) {
      const std::size_t tab = regel.find('\t', cb);
      // A cell after the eighteenth TAB sets the flag even when it is empty.
      if (kol >= kSb250Cellen) {
        t.cellen_weggelaten = true;
        break;
      }
      t.cellen[static_cast<std::size_t>(rij)][static_cast<std::size_t>(kol)] =
          std::string(regel.substr(cb, tab == std::string_view::npos ? std::string_view::npos : tab - cb));
      if (tab == std::string_view::npos) break;
      cb = tab + 1;
    }
    ++rij;
  }
  return t;
}

std::optional<Sb250tabel> sb250_lezen(std::string_view doel, std::string* pad) {
  const std::string naam = sb250_bestandsnaam(doel);
  const std::string p = platform::bestaand_pad(platform::programmamap(), naam);
  if (pad) *pad = p;
  const auto gelezen = Module1::bestand_lezen(p, platform::Leessoort::codetabel);
  if (!gelezen) return std::nullopt;
  return sb250_uit_tekst(gelezen->inhoud);
}

std::optional<std::string> sb250_oordeel(const Sb250tabel& t, std::string_view code, char letter) {
  bool rij_gevonden = false;
  for (const auto& rij : t.cellen) {
    if (rij[0] != code) continue;
    rij_gevonden = true;
    std::string oordeel;
    if (letter >= 'A' && letter <= 'K') {
      // 'A' is 65 and gives column 1, 'K' is 75 and gives column 11.
      const std::string& c = rij[static_cast<std::size_t>(letter - 64)];
      if (!geen_oordeel(c)) oordeel = c;
    }
    if (oordeel.empty() && letter == 'Z' && !geen_oordeel(rij[12])) oordeel = rij[12];
    if (oordeel.empty() && !geen_oordeel(rij[13])) oordeel = rij[13];
    // No early exit here: a filled column overwrites the one before, so 16 wins over 15 and 14.
    if (oordeel.empty())
      for (std::size_t c = 14; c <= 16; ++c)
        if (!geen_oordeel(rij[c])) oordeel = rij[c];
    if (!oordeel.empty()) return oordeel;
  }
  if (!rij_gevonden) return std::nullopt;
  return std::string();
}

}  // namespace Rapport
