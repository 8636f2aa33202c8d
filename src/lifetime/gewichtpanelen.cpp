/*
 * Builds the weight panels in a single pass over the code table and finds weights through the
 * result. The scan in panelen_bouwen hands a group row to a Bouwer, which appends rows and cells
 * to that panel and returns the position where the scan resumes. Row, class and panel offset are
 * packed into one cell index. gewicht_van computes that index again to find a weight, so its
 * formula and the one in cel_maken must stay equal.
 */
#include "lifetime/gewichtpanelen.h"

#include "core/getallen.h"
#include "core/tekst.h"

namespace Restlevensduur {

namespace {

constexpr const char* kGroepen[4] = {"BA", "BB", "BC", "BD"};

struct Bouwer {
  const std::vector<Module1::Codetabelrij>& t;
  Paneel& p;
  const int n = static_cast<int>(t.size());

  // A row outside the table reads as empty text, so bouwen can look rows ahead or run past the
  // end. The column is not checked.
  const std::string& cel(int i, int k) const {
    static const std::string niets;
    return i >= 0 && i < n ? t[static_cast<size_t>(i)][static_cast<size_t>(k)] : niets;
  }
  bool leeg(int i, int k) const { return Module1::bijsnijden(cel(i, k)).empty(); }
  void rij(int r, std::string kaptie) { p.rijen.push_back({r, std::move(kaptie)}); }
  // Row 101, class 3 in the panel with offset 100 gives 1010 + 3 + 100 = 1113.
  void cel_maken(int r, int c, const std::string& tooltip) { p.cellen.push_back({10 * r + c + p.offset, r, c, tooltip}); }

  // Builds the panel of group row g; returns the row the outer scan goes on after.
  int bouwen(int g) {
    const bool ba = p.groep == "BA";
    p.knop = cel(g, 2);
    // s is the extra column depth: at 0 class texts stand in column 4 and a filled column 3 ends
    // the row; at 1 these are columns 5 and 4.
    int i = g + 1, r = 100, s = 0;
    std::string extra;
    while (i < n) {
      if (!leeg(i, 3)) {
        rij(r, cel(i, 3) + cel(i, 11));
        s = 0;
        if (ba && (cel(i, 11) == "BAI" || cel(i, 11) == "BAJ")) {
          ++i;
          ++r;
          rij(r, "   " + cel(i, 4) + cel(i, 11));
          s = 1;
        }
        if (ba && cel(i, 11) == "BAF") extra = "   " + cel(i + 3, 11).substr(0, 3) + cel(i + 3, 5);
        if (ba && cel(i, 11) == "BAB") extra = "   " + cel(i + 4, 11).substr(0, 3) + cel(i + 4, 5);
        for (;;) {
          // The class texts below the row, up to the next row of its depth.
          ++i;
          do {
            if (!leeg(i, 4 + s)) {
              const std::string& tekst = cel(i, 4 + s);
              // The class is the leading digit; text that starts otherwise counts as 0 and gets no
              // cell.
              const int c = tekst[0] >= '0' && tekst[0] <= '9' ? tekst[0] - '0' : 0;
              if (c >= 2 && c <= 5) cel_maken(r, c, tekst);
            }
            ++i;
          } while (i < n && leeg(i, 3 + s));
          if (ba && !extra.empty()) {
            ++r;
            rij(r, extra);
            for (int c = 2; c <= 5; ++c) cel_maken(r, c, cel(i, 4 + s));
            extra.clear();
          }
          if (ba && (cel(i, 11) == "BAIZ" || cel(i, 11) == "BAJB" || cel(i, 11) == "BAJC")) {
            ++r;
            rij(r, "   " + cel(i, 4) + cel(i, 11));
            s = 1;
            continue;
          }
          break;
        }
        // The inner scan stops on column 3 or 4 and can run past a group row directly above.
        // Stepping back two, then forward one, lets the column 2 test see that row.
        i -= 2;
        ++r;
      }
      ++i;
      if (!leeg(i, 2)) break;
    }
    // One back, because the caller's ++i then lands on the next group row.
    return i - 1;
  }
};

}  // namespace

double standaardgewicht(int klasse) { return (klasse - 1) * 0.25; }

std::vector<std::string> gewichtteksten() {
  std::vector<std::string> teksten;
  for (int w = 0; w <= 500; ++w) {
    teksten.push_back(Module1::getal_naar_locale_tekst(w / 100.0));
    const std::string honderdsten = std::to_string(w % 100 / 10) + std::to_string(w % 10);
    for (const char* teken : {".", ","}) teksten.push_back(std::to_string(w / 100) + teken + honderdsten);
  }
  return teksten;
}

std::array<Paneel, 4> panelen_bouwen(const std::vector<Module1::Codetabelrij>& tabel) {
  std::array<Paneel, 4> panelen;
  for (int p = 0; p < 4; ++p) {
    panelen[p].groep = kGroepen[p];
    panelen[p].offset = 100 * p;
  }
  for (int i = 0; i < static_cast<int>(tabel.size()); ++i)
    for (int p = 0; p < 4; ++p)
      if (tabel[static_cast<size_t>(i)][11] == kGroepen[p] && panelen[p].rijen.empty()) {
        i = Bouwer{tabel, panelen[p]}.bouwen(i);
        break;
      }
  return panelen;
}

double gewicht_van(const std::array<Paneel, 4>& panelen, const std::array<std::map<int, double>, 4>& gewichten,
                   const std::string& code, int klasse) {
  if (code.size() < 2 || code[1] < 'A' || code[1] > 'D') return 0;
  const int p = code[1] - 'A';
  for (const Paneelrij& rij : panelen[p].rijen) {
    // The first caption containing the code decides; if that row lacks the class, the result is 0
    // and later rows are not tried.
    if (rij.kaptie.find(code) == std::string::npos) continue;
    const int index = 10 * rij.nummer + klasse + panelen[p].offset;
    for (const Paneelcel& c : panelen[p].cellen)
      if (c.index == index) {
        const auto w = gewichten[p].find(index);
        return w == gewichten[p].end() ? standaardgewicht(klasse) : w->second;
      }
    return 0;
  }
  return 0;
}

}  // namespace Restlevensduur
