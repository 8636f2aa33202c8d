/*
 * Index text is cut into lines, and each line that parses becomes an Indexregel whose views point
 * into one shared copy of that text. A hash table leads from the key of a manhole pair to the
 * numbers of its lines. Filling and searching use the same key function, so the way of comparing
 * is set before the first line goes in. boom_herbouwen then looks up each pair asked for and adds
 * a tree row per hit under a fresh root. Lines that do not parse are only counted, and that count
 * travels along in Herbouw for the message functions.
 */
#include "reports/indexboom.h"

#include <charconv>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

namespace Rapport {
namespace {

// The index line's columns: 0 path, 1 position, 3 the pipe line; and of that line the items
// 1 (reference), 4 and 6 (the manholes), item 0 being the tag.
bool regel_ontleden(std::string_view lijn, Indexregel& uit, std::vector<std::string_view>& kolommen,
                    std::vector<std::string_view>& stukken) {
  Module1::splitsen_views(lijn, '\t', kolommen);
  if (kolommen.size() < 4) return false;
  const std::string_view pos = Module1::bijsnijden_view(kolommen[1]);
  if (kolommen[0].empty() || pos.empty()) return false;
  // The number must fill the whole trimmed column: "12a" stops at the "a" and is refused, as are
  // 0, negative numbers and values too large for `positie`.
  const auto [eind, fout] = std::from_chars(pos.data(), pos.data() + pos.size(), uit.positie);
  if (fout != std::errc() || eind != pos.data() + pos.size() || uit.positie < 1) return false;
  Module1::splitsen_views(kolommen[3], '|', stukken);
  // Item 6 is the highest one read below, so seven items are the least that will do.
  if (stukken.size() < 7) return false;
  uit.pad = kolommen[0];
  uit.regel = kolommen[3];
  uit.referentie = Module1::bijsnijden_view(stukken[1]);
  uit.begin = Module1::bijsnijden_view(stukken[4]);
  uit.eind = Module1::bijsnijden_view(stukken[6]);
  return true;
}

}  // namespace

std::string Indexkaart::sleutel(std::string_view a, std::string_view b) const {
  std::string x, y;
  if (vergelijking_ == Codevergelijking::hoofdletters) {
    x = platform::cp1252_hoofdletters(Module1::bijsnijden_view(a));
    y = platform::cp1252_hoofdletters(Module1::bijsnijden_view(b));
  } else {
    x = Module1::bijsnijden(a);
    y = Module1::bijsnijden(b);
  }
  // Either order names the same pipe: the smaller code first. A NUL stands in no code.
  if (y < x) x.swap(y);
  // The separator keeps different pairs apart: without it "1" with "23" and "12" with "3" would
  // both give "123".
  x += '\0';
  x += y;
  return x;
}

Indexkaart Indexkaart::uit_tekst(std::string inhoud, Codevergelijking vergelijking) {
  Indexkaart k;
  k.vergelijking_ = vergelijking;
  // The text gets its final place on the heap before any view is taken. A copied or moved
  // Indexkaart shares that same text, so the views in `regels_` stay valid.
  k.inhoud_ = std::make_shared<const std::string>(std::move(inhoud));
  std::vector<std::string_view> kolommen, stukken;
  Module1::regels_doorlopen(*k.inhoud_, [&](int64_t, std::string_view lijn) {
    if (lijn.empty()) return;  // the empty line a LF-only end leaves is no index line
    Indexregel r;
    if (!regel_ontleden(lijn, r, kolommen, stukken)) {
      ++k.overgeslagen_;
      return;
    }
    // The number stored is the place the line gets in the push_back below, so this order must
    // stay. Numbers also survive the vector's growth, which pointers would not.
    k.paren_[k.sleutel(r.begin, r.eind)].push_back(static_cast<uint32_t>(k.regels_.size()));
    k.regels_.push_back(r);
  });
  return k;
}

std::optional<Indexkaart> Indexkaart::lezen(const std::string& pad, Codevergelijking vergelijking) {
  auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!gelezen) return std::nullopt;
  return uit_tekst(std::move(gelezen->inhoud), vergelijking);
}

std::vector<const Indexregel*> Indexkaart::zoek(std::string_view a, std::string_view b) const {
  std::vector<const Indexregel*> uit;
  const auto it = paren_.find(sleutel(a, b));
  if (it == paren_.end()) return uit;
  uit.reserve(it->second.size());
  // These pointers lead into `regels_` and hold only as long as this Indexkaart lives.
  for (const uint32_t i : it->second) uit.push_back(&regels_[i]);
  return uit;
}

Herbouw boom_herbouwen(platform::Boom& boom, const Indexkaart& index, const std::vector<Knooppaar>& paren,
                       const Herbouwwijze& wijze) {
  Herbouw h;
  h.overgeslagen = index.overgeslagen();
  boom.Clear();
  h.wortel = boom.Add(kIndexwortel, 1, -1, -1, -1);
  boom.SetSelected(h.wortel);
  boom.BeginUpdate();
  platform::Knoop* wortel = boom.ExtractNode(h.wortel);
  for (const Knooppaar& paar : paren) {
    const auto treffers = index.zoek(paar.begin, paar.eind);
    if (treffers.empty()) {
      h.niet_gevonden.push_back(paar);
      continue;
    }
    for (const Indexregel* r : treffers) {
      std::string kaptie = wijze.kaptie_uit_paar ? Module1::bijsnijden(paar.begin) : std::string(r->begin);
      kaptie += " - ";
      kaptie += wijze.kaptie_uit_paar ? Module1::bijsnijden(paar.eind) : std::string(r->eind);
      kaptie += "...";
      kaptie += r->referentie;
      // The row is added before its cell is made, because the item id that may close the cell is
      // known only now.
      const int id = wortel->Add(std::move(kaptie), 1, -1, -1, -1);
      platform::Knoop* knoop = boom.ExtractNode(id);
      std::string cel = Module1::regel_sleutel(std::string(r->pad), r->positie, r->regel);
      if (wijze.item_id_in_cel) {
        cel += '|';
        cel += std::to_string(id);
      }
      knoop->SetCell(1000, std::move(cel));
      ++h.toegevoegd;
      // The callback runs last, so that it finds the caption and cell 1000 already filled in.
      if (wijze.na_toevoegen) wijze.na_toevoegen(*knoop, *r);
    }
  }
  boom.EndUpdate();
  return h;
}

std::string overgeslagen_tekst(int overgeslagen) {
  if (overgeslagen <= 0) return {};
  return Module1::schermmelding(kMeldingIndexOvergeslagen) + " " + std::to_string(overgeslagen);
}

void overgeslagen_melden(int overgeslagen) {
  if (overgeslagen > 0) platform::MsgBox(overgeslagen_tekst(overgeslagen));
}

}  // namespace Rapport
