#include "core/meldingen.h"

#include "core/bestand_schrijven.h"
#include "core/schrijffout.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "platform/settings_schrijven.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Module1 {

namespace {

// A message cell holding one of these words has not been translated: the Dutch cell stands in.
bool onvertaald(const std::string& cel) {
  return cel == "Fran\xE7" "ais" || cel == "Deutsch" || cel == "English" || cel == "Reserve";
}

// A letter or digit of Windows-1252 text, or a character that joins the parts of a name or a path:
// a message found in a box's text begins and ends where a word does, not inside another word, a
// file's name or a folder of a path.
bool woordteken(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x8A || c == 0x8C ||
         c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F || (c >= 0xC0 && c != 0xD7 && c != 0xF7) ||
         c == '/' || c == '\\' || c == '.' || c == '_' || c == '-';
}

// The messages of the report language with their text in the user's language, for the texts of
// boxes. A message counts when it differs between the two, holds a word of four characters or
// more (a "m" or a "Ja" is a value's as much as a message's), and has no marks for values (those
// are taken in the user's language at once).
class Schermtaal {
 public:
  Schermtaal(const Meldingentabel& rapport, const Meldingentabel& scherm) {
    for (size_t n = 0; n < rapport.size(); ++n) {
      const std::string& r = rapport[n];
      if (r.empty() || r == scherm[n] || scherm[n].empty()) continue;
      size_t langste = 0;
      for (size_t i = 0, lengte = 0; i < r.size(); ++i) {
        lengte = woordteken(static_cast<unsigned char>(r[i])) ? lengte + 1 : 0;
        langste = std::max(langste, lengte);
      }
      if (langste < 4) continue;
      bool merk = false;
      for (size_t i = 0; i + 1 < r.size(); ++i) merk = merk || (r[i] == '%' && r[i + 1] >= '1' && r[i + 1] <= '9');
      if (merk) continue;
      paren_.emplace_back(r, scherm[n]);
    }
    // the longest first: a message that holds another is turned whole
    std::stable_sort(paren_.begin(), paren_.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (size_t i = 0; i < paren_.size(); ++i) op_eerste_[static_cast<unsigned char>(paren_[i].first[0])].push_back(i);
  }

  bool leeg() const { return paren_.empty(); }

  // One pass from left to right: what has been turned is not looked at again.
  std::string operator()(std::string_view tekst) const {
    std::string uit;
    uit.reserve(tekst.size());
    for (size_t i = 0; i < tekst.size();) {
      const std::pair<std::string, std::string>* gevonden = nullptr;
      for (size_t k : op_eerste_[static_cast<unsigned char>(tekst[i])]) {
        const auto& [r, s] = paren_[k];
        if (tekst.compare(i, r.size(), r) != 0) continue;
        const auto voor = static_cast<unsigned char>(i ? tekst[i - 1] : ' ');
        const auto na = static_cast<unsigned char>(i + r.size() < tekst.size() ? tekst[i + r.size()] : ' ');
        if (woordteken(static_cast<unsigned char>(r.front())) && woordteken(voor)) continue;
        if (woordteken(static_cast<unsigned char>(r.back())) && woordteken(na)) continue;
        gevonden = &paren_[k];
        break;
      }
      if (gevonden) {
        uit += gevonden->second;
        i += gevonden->first.size();
      } else {
        uit += tekst[i++];
      }
    }
    return uit;
  }

 private:
  std::vector<std::pair<std::string, std::string>> paren_;
  std::array<std::vector<size_t>, 256> op_eerste_;
};

}  // namespace

Meldingentabel& meldingentabel() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

// The same messages in the user's language.
Meldingentabel& schermtabel() {
  static Meldingentabel tabel;
  static const bool herstel = platform::herstel_aanmelden([] { tabel = Meldingentabel{}; });
  (void)herstel;
  return tabel;
}

const std::string& melding(int nummer) {
  static const std::string leeg;
  if (nummer < 0 || nummer > 1000) return leeg;
  return meldingentabel()[static_cast<std::size_t>(nummer)];
}

const std::string& schermmelding(int nummer) {
  static const std::string leeg;
  if (nummer < 0 || nummer > 1000) return leeg;
  return schermtabel()[static_cast<std::size_t>(nummer)];
}

void meldingen_laden() {
  auto& tabel = meldingentabel();
  auto& scherm = schermtabel();
  const int taal = state().taal;
  // the user's language has its own menu; a value outside the columns gives the Dutch cell
  const int taal_scherm = state().taal_inspectie;
  std::string fout;
  std::string inhoud;
  if (!bestand_lezen(programmabestand("meldingen.txt"), inhoud)) {
    fout = "File not found";
  } else {
    int regelnummer = 0;
    for (const auto& regel : tekstregels(inhoud)) {
      ++regelnummer;
      if (regel.empty()) continue;  // a blank line carries no message
      const auto velden = splitsen(regel, '\t');
      const double nummer = std::nearbyint(getal_lezen(velden[0]));
      const std::size_t kolom = static_cast<std::size_t>(taal);
      if (nummer < 0 || nummer > 1000 || taal < 1 || kolom >= velden.size()) {
        fout = "Subscript out of range (line " + std::to_string(regelnummer) + ")";
        break;
      }
      const std::string& cel = velden[kolom];
      tabel[static_cast<std::size_t>(nummer)] = onvertaald(cel) ? velden[1] : cel;
      const std::size_t schermkolom = taal_scherm >= 1 && static_cast<std::size_t>(taal_scherm) < velden.size()
                                          ? static_cast<std::size_t>(taal_scherm)
                                          : 1;
      const std::string& schermcel = velden[schermkolom];
      scherm[static_cast<std::size_t>(nummer)] = onvertaald(schermcel) ? velden[1] : schermcel;
    }
  }
  if (!fout.empty()) platform::MsgBox(platform::pad_samenvoegen(platform::programmamap(), "Meldingen.txt: ") + fout);
  // The components and the platform's own texts speak the user's language through the same table.
  platform::schermmeldingen_instellen([](int nummer) { return schermmelding(nummer); });
  // and every box, whichever table its text was taken from
  auto omzetting = std::make_shared<const Schermtaal>(tabel, scherm);
  if (omzetting->leeg()) platform::schermtaal_instellen(nullptr);
  else platform::schermtaal_instellen([omzetting](std::string_view tekst) { return (*omzetting)(tekst); });
  // A settings file that could not be written is told in the same words as every other file.
  platform::settings_melding_instellen([](const std::string& pad, int nummer) {
    return melding(456) + " " + platform::pad_als_tekst(pad) + ": " + schrijffout_tekst(nummer);
  });
}

}  // namespace Module1
