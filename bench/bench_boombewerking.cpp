// Deleting a pipe with 1,000 observations from a 25 MB file: every line marked in one recorded
// write, the rows removed, the ID freed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/boombewerking.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

void BM_StrengVerwijderen(benchmark::State& toestand) {
  const std::string map = (fs::temp_directory_path() / "kv_bench_verwijderen").string();
  const std::string naam = "dag.RIB";
  fs::remove_all(map);
  fs::create_directories(map);
  constexpr int kPijpen = 62, kGekozen = 1000;
  const std::string inhoud = bench::sufrib21_bestand_genereren(kPijpen, 20, 62 * kGekozen, kGekozen);
  const std::string gekozen_id = bench::zwaarste_pijp(kPijpen);
  platform::ScriptedDialogsScope dialogen;
  for (auto _ : toestand) {
    toestand.PauseTiming();
    if (fs::exists(map + "/" + naam)) fs::permissions(map + "/" + naam, fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(map + "/" + naam, std::ios::binary | std::ios::trunc) << inhoud;
    Module1::reset();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.videomap = map;
    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    Inspectie::Boombewerking bewerking(boom, rijen);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    Inspectie::bestanden_openen(boom, {map, naam, {naam}});
    // the pipe the file gives its 1,000 observations, found by its ID
    platform::Knoop* pijp = nullptr;
    for (int i = 0; i < boom.Top(0)->Count() && !pijp; ++i)
      if (boom.Top(0)->Item(i)->Cells(1000).find("*RIOO|" + gekozen_id) != std::string::npos) pijp = boom.Top(0)->Item(i);
    if (pijp) boom.SetSelected(pijp->ItemId());
    // A skipped run must leave the loop while its timer is paused: resuming it would abort.
    if (!pijp || pijp->Count() != kGekozen) {
      toestand.SkipWithError("the pipe has not its 1000 observations");
      break;
    }
    const int rijen_voor = boom.Top(0)->Count();
    dialogen->antwoorden = {platform::vbYes, platform::vbYes, platform::vbNo};
    toestand.ResumeTiming();
    bewerking.Mnu_streng_verwijder_Click();
    toestand.PauseTiming();
    if (boom.Top(0)->Count() != rijen_voor - 1) {
      toestand.SkipWithError("the pipe was not deleted");
      break;
    }
    for (const auto& e : fs::directory_iterator(map))
      if (e.path().extension() == ".BAK") fs::remove(e.path());
    toestand.ResumeTiming();
  }
  fs::remove_all(map);
}
BENCHMARK(BM_StrengVerwijderen)->Unit(benchmark::kMillisecond);

}  // namespace
