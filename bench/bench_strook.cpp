// The strip drawn as a row selection draws a long pipe, and the explanation of the last row of a
// full table with a full code table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "diagram/strook.h"
#include "diagram/strookmerken.h"
#include "diagram/strooktoelichting.h"
#include "platform/boom.h"
#include "records/editorstaat.h"

namespace {

// A pipe row of `aantal` observations along 240 m, cracks as lines, roots and photos as symbols.
platform::Knoop* lange_streng(platform::Boom& boom, int aantal) {
  // rioolregel_bouwen takes no arguments and works from these shared records, so they are emptied
  // and filled before the call.
  auto& r = Module1::records();
  r.riool_waarden.fill("");
  r.riool_waarden[0] = "R1";
  r.riool_waarden[24] = "250";
  std::string regel = Module1::rioolregel_bouwen();
  platform::Knoop* streng = boom.ExtractNode(boom.Add("R1"));
  // The position is part of every row's key and grows by 401 for each observation, so no two rows
  // share one: the pipe has 1, the first observation 402, the next 803.
  int64_t positie = 1;
  streng->SetCell(1000, Module1::regel_sleutel("/x/lang.RIB", positie, regel));
  (void)Module1::rioolregel_splitsen(regel);
  for (int i = 0; i < aantal; ++i) {
    Module1::Waarrecord w;
    w.waar_regelsoort = "*WAAR";
    // Integer division puts two observations on each metre, so 480 of them run from 0 to 239.
    w.waar_afstand = std::to_string(i / 2);
    w.waar_putonderdeel = "1";
    w.waar_referentie = "R1";
    // The kinds repeat every four rows: a BAB line, a BBA symbol, a BDA symbol, then a BDA with a
    // photo.
    const bool lijn = i % 4 == 0;
    w.waar_hoofdcode = lijn ? "BAB" : (i % 4 == 1 ? "BBA" : "BDA");
    w.waar_kar1 = lijn ? "A" : "";
    if (i % 4 == 3) w.waar_foto = "F" + std::to_string(i);
    // The node text shows a code with its class, which the record does not get here: i = 4 gives
    // BAB5A, because 1 + 4 % 5 = 5.
    const std::string code = lijn ? "BAB" + std::to_string(1 + i % 5) + "A" : (i % 4 == 1 ? "BBA2" : "BDA");
    positie += 401;
    platform::Knoop* k = boom.ExtractNode(streng->Add(std::to_string(i / 2) + ": " + code));
    k->SetCell(1000, Module1::regel_sleutel("/x/lang.RIB", positie, Module1::waarregel_samenstellen(w)));
  }
  return streng;
}

// Draws the same pipe anew in each iteration. The marks reach the canvas through two callbacks in
// the shared strookmerken, which are installed before the loop and removed after it.
void BM_strook_tekenen(benchmark::State& toestand) {
  Module1::reset();
  Module1::state().programmafunctie = "kavorint";
  platform::Boom boom;
  platform::Knoop* streng = lange_streng(boom, 480);
  platform::Beeldvlak vlak(160, 600, platform::RGB(128, 128, 128));
  // Reads the measures afresh at every call, because the loop stores them in the shared evaluation
  // only after the callbacks are installed; a copy taken here would be out of date.
  auto maat = [] {
    const auto& e = Module1::evaluatie();
    return diagram::Strookmaat{e.tekening_schaal, e.tekening_begin, e.tekening_midden, e.tekening_breedte};
  };
  auto& m = diagram::strookmerken();
  m.lijn = [&](const diagram::Lijnmerk& l) {
    diagram::lijn_tekenen(vlak, maat(), l.xpos, l.kleur, l.klasse, l.van, l.tot, l.putonderdeel);
  };
  m.symbool = [&](const diagram::Symboolmerk& s) {
    platform::Waarde klasse = s.klasse;
    diagram::symbool_plaatsen(vlak, maat(), s.tiepe, klasse, s.xpos, s.positie, s.kleur, s.putonderdeel);
  };
  for (auto _ : toestand) {
    diagram::Rioolinvoer in;
    in.veld24 = Module1::records().riool_waarden[24];
    // Fills max_b and max_e of the input, so it has to come before RIOOL_tekening reads them.
    diagram::laatste_waarneming_bepalen(streng, in.max_b, in.max_e);
    const auto mt = diagram::RIOOL_tekening(vlak, in);
    auto& e = Module1::evaluatie();
    // The measures are stored before kavorintje runs, since the callbacks take their scale and
    // place from here through maat().
    e.tekening_schaal = mt.schaal;
    e.tekening_begin = mt.begin;
    e.tekening_midden = mt.midden;
    e.tekening_breedte = mt.breedte;
    // A separate pointer, so that streng still points at the pipe for kavorintje and for the next
    // iteration.
    platform::Knoop* node = streng;
    diagram::Waarneming_kleurtjes(vlak, mt, node, 0, diagram::laatste_waarneming_bepalen);
    diagram::kavorintje(streng);
    diagram::Inspectierichting_zetten(vlak, "kavorint", records::staat().inspectierichting, false, "");
    benchmark::DoNotOptimize(vlak.beeld().constBits());
  }
  // The callbacks refer to vlak and maat, which end with this function; left in the shared object
  // they would point at dead locals.
  m = diagram::Strookmerken{};
}
BENCHMARK(BM_strook_tekenen)->Unit(benchmark::kMillisecond);

void BM_toelichting_volle_tabel(benchmark::State& toestand) {
  Module1::reset();
  auto& c = Module1::codetabel();
  for (size_t i = 0; i < Module1::kCodetabelRijen; ++i) {
    // The second letter changes with every row and the third every 20 rows: row 27 gets BHB3, from
    // 27 % 20 = 7, 27 / 20 = 1 and 27 % 6 = 3.
    c.rijen[i][11] = "B" + std::string(1, static_cast<char>('A' + i % 20)) + std::string(1, static_cast<char>('A' + i / 20 % 26)) + std::to_string(i % 6);
    c.rijen[i][3] = "x=tekst " + std::to_string(i);
    c.rijen[i][4] = "3 klasse " + std::to_string(i);
    c.rijen[i][5] = "y=tweede " + std::to_string(i);
  }
  auto& tabel = Module1::evaluatie().waarnemingentabel;
  for (int i = 0; i < 500; ++i) {
    // The last row, 499, lands on 49.9, the place the search below asks for, and is the only one
    // with code BCAA2.
    tabel[i][0] = platform::Waarde(i * 0.1);
    tabel[i][1] = platform::Waarde(i * 0.1);
    tabel[i][2] = platform::Waarde(i == 499 ? std::string("BCAA2") : std::string("BBA2"));
    tabel[i][8] = platform::Waarde(i + 1);
    tabel[i][9] = platform::Waarde(99999);
  }
  const diagram::Strookmaat maat{216, 180, 1200, 800};
  // A fixed 90 per character stands in for font measurement, so no font affects the time.
  auto breedte = [](const std::string& s) { return 90.0 * static_cast<double>(s.size()); };
  for (auto _ : toestand) {
    // Here 1200 is the middle from maat and 50 is its width 800 / 16, which gives X = 1200 + 11 *
    // 50 = 1750.
    const double X = 1200 + (2 * 9 - 7) * 50;  // column 9
    const auto kolom = diagram::kolom_onder(X, maat);
    const auto z = diagram::waarneming_zoeken(tabel, 49.9, 800.0 / 216 / 16, *kolom, false);
    const auto t = diagram::codeteksten(tabel[z.rij][2].tekst(), c);
    auto p = diagram::paneel_bouwen(tabel[z.rij], z.soort, false, 49.9, t, breedte, 195, nullptr, ",");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_toelichting_volle_tabel)->Unit(benchmark::kMicrosecond);

}  // namespace
