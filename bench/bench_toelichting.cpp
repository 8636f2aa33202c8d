// The explanation of an observation row resting under the pointer: a code near the end of the
// NBN crawler code tree, so that the walk over the table is at its longest.
#include <benchmark/benchmark.h>

#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "inspection/toelichting.h"
#include "platform/folders.h"

namespace {

void BM_ToelichtingWaarneming(benchmark::State& state) {
  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  auto& s = Module1::state();
  s.inspectiesysteem = 1;
  s.taal = 5;
  Module1::records().alg_waarden[4] = "B";
  Module1::codetabel_bijwerken();
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = "12.50";
  w.waar_putonderdeel = "C";
  w.waar_hoofdcode = "DDG";
  w.waar_kar1 = "Z";
  w.waar_opmerking = "Camera kan niet verder";
  const std::string cel = Module1::regel_sleutel("/veld/a.RIB", 4711, Module1::waarregel_samenstellen(w));
  const std::string regel = cel.substr(Module1::kSleutelLengte);
  for (auto _ : state) {
    auto t = Inspectie::waarnemingtoelichting("12.50 : DDGZ", regel);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_ToelichtingWaarneming)->Unit(benchmark::kMicrosecond);

}  // namespace
