// Every reader of a pipe's or manhole's observations against the one rule that says which
// observation lines belong to which pipe or manhole line (Module1::Waarnemingstoewijzing): the
// tree of a file and of a search, the RIBX writer and the index of the search. Over a file that
// holds every pipe twice and over every field file, each gives every pipe line the observations
// the rule gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/bestand_sorteren.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "exchange/ribx_schrijven.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "search/indexeren.h"
#include "search/kwaliteitscijfers.h"

namespace fs = std::filesystem;

namespace {

// Per pipe or manhole line (its position), the positions of the observation lines that belong to
// it, in file order: those the tree shows ("*WAAR", "%WAAR").
using Toewijzing = std::map<int64_t, std::vector<int64_t>>;

struct Regel {
  int64_t positie;
  std::string tekst;
};

std::vector<Regel> lezen(const std::string& pad) {
  std::vector<Regel> v;
  EXPECT_TRUE(Module1::regels_lezen(pad, 0, [&](int64_t p, std::string_view r) { v.push_back({p, std::string(r)}); }));
  return v;
}

Toewijzing volgens_regel(const std::vector<Regel>& regels) {
  Toewijzing t;
  std::vector<int64_t> objecten;
  Module1::Waarnemingstoewijzing toewijzing;
  using Soort = Module1::Waarnemingstoewijzing::Toewijzing::Soort;
  for (const Regel& r : regels) {
    const auto a = toewijzing.regel(r.tekst);
    if (a.soort == Soort::object) t[objecten.emplace_back(r.positie)];
    if (a.soort == Soort::waarneming && a.object != Module1::Waarnemingstoewijzing::kGeen &&
        Module1::waarneming_voor_lader(r.tekst))
      t[objecten[a.object]].push_back(r.positie);
  }
  return t;
}

std::string_view item(std::string_view regel, size_t i) {
  const auto v = Module1::splitsen_views(regel, '|');
  return i < v.size() ? Module1::bijsnijden_view(v[i]) : std::string_view();
}

// The file opened in the viewer function (which writes nothing) and every pipe and manhole row
// selected; `zoekboom` makes the tree one of a search's hits, whose rows read their own file.
Toewijzing uit_de_boom(const std::string& pad, bool zoekboom) {
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  boom.OnSelectCell = [&rijen](int rij) { rijen.OnSelectCell(rij); };
  const fs::path p(pad);
  const std::string naam = p.filename().string();
  if (!Inspectie::bestanden_openen(boom, {p.parent_path().string(), naam, {naam}}).geopend) return {};
  platform::Knoop* w = boom.Top(0);
  if (zoekboom) w->Text = "Kavorint";
  Toewijzing t;
  for (int i = 0; i < w->Count(); ++i) {
    platform::Knoop* rij = w->Item(i);
    boom.SetSelected(rij->ItemId());
    const auto sleutel = Module1::regel_sleutel_lezen(rij->Cells(1000));
    if (!sleutel) continue;
    auto& eigen = t[sleutel->positie];
    for (int j = 0; j < rij->Count(); ++j) {
      const auto k = Module1::regel_sleutel_lezen(rij->Item(j)->Cells(1000));
      // the viewer's closing row of a continuous defect stands at its line's position
      if (k && (eigen.empty() || eigen.back() != k->positie)) eigen.push_back(k->positie);
    }
    // the rows stand in the order of the inspection, from the end it started at
    std::sort(eigen.begin(), eigen.end());
  }
  return t;
}

// The RIBX of the lines: each pipe and manhole block's observations as distance and code, blocks
// in the order of their lines; a pipe inspected from both ends takes a block per end.
std::vector<std::vector<std::pair<std::string, std::string>>> ribx_blokken(const std::vector<Regel>& regels) {
  std::vector<std::string> lijnen;
  for (const Regel& r : regels) lijnen.push_back(r.tekst);
  const Sufxml::Ribx x = Sufxml::ribx_maken(lijnen, "");
  std::vector<std::vector<std::pair<std::string, std::string>>> blokken;
  std::pair<std::string, std::string> zc;
  bool in_zc = false;
  const auto waarde = [](std::string_view lijn, std::string_view naam) {
    const std::string open = "<" + std::string(naam) + ">";
    if (!lijn.starts_with(open)) return std::optional<std::string>();
    lijn.remove_prefix(open.size());
    return std::optional<std::string>(lijn.substr(0, lijn.find('<')));
  };
  testsupport::elke_regel(x.inhoud, [&](int64_t, std::string_view lijn) {
    if (lijn == "<ZB>") blokken.emplace_back();
    if (lijn == "<ZC>") {
      in_zc = true;
      zc = {};
    }
    if (in_zc) {
      if (auto a = waarde(lijn, "A")) zc.second = *a;
      if (auto i = waarde(lijn, "I")) zc.first = *i;
    }
    if (lijn == "</ZC>") {
      in_zc = false;
      if (!blokken.empty()) blokken.back().push_back(zc);
    }
  });
  return blokken;
}

void ribx_zoals_de_regel(const std::vector<Regel>& regels, const Toewijzing& regel) {
  std::map<int64_t, std::string> tekst;
  for (const Regel& r : regels) tekst[r.positie] = r.tekst;
  const auto blokken = ribx_blokken(regels);
  size_t b = 0;
  for (const auto& [object, waarnemingen] : regel) {
    SCOPED_TRACE("RIBX, line at " + std::to_string(object) + ": " + std::string(item(tekst[object], 1)));
    std::vector<std::pair<std::string, std::string>> verwacht, gegeven;
    for (int64_t p : waarnemingen) verwacht.emplace_back(item(tekst[p], 1), item(tekst[p], 6));
    // the blocks of this line: at least one, and as many as hold its observations
    do {
      ASSERT_LT(b, blokken.size());
      gegeven.insert(gegeven.end(), blokken[b].begin(), blokken[b].end());
      ++b;
    } while (gegeven.size() < verwacht.size());
    EXPECT_EQ(gegeven, verwacht);
  }
  EXPECT_EQ(b, blokken.size());
}

// The search's index of the file (sorted by the run): per pipe line, the figures of the
// observations that belong to it.
void index_zoals_de_regel(const std::string& pad, testsupport::Omgeving& o) {
  const std::string gebruikers = o.pad("gebruiker") + "/";
  const auto u = Zoeken::indexeren({fs::path(pad).parent_path().string(), true, pad, true, gebruikers});
  ASSERT_TRUE(u.weigering.empty() && u.schrijffout.empty());
  const auto regels = lezen(pad);
  if (regels.empty() || !Module1::gesorteerd_gemarkeerd(regels.front().tekst)) return;
  const Toewijzing regel = volgens_regel(regels);
  std::map<int64_t, std::string> tekst;
  for (const Regel& r : regels) tekst[r.positie] = r.tekst;
  std::map<int64_t, std::string> verwacht;
  {
    const bool nbn = regels.front().tekst.starts_with("*ALGB");
    Zoeken::Standaardwissel standaard;
    standaard.zetten(nbn);
    Zoeken::Waarnemingsklassering klassering(nbn);
    for (const auto& [object, waarnemingen] : regel) {
      if (!tekst[object].starts_with("*RIO")) continue;
      Zoeken::Kwaliteitscijfers c;
      for (int64_t p : waarnemingen) klassering.invoeren(tekst[p], c);
      verwacht[object] = c.tekst();
    }
  }
  std::map<int64_t, std::string> gegeven;
  testsupport::elke_regel(testsupport::lees_bestand(gebruikers + "inhoud.txt"), [&](int64_t, std::string_view lijn) {
    const auto v = Module1::splitsen_views(lijn, '\t');
    if (v.size() < 5 || v[0] != pad) return;
    gegeven[std::stoll(std::string(Module1::bijsnijden_view(v[1])))] = std::string(v.back());
  });
  EXPECT_EQ(gegeven, verwacht) << "the index";
}

std::vector<std::string> bestanden() {
  std::vector<std::string> v = {KV_FIXTURES_DIR "/ploegen/dubbele_strengen.rib"};
  for (const auto& p : testsupport::veldbestanden()) v.push_back(p);
  return v;
}

TEST(Strengwaarnemingen, EveryReaderGivesEachPipeLineTheObservationsTheRuleGivesIt) {
  for (const std::string& bron : bestanden()) {
    SCOPED_TRACE(bron);
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::waarneming_haken_installeren();
    const std::string pad = testsupport::kopieer_veldbestand(bron, o.pad("veld"));
    const std::string inhoud = testsupport::lees_bestand(pad);
    // what the program refuses to open it reads no observations of
    if (inhoud.rfind("*ALG", 0) != 0 || Module1::regeleinden_alleen_lf(inhoud)) continue;
    Module1::state().sufrib21 = testsupport::sufrib21_voor(inhoud);
    Module1::state().inspectiesysteem = inhoud.starts_with("*ALGB") ? 1 : 0;
    const auto regels = lezen(pad);
    const Toewijzing regel = volgens_regel(regels);
    EXPECT_EQ(uit_de_boom(pad, false), regel) << "the tree";
    EXPECT_EQ(uit_de_boom(pad, true), regel) << "the tree of a search";
    ribx_zoals_de_regel(regels, regel);
    index_zoals_de_regel(pad, o);
  }
}

}  // namespace
