// The day report of a generated file of 10,000 pipes and 200,000 observations over 60 days,
// opened with no observations loaded yet: walking the tree (loading every pipe's observations),
// grouping and writing the description with every day ticked. `s` is the time of that run
// (`s_boom` of its walk over the tree); `verhouding` compares it with reading the file once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/bestand_schrijven.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "diagram/kavorintje.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "leestijd.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "reports/dagrapport.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

// The generated file with its pipes spread over 60 inspection days and three widths.
std::string bestand_over_60_dagen() {
  std::string uit = bench::sufrib21_bestand_genereren(10000, 500, 200000);
  int pijp = 0;
  char datum[16];
  // Each date is replaced by one of the same ten characters, so the text never shifts and the
  // positions found stay valid. The search for the next pipe resumes one character past the last
  // hit.
  for (std::size_t p = uit.find("*RIOO|"); p != std::string::npos; p = uit.find("*RIOO|", p + 1), ++pijp) {
    // The search starts at this pipe's own record, so a date written for an earlier pipe is not
    // found again, even where day 1 gives back 2026-03-02 itself.
    const std::size_t d = uit.find("2026-03-02", p);
    const int dag = pijp % 60;
    // Days stay within 1 to 28, which every month has, so the 60 values are 60 distinct valid
    // dates: pipe 59 gets month 3 + 2 and day 1 + 3, so 2026-05-04, and pipe 60 starts again at
    // 2026-03-01.
    std::snprintf(datum, sizeof datum, "2026-%02d-%02d", 3 + dag / 28, 1 + dag % 28);
    uit.replace(d, 10, datum);
  }
  return uit;
}

void BM_dagrapport(benchmark::State& toestand) {
  const fs::path map = fs::temp_directory_path() / "kv_bench_dagrapport";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string naam = "dagen.RIB";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the loop opens it.
  std::ofstream(map / naam, std::ios::binary) << bestand_over_60_dagen();
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  s.decimaalteken = ",";
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::recordtabellen_laden();
  Module1::waarneming_haken_installeren();
  Module1::codetabel_laden();
  platform::ScriptedDialogsScope dialogen;

  double seconden = 0;
  std::size_t rijen = 0, dagen = 0;
  for (auto _ : toestand) {
    toestand.PauseTiming();
    // A new tree for each pass, filled while the timer is paused, keeps the opening out of the
    // figures and leaves the observations to be loaded in the timed walk.
    platform::Boom boom;
    Inspectie::Boomrijen boomrijen(boom);
    Inspectie::bestanden_openen(boom, {map.string(), naam, {naam}});
    toestand.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    Rapport::Dagboom toegang;
    toegang.lees_waarnemingen_in = [&boomrijen](platform::Knoop* k) { boomrijen.lees_waarnemingen_in(k); };
    toegang.laatste_waarneming = [](platform::Knoop* k, double& b, double& e) { diagram::laatste_waarneming_meters(k, b, e); };
    Rapport::Dagbestand bestand;
    if (Rapport::dagrijen_verzamelen(boom, toegang, bestand) != Rapport::Dagverzameling::gevonden)
      toestand.SkipWithError("no pipes found");
    const auto na_loop = std::chrono::steady_clock::now();
    toestand.counters["s_boom"] = std::chrono::duration<double>(na_loop - begin).count();
    // One slot more than there are days, 61 for 60: slot 0 alone is set and stands for all of
    // them.
    std::vector<bool> keuze(bestand.dagen.size() + 1, false);
    keuze[0] = true;
    const std::string beschrijving = Rapport::dagrapport_kop() + Rapport::dagrapport_dagen(bestand, keuze);
    if (Module1::bestand_aanmaken_of_vervangen((map / "rapport.tmp").string(), beschrijving).status !=
        Module1::SchrijfStatus::geschreven)
      toestand.SkipWithError("rapport.tmp not written");
    seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    rijen = bestand.rijen.size();
    dagen = bestand.dagen.size();
  }
  // A run that missed pipes or days would look faster than it is, so its figures are rejected.
  if (rijen != 10000 || dagen != 60) toestand.SkipWithError("not every pipe or day was found");
  toestand.counters["s"] = seconden;
  // The file is read here for the comparison, so this must come before the folder is removed.
  toestand.counters["verhouding"] = seconden / bench::leestijd({(map / naam).string()});
  platform::programmamap_instellen({});
  fs::remove_all(map);
}
// The counters are overwritten by each pass, not summed; with one iteration they describe exactly
// that run.
BENCHMARK(BM_dagrapport)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
