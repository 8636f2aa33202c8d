/*
 * Selects the pipes of the open file whose inspection is recent enough for the drawing and writes
 * their observations as rows for the management map. `klaarzetten_voor_kaart` first builds a table
 * of the drawing's pipes, then looks up each pipe row of the tree by its manhole names and tests
 * its date. For the map the rows come from the evaluated observation table, for the pollution
 * calculation straight from the tree's observation rows. The pipe record is shared state that
 * `strengregel_splitsen` refills for each pipe, so it must run before the fields are read.
 */
#include "inspection/kaartexport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/meldingen.h"
#include "core/beheer.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "inspection/evaluatie.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"

namespace Inspectie {

namespace {

constexpr int kZone = 14;

// The cast to unsigned char is needed because `toupper` is undefined for the negative values that
// a plain char can hold above 127.
std::string hoofdletters(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The number the leading digits of a text make (as Val reads a year or a date); none gives 0.
int64_t getal(std::string_view s) {
  s = Module1::bijsnijden_view(s);
  int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Characters 5 and 8 of the inspection date are "-".
bool datumvorm(const std::string& datum) { return datum.size() >= 10 && datum[4] == '-' && datum[7] == '-'; }

struct Tekeningrij {
  std::string begin, eind, a, b;
  bool bekend = false;
};

// The drawing's pipes with their manhole names and the two values of the drawing test.
std::vector<Tekeningrij> werktabel(Kaartsoort soort) {
  const auto& net = Beheer_Module1::beheernet();
  std::vector<Tekeningrij> tabel;
  // The rows run from 0 up to and including `beheer_aantal`, hence the + 1; the size of the array
  // limits them.
  const int rijen = std::min<int>(net.beheer_aantal + 1, static_cast<int>(net.beheer_strengen.size()));
  if (rijen <= 0) return tabel;
  // Sized beforehand so that a row keeps the drawing's own index. Pipes without two nodes stay in
  // the table with `bekend` false.
  tabel.resize(static_cast<size_t>(rijen));
  // The date of the last linking stands in rioo.txt; without a management folder there is none.
  std::string rioo;
  if (soort == Kaartsoort::kaart && !Module1::state().beheermap.empty()) {
    const std::string pad = Beheer_Module1::beheerbestand("rioo.txt");
    if (!Module1::bestand_lezen(pad, rioo, platform::Leessoort::beheer)) {
      // An unreadable file does not stop the command: value B stays empty for all pipes, counts as
      // 0 in `kaart_genomen` and so refuses none of them.
      rioo.clear();
      platform::MsgBox(platform::pad_als_tekst(pad) + Module1::schermmelding(782), platform::vbOKOnly);
    }
  }
  for (int i = 0; i < rijen; ++i) {
    const auto& s = net.beheer_strengen[static_cast<size_t>(i)];
    if (s[0] == Beheer_Module1::kGeenKnoop || s[1] == Beheer_Module1::kGeenKnoop) continue;
    Tekeningrij& r = tabel[static_cast<size_t>(i)];
    r.bekend = true;
    r.begin = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[0]));
    r.eind = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[1]));
    // For the map the names match regardless of case, so the lookup in `klaarzetten_voor_kaart`
    // must put its names in capitals as well. For the pollution calculation case counts.
    if (soort == Kaartsoort::kaart) r.begin = hoofdletters(r.begin), r.eind = hoofdletters(r.eind);
    if (static_cast<size_t>(i) < net.beheer_tabel.size()) r.a = net.beheer_tabel[static_cast<size_t>(i)][2];
    if (soort == Kaartsoort::kaart) {
      // Records have a fixed length, so the date of row i stands at character 165 of record i. The
      // test keeps `substr` from throwing when the file has fewer records than the drawing has
      // pipes.
      const size_t p = static_cast<size_t>(Beheer_Module1::kRiooRecord) * static_cast<size_t>(i) + 165;
      if (p < rioo.size()) r.b = rioo.substr(p, 8);
    } else if (static_cast<size_t>(i) < net.beheer_kwaliteit.size()) {
      r.b = net.beheer_kwaliteit[static_cast<size_t>(i)][3];
    }
  }
  return tabel;
}

// The stretch of the node text between the first and the second ":", trimmed.
std::string code_uit_tekst(const std::string& tekst) {
  const auto stukken = Module1::splitsen(tekst, ':');
  return stukken.size() > 1 ? Module1::bijsnijden(stukken[1]) : std::string();
}

std::string met_punt(std::string s) {
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

}  // namespace

std::string printzones(const std::vector<std::string>& waarden) {
  std::string uit;
  for (size_t k = 0; k < waarden.size(); ++k) {
    // Rounds up to the next multiple of 14, also when the text ends exactly on one: 5 characters
    // become 14, and 14 become 28. Thus {"A", "", "B"} puts "B" at column 29, the empty value
    // keeping its zone.
    if (k > 0) uit.resize((uit.size() / kZone + 1) * kZone, ' ');
    uit += waarden[k];
  }
  return uit;
}

std::string excel_regel(const std::vector<std::string>& velden) {
  std::string uit;
  for (std::string v : velden) {
    std::replace_if(v.begin(), v.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    uit += v;
    uit += '\t';
  }
  return uit + "\r\n";
}

bool kaart_genomen(const std::string& datum, const std::string& waarde_a, const std::string& waarde_b, bool& piep) {
  piep = false;
  // The year with "0000" lies below each date in that year: "1998" gives 19980000, so an
  // inspection of 1998-01-01 (19980101) passes. An empty value gives 0.
  const int64_t a = getal(Module1::bijsnijden(waarde_a) + "0000");
  const std::string b_tekst = Module1::bijsnijden(waarde_b);
  // Turned round to compare as a number: "12032005" becomes 20050312. An inspection on that same
  // day is still taken.
  const int64_t b = b_tekst.size() == 8 ? getal(b_tekst.substr(4, 4) + b_tekst.substr(2, 2) + b_tekst.substr(0, 2)) : 0;
  if (!datumvorm(datum)) {
    piep = true;
    return true;
  }
  const int64_t d = getal(datum.substr(0, 4) + datum.substr(5, 2) + datum.substr(8, 2));
  return d >= a && d >= b;
}

bool vervuiling_genomen(const std::string& datum, const std::string& waarde_a, const std::string& waarde_b, bool& piep) {
  piep = false;
  if (!datumvorm(datum)) {
    piep = true;
    return true;
  }
  // Years alone are compared, so an inspection in the same year as either value is taken, and an
  // empty value counts as 0.
  const int64_t d = getal(datum.substr(0, 4));
  return d >= getal(waarde_a) && d >= getal(waarde_b);
}

bool strengregel_splitsen(const platform::Knoop& rij) {
  std::string regel(Module1::regel_uit_tekst(rij.Cells(1000)));
  if (regel.rfind("*RIOO", 0) != 0) return false;
  (void)Module1::rioolregel_splitsen(regel);
  return true;
}

void streng_evalueren(platform::Boom& boom, Boomrijen& rijen, platform::Knoop* rij, const Opschoonvenster& venster) {
  auto& h = Module1::haken();
  if (rij->Count() == 0) rijen.lees_waarnemingen_in(rij);
  Module1::waarnemingen_van_knoop_bijwerken(rij);
  if (h.RIOOL_tekening) h.RIOOL_tekening(rij);
  boom.BeginUpdate();
  diagram::kavorintje_alleen(rij);
  // The pipe's observation rows go again; nothing may stay selected or loaded on them.
  if (platform::Knoop* gekozen = boom.ExtractNode(boom.Selected()); gekozen && gekozen->Parent() == rij) {
    // The flag keeps `OnSelectCell` from loading the pipe in the middle of this evaluation. It is
    // also cleared afterwards, since a selection that raises no event would leave it set and
    // swallow the user's next click.
    rijen.selectie_negeren = true;
    boom.SetSelected(rij->ItemId());
    rijen.selectie_negeren = false;
  }
  if (platform::Knoop* geladen = boom.ExtractNode(rijen.geladen_rij); geladen && geladen->Parent() == rij) {
    rijen.geladen_rij = rij->ItemId();
    // Makes the next click on the pipe draw and evaluate it again, as its observation rows are
    // about to go.
    Module1::state().waarnemingen_geladen = false;
  }
  rij->DeleteChildren();
  boom.EndUpdate();
  if (venster.kaptie) venster.kaptie(rij->Text);
}

KaartUitkomst klaarzetten_voor_kaart(Kaartsoort soort, platform::Boom& boom, Boomrijen& rijen,
                                     const Opschoonvenster& venster, const std::string& map) {
  KaartUitkomst u;
  const bool kaart = soort == Kaartsoort::kaart;
  if (kaart)
    platform::MsgBox(Module1::schermmelding(776) + "\r\n" + Module1::schermmelding(777) + "\r\n" +
                         Module1::schermmelding(778) + "\r\n" + Module1::schermmelding(779) + "\r\n",
                     platform::vbOKOnly + platform::vbInformation);
  // Without a drawing there is nothing to compare with: after the two messages each pipe is taken,
  // with both values empty.
  const bool tekening = Beheer_Module1::beheernet().beheer_aantal != 0;
  if (!tekening) {
    platform::MsgBox(Module1::schermmelding(780), platform::vbOKOnly);
    platform::MsgBox(Module1::schermmelding(781), platform::vbOKOnly);
  }
  const std::vector<Tekeningrij> tabel = tekening ? werktabel(soort) : std::vector<Tekeningrij>{};
  std::unordered_map<std::string, int> paren;
  // `emplace` keeps the first drawing row when a pair occurs twice. The separator keeps "A" with
  // "BC" apart from "AB" with "C".
  for (size_t i = 0; i < tabel.size(); ++i)
    if (tabel[i].bekend) paren.emplace(tabel[i].begin + '\x1F' + tabel[i].eind, static_cast<int>(i));

  platform::Knoop* bestand = boom.GetNodeAtRow(0);
  // Leaves before the hourglass and the strip are switched, so there is nothing to put back.
  if (!bestand || bestand->Count() == 0) return u;
  auto& h = Module1::haken();
  auto& s = Module1::state();
  if (h.zandloper) h.zandloper(true);
  if (venster.strook_tonen) venster.strook_tonen(false);
  for (int k = 0; k < bestand->Count(); ++k) {
    if (h.gebeurtenissen) h.gebeurtenissen();
    platform::Knoop* rij = bestand->Item(k);
    if (!strengregel_splitsen(*rij)) continue;
    const auto& w = Module1::records().riool_waarden;
    // Copies, because the calls below may refill the shared record that `w` refers to.
    const std::string van = w[3], naar = w[5], datum = w[17];

    bool genomen = true;
    std::string waarde_a, waarde_b;
    if (tekening) {
      const std::string b = kaart ? hoofdletters(Module1::bijsnijden(van)) : Module1::bijsnijden(van);
      const std::string e = kaart ? hoofdletters(Module1::bijsnijden(naar)) : Module1::bijsnijden(naar);
      // The first drawing row with the pair in either order.
      const auto heen = paren.find(b + '\x1F' + e), terug = paren.find(e + '\x1F' + b);
      // A pipe the drawing does not hold has nothing to be linked to.
      if (heen == paren.end() && terug == paren.end()) continue;
      // With both directions present the lower row wins: found at 7 and, reversed, at 3 gives row
      // 3.
      const int i = heen == paren.end() ? terug->second
                    : terug == paren.end() ? heen->second
                                           : std::min(heen->second, terug->second);
      const Tekeningrij* gevonden = &tabel[static_cast<size_t>(i)];
      waarde_a = gevonden->a;
      waarde_b = gevonden->b;
      bool piep = false;
      genomen = kaart ? kaart_genomen(datum, waarde_a, waarde_b, piep) : vervuiling_genomen(datum, waarde_a, waarde_b, piep);
      if (piep) platform::Beep();
    }
    if (!genomen) {
      u.geweigerd.push_back(printzones({van, naar, datum, waarde_a, waarde_b}) + "\r\n");
      continue;
    }
    // The " 0 " stands before the print zones, so for the pollution calculation the columns of
    // this list lie three characters further right than those of the refused list.
    u.gedaan.push_back((kaart ? std::string() : std::string(" 0 ")) + printzones({van, naar, datum, waarde_a, waarde_b}) +
                       "\r\n");
    if (kaart) {
      streng_evalueren(boom, rijen, rij, venster);
      const auto& t = Module1::evaluatie().waarnemingentabel;
      for (const auto& r : t) {
        // The first row with a blank distance column ends the filled part of the table; rows after
        // it are not exported.
        if (Module1::bijsnijden(r[0].tekst()).empty()) break;
        u.excel.push_back(excel_regel(
            {w[9], van, naar, "", w[0], "", van, r[2].tekst(), "", met_punt(r[0].tekst()), met_punt(r[1].tekst())}));
      }
    } else {
      // Rows read here stay in the tree, unlike those that `streng_evalueren` removes.
      if (rij->Count() == 0) rijen.lees_waarnemingen_in(rij);
      for (int o = 0; o < rij->Count(); ++o) {
        platform::Knoop* kind = rij->Item(o);
        // A row's text is the distance, a colon and the code: "12.30: BBBA" gives "BBBA". The
        // first three characters decide whether it is exported, the first four go into the file.
        const std::string c = code_uit_tekst(kind->Text);
        const std::string hoofd = c.substr(0, 3);
        if (hoofd != "BBB" && hoofd != "BBC" && hoofd != "BDD") continue;
        const auto velden = Module1::splitsen(Module1::bijsnijden(kind->Cells(1000)), '|');
        const std::string kant = velden.size() > 2 ? Module1::bijsnijden(velden[2]) : std::string();
        // A side that is neither keeps its column, empty.
        const std::string vanaf = kant == "1" ? van : kant == "2" ? naar : std::string();
        u.excel.push_back(excel_regel({w[9], van, naar, "", w[0], "", vanaf, c.substr(0, 4), "", "0.00", "0.00"}));
      }
    }
    if (venster.kaptie) venster.kaptie(rij->Text);
  }
  if (kaart) s.waarnemingen_geladen = false;

  auto samen = [](const std::vector<std::string>& regels) {
    std::string t;
    for (const auto& r : regels) t += r;
    return t;
  };
  // The files are written in this order, and a failure stops the ones after it; those already
  // written remain.
  u.geschreven = Module1::bestand_aanmaken_of_vervangen(map + "Excel_EN.txt", samen(u.excel)).gelukt() &&
                 Module1::bestand_aanmaken_of_vervangen(map + "Excel_EN_gedaan.txt", samen(u.gedaan)).gelukt() &&
                 Module1::bestand_aanmaken_of_vervangen(map + "Excel_EN_geweigerd.txt", samen(u.geweigerd)).gelukt();
  if (venster.strook_tonen) venster.strook_tonen(true);
  if (h.zandloper) h.zandloper(false);
  Module1::waarnemingentabel_legen();
  return u;
}

}  // namespace Inspectie
