// The defect summaries of pipes (list 5) and manholes (list 11): per pipe or manhole one row with,
// for each code column, the highest class found (Dutch coding) or the weightiest SB250 verdict
// (Belgian coding).
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"
#include "reports/lijst.h"
#include "reports/lijst_intern.h"
#include "reports/sb250.h"

namespace Rapport {

namespace {

// Gives exactly n characters, cut or padded with blanks: "BAB" becomes "BAB " for n = 4. A short
// text can therefore not match a longer code by accident.
std::string opgevuld(std::string_view t, std::size_t n) {
  std::string s(t.substr(0, std::min(n, t.size())));
  s.resize(n, ' ');
  return s;
}

bool leeg(const std::string& t) { return Module1::bijsnijden(t).empty(); }

}  // namespace

// The order here is the column order of the lists, and for riool_nen also the row order of the
// verdict table. That set splits BAI and BAJ by their fourth letter, where riool_nbn has one
// column for each.
Codekolommen samenvatting_kolommen(Samenvattingsoort soort) {
  std::vector<std::string> codes;
  switch (soort) {
    case Samenvattingsoort::riool_nen:
      codes = {"BAA", "BAB", "BAC", "BAD", "BAE", "BAF", "BAG", "BAH", "BAIA", "BAIZ", "BAJA", "BAJB", "BAJC", "BAK",
               "BAL", "BAM", "BAN", "BAO", "BAP", "BBA", "BBB", "BBC", "BBD", "BBE", "BBF", "BBG", "BBH", "BDD"};
      break;
    case Samenvattingsoort::riool_nbn:
      codes = {"BAA", "BAB", "BAC", "BAD", "BAE", "BAF", "BAG", "BAH", "BAI", "BAJ", "BAK", "BAL", "BAM",
               "BAN", "BAO", "BAP", "BBA", "BBB", "BBC", "BBD", "BBE", "BBF", "BBG", "BBH", "BDD"};
      break;
    case Samenvattingsoort::put:
      codes = {"DAB", "DAC", "DAD", "DAF", "DBA", "DBD", "DBF", "DDA", "DDB", "DDC", "DDD", "DDE", "DDF", "DDG"};
      break;
  }
  Codekolommen k;
  for (auto& c : codes) k.push_back({c, {}});
  return k;
}

// Takes the part between the first and second colon, trimmed, or the rest when there is no second:
// "1.20: BAB3: x" gives "BAB3". Without a colon the result is empty, which matches no column.
std::string codetekst(std::string_view knooptekst) {
  const std::size_t a = knooptekst.find(':');
  if (a == std::string_view::npos) return {};
  const std::size_t b = knooptekst.find(':', a + 1);
  return Module1::bijsnijden(knooptekst.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
}

// The class is the character right after the code, so both code lengths are tried. "BAIA3" matches
// BAIA with class 3 at length 4; "BAB3" finds no column at length 4 and matches BAB with class 3
// at length 3.
void klasse_zoeken(Codekolommen& k, std::string_view t) {
  for (const std::size_t n : {std::size_t{4}, std::size_t{3}}) {
    const std::string sleutel = opgevuld(t, n);
    const std::string klasse = t.size() > n ? std::string(1, t[n]) : std::string(" ");
    for (std::size_t i = 0; i < k.size() && i <= 30; ++i)
      if (k[i].code == sleutel && getal_van(klasse) > getal_van(k[i].waarde)) k[i].waarde = klasse;
  }
}

// Verdicts are ranked by the byte value of their first character, so a letter outranks a digit. On
// a tie the earlier verdict stays.
void oordeel_samenvoegen(Codekolommen& k, std::string_view code, const std::string& oordeel) {
  // An empty verdict becomes "0", which gives the comparison a first character and is shown as "-"
  // if nothing outranks it.
  const std::string o = oordeel.empty() ? "0" : oordeel;
  for (std::size_t i = 0; i < k.size() && i <= 30; ++i) {
    if (k[i].code != code) continue;
    if (leeg(k[i].waarde) || static_cast<unsigned char>(o[0]) > static_cast<unsigned char>(k[i].waarde[0])) k[i].waarde = o;
  }
}

// Dutch classes are shown from 2 upwards; a Belgian verdict is shown unless it is blank or "0".
std::string samenvattingscel(const Codekolom& k, bool belgisch) {
  if (belgisch) return !leeg(k.waarde) && k.waarde != "0" ? k.waarde : "-";
  return getal_van(k.waarde) > 1 ? k.waarde : "-";
}

bool Lijstbouwer::samenvatting(int lijst, Lijstbron& bron) {
  const int systeem = Module1::state().inspectiesysteem;
  // Other coding systems give no lines and still count as success.
  if (systeem != 0 && systeem != 1) return true;
  const bool belgisch = systeem == 1;
  const bool putten = lijst == 11;
  std::optional<Sb250tabel> tabel;
  // The table is read before the first heading line is written, so a failure leaves no half-made
  // list.
  if (belgisch) {
    std::string pad;
    tabel = sb250_lezen(Module1::records().alg_waarden[8], &pad);
    if (!tabel) {
      platform::MsgBox(platform::pad_als_tekst(pad) + Module1::schermmelding(726), platform::vbOKOnly);
      return false;
    }
  }
  const Codekolommen basis =
      samenvatting_kolommen(putten ? Samenvattingsoort::put : belgisch ? Samenvattingsoort::riool_nbn : Samenvattingsoort::riool_nen);
  std::string breedtes = "15,26", kop;
  const auto& rij3 = koppen.kolommen[static_cast<std::size_t>(lijst)][3];
  kop = rij3[1] + "," + rij3[2] + ",";
  for (std::size_t i = 0; i < basis.size(); ++i) {
    // The width follows the length of the code: 5 for "BAIA", 4 for "BAB". The title drops the
    // first letter, which the codes of one list share.
    breedtes += ", " + std::to_string(basis[i].code.size() + 1);
    kop += (i ? "," : "") + basis[i].code.substr(1);
  }
  regel("kolommen");
  regel(breedtes);
  regel("kolomtekst2");
  regel(kop);
  return rijen_doorlopen(bron, putten ? "*PUT" : "*RIOO", putten ? 2 : 9, Inlezen::boom_verborgen, true,
                         [&](platform::Knoop* k, const Record& r) {
    Codekolommen kolommen = basis;
    for (int i = 0; i < k->Count(); ++i) {
      const std::string t = codetekst(k->Item(i)->Text);
      if (!belgisch) {
        klasse_zoeken(kolommen, t);
        continue;
      }
      // "BABC" is looked up as code BAB with letter C; a text of three characters or fewer passes
      // a blank as its letter.
      const std::string sleutel = opgevuld(t, 3);
      const char letter = t.size() > 3 ? t[3] : ' ';
      const auto oordeel = sb250_oordeel(*tabel, sleutel, letter);
      // No verdict skips the observation, while an empty one sounds a beep and is merged as "0".
      if (!oordeel) continue;
      if (oordeel->empty()) platform::Beep();
      oordeel_samenvoegen(kolommen, sleutel, *oordeel);
    }
    // Two leading columns are announced in the headings, so a manhole fills both with its own id
    // where a pipe shows its two nodes.
    std::vector<std::string> cellen = {r.getrimd(0), putten ? r.getrimd(0) : r.getrimd(3) + "-" + r.getrimd(5)};
    for (const auto& c : kolommen) cellen.push_back(samenvattingscel(c, belgisch));
    return cellen;
  });
}

}  // namespace Rapport
