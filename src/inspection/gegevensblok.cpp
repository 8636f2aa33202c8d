/*
 * Writes the selected pipe or manhole as a block of texts on the video overlay. The row's key is
 * split into the shared records, its values are looked up in the loaded section, reshaped where
 * their position asks for it, and handed to one placing step that writes directly, into a line
 * buffer, or both, depending on the data unit's type. A section has to be loaded just before its
 * values are looked up, because the lookup reads one shared list. Two keys decide whether a
 * request writes: the row last asked for, in the program state, and the row last written, kept
 * here.
 */
#include "inspection/gegevensblok.h"

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/overlay_schrijver.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/waarde.h"
#include "records/editorstaat.h"

#include <array>
#include <functional>

namespace Inspectie {
namespace {

using platform::Waarde;
using Plaatsing = Module1::klantprofiel::Type9Plaatsing;

// Lives between calls. `geschreven` is set once a block has been sent to its end, while
// `laatste_de_gegevens` in the program state changes as soon as a row is asked for; a request is
// skipped when its key equals both.
struct Blokstaat {
  bool bezig = false;
  std::string geschreven;  // the key whose block stands on the overlay
};
Blokstaat& blokstaat() {
  static Blokstaat b;
  // The static initialiser registers the reset once, on the first call; the reset puts both
  // members back to their defaults.
  static const bool herstel = platform::herstel_aanmelden([] { b = Blokstaat{}; });
  (void)herstel;
  return b;
}

// The manhole field at each pipe position; -1: empty for a manhole.
constexpr int kPutVeld[45] = {0,  -1, -1, 0,  1,  -1, -1, -1, -1, 2,  9,  3,  4,  5,  6,  8,  -1, 11, 12, 13, 14, 15, 16,
                              17, -1, 18, 19, 20, 21, -1, -1, -1, -1, -1, -1, 23, 24, 25, 26, -1, -1, -1, 33, 34, 35};

// The section loaded in the report language.
void sectie_in_rapporttaal(const std::string& sectie, bool tweede_tabel) {
  // The loaders take no language argument, so the report language stands in `taal_inspectie` for
  // the length of the call and the former value is put back afterwards.
  auto& s = Module1::state();
  const int eigen = s.taal_inspectie;
  s.taal_inspectie = s.taal;
  if (tweede_tabel) Module1::taalsectie2_laden(sectie);
  else Module1::taalsectie_laden(sectie);
  s.taal_inspectie = eigen;
}

// The line buffer of types 9 and 13: text into line r from character k on.
void in_regel(std::array<std::string, 101>& regels, int k, int r, const std::string& t) {
  if (r < 0 || r > 100) return;
  auto& regel = regels[static_cast<std::size_t>(r)];
  if (k < 1 || k > static_cast<int>(regel.size())) return;
  const std::size_t n = Module1::bijsnijden(t).size();
  const std::size_t van = static_cast<std::size_t>(k - 1);
  // Text beyond the end of the line is cut, so the line keeps its length: k = 48 on a line of 50
  // leaves room for 3 characters, and "ABCDE" puts down "ABC".
  const std::size_t past = std::min(n, regel.size() - van);
  regel.replace(van, past, t.substr(0, past));
}

}  // namespace

bool gegevensblok_bezig() { return blokstaat().bezig; }

std::string codetekst(int veld, const std::string& tekst) {
  const auto& lijst = Module1::tabellen().lijst_regels;
  const std::string kop = "*" + std::to_string(veld) + "\t";
  std::size_t i = 0;
  for (; i < lijst.size() && !lijst[i].empty(); ++i) {
    // a header line may carry blanks after its TAB
    std::string r = lijst[i];
    while (!r.empty() && r.back() == ' ') r.pop_back();
    // The second test also accepts a header without its TAB: for field 5 the line "*5" plus a TAB
    // equals the header sought.
    if (r == kop || Module1::bijsnijden(lijst[i]) + "\t" == kop) break;
  }
  if (i >= lijst.size() || lijst[i].empty()) return tekst;
  const std::string gezocht = Module1::bijsnijden(tekst);
  for (++i; i < lijst.size() && !lijst[i].empty() && lijst[i][0] != '*'; ++i) {
    const auto tab = lijst[i].find('\t');
    // The code in the list must equal the trimmed value exactly. A line without a TAB consists of
    // the code alone, and a match on it gives an empty text instead of the value.
    if (lijst[i].substr(0, tab) == gezocht) return tab == std::string::npos ? std::string() : lijst[i].substr(tab + 1);
  }
  return tekst;
}

void gegevensblok_naar_de(platform::Knoop* knoop, const std::string& layout) {
  auto& s = Module1::state();
  auto& bs = blokstaat();
  // 1, 2.
  std::array<std::string, 101> regels;
  for (std::size_t i = 0; i <= 50; ++i) regels[i] = std::string(50, ' ');
  if (!knoop) return;
  const std::string sleutel = knoop->Cells(1000);
  const std::string_view regel = Module1::regel_uit_tekst(sleutel);
  const bool put = regel.starts_with("*PUT|");
  const bool streng = regel.starts_with("*RIOO|");
  // Rows of other kinds leave before any state changes, so the pipe or manhole last asked for
  // stays recorded.
  if (!put && !streng) return;
  // The same row's block is not written twice; a block that was refused or skipped is written at
  // the next request.
  if (sleutel == s.laatste_de_gegevens && sleutel == bs.geschreven) return;
  // 3.
  if (sleutel != s.laatste_de_gegevens) {
    // A call for another row during a write still gets this far. The running write then ends with
    // its own key in `geschreven`, the two keys differ, and the next request for the new row
    // writes it.
    s.laatste_de_gegevens = sleutel;
    s.waarnemingen_geladen = false;
  }
  // 4.
  if (bs.bezig) return;
  // `laatste_de_gegevens` already holds this key here. If `geschreven` kept the same key from an
  // earlier write, the next request would be skipped although nothing was sent.
  if (!s.de_poort_open) {
    bs.geschreven.clear();  // what the overlay shows is no longer known
    return;
  }
  bs.bezig = true;
  // Clears the busy mark on each way out, also on the early returns below and on an exception; a
  // mark left standing would block later blocks.
  struct Einde {
    Blokstaat& b;
    ~Einde() { b.bezig = false; }
  } einde{bs};

  auto& r = Module1::records();
  // The splitters get a string of their own; the field values are read back from the shared
  // records, `put_waarden` or `riool_waarden`.
  std::string lijn(regel);
  if (put) static_cast<void>(Module1::putregel_splitsen(lijn));
  else static_cast<void>(Module1::rioolregel_splitsen(lijn));
  std::array<std::string, 51> teksten{};
  // The index is the layout position. For a pipe it is also the field number; for a manhole
  // kPutVeld translates it, so position 9 takes `put_waarden[2]` and position 1 stays empty.
  for (int i = 0; i < 51; ++i) {
    if (streng) teksten[static_cast<std::size_t>(i)] = i <= 46 ? r.riool_waarden[static_cast<std::size_t>(i)] : "";
    else if (i < 45 && kPutVeld[i] >= 0) teksten[static_cast<std::size_t>(i)] = r.put_waarden[static_cast<std::size_t>(kPutVeld[i])];
  }

  const int type = s.de_type;
  const auto plaatsing = Module1::klantprofiel::type9_plaatsing();
  Overlayschrijver w(Module1::apparaten().objde);

  // 5.
  w.doe([&](platform::de_stuurprogramma& de) { de.schermwissen(); });
  if (type == 4 || type == 10)
    for (int rij = 1; rij <= 3; ++rij) w.zettekst(1, rij, "");
  w.controle("schermwissen: ");

  // 6.
  std::string tekst_layout;
  // Another layout name leaves the text empty and ends in the same refusal as a wrong number of
  // items. The overlay has already been cleared by then.
  if (layout == Module1::kLayoutAlgemeen || layout == Module1::kLayoutBeginblok)
    tekst_layout = Module1::layout_instelling(layout);
  const auto posten = Module1::layout_lezen(tekst_layout);
  if (tekst_layout.empty() || posten.size() != static_cast<std::size_t>(Module1::kLayoutItems)) {
    platform::MsgBox(Module1::schermmelding(60));
    // a refused layout leaves the row unwritten: the next request writes it
    bs.geschreven.clear();
    return;
  }

  std::string systeemtekst;
  // Type 13 only fills the line buffer, which is sent at the end. Type 9 fills it too, and writes
  // at once unless the placement is `regels`: k = 5, rij = 2 goes out as (5, 2) for `normaal` and
  // as (2, 5) for `verwisseld`. Other types write directly.
  auto plaatsen = [&](int k, int rij, std::string t) {
    Module1::tekst_naar_de_tekenset(t);
    const std::string kaal = Module1::bijsnijden(t);
    if (type == 9) {
      in_regel(regels, k, rij, t);
      if (plaatsing == Plaatsing::normaal && k > 0) w.zettekst(k, rij, kaal);
      else if (plaatsing == Plaatsing::verwisseld && k > 0) w.zettekst(rij, k, kaal);
    } else if (type == 13) {
      in_regel(regels, k, rij, t);
    } else {
      w.zettekst(k, rij, kaal);
    }
  };
  const auto& alg = r.alg_waarden;
  const std::string richting = records::staat().inspectierichting;

  // 7, 8. the pipe's (or the manhole's own) fields
  sectie_in_rapporttaal(put ? "combo1_put" : "combo1", put);
  // The ascending order also builds the system text from items in column 0. With direction "1" and
  // the values 7, P1, P2 and Dorp at positions 0, 3, 5 and 9 of a pipe, none of them a listed
  // code, it becomes "ID: 7  P1 ->P2 <-: Dorp".
  for (int i = 0; i <= 43; ++i) {
    if (type == 2 && i == 17) continue;
    const auto& p = posten[static_cast<std::size_t>(i)];
    if (!p.getoond()) continue;
    const int veld = put ? kPutVeld[i] : i;
    std::string t = teksten[static_cast<std::size_t>(i)];
    // The shape names at position 25 are chosen by the stored code, which `t` may no longer hold
    // after the lookup.
    const std::string rauw = t;
    if (veld >= 0) t = codetekst(veld, t);
    const bool kolom0 = p.kolom == 0;
    switch (i) {
      case 0:
        t = "ID: " + Module1::bijsnijden(t);
        if (kolom0) systeemtekst = t + "  ";
        break;
      case 3:
        if (streng) {
          if (richting == "1" || richting == "2") {
            t = Module1::bijsnijden(t) + (richting == "1" ? " ->" : " <-");
            if (kolom0) systeemtekst += t;
          }
        } else {
          const std::string v = r.put_waarden[9];
          t = Module1::bijsnijden(t) + (v == "B" ? " V" : v == "A" ? " ^" : " -");
          if (kolom0) systeemtekst += t;
        }
        break;
      case 5:
        if (streng && (richting == "1" || richting == "2")) {
          t = Module1::bijsnijden(t) + (richting == "2" ? " ->" : " <-");
          if (kolom0) systeemtekst += t;
        }
        break;
      case 9:
        if (streng && kolom0) systeemtekst += ": " + t;
        break;
      case 18:
        if (type == 2) t = "\\T";
        break;
      case 22:
      case 23: {
        // a manhole's own photo and video package references
        const std::string eigen = put ? r.put_waarden[i == 22 ? 16 : 17] : r.riool_waarden[static_cast<std::size_t>(i)];
        // System 1 builds the reference from two header fields and the own value: with 7 = "A", 5
        // = "B" and value "3", position 22 gives "PS_A_B_3". Otherwise position 23 shows the
        // stored value, not its looked-up text.
        if (s.inspectiesysteem == 1)
          t = std::string(i == 22 ? "PS_" : "VS_") + Module1::bijsnijden(alg[7]) + "_" + Module1::bijsnijden(alg[5]) + "_" +
              Module1::bijsnijden(eigen);
        else if (i == 23 && !Module1::bijsnijden(eigen).empty())
          t = eigen;
        break;
      }
      case 25:
        if (put) {
          static const std::pair<const char*, const char*> kVormen[] = {
              {"A", "Rond"},       {"B", "Rechthoekig"}, {"C", "Driehoekig"},           {"D", "Ovaal"},
              {"E", "Zeshoekig"},  {"F", "Achthoekig"},  {"Z", "Anders gevolgd door CDE"}};
          for (const auto& [code, vorm] : kVormen)
            if (rauw == code) t = vorm;
        }
        break;
      default: break;
    }
    if (Module1::bijsnijden(t).empty()) continue;
    plaatsen(p.kolom, p.rij, t);
    w.vergeten();
  }
  // 10.
  if (type == 9) w.doe([&](platform::de_stuurprogramma& de) {
    // Sent for type 9 even when no item stands in column 0; the text is then empty.
    Waarde t(systeemtekst);
    de.schrijf_systeemtekstveld(t);
  });

  // 11. the header fields
  sectie_in_rapporttaal("combo1_rapport", false);
  // Header fields 0 to 9 stand at layout positions 45 to 54. Their numbers overlap those of the
  // pipe fields, so the section loaded above decides which texts they get.
  for (int j = 0; j <= 9; ++j) {
    const auto& p = posten[static_cast<std::size_t>(45 + j)];
    const std::string t = alg[static_cast<std::size_t>(j)];
    if (!p.getoond() || Module1::bijsnijden(t).empty()) continue;
    plaatsen(p.kolom, p.rij, codetekst(j, t));
    w.controle("zettekst2: ");
  }

  // 12.
  if (type == 2) {
    std::string r1 = Module1::bijsnijden(Module1::bedrijf());
    r1.resize(40, ' ');
    r1.replace(29, 2, "\\D");
    Module1::tekst_naar_de_tekenset(r1);
    w.zettekst(1, 1, Module1::bijsnijden(r1));
    w.controle("zettekst3: ");
    std::string r2 = alg[2] + std::string(40, ' ');
    const std::string locatie = Module1::bijsnijden(r.riool_waarden[9]);
    const std::size_t l = locatie.size();
    // Puts the location so that it ends at character 39, over whatever stood there: 10 characters
    // fill 30 to 39. One of 40 or more is left out.
    if (l > 0 && l < 40) r2.replace(39 - l, l, locatie);
    Module1::tekst_naar_de_tekenset(r2);
    w.zettekst(1, 2, Module1::bijsnijden(r2));
    w.controle("zettekst4: ");
    const auto& p65 = posten[65];
    if (p65.getoond()) {
      std::string r3(40, ' ');
      r3.replace(0, 2, "\\C");
      r3.replace(9, 2, "\\I");
      Module1::tekst_naar_de_tekenset(r3);
      w.zettekst(p65.kolom, p65.rij, Module1::bijsnijden(r3));
    }
    w.controle("zettekst5: ");
    const auto& p62 = posten[62];
    const std::string videotijd = r.waar_videotijd.str();
    // The explicit length 2 keeps the NUL in the set, so a time of only blanks and NULs counts as
    // empty.
    if (p62.getoond() && videotijd.find_first_not_of(std::string(" \0", 2)) != std::string::npos) {
      std::string t = Module1::melding(227) + ": " + videotijd;
      Module1::tekst_naar_de_tekenset(t);
      w.zettekst(p62.kolom, p62.rij, Module1::bijsnijden(t));
    }
    w.controle("zettekst6: ");
    // Type 2 ends here, without the counter, the company name and the buffered lines of the steps
    // below.
    bs.geschreven = sleutel;
    return;
  }
  // Here the item only switches the counter on; its column and row are not passed to the data
  // unit.
  if ((type == 4 || type == 9 || type == 10) && posten[62].getoond()) {
    w.doe([&](platform::de_stuurprogramma& de) {
      Waarde t(records::staat().videotellerstand);
      de.videoteller(t);
    });
  }
  w.controle("zettekst7: ");

  // 13.
  const auto& p67 = posten[67];
  const std::string naam = Module1::bedrijf();
  if (p67.getoond() && !Module1::bijsnijden(naam).empty()) plaatsen(p67.kolom, p67.rij, naam);
  w.controle("zettekst9: ");

  // 14.
  if ((type == 9 && plaatsing == Plaatsing::regels) || type == 13)
    for (int n = 1; n <= 16; ++n)
      if (!Module1::bijsnijden(regels[static_cast<std::size_t>(n)]).empty()) w.zettekst(n, 1, regels[static_cast<std::size_t>(n)]);
  w.controle("zettekst9: ");
  bs.geschreven = sleutel;
}

}  // namespace Inspectie
