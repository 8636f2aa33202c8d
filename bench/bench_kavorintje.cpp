// The evaluation of a long pipe as its row selection runs it in the inspecting function, and the
// reduced evaluation over every pipe of a large tree.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "diagram/kavorintje.h"
#include "platform/boom.h"

namespace {

// One observation line at distance `d` on side `zijde`; a line observation of BAB or a symbol.
std::string regel(const std::string& id, int d, int zijde, bool lijn, int i) {
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = std::to_string(d);
  w.waar_putonderdeel = std::to_string(zijde);
  w.waar_referentie = id;
  w.waar_hoofdcode = lijn ? "BAB" : (i % 3 ? "BBA" : "BDA");
  w.waar_kar1 = lijn ? "A" : "";
  return Module1::waarregel_samenstellen(w);
}

std::string code(int i, bool lijn) { return lijn ? "BAB" + std::to_string(1 + i % 4) + "A" : (i % 3 ? "BBA2" : "BDA"); }

// A pipe row with `aantal` observation rows, half on each side in position order, 5 in 12 of
// them lines, keyed to the lines of `inhoud` at `pad`.
platform::Knoop* streng(platform::Boom& boom, platform::Knoop* wortel, const std::string& id, int aantal,
                        const std::string& pad, std::string& inhoud) {
  platform::Knoop* k = boom.ExtractNode(wortel->Add(id));
  const std::string rioo = "*RIOO|" + id;
  k->SetCell(1000, Module1::regel_sleutel(pad, static_cast<int64_t>(inhoud.size()) + 1, rioo));
  inhoud += rioo + "\r\n";
  const int helft = aantal / 2;
  for (int i = 0; i < aantal; ++i) {
    const int zijde = i < helft ? 1 : 2;
    const int d = zijde == 1 ? i : aantal - 1 - i;
    const bool lijn = i % 12 < 5;
    const std::string r = regel(id, d, zijde, lijn, i);
    platform::Knoop* w = boom.ExtractNode(k->Add(std::to_string(d) + ": " + code(i, lijn)));
    w->SetCell(1000, Module1::regel_sleutel(pad, static_cast<int64_t>(inhoud.size()) + 1, r));
    inhoud += r + "\r\n";
  }
  return k;
}

void BM_kavorintje_lange_streng(benchmark::State& toestand) {
  Module1::reset();
  QTemporaryDir tmp;
  const std::string pad = tmp.path().toStdString() + "/lang.RIB";
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  Module1::records().riool_waarden[24] = "250";
  platform::Boom boom;
  platform::Knoop* wortel = boom.ExtractNode(boom.Add(pad));
  std::string inhoud;
  platform::Knoop* k = streng(boom, wortel, "R1", 480, pad, inhoud);
  std::ofstream(pad, std::ios::binary) << inhoud;
  diagram::kavorintje(k);  // the first selection numbers the defects in the file
  for (auto _ : toestand) diagram::kavorintje(k);
}
BENCHMARK(BM_kavorintje_lange_streng)->Unit(benchmark::kMillisecond);

void BM_kavorintje_alleen_bestand(benchmark::State& toestand) {
  Module1::reset();
  Module1::state().programmafunctie = "kavorint";
  Module1::records().riool_waarden[24] = "250";
  platform::Boom boom;
  platform::Knoop* wortel = boom.ExtractNode(boom.Add("/x/groot.RIB"));
  std::string inhoud;
  for (int p = 0; p < 5000; ++p) streng(boom, wortel, "R" + std::to_string(p), 40, "/x/groot.RIB", inhoud);
  for (auto _ : toestand)
    for (int p = 0; p < wortel->Count(); ++p) diagram::kavorintje_alleen(wortel->Item(p));
}
BENCHMARK(BM_kavorintje_alleen_bestand)->Unit(benchmark::kMillisecond);

}  // namespace
