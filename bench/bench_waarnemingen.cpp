// Classifying generated observations under both coding standards, and ordering the observation
// rows of a pipe.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/codetabel.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "observation/toestandsklasse.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/folders.h"

namespace {

// Observations made from the rows of the table in force, spread over the whole table.
std::vector<Module1::Waarrecord> waarnemingen(int aantal) {
  // The table must be loaded before this call, as the generator copies its codes, letters and
  // quantities straight from the rows.
  const auto& t = Module1::codetabel();
  std::vector<int> rijen;
  // Only rows with at least three characters in column 11 qualify, because that column supplies
  // the three-letter main code below.
  for (int r = 0; r < t.aantal; ++r)
    if (t.rijen[static_cast<size_t>(r)][11].size() >= 3) rijen.push_back(r);
  std::vector<Module1::Waarrecord> uit(static_cast<size_t>(aantal));
  for (int i = 0; i < aantal && !rijen.empty(); ++i) {
    // Steps through the eligible rows 7919 at a time, wrapping round. As 7919 is prime, each row
    // comes up once before one repeats, unless the row count is a multiple of it. The largest
    // product, 49,999 * 7919, still fits in an int.
    const auto& rij = t.rijen[static_cast<size_t>(rijen[static_cast<size_t>(i * 7919) % rijen.size()])];
    auto& w = uit[static_cast<size_t>(i)];
    w.waar_hoofdcode = rij[11].substr(0, 3);
    w.waar_kar1 = rij[7];
    w.waar_kar2 = rij[8];
    w.waar_kwan1 = Module1::bijsnijden(rij[9]);
    if (i % 3 == 0) w.waar_kwan2 = Module1::bijsnijden(rij[10]);
  }
  return uit;
}

void classificeren(benchmark::State& toestand, int systeem) {
  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  // The standard is set before the table is loaded, and the list is made from that table
  // afterwards.
  Module1::state().inspectiesysteem = systeem;
  Module1::codetabel_laden();
  const auto lijst = waarnemingen(50000);
  // One iteration classifies the whole list, so the reported time is for 50,000 observations.
  for (auto _ : toestand)
    for (const auto& w : lijst) benchmark::DoNotOptimize(Module1::toestandsklasse_van(w, ""));
  platform::programmamap_instellen({});
}

void BM_Classificeren_NEN(benchmark::State& t) { classificeren(t, 0); }
void BM_Classificeren_NBN(benchmark::State& t) { classificeren(t, 1); }
BENCHMARK(BM_Classificeren_NEN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classificeren_NBN)->Unit(benchmark::kMillisecond);

// 1,000 rows in reverse order of position, every second pair at one position, ordered afresh in
// every run.
void BM_WaarnemingenOrdenen(benchmark::State& toestand) {
  Module1::reset();
  const char* codes[] = {"BAB2", "BDA1", "BAF3", "BDA2", "BCA"};
  std::vector<std::pair<std::string, std::string>> rijen;
  for (int i = 999; i >= 0; --i) {
    Module1::Waarrecord w;
    w.wissen();
    // Pairs i, i + 1 share the whole metres i / 2: rows 4 and 5 both give 2.0, while rows 6 and 7
    // give 3.0 and 3.5.
    const std::string afstand = std::to_string(i / 2) + "." + std::to_string(i % 2 == 0 || i % 4 == 1 ? 0 : 5);
    w.waar_afstand = afstand;
    w.waar_putonderdeel = i % 3 == 0 ? "2" : "1";
    w.waar_doorlopend_teken = i % 50 == 0 ? "A" : i % 50 == 25 ? "B" : "";
    // The number ties an A row to the B row 25 further on: 50 and 75 both get 1. With the rows
    // reversed, the B comes first.
    w.waar_doorlopend_nummer = i % 25 == 0 ? std::to_string(i / 50 % 100) : "";
    w.waar_hoofdcode = std::string(codes[i % 5]).substr(0, 3);
    w.waar_digitale_video = i < 500 ? "A.mpg" : "B.mpg";
    std::string tekst = afstand;
    // Pads the distance to six characters so that the colons line up; the longest, 499.5, has
    // five, so nothing is cut off.
    tekst.resize(6, ' ');
    rijen.emplace_back(tekst + ": " + codes[i % 5], Module1::waarregel_samenstellen(w));
  }
  platform::Boom boom;
  platform::Knoop* knoop = boom.ExtractNode(boom.Add("R1"));
  knoop->SetCell(1000, "*RIOO|R1");
  for (const auto& [tekst, regel] : rijen) boom.ExtractNode(knoop->Add(tekst))->SetCell(1000, regel);
  for (auto _ : toestand) {
    toestand.PauseTiming();
    // The previous run left the children ordered, so text and record line are put back by
    // position, outside the measured time. This relies on the number of children staying the same.
    for (size_t i = 0; i < rijen.size(); ++i) {
      platform::Knoop* kind = knoop->Item(static_cast<int>(i));
      kind->SetText(rijen[i].first);
      kind->SetCell(1000, rijen[i].second);
    }
    toestand.ResumeTiming();
    Module1::waarnemingen_van_knoop_bijwerken(knoop);
  }
}
BENCHMARK(BM_WaarnemingenOrdenen)->Unit(benchmark::kMillisecond);

}  // namespace
