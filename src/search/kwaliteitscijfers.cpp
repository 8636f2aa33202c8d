#include "search/kwaliteitscijfers.h"

#include <algorithm>
#include <optional>

#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "diagram/klasse_be.h"
#include "observation/toestandsklasse.h"

namespace Zoeken {

namespace {

char teken(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }
int letterpositie(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0; }
int cijfer(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The row a letter takes among the rows listed for it ("ABCZ" from `eerste` on); 0 for none.
int rij_van(char c, std::string_view letters, int eerste) {
  const size_t p = c == '\0' ? std::string_view::npos : letters.find(c);
  return p == std::string_view::npos ? 0 : eerste + static_cast<int>(p);
}

}  // namespace

bool Kwaliteitscijfers::klassecode(std::string_view h) {
  if (h.size() != 3 || h[0] != 'B') return false;
  if (h[1] == 'A' || h[1] == 'B') return true;
  return h == "BDD";
}

int Kwaliteitscijfers::nen_klasse(std::string_view h, std::string_view code) {
  const size_t plaats = h == "BAJ" || h == "BAI" ? 4 : 3;
  if (code.size() <= plaats) return 1;
  return cijfer(code[plaats]);
}

void Kwaliteitscijfers::klasse_zetten(int groep, int rij, int klasse) {
  int& c = cellen_[static_cast<size_t>((groep - 1) * kRijen + rij - 1)];
  if (klasse > c) c = klasse;
}

void Kwaliteitscijfers::aanwezig(int groep, int rij) { cellen_[static_cast<size_t>((groep - 1) * kRijen + rij - 1)] = 1; }

void Kwaliteitscijfers::invoeren(std::string_view h, std::string_view code, int klasse) {
  if (h.size() != 3 || h[0] != 'B') return;
  const char derde = h[2];
  const char vierde = teken(code, 3);
  const auto klasse_in = [&](int groep, int rij) {
    if (rij > 0 && klasse >= 0) klasse_zetten(groep, rij, klasse);
  };
  switch (h[1]) {
    case 'A':
      if (h == "BAF") {
        klasse_in(1, teken(code, 4) == 'A' ? 32 : 6);
      } else if (h == "BAJ") {
        // Only the characterisations A to C have a row of their own.
        klasse_in(1, rij_van(vierde, "ABC", 27));
      } else if (h == "BAI") {
        if (code.starts_with("BAIA")) klasse_in(1, 30);
        else if (code.starts_with("BAIZ")) klasse_in(1, 31);
      } else if (derde >= 'A' && derde <= 'O' && derde != 'I' && derde != 'J' && derde != 'F') {
        klasse_in(1, letterpositie(derde));
      }
      break;
    case 'B':
      if (derde >= 'A' && derde <= 'H') klasse_in(2, letterpositie(derde));
      break;
    case 'C':
      if (derde < 'A' || derde > 'E') break;
      aanwezig(3, letterpositie(derde));
      if (derde == 'B' && vierde != '\0') {
        const int r = rij_van(vierde, "ABCDE", 10);
        aanwezig(3, r > 0 ? r : 15);
      } else if (derde == 'C') {
        if (const int r = rij_van(vierde, "HV", 16)) aanwezig(3, r);
      } else if (derde == 'D' || derde == 'E') {
        if (const int r = rij_van(vierde, "ABCDEFZ", 18)) aanwezig(3, r);
      }
      break;
    case 'D':
      if (h == "BDD") {
        klasse_in(4, 4);
        break;
      }
      if (derde < 'A' || derde > 'G') break;
      aanwezig(4, letterpositie(derde));
      if (derde == 'E') {
        if (const int r = rij_van(vierde, "AB", 10)) aanwezig(4, r);
      } else if (derde == 'F') {
        if (const int r = rij_van(vierde, "ABCZ", 12)) aanwezig(4, r);
      } else if (derde == 'G') {
        if (const int r = rij_van(vierde, "ABCZ", 16)) aanwezig(4, r);
      } else if (derde == 'C') {
        if (const int r = rij_van(vierde, "ABCZ", 20)) aanwezig(4, r);
      }
      break;
    default: break;
  }
}

std::string Kwaliteitscijfers::tekst() const {
  std::string s(cellen_.size(), '0');
  for (size_t i = 0; i < cellen_.size(); ++i) s[i] = static_cast<char>('0' + (cellen_[i] % 10));
  return s;
}

void Waarnemingsklassering::invoeren(std::string_view regel, Kwaliteitscijfers& cijfers) {
  // The fields the code table is searched by, as they stand in the line: continuous-defect mark
  // and number (3, 4), main code, characterisations and quantifications (6 to 10).
  std::array<std::string_view, 11> veld{};
  size_t begin = 0;
  for (size_t i = 0; i < veld.size() && begin <= regel.size(); ++i) {
    const size_t eind = std::min(regel.find('|', begin), regel.size());
    veld[i] = regel.substr(begin, eind - begin);
    begin = eind + 1;
  }
  const std::string_view hoofd = veld[6];
  sleutel_.clear();
  for (size_t i : {3, 4, 6, 7, 8, 9, 10}) {
    sleutel_ += veld[i];
    sleutel_ += '\x01';
  }
  // The end line of a continuous defect also leans on the code before it.
  if (Module1::bijsnijden_view(veld[3]) == "B" && !Module1::bijsnijden_view(veld[4]).empty()) sleutel_ += vorige_code_;
  auto it = codes_.find(sleutel_);
  if (it == codes_.end()) {
    // A line the parser refuses would leave the previous observation's fields in the record.
    if (!Module1::waarregel_ontleden(record_, regel)) return;
    // As coded, whatever the function in force: the viewer's class 1 of an end line is how the
    // strip draws it, not an observation of another kind.
    it = codes_.emplace(sleutel_, Module1::toestandsklasse_van(record_, vorige_code_, Module1::Klasseringsblik::gecodeerd).code)
             .first;
  }
  const std::string& code = it->second;
  vorige_code_ = code;

  int klasse = -1;
  if (Kwaliteitscijfers::klassecode(hoofd)) {
    if (nbn_) {
      velden_ = Module1::splitsen(regel, '|');
      std::optional<int> k;
      diagram::klasse_bepalen_BE(velden_, k);
      if (k) klasse = *k;
    } else if (hoofd == "BAJ" && code.size() < 4) {
      // A BAJ without its characterisation has no row.
    } else {
      klasse = Kwaliteitscijfers::nen_klasse(hoofd, code);
    }
  }
  cijfers.invoeren(hoofd, code, klasse);
}

Standaardwissel::Standaardwissel() : systeem_(Module1::state().inspectiesysteem), taal_(Module1::state().taal) {}

Standaardwissel::~Standaardwissel() {
  Module1::state().inspectiesysteem = systeem_;
  Module1::state().taal = taal_;
}

void Standaardwissel::zetten(bool nbn) {
  Module1::state().inspectiesysteem = nbn ? 1 : 0;
  // The Belgian code table may have turned Dutch into Flemish; another file starts from the
  // language the user chose.
  if (!nbn) Module1::state().taal = taal_;
}

}  // namespace Zoeken
